// The dialect's functions as SQLite runs them after translation: each case is a SELECT of function
// calls compared with the values the database answers.
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include <sqlite3.h>

namespace qv::sql::test {
namespace {

// One SELECT may hold several calls, and their values are compared as one joined text, so a
// failure shows the whole row and not just the wrong value.
struct FunctionCase {
    const char* name;
    const char* query;
    // The columns are joined with bars and a null is written as NULL. An empty text leaves nothing
    // between two bars, as in the SUBSTRING case.
    const char* expected;
};

void PrintTo(const FunctionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Several answers follow from rules that are easy to miss. SUBSTRING from 0 for 3 covers positions
// 0 to 2 and so gives 'ab'. DATEDIFF counts boundaries crossed, so 10:59 to 11:01 is one hour.
// DATEADD drops the fraction of 1.9 days. DATALENGTH counts two bytes for each Chinese character
// and one for the 'a', which makes 5. STR fills the width with stars when the number does not fit.
const FunctionCase kCases[] = {
    {"GetdateReadsTheClock", "SELECT GETDATE(), CURRENT_TIMESTAMP", "2003-05-20 10:11:12|2003-05-20 10:11:12"},
    {"DateAddSmallParts", "SELECT DATEADD(hh, 15, '05/20/2003 10:00:00'), DATEADD(mi, -30, '05/20/2003'), "
                          "DATEADD(ss, 61, '05/20/2003'), DATEADD(wk, 2, '05/20/2003'), DATEADD(day, 1.9, '05/20/2003')",
     "2003-05-21 01:00:00|2003-05-19 23:30:00|2003-05-20 00:01:01|2003-06-03 00:00:00|2003-05-21 00:00:00"},
    {"DateDiffParts", "SELECT DATEDIFF(hh, '05/20/2003 10:59', '05/20/2003 11:01'), DATEDIFF(quarter, '03/31/2003', "
                      "'04/01/2003'), DATEDIFF(wk, '05/17/2003', '05/18/2003'), DATEDIFF(mi, '05/20/2003 10:00', '05/20/2003 09:00')",
     "1|1|1|-60"},
    {"DatePartWeekAndDayOfYear", "SELECT DATEPART(wk, '01/01/2003'), DATEPART(wk, '01/05/2003'), DATEPART(dy, '12/31/2004'), "
                                 "DATEPART(q, '05/20/2003')",
     "1|2|366|2"},
    {"DateNames", "SELECT DATENAME(month, '05/20/2003'), DATENAME(dw, '05/20/2003'), DATENAME(year, '05/20/2003')",
     "May|Tuesday|2003"},
    {"IsDate", "SELECT ISDATE('02/29/2004'), ISDATE('02/29/2003'), ISDATE('x'), ISDATE(NULL)", "1|0|0|0"},
    {"DateFunctionsOfNull", "SELECT DATEADD(day, 1, NULL), DATEDIFF(day, NULL, GETDATE()), YEAR(NULL)", "NULL|NULL|NULL"},
    {"ConvertToDateKinds",
     "SELECT CONVERT(SMALLDATETIME, '05/20/2003 10:11:31'), CAST('05/20/2003 10:11:12' AS DATE), "
     "CAST('05/20/2003 10:11:12' AS TIME), CONVERT(DATETIME, '2003.05.20', 102)",
     "2003-05-20 10:12:00|2003-05-20 00:00:00|1899-12-30 10:11:12|2003-05-20 00:00:00"},
    {"LengthsCountCharactersAndBytes",
     "SELECT LEN(N'名称 '), DATALENGTH(N'名称a'), DATALENGTH(5), DATALENGTH(CAST('abc' AS VARBINARY(3))), LEN(NULL)",
     "2|5|4|3|NULL"},
    {"SubstringEdges", "SELECT SUBSTRING('abcdef', 0, 3), SUBSTRING('abcdef', -1, 3), SUBSTRING('abc', 3, 10), "
                       "SUBSTRING('abc', 5, 1), SUBSTRING(N'名称代码', 2, 2)",
     "ab|a|c||称代"},
    {"SearchesIgnoreCase", "SELECT CHARINDEX('B', 'abcb'), CHARINDEX('b', 'abcb', 3), CHARINDEX('z', 'abc'), "
                           "PATINDEX('%[0-9]%', 'ab12'), PATINDEX('ab%', 'abc'), REPLACE('Paris PARIS', 'paris', 'Rome')",
     "2|4|0|3|1|Rome Rome"},
    {"PaddingAndRepeating", "SELECT REPLICATE('ab', 3), SPACE(2) + 'x', REVERSE(N'ab名'), '[' + CAST('ab' AS CHAR(4)) + ']'",
     "ababab|  x|名ba|[ab  ]"},
    {"StrRightAlignsAndRounds", "SELECT STR(123.456, 8, 2), STR(12345), STR(123456, 4), STR(2.5)",
     "  123.46|     12345|****|         3"},
    {"Rounding", "SELECT ROUND(2.675, 2), ROUND(-2.5, 0), ROUND(1234, -2), ROUND(1.239, 2, 1), FLOOR(-1.5), CEILING(1.2)",
     "2.68|-3.0|1200|1.23|-2|2"},
    {"NumbersAndTexts", "SELECT ABS(-3), SIGN(-2.5), POWER(2, 10), SQRT(16), ASCII('A'), CHAR(66), ISNUMERIC('1,000.5'), "
                        "ISNUMERIC('1a')",
     "3|-1|1024|4.0|65|B|1|0"},
    {"CaseOfTexts", "SELECT UPPER(N'straße'), LOWER(N'ÀB')", "STRASSE|àb"},
    {"CoalesceAndNullif", "SELECT COALESCE(NULL, NULL, 'c'), NULLIF(1, 1), NULLIF(1, 2)", "c|NULL|1"},
    {"CastToBit", "SELECT CAST(5 AS BIT), CAST('false' AS BIT), CAST(0 AS BIT)", "1|0|0"},
    {"Aggregates", "SELECT COUNT(*), COUNT(DISTINCT F_UID), MIN(F_RECID), MAX(F_RECID), SUM(F_UID) FROM TBLACL",
     "3|2|N1|N3|5"},
};

class FunctionCaseTest : public ::testing::TestWithParam<FunctionCase> {};

// Runs each case once with the fixed clock, which the GETDATE case needs. The sample schema is
// created for all cases, though only the aggregates read a table from it.
TEST_P(FunctionCaseTest, AnswersTheDialectsValues)
{
    const FunctionCase& c = GetParam();
    FunctionOptions options;
    options.clock = [] { return QDateTime(QDate(2003, 5, 20), QTime(10, 11, 12)); };
    TestDatabase db(options);
    db.createSampleSchema();
    EXPECT_EQ(db.run(QString::fromUtf8(c.query)).toStdString(), c.expected)
        << db.translated(QString::fromUtf8(c.query)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FunctionCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FunctionCase>& info) { return std::string(info.param.name); });

// UNION ALL matters: a plain UNION would drop one of two equal ids, and the comparison at the end
// would have nothing to catch.
TEST(SqliteFunctions, NewidGivesDistinctUpperCaseGuids)
{
    TestDatabase db;
    const QStringList ids = db.run(QStringLiteral("SELECT NEWID() AS F_NEWID UNION ALL SELECT NEWID()")).split(u';');
    // Must stop the test when it fails, since both entries are read by index below.
    ASSERT_EQ(ids.size(), 2);
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const QString& id : ids) {
        // The pattern's end mark would also accept a line break after the id, so the length is
        // checked as well: 32 digits and 4 hyphens.
        EXPECT_EQ(id.size(), 36);
        EXPECT_TRUE(guid.match(id).hasMatch()) << id.toStdString();
    }
    EXPECT_NE(ids[0], ids[1]);
}

// An error found in translation and one raised while the statement runs both come back with the
// same prefix, so the cases do not tell the two apart. What is fixed is the wording that reaches
// the caller.
TEST(SqliteFunctions, FailTheStatementWithTheDialectsMessages)
{
    struct Case {
        const char* query;
        const char* message;
    };
    // In the DATEADD case 'soon' is joined with an empty text, which makes the argument an
    // expression, and the message is that of a conversion at run time. The REPLICATE case asks for
    // 300 million characters and must be refused.
    const Case cases[] = {
        {"SELECT SUBSTRING('abc', 1, -1)", "Invalid length parameter passed to the substring function."},
        {"SELECT LEFT('abc', -1)", "Invalid length parameter passed to the left function."},
        {"SELECT DATEADD(day, 1, 'soon' + '')", "Conversion failed when converting date and/or time from character string."},
        {"SELECT DATEADD(year, 9000, GETDATE())", "Adding a value to a 'datetime' column caused an overflow."},
        {"SELECT 'x' LIKE 'a' ESCAPE 'ab'", "The escape character of LIKE must be one character."},
        {"SELECT REPLICATE('abc', 100000000)", "The result of REPLICATE is too long."},
        {"SELECT SQRT(-1)", "An invalid floating point operation occurred."},
        {"SELECT CAST('maybe' AS BIT)", "Conversion failed when converting the varchar value 'maybe' to data type bit."},
        {"SELECT CONVERT(VARCHAR(20), GETDATE(), 99)", "99 is not a valid style number"},
    };
    // One database serves all cases: the queries change nothing, read no table, and rows releases
    // its statement after an error too.
    TestDatabase db;
    for (const Case& c : cases) {
        const QString answer = db.run(QString::fromUtf8(c.query));
        EXPECT_TRUE(answer.startsWith(u"ERROR: ") && answer.contains(QString::fromUtf8(c.message)))
            << c.query << " -> " << answer.toStdString();
    }
}

// Calls the registered function directly, past the translator. In the third call '[[]' is a set
// holding just the opening bracket, so the pattern matches the text '[a]' literally and the answer
// is 1.
TEST(SqliteFunctions, LikeOfNullIsNull)
{
    TestDatabase db;
    EXPECT_EQ(db.rows(QStringLiteral("SELECT qv_like(NULL, 'a'), qv_like('a', NULL), qv_like('[a]', '[[]a]')")).toStdString(),
              "NULL|NULL|1");
}

// A null connection must come back as an error with a message, not as a crash.
TEST(SqliteFunctions, RegistrationNeedsAConnection)
{
    const auto r = registerFunctions(nullptr);
    // The error is read only after this check has shown that there is one.
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().message.isEmpty());
}

} // namespace
} // namespace qv::sql::test
