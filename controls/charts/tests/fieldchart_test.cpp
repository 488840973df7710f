// The field charts: rows of the data source become the chart's arrays for bars and for a pie, a
// missing value gets its name in the user's language, repeated values stay apart, a missing column
// is reported, the data source's events redraw, and the drawn controls match their pictures.
#include "controlfixture.h"
#include "controlharness.h"
#include "fieldchart.h"

#include <QComboBox>

namespace qv::charts {
namespace {

using testing::ControlTestScope;
using testing::textValue;

// Names are compared by their display text, so the variant type behind a name does not matter. A
// lone unnamed category or series is expected as a list holding one empty string, not as an empty
// list.
QStringList texts(const QList<Variant>& values)
{
    QStringList out;
    for (const Variant& v : values)
        out.append(v.displayText());
    return out;
}

TEST(FieldChartTest, RowsBecomeTheArraysOfBarsAndPie)
{
    struct Case {
        qv::text::Language language;
        const char* unspecified;
    };
    // The name given to a missing value follows the language set by the scope, so the same rows
    // run once in each language.
    for (const Case& c : {Case{qv::text::Language::English, "(unspecified)"}, Case{qv::text::Language::Chinese, "(未指定)"}}) {
        ControlTestScope scope(c.language);
        qv::datasource::ClsRecordset rs;
        // Null and a default Variant both count as missing, and both "Customer" and the missing
        // value occur twice. The counts 12, 5, 3 and 1 all differ, so merged or reordered rows
        // would show up in the values.
        fixture::fillRecordset(rs, {QStringLiteral("Type"), QStringLiteral("Count")},
                               {{textValue("Customer"), Variant::fromLong(12)},
                                {Variant::null(), Variant::fromLong(5)},
                                {textValue("Customer"), Variant::fromLong(3)},
                                {Variant(), Variant::fromLong(1)}});
        const QString u = QString::fromUtf8(c.unspecified);

        // With false, each row becomes a series of its own holding one value, under a single
        // unnamed category: four series by one category.
        const auto bars = fieldChartArrays(rs, QStringLiteral("Type"), QStringLiteral("Count"), false);
        ASSERT_TRUE(bars.ok());
        EXPECT_EQ(texts(bars.value().seriesNames), (QStringList{"Customer", u, "Customer", u}));
        EXPECT_EQ(texts(bars.value().categories), QStringList{QString()});
        EXPECT_EQ(bars.value().values,
                  (QList<QList<Variant>>{{Variant::fromLong(12)}, {Variant::fromLong(5)}, {Variant::fromLong(3)}, {Variant::fromLong(1)}}));

        // With true, the same rows are turned round: one unnamed series holds 12, 5, 3 and 1, and
        // the row names become its four slices.
        const auto pie = fieldChartArrays(rs, QStringLiteral("Type"), QStringLiteral("Count"), true);
        ASSERT_TRUE(pie.ok());
        EXPECT_EQ(texts(pie.value().seriesNames), QStringList{QString()});
        EXPECT_EQ(texts(pie.value().categories), (QStringList{"Customer", u, "Customer", u}));
        EXPECT_EQ(pie.value().values, (QList<QList<Variant>>{{Variant::fromLong(12), Variant::fromLong(5),
                                                               Variant::fromLong(3), Variant::fromLong(1)}}));
        EXPECT_TRUE(scope.port->records().isEmpty());
    }
}

TEST(FieldChartTest, TypeListSwitchesBetweenSeriesAndSlices)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::AccountType);
    chart.resize(600, 300);
    fixture::fillRecordset(
        rs, {QStringLiteral("Type"), QStringLiteral("Count")},
        {{textValue("Customer"), Variant::fromLong(12)}, {textValue("Customer"), Variant::fromLong(3)}});
    chart.setChartRecordset(&rs);
    EXPECT_EQ(chart.typeList()->count(), 5);
    EXPECT_EQ(chart.chartView()->space().Charts().Count(), 0) << "binding draws nothing by itself";

    struct Step {
        int index;
        int type;
        int series;
        int categories;
    };
    // Two rows give 2 series by 1 category as bars and 1 series by 2 categories as a pie. Going 3,
    // 4, 3 and then 0 checks the way back from the pie too, where a leftover of its layout would
    // give wrong counts.
    for (const Step& st : {Step{3, charttype::StackedBar, 2, 1}, Step{4, charttype::Pie, 1, 2},
                           Step{3, charttype::StackedBar, 2, 1}, Step{0, charttype::ClusteredColumn, 2, 1}}) {
        chart.typeList()->setCurrentIndex(st.index);
        // The redraw is asked for outright, so the checks do not depend on the list redrawing when
        // its index changes.
        chart.DisplayChartInit();
        const Chart* c = chart.chartView()->space().firstChart();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Type(), st.type) << st.index;
        EXPECT_EQ(c->seriesCount(), st.series) << "two rows of one value stay two series";
        EXPECT_EQ(c->categoryCount(), st.categories);
        EXPECT_EQ(c->HasTitle(), true);
        EXPECT_EQ(c->valueAxis().HasTitle(), st.type != charttype::Pie);
    }
    // The last step drew columns, so both axes carry titles again; after a pie the value axis
    // would have none.
    const Chart* c = chart.chartView()->space().firstChart();
    EXPECT_EQ(c->valueAxis().Title().Caption(), QStringLiteral("Number of Accounts"));
    EXPECT_EQ(c->categoryAxis().Title().Caption(), QStringLiteral("Type"));
}

TEST(FieldChartTest, DataSourceEventsRedrawAndEmptyRowsClear)
{
    ControlTestScope scope;
    for (const auto kind : {FieldChart::Kind::AccountType, FieldChart::Kind::State, FieldChart::Kind::Industry}) {
        qv::datasource::ClsRecordset rs; // outlives the chart bound to it
        FieldChart chart(kind);
        // The chart itself names its group column, so one body serves all three kinds.
        fixture::fillRecordset(rs, {chart.groupColumn(), QStringLiteral("Count")},
                               {{textValue("A"), Variant::fromLong(1)}});
        chart.setChartRecordset(&rs);
        // One chart must exist first, or the count of 0 after the second event would prove
        // nothing.
        rs.CallUserEvent();
        ASSERT_EQ(chart.chartView()->space().Charts().Count(), 1) << chart.chartClass().toStdString();
        rs.setRows(0);
        rs.CallUserEvent();
        EXPECT_EQ(chart.chartView()->space().Charts().Count(), 0) << "no rows clear the chart";
    }
    EXPECT_TRUE(scope.port->records().isEmpty());
}

TEST(FieldChartTest, MissingCountColumnIsReported)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::Industry);
    // The group column is present and only "Count" is absent, as the numbers stand under "Total",
    // so the report can only be about the count.
    fixture::fillRecordset(rs, {QStringLiteral("Industry"), QStringLiteral("Total")},
                           {{textValue("Retail"), Variant::fromLong(4)}});
    chart.setChartRecordset(&rs);
    chart.DisplayChartInit();
    const QStringList titles = scope.titles();
    // The size is asserted before the list is indexed. The data source reports first and the chart
    // second, under its method's name.
    ASSERT_EQ(titles.size(), 2) << titles.join(u',').toStdString();
    EXPECT_TRUE(scope.port->records()[0].request.text.contains(QStringLiteral("Count"))) << "the data source's own report";
    EXPECT_EQ(titles[1], QStringLiteral("DisplayChartInit"));
}

TEST(FieldChartTest, DrawnControlsMatchTheirPictures)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::AccountType);
    // The stored pictures are compared with a grab of the whole control, so its size is fixed
    // before anything is drawn.
    chart.resize(661, 267);
    chart.show();
    fixture::fillAccountTypes(rs);
    chart.setChartRecordset(&rs);
    for (const auto& [index, word] : {std::pair{0, "bar"}, {4, "pie"}}) {
        chart.typeList()->setCurrentIndex(index);
        chart.DisplayChartInit();
        testing::expectGolden(chart.grab().toImage(), QStringLiteral("control-accounttype-%1-en.png").arg(QLatin1String(word)));
    }
}

} // namespace
} // namespace qv::charts
