// Command dispatch through the main window: what reaches the screen in front (and only after a
// stored record where the word needs one), what the shell does itself with no screen open, the box
// of an unknown word, the help requests, and opening the screen a menu item names.
#include "shellfixture.h"

#include "barhistory.h"
#include "barquery.h"
#include "clsmenu.h"
#include "navigationstate.h"
#include "language.h"
#include "mdlprocessform.h"
#include "popform.h"

#include <QAction>
#include <QToolBar>

namespace qv::shell::test {
namespace {

using qv::ui::MessageAnswer;

// One row of the table: the word sent, the answer the screen gives when it is asked to save, and
// the calls that must follow in this order. "<Save>" in the list is the screen's log entry for the
// save request, so a word after it shows that the command went on.
struct ScreenCase {
    const char* word;
    // 0 lets a command that needs a stored record go on; 1 and -1 both stop it. A word that asks
    // for no save ignores the value: Delete arrives although the answer is 1.
    int saveAnswer;
    QStringList expectedCalls;
};

class ScreenWordTest : public ShellTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenWordTest, ReachesTheScreenAsTheRuleSays)
{
    RecordingScreen screen;
    screen.saveAnswer = GetParam().saveAnswer;
    // The words in the table are for the screen in front, so it has to be set before the word is
    // sent.
    window().setActiveScreen(&screen);
    window().dispatcher().ProcessCommand(QString::fromLatin1(GetParam().word));
    // The whole list is compared, so an extra call or a wrong order fails too. Copy Record with
    // answer 0 gives "<Save>" and then "Copy Record"; with -1 the list ends after "<Save>".
    EXPECT_EQ(screen.calls, GetParam().expectedCalls);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // The screen is a local object and the window outlives this body, so the window must let go of
    // the pointer first.
    window().setActiveScreen(nullptr);
}

// The rows fall into four groups. Print, Delete, Refresh, Sort Order and the like go straight
// through. Copy Record, Select All, Duplicate and their kind need the save to succeed first. Save
// Record is the save itself, so nothing follows it even on 0. The two load words leave the screen
// without a call.
INSTANTIATE_TEST_SUITE_P(
    Words, ScreenWordTest,
    testing::Values(ScreenCase{"Print", 0, {"Print"}}, ScreenCase{"Delete", 1, {"Delete"}},
                    ScreenCase{"Delete Record", 1, {"Delete Record"}}, ScreenCase{"Refresh", 0, {"Refresh"}},
                    ScreenCase{"Sort Order", 0, {"Sort Order"}}, ScreenCase{"Change Status", 0, {"Change Status"}},
                    ScreenCase{"Copy Record", 0, {"<Save>", "Copy Record"}},
                    ScreenCase{"Copy Record", -1, {"<Save>"}}, ScreenCase{"Change Records", 1, {"<Save>"}},
                    ScreenCase{"Select All", 0, {"<Save>", "Select All"}},
                    ScreenCase{"Discard", -1, {"<Save>"}}, ScreenCase{"Duplicate", 0, {"<Save>", "Duplicate"}},
                    ScreenCase{"Save Record", 0, {"<Save>"}}, ScreenCase{"Save Record", -1, {"<Save>"}},
                    ScreenCase{"Down Load Records", 0, {}}, ScreenCase{"Up Load Records", 0, {}}));

// A pop-up whose user chose a value without confirming it; it may refuse to take it.
class PendingPop : public screens::PopForm {
public:
    // False means that the choice was refused, and the command behind it must then not run. The
    // attempt is logged before the answer is given, so a refusal is seen as well.
    bool commitPending() override
    {
        calls.append(QStringLiteral("<Commit>"));
        return taken;
    }
    // Refers to the log of the screen under test, so that commits and commands stand in one
    // sequence and their order can be compared. The log must outlive the pop-up.
    QStringList& calls;
    bool taken = true;
    explicit PendingPop(QStringList& log) : calls(log) {}
};

TEST_F(ShellTest, AChoiceLeftInAPopUpIsTakenBeforeTheCommandOrStopsIt)
{
    RecordingScreen screen;
    window().setActiveScreen(&screen);
    PendingPop pop(screen.calls);
    (void)screens::MdlProcessForm::AddPopFrm(&pop);
    window().dispatcher().ProcessCommand(QStringLiteral("Refresh"));
    window().dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_Refresh"));
    // The word sent directly commits once before its call. The menu name commits twice before the
    // same call, so a pop-up must bear being asked again for a choice it has already given up.
    EXPECT_EQ(screen.calls, (QStringList{"<Commit>", "Refresh", "<Commit>", "<Commit>", "Refresh"}));
    // Refused: the pop-up keeps it and the command does not run.
    screen.calls.clear();
    pop.taken = false;
    window().dispatcher().ProcessCommand(QStringLiteral("Refresh"));
    EXPECT_EQ(screen.calls, QStringList{"<Commit>"});
    // The pop-up was registered through a static function, not with this window, so the
    // registration is undone while the local object still exists.
    screens::MdlProcessForm::resetForTests();
    window().setActiveScreen(nullptr);
}

TEST_F(ShellTest, ScreenWordsWithoutAScreenDoNothingAndShowNothing)
{
    for (const char* word : {"Print", "Delete Record", "Refresh", "Copy Record", "New Query", "Save Query", "Open Query"})
        window().dispatcher().ProcessCommand(QString::fromLatin1(word));
    // Silence is checked on both sides: no box appears, and the shell does not turn to a service
    // in place of the absent screen.
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_TRUE(m_services.calls.isEmpty());
}

TEST_F(ShellTest, UnknownWordShowsItFollowedByTheNoSuchCommandText)
{
    // The trailing space is what makes this word unknown: words are matched as they stand, without
    // trimming, and "Print" alone would be a command.
    window().dispatcher().ProcessCommand(QStringLiteral("Print "));
    ASSERT_EQ(m_boxes->records().size(), 1);
    const auto& request = m_boxes->records().first().request;
    // The box repeats the word exactly as it was sent, so its space stands before the fixed text.
    EXPECT_EQ(request.text, QStringLiteral("Print 没有该命令！"));
    EXPECT_EQ(request.answers(), QList<MessageAnswer>{MessageAnswer::Ok});
}

TEST_F(ShellTest, AMenuNameDifferingOnlyInCaseIsNoCommandAndOpensNothing)
{
    // The two entry points answer an unknown name differently: 0 from the command route, -1 from
    // the one that opens screens. Unlike an unknown word, an unknown menu name brings no box.
    EXPECT_EQ(window().dispatcher().ProcessMenuCommand(QStringLiteral("mnu_print")), 0);
    EXPECT_EQ(window().dispatcher().OpenScreenOfMenu(QStringLiteral("mnu_print")), -1);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_TRUE(m_services.calls.isEmpty());
}

TEST_F(ShellTest, MenuClearSendsDeleteAndReportItemsOpenTheirReport)
{
    RecordingScreen screen;
    window().setActiveScreen(&screen);
    window().dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_Clear"));
    window().dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_Revenue80"));
    // The menu name is turned into the word Delete before it reaches the screen. As this is the
    // whole list, it also shows that the report item sent the screen nothing, not even a save
    // request.
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("Delete")});
    EXPECT_EQ(m_services.calls, QStringList{QStringLiteral("ShowReport 17 80")});
    window().setActiveScreen(nullptr);
}

TEST_F(ShellTest, HelpMenuAsksForTheContentsAndTheButtonForTheScreensTopic)
{
    RecordingScreen screen;
    screen.helpContextId = 4100;
    window().setActiveScreen(&screen);
    // The screen in front has a topic of its own, yet the menu item must ask for the contents.
    window().dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_HelpContent"));
    // The mark for a contents request is down again once the menu command has returned. If it
    // stayed up, the Help button pressed next would bring the contents instead of topic 4100.
    EXPECT_FALSE(window().dispatcher().helpContentsRequested());
    window().dispatcher().ProcessBarCommand(QStringLiteral("Help"));
    screen.helpContextId = 0;
    window().dispatcher().ProcessBarCommand(QStringLiteral("Help"));
    window().setActiveScreen(nullptr);
    window().dispatcher().ProcessBarCommand(QStringLiteral("Help"));
    // Four requests give three calls: the contents for the menu item, topic 4100 for the first
    // press, and a single contents call from the last two presses, made with context id 0 and with
    // no screen.
    EXPECT_EQ(m_services.calls, (QStringList{QStringLiteral("ShowHelp contents 0"), QStringLiteral("ShowHelp topic 4100"),
                                             QStringLiteral("ShowHelp contents 0")}));
}

// What cannot run here is named as the menu shows it in the user's language, never by its internal name.
TEST_F(ShellTest, CommandsOfPartsNotPresentSayTheyAreNotAvailableInTheUsersWords)
{
    m_services.reportsAvailable = false;
    struct Case {
        qv::text::Language language;
        QString fax;
        QString report;
    };
    for (const Case& c : {Case{qv::text::Language::English,
                               QStringLiteral("This command is not available in this installation: Send Fax"),
                               QStringLiteral("This report cannot be run in this installation yet: Contacts by Account")},
                          Case{qv::text::Language::Chinese, QStringLiteral("本系统中没有安装该命令： 发送传真"),
                               QStringLiteral("本系统中尚不能运行该报表： 联系人(按客户)")}}) {
        // Set before the window is built and loaded, so that its menus start in this language;
        // that is why each case has a window of its own.
        qv::text::setLanguageOverride(c.language);
        m_boxes->clear();
        m_services.calls.clear();
        FrmMain main(m_context);
        ASSERT_EQ(main.Load(), 0);
        main.dispatcher().ProcessCommand(QStringLiteral("Send Fax"));
        main.dispatcher().ProcessCommand(QStringLiteral("Send Email"));
        main.dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_ContactByAccount"));
        // Three commands but two boxes: Send Email can run here and must stay quiet. An assertion,
        // because the entries at 0 and 1 are read next.
        ASSERT_EQ(m_boxes->records().size(), 2);
        EXPECT_EQ(m_boxes->records().at(0).request.text, c.fax);
        EXPECT_EQ(m_boxes->records().at(1).request.text, c.report);
        for (const auto& record : m_boxes->records())
            EXPECT_FALSE(record.request.text.contains(QStringLiteral("Mnu_")));
        // Send Fax left no service call behind, so the first entry already belongs to Send Email.
        EXPECT_EQ(m_services.calls.first(), QStringLiteral("SendEmail"));
        main.close();
    }
    // The override outlives the windows. Without this line, later tests would run in Chinese, the
    // language of the last case.
    qv::text::setLanguageOverride(qv::text::Language::English);
}

TEST_F(ShellTest, ChangePasswordWaitsForTheScreensSave)
{
    RecordingScreen screen;
    screen.saveAnswer = 1;
    window().setActiveScreen(&screen);
    window().dispatcher().ProcessCommand(QStringLiteral("Change Password"));
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("<Save>")});
    // Answer 1 refuses the save and the command ends there. The dialog would have brought a box,
    // as it does below, so an empty list shows it was not reached.
    EXPECT_TRUE(m_boxes->records().isEmpty());
    window().setActiveScreen(nullptr);
    // Without a screen the dialog comes at once; this window has no way to the server, and says so.
    window().dispatcher().ProcessCommand(QStringLiteral("Change Password"));
    EXPECT_EQ(m_boxes->records().size(), 1);
}

TEST_F(ShellTest, NewQueryEmptiesTheQueryBarBeforeTheScreenRunsIt)
{
    ASSERT_TRUE(window().barQuery()->addItem(QStringLiteral("Mine"), QStringLiteral("k1")).ok());
    window().barQuery()->selectItem(1);
    // Proves that the selection took effect; otherwise the empty value checked after the command
    // could simply be the starting state.
    ASSERT_EQ(window().barQuery()->value(qv::toolbar::BarQuery::ValueOption::Item), QStringLiteral("Mine"));
    RecordingScreen screen;
    window().setActiveScreen(&screen);
    window().dispatcher().ProcessCommand(QStringLiteral("New Query"));
    EXPECT_EQ(window().barQuery()->value(qv::toolbar::BarQuery::ValueOption::Item), QString());
    // New Query asks for no save first: the word itself is the single entry.
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("New Query")});
    window().setActiveScreen(nullptr);
}

TEST_F(ShellTest, BarTogglesFlipTheBandAndItsCheckMark)
{
    struct Toggle {
        const char* word;
        const char* menuName;
        ShellHost::Band band;
    };
    for (const Toggle& toggle : {Toggle{"Main ToolBar", "Mnu_MainToolBar", ShellHost::Band::MainToolBar},
                                 Toggle{"History Bar", "Mnu_HistoryBar", ShellHost::Band::HistoryBar},
                                 Toggle{"Status Bar", "Mnu_StatusBar", ShellHost::Band::StatusBar}}) {
        QAction* item = window().menu().actionOf(QString::fromLatin1(toggle.menuName));
        ASSERT_NE(item, nullptr) << toggle.menuName;
        // The bands start out visible, so the first pass hides the band and the second brings it
        // back. The check mark has to follow both times.
        for (const bool expected : {false, true}) {
            window().dispatcher().ProcessCommand(QString::fromLatin1(toggle.word));
            EXPECT_EQ(window().isBandVisible(toggle.band), expected) << toggle.word;
            EXPECT_EQ(item->isChecked(), expected) << toggle.word;
        }
    }
}

TEST_F(ShellTest, BackAndForwardMoveTheHistoryWithNoScreenOpen)
{
    FrmMain& main = window();
    qv::toolbar::HistoryPlace first;
    first.listColumnName = QStringLiteral("MyAccounts");
    qv::toolbar::HistoryPlace second;
    second.listColumnName = QStringLiteral("MyContacts");
    main.barHistory()->add(QStringLiteral("Accounts"), first);
    main.barHistory()->add(QStringLiteral("Contacts"), second);
    main.dispatcher().ProcessCommand(QStringLiteral("Back"));
    main.dispatcher().ProcessCommand(QStringLiteral("Forward"));
    ASSERT_EQ(m_services.calls.size(), 2);
    // Just the start of each call is compared; which place it names is left open.
    for (const QString& call : m_services.calls)
        EXPECT_TRUE(call.startsWith(QStringLiteral("GoToHistoryPlace"))) << call.toStdString();
    EXPECT_EQ(main.navigation().NavigationKind, NavHistory);
}

TEST_F(ShellTest, HistoryMoveIsCancelledWhenTheScreenCannotBeLeft)
{
    FrmMain& main = window();
    qv::toolbar::HistoryPlace place;
    place.listColumnName = QStringLiteral("MyAccounts");
    main.barHistory()->add(QStringLiteral("Accounts"), place);
    main.barHistory()->add(QStringLiteral("Accounts"), place);
    RecordingScreen screen;
    screen.saveAnswer = 1;
    main.setActiveScreen(&screen);
    // Set to a kind that is neither history nor menu, so that the check below can tell that the
    // refused move put the last kind back into NavigationKind.
    main.navigation().LastNavigationKind = NavFind;
    main.dispatcher().ProcessCommand(QStringLiteral("Back"));
    EXPECT_EQ(main.activeScreen(), &screen);
    EXPECT_EQ(main.navigation().NavigationKind, NavFind);
    EXPECT_TRUE(m_services.calls.isEmpty());
    main.setActiveScreen(nullptr);
}

TEST_F(ShellTest, ExitClosesTheWindowStoresItsSettingsAndShutsDown)
{
    FrmMain& main = window();
    // Shown first, because a window that was never visible would pass the check after Exit without
    // having been closed.
    main.show();
    main.dispatcher().ProcessMenuCommand(QStringLiteral("Mnu_Exit"));
    EXPECT_FALSE(main.isVisible());
    // Exactly one: leaving through the command must not store the settings a second time when the
    // window closes.
    EXPECT_EQ(m_saved.size(), 1u);
    EXPECT_EQ(m_shutDowns, 1);
}

TEST_F(ShellTest, ExitIsRefusedByAScreenThatCannotSave)
{
    FrmMain& main = window();
    main.show();
    RecordingScreen screen;
    screen.saveAnswer = 1;
    main.setActiveScreen(&screen);
    main.dispatcher().ProcessCommand(QStringLiteral("Exit"));
    EXPECT_TRUE(main.isVisible());
    // The save is asked for before anything is taken down, so a refusal leaves both the window and
    // the client running.
    EXPECT_EQ(m_shutDowns, 0);
    main.setActiveScreen(nullptr);
}

TEST_F(ShellTest, MenuItemOfAScreenSelectsItInTheColumnBar)
{
    FrmMain& main = window();
    // A starting value that differs from the expected one, so that the last check shows a real
    // change.
    main.navigation().LastNavigationKind = NavFind;
    EXPECT_EQ(main.dispatcher().OpenScreenOfMenu(QStringLiteral("Mnu_AllAccounts")), 0);
    // The order matters: other recordsets are closed before the new screen is shown.
    EXPECT_EQ(m_services.calls, (QStringList{QStringLiteral("CloseOtherRecordsets"),
                                             QStringLiteral("ShowChildFrm Accounts AllAccounts")}));
    // Although a menu item started it, the move ends as one of the column bar, because the item is
    // selected there.
    EXPECT_EQ(main.navigation().NavigationKind, NavColumnBar);
    EXPECT_EQ(main.navigation().LastNavigationKind, NavColumnBar);
}

TEST_F(ShellTest, MenuItemOfTheScreenOnViewIsNotReopened)
{
    FrmMain& main = window();
    // Title and list together name the screen on view; here both match what the menu item would
    // open.
    main.navigation().CurrentTitleName = QStringLiteral("Accounts");
    main.navigation().CurrentListName = QStringLiteral("AllAccounts");
    // 0 here means that nothing had to be done, whereas a refused move answers -1.
    EXPECT_EQ(main.dispatcher().OpenScreenOfMenu(QStringLiteral("Mnu_AllAccounts")), 0);
    EXPECT_TRUE(m_services.calls.isEmpty());
}

TEST_F(ShellTest, MenuItemOfAScreenIsRefusedWhileTheScreenCannotBeLeft)
{
    FrmMain& main = window();
    RecordingScreen screen;
    screen.saveAnswer = 1;
    main.setActiveScreen(&screen);
    // The refusal comes from the save answer 1, before any recordset is closed, so the service log
    // stays empty.
    EXPECT_EQ(main.dispatcher().OpenScreenOfMenu(QStringLiteral("Mnu_AllAccounts")), -1);
    EXPECT_EQ(main.navigation().NavigationKind, NavMenu);
    EXPECT_TRUE(m_services.calls.isEmpty());
    main.setActiveScreen(nullptr);
}

} // namespace
} // namespace qv::shell::test
