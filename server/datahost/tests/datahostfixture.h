// The world a data-server test runs in: a private QUORVEL_HOME with the installation settings and a
// connection entry that runs a temporary sales database built from the schema steps, a few users
// (one of them with a password), frames, a report and a statistic. Tests of the session in-process
// and end-to-end through the socket share it.
//
// QUORVEL_TEST_BACKEND picks the database: "sqlite" (the default) an SQLite file, "postgres" a copy
// of the schema on the test program's private PostgreSQL server (TemporaryPgDatabase), served through
// a PostgreSQL connection entry that logs in as the test user by peer authentication, as a data server
// runs. connect() and scalar() then read that database; databasePath() is empty (there is no file).
//
// The fixture's own statements (execute, scalar, rows, refuseWrites, ...) run on one connection it
// keeps (connection()): a new SQLite connection reads the whole schema again before its first
// statement, a new PostgreSQL one starts a server process.
#pragma once

#include "temporarydatabase.h"

#include "db/database.h"

#include "errorinfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace qv::observa {
class TObservator;
}
namespace qv::schema::testing {
class TemporaryPgDatabase;
}

namespace qv::datahost {
class DataHostServer;
}

namespace qv::datahost::test {

// The users the fixture lists (each with the own range's rights, see ownRangeRights); the domain of
// local test callers.
inline const QString kDomain = QStringLiteral("TESTHOST");
inline constexpr qint32 kAlice = 1;  // ordinary user, team 1
inline constexpr qint32 kBob = 2;    // ordinary user, team 2
inline constexpr qint32 kCarol = 3;  // asks for a password
inline constexpr qint32 kDave = 4;   // deactivated
inline const QString kCarolPassword = QStringLiteral("s3cret pass");

// The back-end QUORVEL_TEST_BACKEND names (SQLite unless it says "postgres").
[[nodiscard]] db::Backend testBackend();

// Skips a test that only means something on an SQLite file (its lock file, its authorizer, its
// path) when the tests run on another back-end, saying why.
#define QV_SQLITE_ONLY(reason)                                                                  \
    if (::qv::datahost::test::testBackend() != ::qv::db::Backend::Sqlite)                       \
    GTEST_SKIP() << "SQLite only: " << (reason)

class DataHostFixture {
public:
    // Sets QUORVEL_HOME, the English texts and builds everything; check ok().
    DataHostFixture();
    ~DataHostFixture();
    DataHostFixture(const DataHostFixture&) = delete;
    DataHostFixture& operator=(const DataHostFixture&) = delete;

    [[nodiscard]] bool ok() const { return !m_error.isError(); }
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }
    [[nodiscard]] db::Backend backend() const { return m_backend; }
    // The SQLite file; empty on a database server.
    [[nodiscard]] QString databasePath() const;
    [[nodiscard]] QString home() const { return m_home.path(); }

    // Lists the account that runs the tests (for callers identified by their socket) as user 5.
    void addCurrentAccount();
    // The statement that gives the users (a list of ids) what an ordinary user of the fixture holds:
    // the browse, create and change cells of his own range (0x7) for the record types kept on an
    // access list or by their reporter, so that each works on his own records and sees no other's.
    [[nodiscard]] static QString ownRangeRights(const QString& users);
    // The statement that gives the users every cell of the record types listed (a list of type
    // numbers; empty: every type) as SYSTBLRECTYPE lays them out: they browse, create, change and
    // discard in every range, as the first administrator does.
    [[nodiscard]] static QString everyRight(const QString& users, const QString& types = {});
    // The statement that adds the browse cells of every range (Self 0x1, Team 0x100, All 0x10000) of
    // the record types kept on an access list or by their reporter to what the users hold: they see
    // every record of those types and change only what their other cells let them.
    [[nodiscard]] static QString browseEveryRange(const QString& users);
    // Runs one statement with the test's own connection (granting rights before the first log-in);
    // the reason in error() when it fails.
    [[nodiscard]] bool execute(const QString& sql);
    // The test's own connection the fixture's statements run on: opened on first use and kept until
    // the fixture goes; one a database server dropped (a restart) is opened anew. Null when it
    // cannot be opened (the reason in error()). Each statement on it ends before the call returns,
    // so between calls it holds no transaction, lock or snapshot: it sees what the server committed
    // and keeps nothing from the server. A test that keeps a transaction open takes connect().
    [[nodiscard]] db::Database* connection();
    // Changes the access token's waits in the installation settings.
    void setTokenLimits(qint32 count, qint32 intervalMs);
    // A new state object that loads from this fixture's settings.
    [[nodiscard]] std::shared_ptr<observa::TObservator> makeObservator() const;
    // A new connection of the test's own, to the back-end's database; null when it cannot be opened
    // (the reason in error()).
    [[nodiscard]] std::unique_ptr<db::Database> connect();
    // One value read with the test's connection; Null when there is no row.
    [[nodiscard]] QString scalar(const QString& sql);
    // One call the operation log holds: its method and the parameters it counted.
    struct LoggedCall {
        qint32 method = 0;
        QStringList params;
    };
    // The calls of the operation log in home(), in order (the log ends with the last log-out).
    [[nodiscard]] QList<LoggedCall> loggedCalls() const;
    // Every row sql answers, each cell read by its type as scalar() reads one (so a number or an
    // amount reads the same from either back-end, where their texts differ): cells joined by '/',
    // rows by ','.
    [[nodiscard]] QString rows(const QString& sql);
    // Every row of table as rows() gives them, in the order of all its columns: what a write that
    // must change nothing is compared by.
    [[nodiscard]] QString tableContent(const QString& table);
    // A write the server makes fails from now on: a trigger called name refuses each row of table
    // that event ("INSERT", "UPDATE" or "DELETE") touches and condition (over OLD/NEW; empty: every
    // row) holds for, with message, written as the back-end writes triggers; dropRefusal removes it.
    [[nodiscard]] Status refuseWrites(const QString& name, const QString& table, const QString& event,
                                      const QString& message, const QString& condition = {});
    [[nodiscard]] Status dropRefusal(const QString& name, const QString& table);
    // A self-signed certificate for host (a name or an IP address) and its EC key, made with the
    // openssl program as serverCertificate() and serverKey() in home(); false when openssl failed.
    [[nodiscard]] bool makeServerCertificate(const QString& openssl, const QString& host) const;
    [[nodiscard]] QString serverCertificate() const { return home() + QStringLiteral("/server.pem"); }
    [[nodiscard]] QString serverKey() const { return home() + QStringLiteral("/server.key"); }
    // Starts server over this database on the socket home()/run/datahost.socket; tls adds the
    // listener on the loopback address with serverCertificate() and serverKey().
    [[nodiscard]] Status startServer(DataHostServer& server, bool tls = false) const;

private:
    void fail(const ErrorInfo& error);
    void seed();
    void configure();

    db::Backend m_backend;
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::unique_ptr<schema::testing::TemporaryDatabase> m_db;
    std::unique_ptr<schema::testing::TemporaryPgDatabase> m_pg;
    std::unique_ptr<db::Database> m_connection; // connection()'s
    ErrorInfo m_error;
};

} // namespace qv::datahost::test
