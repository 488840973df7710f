// Which starts one check alarms: the window table of single activities and series, and which server
// minutes each check examines.
#include "alarmfixture.h"
#include "alarmwindow.h"

namespace qv::alerts::test {
namespace {

// One row of the single-activity table. lead is a QTime read as a length of time, so QTime(0, 15)
// means fifteen minutes; server is the server's clock as a day value, seconds included.
struct SingleCase {
    const char* name;
    QTime lead;
    double server;
    Activity activity;
    bool due;
};

TEST(AlarmWindow, SingleActivitiesAreDueWhenTheirStartLessTheLeadFallsInTheServerMinute)
{
    // The first row shows the reckoning: 10:00:37 counts as minute 10:00, and a start at 10:15
    // less fifteen minutes is 10:00 too, so it is due. One minute later the same start is missed,
    // since 10:01 is compared with 10:00.
    const std::vector<SingleCase> cases{
        {"a quarter hour ahead", QTime(0, 15), DayAt(2025, 3, 4, 10, 0, 37),
         {.startDate = At(2025, 3, 4), .startTime = Clock(10, 15)}, true},
        {"a quarter hour ahead, at the minute's first second", QTime(0, 15), DayAt(2025, 3, 4, 10, 0, 0),
         {.startDate = At(2025, 3, 4), .startTime = Clock(10, 15)}, true},
        {"a quarter hour ahead, one minute later", QTime(0, 15), DayAt(2025, 3, 4, 10, 1, 0),
         {.startDate = At(2025, 3, 4), .startTime = Clock(10, 15)}, false},
        {"no lead: the next minute is not due", QTime(0, 0), DayAt(2025, 3, 4, 10, 0, 59),
         {.startDate = At(2025, 3, 4), .startTime = Clock(10, 1)}, false},
        {"no lead: this minute is due", QTime(0, 0), DayAt(2025, 3, 4, 10, 0, 59),
         {.startDate = At(2025, 3, 4), .startTime = Clock(10, 0)}, true},
        {"a planned start counts to the minute", QTime(0, 15), DayAt(2025, 3, 4, 10, 0, 12),
         {.plannedStart = At(2025, 3, 4, 10, 15, 40)}, true},
        {"a start date without time falls back to the planned start", QTime(0, 0), DayAt(2025, 3, 4, 9, 30, 0),
         {.startDate = At(2025, 3, 4), .plannedStart = At(2025, 3, 4, 9, 30)}, true},
        {"the start date's own time of day is not used", QTime(0, 0), DayAt(2025, 3, 4, 8, 0, 0),
         {.startDate = At(2025, 3, 4, 8, 0), .startTime = Clock(11, 0)}, false},
        {"nothing to start from", QTime(0, 0), DayAt(2025, 3, 4, 10, 0, 0), {}, false},
        {"a lead across midnight", QTime(1, 0), DayAt(2025, 3, 4, 23, 30, 5),
         {.startDate = At(2025, 3, 5), .startTime = Clock(0, 30)}, true},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dereferenced unchecked, so every server value in the table has to be one
        // that minuteOfDay can convert.
        const Minute now = *minuteOfDay(c.server);
        // First and last minute are the same, which makes the window exactly one server minute,
        // moved by the lead.
        const AlarmWindow window = windowOf(now, now, leadMinutes(c.lead));
        const auto start = singleStart(c.activity.startDate, c.activity.startTime, c.activity.plannedStart);
        // An activity with neither a usable start nor a planned one yields no start; the test on
        // start then gives false before anything is dereferenced.
        EXPECT_EQ(start && window.contains(*start), c.due);
    }
}

// There is no lead here: every series case is checked with lead 0, so an occurrence is due only in
// its own minute.
struct SeriesCase {
    const char* name;
    double server;
    Activity activity;
    bool due;
};

TEST(AlarmWindow, SeriesAreDueOnTheirOccurrencesUpToTheirLastDay)
{
    // Starting on the 31st makes the short months matter: February has no such day, so the
    // occurrence is expected on the 28th, or the 29th in 2028, and must not spill over into March.
    const Activity monthly{.startDate = At(2025, 1, 31), .startTime = Clock(9, 0), .repeatCode = Variant::fromByte(3),
                           .repeatEnd = At(2025, 12, 31)};
    const Activity daily{.startDate = At(2025, 3, 1), .startTime = Clock(9, 0), .repeatCode = Variant::fromByte(1),
                         .repeatEnd = At(2025, 3, 5)};
    // The variants below copy the daily series and change one field each, so a different outcome
    // can only come from that field.
    Activity openEnded = daily;
    openEnded.repeatEnd = None();
    Activity endsBeforeItStarts = daily;
    // The last day, 20 February, lies before the start on 1 March, so not even the first
    // occurrence may be due.
    endsBeforeItStarts.repeatEnd = At(2025, 2, 20);
    Activity unknownCode = daily;
    unknownCode.repeatCode = Variant::fromByte(9);
    const std::vector<SeriesCase> cases{
        {"monthly from 31 January falls on 28 February", DayAt(2025, 2, 28, 9, 0, 30), monthly, true},
        {"and in a leap year on 29 February", DayAt(2028, 2, 29, 9, 0, 30),
         {.startDate = At(2028, 1, 31), .startTime = Clock(9, 0), .repeatCode = Variant::fromByte(3),
          .repeatEnd = At(2028, 12, 31)},
         true},
        {"not on 31 February's neighbour 3 March", DayAt(2025, 3, 3, 9, 0, 0), monthly, false},
        {"the first occurrence itself", DayAt(2025, 3, 1, 9, 0, 0), daily, true},
        {"another minute of an occurrence day", DayAt(2025, 3, 2, 9, 1, 0), daily, false},
        {"an occurrence on the last repeat day", DayAt(2025, 3, 5, 9, 0, 10), daily, true},
        {"the day after the last repeat day", DayAt(2025, 3, 6, 9, 0, 0), daily, false},
        {"before the first occurrence", DayAt(2025, 2, 28, 9, 0, 0), daily, false},
        {"an empty repeat end", DayAt(2025, 3, 2, 9, 0, 0), openEnded, false},
        {"a last day before the first occurrence", DayAt(2025, 3, 1, 9, 0, 0), endsBeforeItStarts, false},
        {"a code without a step: its first occurrence", DayAt(2025, 3, 1, 9, 0, 0), unknownCode, true},
        {"a code without a step: no later one", DayAt(2025, 3, 2, 9, 0, 0), unknownCode, false},
        {"no repeat code", DayAt(2025, 3, 1, 9, 0, 0),
         {.startDate = At(2025, 3, 1), .startTime = Clock(9, 0), .repeatEnd = At(2025, 3, 5)}, false},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Minute now = *minuteOfDay(c.server);
        EXPECT_EQ(seriesDue(c.activity.repeatCode, c.activity.startDate, c.activity.startTime, c.activity.repeatEnd,
                            windowOf(now, now, 0)),
                  c.due);
    }
}

TEST(AlarmWindow, AWindowOfSeveralMinutesFindsAnOccurrenceInAnyOfThem)
{
    // The window runs from 8:58 to 9:01, so the 9:00 occurrence lies inside it and on neither
    // edge.
    const Minute first = *minuteOfDay(DayAt(2025, 3, 2, 8, 58));
    const Minute last = *minuteOfDay(DayAt(2025, 3, 2, 9, 1));
    EXPECT_TRUE(seriesDue(Variant::fromByte(1), At(2025, 3, 1), Clock(9, 0), At(2025, 3, 5), windowOf(first, last, 0)));
    // The repeat end of 31 March is far off, so it cannot be the reason for the refusal: with code
    // 2 a series begun on 1 March has no occurrence on 2 March.
    EXPECT_FALSE(seriesDue(Variant::fromByte(2), At(2025, 3, 1), Clock(9, 0), At(2025, 3, 31), windowOf(first, last, 0)));
}

TEST(AlarmWindow, EveryServerMinuteIsExaminedOnce)
{
    // The expectations build on each other and must keep their order: toExamine only answers which
    // minutes are open, while examined records how far the checks have come.
    MinuteTracker tracker;
    const Minute ten = *minuteOfDay(DayAt(2025, 3, 4, 10, 0, 10));
    EXPECT_EQ(tracker.toExamine(ten), (MinuteTracker::Span{ten, ten})) << "the first check examines its minute alone";
    tracker.examined(ten);
    EXPECT_EQ(tracker.toExamine(ten), std::nullopt) << "a second tick in the same minute examines nothing";
    // With 10:00 examined and the clock at 10:03, the span is 10:01 to 10:03: the minute already
    // done is left out and the skipped ones are caught up.
    EXPECT_EQ(tracker.toExamine(ten + 3), (MinuteTracker::Span{ten + 1, ten + 3})) << "a jump covers every minute";
    tracker.examined(ten + 3);
    // The clock now reads 9:00 although 10:03 was examined. The tracker starts again with the
    // present minute alone, as on a first check.
    EXPECT_EQ(tracker.toExamine(ten - 60), (MinuteTracker::Span{ten - 60, ten - 60})) << "a clock set back";
}

TEST(AlarmWindow, TicksFollowTheServersMinuteBoundary)
{
    // The wait is the rest of the minute plus half a second, so the tick lands just after the
    // boundary: at second 45, 15 s are left, giving 15'500 ms. On the boundary itself a whole
    // minute is waited.
    EXPECT_EQ(msToNextMinute(DayAt(2025, 3, 4, 10, 0, 0)), 60'500);
    EXPECT_EQ(msToNextMinute(DayAt(2025, 3, 4, 10, 0, 45)), 15'500);
    EXPECT_EQ(msToNextMinute(DayAt(2025, 3, 4, 10, 0, 59)), 1'500);
}

} // namespace
} // namespace qv::alerts::test
