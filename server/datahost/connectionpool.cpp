#include "connectionpool.h"

#include "clientguard.h"
#include "readscope.h"

#include "databaseconnection.h"
#include "db/database.h"
#include "rpc/frame.h"
#include "tdbuser.h"
#include "tobservator.h"

#include <chrono>
#include <iterator>
#include <utility>

namespace qv::datahost {
namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct PoolRegistry {
    std::mutex mutex;
    std::vector<std::pair<std::weak_ptr<observa::TObservator>, std::shared_ptr<ConnectionPool>>> pools;
};

PoolRegistry& poolRegistry()
{
    static PoolRegistry r;
    return r;
}

} // namespace

ConnectionPool::Lent::Lent() = default;
ConnectionPool::Lent::~Lent()
{
    // The guard reads the connection's catalogue: it goes first.
    guard.reset();
    connection.reset();
}

ConnectionPool::~ConnectionPool() = default;

std::shared_ptr<ConnectionPool> ConnectionPool::of(const std::shared_ptr<observa::TObservator>& observator)
{
    PoolRegistry& r = poolRegistry();
    std::vector<std::shared_ptr<ConnectionPool>> gone; // closed outside the registry's lock
    const std::lock_guard lock(r.mutex);
    for (auto it = r.pools.begin(); it != r.pools.end();) {
        if (it->first.expired()) {
            gone.push_back(std::move(it->second));
            it = r.pools.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [owner, pool] : r.pools) {
        if (owner.lock() == observator)
            return pool;
    }
    auto pool = std::make_shared<ConnectionPool>();
    r.pools.emplace_back(observator, pool);
    return pool;
}

bool ConnectionPool::asOpened(const Lent& lent)
{
    const db::Database& c = *lent.connection;
    return c.transactionCount() == 0 && !c.isTransactionAborted() && c.lockTimeout() == lent.lockTimeout
           && c.commandTimeout() == lent.commandTimeout && c.answerLimit() == lent.answerLimit
           && c.ansiNulls() == lent.ansiNulls;
}

std::vector<std::unique_ptr<ConnectionPool::Lent>> ConnectionPool::takeStale(qint64 nowMs)
{
    std::vector<std::unique_ptr<Lent>> stale;
    // The oldest wait at the front.
    while (m_idle.size() > kKeptIdle && nowMs - m_idle.front()->idleSinceMs > kIdleCloseMs) {
        stale.push_back(std::move(m_idle.front()));
        m_idle.erase(m_idle.begin());
        --m_open;
    }
    return stale;
}

Result<std::unique_ptr<ConnectionPool::Lent>> ConnectionPool::lend(const server::ConnectionEntry& entry,
                                                                  quint32 session, qint64 lastInsertRowId)
{
    std::unique_ptr<Lent> lent;
    std::vector<std::unique_ptr<Lent>> closing;
    {
        const std::lock_guard lock(m_mutex);
        // The latest back first: its pages are the warmest.
        while (!m_idle.empty() && !lent) {
            std::unique_ptr<Lent> candidate = std::move(m_idle.back());
            m_idle.pop_back();
            if (candidate->entry == entry) {
                lent = std::move(candidate);
            } else {
                // The state object serves another entry now: connections of the old one are not used again.
                --m_open;
                closing.push_back(std::move(candidate));
            }
        }
        if (lent) {
            auto stale = takeStale(steadyMs());
            std::move(stale.begin(), stale.end(), std::back_inserter(closing));
        } else {
            ++m_open; // counted before it is opened, so that the count never falls below the lent ones
        }
    }
    closing.clear();
    if (lent) {
        // A connection lost while it waited is left to the session's own check (SessionContext::keepConnected),
        // which makes it the same session again or answers why not.
        if (lent->holder != session)
            lent->connection->takeOver(lastInsertRowId);
        lent->holder = session;
        return lent;
    }
    lent = std::make_unique<Lent>();
    QString databaseName;
    if (const Status s = server::ConnectDatabase(lent->connection, entry, 3, databaseName); !s.ok()) {
        const std::lock_guard lock(m_mutex);
        --m_open;
        return s.error();
    }
    // A read stops as soon as its answer could no longer travel in one frame of the transport.
    lent->connection->setAnswerLimit(qint64(rpc::kDefaultMaxPayload));
    lent->guard = std::make_unique<ClientGuard>(*lent->connection);
    lent->entry = entry;
    lent->lockTimeout = lent->connection->lockTimeout();
    lent->commandTimeout = lent->connection->commandTimeout();
    lent->answerLimit = lent->connection->answerLimit();
    lent->ansiNulls = lent->connection->ansiNulls();
    lent->holder = session;
    if (lastInsertRowId != 0)
        lent->connection->takeOver(lastInsertRowId);
    return lent;
}

void ConnectionPool::giveBack(std::unique_ptr<Lent> lent)
{
    if (!lent)
        return;
    const bool keep = lent->connection && asOpened(*lent);
    std::vector<std::unique_ptr<Lent>> closing;
    {
        const std::lock_guard lock(m_mutex);
        const qint64 now = steadyMs();
        if (keep) {
            lent->idleSinceMs = now;
            m_idle.push_back(std::move(lent));
        } else {
            --m_open;
        }
        closing = takeStale(now);
    }
    // Closing (an open transaction rolls back with it) happens outside the lock.
    lent.reset();
    closing.clear();
}

void ConnectionPool::closeIdle()
{
    std::vector<std::unique_ptr<Lent>> closing;
    {
        const std::lock_guard lock(m_mutex);
        m_open -= m_idle.size();
        closing = std::move(m_idle);
        m_idle.clear();
    }
}

size_t ConnectionPool::idleCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_idle.size();
}

size_t ConnectionPool::openCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_open;
}

Result<std::shared_ptr<const ReadScope>> ConnectionPool::readScope(db::Database& connection,
                                                                   const std::shared_ptr<observa::TDBUser>& user,
                                                                   bool administrator, quint64 generation)
{
    const qint32 uid = user->UID();
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_scopes.constFind(uid);
        if (found != m_scopes.constEnd() && found->generation == generation && found->administrator == administrator
            && found->user.lock() == user)
            return found->scope;
    }
    // Built outside the lock: two sessions of one user may both build it, and the later one is kept.
    auto built = ReadScope::load(connection, *user, administrator);
    if (!built.ok())
        return built.error();
    std::shared_ptr<const ReadScope> scope = std::move(built).value();
    const std::lock_guard lock(m_mutex);
    Scope& kept = m_scopes[uid];
    if (kept.generation <= generation) {
        kept.user = user;
        kept.administrator = administrator;
        kept.generation = generation;
        kept.scope = scope;
    }
    return scope;
}

} // namespace qv::datahost
