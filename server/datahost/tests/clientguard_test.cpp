// What the guard keeps between calls: an accepted insert column list (refusals are never kept), and
// the columns its checks look at, which follow the catalogue.
#include "clientguard.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qv;
using namespace qv::datahost;

namespace {

// A database in memory with one table made by schema.
std::unique_ptr<db::Connection> openWith(const char* schema)
{
    db::Connection::Options options;
    options.path = QStringLiteral(":memory:");
    auto c = std::move(db::Connection::open(options)).value();
    EXPECT_TRUE(c->executeScript(QString::fromLatin1(schema)).ok());
    return c;
}

} // namespace

TEST(ClientGuardColumns, AnAcceptedListIsKeptARefusedOneNever)
{
    auto c = openWith("CREATE TABLE TBLTHING (F_ID VARCHAR(36) PRIMARY KEY, F_NAME VARCHAR(20), F_SIZE INT, F_CREATORID INT)");
    ClientGuard guard(*c);
    const QString list = QStringLiteral("f_id, F_Name, F_SIZE");
    for (int round = 0; round < 2; ++round) {
        auto columns = guard.columnList(list, QStringLiteral("tblThing"));
        ASSERT_TRUE(columns.ok()) << columns.error().description.toStdString();
        EXPECT_EQ(columns.value(), QStringList({"F_ID", "F_NAME", "F_SIZE"}));
    }
    // Refusals are never kept: a server-managed column stays refused however often it is sent.
    for (int round = 0; round < 2; ++round)
        EXPECT_FALSE(guard.columnList(QStringLiteral("F_ID, F_CREATORID"), QStringLiteral("TBLTHING")).ok());
}

// The guard checks names against the table's columns as they are now, not as it first read them.
TEST(ClientGuardColumns, ChecksFollowTheTablesColumns)
{
    auto c = openWith("CREATE TABLE TBLTHING (F_ID VARCHAR(36) PRIMARY KEY, F_NAME VARCHAR(20))");
    ClientGuard guard(*c);
    const auto condition = [&](const char* text) {
        const sql::Scope thing = guard.scopeOf(QStringLiteral("TBLTHING")).value();
        return guard.condition(QString::fromLatin1(text), &thing).ok();
    };
    ASSERT_TRUE(guard.columnList(QStringLiteral("F_ID, F_NAME"), QStringLiteral("TBLTHING")).ok());
    ASSERT_TRUE(condition("F_NAME = 'x'"));
    ASSERT_FALSE(guard.columnList(QStringLiteral("F_ID, F_SIZE"), QStringLiteral("TBLTHING")).ok());
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLTHING ADD COLUMN F_SIZE INT")).ok());
    EXPECT_TRUE(guard.columnList(QStringLiteral("F_ID, F_SIZE"), QStringLiteral("TBLTHING")).ok());
    EXPECT_TRUE(guard.setList(QStringLiteral("F_SIZE = 2"), QStringLiteral("TBLTHING"), {}).ok());
    EXPECT_TRUE(condition("F_SIZE > 1"));
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLTHING DROP COLUMN F_NAME")).ok());
    EXPECT_FALSE(guard.columnList(QStringLiteral("F_ID, F_NAME"), QStringLiteral("TBLTHING")).ok());
    EXPECT_FALSE(guard.setList(QStringLiteral("F_NAME = 'y'"), QStringLiteral("TBLTHING"), {}).ok());
    EXPECT_FALSE(condition("F_NAME = 'x'"));
}
