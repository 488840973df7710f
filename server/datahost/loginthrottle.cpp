// With a store the rows of SYSTBLLOGINFAIL are the counts: an increment is one statement, so the
// failures of several servers add up, and the wait and the lock are worked out from the count it
// left. Times there are wall-clock milliseconds, which every server of the database shares.
#include "loginthrottle.h"

#include "callgate.h"
#include "db/database.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace qv::datahost {
namespace {

QString accountKey(const QString& account)
{
    return account.trimmed().toUpper();
}

const QString kAccountKind = QStringLiteral("A");
const QString kPeerKind = QStringLiteral("P");
// The column's width: a longer name belongs to no account, and its prefix still counts.
constexpr int kMaxKey = 300;

QString storedKey(const QString& key)
{
    return key.left(kMaxKey);
}

qint64 wallClockMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// One row of the store: failures, locked, not before (ms); none when there is no row.
struct StoredEntry {
    qint64 failures = 0;
    bool locked = false;
    qint64 notBeforeMs = 0;
};

Result<std::optional<StoredEntry>> readStored(db::Database& store, const QString& kind, const QString& key)
{
    auto rows = store.query(QStringLiteral("SELECT F_FAILURES, F_LOCKED, F_NOTBEFORE FROM SYSTBLLOGINFAIL "
                                           "WHERE F_KIND = ?1 AND F_KEY = ?2"),
                            {Variant::fromString(kind), Variant::fromString(storedKey(key))});
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    if (found.recordCount() == 0)
        return std::optional<StoredEntry>{};
    StoredEntry entry;
    entry.failures = qint64(found.value(0, 0).toDouble().valueOr(0));
    entry.locked = found.value(0, 1).toBoolean().valueOr(false);
    entry.notBeforeMs = qint64(found.value(0, 2).toDouble().valueOr(0));
    return std::optional<StoredEntry>{entry};
}

Result<bool> eraseStored(db::Database& store, const QString& kind, const QString& key)
{
    auto removed = store.execute(QStringLiteral("DELETE FROM SYSTBLLOGINFAIL WHERE F_KIND = ?1 AND F_KEY = ?2"),
                                 {Variant::fromString(kind), Variant::fromString(storedKey(key))});
    if (!removed.ok())
        return removed.error();
    return removed.value() > 0;
}

} // namespace

LoginThrottle& LoginThrottle::instance()
{
    static LoginThrottle throttle;
    return throttle;
}

LoginThrottle::LoginThrottle() : LoginThrottle(Policy()) {}

LoginThrottle::LoginThrottle(Policy policy)
    : m_policy(policy), m_checks(std::make_shared<CallGate>(qMax(1, policy.concurrentChecks)))
{
    m_clock.start();
}

void LoginThrottle::setPolicy(const Policy& policy)
{
    std::lock_guard lock(m_mutex);
    if (policy.concurrentChecks != m_policy.concurrentChecks)
        m_checks = std::make_shared<CallGate>(qMax(1, policy.concurrentChecks));
    m_policy = policy;
}

LoginThrottle::Policy LoginThrottle::policy() const
{
    std::lock_guard lock(m_mutex);
    return m_policy;
}

qint64 LoginThrottle::delayAfter(int failures, int free) const
{
    if (failures <= free)
        return 0;
    const int doublings = qMin(failures - free - 1, 20);
    return qMin(qint64(m_policy.baseDelayMs) << doublings, qint64(m_policy.maxDelayMs));
}

LoginThrottle::Decision LoginThrottle::check(const QString& account, const QString& peer, db::Database* store)
{
    if (store) {
        const auto forAccount = readStored(*store, kAccountKind, accountKey(account));
        const auto forPeer = forAccount.ok() ? readStored(*store, kPeerKind, peer) : forAccount;
        if (!forPeer.ok())
            return {Verdict::Failed, 0, forPeer.error()};
        if (forAccount.value() && forAccount.value()->locked)
            return {Verdict::Locked, 0, {}};
        qint64 notBefore = forAccount.value() ? forAccount.value()->notBeforeMs : 0;
        if (forPeer.value())
            notBefore = qMax(notBefore, forPeer.value()->notBeforeMs);
        const qint64 t = wallClockMs();
        if (notBefore > t)
            return {Verdict::Delayed, notBefore - t, {}};
        return {};
    }
    std::lock_guard lock(m_mutex);
    const qint64 t = now();
    qint64 notBefore = 0;
    if (const auto it = m_accounts.find(accountKey(account)); it != m_accounts.end()) {
        if (it->second.locked)
            return {Verdict::Locked, 0, {}};
        notBefore = it->second.notBeforeMs;
    }
    if (const auto it = m_peers.find(peer); it != m_peers.end())
        notBefore = qMax(notBefore, it->second.notBeforeMs);
    if (notBefore > t)
        return {Verdict::Delayed, notBefore - t, {}};
    return {};
}

void LoginThrottle::record(std::map<QString, Entry>& entries, const QString& key, int free, bool mayLock)
{
    const qint64 t = now();
    Entry& entry = entries[key];
    if (!mayLock && entry.lastFailureMs > 0 && t - entry.lastFailureMs > m_policy.peerForgetMs)
        entry = Entry{};
    ++entry.failures;
    entry.lastFailureMs = t;
    entry.notBeforeMs = t + delayAfter(entry.failures, free);
    if (mayLock && m_policy.lockAfter > 0 && entry.failures >= m_policy.lockAfter)
        entry.locked = true;
    trim(entries);
}

void LoginThrottle::trim(std::map<QString, Entry>& entries)
{
    if (int(entries.size()) <= m_policy.maxEntries)
        return;
    // Forget what is quiet first; a locked account is kept.
    const qint64 t = now();
    for (auto it = entries.begin(); it != entries.end() && int(entries.size()) > m_policy.maxEntries;) {
        if (!it->second.locked && it->second.notBeforeMs <= t)
            it = entries.erase(it);
        else
            ++it;
    }
}

Status LoginThrottle::recordStored(db::Database& store, const QString& kind, const QString& key, int free,
                                   bool mayLock, const Policy& policy) const
{
    const qint64 t = wallClockMs();
    const Variant kindValue = Variant::fromString(kind);
    const Variant keyValue = Variant::fromString(storedKey(key));
    const Variant now = Variant::fromDouble(double(t));
    // A peer quiet for long starts again; an account keeps its count until it succeeds or is unlocked.
    if (!mayLock) {
        auto reset = store.execute(QStringLiteral("UPDATE SYSTBLLOGINFAIL SET F_FAILURES = 0 WHERE F_KIND = ?1 AND "
                                                  "F_KEY = ?2 AND F_LASTFAIL < ?3"),
                                   {kindValue, keyValue, Variant::fromDouble(double(t - policy.peerForgetMs))});
        if (!reset.ok())
            return reset.error();
    }
    auto counted = store.execute(
        QStringLiteral("INSERT INTO SYSTBLLOGINFAIL (F_KIND, F_KEY, F_FAILURES, F_LOCKED, F_NOTBEFORE, F_LASTFAIL) "
                       "VALUES (?1, ?2, 1, 0, 0, ?3) ON CONFLICT (F_KIND, F_KEY) DO UPDATE SET "
                       "F_FAILURES = SYSTBLLOGINFAIL.F_FAILURES + 1, F_LASTFAIL = ?3"),
        {kindValue, keyValue, now});
    if (!counted.ok())
        return counted.error();
    auto failures = store.queryValue(QStringLiteral("SELECT F_FAILURES FROM SYSTBLLOGINFAIL WHERE F_KIND = ?1 AND F_KEY = ?2"),
                                     {kindValue, keyValue});
    if (!failures.ok())
        return failures.error();
    const int count = int(qMin(failures.value().toDouble().valueOr(0), 1e9));
    const bool lock = mayLock && policy.lockAfter > 0 && count >= policy.lockAfter;
    const qint64 wait = count <= free ? 0 : qMin(qint64(policy.baseDelayMs) << qMin(count - free - 1, 20), qint64(policy.maxDelayMs));
    auto held = store.execute(QStringLiteral("UPDATE SYSTBLLOGINFAIL SET F_NOTBEFORE = ?3%1 WHERE F_KIND = ?1 AND F_KEY = ?2")
                                  .arg(lock ? QStringLiteral(", F_LOCKED = 1") : QString()),
                              {kindValue, keyValue, Variant::fromDouble(double(t + wait))});
    if (!held.ok())
        return held.error();
    // Bounded, whatever names are tried: rows that hold nobody back and are quiet go first.
    auto rows = store.queryValue(QStringLiteral("SELECT COUNT(*) FROM SYSTBLLOGINFAIL"));
    if (rows.ok() && rows.value().toDouble().valueOr(0) > policy.maxEntries) {
        auto trimmed = store.execute(QStringLiteral("DELETE FROM SYSTBLLOGINFAIL WHERE F_LOCKED = 0 AND F_NOTBEFORE <= ?1"),
                                     {now});
        if (!trimmed.ok())
            return trimmed.error();
    }
    return {};
}

Status LoginThrottle::failed(const QString& account, const QString& peer, db::Database* store)
{
    if (store) {
        const Policy rules = policy();
        if (const Status s = recordStored(*store, kAccountKind, accountKey(account), rules.accountFreeFailures, true, rules);
            !s.ok())
            return s;
        return recordStored(*store, kPeerKind, peer, rules.peerFreeFailures, false, rules);
    }
    std::lock_guard lock(m_mutex);
    record(m_accounts, accountKey(account), m_policy.accountFreeFailures, true);
    record(m_peers, peer, m_policy.peerFreeFailures, false);
    return {};
}

Status LoginThrottle::succeeded(const QString& account, db::Database* store)
{
    if (store) {
        // A lock stays until an administrator lifts it; a success only ever follows an unlock.
        auto cleared = store->execute(QStringLiteral("DELETE FROM SYSTBLLOGINFAIL WHERE F_KIND = ?1 AND F_KEY = ?2 AND "
                                                     "F_LOCKED = 0"),
                                      {Variant::fromString(kAccountKind), Variant::fromString(storedKey(accountKey(account)))});
        if (!cleared.ok())
            return cleared.error();
        return {};
    }
    std::lock_guard lock(m_mutex);
    m_accounts.erase(accountKey(account));
    return {};
}

Result<bool> LoginThrottle::unlock(const QString& account, db::Database* store)
{
    if (store)
        return eraseStored(*store, kAccountKind, accountKey(account));
    std::lock_guard lock(m_mutex);
    return m_accounts.erase(accountKey(account)) > 0;
}

Result<bool> LoginThrottle::unlockPeer(const QString& peer, db::Database* store)
{
    if (store)
        return eraseStored(*store, kPeerKind, peer);
    std::lock_guard lock(m_mutex);
    return m_peers.erase(peer) > 0;
}

bool LoginThrottle::isLocked(const QString& account, db::Database* store) const
{
    if (store) {
        const auto found = readStored(*store, kAccountKind, accountKey(account));
        return found.ok() && found.value() && found.value()->locked;
    }
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(accountKey(account));
    return it != m_accounts.end() && it->second.locked;
}

void LoginThrottle::clear()
{
    std::lock_guard lock(m_mutex);
    m_accounts.clear();
    m_peers.clear();
}

LoginThrottle::CheckSlot::CheckSlot(LoginThrottle& throttle)
{
    int waitMs = 0;
    {
        std::lock_guard lock(throttle.m_mutex);
        m_gate = throttle.m_checks;
        waitMs = throttle.m_policy.checkWaitMs;
    }
    m_held = m_gate->enter(std::chrono::milliseconds(waitMs));
}

LoginThrottle::CheckSlot::~CheckSlot()
{
    if (m_held)
        m_gate->leave();
}

} // namespace qv::datahost
