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

// The clock function is handed to the SQL functions in place of the real time, so a case that
// reads GETDATE() can state its answer as a constant. Every call gives the same instant, and a
// test database built without these options does not get it.
FunctionOptions fixedClock()
{
    FunctionOptions options;
    options.clock = [] { return QDateTime(QDate(2003, 5, 20), QTime(10, 11, 12)); };
    return options;
}

// Holds one row of kCases at a time. The database is not kept here, because the test needs a new
// one for each way of passing values.
class DialectCaseTest : public ::testing::TestWithParam<DialectCase> {};

// How a case's values reach SQLite: each case runs all three ways and must answer the same rows.
enum class Values { InText, Bound, BoundShared };

// The text is used as a trace label, so a failed check says which of the three ways it ran under.
const char* valuesName(Values v)
{
    return v == Values::InText ? "values in the text" : v == Values::Bound ? "values bound" : "equal values sharing a parameter";
}

// Sets both switches on each call, so changing from one way to another leaves nothing of the
// former way behind. It affects later translations only: SQL already translated keeps its text.
void setValues(TestDatabase& db, Values v)
{
    db.setBindValues(v != Values::InText);
    // Sharing has a meaning only among bound values, which is why it is on for BoundShared alone,
    // where binding is on too.
    db.setShareEqualValues(v == Values::BoundShared);
}

constexpr Values kValueWays[] = {Values::InText, Values::Bound, Values::BoundShared};

// Translates and runs the case's statements in order, then compares the answer of its query.
// Statements may change rows, so each way starts from a fresh sample schema; otherwise the second
// way would see what the first one wrote.
TEST_P(DialectCaseTest, AnswersTheExpectedRows)
{
    const DialectCase& c = GetParam();
    for (const Values way : kValueWays) {
        SCOPED_TRACE(valuesName(way));
        TestDatabase db(fixedClock());
        db.createSampleSchema();
        setValues(db, way);
        for (const char* statement : c.statements) {
            // Translation leaves the bound values in the database object and the next exec or rows
            // takes them. The two calls must therefore stay paired, with no other translation
            // between them.
            const QString sql = db.translated(QString::fromUtf8(statement));
            ASSERT_FALSE(sql.startsWith(u"ERROR")) << sql.toStdString();
            const QString error = db.exec(sql);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << sql.toStdString();
        }
        // The translation in the failure message is evaluated only when the check fails, so it
        // does not disturb the values of the query being compared.
        EXPECT_EQ(db.run(QString::fromUtf8(c.query)).toStdString(), c.expected)
            << db.translated(QString::fromUtf8(c.query)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, DialectCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DialectCase>& info) { return std::string(info.param.name); });

class RunTimeCaseTest : public ::testing::TestWithParam<RunTimeCase> {};

// Passes false for the catalogue, so the translator has no declared column types to go by and the
// conversions must come out right from the values met at run time. The cases hold a single query
// and no preparing statements.
TEST_P(RunTimeCaseTest, AnswersTheExpectedRowsWithoutCatalogue)
{
    const RunTimeCase& c = GetParam();
    for (const Values way : kValueWays) {
        SCOPED_TRACE(valuesName(way));
        TestDatabase db(fixedClock());
        db.createSampleSchema();
        setValues(db, way);
        EXPECT_EQ(db.run(QString::fromUtf8(c.query), false).toStdString(), c.expected)
            << db.translated(QString::fromUtf8(c.query), false).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, RunTimeCaseTest, ::testing::ValuesIn(kRunTimeCases),
                         [](const ::testing::TestParamInfo<RunTimeCase>& info) { return std::string(info.param.name); });

// Statements the database must refuse, with the dialect's reason.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* sql;
    // A part of the error text, looked for with a case-sensitive search, so the wording around it
    // may change without breaking the case.
    const char* messagePart;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failed case is printed as raw bytes.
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

// Only translates and never runs the SQL: the refusal has to come from the translator itself,
// before SQLite sees a statement.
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

// Covers conversions that depend on stored values. Translation succeeds, and the error comes up
// while SQLite reads the row; run then returns it as an error text in place of the rows.
TEST(SqliteDialect, RunTimeConversionErrorsFailTheStatement)
{
    TestDatabase db;
    db.createSampleSchema();
    // The message quotes 'Alpha', the title stored in N1, which the query does not contain. The
    // catalogue is left out here, so the addition is decided by the value found.
    EXPECT_TRUE(db.run(QStringLiteral("SELECT F_TITLE + 1 FROM TBLNOTE WHERE F_NOTEID = 'N1'"), false)
                    .contains(u"Conversion failed when converting the varchar value 'Alpha' to data type int."));
    // The code of N2 is 'B-2', which is no date. N1 would not do here, as its code is
    // '03/15/2003'.
    EXPECT_TRUE(db.run(QStringLiteral("SELECT CAST(F_CODE AS DATETIME) FROM TBLNOTE WHERE F_NOTEID = 'N2'"))
                    .contains(u"Conversion failed when converting date and/or time from character string."));
}

// One note, N3, has no code. With the setting off, a comparison with NULL finds it and the count
// is 1; with the setting on, such a comparison is never true and the count is 0.
TEST(SqliteDialect, ComparisonsWithNullFollowTheAnsiNullsSetting)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const QString query = QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_CODE = NULL OR F_CODE IN (NULL)");
    // The members are filled by position: the catalogue first, then the scope, which this query
    // does not need.
    TranslateOptions options{&db.catalogue(), nullptr, nullptr};
    EXPECT_EQ(db.rows(translate(query, renderer, options).value()), u"1");
    options.ansiNulls = true;
    EXPECT_EQ(db.rows(translate(query, renderer, options).value()), u"0");
}

// Deleting the rows of user 2 removes N2 and N3 and leaves N1; the insert then adds N4, which
// gives the two rows expected at the end.
TEST(SqliteDialect, RunsStatementsOfAScriptInOrder)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const auto script = translateScript(
        QStringLiteral("DELETE TBLACL WHERE F_UID = 2; INSERT TBLACL (F_RECID, F_UID) VALUES ('N4', 3) -- owner\n"),
        renderer, {&db.catalogue()});
    ASSERT_TRUE(script.ok()) << script.error().text().toStdString();
    // The trailing comment and line break must not count as a third statement.
    ASSERT_EQ(script.value().size(), 2);
    for (const QString& sql : script.value())
        ASSERT_TRUE(db.exec(sql).isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_RECID, F_UID FROM TBLACL ORDER BY 1")).toStdString(), "N1|1;N4|3");
}

// A fragment has no FROM clause of its own, so the types of its columns must be supplied: by a
// scope taken from a SELECT for conditions and orderings, and by a table name for a set list. Each
// fragment is then pasted into a full statement and run.
TEST(SqliteDialect, FragmentsUseTheTypesOfTheirScope)
{
    TestDatabase db;
    db.createSampleSchema();
    SqliteRenderer renderer;
    const auto scope = scopeOfSelect(QStringLiteral("SELECT n.*, a.F_UID FROM TBLNOTE n LEFT JOIN TBLACL a ON a.F_RECID = n.F_NOTEID"),
                                     &db.catalogue());
    ASSERT_TRUE(scope.ok());
    // The options keep a pointer to the scope held in the result above, so that result must
    // outlive every translation made with them.
    TranslateOptions options{&db.catalogue(), &scope.value(), nullptr};
    // Both terms are needed to single out N2. N1 meets the date but belongs to user 1, and N3
    // belongs to user 2 but is dated January. The date must be rewritten to the stored form and
    // '2' compared as a number.
    const auto condition = translateCondition(QStringLiteral("n.F_DATE >= '03/15/2003' AND a.F_UID = '2'"), renderer, options);
    ASSERT_TRUE(condition.ok()) << condition.error().text().toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT n.F_NOTEID FROM TBLNOTE n LEFT JOIN TBLACL a ON a.F_RECID = n.F_NOTEID WHERE ")
                      + condition.value())
                  .toStdString(),
              "N2");
    // The titles sort by byte value, where lower case comes after upper case. Descending order is
    // therefore delta[x], beta, Gamma, Alpha, that is N4, N2, N3, N1.
    const auto order = translateOrderBy(QStringLiteral("F_TITLE Desc,F_NOTEID Asc"), renderer, options);
    ASSERT_TRUE(order.ok());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_NOTEID FROM TBLNOTE ORDER BY ") + order.value()).toStdString(),
              "N4;N2;N3;N1");
    // The date is read month first, so '03/02/2005' is stored as 2 March. The doubled quote must
    // survive translation as one quote in the stored title.
    const auto sets = translateSetList(QStringLiteral("F_DATE='03/02/2005',F_TITLE='North''s',F_COUNT=Null"),
                                       QStringLiteral("TBLNOTE"), renderer, options);
    ASSERT_TRUE(sets.ok());
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE TBLNOTE SET ") + sets.value() + QStringLiteral(" WHERE F_NOTEID = 'N1'")).isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT F_DATE, F_TITLE, F_COUNT FROM TBLNOTE WHERE F_NOTEID = 'N1'")).toStdString(),
              "2005-03-02 00:00:00|North's|NULL");
}

// The sample schema declares a default of 0 for F_ISPRIMARY and none for F_UID, which gives both
// outcomes in one list. The row N1 starts with 1 in both columns, so the update visibly changes
// each of them.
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
    // Checked as text only, since there is no PostgreSQL database here to run it. The catalogue is
    // the same, so the difference in the result comes from the renderer.
    const auto pg = translateSetList(QStringLiteral("F_ISPRIMARY = DEFAULT"), QStringLiteral("TBLACL"), postgres, options);
    ASSERT_TRUE(pg.ok()) << pg.error().text().toStdString();
    EXPECT_TRUE(pg.value().endsWith(QStringLiteral(" = DEFAULT"))) << pg.value().toStdString();
    // DEFAULT is the whole value or nothing.
    for (const char* text : {"F_ISPRIMARY = DEFAULT + 1", "F_ISPRIMARY = (DEFAULT)", "F_UID = 1 WHERE F_UID = DEFAULT"}) {
        // The three texts use DEFAULT inside an expression, in parentheses, and in a condition
        // after the list. Each must fail to translate rather than have the declared default put
        // in.
        SCOPED_TRACE(text);
        EXPECT_FALSE(translateSetList(QString::fromLatin1(text), QStringLiteral("TBLACL"), renderer, options).ok());
    }
}

// Checks first that two inserts with different values translate to one text, then which values
// have to stay in the text, and last what happens when there are more values than may be bound.
TEST(SqliteDialect, BoundValuesLeaveOneTextForEveryValue)
{
    TestDatabase db(fixedClock());
    db.createSampleSchema();
    db.setBindValues(true);
    // The same statement with other values is the same text, so its prepared form serves both.
    const QString first = db.translated(QStringLiteral(
        "INSERT TBLNOTE (F_NOTEID, F_TITLE, F_DATE, F_COUNT) VALUES ('N7', 'It''s', '04/01/2003', 12)"));
    // One for each item of the VALUES list: the date and the number are bound just as the two
    // texts are.
    ASSERT_EQ(db.lastParameters().values.size(), 4u);
    ASSERT_TRUE(db.exec(first).isEmpty());
    const QString second = db.translated(QStringLiteral(
        "INSERT TBLNOTE (F_NOTEID, F_TITLE, F_DATE, F_COUNT) VALUES ('N8', 'Other', '12/31/2004 23:59', 7)"));
    EXPECT_EQ(second, first);
    ASSERT_TRUE(db.exec(second).isEmpty());
    EXPECT_EQ(db.run(QStringLiteral("SELECT F_TITLE, F_DATE, F_COUNT FROM TBLNOTE WHERE F_NOTEID IN ('N7', 'N8') ORDER BY 1"))
                  .toStdString(),
              "It's|2003-04-01 00:00:00|12;Other|2004-12-31 23:59:00|7");
    // The search is case-sensitive, so the capitals of INSERT and F_TITLE do not match; only the
    // title 'It''s' left in the text would.
    EXPECT_FALSE(first.contains(u"It"));

    // Values that stay in the text, each for its own reason.
    const struct {
        const char* name;
        const char* query;
        // A piece of the translated SQL that shows the value was written out and not replaced by a
        // parameter.
        const char* inText;
        // How many other values of the query are bound all the same. In the first case 'abc' stays
        // and the 5 is bound, which makes 1; in the GROUP BY case neither 1 is bound, which makes
        // 0.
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
        // The query with a host variable is checked by its text alone, as nothing here supplies a
        // value for @t.
        if (!QByteArray(c.query).contains('@')) {
            EXPECT_FALSE(db.rows(sql).startsWith(u"ERROR")) << sql.toStdString();
        }
    }
    // SQLite names an unaliased result column after its expression. The literal thus gives the
    // name 'abc' with its quotes, where a parameter would have given the parameter's own text.
    sqlite3_stmt* stmt = nullptr;
    // Kept in a variable because constData points into it and must stay valid during the prepare
    // call.
    const QByteArray item = db.translated(QStringLiteral("SELECT 'abc' FROM TBLNOTE")).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), item.constData(), -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_STREQ(sqlite3_column_name(stmt, 0), "'abc'");
    sqlite3_finalize(stmt);

    // A list longer than SQLite's parameters allow keeps the rest in the text and still runs.
    QStringList many;
    // The count must stay above kMaxBoundValues, or no value would be left over for the text.
    for (int i = 0; i < 2000; ++i)
        many << QString::number(i);
    const QString longList = db.translated(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_COUNT IN (%1)").arg(many.join(u',')));
    EXPECT_EQ(db.lastParameters().values.size(), size_t(kMaxBoundValues));
    // The counts 5, 7, 0, 12 and 7 lie in the list. N3 has no count, so it is not found.
    EXPECT_EQ(db.rows(longList).toStdString(), "5"); // with N7 and N8
}

// A value written twice into a condition (a period's end in both arms of an OR) is one term to
// SQLite when it is one literal or one parameter, and two when it is two parameters: the planner
// then scans the index twice where one range serves.
TEST(SqliteDialect, EqualValuesShareAParameterAndKeepThePlanOfTheirLiterals)
{
    // Translates one query with its values in the text, as five parameters and as three, and
    // compares SQLite's plans. Only the shared form must give the plan of the literals, while both
    // must answer the same rows.
    TestDatabase db(fixedClock());
    db.createSampleSchema();
    // Several statements in one call work because no bound values are pending yet: exec then
    // passes the whole text to sqlite3_exec. The index on actor and start is the one whose use the
    // plans show.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE TBLTASK (F_TASKID VARCHAR(36) PRIMARY KEY, F_ACTOR INT, F_START DATETIME, "
                                       "F_END DATETIME); CREATE INDEX IX_TASK_ACTOR_START ON TBLTASK (F_ACTOR, F_START);"
                                       "INSERT INTO TBLTASK VALUES ('T1', 3, '2003-12-30 09:00:00', '2004-01-02 10:00:00'),"
                                       "('T2', 3, '2004-01-15 09:00:00', '2004-01-15 10:00:00'), ('T3', 3, '2004-02-01 00:00:00', NULL),"
                                       "('T4', 4, '2004-01-15 09:00:00', NULL), ('T5', 3, '2003-11-01 09:00:00', '2003-11-01 10:00:00')"))
                    .isEmpty());
    // T1 starts in December but ends on 2 January, so the first arm finds it; T2 lies within
    // January. T3 starts exactly at the excluded end, T4 has another actor and T5 ended in
    // November.
    const QString month = QStringLiteral(
        "SELECT F_TASKID FROM TBLTASK WHERE F_ACTOR = 3 AND ((F_START < '02/01/2004' AND F_END >= '01/01/2004') OR "
        "(F_START >= '01/01/2004' AND F_START < '02/01/2004')) ORDER BY F_TASKID");
    // The plan's steps without their ids (which count the statement's own operations).
    const auto plan = [&](const QString& sqliteSql) {
        // A plan row has four columns, the last being the description. Taking everything from
        // field 3 on drops the three numbers and keeps a description whole even if it contains a
        // bar.
        QStringList steps = db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteSql).split(u';');
        for (QString& step : steps)
            step = step.section(u'|', 3);
        return steps.join(u';');
    };
    const QString inText = db.translated(month);
    const QString literalPlan = plan(inText);
    // The comparison below rests on this: if the literals themselves led to two index scans, an
    // equal plan would prove nothing.
    ASSERT_FALSE(literalPlan.contains(u"MULTI-INDEX OR")) << literalPlan.toStdString();

    struct Way {
        Values values;
        // The query writes five values: the actor and two dates in each arm. The dates are the
        // same pair in both arms, so sharing leaves three.
        size_t bound;
        // False demands a different plan, so the test also fails if SQLite comes to treat separate
        // parameters as the literals.
        bool sameAsLiterals;
    };
    for (const Way& w : {Way{Values::Bound, 5, false}, Way{Values::BoundShared, 3, true}}) {
        SCOPED_TRACE(valuesName(w.values));
        setValues(db, w.values);
        const QString sql = db.translated(month);
        EXPECT_EQ(db.lastParameters().values.size(), w.bound) << sql.toStdString();
        // The plan does not depend on the bound values: EXPLAIN runs without them.
        EXPECT_EQ(plan(sql) == literalPlan, w.sameAsLiterals) << plan(sql).toStdString();
        // The plan query above has used up the pending values. Translating again makes them ready
        // for the next call; without this the parameters would be NULL and the query would find no
        // row.
        setValues(db, w.values);
        (void)db.translated(month);
        EXPECT_EQ(db.rows(sql).toStdString(), "T1;T2");
    }

    // A number and a text of the same digits compare differently, so they stay two values; texts
    // that differ only in case are two values too.
    setValues(db, Values::BoundShared);
    // Five values are written, and only the two numbers 5 may share a parameter, so four remain.
    // N1 is the single note with that count, and its title is 'Alpha' as well.
    const QString mixed = db.translated(QStringLiteral(
        "SELECT F_NOTEID FROM TBLNOTE WHERE F_COUNT = 5 OR F_CODE = '5' OR F_TITLE = 'alpha' OR F_TITLE = 'Alpha' OR F_COUNT = 5"));
    EXPECT_EQ(db.lastParameters().values.size(), 4u) << mixed.toStdString();
    EXPECT_EQ(db.rows(mixed).toStdString(), "N1");
}

} // namespace
} // namespace qv::sql::test

// Declared types as schemas write them (any case, blanks around) decide how values are written.
TEST(DeclaredTypes, MapToValueKinds)
{
    // TIMESTAMP and rowversion are binary here, not dates. A length in brackets does not matter,
    // but the name must match as a whole: BITS is not taken for BIT, and a blank or unlisted type
    // is Unknown.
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
