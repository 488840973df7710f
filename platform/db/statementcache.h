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
    [[nodiscard]] int idleCount() const;
    // How many acquisitions were served from the cache.
    [[nodiscard]] qint64 hits() const { return m_hits; }

private:
    friend class PreparedStatement;
    void giveBack(sqlite3_stmt *stmt, QString &&tag, QString &&sql, size_t hash, bool keepBindings,
                  std::shared_ptr<const ResultDescription> description);
    void evictOldest();
    // The hash of a tag and text, worked out once a lease: the lease hands it back with the statement,
    // and the texts the server runs again and again (the same string each time) are hashed once.
    [[nodiscard]] size_t hashOf(const QString &tag, const QString &sql);

    struct Entry {
        sqlite3_stmt *stmt = nullptr;
        quint64 lastUse = 0;
        std::shared_ptr<const ResultDescription> description;
    };

    struct Key {
        QString tag;
        QString sql;
        size_t hash = 0; // of tag and sql (hashOf)
        friend bool operator==(const Key &a, const Key &b) noexcept
        {
            return a.hash == b.hash && a.sql == b.sql && a.tag == b.tag;
        }
        friend size_t qHash(const Key &k, size_t = 0) noexcept { return k.hash; }
    };
    // The last texts hashed, held so that their storage stays theirs: a text that shares one's
    // storage (and size) is that very text, since a shared string is copied before it changes.
    struct Hashed {
        QString tag;
        QString sql;
        size_t hash = 0;
        bool valid = false;
    };
    static constexpr int KeptHashes = 4;
    // The statements given back last, kept beside the table: statements run in turn (an insert and
    // its stamp) are taken from here and given back here without a look-up, an erase and an insert
    // in the table. One that has to make room goes into the table.
    struct Hot {
        Key key;
        Entry entry;
        bool used = false;
    };
    static constexpr int HotSlots = 8;

    sqlite3 *m_db;
    int m_capacity;
    QHash<Key, Entry> m_idle;
    Hashed m_hashed[KeptHashes];
    Hot m_hot[HotSlots];
    int m_nextHashed = 0;
    quint64 m_clock = 0;
    qint64 m_hits = 0;
};

} // namespace qv::db
