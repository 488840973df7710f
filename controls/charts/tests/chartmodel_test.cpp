// The chart model and DrawChart: what the controls set is what the chart holds, errors leave the
// model as it was, and the value axis scales to the data.
#include "chartdrawing.h"
#include "chartspace.h"
#include "valuescale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::charts {
namespace {

QList<Variant> longs(std::initializer_list<int> v)
{
    QList<Variant> out;
    for (int i : v)
        out.append(Variant::fromLong(i));
    return out;
}

Variant text(const char* s)
{
    return Variant::fromString(QString::fromUtf8(s));
}

// The expected values are minimum, maximum and step. The range is stretched to take in zero and
// then outwards to whole steps: -7 to -3 becomes -8 to 0 by 2, and 123456 rises to 5 * 25000 =
// 125000. A bound already on a step stays, so 10 remains 10. An empty range becomes 0 to 1, and
// swapped bounds give the same scale as ordered ones.
TEST(ValueScaleTest, IncludesZeroAndSnapsToRoundSteps)
{
    struct Case {
        const char* name;
        double low, high;
        ValueScale expected;
    };
    const Case cases[] = {
        {"counts up to 12", 2, 12, {0, 12, 2}},
        {"no values", 0, 0, {0, 1, 0.2}},
        {"all negative", -7, -3, {-8, 0, 2}},
        {"both sides", -3, 9, {-4, 10, 2}},
        {"revenue", 0, 123456, {0, 125000, 25000}},
        {"fractions", 0.02, 0.31, {0, 0.4, 0.1}},
        {"exact step", 0, 10, {0, 10, 2}},
        {"order given backwards", 12, 2, {0, 12, 2}},
    };
    for (const Case& c : cases) {
        const ValueScale s = scaleFor(c.low, c.high);
        EXPECT_DOUBLE_EQ(s.minimum, c.expected.minimum) << c.name;
        // Steps such as 0.1 have no exact binary form, so the maximum and the last tick get a
        // tolerance.
        EXPECT_NEAR(s.maximum, c.expected.maximum, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(s.step, c.expected.step) << c.name;
        const QList<double> ticks = s.ticks();
        ASSERT_FALSE(ticks.isEmpty()) << c.name;
        EXPECT_DOUBLE_EQ(ticks.first(), s.minimum) << c.name;
        EXPECT_NEAR(ticks.last(), s.maximum, 1e-9) << c.name;
        // The longest list here is -4 to 10 by 2, which has 8 ticks.
        EXPECT_LE(ticks.size(), 9) << c.name;
    }
    // An exact comparison: stepping up from -4 by 2 must land on 0.0 itself, not near it.
    EXPECT_TRUE(scaleFor(-3, 9).ticks().contains(0.0));
}

// With whole steps an empty range gives 0 to 1 by 1 instead of by 0.2, and 55 rises to 60 by tens.
TEST(ValueScaleTest, CountsStepByWholeNumbers)
{
    struct Case {
        const char* name;
        double low, high;
        ValueScale expected;
    };
    const Case cases[] = {
        {"one account", 0, 1, {0, 1, 1}},
        {"three accounts", 0, 3, {0, 3, 1}},
        {"no values", 0, 0, {0, 1, 1}},
        {"twelve", 2, 12, {0, 12, 2}},
        {"a hundred", 0, 100, {0, 100, 20}},
        {"fifty-five", 0, 55, {0, 60, 10}},
        {"five thousand", 0, 5000, {0, 5000, 1000}},
    };
    for (const Case& c : cases) {
        // The last argument turns the whole-number rule on; the call at the end of the test leaves
        // it out and gets 0.5 for the same 0 to 3.
        const ValueScale s = scaleFor(c.low, c.high, 6, true);
        // Whole numbers of this size are exact in a double, so the scale is compared without a
        // tolerance.
        EXPECT_EQ(s, c.expected) << c.name << ": " << s.minimum << ' ' << s.maximum << ' ' << s.step;
        for (const double t : s.ticks())
            EXPECT_EQ(t, std::floor(t)) << c.name;
    }
    // Without the whole-number rule a count of three would step by halves.
    EXPECT_DOUBLE_EQ(scaleFor(0, 3).step, 0.5);
}

// The order matters: series exist only once their names are set, and values are then set on each
// series, not on the chart.
TEST(ChartModelTest, SetDataBuildsSeriesAndPoints)
{
    ChartSpace space;
    const ChartConstants c = space.Constants();
    int changes = 0;
    space.setChangeHandler([&changes] { ++changes; });
    Chart* chart = space.Charts().Add();
    ASSERT_EQ(space.Charts()(0), chart);
    ASSERT_TRUE(chart->SetData(c.chDimSeriesNames, c.chDataLiteral, {text("North"), text("South")}).ok());
    ASSERT_TRUE(chart->SetData(c.chDimCategories, c.chDataLiteral, {text("A"), text("B"), text("C")}).ok());
    ASSERT_EQ(chart->SeriesCollection().size(), 2);
    ChartSeries* south = chart->SeriesCollection().at(1);
    // Index() counts from 0 while the default name counts from 1, so the second series has index 1
    // and is "Series2". The name given through SetData becomes the caption and leaves Name()
    // alone.
    EXPECT_EQ(south->Index(), 1);
    EXPECT_EQ(south->Caption(), QStringLiteral("South"));
    EXPECT_EQ(south->Name(), QStringLiteral("Series2"));
    // Two values for three categories, to leave the last point of this series without one.
    ASSERT_TRUE(south->SetData(c.chDimValues, c.chDataLiteral, longs({4, 5})).ok());
    // The arguments are series, then category, both from 0: (1, 1) is the 5 of South.
    EXPECT_EQ(chart->value(1, 1), Variant::fromLong(5));
    EXPECT_TRUE(chart->value(1, 2).isEmpty()) << "a series shorter than the categories has missing points";
    // There is no series 2; asking for it gives an empty value too, not a failure.
    EXPECT_TRUE(chart->value(2, 0).isEmpty());
    EXPECT_EQ(chart->categoryCount(), 3);
    EXPECT_EQ(chart->Legend().LegendEntries().Count(), 2);
    ASSERT_TRUE(chart->setType(charttype::Pie).ok());
    EXPECT_EQ(chart->Legend().LegendEntries().Count(), 3) << "a pie's legend lists its slices";
    // Five calls above change the model (Add, three times SetData, setType), yet at least six
    // notifications are expected, so they do not come one per call. Only this lower bound is
    // pinned.
    EXPECT_GT(changes, 5);

    // A single series name and a single value stand for one series of one category.
    ASSERT_TRUE(chart->SetData(c.chDimSeriesNames, c.chDataLiteral, text("Only")).ok());
    // With the categories emptied, the single value set next is what makes categoryCount() 1.
    ASSERT_TRUE(chart->SetData(c.chDimCategories, c.chDataLiteral, QList<Variant>{}).ok());
    ASSERT_TRUE(chart->series(0)->SetData(c.chDimValues, c.chDataLiteral, Variant::fromLong(7)).ok());
    EXPECT_EQ(chart->seriesCount(), 1);
    EXPECT_EQ(chart->categoryCount(), 1);

    space.Clear();
    EXPECT_EQ(space.Charts().Count(), 0);
    EXPECT_EQ(space.firstChart(), nullptr);
}

TEST(ChartModelTest, RefusesCodesItDoesNotKnowAndKeepsItsState)
{
    ChartSpace space;
    const ChartConstants c = space.Constants();
    Chart* chart = space.Charts().Add();
    // A type set beforehand gives the refused setType(2) something to leave unchanged.
    ASSERT_TRUE(chart->setType(charttype::StackedBar).ok());
    struct Case {
        const char* name;
        Status status;
    };
    // The series must exist before the table below is built, because one of its entries calls
    // series(0).
    ASSERT_TRUE(chart->SetData(c.chDimSeriesNames, c.chDataLiteral, {text("S")}).ok());
    // The calls run while the array is being initialised, in the order written. All five have been
    // refused by the time the loop starts, so the state checks after it cover their combined
    // effect.
    const Case cases[] = {
        {"chart type 2", chart->setType(2)},
        {"values on the chart", chart->SetData(c.chDimValues, c.chDataLiteral, longs({1}))},
        {"categories as another data kind", chart->SetData(c.chDimCategories, c.chDataLiteral + 1, longs({1}))},
        {"series names on a series", chart->series(0)->SetData(c.chDimSeriesNames, c.chDataLiteral, longs({1}))},
        {"legend position 0", chart->Legend().setPosition(0)},
    };
    for (const Case& cs : cases) {
        EXPECT_FALSE(cs.status.ok()) << cs.name;
        // 5 is the error number for each of these refusals, whether the code or its place is
        // wrong.
        EXPECT_EQ(cs.status.error().number, 5u) << cs.name;
    }
    EXPECT_EQ(chart->Type(), charttype::StackedBar);
    EXPECT_EQ(chart->Legend().Position(), legendposition::Right);
    // An unknown axis position gives a null pointer, not an error status.
    EXPECT_EQ(chart->Axes(c.chAxisPositionLeft + 1000), nullptr);
    EXPECT_EQ(chart->seriesCount(), 1);
}

TEST(DrawChartTest, BuildsOneChartWithLegendTypeAndTitles)
{
    struct Case {
        const char* name;
        int listIndex;
        QString caption;
        int type;
        bool axisTitles;
    };
    const Case cases[] = {
        {"clustered columns", 0, QStringLiteral("Type"), charttype::ClusteredColumn, true},
        {"stacked columns", 1, QStringLiteral("Type"), charttype::StackedColumn, true},
        {"horizontal bars", 2, QStringLiteral("Type"), charttype::ClusteredBar, true},
        {"stacked horizontal bars", 3, QStringLiteral("Type"), charttype::StackedBar, true},
        {"a pie has no axis titles", 4, QStringLiteral("Type"), charttype::Pie, false},
        {"an empty caption gives no title", 0, QString(), charttype::ClusteredColumn, true},
    };
    for (const Case& cs : cases) {
        ChartSpace space;
        const ChartConstants c = space.Constants();
        (void)space.Charts().Add();  // an earlier chart is cleared away
        ChartLook look;
        // The type comes from the list index, 0 to 4; an index outside that range gives no value,
        // as the checks after the loop show for 5 and -1.
        look.type = fieldChartType(cs.listIndex);
        look.caption = cs.caption;
        look.fontName = QStringLiteral("Arial");
        look.fontSize = 10;
        look.valueAxisTitle = QStringLiteral("Number of Accounts");
        look.categoryAxisTitle = QStringLiteral("Type");
        // The outer list of values runs over the series and the inner one over the categories: 12
        // belongs to Customer and 3 to Prospect. The one category has an empty text and still
        // counts as a category.
        ASSERT_TRUE(DrawChart(space, {text("Customer"), text("Prospect")}, {text("")}, {longs({12}), longs({3})}, look).ok())
            << cs.name;
        ASSERT_EQ(space.Charts().Count(), 1) << cs.name;
        const Chart& chart = *space.firstChart();
        EXPECT_EQ(chart.Type(), cs.type) << cs.name;
        EXPECT_TRUE(chart.HasLegend()) << cs.name;
        EXPECT_EQ(chart.Legend().Font().Name(), QStringLiteral("Arial")) << cs.name;
        EXPECT_EQ(chart.Legend().Font().Size(), 10) << cs.name;
        EXPECT_EQ(chart.HasTitle(), !cs.caption.isEmpty()) << cs.name;
        if (chart.HasTitle()) {
            EXPECT_EQ(chart.Title().Caption(), cs.caption) << cs.name;
            EXPECT_TRUE(chart.Title().Font().Bold()) << cs.name;
        }
        // Axes() is dereferenced in each case, so a pie must return axis objects as well; they
        // just carry no title.
        EXPECT_EQ(chart.Axes(c.chAxisPositionLeft)->HasTitle(), cs.axisTitles) << cs.name;
        EXPECT_EQ(chart.Axes(c.chAxisPositionBottom)->HasTitle(), cs.axisTitles) << cs.name;
        if (cs.axisTitles) {
            // This holds for the horizontal bars too: the left position stands for the value axis
            // whichever way the bars run.
            EXPECT_EQ(chart.Axes(c.chAxisPositionLeft)->Title().Caption(), QStringLiteral("Number of Accounts"));
            EXPECT_FALSE(chart.Axes(c.chAxisPositionLeft)->Title().Font().Bold());
        }
        EXPECT_EQ(chart.value(1, 0), Variant::fromLong(3)) << cs.name;
    }
    EXPECT_FALSE(fieldChartType(5).has_value());
    EXPECT_FALSE(fieldChartType(-1).has_value());
}

TEST(DrawChartTest, ReportsMissingValuesOfASeries)
{
    ChartSpace space;
    ChartLook look;
    // Two series but one list of values: A is filled, then B finds none and the call ends with
    // error 9. Nothing is rolled back.
    const Status s = DrawChart(space, {text("A"), text("B")}, {text("x")}, {longs({1})}, look);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 9u);
    ASSERT_NE(space.firstChart(), nullptr) << "the chart stays as far as it was built";
    EXPECT_EQ(space.firstChart()->value(0, 0), Variant::fromLong(1));

    look.type = 2;
    // The data are complete this time, so the unknown type alone leads to error 5.
    EXPECT_EQ(DrawChart(space, {text("A")}, {text("x")}, {longs({1})}, look).error().number, 5u);
}

} // namespace
} // namespace qv::charts
