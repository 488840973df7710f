// The main window's commands over stand-in screens and controls: which word each menu item and
// toolbar key hands to the focused control (and to which kinds of control), sorting, refreshing,
// the user filter, the audit tree's node operations, the command state, help and the two dialogs.
#include "fakesession.h"

#include "coolmenu.h"
#include "frmglobalmain.h"
#include "screencommands.h"
#include "screengating.h"

#include "barmain.h"
#include "clsrecordset.h"
#include "contentcontrol.h"
#include "frmchangepwd.h"
#include "dialogabout.h"
#include "language.h"
#include "loginport.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "sheetfactory.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using controls::ControlStatus;
using testing::FakeData;
using testing::FakeManaging;

// A grid or sheet that writes every call to the shared log as "<name>:<call>".
class FakeControl : public QWidget, public controls::ContentControl {
public:
    // The log is kept by reference and belongs to the fixture, so that controls, screen and window
    // write into one list and a test can compare the order of calls between them.
    FakeControl(const QString& type, const QString& name, QStringList& log, QWidget* parent)
        : QWidget(parent), m_type(type), m_log(log)
    {
        setObjectName(name);
        setFocusPolicy(Qt::StrongFocus);
        // The recordset now refers to a member of this control, so the registration must not
        // outlive m_refreshes.
        m_rows.addListener(&m_refreshes);
    }
    // m_refreshes is declared after m_rows and is therefore destroyed first. Unregistering in the
    // destructor's body happens while both still exist, so the recordset never holds a listener
    // that is gone.
    ~FakeControl() override { m_rows.removeListener(&m_refreshes); }

    // The result is true when the save failed, as the refresh test shows: with saveFails set, the
    // save is logged but no reread follows.
    bool Save() override
    {
        m_log << objectName() + QStringLiteral(":Save");
        return saveFails;
    }
    // Notes the question, then answers from statuses. A word the test did not list gets U_No, so a
    // test names just the words that should differ.
    ControlStatus GetControlStatus(const QString& word) override
    {
        asked << word;
        return statuses.value(word, ControlStatus::U_No);
    }
    // For the sort words it also logs the sort field as it stands at this moment. A field set
    // after the word was sent would show up as an empty "order " entry, so the log proves that the
    // field comes first.
    bool ControlCommand(const QString& word) override
    {
        m_log << objectName() + QStringLiteral(":") + word;
        if (word.startsWith(QLatin1String("Sort")))
            m_log << QStringLiteral("order ") + m_rows.OrderByField1;
        return false;
    }
    QString controlTypeName() const override { return m_type; }
    // Gives null when bound is false, which plays a control without a data source. The method is
    // const but hands out a changeable recordset, which is why m_rows is mutable.
    datasource::ClsRecordset* boundRecordset() const override { return bound ? &m_rows : nullptr; }

    bool saveFails = false;
    bool bound = true;
    QMap<QString, ControlStatus> statuses;
    QStringList asked;
    int refreshes() const { return m_refreshes.count; }

private:
    // Counts the rereads apart from the log, so a test that compares the log for Refresh sees the
    // save alone and checks the reread by number.
    struct Refreshes : datasource::ClsRecordsetListener {
        int count = 0;
        void DataSourceRefresh() override { ++count; }
    };
    QString m_type;
    QStringList& m_log;
    mutable datasource::ClsRecordset m_rows;
    Refreshes m_refreshes;
};

// A screen offering every call by name, each written to the log.
class FakeScreen : public QWidget,
                   public UserShowRefreshScreen,
                   public SeekAfterSortScreen,
                   public AuditNodeScreen,
                   public HelpContextScreen {
public:
    FakeScreen(QStringList& log, QWidget* parent) : QWidget(parent), m_log(log) {}
    void UserShowRefresh() override { m_log << QStringLiteral("UserShowRefresh"); }
    // Logs the grid's name as well, so that a test sees which grid the window passed on, not just
    // that it asked for a seek.
    void SeekAfterSort(QWidget* grid) override { m_log << QStringLiteral("SeekAfterSort ") + grid->objectName(); }
    void Mnu_AddAuditNode_Click() override { m_log << QStringLiteral("Mnu_AddAuditNode_Click"); }
    void Mnu_AddChildAuditNode_Click() override { m_log << QStringLiteral("Mnu_AddChildAuditNode_Click"); }
    void Mnu_DeleteAuditNode_Click() override { m_log << QStringLiteral("Mnu_DeleteAuditNode_Click"); }
    void Mnu_RenameAuditNode_Click() override { m_log << QStringLiteral("Mnu_RenameAuditNode_Click"); }
    // The fixture copies its own helpContext in here when the screen is created; a later change of
    // the fixture's value does not reach an open screen.
    qint32 HelpContextID() const override { return helpContext; }
    qint32 helpContext = 0;

private:
    QStringList& m_log;
};

// What the next opened screen holds: controls as (type, name, sheet kind), the first focused.
struct ControlPlan {
    QString type;
    QString name;
    // Empty means that the control gets no sheet kind property at all, which is not the same as a
    // kind the window does not know.
    QString sheetKind;
};

// A login port that accepts every password and writes down the changes asked for. A missing new
// password is written as "(kept)" and ask as 1 or 0, so a change from a to b with ask set reads "a
// -> b ask 1".
struct FakeLogin final : dialogs::LoginPort {
    QStringList calls;
    dialogs::PasswordAnswer verifyPassword(const QString&) override { return dialogs::PasswordAnswer::accepted(); }
    dialogs::PasswordAnswer changeLoginSettings(const QString& oldPassword, const std::optional<QString>& newPassword,
                                                bool ask) override
    {
        calls << QStringLiteral("%1 -> %2 ask %3").arg(oldPassword, newPassword.value_or(QStringLiteral("(kept)"))).arg(ask);
        return dialogs::PasswordAnswer::accepted();
    }
};

// Runs a real frmGlobalMain over fake sessions, screens and controls. A test sets plans,
// plainScreen or helpContext, opens a screen, triggers a menu item or toolbar key and compares
// m_log with the calls it expects. The screen settings are read when a screen opens, so they must
// be set before open(); modules is read in SetUp, so a test that changes it calls SetUp again.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        for (const GatingRow& row : ScreenGating::table()) {
            // The factory runs long after this loop, so the screen's name is captured by value,
            // while the fixture is captured by pointer to read the plans as they are at opening
            // time. TearDown must remove the factories before the fixture goes.
            ScreenFactories::add(row.screen, [this, name = row.screen](const ScreenContext& context) -> QWidget* {
                // The plain widget has none of the screen interfaces, which lets a test see what
                // the window does with a screen that offers no seek.
                QWidget* screen = plainScreen ? new QWidget(context.clientArea)
                                              : new FakeScreen(m_log, context.clientArea);
                // The name from the table stays on the fake, so ActiveForm() can be told apart by
                // object name.
                screen->setObjectName(name);
                if (auto* fake = dynamic_cast<FakeScreen*>(screen))
                    fake->helpContext = helpContext;
                // Forgets the controls of the screen opened before, so that control(0) is the
                // first control of the newest one. Nothing is deleted here: the controls are
                // children of their screen and go with it.
                m_controls.clear();
                for (const ControlPlan& plan : plans) {
                    auto* control = new FakeControl(plan.type, plan.name, m_log, screen);
                    // Left unset for an empty kind, so that the case of a sheet without any kind
                    // can be tried.
                    if (!plan.sheetKind.isEmpty())
                        control->setProperty(sheets::kSheetKindProperty, plan.sheetKind);
                    m_controls << control;
                }
                // The first plan is the control that commands should reach. A test that needs
                // another one moves the focus itself after open().
                if (!m_controls.isEmpty())
                    m_controls.first()->setFocus();
                m_screen = screen;
                return screen;
            });
        }
        auto data = std::make_unique<FakeData>(m_log);
        // The rights must be filled in and shared with the session before data is moved two lines
        // on; after the move the pointer is null.
        data->rights->modules = modules;
        ManagerSession session;
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        // When SetUp runs a second time in a test, the new window is built first and the old one
        // is destroyed by this assignment.
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        // Stands in for the program that would show the page. It logs the file name without its
        // folder, since the temporary folder differs from run to run, and the cursor at the moment
        // of opening, which is gone again by the time a test could look.
        m_main->setUrlOpener([this](const QUrl& url) {
            m_log << QStringLiteral("open %1 cursor %2").arg(QFileInfo(url.toLocalFile()).fileName())
                         .arg(m_main->cursor().shape() == Qt::WaitCursor ? QStringLiteral("wait") : QStringLiteral("arrow"));
            return true;
        });
        // Takes the place of the modal run, so no dialog waits for a user. whileDialog plays the
        // user's part and may be empty, in which case the dialog is just logged.
        m_main->setDialogRunner([this](QDialog& dialog) {
            m_log << QStringLiteral("dialog ") + QString::fromLatin1(dialog.metaObject()->className());
            if (whileDialog)
                whileDialog(dialog);
        });
    }
    void TearDown() override
    {
        // The window goes first, with the screens and controls that write to m_log. The factories
        // follow because they point to this fixture, and the language because the override would
        // carry over into the next test.
        m_main.reset();
        for (const GatingRow& row : ScreenGating::table())
            ScreenFactories::remove(row.screen);
        text::setLanguageOverride(std::nullopt);
    }

    // Opens the item's screen with the planned controls and forgets the log so far.
    void open(const QString& title, const QString& item)
    {
        // Cleared so that m_screen does not keep pointing at the former screen if no factory runs,
        // as with the no-authority page.
        m_screen = nullptr;
        // Choosing the item already selected opens nothing: step away first.
        if (m_main->columns().getListName() == item) {
            // The step away must itself be a change: lstUser is left by way of lstUserRight, and
            // any other item by way of lstUser. With lstAudit selected and wanted again, the calls
            // are lstUser, then lstAudit.
            const bool users = item == QLatin1String("lstUser");
            ASSERT_FALSE(m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"),
                                                          users ? QStringLiteral("lstUserRight") : QStringLiteral("lstUser")));
        }
        ASSERT_FALSE(m_main->columns().selectColumnbar(title, item));
        // Drops what the opening and the step away logged. A test that expects an empty log can
        // therefore put it down to the command alone.
        m_log.clear();
    }
    void choose(const QString& menuItem) { m_main->menuItem(menuItem)->trigger(); }
    // Gives null for an index that the last screen has no control for, instead of failing on the
    // list.
    FakeControl* control(int index) { return m_controls.value(index); }

    // Goes into the user's rights in SetUp. With 0 and a second SetUp, the user roles item opens
    // the no-authority page.
    qint32 modules = 0x43000100;
    bool plainScreen = false;
    qint32 helpContext = 0;
    // One focused grid by default, enough for the tests that do not care about the kind of
    // control.
    QList<ControlPlan> plans{{QStringLiteral("Grid"), QStringLiteral("gridUserList"), {}}};
    std::function<void(QDialog&)> whileDialog;
    // Declared before m_main so that it outlives the window, whose fake screens and controls hold
    // references to it.
    QStringList m_log;
    QList<FakeControl*> m_controls;
    QWidget* m_screen = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
};

// Pairs each menu item with the word its control receives. Item and word do not match everywhere:
// mnu_Clear sends "Delete" and mnu_CancelOP sends "Cancel Record".
const QList<std::pair<QString, QString>> kItemWords = {
    {QStringLiteral("mnu_Undo"), QStringLiteral("Undo")},
    {QStringLiteral("mnu_Redo"), QStringLiteral("Redo")},
    {QStringLiteral("mnu_Cut"), QStringLiteral("Cut")},
    {QStringLiteral("mnu_Copy"), QStringLiteral("Copy")},
    {QStringLiteral("mnu_Paste"), QStringLiteral("Paste")},
    {QStringLiteral("mnu_Clear"), QStringLiteral("Delete")},
    {QStringLiteral("mnu_AddNewRecord"), QStringLiteral("Add New Record")},
    {QStringLiteral("mnu_DelRecord"), QStringLiteral("Delete Record")},
    {QStringLiteral("mnu_CopyRecord"), QStringLiteral("Copy Record")},
    {QStringLiteral("mnu_CancelOP"), QStringLiteral("Cancel Record")},
    {QStringLiteral("mnu_PrevRecord"), QStringLiteral("Previous Record")},
    {QStringLiteral("mnu_NextRecord"), QStringLiteral("Next Record")},
    {QStringLiteral("mnu_FirstRecord"), QStringLiteral("First Record")},
    {QStringLiteral("mnu_LastRecord"), QStringLiteral("Last Record")},
};

// Here the key is itself the word sent. These are the 14 menu words less "Delete" and "Cancel
// Record", which have no key. The sort keys, Refresh and Help are left out because they do more
// than hand on a word.
const QStringList kToolbarWords = {
    QStringLiteral("Add New Record"), QStringLiteral("Copy Record"), QStringLiteral("Delete Record"),
    QStringLiteral("First Record"), QStringLiteral("Previous Record"), QStringLiteral("Next Record"),
    QStringLiteral("Last Record"), QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
    QStringLiteral("Undo"), QStringLiteral("Redo"),
};

// Tries 14 menu items and 12 toolbar keys on six controls. Three of the controls must receive
// every word and three must receive none.
TEST_F(CommandsTest, EachItemAndKeyHandsItsWordToAGridOrTheTwoSheetKindsOnly)
{
    struct Case {
        ControlPlan control;
        bool receives;
    };
    // Type and sheet kind decide, not the name. A sheet named UserInfo but of kind Account gets
    // nothing, and neither does a calendar named Grid, while the sheet MyCompany gets its words
    // through its kind CompanyAccount.
    const Case cases[] = {
        {{QStringLiteral("Grid"), QStringLiteral("gridUserList"), {}}, true},
        {{QStringLiteral("Sheet"), QStringLiteral("UserInfo1"), QStringLiteral("UserInfo")}, true},
        {{QStringLiteral("Sheet"), QStringLiteral("MyCompany"), QStringLiteral("CompanyAccount")}, true},
        {{QStringLiteral("Sheet"), QStringLiteral("UserInfo"), QStringLiteral("Account")}, false},
        {{QStringLiteral("Sheet"), QStringLiteral("NoKind"), {}}, false},
        {{QStringLiteral("Calendar"), QStringLiteral("Grid"), {}}, false},
    };
    for (const Case& c : cases) {
        // Must come before open(), because the factory reads the plans while the screen is being
        // created.
        plans = {c.control};
        open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
        const std::string label = c.control.name.toStdString();
        for (const auto& [item, word] : kItemWords) {
            m_log.clear();
            choose(item);
            // The whole log is compared, so a word sent twice, or a further call beside it, fails
            // as well as a missing one.
            EXPECT_EQ(m_log, c.receives ? QStringList{c.control.name + QStringLiteral(":") + word} : QStringList())
                << label << " " << item.toStdString();
        }
        for (const QString& key : kToolbarWords) {
            m_log.clear();
            // A Qt signal can be emitted from outside its class, which stands for a click here and
            // also allows keys that no button carries.
            emit m_main->tlbMain()->buttonClick(key);
            EXPECT_EQ(m_log, c.receives ? QStringList{c.control.name + QStringLiteral(":") + key} : QStringList())
                << label << " key " << key.toStdString();
        }
    }
}

TEST_F(CommandsTest, KeysAreComparedExactlyAndCancelRecordHasNoButton)
{
    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    // The list holds a different case, a trailing blank, menu words without a button and an empty
    // key. "Delete" is a word the grid does take, but it comes from mnu_Clear and not from the
    // toolbar.
    for (const char* key : {"cut", "Cut ", "Cancel Record", "Clear", "Delete", ""})
        emit m_main->tlbMain()->buttonClick(QString::fromLatin1(key));
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();
    // The counterpart to the keys above: the same grid does receive both words from the menu, so
    // the empty log was not due to a lost focus.
    choose(QStringLiteral("mnu_Clear"));
    choose(QStringLiteral("mnu_CancelOP"));
    EXPECT_EQ(m_log, (QStringList{QStringLiteral("gridUserList:Delete"), QStringLiteral("gridUserList:Cancel Record")}));
}

TEST_F(CommandsTest, WithoutAScreenOrWithoutAFocusedControlNothingIsSent)
{
    // No screen yet: the window has not opened one.
    for (const auto& [item, word] : kItemWords)
        choose(item);
    // Sorting, Refresh and Help are added because they take paths of their own and must each cope
    // with there being no screen.
    for (const QString& key : kToolbarWords + QStringList{QStringLiteral("Sort Ascending"), QStringLiteral("Refresh"),
                                                         QStringLiteral("Help")})
        emit m_main->tlbMain()->buttonClick(key);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();

    // A screen whose control never had the focus.
    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    control(0)->clearFocus();
    // The focus stays inside the screen but on a widget that is no content control, so it is the
    // kind of the focused widget that stops the command. The screen owns the widget and deletes
    // it.
    auto* other = new QWidget(m_screen);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    choose(QStringLiteral("mnu_Cut"));
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();
}

TEST_F(CommandsTest, TheNoAuthorityPageTakesNoCommandButHelpStillOpens)
{
    modules = 0;
    // The rights were handed over in the first SetUp, so the window has to be built again for
    // modules = 0 to count.
    SetUp();
    QTemporaryDir help;
    // Opening for writing creates the empty page, and the temporary QFile closes it at the end of
    // the statement. The help command needs the file to exist, not to hold anything.
    QFile(QDir(help.path()).filePath(QStringLiteral("index.html"))).open(QIODevice::WriteOnly);
    m_main->setHelpFolder(help.path());
    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUserRole"));
    // Makes sure that the page really is the no-authority one; otherwise the empty log below could
    // come from a normal screen with nothing focused.
    ASSERT_EQ(m_main->ActiveForm()->objectName(), QStringLiteral("frmNoAuth"));
    for (const auto& [item, word] : kItemWords)
        choose(item);
    for (const QString& key : kToolbarWords + QStringList{QStringLiteral("Sort Ascending"), QStringLiteral("Refresh")})
        emit m_main->tlbMain()->buttonClick(key);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Help"));
    // The wait cursor is seen while the page is being opened, and the next check shows that it is
    // put back afterwards.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("open index.html cursor wait")});
    EXPECT_EQ(m_main->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CommandsTest, ScreenItemsSelectTheirColumnBarItemAndTheJumpsToo)
{
    // Menu item on the left, the column bar item it must select on the right. Names are not always
    // alike: mnu_AuditInfor leads to lstAudit.
    const std::pair<const char*, const char*> items[] = {
        {"mnu_User", "lstUser"},          {"mnu_UserRole", "lstUserRole"}, {"mnu_UserRight", "lstUserRight"},
        {"mnu_UserAudit", "lstUserAudit"}, {"mnu_DMMbr", "lstDMMbr"},       {"mnu_RoleUser", "lstRoleUser"},
        {"mnu_RoleAuth", "lstRoleAuth"},   {"mnu_AuditInfor", "lstAudit"},  {"mnu_SysTbl", "lstSysTbl"},
        {"Mnu_MyCompany", "lstMyCompany"},
    };
    for (const auto& [menu, item] : items) {
        choose(QString::fromLatin1(menu));
        EXPECT_EQ(m_main->columns().getListName(), QString::fromLatin1(item)) << menu;
        // The check mark must follow the column bar, so both are compared after every choice.
        EXPECT_TRUE(m_main->menuItem(QString::fromLatin1(menu))->isChecked()) << menu;
    }
    // Choosing the selected item again opens nothing new.
    QWidget* before = m_main->ActiveForm();
    choose(QStringLiteral("Mnu_MyCompany"));
    // The same pointer shows that the screen was kept and not closed and built anew.
    EXPECT_EQ(m_main->ActiveForm(), before);
    // These two are called directly, as other code would to jump to a screen, and must end at the
    // same column bar items as the menu.
    m_main->mnu_DMMbr_Click();
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstDMMbr"));
    m_main->mnu_RoleAuth_Click();
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstRoleAuth"));
}

TEST_F(CommandsTest, SortingSetsTheGridsFieldSendsTheWordThenSeeks)
{
    // The sort field depends on the grid's name, and several grids share one: gridUserRoleList and
    // gridRoleList both sort by F_RNAME.
    const std::pair<const char*, const char*> grids[] = {
        {"gridUserList", "F_ULOGINNAME"},       {"gridUserRoleList", "F_RNAME"},
        {"gridUserAuditList", "F_RECTYPEIDX"},  {"GridDepartment", "F_TEAMNAME"},
        {"GridDepartmentMember", "F_ULOGINNAME"}, {"gridRoleList", "F_RNAME"},
        {"gridRoleUserList", "F_ULOGINNAME"},
    };
    for (const auto& [grid, field] : grids) {
        plans = {{QStringLiteral("Grid"), QString::fromLatin1(grid), {}}};
        // Every grid is put on the same item's screen, since the factory places whatever is
        // planned. The field found can thus come from the grid alone and not from the screen.
        open(QStringLiteral("tltUserManage"), QStringLiteral("lstUserAudit"));
        emit m_main->tlbMain()->buttonClick(QStringLiteral("Sort Descending"));
        // Three steps in a fixed order: the word reaches the grid, the field is already set at
        // that point, and the screen seeks last, when the rows have their new order. The second
        // entry is written by the grid while it handles the word.
        EXPECT_EQ(m_log, (QStringList{QStringLiteral("%1:Sort Descending").arg(QString::fromLatin1(grid)),
                                      QStringLiteral("order ") + QString::fromLatin1(field),
                                      QStringLiteral("SeekAfterSort ") + QString::fromLatin1(grid)}));
        (void)m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    }
    // The authority and audit grids, a sheet and a grid without data source: nothing at all.
    const ControlPlan others[] = {
        {QStringLiteral("Grid"), QStringLiteral("gridUserRight"), {}},
        {QStringLiteral("Grid"), QStringLiteral("gridAuditRules"), {}},
        {QStringLiteral("Sheet"), QStringLiteral("gridUserList"), QStringLiteral("UserInfo")},
    };
    // The third plan is a sheet with the name of a sortable grid, which shows that the name is not
    // enough and the type counts too.
    for (const ControlPlan& plan : others) {
        plans = {plan};
        open(QStringLiteral("AuditManage"), QStringLiteral("lstAudit"));
        emit m_main->tlbMain()->buttonClick(QStringLiteral("Sort Ascending"));
        EXPECT_TRUE(m_log.isEmpty()) << plan.name.toStdString() << " " << m_log.join(u'|').toStdString();
        // The log would not show a field that was set without a word being sent, so the recordset
        // is checked as well.
        EXPECT_TRUE(control(0)->boundRecordset()->OrderByField1.isEmpty());
        (void)m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    }
    // A screen that offers no seek still sorts.
    plainScreen = true;
    // The settings take effect with the next open(). The log then ends after the order entry,
    // without a seek.
    plans = {{QStringLiteral("Grid"), QStringLiteral("gridRoleList"), {}}};
    open(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleUser"));
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Sort Ascending"));
    EXPECT_EQ(m_log, (QStringList{QStringLiteral("gridRoleList:Sort Ascending"), QStringLiteral("order F_RNAME")}));
}

TEST_F(CommandsTest, RefreshSavesThenRereadsAndAFailedSaveReadsNothing)
{
    plans = {{QStringLiteral("Sheet"), QStringLiteral("UserInfo1"), QStringLiteral("UserInfo")}};
    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Refresh"));
    // The log gives one save and the counter one reread, but not which came first. The failed save
    // further down settles that: it holds back the reread, so the save has to come before it.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("UserInfo1:Save")});
    EXPECT_EQ(control(0)->refreshes(), 1);

    m_log.clear();
    control(0)->saveFails = true;
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Refresh"));
    EXPECT_EQ(m_log, QStringList{QStringLiteral("UserInfo1:Save")});
    // The count stays at 1 from the first refresh; the failed save added nothing.
    EXPECT_EQ(control(0)->refreshes(), 1);

    // No data source, or a control of another kind: not even a save.
    m_log.clear();
    control(0)->saveFails = false;
    // Each of the two refreshes below changes one condition only: first a proper sheet without a
    // data source, then a sheet with its source back but of kind Account.
    control(0)->bound = false;
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Refresh"));
    control(0)->bound = true;
    control(0)->setProperty(sheets::kSheetKindProperty, QStringLiteral("Account"));
    emit m_main->tlbMain()->buttonClick(QStringLiteral("Refresh"));
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();
    EXPECT_EQ(control(0)->refreshes(), 1);
}

TEST_F(CommandsTest, TheUserFilterMovesTheCheckMarkAndTellsOnlyTheUserListScreens)
{
    const QStringList filters = {QStringLiteral("mnu_AllUsers"), QStringLiteral("mnu_ActiveUsers"),
                                 QStringLiteral("mnu_DeactiveUsers")};
    // Returns every item that is checked, so comparing it with a one-item list also proves that
    // the other two marks are gone.
    const auto marks = [&] {
        QStringList checked;
        for (const QString& f : filters)
            if (m_main->menuItem(f)->isChecked())
                checked << f;
        return checked;
    };
    // The index in filters is also the mode number. The window starts with mnu_ActiveUsers, which
    // is 1.
    EXPECT_EQ(marks(), QStringList{QStringLiteral("mnu_ActiveUsers")});
    EXPECT_EQ(m_main->navigation().g_UserShowMode, 1);

    struct Case {
        const char* title;
        const char* item;
        bool told;
    };
    // The flag tells whether the open screen must be called to refresh. All the fake screens offer
    // UserShowRefresh, so a false here means that the window itself chooses by item.
    const Case cases[] = {
        {"tltUserManage", "lstUser", true},      {"tltUserManage", "lstUserRight", true},
        {"tltDMManage", "lstDMMbr", true},       {"tltRoleManage", "lstRoleUser", true},
        {"tltRoleManage", "lstRoleAuth", false}, {"AuditManage", "lstAudit", false},
        {"MyCompanyManage", "lstMyCompany", false},
    };
    for (const Case& c : cases) {
        open(QString::fromLatin1(c.title), QString::fromLatin1(c.item));
        // Each choice really changes the filter: the window starts at 1 and goes through 0, 1 and
        // 2, and the next case begins at 0 again after 2. No step depends on what choosing the
        // current filter again would do.
        for (int mode = 0; mode < 3; ++mode) {
            m_log.clear();
            choose(filters[mode]);
            EXPECT_EQ(marks(), QStringList{filters[mode]}) << c.item;
            EXPECT_EQ(m_main->navigation().g_UserShowMode, mode) << c.item;
            EXPECT_EQ(m_log, c.told ? QStringList{QStringLiteral("UserShowRefresh")} : QStringList()) << c.item;
        }
    }
    // The no-authority page on the user roles item: only the filter changes.
    modules = 0;
    SetUp();
    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUserRole"));
    // Without this check the empty log below could stem from a fake screen that was not told,
    // rather than from the no-authority page.
    ASSERT_EQ(m_main->ActiveForm()->objectName(), QStringLiteral("frmNoAuth"));
    choose(QStringLiteral("mnu_AllUsers"));
    EXPECT_EQ(marks(), QStringList{QStringLiteral("mnu_AllUsers")});
    EXPECT_EQ(m_main->navigation().g_UserShowMode, 0);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'|').toStdString();
}

TEST_F(CommandsTest, TheAuditPopupCallsTheScreenAndDeletesOnlyAfterOk)
{
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Replaces the message box port until the end of the test, so that the questions are answered
    // from the queue below and can be read back.
    ui::ScopedMessageBoxPort scoped(boxes);
    // No screen: nothing, not even the question.
    choose(QStringLiteral("Mnu_DeleteAuditNode"));
    choose(QStringLiteral("Mnu_AddAuditNode"));
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(boxes->records().isEmpty());

    open(QStringLiteral("AuditManage"), QStringLiteral("lstAudit"));
    choose(QStringLiteral("Mnu_AddAuditNode"));
    choose(QStringLiteral("Mnu_AddChildAuditNode"));
    choose(QStringLiteral("Mnu_RenameAuditNode"));
    // The answers are used in order: the first delete gets Cancel and the second gets Ok. Two
    // questions are therefore recorded, but the log holds a single Mnu_DeleteAuditNode_Click.
    boxes->enqueueAnswers({ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok});
    choose(QStringLiteral("Mnu_DeleteAuditNode"));
    choose(QStringLiteral("Mnu_DeleteAuditNode"));
    EXPECT_EQ(m_log, (QStringList{QStringLiteral("Mnu_AddAuditNode_Click"), QStringLiteral("Mnu_AddChildAuditNode_Click"),
                                  QStringLiteral("Mnu_RenameAuditNode_Click"), QStringLiteral("Mnu_DeleteAuditNode_Click")}));
    // Has to stop the test on a wrong count, because the next line takes the first record by
    // reference.
    ASSERT_EQ(boxes->records().size(), 2);
    const ui::MessageBoxRequest& asked = boxes->records().first().request;
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure you want to delete this record ?"));
    EXPECT_EQ(asked.title, QStringLiteral("QUORVEL Sales System - System Manager"));
    EXPECT_EQ(asked.buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(asked.icon, ui::MessageIcon::Question);
    EXPECT_EQ(m_main->auditPopup()->actions().size(), 4);
    // The popup belongs to the audit tree, so its four actions must not appear as a menu of their
    // own in the menu bar.
    EXPECT_FALSE(m_main->menuBar()->actions().contains(m_main->auditPopup()->menuAction()));
}

TEST_F(CommandsTest, TheCommandStateAsksFifteenWordsAndOnlyYesEnables)
{
    // Two controls of kinds that take commands, so that the focus alone decides which of them may
    // report its state.
    plans = {{QStringLiteral("Grid"), QStringLiteral("gridUserList"), {}},
             {QStringLiteral("Sheet"), QStringLiteral("UserInfo1"), QStringLiteral("UserInfo")}};
    // With no screen, nothing changes.
    m_main->UpdateCommandState(nullptr);
    // Refresh and Help begin disabled, which makes them a sign of whether an update has run at
    // all.
    EXPECT_FALSE(m_main->tlbMain()->isButtonEnabled(QStringLiteral("Refresh")));

    open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
    FakeControl* grid = control(0);
    FakeControl* sheet = control(1);
    // The grid that does not hold the focus reports: nothing is asked, nothing changes.
    sheet->setFocus();
    // The sheet has the focus while the grid reports. An update on the grid's word would show the
    // state of a control the user is not in.
    m_main->UpdateCommandState(grid);
    EXPECT_TRUE(grid->asked.isEmpty());
    EXPECT_FALSE(m_main->tlbMain()->isButtonEnabled(QStringLiteral("Help")));

    grid->setFocus();
    // Covers the three answers: yes, undecided for Redo, and no for every word not listed, such as
    // Cut.
    grid->statuses = {{QStringLiteral("Undo"), ControlStatus::U_Yes},
                      {QStringLiteral("Redo"), ControlStatus::U_Err},
                      {QStringLiteral("Cancel Record"), ControlStatus::U_Yes},
                      {QStringLiteral("Sort Ascending"), ControlStatus::U_Yes},
                      {QStringLiteral("Next Record"), ControlStatus::U_Yes}};
    m_main->UpdateCommandState(grid);
    // The exact list checks the order, that no word is asked twice and that "Delete" is not asked,
    // which is why mnu_Clear keeps its state below.
    EXPECT_EQ(grid->asked, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Cut"),
                                        QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Add New Record"),
                                        QStringLiteral("Delete Record"), QStringLiteral("Copy Record"),
                                        QStringLiteral("Cancel Record"), QStringLiteral("First Record"),
                                        QStringLiteral("Last Record"), QStringLiteral("Next Record"),
                                        QStringLiteral("Previous Record"), QStringLiteral("Sort Ascending"),
                                        QStringLiteral("Sort Descending")}));
    const auto item = [&](const char* name) { return m_main->menuItem(QString::fromLatin1(name))->isEnabled(); };
    const auto button = [&](const char* key) { return m_main->tlbMain()->isButtonEnabled(QString::fromLatin1(key)); };
    EXPECT_TRUE(item("mnu_Undo"));
    EXPECT_TRUE(button("Undo"));
    EXPECT_FALSE(item("mnu_Redo")); // undecided disables like no
    EXPECT_FALSE(button("Redo"));
    EXPECT_FALSE(item("mnu_Cut"));
    // "Cancel Record" shows in the menu alone and the sort words on the toolbar alone; the other
    // words have both an item and a button.
    EXPECT_TRUE(item("mnu_CancelOP"));
    EXPECT_TRUE(button("Sort Ascending"));
    EXPECT_FALSE(button("Sort Descending"));
    EXPECT_TRUE(item("mnu_NextRecord"));
    EXPECT_TRUE(button("Next Record"));
    EXPECT_TRUE(button("Refresh"));
    EXPECT_TRUE(button("Help"));
    // Items outside the table keep their state.
    EXPECT_TRUE(item("mnu_Clear"));

    // Refresh and Help stay enabled whatever the next answers; Cancel Record has no button and the
    // sort words no menu item.
    grid->asked.clear();
    // With no statuses left, each of the 15 words is answered with no, so what was enabled before
    // must now be switched off again.
    grid->statuses.clear();
    m_main->UpdateCommandState(grid);
    EXPECT_EQ(grid->asked.size(), 15);
    EXPECT_FALSE(item("mnu_Undo"));
    EXPECT_FALSE(item("mnu_CancelOP"));
    EXPECT_FALSE(button("Sort Ascending"));
    EXPECT_TRUE(button("Refresh"));
    EXPECT_TRUE(button("Help"));
}

TEST_F(CommandsTest, HelpOpensTheScreensPageOrTheDefaultPageOrNothing)
{
    QTemporaryDir help;
    // Just these two pages exist, so context 120 finds its page and 121 does not.
    for (const char* page : {"index.html", "120.html"})
        QFile(QDir(help.path()).filePath(QString::fromLatin1(page))).open(QIODevice::WriteOnly);
    // No screen: nothing.
    m_main->setHelpFolder(help.path());
    // Having no screen counts as done and gives 0; -1 is kept for a page that cannot be found.
    EXPECT_EQ(m_main->ShowHelpTopic(), 0);
    EXPECT_TRUE(m_log.isEmpty());

    // Without the page a box says that no help pages are installed, in the language in use.
    struct Case {
        qint32 context;
        QString folder;
        qint16 answer;
        QStringList shown;
        text::Language language = text::Language::English;
    };
    // Contexts of 0 and below open index.html, and a positive one opens the page of that number.
    // Context 121 has no page and does not fall back to index.html, although it exists. A missing
    // folder and an empty folder name end the same way, with the box and -1.
    const Case cases[] = {
        {0, help.path(), 0, {QStringLiteral("open index.html cursor wait")}},
        {-3, help.path(), 0, {QStringLiteral("open index.html cursor wait")}},
        {120, help.path(), 0, {QStringLiteral("open 120.html cursor wait")}},
        {121, help.path(), -1, {}},
        {0, QDir(help.path()).filePath(QStringLiteral("missing")), -1, {}},
        {120, QString(), -1, {}},
        {120, QString(), -1, {}, text::Language::Chinese},
    };
    for (const Case& c : cases) {
        // Set before open(), because the screen takes its context when it is created.
        helpContext = c.context;
        open(QStringLiteral("tltUserManage"), QStringLiteral("lstUser"));
        m_main->setHelpFolder(c.folder);
        // A new recorder for each case, so the number of boxes starts at zero every time.
        auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::ScopedMessageBoxPort scoped(boxes);
        // Changed after the screen has opened, since the text of the box has to follow the
        // language in use at the time it is shown.
        text::setLanguageOverride(c.language);
        choose(QStringLiteral("mnu_Index"));
        // Must be compared before the next line, whose own call to ShowHelpTopic logs the page a
        // second time when there is one.
        EXPECT_EQ(m_log, c.shown) << c.context;
        EXPECT_EQ(m_main->ShowHelpTopic(), c.answer) << c.context;
        EXPECT_EQ(m_main->cursor().shape(), Qt::ArrowCursor);
        const QString told = c.language == text::Language::Chinese ? QStringLiteral("本程序没有安装帮助页。")
                                                                     : QStringLiteral("No help pages are installed with this program.");
        EXPECT_EQ(boxes->records().size(), c.shown.isEmpty() ? 2 : 0) << c.context; // the item, then the call
        for (const auto& record : boxes->records())
            EXPECT_EQ(record.request.text, told) << c.context;
        // Puts English back before the next case opens its screen.
        text::setLanguageOverride(text::Language::English);
        (void)m_main->columns().selectColumnbar(QStringLiteral("tltDMManage"), QStringLiteral("lstDMMbr"));
    }
}

TEST_F(CommandsTest, ThePasswordDialogGoesThroughTheLoginPortAndTheAboutBoxShows)
{
    // Without a port the item shows nothing.
    choose(QStringLiteral("Mnu_ChangePWD"));
    EXPECT_TRUE(m_log.isEmpty());

    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(boxes);
    auto login = std::make_unique<FakeLogin>();
    // The window takes ownership of the port, so this plain pointer is kept to read the calls. It
    // stays valid as long as the window keeps the port.
    FakeLogin* calls = login.get();
    m_main->setLoginPort(std::move(login), false);
    whileDialog = [](QDialog& dialog) {
        // Casting to a reference throws when another dialog is shown, so a wrong dialog fails the
        // test instead of being passed over.
        auto& change = dynamic_cast<dialogs::FrmChangePWD&>(dialog);
        EXPECT_EQ(change.parentWidget()->objectName(), QStringLiteral("frmGlobalMain"));
        change.TxtOldPWD()->setText(QStringLiteral("old secret"));
        // Ticked so that a new password is sent along; without one, the fake would log "(kept)" in
        // its place.
        change.chkChangePWD()->setChecked(true);
        change.txtNewPWD()->setText(QStringLiteral("n3w secret"));
        change.txtConfirmPWD()->setText(QStringLiteral("n3w secret"));
        change.chkNeedLogin()->setChecked(true);
        // The click runs the dialog's own check and its call to the port, all while the dialog
        // runner is still at work.
        change.cmdOK()->click();
    };
    choose(QStringLiteral("Mnu_ChangePWD"));
    // Old password, new password and the ticked chkNeedLogin arrive in one call; the final 1 is
    // the tick. The window must remember the same choice, which the next line checks.
    EXPECT_EQ(calls->calls, QStringList{QStringLiteral("old secret -> n3w secret ask 1")});
    EXPECT_TRUE(m_main->askPasswordAtStartUp());

    // The password dialog has left its own entry in the log, which would otherwise come before
    // that of the about box.
    m_log.clear();
    whileDialog = [](QDialog& dialog) {
        const auto& about = dynamic_cast<dialogs::DialogAbout&>(dialog);
        EXPECT_EQ(about.parentWidget()->objectName(), QStringLiteral("frmGlobalMain"));
    };
    choose(QStringLiteral("mnu_About"));
    // The class name comes from Qt's meta object, so it includes the namespaces.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("dialog qv::dialogs::DialogAbout")});
}

} // namespace
} // namespace qv::manager
