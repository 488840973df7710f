// The client's own menu table, as the local database build makes it: it installs in both languages,
// holds every item the client's commands, reports, action menus and screens name, keeps the identifier
// ranges the engine relies on, and gives every fixed hot key an item.
#include "clsmenu.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "menuimagelist.h"
#include "reportitems.h"

#include "connection.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace qv::menu;

namespace {

// The database is built once for the suite and shared by path, while each test gets its own
// connection, window and message-box recorder. A test that wrote to the database would therefore
// change what later tests read.
class SysMainMenuTest : public testing::Test {
protected:
    // s_path is set only after the build has succeeded, so it never names a half-built database.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString path = s_dir->filePath(QStringLiteral("Base.idb"));
        const qv::Status built = qv::schema::testing::LocalTemplate::build(
            path, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        s_path = path;
    }
    // Deleting the QTemporaryDir also removes the directory and the database in it. Each fixture
    // has closed its connection by then, as the suite is torn down after its last test object.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        qv::db::Connection::Options options;
        options.path = s_path;
        options.systemViews = false;
        auto opened = qv::db::Connection::open(options);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        m_db = std::move(opened).value();
        // The bar already has a menu before Install runs, so the tests cover installing into a bar
        // that is not empty.
        m_window.menuBar()->addMenu(QStringLiteral("&File"));
    }

    // Asks SQLite's own catalogue. The name is compared with its case, and a failed query or
    // unreadable count is reported as no table.
    [[nodiscard]] bool hasTable(const QString& name)
    {
        auto found = m_db->queryValue(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table' And name = ?"),
                                      {qv::Variant::fromString(name)});
        return found.ok() && found.value().toLong().valueOr(0) > 0;
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
    // Must stay above m_scopedBoxes, which is initialised from it: members are constructed in the
    // order of their declaration.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    std::unique_ptr<qv::db::Connection> m_db;
    QMainWindow m_window;
};

// Install answers false for success, hence ASSERT_FALSE here and in the tests below.
TEST_F(SysMainMenuTest, InstallsInBothLanguagesWithEveryCaption)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        // Only the construction of ClsMenu happens under the tested language; the override is back
        // at English before Install. The Chinese pass therefore counts on the menu fixing its
        // language when it is constructed.
        ClsMenu menu;
        qv::text::setLanguageOverride(qv::text::Language::English);
        // A new window for each language, so that the second Install does not meet the menus of
        // the first and the count of 12 holds for both.
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"));
        ASSERT_FALSE(menu.Install(m_db.get(), &window));
        EXPECT_TRUE(m_boxes->records().isEmpty());
        EXPECT_EQ(window.menuBar()->actions().size(), 12);
        for (const ClsMenuID& entry : menu.menuTable().entries()) {
            EXPECT_FALSE(entry.MenuCaption.trimmed().isEmpty()) << entry.MenuName.toStdString();
            EXPECT_TRUE(entry.MenuName.startsWith(QLatin1String("Mnu_"))) << entry.MenuName.toStdString();
        }
        // The report menu is at index 6 of the bar, counted from zero. The test of the report
        // items reaches it by the same index.
        EXPECT_EQ(window.menuBar()->actions().at(6)->menu(), menu.actionOf(QStringLiteral("Mnu_ReportMenu"))->menu());
    }
}

// Guards the names as keys: code that looks up an item by name finds nothing if a row is renamed
// or dropped. The lists differ in what is asked of them beyond existing: groups must open a
// submenu, and correspondence items must have one given parent.
TEST_F(SysMainMenuTest, HoldsEveryItemTheClientNames)
{
    ClsMenu menu;
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window));
    const QStringList commands{
        "Mnu_Print", "Mnu_SendEmail", "Mnu_SendFax", "Mnu_SynchronizeCalendar", "Mnu_AutoCorrespondence", "Mnu_Import", "Mnu_Export",
        "Mnu_ChangePassword", "Mnu_Exit", "Mnu_Undo", "Mnu_Redo", "Mnu_Cut", "Mnu_Copy", "Mnu_Paste", "Mnu_Clear",
        "Mnu_AddNewRecord", "Mnu_DeleteRecord", "Mnu_CopyRecord", "Mnu_CancelRecord", "Mnu_Duplicate", "Mnu_Discard",
        "Mnu_ChangeRecords", "Mnu_ChangeStatus", "Mnu_DownLoadRecords", "Mnu_UpLoadRecords", "Mnu_Lock",
        "Mnu_SelectAll", "Mnu_InvertSelection", "Mnu_Find", "Mnu_Refresh", "Mnu_MainToolBar", "Mnu_HistoryBar",
        "Mnu_StatusBar", "Mnu_ColumnsDisplayed", "Mnu_SortOrder", "Mnu_Options", "Mnu_Back", "Mnu_Forward",
        "Mnu_PreviousRecord", "Mnu_NextRecord", "Mnu_FirstRecord", "Mnu_LastRecord", "Mnu_NewQuery",
        "Mnu_RefineQuery", "Mnu_ExecuteQuery", "Mnu_SaveQuery", "Mnu_SaveQueryAs", "Mnu_DeleteQuery",
        "Mnu_HelpContent", "Mnu_HelpAbout"};
    const QStringList correspondence{
        "Mnu_PrintforAllRecipients", "Mnu_PrintforCurrentRecipients", "Mnu_ViewforAllRecipients",
        "Mnu_ViewforCurrentRecipients", "Mnu_MailforAllRecipients", "Mnu_MailforCurrentRecipients",
        "Mnu_FaxforAllRecipients", "Mnu_FaxforCurrentRecipients", "Mnu_EditCorrespondenceTemplate"};
    const QStringList groups{"Mnu_Opportunities", "Mnu_Accounts", "Mnu_Contacts", "Mnu_Activities", "Mnu_Calendar",
                             "Mnu_Quotes", "Mnu_Contract", "Mnu_Proposal", "Mnu_Competitors", "Mnu_Products",
                             "Mnu_Price", "Mnu_Forecasts", "Mnu_Correspondence", "Mnu_Categories", "Mnu_Expenses",
                             "Mnu_CompanyInformation", "Mnu_Recyclebin"};
    // The loop runs over addresses, so no list is copied; this works because both functions return
    // references to lists that outlive the loop.
    for (const QStringList* names : {&commands, &correspondence, &groups, &reportHidingOrder(), &actionMenuNames()}) {
        for (const QString& name : *names)
            EXPECT_NE(menu.actionOf(name), nullptr) << name.toStdString();
    }
    for (const QString& name : groups)
        EXPECT_NE(menu.actionOf(name)->menu(), nullptr) << name.toStdString();
    // The existence check above would pass with an item under the wrong menu, so the parent's
    // identifier is compared as well.
    for (const QString& name : correspondence)
        EXPECT_EQ(menu.menuTable().byName(name)->ParentMenuID,
                  menu.menuTable().byName(QStringLiteral("Mnu_CorrespondenceActions"))->MenuID);
}

// The engine tells screens, reports and actions apart by identifier range alone. A new row with a
// number from the wrong range would be handled as the wrong kind of item, and this test is where
// that shows.
TEST_F(SysMainMenuTest, KeepsTheIdentifierRangesOfScreensReportsAndActions)
{
    ClsMenu menu;
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window));
    const SubMenuScope scope = menu.GetSubMenuScope();
    for (const QString& name : reportHidingOrder()) {
        const qint32 id = menu.menuTable().byName(name)->MenuID;
        EXPECT_TRUE(scope.isReport(id)) << name.toStdString();
    }
    qint32 previousTop = -1;
    int position = 0;
    QList<ClsMenuID> topLevel;
    for (const ClsMenuID& entry : menu.menuTable().entries()) {
        if (entry.ParentMenuID == 0)
            topLevel << entry;
        const bool screen = entry.MenuID >= scope.ScreenBegin && entry.MenuID <= scope.ScreenEnd;
        auto ids = m_db->query(QStringLiteral("Select TitleID, ListID From SysMainMenu Where MenuID = ?"),
                               {qv::Variant::fromLong(entry.MenuID)});
        ASSERT_TRUE(ids.ok());
        // Column 1 is ListID. The equality works both ways: an item in the screen range must have
        // a ListID, and an item outside it must not.
        EXPECT_EQ(screen, !ids.value().value(0, 1).isMissing()) << entry.MenuName.toStdString();
        const bool action = entry.MenuID >= scope.ActionBegin && entry.MenuID <= scope.ActionEnd;
        // An action item must be top-level or have a parent at or above ActionBegin. For an entry
        // outside the range both sides are false, so the comparison can fail only for an action
        // item that hangs under a lower-numbered menu.
        const bool belongsToAction = action && (entry.ParentMenuID == 0 || entry.ParentMenuID >= scope.ActionBegin);
        EXPECT_EQ(action, belongsToAction) << entry.MenuName.toStdString();
    }
    // Rows arrive in table order, so they are sorted by position first. Along the bar, identifiers
    // must then rise strictly and positions must run 0, 1, 2 without gap or repeat.
    std::sort(topLevel.begin(), topLevel.end(), [](const ClsMenuID& a, const ClsMenuID& b) { return a.MenuPos < b.MenuPos; });
    for (const ClsMenuID& entry : topLevel) {
        EXPECT_GT(entry.MenuID, previousTop) << entry.MenuName.toStdString();
        EXPECT_EQ(entry.MenuPos, position++);
        previousTop = entry.MenuID;
    }
}

// Follows the path of a key press: modifiers and code become a text such as "Ctrl+81", and the
// text becomes a menu name. The caption must contain a tab, after which Qt menus show the
// shortcut.
TEST_F(SysMainMenuTest, EveryFixedHotKeyReachesOneItemWhoseCaptionShowsIt)
{
    ClsMenu menu;
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window));
    QStringList reached;
    for (const FixedHotKey& key : fixedHotKeys()) {
        const QString name = menu.hotKeyTable().menuNameOf(hotKeyText(key.modifiers, key.virtualKey));
        ASSERT_FALSE(name.isEmpty()) << key.id;
        EXPECT_TRUE(menu.GetMenuCaption(name).contains(QLatin1Char('\t'))) << name.toStdString();
        reached << name;
    }
    reached.removeDuplicates();
    // Nineteen names after duplicates are removed means that no two keys lead to the same item.
    // The count below adds that the table has no entries beyond the fixed keys.
    EXPECT_EQ(reached.size(), 19);
    EXPECT_EQ(menu.hotKeyTable().count(), 19);
}

// The steps build on each other, since each changes the same bar: action menus are hidden first,
// and the later indexes count only what is still shown.
TEST_F(SysMainMenuTest, ShowsTheReportItemsOfTwoScreensAndHidesTheActionMenus)
{
    ClsMenu menu;
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window));
    for (const QString& name : actionMenuNames())
        menu.ActionMenuVisible(name, false);
    // Twelve menus stand in the bar after Install, so hiding the action menus takes away four.
    EXPECT_EQ(m_window.menuBar()->actions().size(), 8);
    QMenu* reports = m_window.menuBar()->actions().at(6)->menu();
    ASSERT_FALSE(menu.DisplayReports(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")));
    EXPECT_EQ(reports->actions().size(), 14);
    // Each action carries its MenuID as data, which identifies the item independently of its
    // caption and language.
    EXPECT_EQ(reports->actions().at(6)->data().toInt(), menu.menuTable().byName(QStringLiteral("Mnu_OpportunityBySalesTeam"))->MenuID);
    // An item of the second report range comes and goes as the first range's do.
    EXPECT_EQ(reports->actions().at(12)->data().toInt(), menu.menuTable().byName(QStringLiteral("Mnu_SalesProfit"))->MenuID);
    EXPECT_EQ(reports->actions().at(12)->text(), QStringLiteral("Sales Pro&fit"));
    EXPECT_EQ(reports->actions().at(13)->data().toInt(), 404);
    EXPECT_EQ(reports->actions().at(13)->text(), QStringLiteral("Opportunity Category Sc&ores"));
    ASSERT_FALSE(menu.DisplayReports(QStringLiteral("Expenses"), QStringLiteral("MyExpenseReports")));
    // The four items replace the fourteen of the previous screen: DisplayReports must hide the old
    // items as well as show the new ones.
    EXPECT_EQ(reports->actions().size(), 4);
    menu.ActionMenuVisible(QStringLiteral("Mnu_CorrespondenceActions"), true);
    // Once shown again, the menu takes the place right after the reports. Its nine items match the
    // nine correspondence names that the test of the client's names looks up.
    EXPECT_EQ(m_window.menuBar()->actions().at(7)->menu()->actions().size(), 9);
}

// Checks both directions of the mapping: from a menu name to its title and list, and from a title
// and list back to a name. The results come through the leading reference parameters, and false
// again means success.
TEST_F(SysMainMenuTest, ScreenItemsLeadToTheirColumnBarPlaces)
{
    // The column-bar tables come with the column bar's own rows.
    if (!hasTable(QStringLiteral("BarTitle")) || !hasTable(QStringLiteral("BarList")))
        GTEST_SKIP() << "the local database has no column-bar tables yet";
    ClsMenu menu;
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window));
    QString title;
    QString list;
    ASSERT_FALSE(menu.GetTitleListName(title, list, QStringLiteral("Mnu_MyOpportunities")));
    EXPECT_EQ(title, QStringLiteral("Opportunities"));
    EXPECT_EQ(list, QStringLiteral("MyOpportunities"));
    QString name;
    ASSERT_FALSE(menu.GetMenuName(name, QStringLiteral("Calendar"), QStringLiteral("Weekly")));
    EXPECT_EQ(name, QStringLiteral("Mnu_CalendarWeekly"));
}

// An image's tag is the name of the menu item it belongs to. A tag without a row would be an icon
// that no item shows, so each one must lead to an entry and to an action that really received an
// icon.
TEST_F(SysMainMenuTest, DefaultIconsBelongToItemsOfTheTable)
{
    ClsMenu menu;
    const MenuImageList images = defaultMenuImages();
    ASSERT_FALSE(menu.Install(m_db.get(), &m_window, &images));
    for (int i = 0; i < images.count(); ++i) {
        EXPECT_NE(menu.menuTable().byName(images.tag(i)), nullptr) << images.tag(i).toStdString();
        EXPECT_FALSE(menu.actionOf(images.tag(i))->icon().isNull()) << images.tag(i).toStdString();
    }
}

} // namespace
