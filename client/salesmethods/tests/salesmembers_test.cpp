// The member list of the quota screens from the rights a user holds, without a server: who is
// listed, under whom, with which can-lock flag, and which member is the user's own.
#include "salesmembers.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::salesmethods;

// The user the lists are built for. His name is expected as "ann(Lee Ann)": the second field, then
// the third and fourth in brackets.
const MemberUser kSelf{7, QStringLiteral("ann"), QStringLiteral("Lee"), QStringLiteral("Ann")};

// Teams 1 "Admin" and 2 "Sales"; Ann (7) and Bo (8) are in team 2, Cy (9) in team 1.
MemberReads reads(QStringList* asked = nullptr)
{
    // Both functions answer from fixed data and, when given a list, note each call in it. They
    // keep the bare pointer, so that list must outlive the returned reads.
    MemberReads r;
    r.allTeams = [asked]() -> Result<QList<Team>> {
        if (asked)
            *asked << QStringLiteral("teams");
        return QList<Team>{{1, QStringLiteral("Admin")}, {2, QStringLiteral("Sales")}};
    };
    r.usersOf = [asked](qint32 team) -> Result<QList<MemberUser>> {
        if (asked)
            *asked << QStringLiteral("users of %1").arg(team);
        if (team == 2)
            return QList<MemberUser>{kSelf, {8, QStringLiteral("bo"), QStringLiteral("Wu"), QStringLiteral("Bo")}};
        if (team == 1)
            return QList<MemberUser>{{9, QStringLiteral("cy"), QStringLiteral("Ng"), QStringLiteral("Cy")}};
        // An unknown team has no users, which is a success with an empty list and not an error.
        return QList<MemberUser>{};
    };
    return r;
}

// "name|id|parent|canLock|mode" per member, and the selected index.
QString described(const SalesMemberList& list)
{
    QStringList out;
    // The parent is a position in this same list, not an id: "cy(Ng Cy)|9|1" hangs under entry 1.
    // The mode is 0 for a user, 1 for a team and 2 for the company.
    for (const SalesMember& m : list.members)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(m.name)
                   .arg(m.id)
                   .arg(m.parent)
                   .arg(m.canLock ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(m.mode);
    return out.join(u';') + QStringLiteral(" @") + QString::number(list.selected);
}

TEST(SalesMembers, ListsWhomTheRightsReachWithTheirCanLockFlags)
{
    struct Case {
        const char* name;
        // Each right holds a team id (-1 for the company), the team's name, the F_MNGTEAM flag and
        // the all-members flag.
        QList<QuotaRight> rights;
        const char* expected;
    };
    // In the third case the company is entry 0, Admin 1 and Sales 2; then come Cy under 1, and Ann
    // and Bo under 2. Ann is entry 4, hence "@4". Lacking F_MNGTEAM, only the company itself is
    // without can-lock. In the fourth case the extra Sales right adds no second Sales entry.
    const Case cases[] = {
        {"no right: the user alone, without can-lock", {}, "ann(Lee Ann)|7|-1|false|0 @0"},
        {"a right with neither flag counts for nothing",
         {{2, QStringLiteral("Sales"), false, false}},
         "ann(Lee Ann)|7|-1|false|0 @0"},
        {"the company right lists every team and their users; the company by F_MNGTEAM",
         {{-1, QString(), false, true}, {2, QStringLiteral("Sales"), false, false}},
         "Company|-1|-1|false|2;Admin|1|0|true|1;Sales|2|0|true|1;cy(Ng Cy)|9|1|true|0;ann(Lee Ann)|7|2|true|0;"
         "bo(Wu Bo)|8|2|true|0 @4"},
        {"the company right ends the walk",
         {{-1, QString(), true, false}, {2, QStringLiteral("Sales"), true, true}},
         "Company|-1|-1|true|2;Admin|1|0|true|1;Sales|2|0|true|1;cy(Ng Cy)|9|1|true|0;ann(Lee Ann)|7|2|true|0;"
         "bo(Wu Bo)|8|2|true|0 @4"},
        {"a team right of all members only: the team without can-lock, its users with it",
         {{2, QStringLiteral("Sales"), false, true}},
         "Sales|2|-1|false|1;ann(Lee Ann)|7|0|true|0;bo(Wu Bo)|8|0|true|0 @1"},
        {"a team the user is not in: he is added at the top",
         {{1, QStringLiteral("Admin"), true, false}},
         "Admin|1|-1|true|1;cy(Ng Cy)|9|0|true|0;ann(Lee Ann)|7|-1|false|0 @2"},
    };
    for (const Case& c : cases) {
        auto built = buildSalesMembers(c.rights, reads(), kSelf, QStringLiteral("Company"));
        ASSERT_TRUE(built.ok()) << c.name;
        EXPECT_EQ(described(built.value()).toStdString(), c.expected) << c.name;
        for (qint32 i = 0; i < qint32(built.value().members.size()); ++i) {
            // With parents first, a tree can be filled in one pass over the list. Top entries have
            // parent -1 and so pass even at position 0.
            EXPECT_LT(built.value().members.at(i).parent, i) << c.name << ": a parent comes first";
        }
    }
}

TEST(SalesMembers, AFailedReadFailsTheListAndTheTeamsAreReadOnlyUnderTheCompany)
{
    QStringList asked;
    auto teamOnly = buildSalesMembers({{2, QStringLiteral("Sales"), true, true}}, reads(&asked), kSelf, QString());
    ASSERT_TRUE(teamOnly.ok());
    // The right already carries the team's id and name, so one read of its users is enough and the
    // list of teams is never asked for.
    EXPECT_EQ(asked.join(u',').toStdString(), "users of 2");

    MemberReads failing = reads();
    // Only the users' read is replaced. The teams are still read successfully, so the failure
    // comes when the list is already partly built.
    failing.usersOf = [](qint32) -> Result<QList<MemberUser>> {
        return ErrorInfo{5, QStringLiteral("t"), QStringLiteral("no")};
    };
    auto failed = buildSalesMembers({{-1, QString(), true, true}}, failing, kSelf, QString());
    // One failed read gives no shortened list: the whole result is an error, with the description
    // of the read that failed.
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().description.toStdString(), "no");
}

} // namespace
