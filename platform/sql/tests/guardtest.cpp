// The guard for client SQL: texts that try to leave their place or reach what clients may not are
// refused with a clear error; the conditions the data source's criteria builders write are accepted,
// translated and answer the right rows.
#include "sql/guard.h"
#include "sql/parser.h"

#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>

namespace qv::sql::test {
namespace {

// Checks the guard from both sides, on a sample database with an extra table of criteria rows.
// Refused texts go straight to the guard's own methods and are judged by their error messages,
// while accepted ones are in part also translated to SQLite's SQL and run, so that their rows can
// be checked. Two further tests throw random pieces of SQL at the translation and compare the
// guard's reading of value lists with the parser's. Each test builds its own Guard from the
// fixture's catalogue and rules.
class GuardTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so no test sees another's data.
    void SetUp() override
    {
        // Supplies TBLNOTE, TBLUSER, TBLACL and VW_NOTE, which the tests name; TBLCRITERIA is
        // added below for the criteria test.
        m_db.createSampleSchema();
        // The row counts in the criteria test depend on these four rows. Row 3 is null in every
        // column but the key, City and F_ISACTIVE, so it shows whether a criterion takes in nulls;
        // its City is an empty text, which NOT LIKE can match where a null could not. AlarmTime
        // stands on 1899-12-30, the day a time-only literal falls on. Adding or changing a row
        // means counting again.
        const QString error = m_db.exec(QStringLiteral(R"(
            CREATE TABLE TBLCRITERIA (F_ID INT PRIMARY KEY, DueDate DATE, StartTime DATETIME, Created DATETIME,
                                      AlarmTime DATETIME, Amount INT, Rate FLOAT, Price MONEY, City VARCHAR(50),
                                      F_ISACTIVE BIT);
            INSERT INTO TBLCRITERIA VALUES
              (1, '2003-03-15 00:00:00', '2003-03-15 14:30:00', '2003-03-15 14:30:10', '1899-12-30 09:30:00', 5, 0.5,
               12.5, 'Old Paris', 1),
              (2, '2003-03-31 00:00:00', '2003-03-15 00:00:00', '2003-03-01 08:00:00', '1899-12-30 18:00:00', 20, 0.25,
               150, 'O''Hara', 0),
              (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', 0),
              (4, '2003-03-08 00:00:00', NULL, NULL, NULL, -3, 1, 100, 'Rome 50%', 1);
        )"));
        // An empty text from exec means success. A fatal failure in SetUp makes googletest skip
        // the test body, so no test runs on a half-built database.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Returned by value, so each test gets its own copy to hand to its Guard.
    GuardRules rules() const
    {
        GuardRules r;
        // Written as table and column. The refusal cases show that it holds for the bare name,
        // through an alias such as u, in a join, in a subquery and on either side of a SET
        // assignment.
        r.deniedColumns = {QStringLiteral("TBLUSER.F_ULOGINPSWD")};
        // Named without a table. The case for it is a SET list on TBLUSER, refused as a column
        // kept by the server.
        r.protectedColumns = {QStringLiteral("F_CREATORID")};
        return r;
    }

    // The guards and scopes in the tests are locals built from this database's catalogue, and the
    // translation calls take that catalogue's address, so the database has to outlive them. As a
    // fixture member it does.
    TestDatabase m_db;
};

struct Refusal {
    // One test runs the whole table, so this name in the failure text is what tells which case
    // broke.
    const char* name;
    // The guard's methods return results of different types, so each call is wrapped in a function
    // that brings its outcome down to an Error. Both arguments are passed to every case; those
    // that need no scope leave it unnamed.
    std::function<Error(const Guard&, const Scope&)> check;
    // A part of the expected message, looked for anywhere in the real one. A short piece such as
    // "is denied" leaves the wording around it free, and a longer one also pins the column or
    // table named.
    const char* message;
};

// Turns a result of whatever value type into an Error, so that one table can hold calls to all the
// guard's methods.
template <class T>
Error errorOf(const Result<T>& r)
{
    // An accepted text becomes an error that says "accepted". No expected message is contained in
    // that word, so a text let through by mistake fails its case and the report says why.
    return r.ok() ? Error{QStringLiteral("accepted")} : r.error();
}

TEST_F(GuardTest, RefusesTextThatLeavesItsPlaceOrReachesDeniedData)
{
    const Guard guard(m_db.catalogue(), rules());
    // Lets conditions and sort lists name columns of TBLNOTE directly, as they come without a FROM
    // of their own.
    const Scope notes = guard.scopeOfTable(QStringLiteral("TBLNOTE"));
    // Returns a function that keeps just the pointer to the text. That holds because the texts are
    // string literals; a pointer into a temporary string would dangle by the time the loop calls
    // it.
    auto condition = [](const char* text) {
        return [text](const Guard& g, const Scope& s) { return errorOf(g.condition(QString::fromUtf8(text), &s)); };
    };
    // Needs no scope, since a full SELECT brings its tables in its own FROM.
    auto select = [](const char* text) {
        return [text](const Guard& g, const Scope&) { return errorOf(g.select(QString::fromUtf8(text))); };
    };
    // Takes the table as well, because the left side of an assignment must be a column of the
    // table being updated: TBLACL.F_UID is refused for TBLNOTE though it exists.
    auto setList = [](const char* text, const char* table) {
        return [text, table](const Guard& g, const Scope&) {
            return errorOf(g.setList(QString::fromUtf8(text), QString::fromUtf8(table)));
        };
    };
    // ConditionEscapingItsBrackets shows why a text is judged by itself: put between brackets,
    // 1=1) OR (1=1 becomes (1=1) OR (1=1), which balances and parses although the text has left
    // its place. ValueListEscapingItsBrackets does the same to a VALUES list, where it would add a
    // second row. SetListNamingColumnTwice writes one name in small letters, so names must be
    // compared without regard to case.
    const Refusal cases[] = {
        {"ConditionEscapingItsBrackets", condition("1=1) OR (1=1"), "Invalid condition: Unbalanced ')'"},
        {"ConditionWithSecondStatement", condition("; DROP TABLE TBLNOTE"), "Statement separators (;) are not allowed"},
        {"ConditionFollowedByStatement", condition("F_TITLE = 'a'; DELETE FROM TBLNOTE"), "Statement separators"},
        {"ConditionWithLineComment", condition("F_TITLE = 'a' --"), "Comments are not allowed"},
        {"ConditionWithBlockComment", condition("F_TITLE = 'a' /* x */"), "Comments are not allowed"},
        {"ConditionWithWriteInside", condition("F_NOTEID IN (DELETE FROM TBLNOTE)"), "'DELETE' is not allowed"},
        {"ConditionThatIsAValue", condition("F_TITLE"), "must be a comparison or another test"},
        {"ConditionWithUnknownColumn", condition("F_NOPE = 1"), "Unknown column 'F_NOPE'"},
        {"ConditionWithUnknownAlias", condition("x.F_TITLE = 'a'"), "Unknown table or alias 'x'"},
        {"ConditionWithVariable", condition("F_TITLE = @p"), "Variables and parameters are not allowed"},
        {"ConditionReadingDeniedColumn", condition("F_NOTEID IN (SELECT F_ULOGINPSWD FROM TBLUSER)"),
         "Access to column 'F_ULOGINPSWD' is denied"},
        {"ConditionReadingSchema", condition("EXISTS (SELECT * FROM sqlite_master)"),
         "Table or view 'sqlite_master' does not exist"},
        {"ConditionCallingUnknownFunction", condition("F_TITLE = load_extension('x')"),
         "Unknown function 'LOAD_EXTENSION'"},
        {"SelectWithSecondStatement", select("SELECT * FROM TBLNOTE; SELECT * FROM TBLUSER"), "Statement separators"},
        {"SelectFollowedBySelect", select("SELECT * FROM TBLNOTE SELECT * FROM TBLUSER"),
         "Unexpected 'SELECT' after the end of the statement"},
        {"DeleteInsteadOfSelect", select("DELETE FROM TBLNOTE"), "'DELETE' is not allowed"},
        {"UpdateInsteadOfSelect", select("UPDATE TBLNOTE SET F_TITLE = 'x'"), "'UPDATE' is not allowed"},
        {"SelectInto", select("SELECT * INTO TBLCOPY FROM TBLNOTE"), "'INTO' is not allowed"},
        {"SelectOfDeniedColumn", select("SELECT F_ULOGINNAME, F_ULOGINPSWD FROM TBLUSER"),
         "Access to column 'F_ULOGINPSWD' is denied"},
        {"SelectOfDeniedColumnByAlias", select("SELECT u.F_ULOGINPSWD FROM TBLUSER u"),
         "Access to column 'u.F_ULOGINPSWD' is denied"},
        {"SelectOfDeniedColumnInJoin",
         select("SELECT n.F_TITLE FROM TBLNOTE n JOIN TBLUSER u ON u.F_ULOGINPSWD = n.F_TITLE"), "is denied"},
        {"SelectOfUnknownTable", select("SELECT * FROM TBLNOPE"), "Table or view 'TBLNOPE' does not exist"},
        {"SelectWithComment", select("SELECT * FROM TBLNOTE -- all"), "Comments are not allowed"},
        {"SetListOfUnknownColumn", setList("F_TITLE = 'x', F_NOPE = 1", "TBLNOTE"),
         "'F_NOPE' is not a column of table 'TBLNOTE'"},
        {"SetListOfOtherTable", setList("TBLACL.F_UID = 1", "TBLNOTE"), "'TBLACL.F_UID' is not a column of table"},
        {"SetListWithCondition", setList("F_TITLE = 'x' WHERE 1=1", "TBLNOTE"),
         "Unexpected 'WHERE' after the end of the SET list"},
        {"SetListWithSeparator", setList("F_TITLE = 'x'; DROP TABLE TBLNOTE", "TBLNOTE"), "Statement separators"},
        {"SetListOfProtectedColumn", setList("F_CREATORID = 1", "TBLUSER"), "kept by the server"},
        {"SetListOfDeniedColumn", setList("F_ULOGINPSWD = 'x'", "TBLUSER"), "Access to column 'F_ULOGINPSWD' is denied"},
        {"SetListReadingDeniedColumn", setList("F_ULOGINNAME = F_ULOGINPSWD", "TBLUSER"), "is denied"},
        {"SetListNamingColumnTwice", setList("F_TITLE = 'a', f_title = 'b'", "TBLNOTE"), "is set more than once"},
        {"SetListOnView", setList("F_TITLE = 'x'", "VW_NOTE"), "is a view"},
        {"SetListOnUnknownTable", setList("F_TITLE = 'x'", "TBLNOPE"), "does not exist"},
        {"ColumnListWithUnknownColumn",
         [](const Guard& g, const Scope&) { return errorOf(g.columnList(QStringLiteral("F_NOTEID, F_NOPE"), QStringLiteral("TBLNOTE"))); },
         "'F_NOPE' is not a column of table 'TBLNOTE'"},
        {"ValueListEscapingItsBrackets",
         [](const Guard& g, const Scope&) { return errorOf(g.valueList(QStringLiteral("1, 2), (3"))); }, "Unbalanced ')'"},
        {"OrderByReadingDeniedColumn",
         [](const Guard& g, const Scope& s) {
             // The denied column stands in a subquery, so checking just the outer names of a sort
             // list would miss it.
             return errorOf(g.orderBy(QStringLiteral("F_TITLE, (SELECT MAX(F_ULOGINPSWD) FROM TBLUSER)"), &s));
         },
         "is denied"},
        {"FromSourceWithUnknownTable",
         [](const Guard& g, const Scope&) { return errorOf(g.fromSource(QStringLiteral("TBLNOTE n JOIN TBLNOPE x ON 1 = 1"))); },
         "Table or view 'TBLNOPE' does not exist"},
    };
    for (const Refusal& c : cases) {
        const Error e = c.check(guard, notes);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every case that fails.
        EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.message))) << c.name << ": " << e.text().toStdString();
    }
}

// The text holds two faults, the extra ')' at index 20 and the comment at index 22. The comment is
// the one reported, although it stands further right.
TEST_F(GuardTest, ReportsWhereTheOffendingTextStands)
{
    const Guard guard(m_db.catalogue(), rules());
    const auto r = guard.condition(QStringLiteral("F_TITLE = 'a' OR 1=1) --"));
    // Has to stop the test here, because the lines below read the error of the result.
    ASSERT_FALSE(r.ok());
    // Counted from zero: F_TITLE = 'a' takes 0 to 12, OR 14 and 15, 1=1 17 to 19, the bracket 20,
    // a space 21, and the comment starts at 22.
    EXPECT_EQ(r.error().position, 22);
    // The readable text counts from one, so index 22 is shown as position 23. The prefix names the
    // kind of text that was refused.
    EXPECT_EQ(r.error().text(), u"Invalid condition: Comments are not allowed here (position 23)");
}

TEST_F(GuardTest, AcceptsWhatClientsLegitimatelySend)
{
    const Guard guard(m_db.catalogue(), rules());
    // Each line uses something a stricter check might turn away: a star over a table with a denied
    // column, sorting by an alias from the select list, a union, a table hint, bracketed names and
    // lower-case keywords.
    const char* selects[] = {
        "SELECT * FROM TBLUSER WHERE F_UID = 1",
        "select TBLUSER.*,TBLACL.* from TBLUSER inner join TBLACL on TBLUSER.F_UID=TBLACL.F_UID where F_ULOGINNAME='ann'",
        "SELECT COUNT(*) AS F_COUNT FROM VW_NOTE WHERE F_TITLE = 'Alpha' ORDER BY F_COUNT",
        "Select Distinct b.F_UID From TBLNOTE a Inner Join TBLACL b On a.F_NOTEID = b.F_RECID Order By b.F_UID ASC",
        "SELECT F_TITLE AS T FROM TBLNOTE UNION SELECT F_ULOGINNAME FROM TBLUSER ORDER BY T",
        "SELECT F_NOTEID, [F_TITLE] FROM TBLNOTE WITH( NOLOCK ) WHERE F_DATE > '03/01/2003' AND F_CODE LIKE '[0-9]%'",
    };
    for (const char* text : selects) {
        const auto s = guard.select(QString::fromUtf8(text));
        // googletest evaluates the streamed part only when the check fails, so error() is not read
        // on an accepted result.
        EXPECT_TRUE(s.ok()) << text << ": " << s.error().text().toStdString();
    }
    // Covers a doubled quote inside a text, a date literal and Null in mixed case, all without
    // spaces around '=' and ','.
    const auto sets = guard.setList(QStringLiteral("F_TITLE='North''s Supply',F_COUNT=3,F_DATE='03/02/2005',F_CODE=Null"),
                                    QStringLiteral("TBLNOTE"));
    EXPECT_TRUE(sets.ok()) << sets.error().text().toStdString();
    const auto columns = guard.columnList(QStringLiteral("F_NOTEID,F_TITLE"), QStringLiteral("TBLNOTE"));
    EXPECT_TRUE(columns.ok());
    const auto values = guard.valueList(QStringLiteral("'N9','x'"));
    EXPECT_TRUE(values.ok());
    // The text that would follow FROM, with its join condition; both tables and the columns in ON
    // must be found in the catalogue.
    const auto from = guard.fromSource(QStringLiteral("TBLNOTE INNER JOIN TBLACL ON TBLNOTE.F_NOTEID = TBLACL.F_RECID"));
    EXPECT_TRUE(from.ok()) << from.error().text().toStdString();
}

TEST_F(GuardTest, ClientSelectOfTableWithDeniedColumnIsTranslated)
{
    // `*` stays: the database layer's authorizer blanks denied columns when the statement runs.
    const Guard guard(m_db.catalogue(), rules());
    SqliteRenderer renderer;
    // The braces give the catalogue, the scope and the guard. The scope is null because the
    // statement names its own table.
    const auto sql = translate(QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = 1"), renderer, {&m_db.catalogue(), nullptr, &guard});
    ASSERT_TRUE(sql.ok()) << sql.error().text().toStdString();
    // Only the start of the row is compared, which leaves the values of the later columns out of
    // this test.
    EXPECT_TRUE(m_db.rows(sql.value()).startsWith(u"1|ann|"));
    // With a guard given, even a harmless script of one SELECT is expected to be refused.
    const auto script = translateScript(QStringLiteral("SELECT 1"), renderer, {nullptr, nullptr, &guard});
    EXPECT_FALSE(script.ok());
}

struct Criterion {
    const char* condition;
    // How many of the four TBLCRITERIA rows must match. For (([DueDate] is null or not
    // [DueDate]<='03/15/2003')) that is 2: row 3 for its null and row 2 for 31 March.
    int rows;
};

TEST_F(GuardTest, AcceptsTheCriteriaTheDataSourceWrites)
{
    // The conditions the number, date, text, boolean and other criteria builders produce.
    const Criterion criteria[] = {
        {"([DueDate]='03/15/2003')", 1},
        {"([DueDate]<='03/15/2003')", 2},
        {"([DueDate]>='03/01/2003' and [DueDate]<='03/31/2003')", 3},
        {"([DueDate]='03/01/2003' or [DueDate]='03/15/2003' and [DueDate]='03/31/2003')", 0},
        {"([DueDate]<'03/08/2003')", 0},
        {"([DueDate]>='03/16/2003')", 1},
        {"(([DueDate] is null or not [DueDate]<='03/15/2003'))", 2},
        {"(([DueDate] is null or not [DueDate]>'03/15/2003'))", 3},
        {"(([DueDate] is null or not [DueDate]='03/15/2003'))", 3},
        {"([DueDate] is NULL)", 1},
        {"(not [DueDate] is null)", 3},
        {"([DueDate] is NULL or [DueDate]>='03/15/2003')", 3},
        {"([StartTime]='03/15/2003 14:30:00')", 1},
        {"([StartTime]='03/15/2003 00:00:00')", 1},
        {"([Created]>='03/15/2003 14:30:10')", 1},
        {"([AlarmTime]='09:30:00')", 1},
        {"([AlarmTime]<'17:45:30')", 1},
        {"([Amount]=5)", 1},
        {"([Amount]<=5)", 2},
        {"([Amount]>5)", 1},
        {"([Amount]<>0)", 3},
        {"([Amount]=-3)", 1},
        {"([Amount]>=10 and [Amount]<=20)", 1},
        {"([Amount]=1 or [Amount]=2 and [Amount]=3)", 0},
        {"(([Amount] is null or not [Amount]<=5))", 2},
        {"(([Amount] is null or not [Amount]<5))", 3},
        {"([Amount] is NULL)", 1},
        {"(not [Amount] is NULL)", 3},
        {"([Amount] is NULL or [Amount]>100)", 1},
        {"([Rate]=0.5)", 1},
        {"([Rate]<=0.5)", 2},
        {"(([Price] is null or [Price]>100))", 2},
        {"(([Price] is null or [Price]<100))", 2},
        {"([Price]<=12.5)", 1},
        {"([City] LIKE '%Paris%')", 1},
        {"([City] LIKE '%paris%')", 1},
        {"([City] LIKE '%O''Hara%')", 1},
        {"([City] NOT  LIKE '%Paris%')", 3},
        {"([City] NOT LIKE '%Paris%')", 3},
        {"([City] is NULL or [City]='')", 1},
        {"(not [City] is NULL and not [City]='')", 3},
        {"([City] LIKE '%Paris%' or [City] LIKE '%Rome%')", 2},
        {"([City] LIKE '%50%%')", 1},
        {"([City] LIKE '%NULL%')", 0},
        {"[F_ISACTIVE]=0", 2},
        {"[F_ISACTIVE]<>0", 2},
        {"[City]='Old Paris'", 1},
        {"F_ISACTIVE=1 and ([Amount]<=5) and ([City] LIKE '%o%')", 2},
    };
    const Guard guard(m_db.catalogue(), rules());
    // The criteria name their columns bare, so the scope says which table they belong to.
    const Scope scope = guard.scopeOfTable(QStringLiteral("TBLCRITERIA"));
    SqliteRenderer renderer;
    for (const Criterion& c : criteria) {
        const auto sql = translateCondition(QString::fromUtf8(c.condition), renderer, {&m_db.catalogue(), &scope, &guard});
        // Fatal, as the next line needs the translated text. The first refused criterion therefore
        // ends the loop.
        ASSERT_TRUE(sql.ok()) << c.condition << ": " << sql.error().text().toStdString();
        // Appends the translation to a plain SQLite query and compares the count as text. In the
        // last criterion rows 1 and 4 are active and have amounts 5 and -3; '%o%' finds the
        // capital O of Old Paris and the o of Rome, so the count is 2 only if LIKE ignores case.
        EXPECT_EQ(m_db.rows(QStringLiteral("SELECT COUNT(*) FROM TBLCRITERIA WHERE ") + sql.value()), QString::number(c.rows))
            << c.condition << " -> " << sql.value().toStdString();
    }
}

TEST_F(GuardTest, SurvivesArbitraryText)
{
    // Pieces of SQL thrown together at random: every text must give an answer, never a crash.
    static const char* const pieces[] = {
        "SELECT", "*", "FROM", "TBLNOTE", "n", "WHERE", "(", ")", "(", ")", "'a''b'", "N'x'", "[F_TITLE]", "F_DATE",
        "=", "<>", "+", "-", "AND", "OR", "NOT", "IN", "LIKE", "BETWEEN", "IS", "NULL", "CASE", "WHEN", "THEN", "ELSE",
        "END", ",", ".", "1", "2.5", "'03/15/2003'", "GETDATE()", "DATEADD", "CAST", "AS", "VARCHAR(10)", "JOIN", "ON",
        "UNION", "ORDER BY", "GROUP BY", "TOP", "EXISTS", "--", "/*", "*/", ";", "@x", "[", "]", "'", "\"", "0x1F",
    };
    const Guard guard(m_db.catalogue(), rules());
    const Scope scope = guard.scopeOfTable(QStringLiteral("TBLNOTE"));
    SqliteRenderer renderer;
    // A fixed seed makes each run draw the same texts, so a failure can be repeated. Changing the
    // list of pieces or the order of the draws changes the texts.
    QRandomGenerator random(20030315);
    // Counts accepted translations, so that the test can't pass by refusing everything.
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QStringList words;
        // bounded(14) gives 0 to 13, so a text has 1 to 14 pieces and is never empty.
        const int count = 1 + int(random.bounded(14));
        for (int i = 0; i < count; ++i)
            words << QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
        const QString text = words.join(u' ');
        const auto condition = translateCondition(text, renderer, {&m_db.catalogue(), &scope, &guard});
        // The same words are tried again behind a SELECT, which lets pieces such as FROM and WHERE
        // fall into useful places.
        const auto select = translate(QStringLiteral("SELECT ") + text, renderer, {&m_db.catalogue(), nullptr, &guard});
        for (const auto* r : {&condition, &select}) {
            if (r->ok()) {
                ++accepted;
            } else {
                // A refusal must say something; an error with an empty message would leave the
                // client without a reason.
                EXPECT_FALSE(r->error().message.isEmpty()) << text.toStdString();
            }
        }
        // Whatever the guard lets through as a SELECT is also run. An empty but non-null answer
        // passes, since a random query may well find no rows.
        if (select.ok()) {
            EXPECT_FALSE(m_db.rows(select.value()).isNull());
        }
    }
    EXPECT_GT(accepted, 0);
}

// The fields of two trees that the server reads or renders, compared all the way down.
void expectSameTree(const Expr& a, const Expr& b, const std::string& where)
{
    // The plain fields use EXPECT, so one differing node reports all its differences, with the
    // source text added to each.
    EXPECT_EQ(a.kind, b.kind) << where;
    // Positions are compared too, since errors found later in a tree point back into the client's
    // text through them.
    EXPECT_EQ(a.position, b.position) << where;
    EXPECT_EQ(a.text, b.text) << where;
    EXPECT_EQ(a.unicode, b.unicode) << where;
    EXPECT_EQ(a.op, b.op) << where;
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.parts, b.parts) << where;
    // Must be fatal, because the loop indexes both lists by the first one's size. It leaves just
    // this call; a caller higher up the tree goes on with its next argument.
    ASSERT_EQ(a.args.size(), b.args.size()) << where;
    for (size_t i = 0; i < a.args.size(); ++i) {
        // An argument may be a null pointer. Both sides must agree on that before either is
        // followed, and two nulls count as equal.
        ASSERT_EQ(bool(a.args[i]), bool(b.args[i])) << where;
        if (a.args[i])
            expectSameTree(*a.args[i], *b.args[i], where);
    }
}

TEST_F(GuardTest, ValueListsOfLiteralsReadAsTheParserReadsThem)
{
    // Lists of plain literals and lists that only look like them: the guard answers each as the
    // parser does (the same trees, or the parser's error framed as the value list's).
    const char* const texts[] = {
        "'a', 'b', 1", " 'DH-1-2' ,'inserted',1 ", "N'x', n'y'", "'O''Hara', '', ''''", "'', 0, 007",
        "'a',\t\r\n'b'", "'\xc3\xa9t\xc3\xa9', 'caf\xc3\xa9'", "12345678901234567890", "1.5, 'a'", "1e3", ".5", "-1, 'a'",
        "+1", "0x1F", "'a' + 'b'", "'a'b", "'unclosed", "'x''", "'a',", ",'a'", "1a", "1 2", "'a' 'b'", "NULL, 'a'",
        "'a'\xc2\xa0", "N 'a'", "Nx'", "1,,2", " ", "(1), 'a'", "'a', GETDATE()", "1, 'a', (2", "'a' COLLATE x",
        "null,NULL , 'a'", "'a', Null", "NULL", "NULLX, 1", "NULL+1", "NULL(1)", "NULL.x", "NUL", "NULL'a'", "1, NULL,",
        // Quotes before, at and after the ends of blocks of eight and sixteen characters.
        "'abcdef', 'abcdefg', 'abcdefgh', 'abcdefghijklmno', 'abcdefghijklmnop'", "'abcdefg''hijklmnop''q', 'x'",
        "'0123456789abcdef'''", "N'\xe4\xb8\x8a\xe6\xb5\xb7\xe4\xb8\x8a\xe6\xb5\xb7\xe4\xb8\x8a\xe6\xb5\xb7\xe4\xb8\x8a''x'",
        "'a long text that is never closed, 1, 2", "'abcdefghijklmnopqrstuvw'x", "'seven''s''''''''''''''', 1",
    };
    const Guard guard(m_db.catalogue(), rules());
    // The direct parse has to use the settings the guard uses for client text, or the comparison
    // would show a difference in options instead of one in reading.
    const ParseOptions client{false, false, false};
    for (const char* raw : texts) {
        // Conversion comes first, so positions count QString's UTF-16 units and not bytes: an é is
        // two bytes in the literal but one unit here.
        const QString text = QString::fromUtf8(raw);
        const auto mine = guard.valueList(text);
        const auto parsed = Parser::expressionList(text, client);
        // Where the parser refuses, the guard must refuse too, with the same message behind its
        // own prefix. The prefix must not shift the position, which still counts within the list.
        if (!parsed.ok()) {
            ASSERT_FALSE(mine.ok()) << raw;
            EXPECT_EQ(mine.error().message, QStringLiteral("Invalid value list: ") + parsed.error().message) << raw;
            EXPECT_EQ(mine.error().position, parsed.error().position) << raw;
            continue;
        }
        if (!mine.ok()) {
            // Only the guard's own checks refuse what parses (a function it does not know, ...).
            EXPECT_TRUE(mine.error().message.startsWith(u"Invalid value list: ")) << raw;
            continue;
        }
        // Checked before the loop, which indexes both lists by the parser's size.
        ASSERT_EQ(mine.value().size(), parsed.value().size()) << raw;
        for (size_t i = 0; i < parsed.value().size(); ++i)
            expectSameTree(*mine.value()[i], *parsed.value()[i], raw);
    }
}

} // namespace
} // namespace qv::sql::test
