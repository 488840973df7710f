// The calendar loader: which occurrences of recurring activities fall in the report's range, how the
// month steps land, what odd rows contribute, and the sorted list and count it hands back.
#include "mdlrecordset.h"
#include "recordfixture.h"

namespace qv::reports::test {
namespace {

using namespace mdlRecordSet;

// activity() fills its rows by position, so the order of these names has to match the order of its
// eight values. A column moved here without moving its value there would put, say, the last
// repetition under the start date.
const QStringList kColumns{"F_ACTNAME", "F_ACTNEEDREPT", "F_ACTREPTIDX", "F_ACTESDATE", "F_ACTREPTEDATE",
                           "F_ACTESTIME", "F_ACTEETIME", "F_ACTCOMMENT"};

// The two time texts are constants, separate from any time of day held in start, so a test can
// tell which of the two a record shows. One-off rows pass needRepeat 0 and may leave kind and last
// Null; recurring rows need both to yield anything.
QList<Variant> activity(const char* name, Variant needRepeat, Variant kind, Variant start, Variant last)
{
    return {S(name), needRepeat, kind, start, last, S("09:00"), S("10:00"), N()};
}

// "name date" of each record, in list order.
QStringList listed()
{
    QStringList out;
    for (const auto& r : reportState().ReportRecords)
        out.append(r->item4 + u' ' + r->item1);
    return out;
}

class CalendarLoader : public LoaderTest {
protected:
    // These values stay in the shared report state until the next call or TearDown, so each load()
    // uses the latest range. Leaving out sort also clears a sort order set earlier in the same
    // test.
    void range(QDate begin, QDate end, const char* sort = "")
    {
        reportState().ReportBeginDate = begin;
        reportState().ReportEndDate = end;
        reportState().ReportSortOrder = QString::fromUtf8(sort);
    }
    // The recordset is taken by value because the loader replaces its argument with the rows it
    // made. The caller's variable keeps the activities and can be loaded again, as the sorting
    // test does three times.
    QStringList load(Recordset rs, qint32* countOut = nullptr)
    {
        // No row count can be -7, so a loader that left the count unwritten would fail the
        // comparisons below.
        qint32 count = -7;
        LoadCalendarRecords(rs, count);
        EXPECT_EQ(count, rs.recordCount());
        EXPECT_EQ(count, reportState().ReportRecords.size());
        EXPECT_TRUE(rs.eof()) << "left after its last row";
        if (countOut)
            *countOut = count;
        // The return value holds just names and dates; the loader's output is kept here for tests
        // that look at its columns and cells.
        m_last = rs;
        return listed();
    }
    Recordset m_last;
};

TEST_F(CalendarLoader, ListsOccurrencesInsideTheRange)
{
    struct Case {
        const char* name;
        QList<Variant> row;
        QStringList expected;
    };
    // End is exclusive while the last repetition is inclusive: the first case stops at 5 March,
    // the second still lists 3 March. There the occurrence is at 09:00 and the last repetition at
    // midnight, so it is the day that decides, not the time. The weekly case starts on Tuesday 4
    // November 2025; 17 weeks later is 3 March 2026, and the next step, 10 March, is past End.
    range(QDate(2026, 3, 2), QDate(2026, 3, 6));
    const Case cases[] = {
        {"daily from Begin at 09:00, not on End",
         activity("d", L(1), L(1), Day(2026, 3, 2, 9), Day(2026, 12, 31)),
         {"d 2026-03-02", "d 2026-03-03", "d 2026-03-04", "d 2026-03-05"}},
        {"daily up to and including the last repetition",
         activity("d", L(1), L(1), Day(2026, 2, 20, 9), Day(2026, 3, 3)),
         {"d 2026-03-02", "d 2026-03-03"}},
        {"weekly started months before Begin", activity("w", L(1), L(2), Day(2025, 11, 4, 14), Day(2027, 1, 1)),
         {"w 2026-03-03"}},
        {"start after the last repetition", activity("x", L(1), L(1), Day(2026, 3, 3), Day(2026, 3, 2)), {}},
        {"Null kind", activity("n", L(1), N(), Day(2026, 3, 3), Day(2026, 3, 9)), {}},
        {"kind outside 1 to 6", activity("k", L(1), L(7), Day(2026, 3, 3), Day(2026, 3, 9)), {}},
        {"Null start", activity("s", L(1), L(1), N(), Day(2026, 3, 9)), {}},
        {"Null last repetition", activity("l", L(1), L(1), Day(2026, 3, 3), N()), {}},
        {"one-off as stored, time included, whatever its date",
         activity("o", L(0), N(), Day(2020, 1, 1, 8, 30), N()), {"o 2020-01-01 08:30:00"}},
    };
    // Each activity is loaded alone, so a row that should give nothing can't hide behind another
    // row's records. The count checks in load() then expect 0 for it as well.
    for (const Case& c : cases)
        EXPECT_EQ(load(table(kColumns, {c.row})), c.expected) << c.name;
}

// Each date is the first occurrence plus a number of whole months, cut back to the month's last
// day where needed. Stepping from the previous date instead would turn 31 January, 28 February
// into 28 March, where 31 March is expected.
TEST_F(CalendarLoader, MonthStepsCountFromTheFirstOccurrence)
{
    struct Case {
        const char* name;
        // Kinds 3, 4, 5 and 6 step by 1, 3, 6 and 12 months. From 31 August 2019, 78 monthly steps
        // reach February 2026 and give the 28th, and the 79th gives 31 March again.
        int kind;
        QDate start;
        QDate begin;
        QDate end;
        QStringList expected;
    };
    const Case cases[] = {
        {"monthly from 31 January", 3, QDate(2026, 1, 31), QDate(2026, 1, 1), QDate(2026, 6, 1),
         {"m 2026-01-31", "m 2026-02-28", "m 2026-03-31", "m 2026-04-30", "m 2026-05-31"}},
        {"monthly in a leap year", 3, QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 4, 1),
         {"m 2024-02-29", "m 2024-03-31"}},
        {"monthly begun years ago", 3, QDate(2019, 8, 31), QDate(2026, 2, 1), QDate(2026, 4, 1),
         {"m 2026-02-28", "m 2026-03-31"}},
        {"quarterly", 4, QDate(2025, 11, 30), QDate(2026, 1, 1), QDate(2026, 12, 31),
         {"m 2026-02-28", "m 2026-05-30", "m 2026-08-30", "m 2026-11-30"}},
        {"half-yearly", 5, QDate(2025, 8, 31), QDate(2026, 1, 1), QDate(2027, 1, 1), {"m 2026-02-28", "m 2026-08-31"}},
        {"yearly from 29 February", 6, QDate(2024, 2, 29), QDate(2024, 1, 1), QDate(2029, 1, 1),
         {"m 2024-02-29", "m 2025-02-28", "m 2026-02-28", "m 2027-02-28", "m 2028-02-29"}},
    };
    for (const Case& c : cases) {
        range(c.begin, c.end);
        // The start carries 09:00, yet the expected texts have no time: an occurrence is listed by
        // its date. The last repetition in 2099 lies past every End in the table, so the range
        // alone closes each series.
        const Variant start = Variant::fromDate(dates::fromDateTime(c.start, QTime(9, 0)).value());
        EXPECT_EQ(load(table(kColumns, {activity("m", L(1), L(c.kind), start, Day(2099, 1, 1))})), c.expected) << c.name;
    }
}

TEST_F(CalendarLoader, SortsListsAndCountsEveryRow)
{
    range(QDate(2026, 3, 2), QDate(2026, 3, 5));
    // Four rows give four records: one for each one-off, none for the Null kind, and two for the
    // daily series, which starts a day before Begin and ends on 3 March. The names are out of
    // alphabetical order, so an unwanted sort by name would show.
    Recordset rs = table(kColumns, {activity("b once", L(0), N(), Day(2026, 3, 4, 9), N()),
                                    activity("skip", L(1), N(), Day(2026, 3, 2), Day(2026, 3, 9)),
                                    activity("a daily", L(1), L(1), Day(2026, 3, 1, 9), Day(2026, 3, 3)),
                                    activity("c once", L(0), N(), Day(2026, 3, 2, 9), N())});
    EXPECT_EQ(load(rs), (QStringList{"b once 2026-03-04 09:00:00", "c once 2026-03-02 09:00:00", "a daily 2026-03-02",
                                     "a daily 2026-03-03"}))
        << "no sort order: one-off rows, then the occurrences; the Null kind skipped and later rows still read";
    // Index 2 is the first occurrence after the two one-off records. Its times come from the
    // activity's text columns, so each occurrence repeats them.
    const auto& first = reportState().ReportRecords.at(2);
    EXPECT_EQ(first->item2, QStringLiteral("09:00"));
    EXPECT_EQ(first->item3, QStringLiteral("10:00"));
    expectEmptyBeyond(reportState().ReportRecords, 5);
    EXPECT_EQ(m_last.fields(), rs.fields()) << "the detail's columns";
    // Counting from zero, this is F_ACTNEEDREPT in the row of "c once": the output keeps the
    // stored flag of a one-off row.
    EXPECT_EQ(m_last.value(1, 1).toLong().value(), 0);

    // On equal dates the descending name would put "c once" before "a daily". The occurrence comes
    // first because its date has no time of day and so is earlier than 2 March 09:00.
    range(QDate(2026, 3, 2), QDate(2026, 3, 5), "F_ACTESDATE ASC, F_ACTNAME DESC");
    EXPECT_EQ(load(rs), (QStringList{"a daily 2026-03-02", "c once 2026-03-02 09:00:00", "a daily 2026-03-03",
                                     "b once 2026-03-04 09:00:00"}));
    range(QDate(2026, 3, 2), QDate(2026, 3, 5), "F_NOSUCH DESC");
    EXPECT_EQ(load(rs).size(), 4) << "an unreadable sort order keeps the listing order";

    // Fed its own output, every occurrence is a recurring activity starting on its own date.
    range(QDate(2026, 3, 2), QDate(2026, 3, 5));
    Recordset once = table(kColumns, {activity("a", L(1), L(1), Day(2026, 3, 2), Day(2026, 3, 3))});
    qint32 count = 0;
    // The loader is called directly here because load() works on its own copy and would not hand
    // the output rows back in this variable.
    LoadCalendarRecords(once, count);
    EXPECT_EQ(count, 2);
    (void)once.moveFirst();
    LoadCalendarRecords(once, count);
    EXPECT_EQ(count, 3) << "2 Mar gives 2 and 3 Mar, 3 Mar gives itself";
}

TEST_F(CalendarLoader, EmptyOrUnreadableInputGivesNothing)
{
    range(QDate(2026, 3, 2), QDate(2026, 3, 5));
    // A leftover record makes the empty result below prove that the list is cleared, not just left
    // alone.
    reportState().ReportRecords = {std::make_shared<clsGetRecord>()};
    qint32 count = -1;
    EXPECT_TRUE(load(table(kColumns, {}), &count).isEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_last.fieldCount(), kColumns.size());
    Recordset closed;
    LoadCalendarRecords(closed, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
    // Without F_ACTNEEDREPT neither filter can be read, so no row is listed at all rather than twice.
    EXPECT_TRUE(load(table({"F_ACTNAME", "F_ACTESDATE"}, {{S("a"), Day(2026, 3, 3)}})).isEmpty());
}

TEST_F(CalendarLoader, LongSeriesEndAndStayBounded)
{
    // A daily series from the first valid year, read over one week: only the week's rows are made.
    range(QDate(2026, 3, 2), QDate(2026, 3, 9));
    // More than 700,000 daily steps lie between the start and Begin, so reaching the range has to
    // cost no record per step. The seven rows are 2 to 8 March; 9 March is End and is left out
    // even though these occurrences are at midnight.
    EXPECT_EQ(load(table(kColumns, {activity("old", L(1), L(1), Day(100, 1, 1), Day(9999, 12, 31))})).size(), 7);
    // A series that runs into the end of the calendar stops there.
    range(QDate(9999, 12, 1), QDate(9999, 12, 31));
    // Nine yearly steps from 15 December 9990 reach 15 December 9999, the one date in range. The
    // next step would fall in the year 10000, past the last date a Date value can hold, so the
    // loop must end there without an error.
    EXPECT_EQ(load(table(kColumns, {activity("end", L(1), L(6), Day(9990, 12, 15), Day(9999, 12, 31))})).size(), 1);
}

} // namespace
} // namespace qv::reports::test
