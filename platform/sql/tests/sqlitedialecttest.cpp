// Dialect statements translated for SQLite and run on the sample database; each case is checked by
// the rows the database answers, not by the SQL text. The clock stands at 20 May 2003 10:11:12.
#include "dialectcases.h"
#include "testdatabase.h"

#include "sql/postgresrenderer.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <sqlite3.h>

#include <vector>

namespace qv::sql::test {
namespace {

FunctionOptions fixedClock()
{
    FunctionOptions options;
    options.clock = [] { return QDateTime(QDate(2003, 5, 20), QTime(10, 11, 12)); };
    return options;
}

class DialectCaseTest : public ::testing::TestWithParam<DialectCase> {};

// Every case also runs with its values bound as parameters, which must answer the same rows.
TEST_P(DialectCaseTest, AnswersTheExpectedRows)
{
    const DialectCase& c = GetParam();
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "values in the text");
        TestDatabase db(fixedClock());
        db.createSampleSchema();
        db.setBindValues(bound);
        for (const char* statement : c.statements) {
            const QString sql = db.translated(QString::fromUtf8(statement));
            ASSERT_FALSE(sql.startsWith(u"ERROR")) << sql.toStdString();
            const QString error = db.exec(sql);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << sql.toStdString();
        }
        EXPECT_EQ(db.run(QString::fromUtf8(c.query)).toStdString(), c.expected)
            << db.translated(QString::fromUtf8(c.query)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, DialectCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DialectCase>& info) { return std::string(info.param.name); });

class RunTimeCaseTest : public ::testing::TestWithParam<RunTimeCase> {};

TEST_P(RunTimeCaseTest, AnswersTheExpectedRowsWithoutCatalogue)
{
    const RunTimeCase& c = GetParam();
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "values bound" : "values in the text");
        TestDatabase db(fixedClock());
        db.createSampleSchema();
        db.setBindValues(bound);
        EXPECT_EQ(db.run(QString::fromUtf8(c.query), false).toStdString(), c.expected)
            << db.translated(QString::fromUtf8(c.query), false).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, RunTimeCaseTest, ::testing::ValuesIn(kRunTimeCases),
                         [](const ::testing::TestParamInfo<RunTimeCase>& info) { return std::string(info.param.name); });

// Statements the database must refuse, with the dialect's reason.
struct FailureCase {
    const char* name;
    const char* sql;
    const char* messagePart;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

const FailureCase kFailureCases[] = {
    {"ImpossibleDateInDateContext", "SELECT 1 FROM TBLNOTE WHERE F_DATE = '02/30/2003'", "'02/30/2003' is not a valid date"},
    {"TextThatIsNoDateInDateContext", "UPDATE TBLNOTE SET F_DATE = 'soon'", "'soon' is not a valid date"},
    {"UnknownFunction", "SELECT FOO(1)", "Unknown function 'FOO'"},
    {"UnknownDatePart", "SELECT DATEADD(fortnight, 1, GETDATE())", "Unknown date part 'fortnight'"},
    {"WrongArgumentCount", "SELECT LEN('a', 'b')", "Wrong number of arguments for LEN"},
    {"TopPercent", "SELECT TOP 10 PERCENT * FROM TBLNOTE", "TOP ... PERCENT is not supported"},
    {"UnknownTableHint", "SELECT * FROM TBLNOTE WITH (FASTEST)", "Unknown table hint"},
    {"SelectInto", "SELECT * INTO X FROM TBLNOTE", "SELECT ... INTO is not supported"},
    {"UnclosedString", "SELECT 'abc", "String literal is not closed"},
};

class FailureCaseTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureCaseTest, IsRefusedWithAClearError)
{
    const FailureCase& c = GetParam();
    TestDatabase db;
    db.createSampleSchema();
    const QString answer = db.translated(QString::fromUtf8(c.sql));
    EXPECT_TRUE(answer.startsWith(u"ERROR: ")) << answer.toStdString();
    EXPECT_TRUE(answer.contains(QString::fromUtf8(c.messagePart))) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FailureCaseTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(SqliteDialect, RunTimeConversionErrorsFailTheStatement)
{
    TestDatabase db;
    db.createSampleSchema();
    EXPECT_TRUE(db.run(QStringLiteral("SELECT F_TITLE + 1 FROM TBLNOTE WHERE F_NOTEID = 'N1'"), false)
                    .contains(u"Conversion failed when converting the varchar value 'Alpha' to data type int."));
    EXPECT_TRUE(db.run(QStringLiteral("SELECT CAST(F_CODE AS DATETIME) FROM TBLNOTE WHERE F_NOTEID = 'N2'"))
                    .contains(u"Conversion failed when converting date and/or time from character string."));
}

TEST(SqliteDialect, ComparisonsWithNullFollowTheAnsiNullsSetting)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const QString query = QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_CODE = NULL OR F_CODE IN (NULL)");
    TranslateOptions options{&db.catalogue(), nullptr, nullptr};
    EXPECT_EQ(db.rows(translate(query, renderer, options).value()), u"1");
    options.ansiNulls = true;
    EXPECT_EQ(db.rows(translate(query, renderer, options).value()), u"0");
}

TEST(SqliteDialect, RunsStatementsOfAScriptInOrder)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const auto script = translateScript(
        QStringLiteral("DELETE TBLACL WHERE F_UID = 2; INSERT TBLACL (F_RECID, F_UID) VALUES ('N4', 3) -- owner\n"),
        renderer, {&db.catalogue()});
    ASSERT_TRUE(script.ok()) << script.error().text().toStdString();
    ASSERT_EQ(script.value().size(), 2);
    for (const QString& sql : script.value())
        ASSERT_TRUE(db.exec(sql).isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_RECID, F_UID FROM TBLACL ORDER BY 1")).toStdString(), "N1|1;N4|3");
}

TEST(SqliteDialect, FragmentsUseTheTypesOfTheirScope)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const auto scope = scopeOfSelect(QStringLiteral("SELECT n.*, a.F_UID FROM TBLNOTE n LEFT JOIN TBLACL a ON a.F_RECID = n.F_NOTEID"),
                                     &db.catalogue());
    ASSERT_TRUE(scope.ok());
    TranslateOptions options{&db.catalogue(), &scope.value(), nullptr};
    const auto condition = translateCondition(QStringLiteral("n.F_DATE >= '03/15/2003' AND a.F_UID = '2'"), renderer, options);
    ASSERT_TRUE(condition.ok()) << condition.error().text().toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT n.F_NOTEID FROM TBLNOTE n LEFT JOIN TBLACL a ON a.F_RECID = n.F_NOTEID WHERE ")
                      + condition.value())
                  .toStdString(),
              "N2");
    const auto order = translateOrderBy(QStringLiteral("F_TITLE Desc,F_NOTEID Asc"), renderer, options);
    ASSERT_TRUE(order.ok());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_NOTEID FROM TBLNOTE ORDER BY ") + order.value()).toStdString(),
              "N4;N2;N3;N1");
    const auto sets = translateSetList(QStringLiteral("F_DATE='03/02/2005',F_TITLE='North''s',F_COUNT=Null"),
                                       QStringLiteral("TBLNOTE"), renderer, options);
    ASSERT_TRUE(sets.ok());
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE TBLNOTE SET ") + sets.value() + QStringLiteral(" WHERE F_NOTEID = 'N1'")).isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_DATE, F_TITLE, F_COUNT FROM TBLNOTE WHERE F_NOTEID = 'N1'")).toStdString(),
              "2005-03-02 00:00:00|North's|NULL");
}

TEST(SqliteDialect, ASetItemOfDefaultStoresTheColumnsDeclaredDefault)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    TranslateOptions options{&db.catalogue(), nullptr, nullptr};
    // SQLite has no DEFAULT in an update: the declared default stands in its place, NULL without one.
    const auto sets = translateSetList(QStringLiteral("F_ISPRIMARY = Default , F_UID = DEFAULT"), QStringLiteral("TBLACL"),
                                       renderer, options);
    ASSERT_TRUE(sets.ok()) << sets.error().text().toStdString();
    EXPECT_EQ(sets.value(), QStringLiteral("F_ISPRIMARY = (0), F_UID = NULL"));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE TBLACL SET ") + sets.value() + QStringLiteral(" WHERE F_RECID = 'N1'")).isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_ISPRIMARY, F_UID FROM TBLACL WHERE F_RECID = 'N1'")).toStdString(), "0|NULL");
    // PostgreSQL has the clause itself.
    PostgresRenderer postgres;
    const auto pg = translateSetList(QStringLiteral("F_ISPRIMARY = DEFAULT"), QStringLiteral("TBLACL"), postgres, options);
    ASSERT_TRUE(pg.ok()) << pg.error().text().toStdString();
    EXPECT_TRUE(pg.value().endsWith(QStringLiteral(" = DEFAULT"))) << pg.value().toStdString();
    // DEFAULT is the whole value or nothing.
    for (const char* text : {"F_ISPRIMARY = DEFAULT + 1", "F_ISPRIMARY = (DEFAULT)", "F_UID = 1 WHERE F_UID = DEFAULT"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(translateSetList(QString::fromLatin1(text), QStringLiteral("TBLACL"), renderer, options).ok());
    }
}

TEST(SqliteDialect, BoundValuesLeaveOneTextForEveryValue)
{
    TestDatabase db(fixedClock());
    db.createSampleSchema();
    db.setBindValues(true);
    // The same statement with other values is the same text, so its prepared form serves both.
    const QString first = db.translated(QStringLiteral(
        "INSERT TBLNOTE (F_NOTEID, F_TITLE, F_DATE, F_COUNT) VALUES ('N7', 'It''s', '04/01/2003', 12)"));
    ASSERT_EQ(db.lastParameters().values.size(), 4u);
    ASSERT_TRUE(db.exec(first).isEmpty());
    const QString second = db.translated(QStringLiteral(
        "INSERT TBLNOTE (F_NOTEID, F_TITLE, F_DATE, F_COUNT) VALUES ('N8', 'Other', '12/31/2004 23:59', 7)"));
    EXPECT_EQ(second, first);
    ASSERT_TRUE(db.exec(second).isEmpty());
    EXPECT_EQ(db.run(QStringLiteral("SELECT F_TITLE, F_DATE, F_COUNT FROM TBLNOTE WHERE F_NOTEID IN ('N7', 'N8') ORDER BY 1"))
                  .toStdString(),
              "It's|2003-04-01 00:00:00|12;Other|2004-12-31 23:59:00|7");
    EXPECT_FALSE(first.contains(u"It"));

    // Values that stay in the text, each for its own reason.
    const struct {
        const char* name;
        const char* query;
        const char* inText;
        size_t bound;
    } kept[] = {
        {"select item names its column", "SELECT 'abc' FROM TBLNOTE WHERE F_COUNT = 5", "'abc'", 1},
        {"order by counts positions", "SELECT F_NOTEID, F_TITLE FROM TBLNOTE WHERE F_TITLE <> 'x' ORDER BY 2", "ORDER BY 2", 1},
        {"top", "SELECT TOP 2 F_NOTEID FROM TBLNOTE WHERE F_CODE = 'A'", "LIMIT 2", 1},
        {"group by matches the select list", "SELECT F_COUNT + 1 FROM TBLNOTE GROUP BY F_COUNT + 1", "+ 1)", 0},
        {"decimal", "SELECT F_NOTEID FROM TBLNOTE WHERE F_AMOUNT > 1.5", "1.5", 0},
        {"sixteen digits", "SELECT F_NOTEID FROM TBLNOTE WHERE F_COUNT < 1234567890123456", "1234567890123456", 0},
        {"host variable", "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE = @t OR F_CODE = 'A'", "'A'", 0},
        {"convert style", "SELECT F_NOTEID FROM TBLNOTE WHERE CONVERT(INT, F_COUNT, 1) = 5", "AS INTEGER)", 1},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        const QString sql = db.translated(QString::fromUtf8(c.query));
        EXPECT_TRUE(sql.contains(QString::fromUtf8(c.inText))) << sql.toStdString();
        EXPECT_EQ(db.lastParameters().values.size(), c.bound) << sql.toStdString();
        if (!QByteArray(c.query).contains('@')) {
            EXPECT_FALSE(db.rows(sql).startsWith(u"ERROR")) << sql.toStdString();
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray item = db.translated(QStringLiteral("SELECT 'abc' FROM TBLNOTE")).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), item.constData(), -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_STREQ(sqlite3_column_name(stmt, 0), "'abc'");
    sqlite3_finalize(stmt);

    // A list longer than SQLite's parameters allow keeps the rest in the text and still runs.
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << QString::number(i);
    const QString longList = db.translated(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_COUNT IN (%1)").arg(many.join(u',')));
    EXPECT_EQ(db.lastParameters().values.size(), size_t(kMaxBoundValues));
    EXPECT_EQ(db.rows(longList).toStdString(), "5"); // with N7 and N8
}

} // namespace
} // namespace qv::sql::test

// Declared types as schemas write them (any case, blanks around) decide how values are written.
TEST(DeclaredTypes, MapToValueKinds)
{
    const std::vector<std::pair<const char*, qv::sql::ValueType>> cases = {
        {"DATETIME", qv::sql::ValueType::Date},          {" smalldatetime ", qv::sql::ValueType::Date},
        {"time", qv::sql::ValueType::Date},              {"TIMESTAMP", qv::sql::ValueType::Binary},
        {"rowversion", qv::sql::ValueType::Binary},      {"varchar(36)", qv::sql::ValueType::Text},
        {"NTEXT", qv::sql::ValueType::Text},             {"UniqueIdentifier", qv::sql::ValueType::Text},
        {"image", qv::sql::ValueType::Binary},           {"VARBINARY(16)", qv::sql::ValueType::Binary},
        {"INTEGER", qv::sql::ValueType::Number},         {"money", qv::sql::ValueType::Number},
        {"decimal(12,4)", qv::sql::ValueType::Number},   {"bit", qv::sql::ValueType::Number},
        {"BITS", qv::sql::ValueType::Unknown},           {"  ", qv::sql::ValueType::Unknown},
        {"GEOMETRY", qv::sql::ValueType::Unknown},
    };
    for (const auto& [declared, kind] : cases)
        EXPECT_EQ(qv::sql::valueTypeOfDeclared(QString::fromLatin1(declared)), kind) << declared;
}
