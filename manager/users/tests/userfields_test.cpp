// The user block's pure parts: the query text by filter, condition and order; the SET list's 19
// items and their rules; the 30 field definitions.
#include "usertestsupport.h"

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using testing::day;

// A filter and a condition are joined by And, a condition alone gets its own Where, and an empty
// order falls back to F_ULOGINNAME ASC. The blanks count too: with an empty condition the text has
// two before Order By, with a condition just one, so tidying the spacing in QueryUserListText
// breaks this test.
TEST(UserQueryText, FilterConditionAndOrderAreJoinedAsTheyCome)
{
    // Mode 1 lists active users, mode 2 inactive ones, and mode 0 puts no activity filter in the
    // text.
    struct Case {
        qint32 mode;
        QString condition;
        QString order;
        QString text;
    };
    const Case cases[] = {
        {1, {}, {}, QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC")},
        {0, {}, {}, QStringLiteral("Select * From VW_USER  Order By F_ULOGINNAME ASC")},
        {2, {}, {}, QStringLiteral("Select * From VW_USER Where F_ISACTIVE=0  Order By F_ULOGINNAME ASC")},
        {2, QStringLiteral("F_UNO = '7'"), QStringLiteral("F_USURNAME Asc"),
         QStringLiteral("Select * From VW_USER Where F_ISACTIVE=0 And F_UNO = '7' Order By F_USURNAME Asc")},
        {1, QStringLiteral("F_UNO = '7'"), {},
         QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1 And F_UNO = '7' Order By F_ULOGINNAME ASC")},
        {0, QStringLiteral("F_UNO = '7'"), QStringLiteral("F_UNO Desc"),
         QStringLiteral("Select * From VW_USER Where F_UNO = '7' Order By F_UNO Desc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryUserListText(c.mode, c.condition, c.order), c.text) << c.mode;
}

// A row of values by field name; the others are Empty.
UserValue rowOf(std::map<QString, Variant> values)
{
    // The map is moved into the closure, so the returned function owns its values and stays usable
    // after the temporary passed to rowOf is gone. A missing name yields a default Variant, which
    // is not the same as a field holding Null.
    return [values = std::move(values)](const QString& name) {
        const auto found = values.find(name);
        return found == values.end() ? Variant() : found->second;
    };
}

// Surname and given name become the empty text, the team becomes 1, and the other sixteen items
// become NULL. The text ends in a comma and a blank, because each item carries its own separator
// and the list can be continued.
const QString kBareList = QStringLiteral(
    "F_USURNAME = '', F_UGIVENNAME = '', F_NICKNAME = NULL, F_UPREFIX = NULL, F_BIRTHDAY = NULL, "
    "F_OFFICETEL = NULL, F_OFFICEFAX = NULL, F_MOBILETEL = NULL, F_HOMETEL = NULL, F_EMAIL = NULL, "
    "F_ADDRESS = NULL, F_SPOUSENAME = NULL, F_ANNUAL = NULL, F_UNO = NULL, F_TEAMID = 1, F_LEADERID = NULL, "
    "F_UJOBTITLE = NULL, F_UDUTY = NULL, F_EMPLOYEDTIME = NULL, ");

TEST(UserSetList, ABareUserHasAllNineteenItemsWithTheirEmptyForms)
{
    // The domain and the login are given here, yet neither shows up in the expected list:
    // UserSetList leaves both out.
    const Result<QString> list = UserSetList(rowOf({{QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("D"))},
                                                    {QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("l"))}}));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value(), kBareList);
    // Nineteen separators and not eighteen, since the last item has one as well. Counting them
    // counts the items, because no value in the bare list contains a comma.
    EXPECT_EQ(list.value().count(QStringLiteral(", ")), 19);
}

// A team number counts only together with a team name: East with 7 gives 7, either one alone gives
// 1. The leader has three outcomes: name and number give the number, a number without a name gives
// NULL, and a name without a number drops the item from the list, so the stored leader is not
// overwritten.
TEST(UserSetList, ValuesTeamAndLeaderRules)
{
    struct Case {
        const char* what;
        std::map<QString, Variant> row;
        // Most of these texts include the closing comma and blank, so that "F_TEAMID = 1, " cannot
        // match a list holding F_TEAMID = 17.
        QString contains;  // an item the list holds
        QString lacks;     // a text the list does not hold
    };
    const QString name = QStringLiteral("F_USURNAME");
    // For the leader without a number, the expected text runs from F_TEAMID straight into
    // F_UJOBTITLE, which shows that nothing stands between them.
    const Case cases[] = {
        {"apostrophes doubled", {{name, Variant::fromString(QStringLiteral("A'B"))}}, QStringLiteral("F_USURNAME = 'A''B', "), {}},
        {"a zero-length text is a value", {{QStringLiteral("F_NICKNAME"), Variant::fromString(QString())}},
         QStringLiteral("F_NICKNAME = '', "), QStringLiteral("F_NICKNAME = NULL")},
        {"Null surname is the empty text", {{name, Variant::null()}}, QStringLiteral("F_USURNAME = '', "), {}},
        {"birthday month first", {{QStringLiteral("F_BIRTHDAY"), day(2003, 3, 5)}}, QStringLiteral("F_BIRTHDAY = '03/05/2003', "), {}},
        {"employed date, time dropped",
         {{QStringLiteral("F_EMPLOYEDTIME"),
           Variant::fromDate(dates::fromDateTime(QDate(1999, 12, 31), QTime(17, 30)).value())}},
         QStringLiteral("F_EMPLOYEDTIME = '12/31/1999', "), {}},
        {"team by number", {{QStringLiteral("TEAM_NAME"), Variant::fromString(QStringLiteral("East"))}, {QStringLiteral("F_TEAMID"), Variant::fromLong(7)}},
         QStringLiteral("F_TEAMID = 7, "), {}},
        {"team name without number", {{QStringLiteral("TEAM_NAME"), Variant::fromString(QStringLiteral("East"))}},
         QStringLiteral("F_TEAMID = 1, "), {}},
        {"team number without name", {{QStringLiteral("F_TEAMID"), Variant::fromLong(7)}}, QStringLiteral("F_TEAMID = 1, "), {}},
        {"leader by number", {{QStringLiteral("LEADER_LOGINNAME"), Variant::fromString(QStringLiteral("boss"))}, {QStringLiteral("F_LEADERID"), Variant::fromLong(3)}},
         QStringLiteral("F_LEADERID = 3, "), {}},
        {"leader cleared", {{QStringLiteral("F_LEADERID"), Variant::fromLong(3)}}, QStringLiteral("F_LEADERID = NULL, "), {}},
        {"leader name without number", {{QStringLiteral("LEADER_LOGINNAME"), Variant::fromString(QStringLiteral("boss"))}},
         QStringLiteral("F_TEAMID = 1, F_UJOBTITLE = NULL, "), QStringLiteral("F_LEADERID")},
        {"never the domain, login or activity",
         {{QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("D"))}, {QStringLiteral("F_ISACTIVE"), Variant::fromBoolean(true)}},
         QStringLiteral("F_UDUTY = NULL, "), QStringLiteral("F_NTDOMAIN")},
    };
    for (const Case& c : cases) {
        const Result<QString> list = UserSetList(rowOf(c.row));
        // The value is read just below, so a failed list has to end the test here.
        ASSERT_TRUE(list.ok()) << c.what;
        EXPECT_TRUE(list.value().contains(c.contains)) << c.what << ": " << list.value().toStdString();
        // Every string contains the empty text, so a case without a forbidden text has to skip
        // this check or it would fail.
        if (!c.lacks.isEmpty()) {
            EXPECT_FALSE(list.value().contains(c.lacks)) << c.what << ": " << list.value().toStdString();
        }
    }
}

// One unusable date makes the whole list fail instead of leaving that item out or writing NULL.
// The error names TransactUserRecord as its source, and not UserSetList.
TEST(UserSetList, ADateThatIsNoDateFails)
{
    const Result<QString> list = UserSetList(rowOf({{QStringLiteral("F_ANNUAL"), Variant::fromString(QStringLiteral("soon"))}}));
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error().source, QStringLiteral("TransactUserRecord"));
}

TEST(UserFields, ThirtyFieldsInOrderWithTypesAndEditFlags)
{
    datasource::ClsRecordset rs;
    DefineUserFields(rs);
    ASSERT_EQ(rs.Count(), 30);
    const QList<datasource::ClsFields*> fields = rs.NewEnum();
    EXPECT_EQ(fields.first()->Name, QStringLiteral("F_NTDOMAIN"));
    // The index counts from 0, so this is the nineteenth field.
    EXPECT_EQ(fields[18]->Name, QStringLiteral("LEADER_LOGINNAME"));
    EXPECT_EQ(fields.last()->Name, QStringLiteral("F_LEADERID"));
    // The names are gathered in field order and compared as a whole list, so a further read-only
    // field, a missing one or a changed order each fails the test.
    QStringList readOnly;
    for (const datasource::ClsFields* f : fields)
        if (!f->Edit)
            readOnly << f->Name;
    EXPECT_EQ(readOnly, (QStringList{QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("F_MRMTIME"), QStringLiteral("F_MDFCOUNT"),
                                     QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("F_CREATTIME")}));
    using datasource::Enum_DateType;
    using datasource::Enum_FieldType;
    // The two day fields carry no time of day while F_MRMTIME goes down to the second; a changed
    // DateType would alter what such a field keeps or shows.
    EXPECT_EQ(rs.Item(QStringLiteral("F_ISACTIVE"))->FieldType, Enum_FieldType::F_Boolean);
    EXPECT_EQ(rs.Item(QStringLiteral("F_BIRTHDAY"))->DateType, Enum_DateType::D_YMD);
    EXPECT_EQ(rs.Item(QStringLiteral("F_EMPLOYEDTIME"))->DateType, Enum_DateType::D_YMD);
    EXPECT_EQ(rs.Item(QStringLiteral("F_MRMTIME"))->DateType, Enum_DateType::D_YMDHNS);
    EXPECT_EQ(rs.Item(QStringLiteral("F_MDFCOUNT"))->FieldType, Enum_FieldType::F_Numeral);
    EXPECT_EQ(rs.Item(QStringLiteral("F_UID"))->NumType, datasource::Enum_NumType::N_Integer);
}

} // namespace
} // namespace qv::manager::users
