/*
 * Opens a fresh, empty database on either back-end for the typed tests and supplies a statement
 * slow enough to be stopped. SQLite needs only a connection in memory; PostgreSQL takes the shared
 * test server, creates a database there and connects to it. Both open() methods return null with
 * the reason in `why` on failure. The PostgreSQL side also remembers its connect options, which
 * lastOptions() hands out for a second connection.
 */
#include "backends.h"

#include "pgtestserver.h"

#include "db/connection.h"

namespace qv::testing {

namespace {

pg::ConnectOptions &lastPgOptions()
{
    static pg::ConnectOptions options;
    return options;
}

} // namespace

std::unique_ptr<db::Database> SqliteBackend::open(QString &why)
{
    db::Connection::Options options;
    options.path = QStringLiteral(":memory:");
    auto opened = db::Connection::open(options);
    if (!opened.ok()) {
        why = opened.error().description;
        return nullptr;
    }
    return std::move(opened).value();
}

QString SqliteBackend::longStatement(int seconds)
{
    // Counts far beyond what a second allows; the command time-out stops it.
    Q_UNUSED(seconds);
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000000000) "
                          "SELECT COUNT(*) FROM N");
}

bool PostgresBackend::unavailable()
{
    // Where a server is required but did not start, this is false, so the test goes on to open()
    // and fails there with the reason.
    return !pg::testing::PgTestServer::shared() && !pg::testing::PgTestServer::required();
}

std::unique_ptr<db::Database> PostgresBackend::open(QString &why)
{
    pg::testing::PgTestServer *server = pg::testing::PgTestServer::shared();
    if (!server) {
        why = QStringLiteral("PostgreSQL is required here: ") + pg::testing::PgTestServer::reason();
        return nullptr;
    }
    auto name = server->createDatabase(QStringLiteral("backend"));
    if (!name.ok()) {
        why = name.error().description;
        return nullptr;
    }
    // Stored before connecting and overwritten by each later open(), so a second connection should
    // be made before another database is opened.
    lastPgOptions() = server->options(name.value());
    auto opened = pg::PgConnection::open(lastPgOptions());
    if (!opened.ok()) {
        why = opened.error().description;
        return nullptr;
    }
    return std::move(opened).value();
}

QString PostgresBackend::longStatement(int seconds)
{
    // Sleeps four times as long as asked (2 gives 8 seconds), then ends by itself if nothing stops
    // it.
    return QStringLiteral("SELECT pg_sleep(%1)").arg(seconds * 4);
}

pg::ConnectOptions PostgresBackend::lastOptions()
{
    return lastPgOptions();
}

} // namespace qv::testing
