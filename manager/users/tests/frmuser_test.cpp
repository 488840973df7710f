// The users screen over stand-in sessions: its rights by the module word, the grid's and the
// sheet's titles, positioning on the remembered user, the filter's refresh after a save, the close
// refusal and the layout; opened by the main window through its screen table.
#include "usertestsupport.h"

#include "frmuser.h"

#include "admintexts.h"
#include "captionfit.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clssheetstitles.h"
#include "fontmap.h"
#include "frmglobalmain.h"
#include "frmpickntuser.h"
#include "frmpickuser.h"
#include "frmpopdate.h"
#include "sqlliteral.h"
#include "grid.h"
#include "language.h"
#include "recordsheet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeManaging;
using testing::RecordingAdmin;
using testing::UserRow;

// The month calendar shown as a window of its own, if one is.
frmPopDate* findTopLevelCalendar()
{
    // topLevelWidgets also lists hidden windows, so a calendar that is closed but not yet deleted
    // is passed over by the isVisible check. With no visible calendar the result is null, which
    // the tests use to tell that a press opened nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<frmPopDate*>(w); popup && popup->isVisible())
            return popup;
    return nullptr;
}

const QString kActiveUsers = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");

// Each test calls open first and screen second, since the screen's context is built from m_main.
// The screen is a local of the test and so goes before m_main does. m_log is declared first and is
// therefore destroyed last, after the main window whose session writes to it.
class FrmUserTest : public ::testing::Test {
protected:
    // The expected captions are English, so the language is pinned and the machine's own setting
    // has no say. A test that wants Chinese sets its own override afterwards.
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override
    {
        // The screen table and the language override outlive a test, so both are put back here;
        // otherwise a registered users screen or a forced language would carry over into the next
        // test.
        ScreenFactories::remove(QStringLiteral("frmUser"));
        text::setLanguageOverride(std::nullopt);
    }

    // A main window over a user with these rights, the active users in its data session.
    void open(qint32 modules, const QList<UserRow>& rows = {{5, QStringLiteral("DOM"), QStringLiteral("anna")},
                                                            {6, QStringLiteral("DOM"), QStringLiteral("bert")},
                                                            {7, QStringLiteral("DOM"), QStringLiteral("cleo")}})
    {
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        data->reads[kActiveUsers] = testing::userRows(rows);
        // Taken before the object is moved into the session, which owns it from then on. Tests use
        // it to change the answers of later reads, and it stays valid until the next open or the
        // end of the fixture.
        m_data = data.get();
        ManagerSession session;
        // The rights have to be taken before the next line moves data away and leaves it null.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        // A second open in the same test replaces the main window and, with it, the session and
        // the object behind m_data. A screen made over the earlier window must be gone by then.
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
    }
    std::unique_ptr<frmUser> screen(std::unique_ptr<RecordingAdmin> admin = std::make_unique<RecordingAdmin>())
    {
        // The screen takes ownership of the admin, so this pointer is good only while the returned
        // screen lives.
        m_admin = admin.get();
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        return std::make_unique<frmUser>(context, std::move(admin));
    }

    QStringList m_log;
    FakeData* m_data = nullptr;
    RecordingAdmin* m_admin = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
};

// Builds the screen anew for each module word and compares what grid, sheet and recordset then
// allow.
TEST_F(FrmUserTest, RightsByTheModuleWord)
{
    struct Case {
        qint32 modules;
        bool manage;
        bool activeEditable;
        QStringList commands;
    };
    const QString takeOver = QStringLiteral("TakeOver");
    const QString clear = QStringLiteral("ClearPassword");
    const QString oneTime = QStringLiteral("OneTimePassword");
    // Read as bits: 0x1000000 gives add, delete and modify, 0x2000000 makes F_ISACTIVE editable,
    // and 0x10 adds TakeOver. Each of 0x1000000, 0x2000000 and 0x40000000 brings the two password
    // commands, the last without any editing. The final row is 0x1000000 + 0x2000000 + 0x10 and
    // must show the sum: both kinds of editing and the three commands.
    const Case cases[] = {
        {0, false, false, {}},
        {0x10, false, false, {takeOver}},
        {0x1000000, true, false, {clear, oneTime}},
        {0x2000000, false, true, {clear, oneTime}},
        {0x40000000, false, false, {clear, oneTime}},
        {0x3000010, true, true, {takeOver, clear, oneTime}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modules);
        // The screen of the previous turn was destroyed at the end of its loop body, so replacing
        // the main window here leaves no screen with references into the old one.
        open(c.modules);
        auto s = screen();
        EXPECT_EQ(s->gridUserList()->EditAddNew(), c.manage);
        EXPECT_EQ(s->gridUserList()->EditDelete(), c.manage);
        EXPECT_EQ(s->gridUserList()->EditModify(), c.manage);
        EXPECT_FALSE(s->gridUserList()->EditCopy());
        EXPECT_EQ(s->sheetUserText()->EditAddNew(), c.manage);
        EXPECT_EQ(s->sheetUserText()->EditDelete(), c.manage);
        EXPECT_EQ(s->sheetUserText()->EditModify(), c.manage);
        EXPECT_FALSE(s->sheetUserText()->EditCopy());
        EXPECT_EQ(s->rsSaleUserList()->Item(QStringLiteral("F_ISACTIVE"))->Edit, c.activeEditable);
        QStringList commands;
        const auto& all = s->gridUserList()->GridUserCommands();
        // The command collection counts from 1 and takes its index as a Variant. The names are
        // gathered in order, so the comparison below checks the sequence as well as the set.
        for (qint32 i = 1; i <= all.Count(); ++i)
            commands << all.Item(Variant::fromLong(i)).value()->Name();
        EXPECT_EQ(commands, c.commands);
        // Half again the grid's width at least, more where a caption needs it.
        EXPECT_GE(s->gridUserList()->UserCommandsWidth(), 1260);
    }
}

TEST_F(FrmUserTest, WithoutTheUserRightANewValueCannotBeTypedAndNothingIsSaved)
{
    open(0);
    auto s = screen();
    // Modify answers true when it refuses the value and false when it takes it, which is why the
    // tests that do edit assert false. The empty admin log shows that the refused value led to no
    // server call.
    EXPECT_TRUE(s->rsSaleUserList()->Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("x"))));
    EXPECT_TRUE(m_admin->log.isEmpty());
}

TEST_F(FrmUserTest, TitlesCaptionsAndTheRememberedUser)
{
    open(0x1000000);
    // Set before the screen is built, because the screen positions itself while opening. User 6 is
    // the second of the rows 5, 6 and 7, so the position expected below is 2, counted from 1.
    m_main->navigation().g_CurrentUserID = 6;
    auto s = screen();
    // The filter picks out the log's read entries, so equality with a one-element list means that
    // opening costs a single read, and that it is the active users' query.
    EXPECT_EQ(m_log.filter(QStringLiteral("read ")), QStringList{QStringLiteral("read ") + kActiveUsers});
    EXPECT_EQ(s->rsSaleUserList()->Rows(), 3);
    EXPECT_EQ(s->rsSaleUserList()->AbsolutePosition(), 2);
    EXPECT_EQ(s->sheetUserText()->Caption(), QStringLiteral("User"));
    EXPECT_EQ(s->gridUserList()->Caption(), QStringLiteral("User List"));

    const auto& titles = s->gridUserList()->GridTitles();
    ASSERT_EQ(titles.Count(), 27);
    const auto first = titles.NewEnum().first();
    EXPECT_EQ(first->Name, QStringLiteral("F_ULOGINNAME"));
    EXPECT_EQ(first->DisplayName, QStringLiteral("Login Name"));
    EXPECT_EQ(first->Width, 80);
    EXPECT_TRUE(first->DisplayCommand);
    const auto team = titles.Item(Variant::fromString(QStringLiteral("TEAM_NAME")));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->Jump.displayText(), QStringLiteral("JumpDM"));
    EXPECT_EQ(team->DisplayName, QStringLiteral("Department Name"));
    const auto duty = titles.Item(Variant::fromString(QStringLiteral("F_UDUTY")));
    EXPECT_EQ(duty->CommandDisplayMode, 1);
    EXPECT_EQ(duty->Width, 160);
    EXPECT_FALSE(titles.Item(Variant::fromString(QStringLiteral("F_OFFICETEL")))->DisplayCommand);
    EXPECT_EQ(titles.NewEnum().last()->Name, QStringLiteral("F_CREATTIME"));
    // An unknown name gives an empty title instead of failing, so this shows that the id columns
    // have no title in the grid although the recordset carries fields such as F_LEADERID.
    for (const char* hidden : {"F_UID", "F_TEAMID", "F_LEADERID"})
        EXPECT_FALSE(titles.Item(Variant::fromString(QString::fromLatin1(hidden)))) << hidden;

    const auto& sheetTitles = s->sheetUserText()->SheetTitles();
    QStringList names;
    QStringList buttons;
    for (const auto& t : sheetTitles.NewEnum()) {
        names << t->Name;
        if (t->DisplayCommand)
            buttons << t->Name;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("F_ULOGINNAME"), QStringLiteral("F_UPREFIX"), QStringLiteral("F_USURNAME"),
                                  QStringLiteral("F_UGIVENNAME"), QStringLiteral("TEAM_NAME"), QStringLiteral("F_UJOBTITLE"),
                                  QStringLiteral("F_UDUTY"), QStringLiteral("F_NTDOMAIN"), QStringLiteral("F_ISACTIVE")}));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("F_ULOGINNAME"), QStringLiteral("F_UPREFIX"), QStringLiteral("TEAM_NAME")}));
    EXPECT_EQ(sheetTitles.Item(Variant::fromString(QStringLiteral("F_ISACTIVE")))->DisplayName, QStringLiteral("Active"));

    // Moving on remembers the user for the other user screens.
    s->rsSaleUserList()->setAbsolutePosition(3);
    // The third row is user 7, so moving the recordset alone is enough to change the remembered id
    // from 6.
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 7);
}

TEST_F(FrmUserTest, ChineseTitlesAndFonts)
{
    // Replaces the English override from SetUp and has to come before the screen is built, since
    // titles and font are checked right after construction with no further refresh.
    text::setLanguageOverride(text::Language::Chinese);
    open(0);
    auto s = screen();
    EXPECT_EQ(s->gridUserList()->FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(s->gridUserList()->FontSize(), 9.0f);
    EXPECT_EQ(s->sheetUserText()->Caption(), QStringLiteral("用户"));
    EXPECT_EQ(s->gridUserList()->GridTitles().Item(Variant::fromString(QStringLiteral("F_ULOGINNAME")))->DisplayName,
              QStringLiteral("登录名"));
}

TEST_F(FrmUserTest, AnUnknownRememberedUserKeepsTheFirstRow)
{
    open(0);
    // The default rows hold users 5, 6 and 7, so 99 finds no match and the position must stay at
    // 1.
    m_main->navigation().g_CurrentUserID = 99;
    auto s = screen();
    EXPECT_EQ(s->rsSaleUserList()->AbsolutePosition(), 1);
}

TEST_F(FrmUserTest, ADeactivatedUserLeavesTheActiveList)
{
    // Both the manage bit and the bit that makes F_ISACTIVE editable: 0x1000000 + 0x2000000.
    open(0x3000000);
    auto s = screen();
    // The answer to the query that reads user 5 back once he is saved. Its flag is false here, in
    // line with the deactivation, while the close test below passes true for a user who stays
    // active.
    m_data->reads[UserReadBackText(5)] = testing::readBackRow(1, false, 4);
    ASSERT_FALSE(s->rsSaleUserList()->Modify(QStringLiteral("F_ISACTIVE"), Variant::fromBoolean(false)));
    // The next read of the active users no longer has him.
    m_data->reads[kActiveUsers] = testing::userRows({{6, QStringLiteral("DOM"), QStringLiteral("bert")},
                                                     {7, QStringLiteral("DOM"), QStringLiteral("cleo")}});
    // The save drives the whole chain: the admin calls for anna, then a fresh read of the active
    // users, which now yields two rows.
    EXPECT_EQ(s->rsSaleUserList()->UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    // The order counts: the account's status is asked first, then the user is deactivated, and the
    // ordinary update comes last.
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("UserStatus(DOM, anna)"), QStringLiteral("Deactivate(5)"),
                                         QStringLiteral("Update(5)")}));
    EXPECT_EQ(s->rsSaleUserList()->Rows(), 2);
    // One read from opening the screen and one from the refresh after the save.
    EXPECT_EQ(m_log.filter(QStringLiteral("read ") + kActiveUsers).size(), 2);
}

TEST_F(FrmUserTest, AnUnsavableSheetRefusesTheClose)
{
    open(0x1000000);
    auto s = screen();
    BoxRecorder boxes;
    ASSERT_FALSE(s->rsSaleUserList()->Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Ann"))));
    // A count of failures: the first Update fails, using it up, and the next one goes through.
    // That is what lets the second close below succeed without any change to the setup.
    m_admin->failing[QStringLiteral("Update")] = 1;
    m_data->reads[UserReadBackText(5)] = testing::readBackRow(1, true, 4);
    s->sheetUserText()->setFocus();
    // Cleared first, so that a true value after the close can only have been set by the refusal.
    m_main->navigation().g_UnloadCancelled = false;
    EXPECT_FALSE(s->close());
    EXPECT_TRUE(m_main->navigation().g_UnloadCancelled);
    EXPECT_FALSE(boxes.shown.isEmpty());
    // Once the server takes it, the screen closes.
    const bool closed = s->close();
    EXPECT_TRUE(closed) << m_admin->log.join(QStringLiteral("; ")).toStdString();
    // The flag was still true from the refused attempt, so this also shows that a close that goes
    // through resets it.
    EXPECT_FALSE(m_main->navigation().g_UnloadCancelled);
}

TEST_F(FrmUserTest, TheSheetTakesAThirdAndASmallScreenIsLeftAlone)
{
    open(0);
    auto s = screen();
    const auto resize = [&](int w, int h) {
        const QSize old = s->size();
        s->resize(w, h);
        // Qt holds back the resize event of a widget that is not shown, so it is sent by hand;
        // without it the layout code would not run here.
        QResizeEvent event(QSize(w, h), old);
        QCoreApplication::sendEvent(s.get(), &event);
    };
    // With gaps of 5, the width is 615 - 10 = 605. The height left after three gaps is 315 - 15 =
    // 300, of which the sheet gets 100 and the grid 200, so the grid starts at 5 + 100 + 5 = 110.
    resize(615, 315);
    EXPECT_EQ(s->sheetUserText()->geometry(), QRect(5, 5, 605, 100));
    EXPECT_EQ(s->gridUserList()->geometry(), QRect(5, 110, 605, 200));
    // At a width of 50 the layout is skipped, so the sheet keeps the rectangle from the step
    // before.
    resize(50, 300);
    EXPECT_EQ(s->sheetUserText()->geometry(), QRect(5, 5, 605, 100));
}

TEST_F(FrmUserTest, ADateButtonOpensTheCalendarThatWritesTheDayIntoTheRow)
{
    open(0x1000000);
    auto s = screen();
    controls::Rect pressed{1500, 1500, 1740, 1740};
    // Button is called through the listener interface, so the test enters the screen without a
    // real mouse press on a cell.
    auto& listener = static_cast<grid::GridListener&>(*s);
    listener.Button(QStringLiteral("F_OFFICETEL"), pressed); // no pop-up for a text cell
    EXPECT_TRUE(findTopLevelCalendar() == nullptr);
    listener.Button(QStringLiteral("F_BIRTHDAY"), pressed);
    frmPopDate* popup = findTopLevelCalendar();
    ASSERT_TRUE(popup != nullptr);
    EXPECT_EQ(popup->rsParent, s->rsSaleUserList());
    EXPECT_EQ(popup->FieldName, QStringLiteral("F_BIRTHDAY"));
    // Month 3 and day 5 differ, so a swap of the two would show up as 05/03/2003 in the check
    // below.
    popup->dayClicked(QDate(2003, 3, 5));
    const Variant stored = s->rsSaleUserList()->Item(QStringLiteral("F_BIRTHDAY"))->GetValue(0);
    EXPECT_EQ(sqlliteral::formatDateValue(stored, QStringLiteral("mm/dd/yyyy")), QStringLiteral("03/05/2003"));
    // No event loop runs here, so deletions asked for with deleteLater are carried out now, while
    // the screen and its recordset still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrmUserTest, TheLeaderCellOpensTheLeaderPickerCentredOnTheMainWindow)
{
    open(0x1000000);
    // The picker's only candidate is bert, user 6, so a pick has a single possible outcome. The
    // answer has to be in place before the button is pressed.
    m_data->reads[QueryPickUsersText(1)] = testing::userRows({{6, QStringLiteral("DOM"), QStringLiteral("bert")}});
    auto s = screen();
    // Moves the window off the screen's origin, so a picker centred on the wrong place would not
    // match by chance.
    m_main->move(100, 80);
    int shown = 0;
    // Stands in for running the dialog modally, so the test goes on without user input. A failed
    // ASSERT inside only leaves this lambda; the count is raised after the type check, so the
    // check on shown below also catches a runner that never ran or got another dialog.
    m_main->setDialogRunner([&](QDialog& dialog) {
        auto* picker = qobject_cast<frmPickUser*>(&dialog);
        ASSERT_TRUE(picker != nullptr);
        ++shown;
        EXPECT_EQ(picker->style(), kPickLeader);
        EXPECT_EQ(picker->rsParent, s->rsSaleUserList());
        const QRect main = m_main->frameGeometry();
        EXPECT_EQ(picker->pos(), QPoint(main.left() + (main.width() - picker->width()) / 2,
                                        main.top() + (main.height() - picker->height()) / 2));
        EXPECT_TRUE(picker->Pick());
    });
    controls::Rect pressed{1500, 1500, 1740, 1740};
    static_cast<grid::GridListener&>(*s).Button(QStringLiteral("LEADER_LOGINNAME"), pressed);
    EXPECT_EQ(shown, 1);
    // One pick writes two fields, the leader's id and the login name the cell shows. The row is
    // then left in modify state: the pick by itself does not save it.
    EXPECT_EQ(s->rsSaleUserList()->Item(QStringLiteral("F_LEADERID"))->GetValue(0).toLong().value(), 6);
    EXPECT_EQ(s->rsSaleUserList()->Item(QStringLiteral("LEADER_LOGINNAME"))->GetValue(0).displayText(), QStringLiteral("bert"));
    EXPECT_EQ(s->rsSaleUserList()->EditStatus(), datasource::Enum_EditStatus::E_Modify);
}

// The sheet's New, a domain and a login typed, then the Login Name button while the focus is in the
// sheet: the account list opens from the new row with the domain it shows (no save is tried on the
// way, so no "Domain can't be null"), a cancelled pick keeps what was typed, and an account picked
// fills the row's domain and login.
TEST_F(FrmUserTest, TheLoginButtonOfANewSheetRowOpensTheAccountsAndKeepsTheTypedLogin)
{
    open(0x1000000);
    auto admin = std::make_unique<RecordingAdmin>();
    // Two domains, with accounts only under VM, so a picker opened on the wrong domain would not
    // find zoe.
    admin->domains = {{QStringLiteral("DOM"), false}, {QStringLiteral("VM"), true}};
    admin->accounts[QStringLiteral("VM")] = {{Variant::fromString(QStringLiteral("VM")), Variant::fromString(QStringLiteral("zoe")),
                                               Variant::fromString(QStringLiteral("Zoe Adams")), Variant::fromString(QStringLiteral("Sales"))}};
    // Kept before the admin is moved into the screen. It points at the same object as m_admin and
    // lets the runner below clear and read the log.
    RecordingAdmin* accounts = admin.get();
    auto s = screen(std::move(admin));
    // The windows are really shown and activated because the test depends on focus leaving the
    // sheet for the picker, the moment at which a save could be tried.
    m_main->show();
    m_main->activateWindow();
    s->show();
    BoxRecorder boxes;
    datasource::ClsRecordset* rs = s->rsSaleUserList();
    // As with Modify, false means that the command went through; the state check that follows
    // confirms that a new row is being edited.
    ASSERT_FALSE(s->sheetUserText()->ControlCommand(QStringLiteral("Add New Record")));
    ASSERT_EQ(rs->EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    ASSERT_FALSE(rs->Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("VM"))));
    ASSERT_FALSE(rs->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("zo"))));
    const auto value = [&](const char* field) { return rs->Item(QString::fromLatin1(field))->GetValue(0).displayText(); };
    // Both turns work on the same unsaved row. The cancelled one comes first, as it must leave the
    // typed zo in place for the second, which replaces it with zoe.
    for (const bool picks : {false, true}) {
        SCOPED_TRACE(picks ? "picked" : "cancelled");
        s->sheetUserText()->setFocus();
        QApplication::processEvents();
        int shown = 0;
        // Cleared each turn, so that the account listings and Add calls checked below belong to
        // this turn alone.
        accounts->log.clear();
        // Set anew in each turn, because the lambda refers to that turn's shown and picks.
        m_main->setDialogRunner([&](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickNTUser*>(&dialog);
            ASSERT_TRUE(picker != nullptr);
            ++shown;
            // The picker takes the focus as its window would.
            dialog.show();
            dialog.activateWindow();
            dialog.setFocus();
            QApplication::processEvents();
            if (!picks) {
                picker->reject();
                return;
            }
            // The recordset is null until the accounts have been read, so the event loop is kept
            // turning for up to five seconds. Picking earlier would have no row to take.
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->rsPickNTUsers() != nullptr; }, 5000));
            ASSERT_EQ(picker->rsPickNTUsers()->Rows(), 1);
            picker->rsPickNTUsers()->setAbsolutePosition(1);
            EXPECT_TRUE(picker->Pick());
            // The runner showed the dialog itself, so it also has to hide it before the button
            // call goes on.
            dialog.hide();
        });
        controls::Rect pressed{1500, 1500, 1740, 1740};
        s->SheetButton(QStringLiteral("F_ULOGINNAME"), pressed);
        QApplication::processEvents();
        EXPECT_EQ(shown, 1);
        // The accounts listed are the shown domain's, read once the picker is up: a pick waits for
        // them, a cancel may come before or after they are read, as fast as the machine is.
        const QStringList listed = accounts->log.filter(QStringLiteral("DomainUsers("));
        if (picks) {
            EXPECT_FALSE(listed.isEmpty()) << accounts->log.join(u'|').toStdString();
        }
        for (const QString& call : listed) {
            EXPECT_EQ(call, QStringLiteral("DomainUsers(VM, 1)")) << accounts->log.join(u'|').toStdString();
        }
        QStringList said;
        for (const auto& b : boxes.shown)
            said << b.description;
        // The boxes are recorded over both turns, so a message from the cancelled turn would still
        // be seen in the second. Their texts are joined to tell which one came up.
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        EXPECT_TRUE(accounts->log.filter(QStringLiteral("Add(")).isEmpty()) << "nothing saved on the way";
        EXPECT_EQ(rs->EditStatus(), datasource::Enum_EditStatus::E_AddNew);
        EXPECT_EQ(value("F_ULOGINNAME"), picks ? QStringLiteral("zoe") : QStringLiteral("zo"));
        EXPECT_EQ(value("F_NTDOMAIN"), QStringLiteral("VM"));
    }
    (void)rs->UndoRecord();
}

TEST_F(FrmUserTest, TheMainWindowOpensItFromTheUsersItem)
{
    // Puts the screen into the main window's table, without which the item would have nothing to
    // open. TearDown takes frmUser out again.
    registerUserScreens();
    open(0);
    EXPECT_FALSE(m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"), QStringLiteral("lstUser")));
    // An ASSERT, because the next lines dereference the active form.
    ASSERT_TRUE(m_main->ActiveForm());
    EXPECT_EQ(m_main->ActiveForm()->objectName(), QStringLiteral("frmUser"));
    EXPECT_TRUE(dynamic_cast<UserShowRefreshScreen*>(m_main->ActiveForm()));
}

// The users screen's column headers and grid commands show their whole captions in both languages,
// by the caption check the dialogs use for buttons and by the header's own measure for headers;
// each is listed with its width for the record.
TEST_F(FrmUserTest, HeadersAndCommandsAreWholeInBothLanguages)
{
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        SCOPED_TRACE(language == text::Language::Chinese ? "Chinese" : "English");
        // This word brings the three commands TakeOver, ClearPassword and OneTimePassword, so no
        // button's caption goes unmeasured.
        open(0x3000010);
        auto s = screen();
        s->resize(1200, 700);
        s->show();
        QCoreApplication::processEvents();
        grid::Grid* g = s->gridUserList();
        const QFontMetrics metrics(ui::mapFont(g->FontName(), g->FontSize()));
        for (const auto& title : g->GridTitles().NewEnum()) {
            // The caption is measured with a space on either side, in the font the grid itself
            // names for the current language, so the margin grows with the font.
            const int needed = metrics.horizontalAdvance(QLatin1Char(' ') + title->DisplayName + QLatin1Char(' '));
            printf("  header %-18s %4d px (needs %3d) %s\n", qPrintable(title->Name), title->Width, needed,
                   qPrintable(title->DisplayName));
            EXPECT_GE(title->Width, needed) << title->DisplayName.toStdString();
        }
        // Buttons waiting for deletion are still children of the grid. Left alone, findChildren
        // would return them too, and the count at the end would exceed three.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the layouts before the last
        int commands = 0;
        for (QPushButton* button : g->findChildren<QPushButton*>()) {
            // A button without the Tag property gives an empty string here as well, so it is
            // skipped like one whose Tag is empty.
            if (button->property("Tag").toString().isEmpty())
                continue; // the grid's own buttons are not the screen's
            ++commands;
            const int needed = ui::neededCaptionSize(button).width();
            printf("  button %-18s %4d px (needs %3d) %s\n", qPrintable(button->objectName()), button->width(), needed,
                   qPrintable(button->text()));
            EXPECT_GE(button->width(), needed) << button->text().toStdString();
        }
        // Keeps the loop honest: had no button been found, its width checks would have passed
        // without measuring anything.
        EXPECT_EQ(commands, 3);
    }
}

} // namespace
} // namespace qv::manager::users
