#include "displayorder.h"
#include "gridtestsupport.h"

#include "clsrecordset.h"

#include <gtest/gtest.h>

namespace {

using gridtest::Boxes;
using namespace qv::grid;
using namespace qv::datasource;

struct TitleSpec {
    const char* name;
    float order;
    bool visible;
};

void fill(ClsGridTitles& titles, std::initializer_list<TitleSpec> specs)
{
    for (const TitleSpec& s : specs) {
        const auto t = titles.Add(QString::fromUtf8(s.name));
        t->Order = s.order;
        t->Visible = s.visible;
        t->Width = 100;
    }
}

QList<float> ordersOf(const ClsGridTitles& titles)
{
    QList<float> out;
    for (const auto& t : titles.NewEnum())
        out.append(t->Order);
    return out;
}

TEST(SortDisplayColumns, ExchangeSortAsTheSystemAlwaysSorted)
{
    struct Case {
        const char* name;
        std::initializer_list<TitleSpec> titles;
        QStringList display;
        QList<float> orders;
    };
    const Case cases[] = {
        {"TiesFallAsTheExchangeSortLeavesThem", {{"A", 2, true}, {"B", 2, true}, {"C", 1, true}},
         {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}, {3, 2, 1}},
        {"HiddenTitlesKeepTheirPlace", {{"A", 1, false}, {"B", 2, true}, {"C", 1.5f, true}},
         {QStringLiteral("C"), QStringLiteral("B")}, {1, 3, 2}},
        {"NoVisibleTitleChangesNoOrder", {{"A", 5, false}, {"B", 2, false}}, {}, {5, 2}},
    };
    for (const Case& c : cases) {
        ClsGridTitles titles;
        fill(titles, c.titles);
        GridLayoutState state;
        state.DisplayColumns = {QStringLiteral("stale")};
        SortDisplayColumns(state, titles, true);
        EXPECT_EQ(state.DisplayColumns, c.display) << c.name;
        EXPECT_EQ(ordersOf(titles), c.orders) << c.name;
    }
}

TEST(SortDisplayColumns, WithoutDataSourceEmptiesTheList)
{
    ClsGridTitles titles;
    fill(titles, {{"A", 2, true}, {"B", 1, true}});
    GridLayoutState state;
    SortDisplayColumns(state, titles, false);
    EXPECT_TRUE(state.DisplayColumns.isEmpty());
    EXPECT_EQ(ordersOf(titles), (QList<float>{2, 1}));
}

class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        rs.Add(QStringLiteral("F_A"))->FieldType = Enum_FieldType::F_Text;
    }
    void records(qint32 count, qint32 current)
    {
        rs.setRows(count);
        rs.setAbsolutePosition(current);
    }
    ClsRecordset rs;
    GridLayoutState state;
};

TEST_F(ScrollBars, HorizontalBarEndsWhereTheLastColumnIsWhole)
{
    ClsGridTitles titles;
    fill(titles, {{"A", 1, true}, {"B", 2, true}, {"C", 3, true}});
    SortDisplayColumns(state, titles, true);
    // Row markers 300 + 15; each column 100 px + 1 px = 1515 twips.
    struct Case {
        const char* name;
        qint32 surface;
        qint32 firstColumn;
        ScrollBarState expected;
    };
    const Case cases[] = {
        {"AllFit", 315 + 3 * 1515, 1, {true, 1, 1, 1, 1}},
        {"LastTwoFit", 315 + 2 * 1515, 1, {true, 1, 2, 1, 1}},
        {"NoneFits", 100, 1, {true, 1, 1, 1, 1}},
        {"ScrolledPastTheFit", 315 + 3 * 1515, 3, {true, 1, 3, 3, 1}},
    };
    for (const Case& c : cases) {
        state.FirstColumn = c.firstColumn;
        state.Hsl_Col = {};
        setupHslCol(state, &rs, titles, {300, c.surface, 15});
        EXPECT_EQ(state.Hsl_Col, c.expected) << c.name;
    }
}

TEST_F(ScrollBars, HorizontalBarIsDisabledWithoutColumns)
{
    ClsGridTitles titles;
    fill(titles, {{"A", 1, false}});
    SortDisplayColumns(state, titles, true);
    state.Hsl_Col.Enabled = true;
    setupHslCol(state, &rs, titles, {300, 10000, 15});
    EXPECT_FALSE(state.Hsl_Col.Enabled);

    Boxes boxes;
    state.DisplayColumns = {QStringLiteral("F_UNTITLED")};
    setupHslCol(state, &rs, titles, {300, 10000, 15});
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Setup_Hsl_Col")});
}

TEST(RowsThatFit, FixedPartAndPitch)
{
    RowMeasures m;
    m.controlHeight = 6000;
    m.captionBand = 450;
    m.headerText = 195;
    m.horizontalBar = 255;
    m.rowText = 195;
    m.captionBorderWidth = 2;
    m.py = 15;
    // Fixed 450 + 195 + 255 + 21 * 15 = 1215; pitch 240: (6000 - 1215) / 240 = 19.9.
    EXPECT_EQ(rowsThatFit(m).value(), 19);
    m.enableSum = true;
    EXPECT_EQ(rowsThatFit(m).value(), 17);
    m.enableSum = false;
    m.commandBar = true;
    m.userCommandButton = 360;
    EXPECT_EQ(rowsThatFit(m).value(), 18);
    m.controlHeight = 100;
    EXPECT_LT(rowsThatFit(m).value(), 0);
    m.rowText = -45;
    EXPECT_EQ(rowsThatFit(m).error().number, griderr::DivisionByZero);
}

TEST_F(ScrollBars, VerticalBarKeepsTheCurrentRecordShown)
{
    struct Step {
        const char* name;
        qint32 rows, current, topBefore, fit;
        qint32 shown, topAfter;
        ScrollBarState bar;
    };
    const Step steps[] = {
        {"FewRecords", 3, 1, 1, 10, 3, 1, {true, 1, 3, 1, 10}},
        {"CurrentBelowTheRows", 100, 57, 1, 10, 10, 48, {true, 1, 100, 57, 10}},
        {"CurrentAboveTheRows", 100, 40, 48, 10, 10, 40, {true, 1, 100, 40, 10}},
        {"LastRecordEndsTheLastRow", 100, 96, 95, 10, 10, 91, {true, 1, 100, 96, 10}},
        {"SumRowTakesTwoRows", 100, 96, 95, 8, 8, 93, {true, 1, 100, 96, 8}},
    };
    for (const Step& s : steps) {
        records(s.rows, s.current);
        state.TopRow = s.topBefore;
        setupVslRow(state, &rs, s.fit);
        EXPECT_EQ(state.ShownRowCount, s.shown) << s.name;
        EXPECT_EQ(state.TopRow, s.topAfter) << s.name;
        EXPECT_EQ(state.Vsl_Row, s.bar) << s.name;
    }
}

TEST_F(ScrollBars, VerticalBarWithoutRowsOrRoom)
{
    records(5, 1);
    state.ShownRowCount = 4;
    state.Vsl_Row.Enabled = true;
    setupVslRow(state, &rs, 0);
    EXPECT_FALSE(state.Vsl_Row.Enabled);
    EXPECT_EQ(state.ShownRowCount, 4); // no room: the count stays

    rs.setRows(0);
    state.Vsl_Row.Enabled = true;
    setupVslRow(state, &rs, 10);
    EXPECT_FALSE(state.Vsl_Row.Enabled);
    EXPECT_EQ(state.ShownRowCount, 0);

    // Nothing at all without a data source.
    state.Vsl_Row.Enabled = true;
    setupVslRow(state, nullptr, 10);
    EXPECT_TRUE(state.Vsl_Row.Enabled);
}

TEST_F(ScrollBars, QueryModeShowsOneRow)
{
    records(100, 50);
    state.TopRow = 45;
    ASSERT_FALSE(rs.NewQuery());
    setupVslRow(state, &rs, 10);
    EXPECT_EQ(state.ShownRowCount, 1);
    EXPECT_EQ(state.TopRow, 1);
    EXPECT_EQ(state.Vsl_Row, (ScrollBarState{true, 1, 1, 1, 1}));
}

TEST_F(ScrollBars, LongListsKeepTheirCurrentRecordThroughTheBar)
{
    records(40000, 35000);
    setupVslRow(state, &rs, 10);
    EXPECT_EQ(state.Vsl_Row.Max, 40000);
    EXPECT_EQ(state.Vsl_Row.Value, 35000);
    // The bar's change handler gets the value the bar holds.
    vslRowChanged(rs, state.Vsl_Row.Value);
    EXPECT_EQ(rs.AbsolutePosition(), 35000);
    EXPECT_TRUE(rs.GetSelectRow(35000));
    vslRowChanged(rs, 39999);
    EXPECT_EQ(rs.AbsolutePosition(), 39999);
    EXPECT_FALSE(rs.GetSelectRow(35000));
}

} // namespace
