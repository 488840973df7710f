// The business chart: period counts and the range, the period table's titles and sums, the scroll
// bar's range and paging, the value-axis titles, the lists and their events, the drawn chart, the
// value label's texts, the layout and the sound handling of failures and very long ranges.
#include "business.h"
#include "chartregistry.h"
#include "clsfields.h"
#include "controlfixture.h"
#include "controlharness.h"
#include "datevalue.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace qv::charts {
namespace {

using testing::ControlTestScope;
namespace fx = fixture;

// The day number of a calendar date, with the time of day in its fraction. The date must be valid,
// as the result is unwrapped without a check.
double dayAt(int y, int m, int d, int h = 0, int min = 0)
{
    return qv::dates::fromDateTime(QDate(y, m, d), QTime(h, min)).value();
}

Variant date(int y, int m, int d, int h = 0, int min = 0)
{
    return Variant::fromDate(dayAt(y, m, d, h, min));
}

// opportunity() returns its values in exactly this order, so a column added or moved here has to
// be added or moved there too.
const QStringList kBusinessColumns{"CreateTime", "CloseTime",     "Revenue",   "Exrate",
                                   "Forecast",   "ExpectedValue", "UserDefine"};

// One opportunity: created at created, closing at closed, with the five amounts.
QList<Variant> opportunity(Variant created, Variant closed = {}, Variant revenue = {}, Variant exrate = {},
                           Variant forecast = {}, Variant expected = {}, Variant own = {})
{
    // Arguments left out stay empty Variants, which stand for absent cells; a null cell has to be
    // passed as Variant::null().
    return {created, closed, revenue, exrate, forecast, expected, own};
}

// Members are built in the order written and end in reverse. The language scope therefore exists
// before the chart creates its texts, and the chart ends before the record set and the scope do.
struct BusinessFixture {
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    Business chart;

    explicit BusinessFixture(qv::text::Language language = qv::text::Language::English) : scope(language)
    {
        chart.resize(661, 267);
        chart.show();
        chart.setChartRecordset(&rs);
    }
    // Replaces the rows and raises the event the chart redraws on. A test that changes a single
    // cell afterwards has to raise the event itself, or make a choice or page move that reads the
    // cell.
    void load(const QList<QList<Variant>>& rows)
    {
        fx::fillRecordset(rs, kBusinessColumns, rows);
        rs.CallUserEvent();
    }
    // Reads the chart's period table, not the opportunities, as display texts. Rows count from 1,
    // and the table holds just the periods on display: eight rows when 20 days are paged by 8.
    QStringList column(const char* name) const
    {
        QStringList out;
        qv::datasource::ClsRecordset* t = chart.PeriodRecordset();
        auto* f = t->Item(QString::fromLatin1(name));
        for (qint32 r = 1; r <= t->Rows(); ++r)
            out.append(f->GetValue(r).displayText());
        return out;
    }
    // The category labels of the drawn chart, to compare with the table's titles; the list is
    // empty when nothing is drawn.
    QStringList categories() const
    {
        QStringList out;
        if (const Chart* c = chart.chartView()->space().firstChart())
            for (const Variant& v : c->categories())
                out.append(v.displayText());
        return out;
    }
};

// A count is the number of calendar periods touched, both ends included, and not the time elapsed.
// 23:59 on 31 December 2002 and 00:01 on 1 January 2003 are two minutes apart, yet they touch two
// days, months, quarters and years; the week count stays 1, as both days lie between the same two
// Sundays.
TEST(BusinessPeriodsTest, PeriodCountsByKind)
{
    struct Case {
        double earliest, latest;
        qint64 day, week, month, quarter, year;
    };
    for (const Case& c : {Case{dayAt(2003, 5, 31), dayAt(2003, 6, 1), 2, 2, 2, 1, 1},
                          Case{dayAt(2002, 12, 31, 23, 59), dayAt(2003, 1, 1, 0, 1), 2, 1, 2, 2, 2},
                          Case{dayAt(2003, 6, 27, 10, 30), dayAt(2003, 6, 27, 8, 0), 1, 1, 1, 1, 1},
                          Case{dayAt(2003, 6, 28), dayAt(2003, 6, 29), 2, 2, 1, 1, 1},
                          Case{dayAt(2003, 3, 31), dayAt(2003, 4, 1), 2, 1, 2, 2, 1}}) {
        // The order follows the numeric values of PeriodKind, 0 for day up to 4 for year, because
        // the loop casts k to the kind. The entries of the chart's period list have the same
        // order.
        const qint64 expected[] = {c.day, c.week, c.month, c.quarter, c.year};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(periodCount(c.earliest, c.latest, PeriodKind(k)), expected[k])
                << qv::dates::toIsoText(c.earliest).toStdString() << " kind " << k;
    }
}

// Periods are compared by calendar, not by distance from their start: 08:00 on 28 June belongs to
// the day period that starts at 10:30. Month membership includes the year, so June 2004 is not in
// June 2003.
TEST(BusinessPeriodsTest, MembershipAndStepsAcrossDayZero)
{
    // Weeks begin on Sunday: Saturday 28 June 2003 is in the week of the 22nd, Sunday the 29th begins
    // its own; days compare by calendar day whatever the time.
    struct Case {
        double day, periodStart;
        PeriodKind kind;
        bool in;
    };
    for (const Case& c : {Case{dayAt(2003, 6, 28, 23, 59), dayAt(2003, 6, 22, 10, 30), PeriodKind::Week, true},
                          Case{dayAt(2003, 6, 29), dayAt(2003, 6, 22, 10, 30), PeriodKind::Week, false},
                          Case{dayAt(2003, 6, 29), dayAt(2003, 6, 29, 10, 30), PeriodKind::Week, true},
                          Case{dayAt(2003, 6, 28, 8), dayAt(2003, 6, 28, 10, 30), PeriodKind::Day, true},
                          Case{dayAt(2003, 9, 30), dayAt(2003, 7, 1), PeriodKind::Quarter, true},
                          Case{dayAt(2003, 10, 1), dayAt(2003, 7, 1), PeriodKind::Quarter, false},
                          Case{dayAt(2004, 6, 1), dayAt(2003, 6, 1), PeriodKind::Month, false}}) {
        EXPECT_EQ(inPeriod(c.day, c.periodStart, c.kind), c.in) << qv::dates::toIsoText(c.day).toStdString();
    }
    // A day period before day zero keeps its time of day when stepped across it.
    const double before = dayAt(1899, 12, 29, 6);
    // The second argument is the number of periods to move: 1 leads from 29 to 30 December 1899
    // and 2 to the 31st, with 06:00 kept both times.
    EXPECT_EQ(periodDate(before, 1, PeriodKind::Day).value(), dayAt(1899, 12, 30, 6));
    EXPECT_EQ(periodDate(before, 2, PeriodKind::Day).value(), dayAt(1899, 12, 31, 6));
    // A week base goes back to its Sunday and keeps the time, here from Friday the 27th to the
    // 22nd at 10:30. A quarter base is the first day of the quarter at midnight, so the time is
    // dropped.
    EXPECT_EQ(periodBase(dayAt(2003, 6, 27, 10, 30), PeriodKind::Week).value(), dayAt(2003, 6, 22, 10, 30));
    EXPECT_EQ(periodBase(dayAt(2003, 8, 27, 10, 30), PeriodKind::Quarter).value(), dayAt(2003, 7, 1));
    // Twelve months after January 9999 would be January of the year 10000. The step has to fail
    // with Overflow instead of returning some wrapped date.
    const auto past = periodDate(dayAt(9999, 1, 1), 12, PeriodKind::Month);
    ASSERT_FALSE(past.ok()) << "past the calendar's end";
    EXPECT_EQ(past.error().number, err::Overflow);
}

// The rows are deliberately out of date order, with empty and null dates between them, so neither
// the first row nor the last can be taken for an end of the range.
TEST(BusinessPeriodsTest, RangeSkipsUndatedRowsAndDefaultsToTheZeroDate)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    fx::fillRecordset(rs, kBusinessColumns,
                      {opportunity(Variant()), opportunity(Variant::null()), opportunity(date(2003, 7, 2, 9)),
                       opportunity(date(2003, 6, 27, 10, 30)), opportunity(Variant()), opportunity(date(2003, 6, 30))});
    const auto range = findPeriodRange(rs, QStringLiteral("CreateTime"), PeriodKind::Day);
    ASSERT_TRUE(range.ok());
    EXPECT_EQ(range.value().startDate, dayAt(2003, 6, 27, 10, 30));
    // From 27 June 10:30 to 2 July 09:00 less than five full days pass, but the calendar days 27,
    // 28, 29, 30, 1 and 2 make six periods.
    EXPECT_EQ(range.value().periodCount, 6);

    // opportunity() left CloseTime empty in these rows, so the search finds no date at all. That
    // is a valid result with one period, not a failure, and nothing may be reported for it.
    const auto none = findPeriodRange(rs, QStringLiteral("CloseTime"), PeriodKind::Week);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value().startDate, 0.0) << "no dated row: the zero date";
    EXPECT_EQ(none.value().periodCount, 1);
    EXPECT_TRUE(scope.port->records().isEmpty());
}

// The first row on display and the first row of a new month or year carry the long title, and the
// rows between them a short one. Quarters and years are written in full in each row. Taken for six
// days from 27 June, the month changes at the fifth row, which reads "July 1,2003".
TEST(BusinessChartTest, WorkedTitlesOfEveryKind)
{
    BusinessFixture f;
    f.chart.setDisplayColsNumber(6);
    // A start on Friday 27 June 2003 at 10:30 and a last row far enough for six periods of every kind.
    f.load({opportunity(date(2003, 6, 27, 10, 30)), opportunity(date(2009, 1, 1))});
    struct Case {
        int kind;
        QStringList titles;
    };
    for (const Case& c :
         {Case{0, {"June 27,2003", "28", "29", "30", "July 1,2003", "2"}},
          Case{1, {"June 22,2003", "Jun 29", "July 6,2003", "Jul 13", "Jul 20", "Jul 27"}},
          Case{2, {"June 2003", "Jul", "Aug", "Sep", "Oct", "Nov"}},
          Case{3, {"Q2 2003", "Q3 2003", "Q4 2003", "Q1 2004", "Q2 2004", "Q3 2004"}},
          Case{4, {"2003", "2004", "2005", "2006", "2007", "2008"}}}) {
        // Kind 0 is chosen already, so the first pass sets no new index and checks what load()
        // drew; the later passes redraw through the list's change.
        f.chart.byList()->setCurrentIndex(c.kind);
        EXPECT_EQ(f.column("DateTitle"), c.titles) << "kind " << c.kind;
        EXPECT_EQ(f.categories(), c.titles) << "kind " << c.kind;
    }
    f.chart.byList()->setCurrentIndex(0);
    EXPECT_EQ(f.column("Date").mid(0, 2), (QStringList{"2003-06-27 10:30:00", "2003-06-28 10:30:00"}))
        << "day periods keep the start's time of day";
    f.chart.byList()->setCurrentIndex(1);
    EXPECT_EQ(f.column("Date").value(0), QStringLiteral("2003-06-22 10:30:00"));
    f.chart.byList()->setCurrentIndex(2);
    // Month periods after the first begin on the first of the month without a time, unlike the day
    // and week periods above, which carry the 10:30 along.
    EXPECT_EQ(f.column("Date").value(1), QStringLiteral("2003-07-01"));

    // Paged to the third day: the first row on display carries the long title.
    f.chart.byList()->setCurrentIndex(0);
    // The bar's value is the 1-based number of the first period shown, so 3 starts two days after
    // the 27th.
    f.chart.pageBar()->setValue(3);
    EXPECT_EQ(f.chart.FirstPeriod(), 3);
    EXPECT_EQ(f.column("DateTitle"), (QStringList{"June 29,2003", "30", "July 1,2003", "2", "3", "4"}));
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// Checks the Chinese title forms, then the English month titles over a year end. The inner blocks
// end the first fixture, and its language scope with it, before the second one is built in
// English.
TEST(BusinessChartTest, ChineseTitlesAndMonthsAcrossAYearEnd)
{
    {
        BusinessFixture f(qv::text::Language::Chinese);
        f.chart.setDisplayColsNumber(6);
        f.load({opportunity(date(2003, 6, 27, 10, 30)), opportunity(date(2009, 1, 1))});
        EXPECT_EQ(f.column("DateTitle"), (QStringList{"2003年6月27日", "28", "29", "30", "2003年7月1日", "2"}));
        f.chart.byList()->setCurrentIndex(3);
        EXPECT_EQ(f.column("DateTitle").mid(0, 3), (QStringList{"2003年2季度", "2003年3季度", "2003年4季度"}));
        EXPECT_EQ(f.chart.byList()->itemText(3), QStringLiteral("季"));
    }
    {
        BusinessFixture f;
        f.chart.setDisplayColsNumber(4);
        // The kind is chosen before there are rows, so load() has to honour a choice made earlier.
        // November to February are four months and fill the four columns; January gets the long
        // title because the year changes there.
        f.chart.byList()->setCurrentIndex(2);
        f.load({opportunity(date(2003, 11, 5)), opportunity(date(2004, 2, 9))});
        EXPECT_EQ(f.column("DateTitle"), (QStringList{"November 2003", "Dec", "January 2004", "Feb"}));
    }
}

// The bar's maximum is the last position that still fills a page: periods minus page size plus 1.
// For 20 days and 8 columns that is 13, which shows days 13 to 20; for 9 days it is 2.
TEST(BusinessChartTest, ScrollRangeAndVisibility)
{
    BusinessFixture f;
    // Two rows, on the 1st and on the nth of January, are enough for a range of exactly n days; n
    // has to stay within the month.
    const auto days = [&f](int n) {
        f.load({opportunity(date(2003, 1, 1)), opportunity(date(2003, 1, n))});
    };
    days(20);
    EXPECT_EQ(f.chart.PeriodCount(), 20);
    EXPECT_EQ(f.chart.pageBar()->maximum(), 13);
    EXPECT_EQ(f.chart.pageBar()->pageStep(), 8);
    EXPECT_TRUE(f.chart.pageBar()->isVisibleTo(&f.chart));
    EXPECT_EQ(f.chart.PeriodRecordset()->Rows(), 8);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it, where the bar begins.
    EXPECT_EQ(f.chart.chartView()->geometry().bottom() + 1, f.chart.pageBar()->y()) << "the chart ends at the bar";

    f.chart.pageBar()->setValue(13);
    EXPECT_EQ(f.column("DateTitle").last(), QStringLiteral("20")) << "the last position shows the last periods";

    // The bar stood at 13 before this load. A range that fits on one page has to bring it back to
    // 1 and hide it, although its maximum is left as it was.
    days(3);
    EXPECT_EQ(f.chart.pageBar()->maximum(), 13) << "a range within one page keeps the maximum";
    EXPECT_EQ(f.chart.pageBar()->value(), 1);
    EXPECT_EQ(f.chart.FirstPeriod(), 1);
    EXPECT_FALSE(f.chart.pageBar()->isVisibleTo(&f.chart));

    days(8);
    EXPECT_FALSE(f.chart.pageBar()->isVisibleTo(&f.chart)) << "exactly one page";
    EXPECT_EQ(f.chart.PeriodRecordset()->Rows(), 8);
    EXPECT_EQ(f.chart.chartView()->geometry().bottom(), f.chart.pageBar()->geometry().bottom())
        << "the chart covers the bar's place";
    days(9);
    EXPECT_TRUE(f.chart.pageBar()->isVisibleTo(&f.chart));
    EXPECT_EQ(f.chart.pageBar()->maximum(), 2);

    // No dated row: one period at the zero date.
    f.load({opportunity(Variant()), opportunity(Variant::null())});
    EXPECT_EQ(f.chart.PeriodCount(), 1);
    ASSERT_EQ(f.chart.PeriodRecordset()->Rows(), 1);
    EXPECT_EQ(f.chart.PeriodRecordset()->Item(QStringLiteral("Date"))->GetValue(1), Variant::fromDate(0));
    // The two undated rows belong to no period, not even to the one at the zero date, so its count
    // is 0.
    EXPECT_EQ(f.column("Number"), QStringList{"0"});
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// Guards the width of the period and scroll numbers. With 8 columns the range gives 33969 days and
// a maximum of 33962, above 32767, and the last page must still be reachable.
TEST(BusinessChartTest, MoreThanAPageRangeOfPeriodsStillPages)
{
    BusinessFixture f;
    // Days over ninety years: far past what a 16-bit scroll range holds.
    f.load({opportunity(date(1910, 1, 1)), opportunity(date(2003, 1, 1))});
    // daysTo() gives the difference between the dates; 1 is added because both end days count as
    // periods.
    const qint64 days = QDate(1910, 1, 1).daysTo(QDate(2003, 1, 1)) + 1;
    EXPECT_EQ(f.chart.PeriodCount(), days);
    EXPECT_GT(f.chart.pageBar()->maximum(), 32767);
    EXPECT_TRUE(f.scope.port->records().isEmpty()) << "no overflow report";
    f.chart.pageBar()->setValue(f.chart.pageBar()->maximum());
    EXPECT_EQ(f.column("Date").last(), QStringLiteral("2003-01-01"));
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// Covers the rules of summing: which rows are counted, when the rate applies, what an absent
// amount adds and what the averages divide by. The expected lists below hold one entry per day
// from 27 to 30 June.
TEST(BusinessChartTest, SumsPerPeriod)
{
    BusinessFixture f;
    const Variant one = Variant::fromLong(1);
    f.load({
        // Day 1 (the start, 10:30): converted and unconverted amounts.
        opportunity(date(2003, 6, 27, 10, 30), {}, Variant::fromLong(100), Variant::fromDouble(2), one, Variant::fromLong(50),
                    Variant::fromLong(7)),
        opportunity(date(2003, 6, 27, 18), {}, Variant::fromLong(10), {}, one, Variant::fromLong(5), Variant::fromLong(3)),
        // Day 2 at 08:00, before the periods' 10:30: counts in day 2. Revenue absent, still counted; a
        // forecast row without an expected value; Forecast 0 and absent are no forecast rows; the
        // rate never converts the user-defined value.
        opportunity(date(2003, 6, 28, 8), {}, {}, Variant::fromDouble(3), one, {}, Variant::fromLong(4)),
        opportunity(date(2003, 6, 28, 9), {}, Variant::fromLong(30), Variant::fromDouble(3), Variant::fromLong(0),
                    Variant::fromLong(99)),
        opportunity(date(2003, 6, 28, 9), {}, Variant::fromLong(30), {}, {}, Variant::fromLong(99)),
        // Day 4: nothing on day 3.
        opportunity(date(2003, 6, 30, 23, 59), {}, Variant::fromLong(1)),
        opportunity(Variant(), {}, Variant::fromLong(1000)),
    });
    // The row dated 08:00 on the 28th is counted by its calendar day, although the period itself
    // starts at 10:30. The undated row with revenue 1000 falls into no period and shows up in none
    // of the sums.
    EXPECT_EQ(f.column("Number"), (QStringList{"2", "3", "0", "1"}));
    // Day 1 is 100 times rate 2 plus 10 without a rate, which makes 210. Day 2 is nothing, 30
    // times 3 and 30, which makes 120.
    EXPECT_EQ(f.column("Revenue"), (QStringList{"210", "120", "0", "1"}));
    // The average divides by the number of rows, including those without revenue: 120 over 3 gives
    // 40 on day 2. The day without rows gives 0 and no division failure.
    EXPECT_EQ(f.column("AvgRevenue"), (QStringList{"105", "40", "0", "1"}));
    EXPECT_EQ(f.column("ForecastNumber"), (QStringList{"2", "1", "0", "0"}));
    // Expected values are converted like revenue and taken from forecast rows alone: 50 times 2
    // plus 5 gives 105, and over two forecast rows the average is 52.5. The two values of 99 on
    // day 2 stay out.
    EXPECT_EQ(f.column("ExpectedValue"), (QStringList{"105", "0", "0", "0"}));
    EXPECT_EQ(f.column("AvgExpectedValue"), (QStringList{"52.5", "0", "0", "0"}));
    EXPECT_EQ(f.column("UserDefine"), (QStringList{"10", "4", "0", "0"}));

    // By week the forecast sums start empty; the averages stay 0.
    f.chart.byList()->setCurrentIndex(1);
    // The 27th and 28th are a Friday and a Saturday in the week of 22 June, which makes five rows;
    // the 30th is in the week that begins on the 29th.
    EXPECT_EQ(f.column("Number"), (QStringList{"5", "1"}));
    // These dates fall in the weeks of 22 June and 6 July, with an empty week between them. The
    // forecast row has no expected value, so its count becomes 1 while its sum stays empty.
    f.load({opportunity(date(2003, 6, 27), {}, Variant::fromLong(5)), opportunity(date(2003, 7, 7), {}, {}, {}, one)});
    EXPECT_EQ(f.column("ForecastNumber"), (QStringList{"", "", "1"}));
    EXPECT_EQ(f.column("ExpectedValue"), (QStringList{"", "", ""}));
    EXPECT_EQ(f.column("AvgExpectedValue"), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(f.column("Number"), (QStringList{"1", "0", "1"}));
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// The value-axis title is set by a choice and kept until the next one. Money measures get the
// currency sign after their name, and counts do not.
TEST(BusinessChartTest, ValueAxisTitles)
{
    BusinessFixture f;
    f.chart.setSymbol(QStringLiteral("$"));
    f.load({opportunity(date(2003, 6, 27), {}, Variant::fromLong(5))});
    struct Case {
        int measure;
        const char* title;
    };
    // The cases begin with measure 1 because 0 is the measure already chosen, and setting the same
    // index again raises no change. Measure 6 comes last, since the checks after the loop need its
    // empty title still on the chart.
    for (const Case& c : {Case{1, "Opportunity Revenue$"}, Case{0, "Number of Opportunities"},
                          Case{5, "Avg Expected Value$"}, Case{3, "Number of Opportunities(Forecast)"},
                          Case{6, ""}}) {
        f.chart.showList()->setCurrentIndex(c.measure);
        EXPECT_EQ(f.chart.ValueAxisTitle(), QString::fromUtf8(c.title)) << c.measure;
    }
    const Chart* chart = f.chart.chartView()->space().firstChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->valueAxis().HasTitle()) << "an empty title is hidden";
    f.chart.byList()->setCurrentIndex(2);
    EXPECT_EQ(f.chart.ValueAxisTitle(), QStringLiteral("User Define Value")) << "a period choice titles the entry";

    f.chart.setUserDefine_DisplayName(QStringLiteral("Margin"));
    EXPECT_EQ(f.chart.showList()->count(), 7);
    EXPECT_EQ(f.chart.showList()->itemText(6), QStringLiteral("Margin"));
    // Naming the measure a second time must replace the entry again and not append another, so the
    // count stays at 7.
    f.chart.setUserDefine_DisplayName(QStringLiteral("Margin"));
    EXPECT_EQ(f.chart.showList()->count(), 7);
    EXPECT_EQ(f.chart.UserDefine_DisplayName(), QStringLiteral("Margin"));
    f.chart.showList()->setCurrentIndex(6);
    EXPECT_EQ(f.chart.ValueAxisTitle(), QStringLiteral("Margin"));
    // Fetched anew because the chart has been redrawn since the pointer was taken.
    chart = f.chart.chartView()->space().firstChart();
    EXPECT_EQ(chart->valueAxis().Title().Caption(), QStringLiteral("Margin"));
    EXPECT_EQ(chart->categoryAxis().Title().Caption(), QStringLiteral("Period"));

    // A new sign shows from the next choice on.
    f.chart.showList()->setCurrentIndex(1);
    f.chart.setSymbol(QStringLiteral("€"));
    EXPECT_EQ(f.chart.ValueAxisTitle(), QStringLiteral("Opportunity Revenue$"));
    f.chart.byDateList()->setCurrentIndex(1);
    EXPECT_EQ(f.chart.ValueAxisTitle(), QStringLiteral("Opportunity Revenue€"));
}

// A choice in one of the four chart lists starts again at period 1, while paging and member
// choices leave range and titles alone.
TEST(BusinessChartTest, ChoicesRedrawFromTheFirstPeriodAndMembersOnlyReport)
{
    BusinessFixture f;
    f.chart.setCaption(QStringLiteral("Opportunities"));
    f.load({opportunity(date(2003, 1, 1)), opportunity(date(2003, 1, 20))});
    // Moves away from the first period so that a return to it can be seen. The move needs a range
    // of more than one page and a bar that does not already stand at 5.
    const auto paged = [&f] {
        f.chart.pageBar()->setValue(5);
        EXPECT_EQ(f.categories().value(0), QStringLiteral("January 5,2003"));
    };
    struct Choice {
        QComboBox* list;
        int index;
        const char* first; // the first title after the choice
    };
    // The period list has to come last. In weeks, 1 to 20 January is just four periods from Sunday
    // 29 December 2002, which fit on one page, so paged() could not move to the fifth any more.
    for (const Choice& c : {Choice{f.chart.typeList(), 1, "January 1,2003"}, Choice{f.chart.showList(), 1, "January 1,2003"},
                            Choice{f.chart.byDateList(), 1, "January 1,2003"}, Choice{f.chart.byList(), 1, "December 29,2002"}}) {
        paged();
        // The close dates must be there before the choice, because it redraws at once; with none,
        // the range would shrink to the single period at the zero date. The row numbers passed to
        // SetValue() start at 1.
        if (c.list == f.chart.byDateList()) {
            // Close dates on the same days, so the range stays.
            f.rs.Item(QStringLiteral("CloseTime"))->SetValue(date(2003, 1, 1), 1);
            f.rs.Item(QStringLiteral("CloseTime"))->SetValue(date(2003, 1, 20), 2);
        }
        c.list->setCurrentIndex(c.index);
        EXPECT_EQ(f.chart.FirstPeriod(), 1) << c.list->objectName().toStdString();
        EXPECT_EQ(f.chart.pageBar()->value(), 1);
        EXPECT_EQ(f.categories().value(0), QString::fromLatin1(c.first)) << c.list->objectName().toStdString();
    }
    // Back to days, so that the range again has 20 periods and the page moves below have somewhere
    // to go.
    f.chart.byList()->setCurrentIndex(0);

    // Paging moves the window only: titles and range stay.
    f.chart.showList()->setCurrentIndex(0);
    const QString title = f.chart.ValueAxisTitle();
    const qint64 count = f.chart.PeriodCount();
    const double start = f.chart.StartDate();
    f.chart.pageBar()->setValue(7);
    EXPECT_EQ(f.chart.ValueAxisTitle(), title);
    EXPECT_EQ(f.chart.PeriodCount(), count);
    EXPECT_EQ(f.chart.StartDate(), start);
    EXPECT_EQ(f.chart.pageBar()->maximum(), 13);

    // A member choice raises MemberClick and draws nothing.
    f.chart.AddMember(QStringLiteral("Ann"));
    f.chart.AddMember(QStringLiteral("Bob"));
    EXPECT_EQ(f.chart.memberList()->currentIndex(), -1) << "adding chooses nothing";
    // Taken after the last page move, so a redraw caused by the member choice would show as a
    // changed revision.
    const quint64 revision = f.chart.chartView()->space().revision();
    QSignalSpy clicks(&f.chart, &Business::MemberClick);
    f.chart.memberList()->setCurrentIndex(1);
    // Stops the test here when the event is missing, since the next line reads the first recorded
    // signal.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(f.chart.chartView()->space().revision(), revision);
    EXPECT_EQ(f.chart.FirstPeriod(), 7);
    f.chart.ClearMember();
    EXPECT_EQ(clicks.count(), 1) << "emptying raises nothing";
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// A position outside the list is a success without an event, while a text that is no number is an
// error. Halves are rounded before choosing, so "1.5" means entry 2; "2.6" lies beyond the last
// entry, 2, and chooses nothing.
TEST(BusinessChartTest, SelectMemberIndexByText)
{
    ControlTestScope scope;
    Business chart;
    for (const char* m : {"Ann", "Bob", "Cy"})
        chart.AddMember(QString::fromLatin1(m));
    QSignalSpy clicks(&chart, &Business::MemberClick);
    struct Case {
        const char* text;
        int expected; // -1: no event
    };
    for (const Case& c : {Case{"3", -1}, Case{"2", 2}, Case{"-1", -1}, Case{"1.5", 2}, Case{"0.4", 0}, Case{"2.6", -1}}) {
        // Refilled for each case so that no member is chosen at the start. The texts "2" and "1.5"
        // both lead to entry 2, and the second would otherwise choose what is already chosen.
        chart.ClearMember();
        for (const char* m : {"Ann", "Bob", "Cy"})
            chart.AddMember(QString::fromLatin1(m));
        // Cleared after the refill, so that the count below belongs to the selection alone.
        clicks.clear();
        EXPECT_TRUE(chart.SelectMemberIndex(QString::fromLatin1(c.text)).ok()) << c.text;
        if (c.expected < 0) {
            EXPECT_EQ(clicks.count(), 0) << c.text;
        } else {
            ASSERT_EQ(clicks.count(), 1) << c.text;
            EXPECT_EQ(clicks.at(0).at(0).toInt(), c.expected) << c.text;
        }
    }
    const Status bad = chart.SelectMemberIndex(QStringLiteral("two"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().number, err::TypeMismatch);
}

// The column number is held within 1 to 12, and the bar's page step follows it. Without a data
// source, or with one that has no columns, choices and redraws must leave the chart space empty
// and report nothing.
TEST(BusinessChartTest, DisplayColumnsAndWithoutADataSource)
{
    ControlTestScope scope;
    Business chart;
    for (const auto& [in, out] : {std::pair{0, 1}, {-5, 1}, {13, 12}, {12, 12}}) {
        chart.setDisplayColsNumber(in);
        EXPECT_EQ(chart.DisplayColsNumber(), out);
        EXPECT_EQ(chart.pageBar()->pageStep(), out);
    }
    // New: every fixed list chose its first entry.
    EXPECT_EQ(chart.showList()->currentIndex(), 0);
    EXPECT_EQ(chart.byDateList()->currentIndex(), 0);
    EXPECT_EQ(chart.byList()->currentIndex(), 0);
    EXPECT_EQ(chart.typeList()->currentIndex(), 0);
    EXPECT_EQ(chart.typeList()->count(), 3);
    EXPECT_EQ(chart.ValueAxisTitle(), QStringLiteral("Number of Opportunities"));
    EXPECT_EQ(chart.CategoryAxisTitle(), QStringLiteral("Period"));
    EXPECT_EQ(chart.popupMenu()->actions().value(0)->text(), QStringLiteral("Copy as &Bitmap"));
    for (QComboBox* list : {chart.showList(), chart.byDateList(), chart.byList(), chart.typeList()}) {
        list->setCurrentIndex(1);
        EXPECT_EQ(chart.chartView()->space().Charts().Count(), 0);
    }
    EXPECT_TRUE(chart.InitDisplay().isEmpty());
    // A bound data source without columns or rows yet: an empty chart, no report.
    qv::datasource::ClsRecordset bare;
    chart.setChartRecordset(&bare);
    bare.CallUserEvent();
    EXPECT_EQ(chart.chartView()->space().Charts().Count(), 0);
    EXPECT_TRUE(scope.port->records().isEmpty());
    // The record set is declared after the chart and therefore ends before it, so the chart is
    // unbound first.
    chart.setChartRecordset(nullptr);
}

// The caption serves twice, as the chart's title and as the name of its one series. It is set
// before load(), so the first drawing already has it.
TEST(BusinessChartTest, ChartTypesTitlesAndSeries)
{
    BusinessFixture f;
    f.chart.setCaption(QStringLiteral("Opportunities"));
    f.load({opportunity(date(2003, 6, 27)), opportunity(date(2003, 6, 27)), opportunity(date(2003, 6, 29))});
    for (const auto& [index, type] : {std::pair{0, charttype::StackedColumn}, {1, charttype::Line}, {2, charttype::SmoothLine}}) {
        f.chart.typeList()->setCurrentIndex(index);
        const Chart* c = f.chart.chartView()->space().firstChart();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Type(), type);
        EXPECT_FALSE(c->HasLegend());
        EXPECT_EQ(c->Title().Caption(), QStringLiteral("Opportunities"));
        EXPECT_TRUE(c->Title().Font().Bold());
        ASSERT_EQ(c->seriesCount(), 1);
        EXPECT_EQ(c->series(0)->Caption(), QStringLiteral("Opportunities"));
        // The categories are 27, 28 and 29 June, so index 0 holds the two rows of the 27th and
        // index 2 the single row of the 29th.
        EXPECT_EQ(c->value(0, 0), Variant::fromLong(2));
        EXPECT_EQ(c->value(0, 2), Variant::fromLong(1));
    }
    // An empty caption must remove the title altogether instead of leaving a blank one.
    // InitDisplay() is called to draw the chart again with the new caption.
    f.chart.setCaption(QString());
    f.chart.InitDisplay();
    const Chart* c = f.chart.chartView()->space().firstChart();
    EXPECT_FALSE(c->HasTitle());
    EXPECT_EQ(c->series(0)->Caption(), QString());

    // Rows gone: the chart is emptied.
    f.load({});
    EXPECT_EQ(f.chart.chartView()->space().Charts().Count(), 0);
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// The label text joins the axis name and the point's title with the measure's name and value.
// Money gets the sign and two decimals, 1234.5 becoming "$1,234.50", and counts stay plain.
TEST(BusinessChartTest, ValueLabelTexts)
{
    BusinessFixture f;
    f.chart.setSymbol(QStringLiteral("$"));
    f.load({opportunity(date(2003, 6, 5), {}, Variant::fromDouble(1234.5)), opportunity(date(2003, 6, 7))});
    const ChartConstants c;
    // Builds a point without drawing one, so its title and value may differ from the loaded rows:
    // the count of 12 below matches no period of this data.
    const auto pointOf = [](const QString& title, Variant value) {
        return ChartElement::point(0, 0, Variant(), Variant::fromString(title), std::move(value));
    };
    f.chart.byList()->setCurrentIndex(2);
    f.chart.showList()->setCurrentIndex(1);
    EXPECT_EQ(f.chart.pointText(pointOf(QStringLiteral("June 2003"), Variant::fromDouble(1234.5))),
              QStringLiteral("Period:June 2003\r\nOpportunity Revenue:$1,234.50"));
    f.chart.byList()->setCurrentIndex(0);
    f.chart.showList()->setCurrentIndex(0);
    EXPECT_EQ(f.chart.pointText(pointOf(QStringLiteral("June 5,2003"), Variant::fromLong(12))),
              QStringLiteral("Period:June 5,2003\r\nNumber of Opportunities:12"));
    // The day titles from the 5th on are "June 5,2003", "6" and "7", so the bare number leads back
    // to the full date of the third row. A title that is not found gives 0.
    EXPECT_EQ(f.chart.PeriodDateByTitle(QStringLiteral("7")), dayAt(2003, 6, 7)) << "a day number's title";
    EXPECT_EQ(f.chart.PeriodDateByTitle(QStringLiteral("nowhere")), 0.0);
    f.chart.byList()->setCurrentIndex(1);
    // Both rows lie in the week that begins on Sunday 1 June. For weeks the label adds "Week of",
    // since the title by itself reads like a single day.
    EXPECT_EQ(f.chart.pointText(pointOf(QStringLiteral("June 1,2003"), Variant::fromLong(2))),
              QStringLiteral("Period:Week of June 1,2003\r\nNumber of Opportunities:2"));

    // Over a drawn point the label takes the text; over the plot background it is emptied.
    f.chart.byList()->setCurrentIndex(2);
    QApplication::processEvents();
    const ChartLayout& layout = f.chart.chartView()->currentLayout();
    ASSERT_FALSE(layout.points.isEmpty());
    // The middle of the drawn shape is a position sure to be within its bounds, whatever the
    // window style does to the chart's size.
    const QPoint inside = layout.points.first().shape.boundingRect().center().toPoint();
    f.chart.binding()->UpdateValueLabel(inside.x(), inside.y());
    EXPECT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("WCPoint"));
    EXPECT_EQ(f.chart.valueLabel()->caption(), QStringLiteral("Period:June 2003\r\nNumber of Opportunities:2"));
    f.chart.binding()->UpdateValueLabel(1, 1);
    EXPECT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("Point"));
    EXPECT_TRUE(f.chart.valueLabel()->caption().isEmpty());
    EXPECT_FALSE(f.chart.valueLabel()->isVisible());
    (void)c;
}

// Runs the value label through real mouse events, where the test above calls the binding directly.
TEST(BusinessChartTest, RightPressOnAPointShowsTheLabelUntilRelease)
{
    BusinessFixture f;
    f.chart.byList()->setCurrentIndex(2);
    f.load({opportunity(date(2003, 6, 5)), opportunity(date(2003, 6, 7))});
    // The window must be exposed and its events handled before the layout is read, because the
    // press position is taken from the drawn points.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.chart));
    QApplication::processEvents();
    const ChartLayout& layout = f.chart.chartView()->currentLayout();
    ASSERT_FALSE(layout.points.isEmpty());
    const QPoint point = layout.points.first().shape.boundingRect().center().toPoint();

    // With the focus the press shows the period and value at the pointer.
    f.chart.binding()->setHasFocus(true);
    QTest::mousePress(f.chart.chartView(), Qt::RightButton, {}, point);
    EXPECT_TRUE(f.chart.valueLabel()->isVisible());
    EXPECT_EQ(f.chart.valueLabel()->caption(), QStringLiteral("Period:June 2003\r\nNumber of Opportunities:2"));
    QTest::mouseRelease(f.chart.chartView(), Qt::RightButton, {}, point);
    EXPECT_FALSE(f.chart.valueLabel()->isVisible());
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

// Writes one control's properties into a bag and reads them into a new control. Restoring the
// column number must also set the bar's page step, and the user-defined name comes back empty
// because it is not among the keys.
TEST(BusinessChartTest, StoredProperties)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    Business chart;
    chart.setSymbol(QStringLiteral("$"));
    chart.setDisplayColsNumber(5);
    chart.setUserDefine_DisplayName(QStringLiteral("Margin"));
    chart.setChartRecordset(&rs);
    ChartPropertyBag bag;
    chart.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"CaptionFont", "Symbol", "ChartRecordset", "DisplayColsNumber"}))
        << "the user-defined name is not stored";
    Business back;
    back.ReadProperties(bag);
    EXPECT_EQ(back.Symbol(), QStringLiteral("$"));
    EXPECT_EQ(back.DisplayColsNumber(), 5);
    EXPECT_EQ(back.pageBar()->pageStep(), 5);
    EXPECT_EQ(back.UserDefine_DisplayName(), QString());
}

// May lies in the second quarter. The quarter's title is used in the label as it stands, without
// the addition that weeks get.
TEST(BusinessChartTest, ChineseQuarterLabel)
{
    BusinessFixture f(qv::text::Language::Chinese);
    f.chart.byList()->setCurrentIndex(3);
    f.load({opportunity(date(2003, 5, 5))});
    EXPECT_EQ(f.chart.pointText(ChartElement::point(0, 0, Variant(), Variant::fromString(QStringLiteral("2003年2季度")),
                                                     Variant::fromLong(1))),
              QStringLiteral("日期:2003年2季度\r\n商机数量:1"));
}

// One failure has to give one report from the chart, whichever path met it. The recorded titles
// show who reported: "Item" is the data source's lookup, and "DisplayChartInit" the drawing cycle.
TEST(BusinessChartTest, FailuresAreReportedOnce)
{
    BusinessFixture f;
    // No "Revenue" column: the data source says so, then the cycle reports once.
    fx::fillRecordset(f.rs, {"CreateTime", "CloseTime"}, {{date(2003, 1, 1), Variant()}, {date(2003, 1, 20), Variant()}});
    f.rs.CallUserEvent();
    EXPECT_EQ(f.scope.titles(), (QStringList{"Item", "DisplayChartInit"}));

    // A failure on the paging path set off inside the cycle (a rate that is no number in the first
    // window) is reported once, under the cycle's title.
    f.scope.port->clear();
    const QList<QList<Variant>> rows{opportunity(date(2003, 1, 1), {}, Variant::fromLong(5)),
                                     opportunity(date(2003, 1, 20), {}, Variant::fromLong(5))};
    f.load(rows);
    // Leaves the bar away from 1. The next cycle then has to set it back, and that change of value
    // is what starts the paging path inside the cycle.
    f.chart.pageBar()->setValue(4);
    ASSERT_TRUE(f.scope.port->records().isEmpty());
    f.rs.Item(QStringLiteral("Exrate"))->SetValue(Variant::fromString(QStringLiteral("abc")), 1);
    f.rs.CallUserEvent();
    EXPECT_EQ(f.scope.titles(), QStringList{"DisplayChartInit"});

    // A user's page move that fails is reported under the same title.
    f.scope.port->clear();
    f.load(rows);
    // Row 2 is dated 20 January, outside the first window of 1 to 8 January. No event is raised
    // here, so the bad rate is first met when the bar moves to 13 and shows days 13 to 20.
    f.rs.Item(QStringLiteral("Exrate"))->SetValue(Variant::fromString(QStringLiteral("abc")), 2);
    f.chart.pageBar()->setValue(13);
    EXPECT_EQ(f.scope.titles(), QStringList{"DisplayChartInit"});
}

// Checks the pixel positions of the selection row and chart, then how the registry counts the
// controls and names the current one.
TEST(BusinessChartTest, LayoutFocusAndClassState)
{
    ControlTestScope scope;
    // The counts are compared with this starting value, so the test does not depend on controls
    // that may be alive elsewhere.
    const int before = ChartRegistry::instance().LiveCount(QStringLiteral("Business"));
    // Held by pointer so that it can be ended in the middle of the test, while the second control
    // still lives.
    auto chart = std::make_unique<Business>();
    chart->resize(661, 267);
    chart->show();
    EXPECT_EQ(ChartRegistry::instance().LiveCount(QStringLiteral("Business")), before + 1);
    EXPECT_EQ(ChartRegistry::instance().CurrentChart(QStringLiteral("Business")), chart->binding());

    // The selection row: 3 pixels between items, each list right after its label, all centred on the
    // band above the caption's bottom.
    const QLabel* cap = chart->captionLabel();
    EXPECT_EQ(chart->memberLabel()->x(), cap->x() + cap->width() + 3);
    // QRect::right() is the last column inside the rectangle; adding 1 gives the first one after
    // it, so the list touches its label. The 3 added in other checks is the gap between items.
    EXPECT_EQ(chart->memberList()->x(), chart->memberLabel()->geometry().right() + 1);
    EXPECT_EQ(chart->showLabel()->x(), chart->memberList()->geometry().right() + 1 + 3);
    EXPECT_EQ(chart->showList()->x(), chart->showLabel()->geometry().right() + 1);
    EXPECT_EQ(chart->byDateList()->x(), chart->showList()->geometry().right() + 1 + 3);
    EXPECT_EQ(chart->byList()->x(), chart->byDateList()->geometry().right() + 1 + 3);
    EXPECT_EQ(chart->typeList()->x(), chart->byList()->geometry().right() + 1 + 3);
    const int C = cap->y() + cap->height();
    EXPECT_EQ(chart->showList()->y(), (C - chart->showList()->height()) / 2);
    EXPECT_EQ(chart->zoomButton()->x(), chart->width() - chart->zoomButton()->width() - 3);
    // The view begins 3 pixels below the caption and ends 3 above the control's lower edge. At a
    // height of 267 its last row is 263, the same as the bar's, as no rows are loaded and the bar
    // needs no room.
    EXPECT_EQ(chart->chartView()->geometry(), QRect(3, C + 3, chart->width() - 6, chart->height() - (C + 6)));
    EXPECT_EQ(chart->pageBar()->geometry().bottom(), chart->height() - 3 - 1);

    // Too small to lay out: the row stays where it was.
    const QPoint row = chart->showList()->pos();
    const QRect view = chart->chartView()->geometry();
    chart->resize(50, 300);
    EXPECT_EQ(chart->showList()->pos(), row);
    EXPECT_EQ(chart->chartView()->geometry(), view);

    // A second control shown takes over; hiding it leaves none current; ending both counts down.
    Business second;
    second.show();
    EXPECT_EQ(ChartRegistry::instance().CurrentChart(QStringLiteral("Business")), second.binding());
    second.hide();
    // The first control is still shown at this point, but it does not become current again by
    // itself.
    EXPECT_EQ(ChartRegistry::instance().CurrentChart(QStringLiteral("Business")), nullptr);
    chart.reset();
    // The second control is hidden and not ended, so it still counts: hiding changes the current
    // chart, not the number alive.
    EXPECT_EQ(ChartRegistry::instance().LiveCount(QStringLiteral("Business")), before + 1);
}

// Twenty days are loaded because one page would hide the bar, and a hidden widget cannot take the
// focus.
TEST(BusinessChartTest, ScrollBarHandsTheFocusToTheChart)
{
    BusinessFixture f;
    f.chart.activateWindow();
    f.load({opportunity(date(2003, 1, 1)), opportunity(date(2003, 1, 20))});
    ASSERT_TRUE(f.chart.pageBar()->isVisible());
    f.chart.pageBar()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(f.chart.pageBar()->hasFocus());
    // Without an active window Qt has no focus widget, which depends on the platform the test runs
    // on; the target is compared just when there is one.
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), f.chart.chartView());
    }
}

// Compares the whole control, selection row included, with stored pictures. The names follow the
// order of the type list, and type 0 is already chosen, so the first picture shows what the event
// drew.
TEST(BusinessChartTest, DrawnChartsMatchTheirPictures)
{
    BusinessFixture f;
    f.chart.setSymbol(QStringLiteral("$"));
    fx::fillOpportunities(f.rs);
    f.chart.byList()->setCurrentIndex(2);
    f.chart.showList()->setCurrentIndex(1);
    f.rs.CallUserEvent();
    const char* names[] = {"business-bar-en.png", "business-line-en.png", "business-smoothline-en.png"};
    for (int type = 0; type < 3; ++type) {
        f.chart.typeList()->setCurrentIndex(type);
        testing::expectGolden(f.chart.grab().toImage(), QString::fromLatin1(names[type]));
    }
    EXPECT_TRUE(f.scope.port->records().isEmpty());
}

} // namespace
} // namespace qv::charts
