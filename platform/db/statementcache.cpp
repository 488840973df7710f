// The cache holds only idle statements; a leased statement is owned by its lease until it comes back,
// so two users of the same text never share one sqlite3_stmt.
#include "statementcache.h"

#include "value/sametext.h"

#include <sqlite3.h>

#include <utility>

namespace qv::db {

StatementCache::StatementCache(sqlite3 *db, int capacity)
    : m_db(db), m_capacity(capacity < 0 ? 0 : capacity)
{
}

StatementCache::~StatementCache()
{
    clear();
}

Result<PreparedStatement> StatementCache::acquire(const QString &sql)
{
    return acquire(QString(), sql);
}

size_t StatementCache::hashOf(const QString &tag, const QString &sql)
{
    // Only texts in storage of their own are kept: a string over someone else's characters
    // (QString::fromRawData) could see them change under the same address.
    const auto owned = [](const QString &text) { return text.isEmpty() || text.capacity() > 0; };
    const auto same = [](const QString &kept, const QString &text) {
        return kept.size() == text.size() && (text.isEmpty() || kept.constData() == text.constData());
    };
    for (const Hashed &kept : m_hashed) {
        if (kept.valid && same(kept.sql, sql) && same(kept.tag, tag))
            return kept.hash;
    }
    const size_t hash = qHashMulti(QHashSeed::globalSeed(), tag, sql);
    if (owned(tag) && owned(sql)) {
        m_hashed[m_nextHashed] = Hashed{tag, sql, hash, true};
        m_nextHashed = (m_nextHashed + 1) % KeptHashes;
    }
    return hash;
}

namespace {

// A text in storage of its own: one over someone else's characters (QString::fromRawData) could see
// them change under the same address, and a kept key with them.
QString ownText(QString &&text)
{
    return text.isEmpty() || text.capacity() > 0 ? std::move(text) : QString(text.constData(), text.size());
}

} // namespace

int StatementCache::idleCount() const
{
    int count = int(m_idle.size());
    for (const Hot &hot : m_hot)
        count += hot.used ? 1 : 0;
    return count;
}

Result<PreparedStatement> StatementCache::acquire(const QString &tag, const QString &sql)
{
    for (Hot &hot : m_hot) {
        if (hot.used && sameText(hot.key.sql, sql) && sameText(hot.key.tag, tag)) {
            hot.used = false;
            ++m_hits;
            // The slot's texts go with the lease and come back with it.
            PreparedStatement lease(std::exchange(hot.entry.stmt, nullptr), std::move(hot.key.sql), this);
            lease.m_key = std::move(hot.key.tag);
            lease.m_hash = hot.key.hash;
            lease.m_description = std::move(hot.entry.description);
            return lease;
        }
    }
    const size_t hash = hashOf(tag, sql);
    auto it = m_idle.find(Key{tag, sql, hash});
    if (it != m_idle.end()) {
        sqlite3_stmt *stmt = it->stmt;
        auto description = std::move(it->description);
        m_idle.erase(it);
        ++m_hits;
        PreparedStatement lease(stmt, sql, this);
        lease.m_key = tag;
        lease.m_hash = hash;
        lease.m_description = std::move(description);
        return lease;
    }
    auto prepared = PreparedStatement::prepare(m_db, sql);
    if (!prepared.ok())
        return prepared.error();
    PreparedStatement lease = std::move(prepared).value();
    lease.m_owner = this;
    lease.m_key = tag;
    lease.m_hash = hash;
    return lease;
}

void StatementCache::clear()
{
    for (const Entry &entry : std::as_const(m_idle))
        sqlite3_finalize(entry.stmt);
    m_idle.clear();
    for (Hot &hot : m_hot) {
        if (hot.used)
            sqlite3_finalize(hot.entry.stmt);
        hot = Hot{};
    }
}

void StatementCache::giveBack(sqlite3_stmt *stmt, QString &&tag, QString &&sql, size_t hash,
                              bool keepBindings, std::shared_ptr<const ResultDescription> description)
{
    sqlite3_reset(stmt);
    if (!keepBindings)
        sqlite3_clear_bindings(stmt);
    if (m_capacity == 0) {
        sqlite3_finalize(stmt);
        return;
    }
    // A second copy (leased while the first was out) is finalized. One the hot slots hold is seen
    // there; one that went on into the table meets this one there when the hot slot moves on.
    Hot *free = nullptr;
    Hot *oldest = nullptr;
    for (Hot &hot : m_hot) {
        if (!hot.used) {
            free = free ? free : &hot;
            continue;
        }
        if (sameText(hot.key.sql, sql) && sameText(hot.key.tag, tag)) {
            sqlite3_finalize(stmt);
            return;
        }
        if (!oldest || hot.entry.lastUse < oldest->entry.lastUse)
            oldest = &hot;
    }
    if (!free) {
        // One look-up: the table's slot is made when its text has no idle statement there yet.
        free = oldest;
        const qsizetype before = m_idle.size();
        Entry &slot = m_idle[free->key];
        if (m_idle.size() == before)
            sqlite3_finalize(free->entry.stmt);
        else
            slot = std::move(free->entry);
    }
    *free = Hot{Key{ownText(std::move(tag)), ownText(std::move(sql)), hash}, Entry{stmt, ++m_clock, std::move(description)},
                true};
    if (idleCount() > m_capacity)
        evictOldest();
}

void StatementCache::evictOldest()
{
    auto oldest = m_idle.end();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (oldest == m_idle.end() || it->lastUse < oldest->lastUse)
            oldest = it;
    }
    Hot *oldestHot = nullptr;
    for (Hot &hot : m_hot) {
        if (hot.used && (!oldestHot || hot.entry.lastUse < oldestHot->entry.lastUse))
            oldestHot = &hot;
    }
    if (oldestHot && (oldest == m_idle.end() || oldestHot->entry.lastUse < oldest->lastUse)) {
        sqlite3_finalize(oldestHot->entry.stmt);
        *oldestHot = Hot{};
    } else if (oldest != m_idle.end()) {
        sqlite3_finalize(oldest->stmt);
        m_idle.erase(oldest);
    }
}

} // namespace qv::db
