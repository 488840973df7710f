// The main window itself: what Load sets up, the first activation's start-up group, the status bar
// panels, and the placement and bar visibility stored at close and restored at the next start.
#include "shellfixture.h"

#include "barhistory.h"
#include "barthreads.h"
#include "clscolumns.h"
#include "captionfit.h"
#include "clsmenu.h"
#include "language.h"
#include "recordsheet.h"
#include "sheetlayout.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <stdexcept>

namespace qv::shell::test {
namespace {

TEST_F(ShellTest, LoadShowsTheServerHostAndBuildsMenusAndColumnBar)
{
    FrmMain& main = window();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("QUORVEL Sales System"));
    EXPECT_EQ(main.panelText(QStringLiteral("RunAt")), QStringLiteral("sales-server"));
    // Each of these panels shows its own key as its text, so one loop serves for both.
    for (const char* key : {"CAPS", "NUM", "INS", "SCRL"})
        EXPECT_EQ(main.panelText(QString::fromLatin1(key)), QString::fromLatin1(key));
    EXPECT_GT(main.columns().count(), 0);
    EXPECT_NE(main.menu().actionOf(QStringLiteral("Mnu_Exit")), nullptr);
    EXPECT_FALSE(main.loadFailed());
}

TEST_F(ShellTest, HistoryKeepsFivePlacesWhenTheOptionIsBelowOne)
{
    // 0 and -3 lie below one and fall back to five places, while 7 is taken as it stands. Each
    // value gets a new window, so that Load meets the changed option.
    for (const int option : {0, -3, 7}) {
        m_context.maxHistoricalRecords = option;
        FrmMain main(m_context);
        ASSERT_EQ(main.Load(), 0);
        EXPECT_EQ(main.barHistory()->maxRecords(), option > 0 ? option : 5);
    }
}

TEST_F(ShellTest, LoadWithoutTheLocalDatabaseFailsAndDoesNotShutDown)
{
    // The context is changed before the window is built, so Load itself meets the absent
    // connection.
    m_context.baseConn = nullptr;
    FrmMain main(m_context);
    EXPECT_EQ(main.Load(), -1);
    EXPECT_TRUE(main.loadFailed());
    EXPECT_EQ(m_boxes->records().size(), 1);
    // A failed Load tells the user and returns -1, but it does not shut the client down; that is
    // left to the caller.
    EXPECT_EQ(m_shutDowns, 0);
}

TEST_F(ShellTest, ColumnBarFromTheServerSettingsIsUsedWhenItCanBeRead)
{
    // Set before the first call of window(), which builds and loads the fixture's window; a later
    // change would miss the load.
    m_context.readColumnsBar = [](qv::columnbar::ClsColumns& columns) {
        return columns.add(QStringLiteral("Accounts"), QStringLiteral("Accounts"), true, QStringLiteral("MyAccounts")).ok();
    };
    // A count of exactly one shows that nothing from another source was put beside the server's
    // column.
    EXPECT_EQ(window().columns().count(), 1);
}

TEST_F(ShellTest, FirstActivationSelectsTheStartUpGroupOnce)
{
    m_context.startupGroup = QStringLiteral("Contacts");
    FrmMain& main = window();
    main.Activate();
    // The second activation must do nothing, as a window is activated again each time the user
    // comes back to it. A repeat would throw the user back to the start-up group.
    main.Activate();
    EXPECT_TRUE(main.firstActivated());
    ASSERT_EQ(m_services.calls.size(), 1);
    // The space after the group name makes sure the name is matched to its end; the list that
    // follows is left open.
    EXPECT_TRUE(m_services.calls.first().startsWith(QStringLiteral("ShowChildFrm Contacts ")));
    EXPECT_TRUE(main.menu().actionOf(QStringLiteral("Mnu_MainToolBar"))->isChecked());
}

TEST_F(ShellTest, StartUpGroupMissingFromTheColumnBarOrEmptyOpensNothing)
{
    // Three ways to find no group: an empty name, an unknown one, and a known one in lower case.
    // "Contacts" opens its screen in the test above, so the last case shows that the comparison
    // respects case.
    for (const QString& group : {QString(), QStringLiteral("NoSuchGroup"), QStringLiteral("contacts")}) {
        m_context.startupGroup = group;
        FrmMain main(m_context);
        ASSERT_EQ(main.Load(), 0);
        main.Activate();
        EXPECT_TRUE(m_services.calls.isEmpty()) << group.toStdString();
    }
}

TEST_F(ShellTest, MenuItemWithoutADescriptionEmptiesTheStatusPanel)
{
    FrmMain& main = window();
    RecordingScreen screen;
    screen.rows = 4;
    main.setActiveScreen(&screen);
    // The rows give the panel a text to start with. Without this check the empty text expected
    // below could have been there all along.
    ASSERT_FALSE(main.panelText(QStringLiteral("Status")).isEmpty());
    // The signal is sent by hand in place of a mouse moving over the item.
    emit main.menu().MenuMMove(QStringLiteral("Mnu_Print"));
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QString());
    main.setActiveScreen(nullptr);
}

TEST_F(ShellTest, ThreadTailOfAGroupWithoutAPopupShowsNoMenu)
{
    FrmMain& main = window();
    int shown = 0;
    // Takes the place of really opening the menu, which would wait for a user, and counts the
    // attempts instead.
    main.menu().setPopupRunner([&](QMenu*, const QPoint&) { ++shown; });
    main.navigation().CurrentTitleName = QStringLiteral("Reports");
    main.barThreads()->add(QStringLiteral("Reports"), {});
    main.barThreads()->clickPanel(main.barThreads()->panelCount());
    EXPECT_EQ(shown, 0);
}

TEST_F(ShellTest, PlacementAndBarsAreStoredAtCloseAndRestoredAtTheNextStart)
{
    m_context.windowInformation = WindowInformation{1, 1, 1, 1500, 900, 9000, 6000, 0};
    {
        FrmMain& main = window();
        main.show();
        // The one change made in this session, so the stored record should differ from the given
        // one in the status bar's flag.
        main.dispatcher().ProcessCommand(QStringLiteral("Status Bar"));
        main.dispatcher().ProcessCommand(QStringLiteral("Exit"));
    }
    // An assertion, because front() on an empty list is undefined.
    ASSERT_EQ(m_saved.size(), 1u);
    const WindowInformation saved = m_saved.front();
    EXPECT_EQ(saved.StatusBarVisible, 0);
    EXPECT_EQ(saved.ToolbarVisible, 1);
    // 0 is a window in its normal state; a maximised one is stored as 2.
    EXPECT_EQ(saved.WndStatus, 0);
    EXPECT_EQ(saved.WndWidth, 9000);
    EXPECT_EQ(saved.WndHeight, 6000);

    m_context.windowInformation = saved;
    FrmMain next(m_context);
    ASSERT_EQ(next.Load(), 0);
    EXPECT_FALSE(next.isBandVisible(ShellHost::Band::StatusBar));
    EXPECT_TRUE(next.isBandVisible(ShellHost::Band::MainToolBar));
    // The whole record survives the way from stored units to pixels and back. Sizes are stored at
    // fifteen units to the pixel, so a width of 9000 becomes 600 pixels and is read back as 9000
    // without rounding.
    EXPECT_EQ(next.currentWindowInformation(), saved);
}

TEST_F(ShellTest, UnsetSizesKeepTheDesignAndAStoredZeroPositionIsApplied)
{
    // What counts as unset depends on the field. A width of 0 and a height of -1 both keep the
    // design's 634 x 435, but the position 0, 0 is a real one and is applied. For the bars, -1
    // falls back to visible and 0 hides.
    m_context.windowInformation = WindowInformation{-1, 0, -1, 0, 0, 0, -1, -1};
    FrmMain& main = window();
    EXPECT_EQ(main.geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(main.size(), QSize(634, 435));
    EXPECT_TRUE(main.isBandVisible(ShellHost::Band::MainToolBar));
    EXPECT_FALSE(main.isBandVisible(ShellHost::Band::HistoryBar));
}

// A screen whose page holds an account sheet filling its lower third, as the account list lays
// its sheet out.
class SheetScreen : public RecordingScreen {
public:
    // The page belongs to the base class and so exists before the sheet is made on it. As the
    // sheet's parent, it also owns and deletes the sheet.
    SheetScreen() : sheet(new qv::sheets::RecordSheet(&page))
    {
        sheet->applyLayout(qv::sheets::SheetLayout::account());
        // The members are complete when this body runs, so the filter's address is already good
        // here, although layout is declared after sheet.
        page.installEventFilter(&layout);
    }
    struct Layout : QObject {
        explicit Layout(SheetScreen& s) : screen(s) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize) {
                const int h = screen.page.height();
                // Margins of 5 stay at the sides, between the parts and below. For a page 315
                // high, 300 remain to share: the sheet starts at 5 + 200 + 5 = 210 and is 100
                // high, so it ends at 310, 5 above the bottom.
                screen.sheet->setGeometry(5, 5 + (h - 15) * 2 / 3 + 5, screen.page.width() - 10, (h - 15) / 3);
            }
            // False lets the page handle the resize itself as well; the filter just adds to it.
            return false;
        }
        SheetScreen& screen;
    };
    // Whether every title shows its whole text in width and height.
    [[nodiscard]] bool titlesWhole() const
    {
        for (const QLabel* title : sheet->titleLabels()) {
            const QSize need = qv::ui::neededCaptionSize(title);
            // A title that was hidden on purpose cannot be cut and is passed over. isHidden()
            // tells this even while the page itself is not on the screen, when isVisible() would
            // be false for the rest too.
            if (!title->isHidden() && (title->width() < need.width() || title->height() < need.height()))
                return false;
        }
        return true;
    }
    qv::sheets::RecordSheet* sheet;
    // Goes before the base's page does, and a QObject that is destroyed drops out of the objects
    // it filters, so the page is not left with a dead filter.
    Layout layout{*this};
};

TEST_F(ShellTest, ANewUsersWindowGrowsUntilTheSheetShowsWholeTitlesAndAUsersOwnSizeIsKept)
{
    // The part of the screen left free by task bars and the like: the limit to which the window
    // may grow.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        const QString text = language == qv::text::Language::Chinese ? QStringLiteral("电话号码")
                                                                      : QStringLiteral("Main Phone#");
        // A user with a size of his own, the design's, keeps it and sees the titles cut.
        m_context.windowInformation = WindowInformation{1, 1, 1, 0, 0, 9510, 6525, 0};
        FrmMain own(m_context);
        ASSERT_EQ(own.Load(), 0);
        own.show();
        SheetScreen cut;
        for (QLabel* title : cut.sheet->titleLabels())
            title->setText(text);
        own.setActiveScreen(&cut);
        // Resizing and laying out go through the event queue, so it is run before anything is
        // measured.
        QApplication::processEvents();
        // The stored 9510 and 6525 at fifteen units to the pixel give 634 and 435. This equals the
        // design's size, yet it counts as the user's own, and the window does not grow.
        EXPECT_EQ(own.size(), QSize(634, 435));
        EXPECT_FALSE(cut.titlesWhole());
        // The screen is declared after the window and is destroyed before it, so it must be taken
        // out first.
        own.setActiveScreen(nullptr);

        // A new user's window grows until they show whole, or as far as the screen lets it.
        m_context.windowInformation = WindowInformation{};
        // Built from an empty record, which stands for a user with nothing stored yet; that alone
        // allows the growth.
        FrmMain main(m_context);
        ASSERT_EQ(main.Load(), 0);
        main.show();
        SheetScreen screen;
        for (QLabel* title : screen.sheet->titleLabels())
            title->setText(text);
        main.setActiveScreen(&screen);
        QApplication::processEvents();
        // The areas are compared because the window may have grown in one direction alone.
        EXPECT_GT(main.width() * main.height(), 634 * 435);
        // Title bar and borders. The window's own size excludes them, so they come off the room to
        // give the largest size it can reach.
        const QSize frame = main.frameGeometry().size() - main.size();
        // Growth may end in three ways: the titles show whole, the width has reached its limit, or
        // the height has. On a small screen one of the last two is enough.
        EXPECT_TRUE(screen.titlesWhole() || main.width() == room.width() - frame.width()
                    || main.height() == room.height() - frame.height())
            << main.width() << "x" << main.height();
        EXPECT_TRUE(room.contains(main.frameGeometry()));
        // Once the user has sized it, another screen leaves it as it is.
        main.resize(700, 480);
        QApplication::processEvents();
        SheetScreen next;
        for (QLabel* title : next.sheet->titleLabels())
            title->setText(QStringLiteral("A much longer title than before"));
        main.setActiveScreen(&next);
        QApplication::processEvents();
        // The longer titles would call for more room, so an unchanged size shows that growth ended
        // with the user's own resize.
        EXPECT_EQ(main.size(), QSize(700, 480));
        main.setActiveScreen(nullptr);
    }
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::shell::test

namespace qv::shell::test {
namespace {

TEST_F(ShellTest, AlarmKeepsRunningThroughAFailedCheck)
{
    // Each case answers its way every minute; the alarm must go on asking after a failure.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"checked", [] { return true; }},
        {"check_failed", [] { return false; }},
        {"check_threw", []() -> bool { throw std::runtime_error("server gone"); }},
    };
    for (const auto& [name, check] : cases) {
        int asked = 0;
        // The count goes up before the check runs, so a check that throws is counted too.
        m_context.alarmCheck = [&asked, &check] {
            ++asked;
            return check();
        };
        FrmMain main(m_context);
        ASSERT_EQ(main.Load(), 0);
        EXPECT_TRUE(main.alarmRunning()) << name;
        main.TimeTo();
        // The second call is the real test: it is asked again only if the failure or exception of
        // the first did not end the alarm.
        main.TimeTo();
        EXPECT_TRUE(main.alarmRunning()) << name;
        EXPECT_EQ(asked, 2) << name;
    }
    // The function set last refers to variables of a finished loop pass, so it must be gone before
    // another window is loaded. With no check given, the alarm does not start.
    m_context.alarmCheck = nullptr;
    FrmMain without(m_context);
    ASSERT_EQ(without.Load(), 0);
    EXPECT_FALSE(without.alarmRunning());
}

// The user's rights are read again every few seconds: a change reaches the open screen, whose
// commands are then asked again; no change, a failed look or an open modal box changes nothing.
TEST_F(ShellTest, ARightsChangeReachesTheOpenScreenAndItsCommands)
{
    bool changed = false;
    int looks = 0;
    m_context.rightsChanged = [&] {
        ++looks;
        return changed;
    };
    FrmMain main(m_context);
    ASSERT_EQ(main.Load(), 0);
    EXPECT_TRUE(main.rightsFollowed());
    RecordingScreen screen;
    screen.status[QStringLiteral("Add New Record")] = 1;
    main.setActiveScreen(&screen);
    ASSERT_TRUE(main.menu().actionOf(QStringLiteral("Mnu_AddNewRecord"))->isEnabled());
    // Setting the screen has already asked it about its commands, so both logs are emptied to
    // leave just what FollowRights causes.
    screen.calls.clear();
    screen.asked.clear();
    main.FollowRights();
    // The rights were looked at, but the answer was "no change", so neither the screen nor its
    // commands are troubled.
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_TRUE(screen.asked.isEmpty());

    changed = true;
    screen.status[QStringLiteral("Add New Record")] = 0;
    main.FollowRights();
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("<RightsChanged>")});
    EXPECT_TRUE(screen.asked.contains(QStringLiteral("Add New Record")));
    // The screen's new answer of 0 has reached the menu: the item that was enabled above is now
    // off.
    EXPECT_FALSE(main.menu().actionOf(QStringLiteral("Mnu_AddNewRecord"))->isEnabled());

    SCOPED_TRACE("not while a modal box is open");
    screen.calls.clear();
    QDialog box(&main);
    box.setModal(true);
    box.show();
    // Makes sure the box really counts as modal; otherwise the next check would fail for another
    // reason.
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    main.FollowRights();
    // Still two looks: an open modal box stops the question itself, not just its effect. The
    // answer would have been "changed", so a look would not have gone unnoticed.
    EXPECT_EQ(looks, 2);
    box.hide();
    main.setActiveScreen(nullptr);

    m_context.rightsChanged = nullptr;
    FrmMain without(m_context);
    ASSERT_EQ(without.Load(), 0);
    EXPECT_FALSE(without.rightsFollowed());
}

// A session that is over closes the window without asking the screen to save (nothing could be)
// and without storing the window's settings; the client then shuts down.
TEST_F(ShellTest, AnEndedSessionClosesTheWindowWithoutSaving)
{
    FrmMain main(m_context);
    ASSERT_EQ(main.Load(), 0);
    main.show();
    RecordingScreen screen;
    screen.saveAnswer = -1; // a screen that would refuse to go
    main.setActiveScreen(&screen);
    // Drops what was logged while the screen was set, so that an entry found later could come just
    // from the end of the session.
    screen.calls.clear();
    // Has no parent, so closing the main window would not take it along; EndSession has to close
    // it as well.
    QWidget popUp;
    popUp.show();
    main.EndSession();
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(popUp.isVisible());
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_TRUE(m_saved.empty());
    EXPECT_EQ(m_shutDowns, 1);
}

TEST_F(ShellTest, AlarmTicksWhenTheCheckSaysItsNextMinuteBegins)
{
    // 0 stands for "no answer yet", for which the alarm keeps its interval of a minute.
    int next = 0;
    m_context.alarmCheck = [] { return true; };
    m_context.alarmNextTickMs = [&next] { return next; };
    FrmMain main(m_context);
    ASSERT_EQ(main.Load(), 0);
    EXPECT_EQ(main.alarmIntervalMs(), 60'000) << "no answer yet: a minute";
    next = 15'500;
    // The next tick is asked for again at each tick, so the new 15,500 ms take effect here and not
    // at Load.
    main.TimeTo();
    EXPECT_EQ(main.alarmIntervalMs(), 15'500);
    EXPECT_TRUE(main.alarmRunning());
    m_context.alarmNextTickMs = nullptr;
}

} // namespace
} // namespace qv::shell::test

namespace qv::shell::test {
namespace {

TEST_F(ShellTest, MaximisedWindowStoresItsNormalBoundsAndIsMaximisedAgain)
{
    // The last value, 2, asks for a maximised window; the sizes before it are those of its normal
    // state.
    m_context.windowInformation = WindowInformation{1, 1, 1, 1500, 900, 9000, 6000, 2};
    {
        FrmMain& main = window();
        main.show();
        EXPECT_TRUE(main.windowState().testFlag(Qt::WindowMaximized));
        main.dispatcher().ProcessCommand(QStringLiteral("Exit"));
    }
    ASSERT_EQ(m_saved.size(), 1u);
    // The whole record comes back unchanged, so the size stored is the normal 9000 x 6000 and not
    // the one the maximised window had on the screen.
    EXPECT_EQ(m_saved.front(), m_context.windowInformation);
}

// Every key combination the menus show reaches its command whichever control of the screen has the
// focus: a one-line text box, a multi-line one and a button. A text box keeps its own editing keys.
TEST_F(ShellTest, TheMenusKeysReachTheirCommandsWhicheverControlHasTheFocus)
{
    FrmMain& main = window();
    RecordingScreen screen;
    auto* line = new QLineEdit(&screen.page);
    auto* lines = new QPlainTextEdit(&screen.page);
    auto* button = new QPushButton(QStringLiteral("OK"), &screen.page);
    lines->move(0, 40);
    button->move(0, 120);
    // The screen must allow these words, because the key combination of a disabled menu item does
    // not fire.
    for (const char* word : {"New Query", "Refine Query", "Execute Query", "Sort Order", "Refresh", "Add New Record",
                             "Delete Record", "Copy Record", "Print", "Copy", "Cut", "Paste", "Undo", "Redo",
                             "Delete", "Select All"})
        screen.status.insert(QString::fromLatin1(word), 1);
    main.show();
    QApplication::setActiveWindow(&main);
    // Focus and key combinations work just in the active window, and activation arrives later as
    // an event, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.setActiveScreen(&screen);
    struct Key {
        QKeyCombination keys;
        const char* call; // what the screen is asked to do
    };
    const Key keys[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Q), "New Query"},      {QKeyCombination(Qt::ControlModifier, Qt::Key_R), "Refine Query"},
        {QKeyCombination(Qt::NoModifier, Qt::Key_F9), "Execute Query"},      {QKeyCombination(Qt::ControlModifier, Qt::Key_F9), "Sort Order"},
        {QKeyCombination(Qt::NoModifier, Qt::Key_F5), "Refresh"},            {QKeyCombination(Qt::ControlModifier, Qt::Key_N), "Add New Record"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_D), "Delete Record"},  {QKeyCombination(Qt::ControlModifier, Qt::Key_B), "Copy Record"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), "Print"},
    };
    // Each control treats keys in its own way and could swallow a combination before the menu sees
    // it, so the full set is tried from all three.
    for (QWidget* focus : {static_cast<QWidget*>(line), static_cast<QWidget*>(lines), static_cast<QWidget*>(button)}) {
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        for (const Key& key : keys) {
            screen.calls.clear();
            QTest::keyClick(focus, key.keys.key(), key.keys.keyboardModifiers());
            // Looks for the word instead of comparing the whole list, because some commands add an
            // entry of their own: Copy Record is preceded by "<Save>".
            EXPECT_TRUE(screen.calls.contains(QString::fromLatin1(key.call)))
                << key.call << " from " << focus->metaObject()->className() << ": " << screen.calls.join(u',').toStdString();
        }
        m_services.calls.clear();
        QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
        // These two go to the services and not to the screen, so they are checked in the other
        // log.
        EXPECT_EQ(m_services.calls, (QStringList{QStringLiteral("SendEmail"), QStringLiteral("Find")}))
            << focus->metaObject()->className();
    }
    // The edit keys: a button has none of its own, so they reach the screen; a text box does the same
    // work itself.
    button->setFocus();
    screen.calls.clear();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Delete);
    EXPECT_EQ(screen.calls, (QStringList{QStringLiteral("Copy"), QStringLiteral("Delete")}));
    line->setText(QStringLiteral("abc"));
    line->setFocus();
    screen.calls.clear();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    // The text box has selected its own text, and the empty log below shows that the menu's Select
    // All did not run as well, although the screen allows it.
    EXPECT_EQ(line->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(screen.calls.isEmpty());
    main.setActiveScreen(nullptr);
}

TEST_F(ShellTest, TheStatusPanelSaysWhenTheListTakesQueryConditions)
{
    FrmMain& main = window();
    RecordingScreen screen;
    screen.rows = 25;
    main.setActiveScreen(&screen);
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QStringLiteral("25 Record(s)"));
    screen.inQuery = true;
    // Changing the screen's field announces nothing by itself; the window reads the state anew
    // when its menus and bars are brought up to date.
    main.SetMenuToolbarStatus();
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QStringLiteral("Query: type the conditions, then execute the query"));
    screen.inQuery = false;
    main.SetMenuToolbarStatus();
    // The count comes back once the query is over, although the number of rows has not changed in
    // between.
    EXPECT_EQ(main.panelText(QStringLiteral("Status")), QStringLiteral("25 Record(s)"));
    main.setActiveScreen(nullptr);
}

} // namespace
} // namespace qv::shell::test
