// A private PostgreSQL server for tests: a throw-away cluster (initdb) in a temporary folder, listening
// only on a Unix socket in that folder, started once per test program and stopped at its end. Under
// the test scripts (QUORVEL_TEST_TEMPLATES) the run's first program keeps its fresh cluster, with what
// a Preparation made on it, and the others start on copies of it instead of running initdb. The
// server's binaries come from QUORVEL_PG_BINDIR, else `pg_config --bindir`, else the newest
// /usr/lib/postgresql/<version>/bin.
//
// The server refuses to run as root. When the tests run as root (CI containers do), the cluster is
// made and run as the user QUORVEL_PG_OS_USER names, else "postgres" (which Debian's package
// creates), else "nobody": the temporary folder is handed to that user and the server's processes
// drop to it before they start. The server also dies with the test program (parent-death signal).
//
// Logins: the superuser "quorvel" with a password (scram-sha-256), and a role named as the
// operating-system user running the tests, which that user reaches by peer authentication without
// one (as a data server running as its own user does).
//
// When no binaries are found, tests skip with the reason, unless QUORVEL_REQUIRE_POSTGRES=1 (set by
// .ci/run), which makes that a failure.
#pragma once

#include "pgdb/pgconnection.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QProcess;

namespace qv::pg::testing {

class PgTestServer
{
public:
    // The program's one server, started on first use; nullptr when none can run (see reason()).
    [[nodiscard]] static PgTestServer *shared();
    // Why shared() answered nullptr.
    [[nodiscard]] static QString reason();
    // True when a missing server must fail the test rather than skip it.
    [[nodiscard]] static bool required();

    // Work done once on a fresh cluster before the test scripts' run keeps it for its later programs,
    // which find what it made on their copies: key() names the work (changed work keeps another
    // cluster), prepare() does it on the server it is given and answers why it failed (empty: done).
    struct Preparation {
        std::function<QString()> key;
        std::function<QString(PgTestServer &)> prepare;
    };
    // Set before the program's server starts (by a static object of the code that wants it).
    static void setPreparation(Preparation preparation);

    ~PgTestServer();

    [[nodiscard]] QString socketFolder() const { return m_dir.path(); }
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] static QString superUser() { return QStringLiteral("quorvel"); }
    [[nodiscard]] static QString superPassword() { return QStringLiteral("test-only-secret"); }
    // The role of the operating-system user running the tests.
    [[nodiscard]] static QString peerRole();

    // Options for the superuser's login to a database.
    [[nodiscard]] ConnectOptions options(const QString &database) const;
    // A new, empty database with a unique name made from prefix; answers its name.
    [[nodiscard]] Result<QString> createDatabase(const QString &prefix);

    // Stops the server as an administrator would (`pg_ctl stop -m fast`: every session is ended, the
    // data stays) and waits until it has gone; startAgain() starts it on the same data, socket and
    // port and waits until it takes connections. Each answers why it failed, empty on success.
    [[nodiscard]] QString stop();
    [[nodiscard]] QString startAgain();

private:
    PgTestServer() = default;
    [[nodiscard]] QString start();
    // Starts the server on the cluster made by start() and waits until it answers.
    [[nodiscard]] QString launch();

    QTemporaryDir m_dir;
    QString m_binDir;
    int m_port = 5432;
    std::unique_ptr<QProcess> m_server;
    int m_databases = 0;
};

} // namespace qv::pg::testing

// Skips the test, or fails it where a server is required, when no private server runs; otherwise
// leaves `server` pointing at it.
#define QV_REQUIRE_PG_SERVER(server)                                                                             \
    ::qv::pg::testing::PgTestServer *server = ::qv::pg::testing::PgTestServer::shared();                        \
    if (!server) {                                                                                                \
        if (::qv::pg::testing::PgTestServer::required())                                                          \
            FAIL() << "PostgreSQL is required here: " << ::qv::pg::testing::PgTestServer::reason().toStdString(); \
        GTEST_SKIP() << "No PostgreSQL server for this test: "                                                   \
                     << ::qv::pg::testing::PgTestServer::reason().toStdString();                                   \
    }
