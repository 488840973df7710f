// The select texts the server composes from a frame, a report or a statistic and the caller's
// fragments: which filters appear, in which order, and how the macros are filled in.
#include "framequery.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;

// Makes a frame whose select text has no WHERE of its own, so a WHERE, GROUP BY or ORDER BY in a
// built text can only come from what build adds. Only the two conditions vary between the cases.
observa::TFrameInfo frame(const QString& inner, const QString& master)
{
    observa::TFrameInfo f;
    f.Name = QStringLiteral("F");
    f.Select_Source = QStringLiteral("SELECT * FROM T");
    f.InnerCondition = inner;
    f.MRIDCondition = master;
    return f;
}

TEST(FrameQueryTest, BuildsTheFrameText)
{
    // The fields after name follow the order in which build takes them, except that inner and
    // master go into the frame first.
    struct Case {
        const char* name;
        QString inner, master, masterId, condition, group, order;
        QString expected;
    };
    // Read together, the cases fix three rules. Macro names match in any letter case, so
    // %Self_Uid% and %SELF_UID% both become 7. The master id is put in as a quoted literal with
    // its apostrophe doubled, so M'1 gives 'M''1'. Each filter stands in its own parentheses,
    // without which the OR in the inner condition would escape the AND that follows it.
    const std::vector<Case> cases{
        {"only the select text", {}, {}, {}, {}, {}, {}, QStringLiteral("SELECT * FROM T")},
        {"the caller's condition alone", {}, {}, {}, QStringLiteral("A = 1"), {}, {},
         QStringLiteral("SELECT * FROM T WHERE ( A = 1 )")},
        {"a master id without a master condition adds nothing", {}, {}, QStringLiteral("M1"), {}, {}, {},
         QStringLiteral("SELECT * FROM T")},
        {"a master condition without an id adds nothing", {}, QStringLiteral("P = %MASTERRECID%"), {}, {}, {}, {},
         QStringLiteral("SELECT * FROM T")},
        {"all three filters in order, then group and order", QStringLiteral("U = %Self_Uid% OR G = %self_teamid%"),
         QStringLiteral("P = %masterrecid%"), QStringLiteral("M'1"), QStringLiteral("A = 1"), QStringLiteral("A"),
         QStringLiteral("A DESC"),
         QStringLiteral("SELECT * FROM T WHERE ( U = 7 OR G = 3 ) AND ( P = 'M''1' ) AND ( A = 1 ) GROUP BY A ORDER BY A DESC")},
        {"every occurrence of a macro", QStringLiteral("%SELF_UID% IN (X, %SELF_UID%)"), {}, {}, {}, {}, {},
         QStringLiteral("SELECT * FROM T WHERE ( 7 IN (X, 7) )")},
    };
    for (const Case& c : cases) {
        // The user id 7 and the team id 3 differ, so a swap of the two arguments would show in the
        // expected text.
        EXPECT_EQ(FrameQuery::build(frame(c.inner, c.master), 7, 3, c.masterId, c.condition, c.group, c.order), c.expected)
            << c.name;
    }
}

// The windows find a group's detail rows by counting the rows of the groups before it, so the
// detail must be ordered by the group field first, whatever order the caller asks for.
TEST(FrameQueryTest, BuildsReportAndStatisticTexts)
{
    // groupOrder comes last and has a default, so the cases without a group order can leave it
    // out.
    struct Case {
        const char* name;
        QString group, filter, order;
        QString groups, detail;
        QString groupOrder = {};
    };
    // With a group order, the detail joins each row to its group's MIN(P), so the rows follow the
    // same sequence as the group list, and the group columns break ties. The IS NULL arm of the
    // join is needed because NULL = NULL is not true in SQL: without it the rows of the NULL group
    // would find no partner and sort by a missing value instead of their group's. A group of one
    // blank counts as no group.
    const std::vector<Case> cases{
        {"grouped, no order: both by the group", QStringLiteral("A"), QStringLiteral("( X = 1 )"), {},
         QStringLiteral("SELECT A AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM T WHERE ( X = 1 ) GROUP BY A ORDER BY A"),
         QStringLiteral("SELECT A, B FROM T WHERE ( X = 1 ) ORDER BY A")},
        {"grouped, the caller's order sorts inside each group", QStringLiteral("A"), {}, QStringLiteral("B DESC"),
         QStringLiteral("SELECT A AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM T GROUP BY A ORDER BY A"),
         QStringLiteral("SELECT A, B FROM T ORDER BY A, B DESC")},
        {"no group: one group of every row, the caller's order alone", {}, QStringLiteral("( X = 1 )"),
         QStringLiteral("B"),
         QStringLiteral("SELECT NULL AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM T WHERE ( X = 1 )"),
         QStringLiteral("SELECT A, B FROM T WHERE ( X = 1 ) ORDER BY B")},
        {"no group and no order", QStringLiteral(" "), {}, {},
         QStringLiteral("SELECT NULL AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM T"), QStringLiteral("SELECT A, B FROM T")},
        {"a group order: groups by their least order value, each row by its group's", QStringLiteral("A"),
         QStringLiteral("( X = 1 )"), QStringLiteral("B"),
         QStringLiteral("SELECT A AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM T WHERE ( X = 1 ) GROUP BY A "
                        "ORDER BY MIN(P), A"),
         QStringLiteral("SELECT A, B FROM T LEFT JOIN (SELECT A AS QV_GROUP, MIN(P) AS QV_GROUPORDER FROM T "
                        "WHERE ( X = 1 ) GROUP BY A) AS QV_G ON (QV_G.QV_GROUP = A OR (QV_G.QV_GROUP IS NULL AND "
                        "A IS NULL)) WHERE ( X = 1 ) ORDER BY QV_G.QV_GROUPORDER, A, B"),
         QStringLiteral("P")},
        {"a group of several columns keeps their names, the count last, and meets each", QStringLiteral("K, A"),
         QStringLiteral("( X = 1 )"), {},
         QStringLiteral("SELECT K, A, COUNT(*) AS GROUP_COUNT FROM T WHERE ( X = 1 ) GROUP BY K, A ORDER BY MIN(P), K, A"),
         QStringLiteral("SELECT A, B FROM T LEFT JOIN (SELECT K AS QV_GROUP, A AS QV_GROUP2, MIN(P) AS QV_GROUPORDER "
                        "FROM T WHERE ( X = 1 ) GROUP BY K, A) AS QV_G ON ((QV_G.QV_GROUP = K OR (QV_G.QV_GROUP IS NULL "
                        "AND K IS NULL)) AND (QV_G.QV_GROUP2 = A OR (QV_G.QV_GROUP2 IS NULL AND A IS NULL))) "
                        "WHERE ( X = 1 ) ORDER BY QV_G.QV_GROUPORDER, K, A"),
         QStringLiteral("P")},
    };
    for (const Case& c : cases) {
        // Filled by position: name, selected columns, source table, group and group order.
        const observa::TReportInfo report{QStringLiteral("R"), QStringLiteral("A, B"), QStringLiteral("T"), c.group,
                                            c.groupOrder};
        // Both texts get the same filter. If they differed, the counts of the groups would no
        // longer add up to positions in the detail rows.
        EXPECT_EQ(FrameQuery::reportGroups(report, c.filter), c.groups) << c.name;
        EXPECT_EQ(FrameQuery::reportDetail(report, c.filter, c.order), c.detail) << c.name;
    }

    // Only commas outside parentheses and quotes separate columns. A plain split at every comma
    // would give five pieces here instead of three.
    EXPECT_EQ(FrameQuery::groupColumns(QStringLiteral("SR.F_SRID, MAX(A, B), 'x,y'")),
              (QStringList{"SR.F_SRID", "MAX(A, B)", "'x,y'"}));

    // The group column K is selected ahead of the totals and also sorts them, and an empty filter
    // leaves no WHERE behind.
    observa::TStatisticInfo statistic{QStringLiteral("S"), QStringLiteral("SUM(V) AS TOTAL"), QStringLiteral("T"),
                                      QStringLiteral("K")};
    EXPECT_EQ(FrameQuery::statistic(statistic, {}),
              QStringLiteral("SELECT K, SUM(V) AS TOTAL FROM T GROUP BY K ORDER BY K"));
}

} // namespace
