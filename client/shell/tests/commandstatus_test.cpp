// Command state: the default with no screen, the answers of the screen in front copied to the menus
// and the toolbar, Back and Forward from the history bar, and the record count in the status bar.
#include "shellfixture.h"

#include "barhistory.h"
#include "barmain.h"
#include "clsmenu.h"
#include "commandstatus.h"

#include <QAction>

namespace qv::shell::test {
namespace {

// A missing action fails the test through EXPECT_NE and then returns false instead of
// dereferencing null. The recorded failure matters to callers that expect false, because a
// mistyped name would otherwise look like a disabled item.
bool menuEnabled(FrmMain& main, const char* name)
{
    QAction* item = main.menu().actionOf(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return item && item->isEnabled();
}

TEST_F(ShellTest, DefaultStateLeavesOnlyTheAlwaysAvailableCommands)
{
    FrmMain& main = window();
    // The loop walks the table that CommandStatus itself uses, so a new row is covered here
    // without editing the test. Rows with an empty menuName have no menu item to look up and are
    // skipped.
    for (const auto& row : CommandStatus::rows()) {
        if (*row.menuName) {
            EXPECT_FALSE(menuEnabled(main, row.menuName)) << row.menuName;
        }
    }
    EXPECT_FALSE(menuEnabled(main, "Mnu_Back"));
    EXPECT_FALSE(menuEnabled(main, "Mnu_Forward"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SendEmail"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SendFax"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_Exit"));
    for (const char* key : {"Synchronize", "Auto Correspondence", "Help", "Find"})
        EXPECT_TRUE(main.barMain()->isButtonEnabled(QString::fromLatin1(key))) << key;
    for (const char* key : {"Print", "Add New Record", "Refresh"})
        EXPECT_FALSE(main.barMain()->isButtonEnabled(QString::fromLatin1(key))) << key;
}

TEST_F(ShellTest, AStatusEventWithNoScreenChangesNothing)
{
    FrmMain& main = window();
    // An explicit refresh with no screen set must leave both sides of the default alone: Print
    // stays off and SendEmail stays on.
    main.SetMenuToolbarStatus();
    EXPECT_FALSE(menuEnabled(main, "Mnu_Print"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SendEmail"));
}

TEST_F(ShellTest, TheScreensAnswersEnableTheirOwnMenuItemsAndButtons)
{
    FrmMain& main = window();
    RecordingScreen screen;
    // Answers are numbers, and any nonzero one enables: 2 turns Sort Ascending on and -1 turns
    // Print on, while 0 keeps Delete Record off. The word can differ from the menu name, as
    // "Delete" drives Mnu_Clear.
    screen.status = {{QStringLiteral("Delete"), 1}, {QStringLiteral("Sort Ascending"), 2},
                     {QStringLiteral("Print"), -1}, {QStringLiteral("Delete Record"), 0}, {QStringLiteral("Save Record"), 1}};
    // No SetMenuToolbarStatus call follows, so the checks below hold only if setActiveScreen
    // refreshes the menus and the toolbar itself.
    main.setActiveScreen(&screen);
    EXPECT_TRUE(menuEnabled(main, "Mnu_Clear"));
    EXPECT_FALSE(menuEnabled(main, "Mnu_DeleteRecord"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SaveRecord"));
    EXPECT_FALSE(main.barMain()->isButtonEnabled(QStringLiteral("Delete Record")));
    EXPECT_TRUE(main.barMain()->isButtonEnabled(QStringLiteral("Sort Ascending")));
    EXPECT_FALSE(main.barMain()->isButtonEnabled(QStringLiteral("Sort Descending")));
    EXPECT_FALSE(menuEnabled(main, "Mnu_SortOrder"));
    EXPECT_TRUE(menuEnabled(main, "Mnu_Print"));
    EXPECT_TRUE(main.barMain()->isButtonEnabled(QStringLiteral("Print")));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SynchronizeCalendar"));
    // Words the toolbar never asks about keep their default.
    EXPECT_TRUE(main.barMain()->isButtonEnabled(QStringLiteral("Find")));
    // Once per menu row and once more per toolbar row.
    EXPECT_EQ(screen.asked.size(), 49);

    // Taking the screen away must bring the defaults back, not keep its last answers: Print goes
    // off again although the screen had enabled it.
    main.setActiveScreen(nullptr);
    EXPECT_FALSE(menuEnabled(main, "Mnu_Clear"));
    EXPECT_FALSE(main.barMain()->isButtonEnabled(QStringLiteral("Print")));
    EXPECT_TRUE(menuEnabled(main, "Mnu_SendFax"));
}

TEST_F(ShellTest, BackIsEnabledExactlyWhenTheHistoryCanMoveBack)
{
    FrmMain& main = window();
    RecordingScreen screen;
    main.setActiveScreen(&screen);
    EXPECT_FALSE(menuEnabled(main, "Mnu_Back"));
    main.barHistory()->add(QStringLiteral("Accounts"), {});
    main.barHistory()->add(QStringLiteral("Contacts"), {});
    // Refreshing explicitly keeps the comparison independent of whether add() updates the menu.
    main.SetMenuToolbarStatus();
    // The menu is compared with the history's own answer, not with a fixed true or false. value()
    // is called unchecked, so getStatus must have an answer for both words.
    EXPECT_EQ(menuEnabled(main, "Mnu_Back"), main.barHistory()->getStatus(QStringLiteral("MovePrev")).value());
    EXPECT_EQ(menuEnabled(main, "Mnu_Forward"), main.barHistory()->getStatus(QStringLiteral("MoveNext")).value());
    // The screen is a local of this test, so it is detached before its address goes stale.
    main.setActiveScreen(nullptr);
}

struct CountCase {
    const char* name;
    const char* control;
    // An empty optional differs from 0: zero rows still give "0 Record(s)", while no value leaves
    // the panel text untouched.
    std::optional<qint64> rows;
    const char* expected;
    bool locked = false;
};

class RecordCountTest : public ShellTest, public testing::WithParamInterface<CountCase> {};

TEST_P(RecordCountTest, StatusPanelShowsTheActiveControlsRows)
{
    FrmMain& main = window();
    RecordingScreen screen;
    screen.controlName = QString::fromLatin1(GetParam().control);
    screen.rows = GetParam().rows;
    screen.locked = GetParam().locked;
    // The text callback is replaced by one that appends to the services' call log, so every write
    // can be seen, even an empty one.
    CommandStatusTargets targets{&main.menu(), main.barMain(), main.barHistory(), [&](const QString& text) {
                                     m_services.calls << text;
                                 }};
    // This marker separates writing nothing from writing an empty text. For grid_without_data the
    // last entry stays "before"; for chart an empty string follows it.
    m_services.calls << QStringLiteral("before");
    CommandStatus::ShowRecordCount(targets, screen);
    EXPECT_EQ(m_services.calls.last(), QString::fromUtf8(GetParam().expected));
}

// The control name matters as well as the rows: Chart1 has 7 rows yet expects an empty text. The
// first field becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Controls, RecordCountTest,
                         testing::Values(CountCase{"list", "Grid1", 25, "25 Record(s)"},
                                         CountCase{"empty_list", "Grid2", 0, "0 Record(s)"},
                                         CountCase{"sheet", "ExpenseItem1", 3, "3 Record(s)"},
                                         CountCase{"grid_without_data", "Grid1", std::nullopt, "before"},
                                         CountCase{"chart", "Chart1", 7, ""},
                                         // An approved, locked record says why nothing can be changed.
                                         CountCase{"locked", "Grid1", 2, "2 Record(s)  -  Approved and locked: read-only", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, RecordCountReachesTheStatusPanel)
{
    FrmMain& main = window();
    RecordingScreen screen;
    screen.rows = 12;
    // This goes through the window's real panel instead of a callback. controlName keeps its
    // default, which therefore has to be a control whose rows are counted.
    main.setActiveScreen(&screen);
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QStringLiteral("12 Record(s)"));
    // A page without a screen (a place without one, the no-authority page) counts nothing.
    main.setActiveScreen(nullptr);
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QString());
}

} // namespace
} // namespace qv::shell::test
