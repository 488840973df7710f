// Connection entries of a PostgreSQL server: how an entry becomes connection options, and an entry
// opening the private test server.
#include "postgresentry.h"

#include "databaseconnection.h"
#include "pgtestserver.h"
#include "simpleende.h"

#include "db/dberrors.h"
#include "pgdb/pgerrors.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::server;
using qv::pg::testing::PgTestServer;

namespace {

// The fields not set here keep ConnectionEntry's defaults: no login, no TLS mode, no client role,
// a command time-out of 60 seconds and a lock wait of 30.
ConnectionEntry postgresEntry(const QString &server, qint32 kind)
{
    ConnectionEntry entry;
    entry.Driver = QStringLiteral("PostgreSQL");
    entry.Server = server;
    entry.Database = QStringLiteral("sales");
    entry.ServerBaseOS = kind;
    return entry;
}

} // namespace

TEST(PostgresEntry, TheServerTextNamesHostAndPortOrTheSocketFolder)
{
    // The host and port of a refused case are not compared; they only fill the row.
    struct Case {
        const char *server;
        bool ok;
        const char *host;
        int port;
    };
    // Port 0 among the accepted cases means that the text named none. "fe80::1" has several colons
    // and no brackets, so it is a host as a whole, whereas "[::1" fails for want of its closing
    // bracket. The bad ports cover zero, a number above 65535 and a text that is no number.
    const Case cases[] = {
        {"", true, "", 0},
        {"db.example.org", true, "db.example.org", 0},
        {"db.example.org:5433", true, "db.example.org", 5433},
        {"/run/postgresql", true, "/run/postgresql", 0},
        {"/run/postgresql:5433", true, "/run/postgresql", 5433},
        {"[::1]:5433", true, "::1", 5433},
        {"fe80::1", true, "fe80::1", 0},
        {"db:0", false, "", 0},
        {"db:99999", false, "", 0},
        {"db:port", false, "", 0},
        {"[::1", false, "", 0},
    };
    for (const Case &c : cases) {
        QString database;
        // Kind 1 needs no password, so an error can only come from the address; building options
        // contacts no server.
        const auto options = PostgresOptions(postgresEntry(QString::fromLatin1(c.server), 1), database);
        ASSERT_EQ(options.ok(), c.ok) << c.server;
        if (!c.ok) {
            EXPECT_EQ(options.error().number, db::err::BadArgument) << c.server;
            continue;
        }
        EXPECT_EQ(options.value().host, QLatin1String(c.host)) << c.server;
        EXPECT_EQ(options.value().port, c.port) << c.server;
    }
}

TEST(PostgresEntry, TheLogNamesTheDatabaseAndItsServerButNeverTheLogin)
{
    // The entry must hold the scrambled form, because PostgresOptions() unscrambles PWD for kinds
    // 3 and 4.
    const auto scrambled = config::SimpleEnDe::EncodeString(QStringLiteral("s3cret"));
    ASSERT_TRUE(scrambled.ok());
    struct Case {
        const char *server;
        const char *described;
    };
    // A port is written in three ways: after a colon for a host name, after brackets for an IPv6
    // address and in parentheses for a socket folder.
    const Case cases[] = {
        {"db.example.org:5433", "PostgreSQL database \"sales\" on db.example.org:5433"},
        {"db.example.org", "PostgreSQL database \"sales\" on db.example.org"},
        {"[::1]:5433", "PostgreSQL database \"sales\" on [::1]:5433"},
        {"/run/postgresql:5433", "PostgreSQL database \"sales\" on the socket in /run/postgresql (port 5433)"},
        {"", "PostgreSQL database \"sales\" on the local server"},
    };
    for (const Case &c : cases) {
        // Kind 3 puts the login into the options. With kind 1 they would hold none, and the check
        // that the text leaves it out would prove nothing.
        ConnectionEntry entry = postgresEntry(QString::fromLatin1(c.server), 3);
        entry.UID = QStringLiteral("salesadmin");
        entry.PWD = scrambled.value();
        QString database;
        const auto options = PostgresOptions(entry, database);
        ASSERT_TRUE(options.ok()) << c.server;
        const QString described = DescribePostgres(options.value());
        EXPECT_EQ(described, QString::fromUtf8(c.described));
        EXPECT_FALSE(described.contains(QStringLiteral("s3cret")) || described.contains(QStringLiteral("salesadmin")));
    }
}

TEST(PostgresEntry, TheHostKindDecidesTheLogin)
{
    const auto scrambled = config::SimpleEnDe::EncodeString(QStringLiteral("s3cret"));
    ASSERT_TRUE(scrambled.ok());
    // The entry carries a login on purpose, to show that these kinds drop it instead of passing it
    // on.
    for (const qint32 kind : {1, 2, 7}) {
        ConnectionEntry entry = postgresEntry(QStringLiteral("db"), kind);
        entry.UID = QStringLiteral("sales");
        entry.PWD = scrambled.value();
        QString database;
        const auto options = PostgresOptions(entry, database);
        ASSERT_TRUE(options.ok()) << kind;
        EXPECT_TRUE(options.value().user.isEmpty()) << kind; // the data server's own user, by peer login
        EXPECT_TRUE(options.value().password.isEmpty()) << kind;
    }
    // With these kinds the whole entry reaches the options: the password unscrambled, the TLS mode
    // unchanged, the command time-out still in seconds and the lock wait turned from 5 seconds
    // into 5000 milliseconds.
    for (const qint32 kind : {3, 4}) {
        ConnectionEntry entry = postgresEntry(QStringLiteral("db"), kind);
        entry.UID = QStringLiteral("sales");
        entry.PWD = scrambled.value();
        entry.TLSMode = QStringLiteral("verify-full");
        entry.TimeOut = 45;
        entry.LockTimeOut = 5;
        QString database;
        const auto options = PostgresOptions(entry, database);
        ASSERT_TRUE(options.ok()) << kind;
        EXPECT_EQ(options.value().user, QStringLiteral("sales"));
        EXPECT_EQ(options.value().password, QStringLiteral("s3cret"));
        EXPECT_EQ(options.value().tlsMode, QStringLiteral("verify-full"));
        EXPECT_EQ(options.value().commandTimeoutSeconds, 45);
        EXPECT_EQ(options.value().lockTimeoutMs, 5000);
        EXPECT_EQ(database, QStringLiteral("sales"));
    }
    // The address "db" is valid, so the kind alone causes the error.
    for (const qint32 kind : {0, 5, 6, 8, -1}) {
        QString database;
        EXPECT_EQ(PostgresOptions(postgresEntry(QStringLiteral("db"), kind), database).error().number, err::ObjectClosed)
            << kind;
    }
    ConnectionEntry unreadable = postgresEntry(QStringLiteral("db"), 3);
    // A text that does not unscramble. The error must not repeat even this scrambled form, since
    // it could be turned back into the password.
    unreadable.PWD = QStringLiteral("ABC");
    QString database;
    const auto refused = PostgresOptions(unreadable, database);
    ASSERT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().description.contains(QLatin1String("ABC")));
    ConnectionEntry overflowing = postgresEntry(QStringLiteral("db"), 1);
    // 3000000 seconds make 3000000000 milliseconds, more than the 2147483647 that 32 bits hold.
    overflowing.LockTimeOut = 3000000;
    EXPECT_EQ(PostgresOptions(overflowing, database).error().number, err::Overflow);
    // Clients' reads run under the schema's read role unless the entry names another.
    ConnectionEntry roled = postgresEntry(QStringLiteral("db"), 1);
    // The role is spelled out rather than taken from DefaultClientRole(), so a change of the
    // schema's role name shows up here.
    EXPECT_EQ(PostgresOptions(roled, database).value().clientRole, QStringLiteral("quorvel_client_read"));
    // The blanks around the name are trimmed, as a role with them would be another name to the
    // server.
    roled.ClientRole = QStringLiteral(" sales_read ");
    EXPECT_EQ(PostgresOptions(roled, database).value().clientRole, QStringLiteral("sales_read"));
    ConnectionEntry unnamed = postgresEntry(QStringLiteral("db"), 1);
    unnamed.Database.clear();
    // A fresh variable is needed: database holds "sales" from the calls above, and a name that is
    // already given wins over the entry's Database and "master".
    QString chosen;
    ASSERT_TRUE(PostgresOptions(unnamed, chosen).ok());
    EXPECT_EQ(chosen, QStringLiteral("master"));
}

TEST(PostgresEntry, EntriesOpenThePrivateServerByPasswordAndByPeer)
{
    QV_REQUIRE_PG_SERVER(server);
    // The entries below use the name this returns, not the text passed in.
    const auto name = server->createDatabase(QStringLiteral("entry"));
    ASSERT_TRUE(name.ok());
    // The port belongs to the address even for a socket, because PostgreSQL makes it part of the
    // socket file's name in that folder.
    const QString address = server->socketFolder() + u':' + QString::number(server->port());

    ConnectionEntry byPassword = postgresEntry(address, 3);
    byPassword.Database = name.value();
    byPassword.UID = PgTestServer::superUser();
    byPassword.PWD = config::SimpleEnDe::EncodeString(PgTestServer::superPassword()).value();
    // Sent as 7000 milliseconds; PostgreSQL shows the setting in the largest unit that fits, hence
    // "7s" below.
    byPassword.LockTimeOut = 7;
    std::unique_ptr<pg::PgConnection> connection;
    QString database;
    ASSERT_TRUE(IsPostgresEntry(byPassword));
    const Status opened = ConnectPostgres(connection, byPassword, database);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    EXPECT_EQ(connection->queryValue(QStringLiteral("SHOW lock_timeout")).value().stringRef(), QStringLiteral("7s"));

    // Kind 1 sends no user or password, so the server takes the operating-system user by peer
    // authentication, and current_user shows which role that became.
    ConnectionEntry byPeer = postgresEntry(address, 1);
    byPeer.Database = name.value();
    database.clear();
    const Status peer = ConnectPostgres(connection, byPeer, database);
    ASSERT_TRUE(peer.ok()) << peer.error().description.toStdString();
    EXPECT_EQ(connection->queryValue(QStringLiteral("SELECT current_user")).value().stringRef(), PgTestServer::peerRole());

    // Only the password differs from the entry that opened above, so the refusal is due to the
    // login. The variable still holds the peer connection at this point, and finding it empty
    // afterwards shows that a failed open drops the old one.
    byPassword.PWD = config::SimpleEnDe::EncodeString(QStringLiteral("wrong")).value();
    database.clear();
    const Status refused = ConnectPostgres(connection, byPassword, database);
    EXPECT_EQ(refused.error().number, pg::err::LoginFailed);
    EXPECT_FALSE(connection);
}

// Every place that opens the sales database from an entry goes through ConnectDatabase: a PostgreSQL
// entry gives a database of that back-end, prepared as a file's connection is.
TEST(PostgresEntry, ConnectDatabaseOpensTheEntrysBackEnd)
{
    QV_REQUIRE_PG_SERVER(server);
    const auto name = server->createDatabase(QStringLiteral("connect"));
    ASSERT_TRUE(name.ok());
    ConnectionEntry entry = postgresEntry(server->socketFolder() + u':' + QString::number(server->port()), 1);
    // The driver's name is matched without regard to case, so this spelling must choose the same
    // back-end.
    entry.Driver = QStringLiteral("postgresql");
    entry.Database = name.value();
    entry.LockTimeOut = 4;
    std::unique_ptr<db::Database> connection;
    QString database;
    const Status opened = ConnectDatabase(connection, entry, 3, database);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    ASSERT_TRUE(connection);
    // Shows that the entry did not fall through to the SQLite branch, which takes any other driver
    // name.
    EXPECT_EQ(connection->backend(), db::Backend::Postgres);
    EXPECT_EQ(database, name.value());
    // This and the lock wait of 4000 milliseconds show that both session statements took effect on
    // this back-end too.
    EXPECT_FALSE(connection->ansiNulls());
    EXPECT_EQ(connection->lockTimeout(), 4000);
    EXPECT_EQ(connection->queryValue(QStringLiteral("SELECT current_user")).value().stringRef(), PgTestServer::peerRole());

    // A host kind that opens nothing leaves the variable empty, as it does for a file.
    entry.ServerBaseOS = 5;
    database.clear();
    // The variable holds an open connection before this call. Kind 5 passes neither open branch,
    // so the first session statement fails on the emptied variable.
    EXPECT_EQ(ConnectDatabase(connection, entry, 3, database).error().number, err::ObjectClosed);
    EXPECT_FALSE(connection);
}
