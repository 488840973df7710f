// The due check over a session from memory: what it asks the server, the due list it answers, and
// how it behaves from tick to tick (jumps of the server's clock, two ticks in one minute, failures).
#include "alarmfixture.h"
#include "clientalarm.h"
#include "mdlprocessalert.h"

#include <QRegularExpression>

namespace qv::alerts::test {
namespace {

struct Shown {
    QString title;
    ErrorInfo error;
};

class AlarmCheck : public ::testing::Test {
protected:
    // The lambda writes into the fixture's own list, so errors can be read after the check
    // returned, and their number shows which ones were held back.
    MdlProcessAlert::ErrorShower recorder()
    {
        return [this](const QString& title, const ErrorInfo& error) { shown.push_back({title, error}); };
    }
    // The tasks named in the window's text, in order.
    static QStringList tasks(const QString& text)
    {
        QStringList names;
        // The name ends at the CR of its line, so the capture holds the name alone, without the
        // line end.
        const QRegularExpression task(QStringLiteral("Task: ([^\\r]*)\\r\\n"));
        for (auto it = task.globalMatch(text); it.hasNext();)
            names << it.next().captured(1);
        return names;
    }

    FakeAlarmSource source;
    std::vector<Shown> shown;
    // With no lead the window is just the examined minutes. The tests pass a lambda that reads
    // this member, so a change made between two checks counts at the next one.
    QTime lead = QTime(0, 0);
};

// Compares the text of the conditions character by character, along with the order of the reads:
// singles first, then series.
TEST_F(AlarmCheck, AsksBothFramesForTheUsersAlarmedOpenActivities)
{
    MdlProcessAlert check(source, [this] { return lead; }, recorder());
    source.now = DayAt(2025, 3, 4, 10, 0, 5);
    (void)check.GetNowClsRstAlert();
    EXPECT_EQ(source.reads, (QStringList{
                                QStringLiteral("ActivityMyActivity: F_ACTORID=7 And F_ACTNEEDALRM<>0 And F_ACTNEEDREPT=0 "
                                               "And F_ACTCOMPLETED =0"),
                                QStringLiteral("Calendar: F_ACTORID=7 And F_ACTNEEDALRM<>0 And F_ACTNEEDREPT<>0 And "
                                               "F_ACTCOMPLETED =0"),
                            }));
}

// The window is the minute 10:00. S1 starts in it and S2 one minute late; S3 has no start date, so
// its planned start counts, and 10:00:40 lies within the minute. R1 repeats from 1 February and
// its end date is the day of the check, which still counts.
TEST_F(AlarmCheck, AnswersTheDueSinglesThenTheDueSeriesWithTheFramesColumns)
{
    add(source.singles, {.id = "S1", .startDate = At(2025, 3, 4), .startTime = Clock(10, 0), .name = "First"}, false);
    add(source.singles, {.id = "S2", .startDate = At(2025, 3, 4), .startTime = Clock(10, 1), .name = "Later"}, false);
    add(source.singles, {.id = "S3", .plannedStart = At(2025, 3, 4, 10, 0, 40), .name = "Planned"}, false);
    add(source.series,
        {.id = "R1", .startDate = At(2025, 2, 1), .startTime = Clock(10, 0), .repeatCode = Variant::fromByte(1),
         .repeatEnd = At(2025, 3, 4), .name = "Daily"},
        true);
    MdlProcessAlert check(source, [this] { return lead; }, recorder());
    source.now = DayAt(2025, 3, 4, 10, 0, 59);
    const auto due = check.GetNowClsRstAlert();
    ASSERT_NE(due, nullptr);
    ASSERT_EQ(due->Rows(), 3);
    EXPECT_EQ(due->Count(), source.singles.fieldCount());
    // GetValue counts rows from 1. S3 follows S1 directly because S2 was filtered out, and the
    // series row comes last.
    EXPECT_EQ(due->Item("F_ACTID")->GetValue(1).displayText(), QStringLiteral("S1"));
    EXPECT_EQ(due->Item("F_ACTID")->GetValue(2).displayText(), QStringLiteral("S3"));
    EXPECT_EQ(due->Item("F_ACTID")->GetValue(3).displayText(), QStringLiteral("R1"));
    EXPECT_EQ(due->Item("F_ACTREPTIDX")->GetValue(3), Variant::fromByte(1));
    EXPECT_TRUE(shown.empty());
}

// The first check examines only its own minute, 10:00. The jump to 10:03:01 then examines 10:01 to
// 10:03, and the activity at 10:04 stays out.
TEST_F(AlarmCheck, AJumpOfTheServersClockAlarmsEveryMinuteItSkippedOnce)
{
    for (int minute = 0; minute <= 4; ++minute) {
        const QByteArray name = "At 10:0" + QByteArray::number(minute);
        add(source.singles, {.startDate = At(2025, 3, 4), .startTime = Clock(10, minute), .name = name.constData()},
            false);
    }
    auto window = std::make_unique<RecordingWindow>();
    // Taken before the pointer is moved: the alarm then owns the window, but the object stays
    // where it is, so the reference holds as long as the alarm lives.
    RecordingWindow& shownWindow = *window;
    ClientAlarm alarm(source, [this] { return lead; }, std::move(window), recorder());

    source.now = DayAt(2025, 3, 4, 10, 0, 20);
    ASSERT_TRUE(alarm.TimeTo());
    EXPECT_EQ(tasks(shownWindow.shown), QStringList{QStringLiteral("At 10:00")});
    // The recording window stays open until told otherwise. Left open, it would get the next texts
    // added below the first and loads would stay at 1.
    shownWindow.open = false;

    source.now = DayAt(2025, 3, 4, 10, 3, 1);
    ASSERT_TRUE(alarm.TimeTo());
    EXPECT_EQ(tasks(shownWindow.shown),
              (QStringList{QStringLiteral("At 10:01"), QStringLiteral("At 10:02"), QStringLiteral("At 10:03")}));
    EXPECT_EQ(shownWindow.loads, 2);

    // A second tick in the same minute alarms nothing again.
    source.now = DayAt(2025, 3, 4, 10, 3, 58);
    const QString before = shownWindow.shown;
    ASSERT_TRUE(alarm.TimeTo());
    EXPECT_EQ(shownWindow.shown, before);
    EXPECT_EQ(shownWindow.loads, 2);
    // Two seconds remain after 10:03:58, and the tick is set half a second past the minute.
    EXPECT_EQ(alarm.nextTickMs(), 2'500);
}

// The check succeeds at 10:00, fails on a frame at 10:01 and on the clock at 10:02, and succeeds
// at 10:03. The activity at 10:01 must appear at 10:03, since neither failure moved the tracker.
TEST_F(AlarmCheck, AFailedCheckIsShownOnceAndTheNextSuccessCoversItsMinutes)
{
    add(source.singles, {.startDate = At(2025, 3, 4), .startTime = Clock(10, 1), .name = "Missed by the failure"},
        false);
    auto window = std::make_unique<RecordingWindow>();
    RecordingWindow& shownWindow = *window;
    ClientAlarm alarm(source, [this] { return lead; }, std::move(window), recorder());
    source.now = DayAt(2025, 3, 4, 10, 0, 1);
    ASSERT_TRUE(alarm.TimeTo());

    source.now = DayAt(2025, 3, 4, 10, 1, 1);
    source.failFrame = QStringLiteral("Calendar");
    EXPECT_FALSE(alarm.TimeTo());
    source.now = DayAt(2025, 3, 4, 10, 2, 1);
    source.failFrame.reset();
    source.clockFails = true;
    EXPECT_FALSE(alarm.TimeTo());
    // The clock's error differs from the frame's, yet it is held back too: the rule is one report
    // for a run of failures, not one for each kind.
    ASSERT_EQ(shown.size(), 1u) << "a failure that goes on is not shown every minute";
    EXPECT_EQ(shown[0].title, QStringLiteral("GetNowClsRstAlert"));
    EXPECT_EQ(shown[0].error.number, 0x80040210u);
    EXPECT_EQ(shown[0].error.description, QStringLiteral("The frame cannot be read now."));
    EXPECT_EQ(shownWindow.loads, 0);

    source.clockFails = false;
    source.now = DayAt(2025, 3, 4, 10, 3, 1);
    ASSERT_TRUE(alarm.TimeTo());
    EXPECT_EQ(tasks(shownWindow.shown), QStringList{QStringLiteral("Missed by the failure")});

    // After a success, a new failure is shown again.
    source.now = DayAt(2025, 3, 4, 10, 4, 1);
    source.clockFails = true;
    EXPECT_FALSE(alarm.TimeTo());
    EXPECT_EQ(shown.size(), 2u);
}

// At 10:00 without a lead the window is 10:00, so the meeting at 10:30 is not due. At 10:01 the
// lead of 29 minutes moves the window to 10:30.
TEST_F(AlarmCheck, TheLeadTimeIsAskedAtEveryCheck)
{
    add(source.singles, {.startDate = At(2025, 3, 4), .startTime = Clock(10, 30), .name = "Meeting"}, false);
    MdlProcessAlert check(source, [this] { return lead; }, recorder());
    source.now = DayAt(2025, 3, 4, 10, 0, 0);
    auto due = check.GetNowClsRstAlert();
    ASSERT_NE(due, nullptr);
    // Nothing due is an empty list, not null; null is kept for a failure or for no minute left to
    // examine.
    EXPECT_EQ(due->Rows(), 0);
    lead = QTime(0, 29);
    source.now = DayAt(2025, 3, 4, 10, 1, 0);
    due = check.GetNowClsRstAlert();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->Rows(), 1);
}

} // namespace
} // namespace qv::alerts::test
