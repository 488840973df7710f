// Keeps prepared statements of one connection by their text so that the statements the server runs again
// and again (look-ups, stamps, probes) are compiled once. A statement in use is leased out; asking for
// the same text meanwhile prepares a second copy. The least recently used idle statements are finalized
// beyond the capacity. SQLite consults an authorizer when it prepares, so a statement prepared under one
// is kept under its text and a tag that names what it was authorized for (Connection builds it), never
// under its bare text.
#pragma once

#include "preparedstatement.h"
#include "dberrors.h"
#include "value/result.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::db {

class StatementCache
{
public:
    explicit StatementCache(sqlite3 *db, int capacity = 64);
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;
    ~StatementCache();

    // A prepared statement for the text, from the cache when an idle one is there.
    [[nodiscard]] Result<PreparedStatement> acquire(const QString &sql);
    // The same, kept under the text and `tag` (what it was prepared for); the text is not copied
    // into the key.
    [[nodiscard]] Result<PreparedStatement> acquire(const QString &tag, const QString &sql);
    // Finalizes every idle statement (leased ones are finalized when they come back).
    void clear();

    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] int idleCount() const { return int(m_idle.size()); }
    // How many acquisitions were served from the cache.
    [[nodiscard]] qint64 hits() const { return m_hits; }

private:
    friend class PreparedStatement;
    void giveBack(sqlite3_stmt *stmt, const QString &tag, const QString &sql,
                  std::shared_ptr<const ResultDescription> description);
    void evictOldest();

    struct Entry {
        sqlite3_stmt *stmt = nullptr;
        quint64 lastUse = 0;
        std::shared_ptr<const ResultDescription> description;
    };

    struct Key {
        QString tag;
        QString sql;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &k, size_t seed = 0) noexcept { return qHashMulti(seed, k.tag, k.sql); }
    };

    sqlite3 *m_db;
    int m_capacity;
    QHash<Key, Entry> m_idle;
    quint64 m_clock = 0;
    qint64 m_hits = 0;
};

} // namespace qv::db
