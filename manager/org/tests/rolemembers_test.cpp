// The member save's SET list and the member and stamp queries, as tables of cases: what a member
// row's values become in the user's SET list (missing, empty and quoted values, the team written only
// with both team columns, never a default team), and the member query's filter tails and order.
#include "frmroleuser.h"
#include "roleblock.h"
#include "rolemembersave.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::manager::org {
namespace {

using Row = std::map<QString, Variant>;

// Gives the row to the code under test as a lookup by name. A column absent from the map comes
// back as a default Variant, which is missing rather than Null; the cases below use both forms to
// show that they lead to the same clause.
QString setListOf(const Row& row)
{
    return RoleMemberSetList([&row](const QString& name) {
        const auto found = row.find(name);
        return found == row.end() ? Variant() : found->second;
    });
}

Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

// The expected texts end in a comma and a blank because the list is left open for a further
// clause; in the server tests the change count follows it directly. The five plain columns are in
// each expected text, so a column without a value is written as '' or NULL and not skipped. The
// team clause alone may be absent.
TEST(RoleMemberSetList, EachValueBecomesItsClause)
{
    const struct {
        const char* what;
        Row row;
        const char* expected;
    } cases[] = {
        {"nothing: names empty, the rest NULL, no team clause",
         {},
         "F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL, "},
        {"Null is no value; an empty text is one",
         {{"F_USURNAME", Variant::null()}, {"F_UPREFIX", text("")}, {"F_UDUTY", Variant::null()}},
         "F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = '', F_UJOBTITLE = NULL, F_UDUTY = NULL, "},
        {"quotes doubled",
         {{"F_USURNAME", text("O'Neil")}, {"F_UGIVENNAME", text("Ann")}, {"F_UJOBTITLE", text("Buyers' lead")}},
         "F_USURNAME = 'O''Neil', F_UGIVENNAME = 'Ann', F_UPREFIX = NULL, F_UJOBTITLE = 'Buyers'' lead', "
         "F_UDUTY = NULL, "},
        {"a chosen team: both team columns",
         {{"TEAMNAME", text("Purchasing")}, {"F_TEAMID", Variant::fromLong(3)}},
         "F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL, F_TEAMID = 3, "},
        {"a team id without its name is no team: the user keeps his",
         {{"F_TEAMID", Variant::fromLong(3)}},
         "F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL, "},
        {"a team name without its id is no team",
         {{"TEAMNAME", text("Purchasing")}, {"F_TEAMID", Variant::null()}},
         "F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL, "},
    };
    // EXPECT lets the loop run on after a mismatch, and the case's own text tells which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(setListOf(c.row), QString::fromUtf8(c.expected)) << c.what;
}

// Compares the whole statement, line breaks and double blanks included. The role bit 8 ends the
// fixed head, and the tail carries what the filter and the order change.
TEST(RoleMemberQuery, TheFilterChoosesTheTailAndTheOrderDefaultsToTheLogin)
{
    const QString head = QStringLiteral("SELECT F_UID, F_ULOGINNAME, F_USURNAME, F_UGIVENNAME, F_NTDOMAIN, F_UPREFIX, "
                                        "F_UJOBTITLE, F_UDUTY, TblTeam.F_TEAMNAME As TEAMNAME, TBLTEAM.F_TEAMID\r\n"
                                        "FROM TBLUSER, TBLTEAM\r\nWHERE (F_UROLES & 8");
    // Mode 1 asks for active users, mode 2 for inactive ones. Mode 7 stands for a value outside
    // the known filters and gives the same tail as 0, so an unknown mode lists everybody. An empty
    // order falls back to the login, and a given one is taken over word for word.
    const struct {
        qint32 mode;
        const char* order;
        const char* tail;
    } cases[] = {
        {0, "", ") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID  ORDER BY F_ULOGINNAME ASC"},
        {1, "", ") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID And TBLUSER.F_ISACTIVE=1  ORDER BY "
                "F_ULOGINNAME ASC"},
        {2, "F_USURNAME Desc", ") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID And TBLUSER.F_ISACTIVE=0  "
                               "ORDER BY F_USURNAME Desc"},
        {7, "", ") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID  ORDER BY F_ULOGINNAME ASC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmRoleUser::memberQuery(8, c.mode, QString::fromLatin1(c.order)), head + QString::fromLatin1(c.tail))
            << c.mode;
}

// The mask goes into the condition as a plain number, and the columns keep the order of the
// options' list.
TEST(RoleStamps, TheReadBackNamesItsColumnsAndTheRoleAuthoritiesAddTheModuleWord)
{
    EXPECT_EQ(RoleBlock::stampQuery(16, RoleBlockOptions::rolesScreen().readBackAfterAdd()),
              QStringLiteral("Select CREATOR_LOGINNAME, F_CREATTIME, MRMPSN_LOGINNAME, F_MRMTIME, F_MDFCOUNT From VW_ROLE "
                             "Where F_RMASK = 16"));
    // Checks the last entry alone, so it fixes the place of the module word as well as its
    // presence.
    EXPECT_EQ(RoleBlockOptions::roleAuthorities().readBackAfterAdd().last(), QStringLiteral("F_RMODULEAUTH"));
}

} // namespace
} // namespace qv::manager::org
