// The calendar's periods by scope, the occurrence rows of a fetch, and the insert form of an
// appointment row, without a server.
#include "calendarperiod.h"
#include "clscalendar.h"

#include "datevalue.h"

#include <gtest/gtest.h>

namespace qv::calendar {
namespace {

// Gives a date at midnight, the form in which these tests fill the start day and end day columns.
// value() unwraps the conversion's result, so callers pass real calendar dates.
Variant day(int y, int m, int d)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}
// Every time is put on the same base day, dates::epoch(), so two values differ by their clock time
// alone. The tests use it for start times and also for durations, where 1:00 stands for one hour.
Variant timeOfDay(int h, int m)
{
    return Variant::fromDate(dates::fromDateTime(dates::epoch(), QTime(h, m)).value());
}

TEST(CalendarPeriodTest, EachScopeFetchesItsDaysWeeksOrMonth)
{
    // The end is the first day after the period, so a single day runs from 4 June to 5 June. Weeks
    // start on Monday: 4 June 2003 is a Wednesday and its week is 2 June up to 9 June. Scope 3
    // widens the month to whole weeks: 1 June is a Sunday, so it starts on Monday 26 May, and 30
    // June is a Monday, so it ends before 7 July.
    const struct {
        const char* name;
        qint32 scope;
        QDate date;
        QDate first;
        QDate end;
    } cases[] = {
        {"day", 1, {2003, 6, 4}, {2003, 6, 4}, {2003, 6, 5}},
        {"week", 2, {2003, 6, 4}, {2003, 6, 2}, {2003, 6, 9}},
        {"week as a list", 4, {2003, 6, 4}, {2003, 6, 2}, {2003, 6, 9}},
        {"weeks of the month", 3, {2003, 6, 4}, {2003, 5, 26}, {2003, 7, 7}},
        {"month", 5, {2003, 6, 4}, {2003, 6, 1}, {2003, 7, 1}},
        {"month of 31 January", 5, {2003, 1, 31}, {2003, 1, 1}, {2003, 2, 1}},
        {"weeks of January across the year", 3, {2003, 1, 31}, {2002, 12, 30}, {2003, 2, 3}},
        {"a Sunday ends its week", 2, {2003, 6, 8}, {2003, 6, 2}, {2003, 6, 9}},
        {"a Monday starts its week", 2, {2003, 6, 9}, {2003, 6, 9}, {2003, 6, 16}},
    };
    for (const auto& c : cases) {
        const std::optional<CalendarPeriod> period = periodOf(c.scope, c.date);
        // The assertion must come before the dereferences below, as an empty optional has no dates
        // to read. It leaves the whole test, so the cases after a failing one don't run.
        ASSERT_TRUE(period) << c.name;
        EXPECT_EQ(period->first, c.first) << c.name;
        EXPECT_EQ(period->end, c.end) << c.name;
    }
    // The scopes run from 1 to 5. Their neighbours on both sides, and an invalid date with a valid
    // scope, give no period instead of a default one.
    EXPECT_FALSE(periodOf(0, QDate(2003, 6, 4)));
    EXPECT_FALSE(periodOf(6, QDate(2003, 6, 4)));
    EXPECT_FALSE(periodOf(1, QDate()));
}

TEST(CalendarPeriodTest, TheConditionSelectsThePeriodAndTheSeriesThatOverlapIt)
{
    // The first branch takes rows that start in the period, the second series that start before
    // its end and last at least to its first day, such as one from 1 May to 5 June. The
    // parentheses around both matter: "and" binds tighter than "or", so without them the actor
    // would restrict only the series. Dates are written month first, and the text is compared
    // whole, blanks included.
    EXPECT_EQ(fetchCondition({QDate(2003, 6, 2), QDate(2003, 6, 9)}, 7),
              QStringLiteral("((F_ACTESDATE>='06/02/2003 0:0:0' and F_ACTESDATE<'06/09/2003 0:0:0') or "
                             "(F_ACTNEEDREPT=1 and (F_ACTESDATE<'06/09/2003 0:0:0' and "
                             "F_ACTREPTEDATE>='06/02/2003 0:0:0'))) and F_ACTORID=7"));
}

// A fetch with the calendar's columns that the expansion reads, and a name.
Recordset fetch()
{
    // The column order is part of the contract here: add() fills the row by position, rowsOf()
    // reads columns 0 and 1, and the sort test names its keys by index.
    return Recordset({{QStringLiteral("F_ACTID"), VarType::String, 36, true},
                      {QStringLiteral("F_ACTESDATE"), VarType::Date, 8, true},
                      {QStringLiteral("F_ACTESTIME"), VarType::Date, 8, true},
                      {QStringLiteral("ACT_DURATION"), VarType::Date, 8, true},
                      {QStringLiteral("F_ACTNEEDREPT"), VarType::Boolean, 1, true},
                      {QStringLiteral("F_ACTREPTIDX"), VarType::Long, 4, true},
                      {QStringLiteral("F_ACTREPTEDATE"), VarType::Date, 8, true}});
}

// Appends one row with a fixed duration of one hour. Code and end day default to null, which suits
// single appointments. A failed assertion returns only from this helper, not from the test that
// called it.
void add(Recordset& rs, const char* key, const Variant& start, const Variant& at, bool repeats,
         const Variant& code = Variant::null(), const Variant& until = Variant::null())
{
    ASSERT_TRUE(rs.appendRow({Variant::fromString(QLatin1String(key)), start, at, timeOfDay(1, 0),
                              Variant::fromBoolean(repeats), code, until})
                    .ok());
}

// "key day" of every row.
QStringList rowsOf(const Recordset& rs)
{
    // Keeps the rows in their order, so comparing two of these lists checks sequence as well as
    // content. The time of day is left out.
    QStringList out;
    for (int row = 0; row < rs.recordCount(); ++row)
        out << rs.value(row, 0).displayText() + u' '
                + dates::toDate(rs.value(row, 1).toDate().value()).toString(QStringLiteral("yyyy-MM-dd"));
    return out;
}

TEST(CalendarPeriodTest, ASeriesGivesOneRowPerOccurrenceInThePeriod)
{
    // The end day itself still counts: weekly from 1 May falls on 29 May and 5 June, and 5 June is
    // kept. Monthly steps are counted from the first day, so 31 January gives 28 February and then
    // 31 March; stepping on from 28 February would give 28 March. A series without an end, or with
    // one before its start, gives no rows and no error.
    const struct {
        const char* name;
        Variant start;
        Variant code;
        Variant until;
        CalendarPeriod period;
        QStringList rows;
    } cases[] = {
        {"weekly up to its end day", day(2003, 5, 1), Variant::fromLong(2), day(2003, 6, 5),
         {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {QStringLiteral("s 2003-06-05")}},
        {"an end before the start", day(2003, 6, 4), Variant::fromLong(1), day(2003, 6, 3),
         {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {}},
        {"no end", day(2003, 6, 4), Variant::fromLong(1), Variant::null(), {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {}},
        {"monthly from 31 January counts months from its first day", day(2003, 1, 31), Variant::fromLong(3),
         day(2003, 12, 31), {QDate(2003, 2, 1), QDate(2003, 4, 1)},
         {QStringLiteral("s 2003-02-28"), QStringLiteral("s 2003-03-31")}},
        {"daily inside the period only", day(2003, 5, 30), Variant::fromLong(1), day(2003, 6, 3),
         {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {QStringLiteral("s 2003-06-02"), QStringLiteral("s 2003-06-03")}},
        {"an unknown frequency shows its first day", day(2003, 6, 3), Variant::fromLong(9), day(2003, 6, 30),
         {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {QStringLiteral("s 2003-06-03")}},
        {"an unknown frequency begun before the period", day(2003, 5, 3), Variant::null(), day(2003, 6, 30),
         {QDate(2003, 6, 2), QDate(2003, 6, 9)}, {}},
    };
    for (const auto& c : cases) {
        Recordset rs = fetch();
        // Each case has a recordset of its own, so the rows that come out belong to this one
        // series.
        add(rs, "s", c.start, timeOfDay(9, 0), true, c.code, c.until);
        const Result<Recordset> rows = expandAppointments(rs, c.period);
        ASSERT_TRUE(rows.ok()) << c.name;
        EXPECT_EQ(rowsOf(rows.value()), c.rows) << c.name;
    }
}

TEST(CalendarPeriodTest, RowsAreSortedByDayAndTimeAndSinglesStayAsTheyAre)
{
    Recordset rs = fetch();
    // The rows are added out of order on purpose. On 3 June the expected order is 8:00, 10:00,
    // 15:00, with the series' occurrence between the two singles. The series starts on 1 June,
    // before the period, so only 2 and 3 June appear.
    add(rs, "late", day(2003, 6, 3), timeOfDay(15, 0), false);
    add(rs, "daily", day(2003, 6, 1), timeOfDay(10, 0), true, Variant::fromLong(1), day(2003, 6, 3));
    add(rs, "early", day(2003, 6, 3), timeOfDay(8, 0), false);
    // A row whose flag is off is a single appointment, whatever its repeat columns say.
    add(rs, "flag off", day(2003, 6, 2), timeOfDay(7, 0), false, Variant::fromLong(1), day(2003, 6, 30));
    const Result<Recordset> rows = expandAppointments(rs, {QDate(2003, 6, 2), QDate(2003, 6, 9)});
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rowsOf(rows.value()), (QStringList{"flag off 2003-06-02", "daily 2003-06-02", "early 2003-06-03",
                                                 "daily 2003-06-03", "late 2003-06-03"}));
    // Expansion changes the number of rows but keeps the column definitions of the fetch.
    EXPECT_EQ(rows.value().fields(), rs.fields());

    // A recordset that lacks the columns the expansion reads is answered with an error, not with
    // an empty result.
    Recordset without({{QStringLiteral("F_ACTID"), VarType::String, 36, true}});
    EXPECT_EQ(expandAppointments(without, {QDate(2003, 6, 2), QDate(2003, 6, 9)}).error().number, err::ItemNotFound);
}

TEST(CalendarPeriodTest, TheOrderIsTheRecordsetSortOfTheKeysWhateverTheirKinds)
{
    // Start times missing for some rows, equal keys, durations as dates or as texts (a computed
    // column may answer texts): the rows come out as Recordset::sort orders them, ties as fetched.
    // Texts in upper and lower case, one the start of another, beyond ASCII, or a column of texts
    // and numbers mixed, each keep sortCompare's order.
    enum class Lengths { Dates, Texts, CaseAndPrefixes, BeyondAscii, TextsAndNumbers };
    const struct {
        const char* name;
        Lengths lengths;
    } cases[] = {{"date durations", Lengths::Dates},
                 {"text durations", Lengths::Texts},
                 {"texts of both cases and prefixes", Lengths::CaseAndPrefixes},
                 {"texts beyond ASCII", Lengths::BeyondAscii},
                 {"texts and numbers", Lengths::TextsAndNumbers}};
    const QString words[] = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("ba"), QStringLiteral("a")};
    // The last two texts order differently by the measure used: U+1F600 is stored in UTF-16 as a
    // pair beginning with D83D, below FF21 by code unit but above it by code point.
    const QString wide[] = {QStringLiteral("\u00e9"), QStringLiteral("e"), QStringLiteral("\U0001F600"), QStringLiteral("\uFF21")};
    for (const auto& c : cases) {
        Recordset rs = fetch();
        // The remainders mix the keys: every seventh row has no start time, every fifth is a daily
        // series, and days and hours cycle by 4 and 3.
        for (int i = 0; i < 40; ++i) {
            const Variant at = i % 7 == 0 ? Variant::null() : timeOfDay(8 + i % 3, 0);
            Variant length;
            switch (c.lengths) {
            case Lengths::Dates: length = timeOfDay(0, i % 4 * 15); break;
            case Lengths::Texts: length = Variant::fromString(QStringLiteral("0:%1").arg(i % 4 * 15)); break;
            case Lengths::CaseAndPrefixes: length = Variant::fromString(words[i % 4]); break;
            case Lengths::BeyondAscii: length = Variant::fromString(wide[i % 4]); break;
            case Lengths::TextsAndNumbers:
                length = i % 2 == 0 ? Variant::fromString(words[i % 4]) : Variant::fromLong(i % 3);
                break;
            }
            const bool repeats = i % 5 == 0;
            // A series' end day uses i % 6 and its start i % 4, so lengths vary: r5 runs from 3 to
            // 7 June and gives five rows, while r30 would end on 2 June before starting on 4 June
            // and gives none.
            ASSERT_TRUE(rs.appendRow({Variant::fromString(QStringLiteral("r%1").arg(i)), day(2003, 6, 2 + i % 4), at, length,
                                      Variant::fromBoolean(repeats), repeats ? Variant::fromLong(1) : Variant::null(),
                                      repeats ? day(2003, 6, 2 + i % 6) : Variant::null()})
                            .ok());
        }
        const Result<Recordset> rows = expandAppointments(rs, {QDate(2003, 6, 2), QDate(2003, 6, 9)});
        ASSERT_TRUE(rows.ok()) << c.name;
        Recordset sorted = rows.value();
        // The keys are start day, start time, duration and the series' end day. Sorting the
        // expanded rows again must leave them where they are.
        ASSERT_TRUE(sorted.sort({SortKey{1}, SortKey{2}, SortKey{3}, SortKey{6}}).ok());
        EXPECT_EQ(rowsOf(rows.value()), rowsOf(sorted)) << c.name;
        // The series add more rows than they lose, 49 from 40, which shows that occurrences took
        // part in the ordering.
        EXPECT_GT(rows.value().recordCount(), rs.recordCount()) << c.name;
        // Among equal keys the fetch's order stays: r1 and r13 share every key.
        const QStringList shown = rowsOf(rows.value());
        // 13 is 1 plus 12, a multiple of both 3 and 4, so the two rows agree in day, hour and
        // length in every case. Neither index divides by 5 or 7, so both are singles with a start
        // time.
        EXPECT_LT(shown.indexOf(QStringLiteral("r1 2003-06-03")), shown.indexOf(QStringLiteral("r13 2003-06-03")))
            << c.name;
    }
}

TEST(CalendarPeriodTest, TheInsertFormNamesTheAssignmentOfOwnAndOthersCalendars)
{
    // The actor and the user are both 5, which gives assignment type 1 and no F_ACTASSPSNID
    // column. The empty column list must not leave a stray comma.
    const ClsCalendar::InsertForm own =
        ClsCalendar::insertForm(QStringLiteral("K"), QStringLiteral("'06/04/2003',Null"), QString(),
                                QStringLiteral("Null"), QStringLiteral("Null"), 5, 5);
    EXPECT_EQ(own.columns, QStringLiteral("F_ACTID,F_ACTESDATE,F_ACTREPTEDATE,F_ACTPLANLOAD,F_ACTREALLOAD,"
                                          "F_ACTASSTYPEIDX,F_ACTORID"));
    EXPECT_EQ(own.values, QStringLiteral("'K','06/04/2003',Null,Null,Null,1,5"));

    // Actor 2 differs from user 5, so the type becomes 3 and the user goes into F_ACTASSPSNID. The
    // values text begins with the two dates, whose columns the form names itself; further values
    // must match the given column list in order, as 'Visit' does F_ACTNAME.
    const ClsCalendar::InsertForm others =
        ClsCalendar::insertForm(QStringLiteral("K"), QStringLiteral("'06/04/2003',Null,'Visit'"),
                                QStringLiteral("F_ACTNAME"), QStringLiteral("60"), QStringLiteral("Null"), 2, 5);
    EXPECT_EQ(others.columns, QStringLiteral("F_ACTID,F_ACTESDATE,F_ACTREPTEDATE,F_ACTNAME,F_ACTPLANLOAD,"
                                             "F_ACTREALLOAD,F_ACTASSTYPEIDX,F_ACTASSPSNID,F_ACTORID"));
    // Only the key is quoted by the form. The other values appear as they were passed, so the
    // caller supplies them as finished SQL literals.
    EXPECT_EQ(others.values, QStringLiteral("'K','06/04/2003',Null,'Visit',60,Null,3,5,2"));
}

} // namespace
} // namespace qv::calendar
