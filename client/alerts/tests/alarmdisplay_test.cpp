// The alarm's text and window: one block per due activity, the window shown once and extended while
// it is open, nothing for an empty list, and the window itself on the offscreen platform.
#include "alarmfixture.h"
#include "alerttexts.h"
#include "clsmainalert.h"
#include "frmmainalert.h"
#include "mdlprocessalert.h"

#include "clsrecordset.h"
#include "language.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace qv::alerts::test {
namespace {

// Builds the list as the due check does, through makeDueList, but without a source or a window of
// time, so every given activity counts as due. An activity with a repeat code is marked as a
// series.
std::unique_ptr<datasource::ClsRecordset> dueList(const std::vector<Activity>& activities)
{
    Recordset rows(activityColumns());
    for (const Activity& a : activities)
        add(rows, a, !a.repeatCode.isMissing());
    return MdlProcessAlert::makeDueList(rows);
}

class AlarmDisplay : public ::testing::Test {
protected:
    // The override outlives a single test, so TearDown drops it again; the expected texts below
    // are the English ones.
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    RecordingWindow* window = nullptr;
    // Relies on the order of the members: window is initialised to null first, then this lambda
    // sets it. Declared after alert, window would be reset to null once the lambda had run. The
    // alert owns the recording window, and window only observes it.
    std::unique_ptr<ClsMainAlert> alert = [this] {
        auto recording = std::make_unique<RecordingWindow>();
        window = recording.get();
        return std::make_unique<ClsMainAlert>(std::move(recording));
    }();
    const double alarmTime = DayAt(2025, 3, 4, 10, 0, 37);
};

// The first activity has a start date and time, the second only a planned start, and the two take
// different label texts: the first begins with a space, the second does not. The planned start
// 10:15:40 is shown as 10:15:00, cut to the minute. Missing account and names leave their labels
// standing, so a block keeps its five lines.
TEST_F(AlarmDisplay, EachActivityIsOneBlockOfFiveLines)
{
    const auto list = dueList({{.startDate = At(2025, 3, 4), .startTime = Clock(10, 15), .name = "Visit",
                                .account = Text("Acme"), .surname = Text("Li"), .givenName = Text("Wei")},
                               {.plannedStart = At(2025, 3, 4, 10, 15, 40), .name = "Planned call"}});
    // The alarm time and the start are formatted by the tested class itself, so this test fixes
    // where they stand, not how they look. Only the planned start is compared with a literal date.
    const QString time = ClsMainAlert::generalDateTime(alarmTime);
    const QString start = ClsMainAlert::generalDateTime(DayAt(2025, 3, 4, 10, 15));
    EXPECT_EQ(ClsMainAlert::blockOf(*list, 1, alarmTime),
              QStringLiteral("Account :Acme\r\nContact: Li Wei\r\nTask: Visit\r\n 'Start Time' is\uFF1A") + start +
                  QStringLiteral("\r\nAlarm Time : ") + time + QStringLiteral(" \r\n\r\n"));
    EXPECT_EQ(ClsMainAlert::blockOf(*list, 2, alarmTime),
              QStringLiteral("Account :\r\nContact: \r\nTask: Planned call\r\n'Planned Start' is\uFF1A03/04/2025 "
                             "10:15:00\r\nAlarm Time : ") +
                  time + QStringLiteral(" \r\n\r\n"));
}

TEST_F(AlarmDisplay, TheTextsFollowTheUsersLanguage)
{
    // Replaces the English set by SetUp; TearDown clears either one. The comparison stops at the
    // label of the start time, so the format of the date plays no part.
    text::setLanguageOverride(text::Language::Chinese);
    const auto list = dueList({{.startDate = At(2025, 3, 4), .startTime = Clock(10, 15), .name = "拜访"}});
    alert->SetAlert(*list, alarmTime);
    EXPECT_EQ(window->caption, QStringLiteral("提醒"));
    EXPECT_TRUE(window->shown.startsWith(QStringLiteral("客户：\r\n联系人： \r\n任务： 拜访\r\n 开始时间为：")));
}

TEST_F(AlarmDisplay, TwoDueActivitiesShowOneWindowWithTwoBlocks)
{
    const auto list = dueList({{.id = "1", .startDate = At(2025, 3, 4), .startTime = Clock(10, 0), .name = "One"},
                               {.id = "2", .startDate = At(2025, 3, 4), .startTime = Clock(10, 0), .name = "Two"}});
    alert->SetAlert(*list, alarmTime);
    EXPECT_EQ(window->loads, 1);
    EXPECT_EQ(window->caption, QStringLiteral("Alarm"));
    EXPECT_EQ(window->shown, ClsMainAlert::blockOf(*list, 1, alarmTime) + ClsMainAlert::blockOf(*list, 2, alarmTime));
    EXPECT_TRUE(window->shown.contains(QStringLiteral(" \r\n\r\nAccount :"))) << "blocks part by an empty line";
}

// The same list with the same alarm time gives the same text, which is dropped. The second list
// comes one minute later, 1.0 / 1440 of a day, and is added after an extra CR LF. The recording
// window stays open throughout, so loads remains 1.
TEST_F(AlarmDisplay, AListWhileTheWindowIsOpenIsAddedBelowUnlessItIsTheSame)
{
    const auto first = dueList({{.startDate = At(2025, 3, 4), .startTime = Clock(10, 0), .name = "One"}});
    const auto second = dueList({{.startDate = At(2025, 3, 4), .startTime = Clock(10, 1), .name = "Two"}});
    alert->SetAlert(*first, alarmTime);
    const QString firstText = window->shown;
    alert->SetAlert(*first, alarmTime);
    EXPECT_EQ(window->shown, firstText) << "an identical text is not added again";
    alert->SetAlert(*second, alarmTime + 1.0 / 1440);
    EXPECT_EQ(window->shown, firstText + QStringLiteral("\r\n") + ClsMainAlert::blockOf(*second, 1, alarmTime + 1.0 / 1440));
    EXPECT_EQ(window->loads, 1) << "one window, one beep";
}

// The list has its columns but no rows; it must not open a window, which would also beep.
TEST_F(AlarmDisplay, AnEmptyListShowsNothing)
{
    const auto list = dueList({});
    alert->SetAlert(*list, alarmTime);
    EXPECT_EQ(window->loads, 0);
    EXPECT_FALSE(window->open);
}

// The alert passes the font on to its window: the size is checked on the window itself, the name
// through the alert.
TEST_F(AlarmDisplay, TheFontIsTheWindows)
{
    alert->setFontName(QStringLiteral("宋体"));
    alert->setFontSize(12);
    EXPECT_EQ(alert->FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(window->size, 12.0f);
}

TEST(FrmMainAlert, IsASmallTopmostModalWindowThatBeepsAndClosesWithOk)
{
    text::setLanguageOverride(text::Language::English);
    int runs = 0;
    // The callback takes the place of the window's normal run, so it sees the form already filled
    // and after its beep, but before any modal loop.
    FrmMainAlertWindow window([&runs](FrmMainAlert& form) {
        ++runs;
        EXPECT_EQ(form.size(), QSize(361, 192));
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(form.Txt_ErrDescription()->isReadOnly());
        EXPECT_EQ(form.Txt_ErrDescription()->geometry(), QRect(10, 8, 341, 146));
        EXPECT_EQ(form.CmdOk()->text(), QStringLiteral("OK"));
        EXPECT_EQ(form.beeps(), 1);
        // Queued before exec, which blocks until the form closes; the zero timer fires only once
        // the modal loop runs. A direct click here would come before the loop had started.
        QTimer::singleShot(0, form.CmdOk(), &QPushButton::click);
        form.exec();
    });
    ShowAlert(window, QStringLiteral("Alarm"), QStringLiteral("Task: One\r\n"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.isOpen()) << "OK closes and unloads the window";
    // This test has no fixture, so it must clear the language override itself or later tests would
    // inherit it.
    text::setLanguageOverride(std::nullopt);
}

// The inner ShowAlert must find the window open and only add to it; opening it anew would run this
// callback again from within itself.
TEST(FrmMainAlert, ATextArrivingWhileItIsOpenIsAppended)
{
    FrmMainAlertWindow window([&window](FrmMainAlert& form) {
        // A tick inside the window's modal loop.
        ShowAlert(window, QStringLiteral("Alarm"), QStringLiteral("Task: Two\r\n"));
        EXPECT_EQ(window.text(), QStringLiteral("Task: One\r\n\r\nTask: Two\r\n"));
        // The window's own text keeps CR LF, while the text box answers plain line feeds, so the
        // same content is compared in two forms. The CR LF put between the texts shows as an empty
        // line.
        EXPECT_EQ(form.Txt_ErrDescription()->toPlainText(), QStringLiteral("Task: One\n\nTask: Two\n"));
        form.close();
    });
    ShowAlert(window, QStringLiteral("Alarm"), QStringLiteral("Task: One\r\n"));
    EXPECT_FALSE(window.isOpen());
}

} // namespace
} // namespace qv::alerts::test
