// The source chart: the measure list's value-axis titles and value-label texts with the currency
// symbol, the user-defined measure before and after it is named, member selection, and its picture.
#include "controlfixture.h"
#include "controlharness.h"
#include "sourcechart.h"

#include <QComboBox>
#include <QSignalSpy>

namespace qv::charts {
namespace {

using testing::ControlTestScope;
using testing::textValue;

// Draws the source chart from a two-record recordset and checks what comes out for each chosen
// measure: axis titles, label texts, series captions, member clicks and a stored picture. A test
// binds the recordset with setChartRecordset, picks a measure by its list index with
// chooseMeasure, then reads the result from the binding or the chart space. Label texts are
// obtained by pointing at the first drawn point. Each recordset is declared before its chart, so
// it is destroyed after it.
void fillSources(qv::datasource::ClsRecordset& rs)
{
    fixture::fillRecordset(rs, {"Source", "Count", "SumRevenue", "UserDefine"},
                           {{textValue("Web"), Variant::fromLong(4), Variant::fromDouble(1234.5), Variant::fromLong(9)},
                            {Variant::null(), Variant::fromLong(2), Variant::fromDouble(80), Variant::fromLong(1)}});
}

// The label text of the first drawn point.
QString firstPointLabel(SourceChart& chart)
{
    // The pixel below is taken from the current layout, so the size must be fixed and the chart
    // shown before that layout is read.
    chart.resize(661, 267);
    chart.show();
    // The body returns in its first pass; the loop is left without a return only when the layout
    // holds no points.
    for (const LaidPoint& p : chart.chartView()->currentLayout().points) {
        const QPoint at = p.shape.boundingRect().center().toPoint();
        chart.binding()->UpdateValueLabel(at.x(), at.y());
        return chart.valueLabel()->caption();
    }
    return QStringLiteral("<no point>");
}

TEST(SourceChartTest, MoneyMeasureCarriesTheSymbol)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    SourceChart chart;
    fillSources(rs);
    chart.setChartRecordset(&rs);
    chart.setSymbol(QStringLiteral("$"));
    // Indexes run from 0 to 6. Index 0 is in force without any choice, and index 6 is the
    // user-defined measure.
    EXPECT_EQ(chart.measureList()->count(), 7);
    EXPECT_EQ(chart.binding()->ValueAxisTitle(), QStringLiteral("Number of Opportunities"));

    chart.chooseMeasure(1);
    // The axis title takes the symbol at its end with no space, while the point label keeps the
    // plain title and puts the symbol before the amount: 1234.5 becomes $1,234.50.
    EXPECT_EQ(chart.binding()->ValueAxisTitle(), QStringLiteral("Opportunity Revenue$"));
    const Chart* c = chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->valueAxis().Title().Caption(), QStringLiteral("Opportunity Revenue$"));
    EXPECT_EQ(c->categoryAxis().Title().Caption(), QStringLiteral("Source"));
    // Each record makes one series, so series 1 is the second record, whose Source is null.
    EXPECT_EQ(c->series(1)->Caption(), QStringLiteral("(unspecified)"));
    EXPECT_EQ(firstPointLabel(chart), QStringLiteral("Source:Web\nOpportunity Revenue:$1,234.50"));

    // The symbol is still set here, yet a count must show it neither in the title nor in the
    // label.
    chart.chooseMeasure(0);
    EXPECT_EQ(chart.binding()->ValueAxisTitle(), QStringLiteral("Number of Opportunities"));
    EXPECT_EQ(firstPointLabel(chart), QStringLiteral("Source:Web\nNumber of Opportunities:4"));
    EXPECT_TRUE(scope.port->records().isEmpty());
}

TEST(SourceChartTest, UserDefinedMeasureBeforeAndAfterItsName)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    SourceChart chart;
    fillSources(rs);
    chart.setChartRecordset(&rs);

    chart.chooseMeasure(6);
    EXPECT_EQ(chart.measureList()->itemText(6), QStringLiteral("User Define Value"));
    EXPECT_EQ(chart.binding()->ValueAxisTitle(), QString()) << "unnamed: no value-axis title";
    const Chart* c = chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->valueAxis().HasTitle());
    EXPECT_EQ(c->value(0, 0), Variant::fromLong(9)) << "the column UserDefine is drawn";

    chart.setUserDefine_DisplayName(QStringLiteral("Margin"));
    EXPECT_EQ(chart.measureList()->count(), 7);
    EXPECT_EQ(chart.measureList()->itemText(6), QStringLiteral("Margin"));
    // With the selection lost, the redraw below has no measure to take values from, although the
    // recordset is still bound.
    EXPECT_EQ(chart.measureList()->currentIndex(), -1) << "the chosen item was replaced";
    chart.DisplayChartInit();
    // Fetched again after the redraw; the pointer from before it must not be reused.
    c = chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->value(0, 0).isEmpty()) << "no measure: empty values";
    EXPECT_EQ(firstPointLabel(chart), QStringLiteral("<no point>")) << "empty values draw no point";

    // Naming the measure does not select it again, so it has to be chosen once more before the 9
    // from UserDefine comes back.
    chart.chooseMeasure(6);
    EXPECT_EQ(chart.binding()->ValueAxisTitle(), QStringLiteral("Margin"));
    EXPECT_EQ(firstPointLabel(chart), QStringLiteral("Source:Web\nMargin:9"));
}

TEST(SourceChartTest, MemberSelection)
{
    SourceChart chart;
    for (const char* m : {"Ann", "Bob", "Cy"})
        chart.AddMember(QString::fromLatin1(m));
    EXPECT_EQ(chart.memberList()->currentIndex(), -1);
    QSignalSpy clicks(&chart, &SourceChart::MemberClick);
    // The clicks field is the running total over all cases, so their order matters. Index 3 is
    // just past the last member and is ignored without an error; choosing 2 twice raises the total
    // from 2 to 3, since selecting the selected member still signals.
    struct Case {
        const char* text;
        int selected;
        int clicks;
    };
    for (const Case& c : {Case{"-1", -1, 0}, Case{"3", -1, 0}, Case{"1", 1, 1}, Case{"2", 2, 2}, Case{"2", 2, 3}}) {
        EXPECT_TRUE(chart.SelectMemberIndex(QString::fromLatin1(c.text)).ok());
        EXPECT_EQ(chart.memberList()->currentIndex(), c.selected) << c.text;
        EXPECT_EQ(clicks.count(), c.clicks) << c.text;
    }
    // The signal's first argument is the index of the selected member.
    EXPECT_EQ(clicks.last().at(0).toInt(), 2);
    EXPECT_FALSE(chart.SelectMemberIndex(QStringLiteral("two")).ok()) << "a text that is no number fails back";
    chart.ClearMember();
    EXPECT_EQ(chart.memberList()->count(), 0);
}

TEST(SourceChartTest, RedrawsOnUserEventOnlyAndMatchesItsPicture)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    SourceChart chart;
    chart.resize(661, 267);
    chart.show();
    chart.AddMember(QStringLiteral("Administrator"));
    ASSERT_TRUE(chart.SelectMemberIndex(QStringLiteral("0")).ok());
    chart.setSymbol(QStringLiteral("$"));
    fillSources(rs);
    chart.setChartRecordset(&rs);
    chart.DataSourceRefresh();
    // Binding the recordset and refreshing the data source must not draw by themselves.
    EXPECT_EQ(chart.chartView()->space().Charts().Count(), 0);
    chart.measureList()->setCurrentIndex(1);
    chart.chooseMeasure(1);
    rs.CallUserEvent();
    // Exactly one chart may stand after both the choice and the user event.
    ASSERT_EQ(chart.chartView()->space().Charts().Count(), 1);
    ChartPropertyBag bag;
    chart.WriteProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("DisplayColsNumber")));
    EXPECT_FALSE(bag.contains(QStringLiteral("Caption"))) << "the new caption is the stored default";
    // The picture depends on the size, the selected member, the symbol, the measure and the two
    // records set above; changing one of them calls for a new stored picture.
    testing::expectGolden(chart.grab().toImage(), QStringLiteral("control-source-en.png"));
}

} // namespace
} // namespace qv::charts
