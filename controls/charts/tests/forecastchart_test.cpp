// The forecast chart: versions and periods found in the data source, the paging scroll bar, the
// period table's blocks and titles, the measure, the drawn series and categories, the value label,
// the header captions and stored properties, and the sound handling of awkward data.
#include "controlfixture.h"
#include "controlharness.h"
#include "datevalue.h"
#include "forecastchart.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

namespace qv::charts {
namespace {

using testing::ControlTestScope;

// The converted date is unwrapped without a check, so pass real calendar dates only.
Variant day(int y, int m, int d)
{
    return Variant::fromDate(qv::dates::fromDateTime(QDate(y, m, d), QTime()).value());
}

// The rows in these tests are written by position in this list: index 2 is ExpectedValue and index
// 3 is Exrate. A change of order here has to be made in every row too.
const QStringList kColumns{"CloseTime", "Forecast", "ExpectedValue", "Exrate", "ForecastNumber", "ForecastDate",
                           "ForecastVer"};

// One row per version and period: versions (forecast dated 2 and 3 January 2003, versions 1 and 2)
// for each month from start, values 100 * month index + version.
QList<QList<Variant>> versionRows(QDate start, int months, int versions = 2)
{
    QList<QList<Variant>> rows;
    // The value tells where a row came from: m = 6 and v = 1 give 100 * 7 + 1 = 701, the seventh
    // month's first version. Rows come month by month with the versions inside, so with two
    // versions row 2 * m + v - 1 belongs to month index m and version v.
    for (int m = 0; m < months; ++m) {
        const QDate d = start.addMonths(m);
        for (int v = 1; v <= versions; ++v)
            rows.append({day(d.year(), d.month(), d.day()), Variant::fromLong(1), Variant::fromLong(100 * (m + 1) + v),
                         Variant(), Variant::fromLong(m + v), day(2003, 1, 1 + v), Variant::fromLong(v)});
    }
    return rows;
}

// Reads one column of the period table from top to bottom, as texts. Rows count from 1, and a row
// that no data reached gives an empty string. The column is used unchecked, so the name must exist
// in the table.
QStringList column(ForecastChart& chart, const char* name)
{
    QStringList out;
    auto* f = chart.PeriodTable()->Item(QString::fromLatin1(name));
    for (qint32 r = 1; r <= chart.PeriodTable()->Rows(); ++r)
        out.append(f->GetValue(r).displayText());
    return out;
}

// The order of the members matters: the scope sets the language before the chart makes its texts,
// and members are destroyed in reverse, so the chart goes first, then the recordset, then the
// scope.
struct Fixture {
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    ForecastChart chart;

    explicit Fixture(qv::text::Language language = qv::text::Language::English) : scope(language)
    {
        chart.resize(661, 267);
        chart.show();
        chart.setChartRecordset(&rs);
    }
    // Replaces all rows and then raises the user event, on which the chart reads them and redraws.
    // Settings such as the interval or the measure have to be made before this call to shape the
    // result.
    void load(const QList<QList<Variant>>& rows)
    {
        fixture::fillRecordset(rs, kColumns, rows);
        rs.CallUserEvent();
    }
};

TEST(ForecastChartTest, PagesThroughFourteenMonths)
{
    Fixture f;
    // Eight of the 14 months are shown at a time. Positions count from 1, so the last page starts
    // at 14 - 8 + 1 = 7, which is the bar's maximum. The period table holds only the shown months:
    // 8 months by 2 versions make 16 rows.
    f.chart.setDisplayColsNumber(8);
    f.load(versionRows(QDate(2002, 1, 1), 14));
    EXPECT_EQ(f.chart.VersionCount(), 2);
    EXPECT_EQ(f.chart.PeriodCount(), 14);
    EXPECT_TRUE(f.chart.pageBar()->isVisibleTo(&f.chart));
    EXPECT_EQ(f.chart.pageBar()->maximum(), 7);
    EXPECT_EQ(f.chart.pageBar()->pageStep(), 8);
    EXPECT_EQ(f.chart.PeriodTable()->Rows(), 16);
    // QRect's bottom() is the last row inside the rectangle, so the next widget starts at bottom()
    // + 1.
    EXPECT_EQ(f.chart.chartView()->geometry().bottom() + 1, f.chart.pageBar()->geometry().top())
        << "the bar lies right under the chart";

    // The last page covers months 7 to 14, July 2002 to February 2003. The dates are read from the
    // table and the values from the chart, so both must have followed the bar.
    f.chart.pageBar()->setValue(7);
    EXPECT_EQ(f.chart.FirstShownPeriod(), 7);
    const QStringList dates = column(f.chart, "Date");
    ASSERT_EQ(dates.size(), 16);
    EXPECT_EQ(dates.first(), QStringLiteral("2002-07-01"));
    EXPECT_EQ(dates.last(), QStringLiteral("2003-02-01"));
    const Chart* c = f.chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->categoryCount(), 8);
    // Series and categories count from 0 within the page: category 0 is month 7, so 701, and
    // category 7 is month 14, so 1402.
    EXPECT_EQ(c->value(0, 0), Variant::fromLong(701)) << "month 7, version 1";
    EXPECT_EQ(c->value(1, 7), Variant::fromLong(1402)) << "month 14, version 2";
    EXPECT_TRUE(f.scope.port->records().isEmpty());

    // Fewer months: the bar hides; its maximum becomes 1 for 8 months and stays for 5.
    f.load(versionRows(QDate(2002, 1, 1), 8));
    EXPECT_FALSE(f.chart.pageBar()->isVisibleTo(&f.chart));
    // For 8 months 8 - 8 + 1 gives 1. For 5 months the same sum gives -2, which is no use as a
    // maximum, and the old one is kept.
    EXPECT_EQ(f.chart.pageBar()->maximum(), 1);
    // With the bar hidden the chart takes over its strip, down to the lower edge the bar's
    // geometry still records.
    EXPECT_EQ(f.chart.chartView()->height(), f.chart.pageBar()->geometry().bottom() + 1 - f.chart.chartView()->y());
    // Going back to 14 months first sets the maximum to 7 again, so the 7 found after loading 5
    // months is a value left alone and not one computed anew.
    f.load(versionRows(QDate(2002, 1, 1), 14));
    f.load(versionRows(QDate(2002, 1, 1), 5));
    EXPECT_EQ(f.chart.pageBar()->maximum(), 7);
    EXPECT_EQ(f.chart.PeriodTable()->Rows(), 10);
}

TEST(ForecastChartTest, PeriodTitlesByMonthAndQuarter)
{
    // One version; a row per listed date. A period without rows takes no block: the later periods
    // move up and the last blocks stay empty.
    struct Case {
        const char* what;
        int kind;
        QList<QDate> dates;
        // Counts every period from the first date to the last, including those without rows.
        qint32 periods;
        // One title for each block of the table, with empty strings for the blocks left over at
        // the end.
        QStringList titles;
    };
    // Within a year only the first month is written out with its year; later ones are short, and a
    // change of year brings the long form back. The period before need not be the neighbouring
    // one: with December left out, January 2003 still gets its year after November 2002. Quarters
    // carry their year each time, so February and November 2003 give Q1 2003 and Q4 2003, then two
    // empty blocks for the 4 periods spanned.
    const QList<Case> cases{
        {"months over a year's end", Enum_Month,
         {QDate(2002, 11, 15), QDate(2002, 12, 1), QDate(2003, 1, 1), QDate(2003, 2, 3)}, 4,
         {"November 2002", "Dec", "January 2003", "Feb"}},
        {"quarters in February and November", Enum_Quarter, {QDate(2003, 2, 1), QDate(2003, 11, 1)}, 4,
         {"Q1 2003", "Q4 2003", "", ""}},
        {"a month left out inside a year", Enum_Month, {QDate(2003, 1, 1), QDate(2003, 3, 1)}, 3,
         {"January 2003", "Mar", ""}},
        {"a month left out before the year changes", Enum_Month, {QDate(2002, 11, 1), QDate(2003, 1, 1)}, 3,
         {"November 2002", "January 2003", ""}},
        {"years with a year between", Enum_Year, {QDate(2001, 5, 1), QDate(2003, 5, 1)}, 3, {"2001", "2003", ""}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the titles and periods of the one before out of this
        // one.
        Fixture f;
        f.chart.setStatIntervalType(c.kind);
        QList<QList<Variant>> rows;
        // All rows share one forecast date and version, so a block is a single table row and the
        // column can be compared with the titles directly.
        for (const QDate d : c.dates)
            rows.append({day(d.year(), d.month(), d.day()), Variant::fromLong(1), Variant::fromLong(d.month()), Variant(),
                         Variant(), day(2003, 1, 2), Variant::fromLong(1)});
        f.load(rows);
        EXPECT_EQ(f.chart.PeriodCount(), c.periods) << c.what;
        EXPECT_EQ(column(f.chart, "DateTitle"), c.titles) << c.what;
        const Chart* chart = f.chart.chartView()->space().firstChart();
        ASSERT_NE(chart, nullptr) << c.what;
        QStringList cats;
        for (const Variant& v : chart->categories())
            cats << v.displayText();
        EXPECT_EQ(cats, c.titles) << c.what << ": the categories follow the blocks";
        EXPECT_TRUE(f.scope.port->records().isEmpty()) << c.what;
    }

    // Two versions, the second period empty: the third period's two rows take the second block.
    Fixture f;
    f.chart.setStatIntervalType(Enum_Quarter);
    // January and July span three quarters, so the table has 3 * 2 = 6 rows. Q1 fills rows 1 and
    // 2, Q3 moves up to rows 3 and 4, and rows 5 and 6 stay empty.
    auto rows = versionRows(QDate(2003, 1, 1), 1);
    rows.append(versionRows(QDate(2003, 7, 1), 1));
    f.load(rows);
    EXPECT_EQ(column(f.chart, "DateTitle"), (QStringList{"Q1 2003", "Q1 2003", "Q3 2003", "Q3 2003", "", ""}));
    EXPECT_EQ(column(f.chart, "ForecastVer"), (QStringList{"1", "2", "1", "2", "", ""}));

    EXPECT_EQ(periodTitle(QDate(2003, 4, 1), Enum_Quarter, true), QStringLiteral("Q2 2003"));
    EXPECT_EQ(periodTitle(QDate(2003, 1, 1), Enum_Year, true), QStringLiteral("2003"));
}

TEST(ForecastChartTest, MeasureSeriesAndValueLabel)
{
    Fixture f;
    f.chart.setSymbol(QStringLiteral("$"));
    f.chart.setDestinationCaption(QStringLiteral("Sale"));
    // Three months by two versions give six rows: rows 0 and 1 are January, rows 2 and 3 February,
    // each pair in version order. Row 3 is therefore series 1, category 1 in the chart.
    auto rows = versionRows(QDate(2003, 1, 1), 3);
    rows[0][3] = Variant::fromLong(7); // Exrate 7 on ExpectedValue 101
    rows[2][2] = Variant::fromDouble(1234.5);
    rows[3][2] = Variant::fromLong(100);
    rows[3][3] = Variant::fromLong(7);
    f.load(rows);
    const Chart* c = f.chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->seriesCount(), 2);
    EXPECT_EQ(c->series(0)->Caption(), QStringLiteral("Forecast of 2003-01-02, revision 1"));
    EXPECT_EQ(c->series(1)->Caption(), QStringLiteral("Forecast of 2003-01-03, revision 2"));
    QStringList cats;
    for (const Variant& v : c->categories())
        cats << v.displayText();
    EXPECT_EQ(cats, (QStringList{"January 2003", "Feb", "Mar"}));
    // An Exrate multiplies the expected value, 101 * 7 = 707. The February value 1234.5 has no
    // Exrate and is charted as it is.
    EXPECT_EQ(c->value(0, 0), Variant::fromDouble(707));
    EXPECT_EQ(c->value(1, 1), Variant::fromDouble(700)) << "Exrate 7 x 100";
    EXPECT_EQ(c->value(0, 1), Variant::fromDouble(1234.5));
    EXPECT_EQ(c->Legend().Position(), legendposition::Bottom);
    EXPECT_EQ(c->Legend().Font().Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(c->valueAxis().HasTitle());
    EXPECT_EQ(c->categoryAxis().Title().Caption(), QStringLiteral("Period"));

    // The element is built by hand as a pointer over February's first series would give it. The
    // label needs the full period name, so the short category "Feb" has to be traced back to
    // February 2003.
    const ChartElement point = ChartElement::point(0, 1, Variant::fromString(QStringLiteral("Forecast of 2003-01-02, revision 1")),
                                                   Variant::fromString(QStringLiteral("Feb")), Variant::fromDouble(1234.5));
    EXPECT_EQ(f.chart.pointText(point), QStringLiteral("Period:February 2003\nSale:$1,234.50"));
    // InitDisplay has to run for the new measure to reach the label. A quantity then shows neither
    // the currency symbol nor decimals, although the symbol is still set.
    f.chart.setDestinationType(Enum_Quantity);
    f.chart.InitDisplay();
    EXPECT_EQ(f.chart.pointText(ChartElement::point(0, 0, Variant(), Variant::fromString(QStringLiteral("January 2003")),
                                                    Variant::fromLong(12))),
              QStringLiteral("Period:January 2003\nSale:12"));
    // A title that no block carries gives 0.0 rather than a report.
    EXPECT_EQ(f.chart.DateOfTitle(QStringLiteral("nowhere")), 0.0);

    f.chart.typeList()->setCurrentIndex(1);
    f.chart.DisplayChartInit();
    EXPECT_EQ(f.chart.chartView()->space().firstChart()->Type(), charttype::Line);
    f.chart.typeList()->setCurrentIndex(2);
    f.chart.DisplayChartInit();
    EXPECT_EQ(f.chart.chartView()->space().firstChart()->Type(), charttype::SmoothLine);
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

TEST(ForecastChartTest, ChineseQuarterLabelAndLegendFont)
{
    Fixture f(qv::text::Language::Chinese);
    // Interval, measure and caption are set before the rows are loaded, so the one build uses all
    // three. The row gives a ForecastNumber of 12 and leaves ExpectedValue empty, as the measure
    // is the quantity.
    f.chart.setStatIntervalType(Enum_Quarter);
    f.chart.setDestinationType(Enum_Quantity);
    f.chart.setDestinationCaption(QStringLiteral("数量"));
    f.load({{day(2003, 1, 1), Variant::fromLong(1), Variant(), Variant(), Variant::fromLong(12), day(2003, 1, 2), Variant::fromLong(1)}});
    const Chart* c = f.chart.chartView()->space().firstChart();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Legend().Font().Name(), QStringLiteral("宋体"));
    EXPECT_EQ(c->Legend().Font().Size(), 8.0);
    ASSERT_EQ(c->seriesCount(), 1);
    EXPECT_EQ(c->series(0)->Caption(), QStringLiteral("2003-01-02 的预测（第 1 版）"));
    // value(0) gives an empty string if the table has no rows, so a failed load shows as a
    // mismatch and does not stop the run. The title read here is then handed to the label, which
    // has to recognise it.
    const QString title = column(f.chart, "DateTitle").value(0);
    EXPECT_EQ(title, QStringLiteral("2003年1季度"));
    EXPECT_EQ(f.chart.pointText(ChartElement::point(0, 0, Variant(), Variant::fromString(title), Variant::fromLong(12))),
              QStringLiteral("日期:2003年1季度\n数量:12"));
}

// The header texts before the host names the member, measure and period, and the ones a stored
// chart without them reads back, are in the user's language.
TEST(ForecastChartTest, TheHeadersAreInTheUsersLanguage)
{
    const struct {
        qv::text::Language language;
        // Each fixed heading is followed by the text it introduces, so the replaceable texts sit
        // at 1, 3 and 5.
        QStringList headers;
    } cases[] = {
        {qv::text::Language::English, {"Member:", "Administrator", "Show:", "Sale", "Forecast:", "Month"}},
        {qv::text::Language::Chinese, {"成员：", "管理员", "显示：", "销售", "预测：", "月"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers.first().toStdString());
        Fixture f(c.language);
        const auto shown = [](const ForecastChart& chart) {
            QStringList texts;
            for (const QLabel* label : {chart.memberLabel(), chart.destinationLabel(), chart.forecastLabel()})
                texts << label->text();
            return texts;
        };
        QStringList heads;
        // The children come in no order worth relying on, so both lists are sorted. Other labels
        // are skipped, while a heading shown twice would make the list too long and fail.
        for (QLabel* label : f.chart.findChildren<QLabel*>()) {
            if (c.headers.contains(label->text()))
                heads << label->text();
        }
        heads.sort();
        QStringList expected = c.headers;
        expected.sort();
        EXPECT_EQ(heads, expected);
        EXPECT_EQ(shown(f.chart), (QStringList{c.headers.at(1), c.headers.at(3), c.headers.at(5)}));
        ChartPropertyBag bag;
        f.chart.WriteProperties(bag);
        EXPECT_FALSE(bag.keys().contains(QStringLiteral("MemberCaption"))) << "the default is not stored";
        ForecastChart fresh;
        // A different caption is set first, so reading a bag without that entry has to put the
        // default back and cannot pass by leaving the text alone.
        fresh.setMemberCaption(QStringLiteral("someone"));
        fresh.ReadProperties(bag);
        EXPECT_EQ(shown(fresh), shown(f.chart));
    }
}

TEST(ForecastChartTest, AwkwardDataIsHandledSoundly)
{
    Fixture f;
    // No CloseTime anywhere: an empty chart and no box.
    f.load({{Variant(), Variant::fromLong(1), Variant::fromLong(1), Variant(), Variant(), Variant(), Variant()}});
    EXPECT_EQ(f.chart.VersionCount(), 0);
    EXPECT_EQ(f.chart.chartView()->space().Charts().Count(), 0);
    EXPECT_TRUE(f.scope.port->records().isEmpty());

    // More rows in a period than there are versions: the extra rows are left out quietly; Forecast 0
    // or empty rows are not charted but still widen the range.
    auto rows = versionRows(QDate(2003, 1, 1), 2);
    // February already has its two rows, so this third one finds no place in the block. The value
    // 999 occurs nowhere else and would give it away.
    rows.append({day(2003, 2, 1), Variant::fromLong(1), Variant::fromLong(999), Variant(), Variant(), day(2003, 1, 9), Variant::fromLong(3)});
    // Forecast 0 keeps this row out of the chart, yet its April date stretches the range to 4
    // periods, and so the table to 4 * 2 = 8 rows.
    rows.append({day(2003, 4, 1), Variant::fromLong(0), Variant::fromLong(5), Variant(), Variant(), day(2003, 1, 2), Variant::fromLong(1)});
    f.load(rows);
    EXPECT_EQ(f.chart.PeriodCount(), 4);
    EXPECT_EQ(f.chart.PeriodTable()->Rows(), 8);
    EXPECT_FALSE(column(f.chart, "ExpectedValue").contains(QStringLiteral("999")));
    // January and February fill rows 1 to 4; the blocks left for March and April have no titles.
    EXPECT_EQ(column(f.chart, "DateTitle").mid(4), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(f.scope.port->records().isEmpty());

    // Paging after the kind and measure changed without a refresh uses what the table was built with.
    f.chart.setDisplayColsNumber(2);
    f.chart.InitDisplay();
    // No InitDisplay follows these two settings, so the table is still one of months. Position 2
    // must therefore start at February; counting in years would give another date.
    f.chart.setStatIntervalType(Enum_Year);
    f.chart.setDestinationType(Enum_Quantity);
    f.chart.pageBar()->setValue(2);
    EXPECT_EQ(column(f.chart, "Date").value(0), QStringLiteral("2003-02-01"));
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

TEST(ForecastChartTest, CaptionsLayoutAndStoredProperties)
{
    ControlTestScope scope;
    ForecastChart chart;
    chart.resize(661, 267);
    chart.show();
    // The setter keeps the number within 1 to 12, and the bar's page step follows the number kept,
    // not the one asked for: 13 gives 12 in both places.
    for (const auto& [in, out] : {std::pair{0, 1}, {-3, 1}, {13, 12}, {12, 12}}) {
        chart.setDisplayColsNumber(in);
        EXPECT_EQ(chart.DisplayColsNumber(), out);
        EXPECT_EQ(chart.pageBar()->pageStep(), out);
    }
    // The header texts are laid out from left to right, so the places are noted before the
    // member's name grows and pushes the two after it.
    const int showLeft = chart.destinationLabel()->x();
    const int forecastLeft = chart.forecastLabel()->x();
    chart.setMemberCaption(QStringLiteral("A much longer member name"));
    EXPECT_GT(chart.destinationLabel()->x(), showLeft);
    EXPECT_GT(chart.forecastLabel()->x(), forecastLeft);
    const int moved = chart.forecastLabel()->x();
    chart.setForecastCaption(QStringLiteral("Quarter"));
    EXPECT_EQ(chart.forecastLabel()->x(), moved) << "the last caption moves nothing";
    EXPECT_EQ(chart.StatIntervalType(), Enum_Month) << "captions are display texts only";

    QSignalSpy switches(&chart, &ForecastChart::SwitchCommand);
    chart.switchButton()->click();
    EXPECT_EQ(switches.count(), 1);

    ForecastChart fresh;
    fresh.ReadProperties(ChartPropertyBag());
    EXPECT_EQ(fresh.Caption(), QStringLiteral("Business"));
    EXPECT_EQ(fresh.FontSize(), 8.0);
    ChartPropertyBag bag;
    chart.setSymbol(QStringLiteral("$"));
    chart.WriteProperties(bag);
    // The loop above left 12 columns, which differs from the default of 8, so the number is
    // stored. The destination caption was not touched and has no entry.
    EXPECT_EQ(bag.keys(), (QStringList{"Caption", "MemberCaption", "ForecastCaption", "CaptionFont", "Symbol",
                                       "DisplayColsNumber"}));
    // Overwrites the stored 12 with 20, a number the setter would have cut to 12.
    bag.WriteProperty(QStringLiteral("DisplayColsNumber"), Variant::fromLong(20), Variant::fromLong(8));
    fresh.ReadProperties(bag);
    EXPECT_EQ(fresh.DisplayColsNumber(), 20) << "a stored number is taken as it stands";
    EXPECT_EQ(fresh.MemberCaption(), QStringLiteral("A much longer member name"));
    EXPECT_EQ(fresh.Symbol(), QStringLiteral("$"));
}

TEST(ForecastChartTest, DrawnControlMatchesItsPicture)
{
    Fixture f;
    f.chart.setSymbol(QStringLiteral("$"));
    // Ten months from October 2002 run over the year's end, where the titles change form.
    f.load(versionRows(QDate(2002, 10, 1), 10));
    testing::expectGolden(f.chart.grab().toImage(), QStringLiteral("control-forecast-en.png"));
}

} // namespace
} // namespace qv::charts
