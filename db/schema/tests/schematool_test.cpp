// Creating and upgrading databases from numbered steps: the server schema builds, a second run changes
// nothing, new steps are applied on top, and a database whose history contradicts the steps is refused
// without being touched.
#include "schematool.h"
#include "temporarydatabase.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/schemacatalogue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv;
using qv::schema::SchemaStep;
using qv::schema::SchemaTool;

namespace {

// Names the step from its number, padded with zeros to four digits: step(3, ...) is "0003_test".
// The test of a failing step looks for that name in the error text.
SchemaStep step(int version, const QString &sql)
{
    return SchemaStep{version, QStringLiteral("%1_test").arg(version, 4, 10, QLatin1Char('0')), sql, {}};
}

// The tests extend, cut or alter this list. Step 2 also inserts a row, so a test can tell by the
// count in B that its data was kept and not added twice.
const QList<SchemaStep> baseSteps = {
    step(1, QStringLiteral("CREATE TABLE A (N INT);")),
    step(2, QStringLiteral("CREATE TABLE B (N INT); INSERT INTO B VALUES (1);")),
};

// Every test gets a folder of its own, with no database in it until the test first calls apply on
// path(). The folder goes when the fixture is destroyed.
class SchemaToolTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("t.db")); }
    // Opens another connection on each call, so a check reads what apply left in the file. The
    // result is unwrapped without a check, so the file must be one that can be opened.
    std::unique_ptr<db::Connection> open() const
    {
        db::Connection::Options options;
        options.path = path();
        return std::move(db::Connection::open(options)).value();
    }
    // The connection is a temporary that lives to the end of the return statement; only the bool
    // outlives it.
    bool hasTable(const char *name) const
    {
        return open()->catalogue().findTable(QString::fromLatin1(name)).value().has_value();
    }

    QTemporaryDir dir;
};

} // namespace

TEST(SchemaStep, ReadsNumberAndNameFromTheFileName)
{
    // The folder and the suffix are dropped, but the digits stay part of the name:
    // "0012_more_tables" has version 12.
    auto ok = SchemaStep::fromFile(QStringLiteral("/x/0012_more_tables.sql"), "SELECT 1;");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value().version, 12);
    EXPECT_EQ(ok.value().name, QStringLiteral("0012_more_tables"));
    // Each name breaks one rule: too few digits, a hyphen for the underscore, another suffix, the
    // number zero, and nothing after the underscore.
    for (const char *bad : {"12_x.sql", "0001-x.sql", "0001_x.txt", "0000_zero.sql", "0001_.sql"})
        EXPECT_FALSE(SchemaStep::fromFile(QString::fromLatin1(bad), "").ok()) << bad;
}

TEST(SchemaStep, ChecksumIgnoresLineEndStyle)
{
    EXPECT_EQ(step(1, QStringLiteral("A;\r\nB;\r\n")).checksum(), step(1, QStringLiteral("A;\nB;\n")).checksum());
    // The text itself must still count: a checksum equal for all input would pass the check above.
    EXPECT_NE(step(1, QStringLiteral("A;")).checksum(), step(1, QStringLiteral("B;")).checksum());
}

TEST(SchemaTool, ServerSchemaBuildsTheDictionaryAndUserTables)
{
    // Made::Applied has the steps themselves run for this database, where the default is a copy of
    // a template.
    schema::testing::TemporaryDatabase database(schema::testing::TemporaryDatabase::Made::Applied);
    ASSERT_TRUE(database.ok()) << database.error().description.toStdString();
    auto c = database.connect();
    for (const char *table : {"SYSTBLCONTENT", "SYSTBLRECTYPE", "SYSTBLQUERYINFO", "SYSTBLREPORTINFO", "SYSTBLSTATINFO",
                              "TBLUSER", "TBLFILE", "TBLSNPREFIX", "TBLSERIALNO", "SYSSCHEMAVERSION"})
        EXPECT_TRUE(c->catalogue().findTable(QString::fromLatin1(table)).value().has_value()) << table;
    auto tool = SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok());
    // The version that the tool reports and the one in the file's user_version must both be the
    // number of the last step.
    EXPECT_EQ(SchemaTool::currentVersion(*c).value(), tool.value().latestVersion());
    EXPECT_EQ(c->queryValue(QStringLiteral("PRAGMA user_version")).value(), Variant::fromLong(tool.value().latestVersion()));
}

TEST(SchemaTool, ServerSchemaKeepsTheUserRules)
{
    schema::testing::TemporaryDatabase database(schema::testing::TemporaryDatabase::Made::Applied);
    auto c = database.connect();
    ASSERT_TRUE(c);
    // Leaves out the team, the active flag, the change count and the creation time, so that the
    // query below reads their defaults.
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                                          "VALUES (1, 'HOST', 'ann', 'Ann')")).ok());
    // The same login in another case is the same user.
    EXPECT_FALSE(c->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                                           "VALUES (2, 'host', 'ANN', 'Ann 2')")).ok());
    // The login is a new one, so a clash with ann's cannot be what refuses user number 0.
    EXPECT_FALSE(c->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME) VALUES (0, 'x', 'x')")).ok());
    // Both later inserts were refused, so row 0 is ann's.
    auto user = c->query(QStringLiteral("SELECT F_TEAMID, F_ISACTIVE, F_MDFCOUNT, F_CREATTIME FROM TBLUSER"));
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user.value().value(0, 0), Variant::fromLong(0));
    EXPECT_EQ(user.value().value(0, 1), Variant::fromBoolean(true));
    EXPECT_EQ(user.value().value(0, 2), Variant::fromLong(0));
    // SQLite has no storage class for dates, so the connection has to supply the type, both for
    // the column and for the value.
    EXPECT_EQ(user.value().field(3).type, VarType::Date);
    EXPECT_EQ(user.value().value(0, 3).type(), VarType::Date);
}

TEST_F(SchemaToolTest, CreatesThenChangesNothingOnASecondRun)
{
    SchemaTool tool(baseSteps);
    auto first = tool.apply(path());
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    // apply answers with the numbers of the steps it ran, in order; an empty list means that there
    // was nothing to do.
    EXPECT_EQ(first.value(), QList<int>({1, 2}));
    auto second = tool.apply(path());
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second.value().isEmpty());
    EXPECT_EQ(open()->queryValue(QStringLiteral("SELECT COUNT(*) FROM B")).value(), Variant::fromLong(1));
}

TEST_F(SchemaToolTest, UpgradesWithTheNewStepsOnly)
{
    ASSERT_TRUE(SchemaTool(baseSteps).apply(path()).ok());
    QList<SchemaStep> newer = baseSteps;
    // The row that step 2 inserted gets M = 7 from the default, so reading 7 below shows that step
    // 3 worked on the existing table.
    newer.append(step(3, QStringLiteral("ALTER TABLE B ADD COLUMN M INT DEFAULT 7;")));
    auto upgraded = SchemaTool(newer).apply(path());
    ASSERT_TRUE(upgraded.ok()) << upgraded.error().description.toStdString();
    EXPECT_EQ(upgraded.value(), QList<int>({3}));
    auto c = open();
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT M FROM B")).value(), Variant::fromLong(7));
    EXPECT_EQ(SchemaTool::currentVersion(*c).value(), 3);
}

TEST_F(SchemaToolTest, AFailingStepLeavesTheDatabaseAtThePreviousStep)
{
    QList<SchemaStep> steps = baseSteps;
    // The first statement is valid and only the second fails. Finding C afterwards would mean that
    // half a step had been kept.
    steps.append(step(3, QStringLiteral("CREATE TABLE C (N INT); INSERT INTO NOWHERE VALUES (1);")));
    auto failed = SchemaTool(steps).apply(path());
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().description.contains(QStringLiteral("0003_test"))) << failed.error().description.toStdString();
    EXPECT_FALSE(hasTable("C"));
    // Steps 1 and 2 ran in the same call and stay: a failure undoes its own step, not the ones
    // before it.
    EXPECT_EQ(SchemaTool::currentVersion(*open()).value(), 2);
}

TEST_F(SchemaToolTest, RefusesAHistoryThatContradictsTheSteps)
{
    ASSERT_TRUE(SchemaTool(baseSteps).apply(path()).ok());
    struct Case {
        const char *name;
        QList<SchemaStep> steps;
    };
    // All cases run against one database at version 2, so a refusal must leave it as it was for
    // the next case. The first gives step 2 another checksum and adds a step 3 that would create
    // D; the second knows only step 1; the third has two steps numbered 2.
    const QList<Case> cases = {
        {"step changed after it was applied",
         {baseSteps.at(0), step(2, QStringLiteral("CREATE TABLE B (N INT);")), step(3, QStringLiteral("CREATE TABLE D (N INT);"))}},
        {"database newer than the program", {baseSteps.at(0)}},
        {"duplicate numbers", {baseSteps.at(0), baseSteps.at(1), step(2, QStringLiteral("SELECT 1;"))}},
    };
    for (const Case &k : cases) {
        auto refused = SchemaTool(k.steps).apply(path());
        ASSERT_FALSE(refused.ok()) << k.name;
        EXPECT_EQ(refused.error().number, db::err::SchemaMismatch) << k.name;
        // Only the first case could create D. Its absence shows that the history is checked before
        // any new step runs.
        EXPECT_FALSE(hasTable("D")) << k.name;
    }
}

TEST_F(SchemaToolTest, RefusesAStepAddedBelowTheRecordedVersion)
{
    // A gap in the numbers is allowed: steps 1 and 3 alone bring the database to version 3.
    ASSERT_TRUE(SchemaTool({baseSteps.at(0), step(3, QStringLiteral("CREATE TABLE C (N INT);"))}).apply(path()).ok());
    // Step 2 now lies below the recorded version. It must be neither skipped silently nor run
    // late, so the whole call is refused and B is not created.
    auto refused = SchemaTool({baseSteps.at(0), baseSteps.at(1), step(3, QStringLiteral("CREATE TABLE C (N INT);"))})
                       .apply(path());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, db::err::SchemaMismatch);
    EXPECT_FALSE(hasTable("B"));
}
