// Opening the sales database from a connection entry and the two statement routines.
#include "databaseconnection.h"
#include "temporarydatabase.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::server;

namespace {

// Gives each test a temporary database of its own and an SQLite entry of kind 1 that points to it.
// The connection is declared last and is therefore destroyed before the database it was opened on.
class ConnectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(database.ok()) << database.error().description.toStdString();
        entry.Driver = QStringLiteral("SQLite");
        entry.DatabaseFile = database.path();
        entry.ServerBaseOS = 1;
    }

    schema::testing::TemporaryDatabase database;
    ConnectionEntry entry;
    std::unique_ptr<db::Database> connection;
};

} // namespace

TEST(ConnectionString, KeepsEveryKeywordAndEndsWithTheDatabase)
{
    ConnectionEntry entry;
    EXPECT_EQ(ConnectionString(entry, QStringLiteral("master")), QStringLiteral("Driver=;Server=;Database=master"));
    entry.Driver = QStringLiteral("SQL Server");
    entry.Server = QStringLiteral("HOST");
    // The name comes from the argument; the entry's own Database is not read.
    EXPECT_EQ(ConnectionString(entry, QStringLiteral("Sales")), QStringLiteral("Driver=SQL Server;Server=HOST;Database=Sales"));
}

TEST_F(ConnectDatabaseTest, ChoosesTheDatabaseNameAndWritesItBack)
{
    struct Case {
        const char *given;
        const char *entryDatabase;
        const char *chosen;
    };
    // None of these names needs a file: the entry's DatabaseFile is set and decides what is
    // opened, so only the choice of the name is tested.
    const Case cases[] = {
        {"Given", "Entry", "Given"},
        {"", "Entry", "Entry"},
        {"", "", "master"},
    };
    for (const Case &c : cases) {
        entry.Database = QString::fromLatin1(c.entryDatabase);
        QString name = QString::fromLatin1(c.given);
        ASSERT_TRUE(ConnectDatabase(connection, entry, 3, name).ok()) << c.given;
        EXPECT_EQ(name, QString::fromLatin1(c.chosen));
    }
}

TEST_F(ConnectDatabaseTest, PreparesTheSession)
{
    entry.TimeOut = 45;
    entry.LockTimeOut = 5;
    QString name;
    ASSERT_TRUE(ConnectDatabase(connection, entry, 3, name).ok());
    ASSERT_TRUE(connection);
    // The entry's 5 seconds reach the connection as 5000 milliseconds, while the command time-out
    // stays in seconds.
    EXPECT_EQ(connection->lockTimeout(), 5000);
    EXPECT_EQ(connection->commandTimeout(), 45);
    EXPECT_FALSE(connection->ansiNulls());

    // Zero is passed on as it is and does not fall back to the entry's default of 30 seconds.
    entry.LockTimeOut = 0;
    ASSERT_TRUE(ConnectDatabase(connection, entry, 3, name).ok());
    EXPECT_EQ(connection->lockTimeout(), 0);
}

TEST_F(ConnectDatabaseTest, OpensOnlyForTheKnownHostKinds)
{
    // Kinds 3 and 4 open here although the entry has no login, because the SQLite branch does not
    // look at UID or PWD.
    for (qint32 kind : {1, 2, 3, 4, 7}) {
        entry.ServerBaseOS = kind;
        QString name;
        EXPECT_TRUE(ConnectDatabase(connection, entry, 3, name).ok()) << kind;
        EXPECT_TRUE(connection) << kind;
    }
    // These kinds skip both open branches, so the error comes from the first session statement
    // meeting a null connection. In the first round the variable still holds the connection of
    // kind 7; finding it empty shows that it was reset.
    for (qint32 kind : {0, 5, 6, 8, -1}) {
        entry.ServerBaseOS = kind;
        QString name;
        auto status = ConnectDatabase(connection, entry, 3, name);
        ASSERT_FALSE(status.ok()) << kind;
        EXPECT_EQ(status.error().number, err::ObjectClosed) << kind;
        EXPECT_FALSE(connection) << kind;
    }
}

TEST_F(ConnectDatabaseTest, LockTimeOutBeyond32BitsFailsAfterTheOpen)
{
    // The product is 2147484000, 353 above the limit of 2147483647; 2147483 seconds would still
    // fit.
    entry.LockTimeOut = 2147484; // times 1000 passes 2^31 - 1
    QString name;
    auto status = ConnectDatabase(connection, entry, 3, name);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, err::Overflow);
    // The overflow is checked after the open, so the caller keeps a connection that has not been
    // prepared.
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->ansiNulls()); // neither session statement ran
}

TEST_F(ConnectDatabaseTest, AMissingDatabaseFileIsNotCreated)
{
    // The folder exists and the file does not, so an open that created files would leave one here
    // for the last check to find.
    entry.DatabaseFile = database.folder() + QStringLiteral("/absent.db");
    QString name;
    auto status = ConnectDatabase(connection, entry, 3, name);
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(connection);
    EXPECT_FALSE(QFile::exists(entry.DatabaseFile));
}

TEST_F(ConnectDatabaseTest, StatementsRunAndReadsAreDetached)
{
    QString name;
    ASSERT_TRUE(ConnectDatabase(connection, entry, 3, name).ok());
    ASSERT_TRUE(ExecuteNoRecords(connection.get(),
                                 QStringLiteral("INSERT TBLUSER (F_UID, F_ULOGINNAME, F_UNAME) VALUES (7, 'ann', 'Ann')")).ok());
    Recordset users;
    ASSERT_TRUE(OpenReadOnlyRecordset(connection.get(), users,
                                      QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID > 0 ORDER BY F_UID ASC")).ok());
    // Closed before the rows are read: values that still came from the connection could not be
    // read below.
    connection.reset();
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_EQ(users.value(QStringLiteral("F_UNAME")), Variant::fromString(QStringLiteral("Ann")));
    // The insert names no F_ISACTIVE, so this value comes from the table's definition, and it must
    // arrive as a Boolean rather than a number.
    EXPECT_EQ(users.value(QStringLiteral("F_ISACTIVE")), Variant::fromBoolean(true));
}

TEST_F(ConnectDatabaseTest, FailuresReachTheCaller)
{
    EXPECT_EQ(ExecuteNoRecords(nullptr, QStringLiteral("SET ANSI_NULLS OFF")).error().number, err::ObjectClosed);
    // Starts with a field list, so that the closed state checked below is the work of the failed
    // call.
    Recordset rows(QList<FieldInfo>{FieldInfo{QStringLiteral("X"), VarType::Long, 4, true}});
    EXPECT_EQ(OpenReadOnlyRecordset(nullptr, rows, QStringLiteral("SELECT 1")).error().number, err::ObjectClosed);
    EXPECT_FALSE(rows.isOpen());

    QString name;
    ASSERT_TRUE(ConnectDatabase(connection, entry, 3, name).ok());
    // With an open connection the failures come from the database itself: an unknown table here
    // and an unknown column in the read after it.
    EXPECT_FALSE(ExecuteNoRecords(connection.get(), QStringLiteral("DELETE NOSUCHTABLE")).ok());
    EXPECT_FALSE(OpenReadOnlyRecordset(connection.get(), rows, QStringLiteral("SELECT F_NOPE FROM TBLUSER")).ok());
    EXPECT_FALSE(rows.isOpen());
}
