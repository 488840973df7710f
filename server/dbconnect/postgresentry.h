// Connection entries of a database-server host kind for PostgreSQL (Driver "PostgreSQL"): the
// entry's Server is the server's address ("host", "host:port", "[v6 address]:port", or the folder of
// its Unix socket, "/run/postgresql" or "/run/postgresql:5433"; empty: the local default), Database
// the database, TLSMode libpq's sslmode. The host kind decides the login as it does for every entry:
// 1, 2 and 7 open without a name and password (the data server's operating-system user, by peer
// authentication on a local socket), 3 and 4 with UID and the unscrambled PWD; any other kind opens
// nothing. TimeOut becomes the statement time-out, LockTimeOut the lock wait, ClientRole the role
// clients' reads run under (DefaultClientRole() when the entry names none); clients' writes run under
// the schema's client-write role.
#pragma once

#include "connectionentry.h"

#include "pgdb/pgconnection.h"

#include "value/result.h"

#include <QString>

#include <memory>

namespace qv::server {

// True when the entry names the PostgreSQL driver.
[[nodiscard]] bool IsPostgresEntry(const ConnectionEntry &entry);

// The role the schema makes for clients' reads, which an entry without a ClientRole uses.
[[nodiscard]] QString DefaultClientRole();

// The connection options of an entry for the database databaseName (an empty one becomes the entry's
// Database, else "master", and is written back). Fails for a host kind that opens nothing, a Server
// that is no address, and a password that does not unscramble; the password never shows in an error.
[[nodiscard]] Result<pg::ConnectOptions> PostgresOptions(const ConnectionEntry &entry, QString &databaseName);

// What names the database of an entry's options in a log line: the database and where its server
// is ("database \"sales\" on db.example.org:5433", "... on the socket in /run/postgresql", "... on
// the local server"); never the login or its password.
[[nodiscard]] QString DescribePostgres(const pg::ConnectOptions &options);

// Opens the entry's database into connection (left empty on failure).
[[nodiscard]] Status ConnectPostgres(std::unique_ptr<pg::PgConnection> &connection, const ConnectionEntry &entry,
                                     QString &databaseName);

} // namespace qv::server
