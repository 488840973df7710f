// ServerRegistration: this data server's row in TEMPDATAHOST, held for as long as it serves. Several
// data servers may serve one PostgreSQL database; each holds a session lock of the database keyed by
// its registration (an advisory lock, released by the database when the server's connection ends,
// also when the server crashes), so a server that starts can tell which registrations are live.
//
// Registering also takes back what servers that have gone left counted: the openings of combined
// documents their sessions held (TEMPCDOPENING, subtracted from the totals of TEMPCDSTATUS), never
// those of a live server. When no other server lives, every count goes (also counts kept before the
// openings were told apart by server). Registration and this clean-up run under one database-wide
// lock, so two servers starting at once take turns. On SQLite the lock file keeps other servers away
// (DatabaseLock), so every other registration is of a server that has gone.
#pragma once

#include "db/database.h"

#include "result.h"

#include <QList>

#include <memory>

namespace qv::datahost {

class ServerRegistration {
public:
    // Registers the server on connection, which the registration keeps open (its lock lives with it),
    // and takes back the openings of the servers that have gone.
    [[nodiscard]] static Result<std::unique_ptr<ServerRegistration>> enrol(std::unique_ptr<db::Database> connection);
    // Takes back this server's own openings and removes its row; the lock goes with the connection.
    ~ServerRegistration();
    ServerRegistration(const ServerRegistration&) = delete;
    ServerRegistration& operator=(const ServerRegistration&) = delete;

    [[nodiscard]] qint32 id() const { return m_id; }
    // Whether the registration's connection still answers (its lock lives as long as it does).
    [[nodiscard]] Status probe();
    // After its connection was lost: takes the registration up again on connection, under the same
    // id, when its row is still there (no server swept it meanwhile); takes back nothing of anyone.
    // Fails, keeping the old connection, when the row is gone or the lock is held elsewhere.
    [[nodiscard]] Status reEnrol(std::unique_ptr<db::Database> connection);

    // Takes back the openings counted by servers other than self that no longer live, and removes
    // their registrations; answers their ids (0 stands for openings counted outside any server).
    // Runs inside the caller's transaction, under the registry's lock.
    [[nodiscard]] static Result<QList<qint32>> sweep(db::Database& connection, qint32 self);

private:
    ServerRegistration(std::unique_ptr<db::Database> connection, qint32 id);

    std::unique_ptr<db::Database> m_connection;
    qint32 m_id = 0;
};

} // namespace qv::datahost
