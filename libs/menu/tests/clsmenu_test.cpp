// ClsMenu on a plain main window: building the bar, the events of choosing and pointing at items, item
// state by name, the column-bar queries, action menus, report items, pop-up menus and hot keys.
#include "clsmenu.h"
#include "menufixture.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtGui/qevent.h>
#include <QTest>

using namespace qv::menu;

namespace {

// Puts a fixed marker in place of each separator, so one list comparison checks captions, order
// and separators together. An item whose caption merely looks like a line, such as "--", keeps its
// own text and so stays distinguishable.
QStringList textsOf(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("<separator>") : action->text());
    return texts;
}

// Members are destroyed in reverse order of declaration, so m_menu goes first, while the window,
// the connection and the message box port still exist. m_boxes has to stand before m_scopedBoxes,
// which is initialised from it.
class ClsMenuTest : public testing::Test {
protected:
    // The "&File" entry added here is what a test finds on the bar before Install. A failed ASSERT
    // in SetUp makes the framework skip the test body, so the bodies may use m_db without checking
    // it.
    void SetUp() override
    {
        m_window.menuBar()->addMenu(QStringLiteral("&File"));
        m_db = test::menuDatabase();
        ASSERT_TRUE(m_db);
    }

    // Install returns true on failure, hence ASSERT_FALSE. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void install()
    {
        ASSERT_FALSE(m_menu.Install(m_db.get(), &m_window));
    }

    [[nodiscard]] QStringList barTexts() const { return textsOf(m_window.menuBar()->actions()); }
    // Gives null both for an unknown name and for an item without a sub-menu, so callers assert on
    // the result before they use it.
    [[nodiscard]] QMenu* popupOf(const QString& name) const
    {
        QAction* action = m_menu.actionOf(name);
        return action ? action->menu() : nullptr;
    }

    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    QMainWindow m_window;
    std::unique_ptr<qv::db::Connection> m_db;
    ClsMenu m_menu;
};

// "&File" is on the bar before and after, so the proof of replacement is that the list holds it
// once among exactly ten captions.
TEST_F(ClsMenuTest, BuildsTheBarFromTheTableInPlaceOfTheDesignTimeMenu)
{
    install();
    EXPECT_EQ(barTexts(), (QStringList{"&File", "&View", "&Go", "Three", "Four", "Five", "Repor&ts", "Quote &Actions",
                                       "Correspondence &Actions", "&Help"}));
    QMenu* file = popupOf(QStringLiteral("Mnu_FileMenu"));
    ASSERT_NE(file, nullptr);
    // The fixture stores Exit (position 5) before Send (position 2), so the order here comes from
    // MenuPosition and the gap at 3 and 4 closes up. The separator row holds " - " with blanks
    // around the dash and still counts as a separator.
    EXPECT_EQ(textsOf(file->actions()), (QStringList{"&Print\tCtrl+P", "<separator>", "&Send", "E&xit"}));
    QMenu* send = popupOf(QStringLiteral("Mnu_SendMenu"));
    ASSERT_NE(send, nullptr);
    // Only "-" itself makes a separator.
    EXPECT_EQ(textsOf(send->actions()), (QStringList{"E-&mail", "--"}));
    ASSERT_NE(popupOf(QStringLiteral("Mnu_ViewMenu")), nullptr);
    // A bar item to which no row refers as parent still gets a pop-up, only an empty one.
    EXPECT_TRUE(popupOf(QStringLiteral("Mnu_ViewMenu"))->actions().isEmpty());
    // The action carries the MenuID of its row as data: 12 for Mnu_Exit.
    EXPECT_EQ(m_menu.actionOf(QStringLiteral("Mnu_Exit"))->data().toInt(), 12);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(m_menu.CurrentSelMenuName(), QString());
}

// The override is Chinese only while the object is constructed and is English again before
// Install. The Chinese captions therefore show that the language is taken at construction and kept
// for the life of the object.
TEST_F(ClsMenuTest, CaptionsFollowTheLanguageOfTheEngineTexts)
{
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    ClsMenu chinese;
    qv::text::setLanguageOverride(qv::text::Language::English);
    ASSERT_TRUE(chinese.isChinese());
    ASSERT_FALSE(chinese.Install(m_db.get(), &m_window));
    EXPECT_EQ(barTexts().mid(0, 3), (QStringList{"文件(&F)", "视图(&V)", "转到(&G)"}));
    EXPECT_EQ(chinese.GetMenuCaption(QStringLiteral("Mnu_Exit")), QStringLiteral("退出(&X)"));
}

// Either missing argument is enough to fail. The bar must still show the entry from SetUp, which
// means the arguments are checked before the old menu is cleared.
TEST_F(ClsMenuTest, InstallWithoutConnectionOrWindowFailsAndTouchesNothing)
{
    EXPECT_TRUE(m_menu.Install(nullptr, &m_window));
    EXPECT_TRUE(m_menu.Install(m_db.get(), nullptr));
    EXPECT_EQ(barTexts(), QStringList{"&File"});
    EXPECT_FALSE(m_menu.isInstalled());
}

// Each case adds one bad row to the otherwise complete fixture table, so a single row is enough to
// fail the whole install.
TEST_F(ClsMenuTest, RowsTheTablesRefuseFailTheInstall)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* message; // "" for a failure of the build, which shows nothing
    };
    // The columns left out of an INSERT become NULL, which the unconstrained test table accepts.
    // The last case also gives a VK_HotKey, because its message concerns an item that has a hot
    // key but no name.
    const Case cases[] = {
        {"item without identifier", "INSERT INTO SysMainMenu (MenuName, DisplayNameEnglish, ParentMenuID, MenuPosition)"
                                    " VALUES ('Mnu_X', 'X', 1, 9);", ""},
        {"item without position", "INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameEnglish, ParentMenuID)"
                                  " VALUES (90, 'Mnu_X', 'X', 1);", ""},
        {"bar item without parent", "INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameEnglish, MenuPosition)"
                                    " VALUES (390, 'Mnu_X', 'X', 10);", "Err: Some superior menu id is null! "},
        {"item without caption", "INSERT INTO SysMainMenu (MenuID, MenuName, ParentMenuID, MenuPosition)"
                                 " VALUES (90, 'Mnu_X', 1, 9);", "Err: Some menu caption is null! "},
        {"hot key without name", "INSERT INTO SysMainMenu (MenuID, DisplayNameEnglish, ParentMenuID, MenuPosition, VK_HotKey)"
                                 " VALUES (90, 'X', 1, 9, '46');", "Err: Some menu name is null! "},
    };
    for (const Case& c : cases) {
        auto db = test::menuDatabase(QString::fromUtf8(c.sql));
        ASSERT_TRUE(db) << c.name;
        // A fresh window and menu per case keep the remains of one failed build out of the next.
        // The message recorder is shared, so it is cleared before each Install.
        QMainWindow window;
        ClsMenu menu;
        m_boxes->clear();
        EXPECT_TRUE(menu.Install(db.get(), &window)) << c.name;
        // For a silent failure the record list is empty, so the loop has to go on before at(0) is
        // reached.
        if (*c.message == 0) {
            EXPECT_TRUE(m_boxes->records().isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(m_boxes->records().size(), 1) << c.name;
        EXPECT_EQ(m_boxes->records().at(0).request.text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(m_boxes->records().at(0).request.icon, qv::ui::MessageIcon::Warning) << c.name;
    }
}

// A choice has two effects: the signal carries the menu name, and the name is remembered.
// GetMenuName called without a column-bar place then answers with that remembered name.
TEST_F(ClsMenuTest, ChoosingAnItemRaisesItsNameOnce)
{
    install();
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    m_menu.actionOf(QStringLiteral("Mnu_Exit"))->trigger();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Mnu_Exit"));
    EXPECT_EQ(m_menu.CurrentSelMenuName(), QStringLiteral("Mnu_Exit"));
    QString name;
    EXPECT_FALSE(m_menu.GetMenuName(name));
    EXPECT_EQ(name, QStringLiteral("Mnu_Exit"));
}

// Both items are hovered but only one signal arrives, the one for the item without a sub-menu.
// Pointing is not choosing, so the remembered name stays empty.
TEST_F(ClsMenuTest, PointingAtACommandRaisesItsNameButASubMenuRaisesNothing)
{
    install();
    QSignalSpy moves(&m_menu, &ClsMenu::MenuMMove);
    m_menu.actionOf(QStringLiteral("Mnu_Print"))->hover();
    m_menu.actionOf(QStringLiteral("Mnu_SendMenu"))->hover();
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.at(0).at(0).toString(), QStringLiteral("Mnu_Print"));
    EXPECT_EQ(m_menu.CurrentSelMenuName(), QString());
}

TEST_F(ClsMenuTest, EnableGraysTheItemAndStopsItsHotKey)
{
    install();
    m_menu.InstallHotKey();
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    // Disabling has to reach both the action, which the user sees, and the table entry, which
    // HotKeyPressed goes by.
    m_menu.MenuEnable(QStringLiteral("Mnu_Exit"), false);
    EXPECT_FALSE(m_menu.actionOf(QStringLiteral("Mnu_Exit"))->isEnabled());
    EXPECT_FALSE(m_menu.menuTable().byName(QStringLiteral("Mnu_Exit"))->MenuEnable);
    // 'Q' has the code 81, which matches the 'Ctrl+81' stored for Mnu_Exit.
    m_menu.HotKeyPressed(ModControl, 'Q');
    EXPECT_EQ(clicks.size(), 0);
    m_menu.MenuEnable(QStringLiteral("Mnu_Exit"), true);
    m_menu.HotKeyPressed(ModControl, 'Q');
    EXPECT_EQ(clicks.size(), 1);
    // An unknown name must be ignored. Nothing is expected afterwards; the step passes if the call
    // simply returns.
    m_menu.MenuEnable(QStringLiteral("Mnu_NoSuchItem"), false);
}

// Differs from MenuEnable: the action stays enabled and can still be triggered, but the trigger no
// longer raises MenuMClick until the item is made visible again.
TEST_F(ClsMenuTest, VisibleFalseKeepsTheLookButTheItemCannotBeChosen)
{
    install();
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    m_menu.MenuVisible(QStringLiteral("Mnu_Exit"), false);
    QAction* exit = m_menu.actionOf(QStringLiteral("Mnu_Exit"));
    EXPECT_TRUE(exit->isEnabled());
    exit->trigger();
    EXPECT_EQ(clicks.size(), 0);
    // The table still counts the item as present, so its hot key acts.
    m_menu.HotKeyPressed(ModControl, 'Q');
    EXPECT_EQ(clicks.size(), 1);
    m_menu.MenuVisible(QStringLiteral("Mnu_Exit"), true);
    exit->trigger();
    EXPECT_EQ(clicks.size(), 2);
}

// Qt flips the mark of a checkable action each time it is triggered. Both directions are tried,
// since the mark must be put back after a choice whether it was set or clear.
TEST_F(ClsMenuTest, CheckMarksStayAsTheHostSetsThem)
{
    install();
    QAction* print = m_menu.actionOf(QStringLiteral("Mnu_Print"));
    m_menu.MenuCheck(QStringLiteral("Mnu_Print"), true);
    EXPECT_TRUE(print->isChecked());
    print->trigger();
    EXPECT_TRUE(print->isChecked());
    m_menu.MenuCheck(QStringLiteral("Mnu_Print"), false);
    print->trigger();
    EXPECT_FALSE(print->isChecked());
}

// At most one screen item is marked at a time, so each call also clears the mark of the call
// before.
TEST_F(ClsMenuTest, SelectMenuItemMarksOnlyTheScreenItemGiven)
{
    install();
    m_menu.SelectMenuItem(QStringLiteral("Mnu_MyAccounts"));
    EXPECT_TRUE(m_menu.actionOf(QStringLiteral("Mnu_MyAccounts"))->isChecked());
    m_menu.SelectMenuItem(QStringLiteral("Mnu_AllAccounts"));
    EXPECT_FALSE(m_menu.actionOf(QStringLiteral("Mnu_MyAccounts"))->isChecked());
    EXPECT_TRUE(m_menu.actionOf(QStringLiteral("Mnu_AllAccounts"))->isChecked());
    // Mnu_Exit has no TitleID or ListID and so stands for no screen: selecting it clears the old
    // mark and sets none.
    m_menu.SelectMenuItem(QStringLiteral("Mnu_Exit"));
    EXPECT_FALSE(m_menu.actionOf(QStringLiteral("Mnu_AllAccounts"))->isChecked());
    EXPECT_FALSE(m_menu.actionOf(QStringLiteral("Mnu_Exit"))->isChecked());
}

// GetMenuName goes from a column-bar place to a menu name, GetTitleListName the other way. Both
// return true when nothing is found and then empty the output strings, so a caller never keeps a
// stale name.
TEST_F(ClsMenuTest, MapsColumnBarPlacesAndMenuNames)
{
    install();
    QString name = QStringLiteral("old");
    EXPECT_FALSE(m_menu.GetMenuName(name, QStringLiteral("Accounts"), QStringLiteral("AllAccounts")));
    EXPECT_EQ(name, QStringLiteral("Mnu_AllAccounts"));
    // Apostrophes in the group and item names must match as ordinary characters.
    EXPECT_FALSE(m_menu.GetMenuName(name, QStringLiteral("O'Brien's"), QStringLiteral("Team's")));
    EXPECT_EQ(name, QStringLiteral("Mnu_Quoted"));
    // The whole text is compared as one item name. It matches no row, so the call fails and the
    // name found by the previous call is cleared.
    EXPECT_TRUE(m_menu.GetMenuName(name, QStringLiteral("Accounts"), QStringLiteral("' Or 1=1 --")));
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(m_menu.GetMenuName(name, QStringLiteral("Accounts")));
    EXPECT_EQ(name, QString()); // nothing chosen yet

    QString title = QStringLiteral("x");
    QString list = QStringLiteral("y");
    // Without a menu name the remembered choice is used, and there is none yet. Joining the two
    // strings checks in one step that both are empty.
    EXPECT_TRUE(m_menu.GetTitleListName(title, list));
    EXPECT_EQ(title + list, QString());
    EXPECT_FALSE(m_menu.GetTitleListName(title, list, QStringLiteral("Mnu_MyAccounts")));
    EXPECT_EQ(title, QStringLiteral("Accounts"));
    EXPECT_EQ(list, QStringLiteral("MyAccounts"));
    // After this choice the call without a menu name succeeds, because Mnu_Quoted maps to a
    // column-bar place.
    m_menu.actionOf(QStringLiteral("Mnu_Quoted"))->trigger();
    EXPECT_FALSE(m_menu.GetTitleListName(title, list));
    EXPECT_EQ(list, QStringLiteral("Team's"));
    EXPECT_TRUE(m_menu.GetTitleListName(title, list, QStringLiteral("Mnu_Exit")));
    EXPECT_EQ(title + list, QString());
    // Finding nothing is an ordinary answer, so none of the failed lookups above may show a
    // message.
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// mid(6) skips the six menus from File to Five, which these calls do not touch.
TEST_F(ClsMenuTest, ActionMenusComeAndGoAtTheirPlace)
{
    install();
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_QuoteActions"), false);
    EXPECT_EQ(barTexts().mid(6), (QStringList{"Repor&ts", "Correspondence &Actions", "&Help"}));
    // Hiding a menu that is already hidden must change nothing, in particular not remove its
    // neighbour.
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_QuoteActions"), false);
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_CorrespondenceActions"), false);
    EXPECT_EQ(barTexts().mid(6), (QStringList{"Repor&ts", "&Help"}));
    EXPECT_FALSE(m_menu.menuTable().byName(QStringLiteral("Mnu_CorrespondenceActions"))->MenuVisible);

    // The table gives this menu position 8, but with the Quote menu hidden its index on the bar is
    // 7. It has to land between Reports and Help, and the repeated call must not add a second
    // copy.
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_CorrespondenceActions"), true);
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_CorrespondenceActions"), true);
    EXPECT_EQ(barTexts().mid(6), (QStringList{"Repor&ts", "Correspondence &Actions", "&Help"}));
    // The pop-up and its commands survive being taken off the bar and put back, and a click still
    // reaches the host.
    QMenu* actions = popupOf(QStringLiteral("Mnu_CorrespondenceActions"));
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(textsOf(actions->actions()), (QStringList{"&Print for All", "&View for All"}));
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    actions->actions().at(1)->trigger();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Mnu_ViewforAllRecipients"));

    // The Quote menu returns in front of the Correspondence menu, although that one was put back
    // first.
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_QuoteActions"), true);
    EXPECT_EQ(barTexts().mid(6), (QStringList{"Repor&ts", "Quote &Actions", "Correspondence &Actions", "&Help"}));
    // Help is not one of the action menus, so the request is ignored and all ten menus stay.
    m_menu.ActionMenuVisible(QStringLiteral("Mnu_HelpMenu"), false);
    EXPECT_EQ(barTexts().size(), 10);
}

TEST_F(ClsMenuTest, ReportItemsFollowTheOpenScreen)
{
    install();
    QMenu* reports = popupOf(QStringLiteral("Mnu_ReportMenu"));
    ASSERT_NE(reports, nullptr);
    // A place with empty names has no reports, so all four report items of the fixture disappear
    // and the call still counts as successful.
    EXPECT_FALSE(m_menu.DisplayReports(QString(), QString()));
    EXPECT_TRUE(reports->actions().isEmpty());
    EXPECT_FALSE(m_menu.DisplayReports(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")));
    EXPECT_EQ(textsOf(reports->actions()), (QStringList{"Opportunities by &City", "Opportunities by &Province"}));
    EXPECT_FALSE(m_menu.DisplayReports(QStringLiteral("PriceLists"), QStringLiteral("Costing")));
    EXPECT_TRUE(reports->actions().isEmpty());
    // Account List is third in the table but the only report of this place, so it stands alone at
    // the top of the pop-up.
    EXPECT_FALSE(m_menu.DisplayReports(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")));
    EXPECT_EQ(textsOf(reports->actions()), QStringList{"Account &List"});

    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    reports->actions().at(0)->trigger();
    EXPECT_EQ(clicks.size(), 1);
    // A hidden report item's hot key acts no more.
    EXPECT_FALSE(m_menu.DisplayReports(QStringLiteral("PriceLists"), QStringLiteral("Lists")));
    EXPECT_EQ(textsOf(reports->actions()), QStringList{"Prices by Price &List"});
    // 'A' has the code 65, the 'Ctrl+65' of Account List. Unlike an item hidden through
    // MenuVisible, a report item taken away by DisplayReports loses its hot key too.
    m_menu.HotKeyPressed(ModControl, 'A');
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(ClsMenuTest, ReportItemsOutsideTheReportRangeAreLeftAlone)
{
    install();
    SubMenuScope scope;
    // The fixture's report items have the identifiers 318, 319, 330 and 343. With the range ending
    // at 320 only the first two are hidden; the other two lie beyond it and remain.
    scope.ReportEnd = 320;
    m_menu.SetSubMenuScope(scope);
    EXPECT_EQ(m_menu.GetSubMenuScope(), scope);
    EXPECT_FALSE(m_menu.DisplayReports(QString(), QString()));
    EXPECT_EQ(textsOf(popupOf(QStringLiteral("Mnu_ReportMenu"))->actions()),
              (QStringList{"Account &List", "Prices by Price &List"}));
}

TEST_F(ClsMenuTest, PopupMenusShowASubMenuWhoseCommandsReachTheHost)
{
    install();
    QMenu* shown = nullptr;
    QPoint at;
    // The runner takes the place of showing the pop-up, so no user has to close it. It records
    // what it was given and chooses the first item, as a user would. It holds references to local
    // variables, so it may run only within this test.
    m_menu.setPopupRunner([&](QMenu* menu, const QPoint& topLeft) {
        shown = menu;
        at = topLeft;
        menu->actions().at(0)->trigger();
    });
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    EXPECT_FALSE(m_menu.DisplayPopupMenu(QStringLiteral("Mnu_SendMenu"), &m_window, TPM_LEFTALIGN, 40, 50));
    ASSERT_EQ(shown, popupOf(QStringLiteral("Mnu_SendMenu")));
    EXPECT_EQ(at, QPoint(40, 50));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Mnu_SendEmail"));
    EXPECT_EQ(m_menu.CurrentSelMenuName(), QStringLiteral("Mnu_SendEmail"));

    // The expected corner depends on the real size of the menu, which varies with font and style.
    // For a size of 120 by 60, centring on 400 gives x = 340 and bottom alignment at 300 gives y =
    // 240.
    const QSize size = shown->sizeHint();
    EXPECT_FALSE(m_menu.DisplayPopupMenu(QStringLiteral("Mnu_SendMenu"), &m_window,
                                         TPM_CENTERALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, 400, 300));
    EXPECT_EQ(at, QPoint(400 - size.width() / 2, 300 - size.height()));

    // Cleared so that the last check can tell whether the runner was called again. Mnu_Exit exists
    // but has no sub-menu and Mnu_Unknown does not exist; both must fail before anything is shown.
    shown = nullptr;
    EXPECT_TRUE(m_menu.DisplayPopupMenu(QStringLiteral("Mnu_Exit"), &m_window, 0, 0, 0));
    EXPECT_TRUE(m_menu.DisplayPopupMenu(QStringLiteral("Mnu_Unknown"), &m_window, 0, 0, 0));
    EXPECT_EQ(shown, nullptr);
}

TEST_F(ClsMenuTest, AShortcutOfTheWindowRaisesItsCommand)
{
    install();
    // Leaves a remembered choice behind. The hot key used below raises its own name but must not
    // replace this one, so CurrentSelMenuName still gives Mnu_Exit afterwards.
    m_menu.actionOf(QStringLiteral("Mnu_Exit"))->trigger();
    m_menu.InstallHotKey();
    m_window.show();
    // Key handling depends on the active window, so the test waits for activation before it sends
    // keys.
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    QTest::keyClick(&m_window, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Mnu_Print"));
    EXPECT_EQ(m_menu.CurrentSelMenuName(), QStringLiteral("Mnu_Exit"));
    // A fixed combination that no item names does nothing; so does any key once the keys are removed.
    QTest::keyClick(&m_window, Qt::Key_F5);
    m_menu.UnInstallHotKey();
    QTest::keyClick(&m_window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(ClsMenuTest, ActivationOfTheApplicationRaisesTheFocusEvents)
{
    install();
    QSignalSpy gained(&m_menu, &ClsMenu::MainFormGetFocus);
    QSignalSpy lost(&m_menu, &ClsMenu::MainFormLostFocus);
    // The events go straight to the application object, so no real switch between programs is
    // needed. sendEvent delivers before it returns, which is why the counts can be read at once.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &inactive);
    QCoreApplication::sendEvent(qApp, &active);
    EXPECT_EQ(lost.size(), 1);
    EXPECT_EQ(gained.size(), 1);
    m_menu.UnInstall();
    // Had the application still been watched after UnInstall, the count of lost events would now
    // be 2.
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_EQ(lost.size(), 1);
}

// After UnInstall the table can still be read, but calls that would change an item or act on a hot
// key have no effect.
TEST_F(ClsMenuTest, AfterUnInstallItemsAndHotKeysAreNoLongerDriven)
{
    install();
    m_menu.UnInstall();
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    m_menu.HotKeyPressed(ModControl, 'P');
    EXPECT_EQ(clicks.size(), 0);
    m_menu.MenuEnable(QStringLiteral("Mnu_Print"), false);
    EXPECT_TRUE(m_menu.menuTable().byName(QStringLiteral("Mnu_Print"))->MenuEnable);
}

TEST_F(ClsMenuTest, ASecondInstallAppendsTheTableAgainAndLookupsFindTheFirst)
{
    install();
    const int entries = m_menu.menuTable().count();
    QMainWindow second;
    ASSERT_FALSE(m_menu.Install(m_db.get(), &second));
    EXPECT_EQ(m_menu.menuTable().count(), 2 * entries);
    // Four fixture rows have a hot key (Print, Exit, SendEmail and AccountList), so two installs
    // give eight entries.
    EXPECT_EQ(m_menu.hotKeyTable().count(), 8);
    const ClsMenuID* found = m_menu.menuTable().byName(QStringLiteral("Mnu_Exit"));
    ASSERT_NE(found, nullptr);
    // The distance from the start of the entries is the index of the hit. An index below the old
    // count lies in the part added by the first install.
    EXPECT_LT(found - m_menu.menuTable().entries().constData(), entries);
}

TEST_F(ClsMenuTest, IconsAreMatchedByMenuNameNotByCaption)
{
    MenuImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.add(QStringLiteral("&Print"), QIcon(red));   // a caption never matches
    images.add(QStringLiteral("mnu_exit"), QIcon(red)); // names match without regard to case
    ASSERT_FALSE(m_menu.Install(m_db.get(), &m_window, &images));
    EXPECT_TRUE(m_menu.actionOf(QStringLiteral("Mnu_Print"))->icon().isNull());
    EXPECT_FALSE(m_menu.actionOf(QStringLiteral("Mnu_Exit"))->icon().isNull());
    // -1 means that no icon was found; an empty name must not match any entry.
    EXPECT_EQ(images.findIcon(QString()), -1);
}

} // namespace

namespace {

// Works on a ClsMenu that was never installed: the menu to fill and the connection are both passed
// in.
TEST_F(ClsMenuTest, LoadMainMenuBuildsOneLevelAsAPopupItem)
{
    auto db = test::menuDatabase(QStringLiteral(
        "INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES"
        " (60, 'Mnu_First', 'First', 50, 0), (61, 'Mnu_Second', 'Second', 50, 0), (62, 'Mnu_Far', 'Far', 50, 7);"));
    ASSERT_TRUE(db);
    QMenu host;
    host.addAction(QStringLiteral("Existing"));
    // Position 0 puts the new item in front of "Existing". In the next call position 5 lies past
    // the two items then present, so that item is appended, and parent 999 has no rows, which
    // gives an empty pop-up.
    EXPECT_FALSE(m_menu.LoadMainMenu(&host, *db, 50, 0, QStringLiteral("&Level")));
    EXPECT_FALSE(m_menu.LoadMainMenu(&host, *db, 999, 5, QStringLiteral("&Empty")));
    ASSERT_EQ(textsOf(host.actions()), (QStringList{"&Level", "Existing", "&Empty"}));
    // Equal positions: the later row goes in front of the earlier; a gap appends.
    EXPECT_EQ(textsOf(host.actions().at(0)->menu()->actions()), (QStringList{"Second", "First", "Far"}));
    // The data is the identifier passed in, even though no row of the table has MenuID 50 itself.
    EXPECT_EQ(host.actions().at(0)->data().toInt(), 50);
    EXPECT_TRUE(host.actions().at(2)->menu()->actions().isEmpty());
}

} // namespace

namespace {

// A text box that keeps Ctrl+P for itself, as editors keep their own key bindings.
class ClaimingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override
    {
        // Qt sends ShortcutOverride before it looks for a shortcut; accepting it makes the key an
        // ordinary key press for this widget. The type is tested first because the cast to
        // QKeyEvent is valid only for key events.
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_P)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

TEST_F(ClsMenuTest, HotKeysReachTheMainWindowFromEveryWindowAndControlButNotPastAModalDialog)
{
    install();
    m_menu.InstallHotKey();
    m_menu.InstallHotKey(); // a second call adds no second set
    QSignalSpy clicks(&m_menu, &ClsMenu::MenuMClick);
    auto* plain = new QLineEdit(&m_window);
    auto* claiming = new ClaimingEdit(&m_window);
    m_window.setCentralWidget(new QWidget);
    plain->move(0, 40);
    claiming->move(0, 80);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // The second box claims Ctrl+P for itself, and the hot key must still arrive, so a plain Qt
    // shortcut would not be enough.
    for (QWidget* focus : {static_cast<QWidget*>(plain), static_cast<QWidget*>(claiming)}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    }
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toString(), QStringLiteral("Mnu_Print"));
    // The editing keys of a text box stay its own.
    plain->setText(QStringLiteral("abc"));
    plain->setFocus();
    // Ctrl+A is also the hot key of Account List. If it had raised a click as well, the count
    // after the next step would be 4 and not 3.
    QTest::keyClick(plain, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(plain->selectedText(), QStringLiteral("abc"));
    // Another window of the program has the keyboard: the combination still reaches the menus.
    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    otherEdit->setFocus();
    QTest::keyClick(otherEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(clicks.size(), 3);
    // A modal dialog keeps every key.
    QDialog modal(&m_window);
    auto* modalEdit = new QLineEdit(&modal);
    // Modality has to be set before the dialog is shown to take effect.
    modal.setModal(true);
    modal.show();
    QApplication::setActiveWindow(&modal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    modalEdit->setFocus();
    QTest::keyClick(modalEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(clicks.size(), 3);
    // The dialog must be gone before the last check; otherwise the key could be held back by the
    // dialog and not by UnInstallHotKey. One removal has to undo both earlier calls of
    // InstallHotKey.
    modal.hide();
    m_menu.UnInstallHotKey();
    QApplication::setActiveWindow(&m_window);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(clicks.size(), 3);
}

} // namespace

namespace {

TEST_F(ClsMenuTest, AFailedColumnBarQueryIsShownAndAnswersEmptyNames)
{
    install();
    // The table is dropped after Install, so the menu is complete and only the column-bar queries,
    // which run at the time of each call, can fail.
    ASSERT_TRUE(m_db->executeScript(QStringLiteral("DROP TABLE BarList;")).ok());
    QString name = QStringLiteral("old");
    EXPECT_TRUE(m_menu.GetMenuName(name, QStringLiteral("Accounts"), QStringLiteral("MyAccounts")));
    EXPECT_EQ(name, QString());
    QString title = QStringLiteral("x");
    QString list = QStringLiteral("y");
    EXPECT_TRUE(m_menu.GetTitleListName(title, list, QStringLiteral("Mnu_MyAccounts")));
    EXPECT_EQ(title + list, QString());
    // One message for each failed call. A query that fails is reported, whereas a query that
    // merely finds no row stays silent.
    ASSERT_EQ(m_boxes->records().size(), 2);
    for (const auto& record : m_boxes->records()) {
        EXPECT_EQ(record.request.icon, qv::ui::MessageIcon::Warning);
        EXPECT_FALSE(record.request.text.isEmpty());
    }
}

} // namespace
