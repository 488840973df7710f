// The library's error and information display: which number is shown, what the window holds, and
// the report state while a box is open, also when a second report arrives meanwhile.
#include "eventrecorder.h"
#include "mdlprocess.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;

// A port that runs a piece of the program while its box is "open", as a modal box lets handlers run.
class ReentrantPort : public qv::ui::RecordingMessageBoxPort {
public:
    // Runs once, for the next box only.
    std::function<void()> whileOpen;

protected:
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        // The function is taken out before it runs, so a box shown from inside it does not start
        // it again and the recursion ends.
        if (auto run = std::exchange(whileOpen, nullptr))
            run();
        // The box is recorded only after the nested code has finished, so anything that code
        // recorded stands before it.
        return RecordingMessageBoxPort::present(request);
    }
};

class MdlProcessTest : public DataSourceTest {};

TEST_F(MdlProcessTest, ShowsTheNumberAsUsersSeeIt)
{
    struct Case {
        const char* name;
        quint32 number;
        QString shown;
    };
    // The offset 0x80040000 is taken off only for numbers strictly between the base and
    // 0x8004FFFF: 0x80040005 shows as 5 and 0x80040258 as 600. The two bounds themselves are shown
    // whole, as signed 32-bit numbers, which makes the base -2147221504.
    const Case cases[] = {
        {"plain", 13, QStringLiteral("Error:13")},
        {"component offset", 0x80040005u, QStringLiteral("Error:5")},
        {"base itself", 0x80040000u, QStringLiteral("Error:-2147221504")},
        {"above the range", 0x8004FFFFu, QStringLiteral("Error:-2147155969")},
        {"limit error", 0x80040258u, QStringLiteral("Error:600")},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of one and the first box belong to the case at hand.
        boxes->clear();
        ReportState state;
        MdlProcess::ShowErrMessage(QStringLiteral("Source"), c.number, QStringLiteral("What went wrong"), state);
        ASSERT_EQ(boxes->records().size(), 1) << c.name;
        EXPECT_EQ(shownBoxes().first(), QStringLiteral("Source|") + c.shown + QStringLiteral("\nWhat went wrong")) << c.name;
        // The state is held only while the box is open and must be released once the call returns.
        EXPECT_FALSE(state.isSet()) << c.name;
    }
}

TEST_F(MdlProcessTest, NumberZeroShowsNothingAndLeavesTheStateAlone)
{
    ReportState state;
    // Set beforehand, so a call that released the state without having shown anything would be
    // caught by the last check.
    state.set(true);
    MdlProcess::ShowErrMessage(QStringLiteral("Source"), 0, QStringLiteral("x"), state);
    int buttons = 5;
    // The answer 0 stands for "no box was shown".
    EXPECT_EQ(MdlProcess::ShowErrMsgBox(QStringLiteral("Title"), 0, QStringLiteral("x"), state, buttons), 0);
    EXPECT_TRUE(boxes->records().isEmpty());
    EXPECT_TRUE(state.isSet());
}

TEST_F(MdlProcessTest, ANestedReportReplacesTheTextsAndKeepsTheStateUntilTheFirstBoxCloses)
{
    auto port = std::make_shared<ReentrantPort>();
    // Installed over the fixture's port, so the boxes of this test are found in `port` and not in
    // `boxes`.
    qv::ui::ScopedMessageBoxPort scoped(port);
    ReportState state;
    bool stateDuringNested = false;
    bool stateAfterNested = false;
    MdlProcess::ReportWindow windowAfterNested;
    // Runs inside the first ShowErrMessage below, so the locals captured by reference are still
    // alive. The window is copied here because its state changes as soon as the first box closes.
    port->whileOpen = [&] {
        MdlProcess::ShowErrMessage(QStringLiteral("Second"), 7, QStringLiteral("second report"), state);
        stateAfterNested = state.isSet();
        windowAfterNested = MdlProcess::errorWindow();
        // Read after the nested report has returned: a depth of 1 means that only the hold of the
        // first report is left, so the nested one did not release it.
        stateDuringNested = state.depth() == 1;
    };
    MdlProcess::ShowErrMessage(QStringLiteral("First"), 5, QStringLiteral("first report"), state);

    // Only the first report showed a box; the second one updated the open window and returned.
    ASSERT_EQ(port->records().size(), 1);
    // The open box was requested with the first report's texts, while the window state, checked
    // next, already carries those of the second.
    EXPECT_EQ(port->records().first().request.title, QStringLiteral("First"));
    EXPECT_TRUE(windowAfterNested.open);
    EXPECT_EQ(windowAfterNested.caption, QStringLiteral("Second"));
    EXPECT_EQ(windowAfterNested.title, QStringLiteral("Error:7"));
    EXPECT_EQ(windowAfterNested.description, QStringLiteral("second report"));
    EXPECT_TRUE(stateAfterNested);
    EXPECT_TRUE(stateDuringNested);
    EXPECT_FALSE(state.isSet());
    EXPECT_FALSE(MdlProcess::errorWindow().open);
}

TEST_F(MdlProcessTest, MessageBoxCarriesTheNumberAndAnswersTheButton)
{
    // Queued before the call, because the port answers at once and does not wait for a user.
    boxes->enqueueAnswer(qv::ui::MessageAnswer::Cancel);
    ReportState state;
    int buttons = 5; // Retry and Cancel
    const int answer = MdlProcess::ShowErrMsgBox(QStringLiteral("Error"), 0x80040010u, QStringLiteral("Cannot open"), state, buttons);
    EXPECT_EQ(answer, int(qv::ui::MessageAnswer::Cancel));
    ASSERT_EQ(boxes->records().size(), 1);
    // 0x80040010 is shown as 16, by the same rule as in ShowErrMessage. Here a carriage return and
    // line feed part the number from the text, where ShowErrMessage puts a line feed alone.
    EXPECT_EQ(boxes->records().first().request.text, QStringLiteral("Error:16\r\nCannot open"));
    EXPECT_EQ(boxes->records().first().request.buttons, qv::ui::MessageButtons::RetryCancel);
    EXPECT_FALSE(state.isSet());
}

TEST_F(MdlProcessTest, InformationWindowHasItsOwnCaption)
{
    ReportState state;
    MdlProcess::ShowInfoMessage(QStringLiteral("You can not update the read only field."), state);
    // An information has no number, so the text stands without an "Error:" line.
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Information|You can not update the read only field.")});
    EXPECT_FALSE(state.isSet());
}

TEST_F(MdlProcessTest, ChineseTextsComeFromTheChineseTable)
{
    // Holds until the fixture's destructor lifts the override.
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    ReportState state;
    MdlProcess::ShowErrMessage(QStringLiteral("Source"), 13, QStringLiteral("x"), state);
    // The title can still be read after the box has closed. The Chinese text uses a full-width
    // colon, so it is not the English pattern with one word exchanged.
    EXPECT_EQ(MdlProcess::errorWindow().title, QStringLiteral("错误：13"));
}

} // namespace
} // namespace qv::datasource
