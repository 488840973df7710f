// The criteria readers of number, currency, text and date fields: the example tables reproduced
// exactly (blanks included), their failures, and every condition they produce accepted by the
// server's guard and translated for SQLite.
#include "eventrecorder.h"

#include "mdlquery.h"

#include "connection.h"
#include "sqlcatalogue.h"
#include "sql/guard.h"
#include "sql/sqliterenderer.h"
#include "sql/translate.h"

#include <QTemporaryDir>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using qv::Variant;

// One row of an example table: the text a user types and the exact text answer() must give back.
// The comparison is by character, so a blank more or less in expected is a failure.
struct Case {
    const char* query;
    const char* expected; // "NULL": no condition; "ERR13", "ERR6": the conversion's error
};

// One recordset holds a field of each kind, and the tests change these fields freely. GoogleTest
// builds a new fixture for each test, so a changed NumType, Name or clock does not reach the next
// one.
class CriteriaTest : public DataSourceTest {
protected:
    CriteriaTest()
    {
        // The clock is fixed so that TODAY() has a known value, 03/15/2003. The time of day is set
        // too, yet must not show in the conditions of a date-only field.
        rs.setClock([] { return QDateTime(QDate(2003, 3, 15), QTime(14, 30, 10)); });
        amount = add("Amount", Enum_FieldType::F_Numeral);
        amount->NumType = Enum_NumType::N_Integer;
        amount->DefinedSize = 4;
        rate = add("Rate", Enum_FieldType::F_Numeral);
        rate->NumType = Enum_NumType::N_Percent;
        price = add("Price", Enum_FieldType::F_Currency);
        city = add("City", Enum_FieldType::F_Text);
        due = add("DueDate", Enum_FieldType::F_Date);
        due->DateType = Enum_DateType::D_YMD;
    }

    ClsFields* add(const char* name, Enum_FieldType type)
    {
        ClsFields* field = rs.Add(QString::fromLatin1(name));
        field->FieldType = type;
        field->DisplayName = QString::fromLatin1(name);
        return field;
    }

    // The reader's answer as text: the condition, "NULL", or "ERR" and the error number.
    static QString answer(ClsFields* field, const char* query)
    {
        // The reader takes its input from the field itself, so the text is stored there first and
        // replaces that of the previous case.
        field->QueryValue = QString::fromUtf8(query);
        const qv::Result<Variant> condition = MdlQuery::GetQueryCondition(*field);
        if (!condition.ok())
            return QStringLiteral("ERR") + condition.error().displayNumber();
        // A null value without an error means that the text asks for nothing, as with a lone "<=".
        // That is kept apart from text that cannot be converted, which comes back as an error.
        return condition.value().isNull() ? QStringLiteral("NULL") : condition.value().displayText();
    }

    void check(ClsFields* field, std::initializer_list<Case> cases)
    {
        // EXPECT lets the rest of the table run after a mismatch, and the message names the field
        // and the query. The std::string on the left makes this a comparison of contents, not of
        // pointers.
        for (const Case& c : cases)
            EXPECT_EQ(answer(field, c.query).toStdString(), c.expected) << field->Name.toStdString() << ": " << c.query;
    }

    ClsRecordset rs;
    ClsFields* amount = nullptr;
    ClsFields* rate = nullptr;
    ClsFields* price = nullptr;
    ClsFields* city = nullptr;
    ClsFields* due = nullptr;
};

TEST_F(CriteriaTest, NumberCriteria)
{
    // NOT adds "is null or", because in SQL a comparison with NULL is not true and its negation
    // would drop the empty rows. No brackets are put around "2 AND 3", so AND binds first as usual
    // in SQL. The blank after a joining word matters: "5 AND " gives no condition at all, not even
    // for the 5, while "5 AND" is a type error. A number that is too large gives error 6 instead
    // of 13.
    check(amount, {
        {"5", "([Amount]=5)"},
        {"<=5", "([Amount]<=5)"},
        {"> 5", "([Amount]>5)"},
        {"<>0", "([Amount]<>0)"},
        {"-3", "([Amount]=-3)"},
        // A fraction is compared as the number typed, not rounded to a neighbour.
        {"2.5", "([Amount]=2.5)"},
        {">=10 and <=20", "([Amount]>=10 and [Amount]<=20)"},
        {"1 OR 2 AND 3", "([Amount]=1 or [Amount]=2 and [Amount]=3)"},
        {"NOT<=5", "(([Amount] is null or not [Amount]<=5))"},
        {"not < 5", "(([Amount] is null or not [Amount]<5))"},
        {"NOT 5", "(([Amount] is null or not [Amount]=5))"},
        {"NOT>5", "(([Amount] is null or not [Amount]>5))"},
        {"NOT >5", "(([Amount] is null or not [Amount]>5))"},
        {"NULL", "([Amount] is NULL)"},
        {"not null", "(not [Amount] is NULL)"},
        {"NULL OR >100", "([Amount] is NULL or [Amount]>100)"},
        {"1 AND  <5", "([Amount]=1 and [Amount]<5)"},
        {"<=", "NULL"},
        {"5 AND ", "NULL"},
        {"abc", "ERR13"},
        {"<=x", "ERR13"},
        {"5 AND", "ERR13"},
        {"99999999999", "ERR6"},
    });
    // A percent field is typed in hundredths and compared as a fraction: 50 and 50% both become
    // 0.5. 150 is refused, not turned into 1.5.
    check(rate, {
        {"50", "([Rate]=0.5)"},
        {"50%", "([Rate]=0.5)"},
        {"<=50%", "([Rate]<=0.5)"},
        {"150", "ERR13"},
    });
}

TEST_F(CriteriaTest, CurrencyCriteria)
{
    // Without a blank, NOT<=100 and NOT>=100 turn into the opposite operator, > and <, whereas
    // "NOT >5" keeps the word not. Both forms still let empty rows through. The four decimals of
    // 1234567.8912 must survive unrounded.
    check(price, {
        {"NOT<=100", "(([Price] is null or [Price]>100))"},
        {"NOT>=100", "(([Price] is null or [Price]<100))"},
        {"NOT >5", "(([Price] is null or not [Price]>5))"},
        {"<=12.5", "([Price]<=12.5)"},
        {"1234567.8912", "([Price]=1234567.8912)"},
    });
    // With a sign field, the sign may lead the number.
    ClsFields* sign = add("Sign", Enum_FieldType::F_Text);
    // SymbolName holds the name of another field, and the sign itself is that field's QueryValue,
    // so both must be set before the check. RMB is then dropped from ">=RMB10" to leave 10, and a
    // minus may stand before it: "-RMB5" gives -5.
    price->SymbolName = QStringLiteral("Sign");
    sign->QueryValue = QStringLiteral("RMB");
    check(price, {{">=RMB10", "([Price]>=10)"}, {"-RMB5", "([Price]=-5)"}});
}

TEST_F(CriteriaTest, TextCriteria)
{
    // Plain text is searched for anywhere in the column, and a quote is doubled so that it stays
    // inside its literal, as in O''Hara. The two blanks in "NOT  LIKE" belong to the bare NOT
    // form; "not like" has one. NOT counts as an operator when a word follows it, so "notebook"
    // and a lone "NOT" are searched as text. Whatever follows NOT NULL, here the X, is left out.
    check(city, {
        {"Paris", "([City] LIKE '%Paris%')"},
        {"O'Hara", "([City] LIKE '%O''Hara%')"},
        {"like paris", "([City] LIKE '%paris%')"},
        {"NOT Paris", "([City] NOT  LIKE '%Paris%')"},
        {"not like Paris", "([City] NOT LIKE '%Paris%')"},
        // The null form keeps its two tests together in brackets.
        {"NULL", "(([City] is NULL or [City]=''))"},
        {"not null", "(not [City] is NULL and not [City]='')"},
        {"Paris OR Rome", "([City] LIKE '%Paris%' or [City] LIKE '%Rome%')"},
        {"Smith and Sons", "([City] LIKE '%Smith%' and [City] LIKE '%Sons%')"},
        {"NULL OR Rome", "(([City] is NULL or [City]='') or [City] LIKE '%Rome%')"},
        {"LIKE NULL", "([City] LIKE '%NULL%')"},
        {"notebook", "([City] LIKE '%notebook%')"},
        {"NOT", "([City] LIKE '%NOT%')"},
        {"50%", "([City] LIKE '%50%%')"},
        {"NOT NULL X", "(not [City] is NULL and not [City]='')"},
        {"Rome AND ", "NULL"},
        {"x' OR '1'='1", "([City] LIKE '%x''%' or [City] LIKE '%''1''=''1%')"},
    });
}

TEST_F(CriteriaTest, DateCriteriaWithTodayFromTheClock)
{
    // Dates are written month first with two digits, and a typed time is dropped because the field
    // is D_YMD. TODAY() needs its brackets and takes an offset in days: 03/15 less 7 is 03/08.
    // Unlike text, NULL has no second test for an empty string.
    check(due, {
        {"03/15/2003", "([DueDate]='03/15/2003')"},
        {"<=03/15/2003", "([DueDate]<='03/15/2003')"},
        {"<= 03/15/2003", "([DueDate]<='03/15/2003')"},
        {">=03/01/2003 and <=03/31/2003", "([DueDate]>='03/01/2003' and [DueDate]<='03/31/2003')"},
        {"03/01/2003 OR 03/15/2003 AND 03/31/2003",
         "([DueDate]='03/01/2003' or [DueDate]='03/15/2003' and [DueDate]='03/31/2003')"},
        {"TODAY()", "([DueDate]='03/15/2003')"},
        {"today()", "([DueDate]='03/15/2003')"},
        {"<TODAY()-7", "([DueDate]<'03/08/2003')"},
        {">=TODAY()+1", "([DueDate]>='03/16/2003')"},
        {"NOT<=03/15/2003", "(([DueDate] is null or not [DueDate]<='03/15/2003'))"},
        {"not <= 03/15/2003", "(([DueDate] is null or not [DueDate]<='03/15/2003'))"},
        {"NOT >03/15/2003", "(([DueDate] is null or not [DueDate]>'03/15/2003'))"},
        {"NOT 03/15/2003", "(([DueDate] is null or not [DueDate]='03/15/2003'))"},
        {"NOT TODAY()", "(([DueDate] is null or not [DueDate]='03/15/2003'))"},
        {"NULL", "([DueDate] is NULL)"},
        {"not null", "(not [DueDate] is null)"},
        {"NULL OR >=TODAY()", "([DueDate] is NULL or [DueDate]>='03/15/2003')"},
        {"03/15/2003 14:30", "([DueDate]='03/15/2003')"},
        {"<=", "NULL"},
        {"03/15/2003 AND ", "NULL"},
        {"yesterday", "ERR13"},
        {"TODAY()x", "ERR13"},
        {"TODAY", "ERR13"},
    });
    // The clock moves: TODAY() follows it.
    rs.setClock([] { return QDateTime(QDate(2004, 1, 2), QTime(9, 0)); });
    // Seven days before 01/02/2004 falls in the previous year, so this also covers the step back
    // over the month and year end.
    check(due, {{"<TODAY()-7", "([DueDate]<'12/26/2003')"}});

    struct Typed {
        const char* name;
        Enum_DateType type;
        Case c;
    };
    // Parts that were not typed are filled with zeros: a date alone becomes 00:00:00, and 9:30
    // becomes 09:30:00. The D_HN and D_HNS types write a time with no date in front.
    const Typed typed[] = {
        {"StartTime", Enum_DateType::D_YMDHN, {"03/15/2003 14:30", "([StartTime]='03/15/2003 14:30:00')"}},
        {"StartTime", Enum_DateType::D_YMDHN, {"03/15/2003", "([StartTime]='03/15/2003 00:00:00')"}},
        {"Created", Enum_DateType::D_YMDHNS, {">=03/15/2003 14:30:10", "([Created]>='03/15/2003 14:30:10')"}},
        {"AlarmTime", Enum_DateType::D_HN, {"9:30", "([AlarmTime]='09:30:00')"}},
        {"AlarmTime", Enum_DateType::D_HNS, {"<17:45:30", "([AlarmTime]<'17:45:30')"}},
    };
    for (const Typed& t : typed) {
        // The same field object is reused. Its Name is changed along with the type because the
        // condition takes the column name from there.
        due->Name = QString::fromLatin1(t.name);
        due->DateType = t.type;
        check(due, {t.c});
    }
}

TEST_F(CriteriaTest, ValuesAreWrittenWithoutTheUsersLocale)
{
    // German writes a decimal comma, so a reader that formatted numbers with the default locale
    // would give 1234,5 here and break the SQL.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // As a percent field, rate would take 1234.5 as hundredths; as a plain float the number must
    // come out as typed, and 0.000001 without an exponent.
    rate->NumType = Enum_NumType::N_Float;
    rate->DefinedSize = 8;
    check(rate, {{"1234.5", "([Rate]=1234.5)"}, {"0.000001", "([Rate]=0.000001)"}});
    // The default locale belongs to the whole process, so it is set to C again before other tests
    // run. The EXPECTs above do not leave the function, so this line is reached even when they
    // fail.
    QLocale::setDefault(QLocale::c());
}

TEST_F(CriteriaTest, EveryConditionPassesTheGuardAndTranslates)
{
    // Declared before the connection and therefore destroyed after it, so the database is closed
    // by the time its directory is removed.
    QTemporaryDir dir;
    qv::db::Connection::Options options;
    options.path = dir.filePath(QStringLiteral("criteria.db"));
    options.create = true;
    auto opened = qv::db::Connection::open(options);
    ASSERT_TRUE(opened.ok());
    std::unique_ptr<qv::db::Connection> connection = std::move(opened).value();
    // The columns carry the names of the fixture's fields, since the conditions refer to them as
    // [Amount], [City] and so on.
    ASSERT_TRUE(connection
                    ->executeScript(QStringLiteral("CREATE TABLE TBLCRIT (Amount INT, Rate FLOAT, Price MONEY,"
                                                   " City VARCHAR(40), DueDate DATETIME);"))
                    .ok());
    const qv::db::SqlCatalogue catalogue(connection->catalogue());
    const qv::sql::Guard guard(catalogue, {});
    const qv::sql::Scope scope = guard.scopeOfTable(QStringLiteral("TBLCRIT"));
    const qv::sql::SqliteRenderer sqlite;

    // Queries that give an error or no condition are left out, as there would be nothing to check.
    // The DROP TABLE text has to end up as an ordinary search text that the guard accepts.
    const std::pair<ClsFields*, const char*> all[] = {
        {amount, "5"}, {amount, "<=5"}, {amount, ">=10 and <=20"}, {amount, "1 OR 2 AND 3"}, {amount, "NOT<=5"},
        {amount, "NOT 5"}, {amount, "NULL"}, {amount, "not null"}, {amount, "NULL OR >100"}, {amount, "2.5"},
        {rate, "<=50%"}, {price, "NOT<=100"}, {price, "NOT>=100"}, {price, "NOT >5"},
        {city, "Paris"}, {city, "O'Hara"}, {city, "NOT Paris"}, {city, "not like Paris"}, {city, "NULL"},
        {city, "not null"}, {city, "NULL OR Rome"}, {city, "50%"}, {city, "x'; DROP TABLE TBLCRIT; --"},
        {due, "03/15/2003"}, {due, ">=03/01/2003 and <=03/31/2003"}, {due, "<TODAY()-7"},
        {due, "NOT<=03/15/2003"}, {due, "NOT TODAY()"}, {due, "not null"}, {due, "NULL OR >=TODAY()"},
    };
    for (const auto& [field, query] : all) {
        const QString condition = answer(field, query);
        // "NULL" and "ERR13" do not begin with a bracket, so this stops the test when a query has
        // produced no condition at all.
        ASSERT_TRUE(condition.startsWith(QLatin1Char('('))) << query << " " << condition.toStdString();
        const auto checked = guard.condition(condition, &scope);
        EXPECT_TRUE(checked.ok()) << query << ": " << condition.toStdString();
        qv::sql::TranslateOptions translate;
        translate.catalogue = &catalogue;
        translate.scope = &scope;
        translate.guard = &guard;
        // The translation starts from the condition text, not from the guard's result, so each of
        // the two is checked by itself.
        const auto translated = qv::sql::translateCondition(condition, sqlite, translate);
        EXPECT_TRUE(translated.ok()) << query << ": " << condition.toStdString();
    }
}

} // namespace
} // namespace qv::datasource
