// ConnectionPool: what the sessions of one state object share. A session holds a database connection
// only while it works: one is lent to it at the start of a call and goes back when the call ends,
// unless the session's transaction is open (the client's, also an aborted one, which the client must
// still roll back), which keeps it until the transaction ends. A team's clients are logged in all day
// and call rarely, so a server needs about as many connections as calls run at once, not one a
// client; an SQLite connection holds the parsed schema and its own page cache.
//
// A lent connection comes with the client guard made over its catalogue. What one session leaves in
// the connection that a statement can see (the row identity of its last insert) is not seen by the
// next: each session takes its own along (db::Database::takeOver). Every connection is opened with
// the entry's settings, and one whose settings, transaction or link to the database are not as when
// it was opened is closed instead of kept.
//
// The read scopes of the users are shared the same way: built once for a user at the state object's
// rights generation, and built again by the first session that finds the generation moved (users and
// rights reloaded after a change through any data server of the database). A scope never changes
// once built.
#pragma once

#include "connectionentry.h"

#include "result.h"

#include <QHash>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

namespace qv::db {
class Database;
}
namespace qv::observa {
class TObservator;
class TDBUser;
} // namespace qv::observa

namespace qv::datahost {

class ClientGuard;
class ReadScope;

class ConnectionPool {
public:
    // One connection as a session holds it.
    struct Lent {
        Lent();
        ~Lent();
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;
        std::unique_ptr<db::Database> connection;
        std::unique_ptr<ClientGuard> guard;

    private:
        friend class ConnectionPool;
        server::ConnectionEntry entry;
        // The settings it was opened with.
        int lockTimeout = 0;
        int commandTimeout = 0;
        qint64 answerLimit = 0;
        bool ansiNulls = false;
        // The session that held it last (its number for the log-in it is in), and when it came back.
        quint32 holder = 0;
        qint64 idleSinceMs = 0;
    };

    // Idle connections kept whatever their age; beyond these, one idle for longer than kIdleCloseMs
    // is closed when the pool is next used.
    static constexpr size_t kKeptIdle = 4;
    static constexpr qint64 kIdleCloseMs = 60'000;

    // The pool of the sessions of observator (one per state object, for its life).
    [[nodiscard]] static std::shared_ptr<ConnectionPool> of(const std::shared_ptr<observa::TObservator>& observator);

    ConnectionPool() = default;
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // A connection of entry for session (its number, unique in the process and renewed at each of
    // its log-ins), ready for its statements: an idle one, or a new one. lastInsertRowId is the
    // session's own, as lastInsertRowId() answered when it gave its last connection back (0 before).
    [[nodiscard]] Result<std::unique_ptr<Lent>> lend(const server::ConnectionEntry& entry, quint32 session,
                                                     qint64 lastInsertRowId);
    // The session is done with it: kept for the next call of any session when it is as it was
    // opened, closed otherwise. Rolls back nothing: a connection with a transaction open is closed.
    void giveBack(std::unique_ptr<Lent> lent);
    // Closes every idle connection (the last session logged out: the next may find another file).
    void closeIdle();
    [[nodiscard]] size_t idleCount() const;
    // Connections open now, lent or idle.
    [[nodiscard]] size_t openCount() const;

    // The read scope of user at the rights generation, built on connection unless a session of the
    // same user built it at that generation.
    [[nodiscard]] Result<std::shared_ptr<const ReadScope>> readScope(db::Database& connection,
                                                                     const std::shared_ptr<observa::TDBUser>& user,
                                                                     bool administrator, quint64 generation);

private:
    [[nodiscard]] static bool asOpened(const Lent& lent);
    // Closes idle connections past kKeptIdle that have waited longer than kIdleCloseMs; under m_mutex,
    // answering them to be closed outside it.
    std::vector<std::unique_ptr<Lent>> takeStale(qint64 nowMs);

    struct Scope {
        std::weak_ptr<const observa::TDBUser> user;
        bool administrator = false;
        quint64 generation = 0;
        std::shared_ptr<const ReadScope> scope;
    };

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Lent>> m_idle; // the latest back at the end
    size_t m_open = 0;
    QHash<qint32, Scope> m_scopes; // by user id
};

} // namespace qv::datahost
