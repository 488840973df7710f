// The user save against a data server in the test's process, through the program's proxies: a
// change reaches TBLUSER and the server's stamps come back into the row; a signed-in user without
// the system-user right has the same Update refused, one without the user-rights right the
// Deactivate, each with the server's own text, and the row reads back as it was. Machine accounts
// picked several at once from a server started on account files become users, and without the
// system-user right the server refuses the first of them. The users screen deletes a user with only
// his own rows and refuses a referenced one, hands every record of a user over and clears a
// password; without the rights those calls are refused with the server's text.
#include "usertestsupport.h"

#include "formtakeoverrecords.h"
#include "frmpickntuser.h"
#include "frmpickuser.h"
#include "frmuser.h"
#include "sessionproxies.h"
#include "userblock.h"

#include "frmglobalmain.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include "clsgridusercommands.h"
#include "grid.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "recordsheet.h"
#include "rpcclient.h"
#include "sheetfactory.h"
#include "tobservator.h"

#include "authorityenums.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using datasource::Enum_EditRecord;
using datahost::test::DataHostFixture;
using datahost::test::kBob;
using manager::testing::BoxRecorder;

// F_UID of the user whose rights the tests set before they sign in.
constexpr qint32 kRunner = 5;
// Given to user 1 in SetUp. It shares no bit with the words 0x1000000, 0x2000000 and 0x10 that the
// tests hand to the runner.
constexpr qint32 kSysAuth = 0x40000000;

// The fixture is itself the listener of its record set: InitDataSource comes back to
// DataSourceInitUser for the rows, and UpdateRecord comes back to UserUpdateRecord for the save. A
// test calls setModules, then signIn, then moveTo, and changes the current row from there.
class UsersOnTheServer : public ::testing::Test, private datasource::ClsRecordsetListener {
protected:
    void SetUp() override
    {
        // Message texts are compared word for word in some tests, so the language must not depend
        // on the machine.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner starts with every right; setModules later narrows that to the word a test
        // needs.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        // Alice keeps the system authority that an administration write leaves with someone.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)));
        // Made after the writes above, so that what it loads from the database already includes
        // them.
        m_observator = m_fixture.makeObservator();
        // The factory returns this same observator whenever it is asked. The server and the test
        // therefore share one state, and this is why UserListModify called from the test affects
        // what the server decides.
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    }
    void TearDown() override
    {
        // The pointer is null when a test never signed in or SetUp stopped early. Otherwise the
        // record set must let go of this listener before the fixture is destroyed.
        if (m_rs)
            m_rs->removeListener(this);
        if (m_server)
            m_server->close();
        // The override outlives a single test, so it is lifted here to leave later tests with the
        // normal language.
        text::setLanguageOverride(std::nullopt);
    }

    // The runner's module word, as the server holds it at once.
    void setModules(qint32 modules)
    {
        // F_RMODULEAUTH and F_ISDBO are set to 0 as well, so that the given word alone decides
        // what the runner may do. Leaving either as SetUp wrote it could let a call through that a
        // test expects to be refused.
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner)));
        // A loaded observator has to be told about a row written straight to the table. Before
        // loading there is nothing to refresh, since it will read the new row itself.
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    std::shared_ptr<rpc::RpcClient> connection()
    {
        // Each call opens a connection of its own; signIn uses two, one for the data proxy and one
        // for the managing proxy.
        auto client = std::make_shared<rpc::RpcClient>();
        // An ASSERT cannot stand here, because it returns without a value and this function has to
        // return the client.
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    // Both sessions signed in, the users list read into a data source of the block's fields.
    void signIn()
    {
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        // The data proxy moves into the port, so from here on it is reached through m_data only.
        m_data = dataPortOver(std::move(data).value());
        ASSERT_EQ(m_data->Login(), 0) << m_data->errInfo().description.toStdString();
        // This proxy stays with the fixture instead of moving into a port, because tests compare
        // its ErrInfo with the text a message box showed.
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        // The port works over the object that m_managing owns, so m_managing has to stay alive as
        // long as m_admin is used.
        m_admin = userAdminPortOver(*m_managing);
        m_rs = std::make_unique<datasource::ClsRecordset>();
        DefineUserFields(*m_rs);
        // The listener must be in place before InitDataSource, which gets its rows through
        // DataSourceInitUser; without it the list would stay unfilled.
        m_rs->addListener(this);
        // False is the good answer here, as it is for Modify and NewRecord in the tests below.
        ASSERT_FALSE(m_rs->InitDataSource());
        ASSERT_GT(m_rs->Rows(), 0);
    }
    void moveTo(qint32 uid)
    {
        // Rows count from 1. An id that is not in the list leaves the position where it was,
        // without a failure, so callers must pass a user that is listed.
        for (qint32 row = 1; row <= m_rs->Rows(); ++row)
            if (m_rs->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().value() == uid)
                m_rs->setAbsolutePosition(row);
    }
    QString user(qint32 uid, const char* columns)
    {
        // The result is plain text, with columns parted by a slash and rows by a comma: two
        // columns of one user read like 555-0101/aide.
        return m_fixture.rows(QStringLiteral("SELECT %1 FROM TBLUSER WHERE F_UID = %2").arg(QString::fromLatin1(columns)).arg(uid));
    }

    // Members are destroyed from the last to the first. So the record set goes before the ports,
    // m_admin before the m_managing it was made over, and the database fixture after everything
    // that works on it. Keep this order when adding members.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<DataPort> m_data;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    std::unique_ptr<UserAdminPort> m_admin;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    NavigationState m_navigation;
    // The options of the screens without the Windows-account check on a change: the fixture's
    // users are no accounts of this machine.
    UserSaveOptions m_options = UserSaveOptions::userAudit(nullptr);

private:
    void DataSourceInitUser(const QString& c, const QString& o) override
    {
        // Mode 0 puts no activity filter in the query, so a user stays in the list even when a
        // test has deactivated him.
        Recordset rows;
        ASSERT_EQ(m_data->OpenRecordsetByString(rows, QueryUserListText(0, c, o)), 0)
            << m_data->errInfo().description.toStdString();
        // The rows move into the record set, which shows them from then on; the local variable is
        // not used again.
        m_rs->SFRecordset = std::move(rows);
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        // The result of TransactUserRecord becomes the answer that UpdateRecord returns, so the
        // tests see E_Succeed or E_Defeat straight from the save. The context ties together the
        // row being edited, both ports and the navigation state.
        answer = Enum_EditRecord(TransactUserRecord(UserSaveContext{*m_rs, *m_admin, *m_data, m_navigation}, m_options));
    }
};

TEST_F(UsersOnTheServer, AChangeIsStoredAndTheServersStampsComeBack)
{
    // Both rights are given: the tests below show the field update refused without 0x1000000 and
    // the Deactivate refused without 0x2000000.
    setModules(0x1000000 | 0x2000000);
    signIn();
    moveTo(kBob);
    const QString countBefore = user(kBob, "F_MDFCOUNT");
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0101"))));
    // Two apostrophes in one value: they are doubled in the SET list and must arrive in the table
    // as single ones.
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_UJOBTITLE"), Variant::fromString(QStringLiteral("O'Brien's aide"))));
    // Day and month are both below 13, so a swap would go through as a valid date. The save sends
    // 03/05/1980, month first, and the table must hold 1980-03-05 and not 1980-05-03.
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_BIRTHDAY"), testing::day(1980, 3, 5)));
    // Collects the message boxes shown during its lifetime; an empty list after the save means the
    // user was told nothing.
    BoxRecorder boxes;
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(user(kBob, "F_OFFICETEL, F_UJOBTITLE"), QStringLiteral("555-0101/O'Brien's aide"));
    // Compared by its beginning, so a time of day after the date does not matter.
    EXPECT_TRUE(user(kBob, "F_BIRTHDAY").startsWith(QStringLiteral("1980-03-05"))) << user(kBob, "F_BIRTHDAY").toStdString();
    // The row shows what the server keeps: the modifier and the count it raised.
    EXPECT_EQ(m_rs->Item(QStringLiteral("F_MDFCOUNT"))->GetValue(0).displayText(), user(kBob, "F_MDFCOUNT"));
    // Here the count just has to differ; the next test checks that it rises by exactly one.
    EXPECT_NE(user(kBob, "F_MDFCOUNT"), countBefore);
    EXPECT_FALSE(m_rs->Item(QStringLiteral("MRMPSN_LOGINNAME"))->GetValue(0).isMissing());
    EXPECT_FALSE(m_rs->Item(QStringLiteral("F_MRMTIME"))->GetValue(0).isMissing());
}

// One save is one change of the user, however many calls it takes (the flag, a renamed account and
// the fields each go to the server apart).
TEST_F(UsersOnTheServer, EverySaveRaisesTheChangeCountByOne)
{
    setModules(0x1000000 | 0x2000000);
    signIn();
    // The cases build on each other and their order matters: the user has to be deactivated before
    // he can be activated again, and the closing check expects the sum of all four saves.
    const struct {
        const char* what;
        const char* field;
        Variant value;
    } cases[] = {
        {"a field", "F_OFFICETEL", Variant::fromString(QStringLiteral("555-0102"))},
        {"deactivated", "F_ISACTIVE", Variant::fromBoolean(false)},
        {"activated again", "F_ISACTIVE", Variant::fromBoolean(true)},
        {"the login renamed", "F_ULOGINNAME", Variant::fromString(QStringLiteral("bobby"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row is looked up by F_UID in each pass, which keeps working whatever the login is.
        moveTo(kBob);
        // Read anew in each pass, since the saves before it have raised the count: starting from
        // n, the four passes expect n+1, n+2, n+3 and n+4.
        const qint32 before = user(kBob, "F_MDFCOUNT").toInt();
        ASSERT_FALSE(m_rs->Modify(QString::fromLatin1(c.field), c.value));
        BoxRecorder boxes;
        EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(user(kBob, "F_MDFCOUNT").toInt(), before + 1);
        EXPECT_EQ(m_rs->Item(QStringLiteral("F_MDFCOUNT"))->GetValue(0).displayText(), user(kBob, "F_MDFCOUNT"));
    }
    // After the flag went to False and back, the user is active again, and neither the rename nor
    // the flag has undone the telephone number of the first pass.
    EXPECT_EQ(user(kBob, "F_ISACTIVE, F_ULOGINNAME, F_OFFICETEL"), QStringLiteral("True/bobby/555-0102"));
}

TEST_F(UsersOnTheServer, WithoutTheSystemUserRightTheUpdateIsRefusedWithTheServersText)
{
    setModules(0x2000000);
    signIn();
    moveTo(kBob);
    const QString before = user(kBob, "F_OFFICETEL, F_UJOBTITLE, F_MDFCOUNT");
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0101"))));
    BoxRecorder boxes;
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Defeat);
    // The size is asserted and not just expected, because the first element is read below.
    ASSERT_EQ(boxes.shown.size(), 1);
    // Copied now, before the direct call further down sets the error again; both refusals are
    // compared with this copy.
    const ErrorInfo refused = m_managing->ErrInfo().error();
    EXPECT_TRUE(refused.isError());
    EXPECT_FALSE(refused.description.isEmpty());
    EXPECT_EQ(boxes.shown[0].description, refused.description);
    EXPECT_EQ(boxes.shown[0].caption, refused.source);
    // The change count belongs to the comparison, so a refusal that left a stamp behind would be
    // noticed as well.
    EXPECT_EQ(user(kBob, "F_OFFICETEL, F_UJOBTITLE, F_MDFCOUNT"), before);

    // The same call sent straight through the port: refused the same way.
    auto users = m_admin->Users();
    ASSERT_TRUE(users);
    // This goes around the record set and TransactUserRecord, which shows that the refusal does
    // not depend on a check on the client's side. A negative answer means refused.
    EXPECT_LT(users->Update(kBob, QStringLiteral("F_OFFICETEL = '1'")), 0);
    EXPECT_EQ(m_admin->errInfo().description, refused.description);
    EXPECT_EQ(user(kBob, "F_OFFICETEL, F_UJOBTITLE, F_MDFCOUNT"), before);
}

TEST_F(UsersOnTheServer, WithoutTheUserRightsRightDeactivateIsRefusedWithTheServersText)
{
    // Now the word is the other way round: user management is there and 0x2000000 is missing.
    setModules(0x1000000);
    signIn();
    const QString before = user(kBob, "F_ISACTIVE, F_MDFCOUNT");
    auto users = m_admin->Users();
    ASSERT_TRUE(users);
    // The call names the user by id, so neither a current row nor a change in the record set is
    // needed first.
    EXPECT_LT(users->Deactivate(kBob), 0);
    const ErrorInfo refused = m_admin->errInfo();
    EXPECT_TRUE(refused.isError());
    EXPECT_FALSE(refused.description.isEmpty());
    EXPECT_EQ(user(kBob, "F_ISACTIVE, F_MDFCOUNT"), before);
}

// The users screen's block and the machine-account picker over a server whose accounts come from
// files: several picked accounts become users with their descriptions as duty.
class AccountsOnTheServer : public UsersOnTheServer, public UserBlockHost {
protected:
    void SetUp() override
    {
        UsersOnTheServer::SetUp();
        // A fatal failure in the base SetUp ends just that function and control comes back here.
        // Going on could mean using a server that was never made.
        if (HasFatalFailure())
            return;
        QFile passwd(m_fixture.home() + QStringLiteral("/passwd"));
        ASSERT_TRUE(passwd.open(QIODevice::WriteOnly));
        // The part of the fifth field after the comma becomes the duty: "Ode O'Hara,O'Hara's desk"
        // gives O'Hara's desk, and "No Description", without a comma, gives an empty text. The
        // root line is there to be left out, since the picker must list three accounts out of
        // these four.
        passwd.write("root:x:0:0:root:/root:/bin/bash\n"
                     "ohara:x:1000:1000:Ode O'Hara,O'Hara's desk:/home/ohara:/bin/bash\n"
                     "nodesc:x:1001:1001:No Description:/home/nodesc:/bin/bash\n"
                     "third:x:1002:1002:Third One,Stock room:/home/third:/bin/bash\n");
        passwd.close();
        // The account file is handed over when a server starts, so the one the base class started
        // is closed and replaced. The new server uses the same observator, which keeps setModules
        // working.
        m_server->close();
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        datahost::DataHostOptions options;
        options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
        options.passwdFile = passwd.fileName();
        ASSERT_TRUE(m_server->start(options, m_fixture.databasePath()).ok());
    }
    void TearDown() override
    {
        // The block was built over the sheet and the ports, so it goes before the sheet is deleted
        // and before the base class closes the server. Deleting a null sheet is harmless when a
        // test stopped early.
        m_block.reset();
        delete m_sheet;
        UsersOnTheServer::TearDown();
    }
    // Signed in, the block over the users, a new row started (where the rights let the screen
    // start one), the picker's accounts all chosen.
    void pickAllOnANewRow(bool newRow = true)
    {
        // This helper uses ASSERT, which leaves just the helper, so callers have to check
        // HasFatalFailure before they go on.
        signIn();
        // Kept in a member because the block receives a plain pointer, and the rights have to live
        // as long as the block does.
        m_rights = m_data->MyInfo();
        // The cast gives null if the factory returns nothing or a sheet of another type; the
        // assertion below stops the test before the sheet is used.
        m_sheet = dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.UserInfo")));
        ASSERT_TRUE(m_sheet != nullptr);
        // Set before the block reads its list, so that it shows all users and its row count can be
        // compared with that of the table.
        m_navigation.g_UserShowMode = 0;
        m_block = std::make_unique<UserBlock>(UserBlockSession{*m_data, *m_admin, m_rights.get(), m_navigation}, *this,
                                              *m_sheet, UserSaveOptions::usersScreen());
        m_block->InitUserBlock();
        if (newRow) {
            ASSERT_FALSE(m_block->rsSaleUserList()->NewRecord());
        }
        // The picker ends with this method, while AddUsersFromWindowsAccounts runs later in the
        // test. The block and the picker share m_navigation, where g_PickSeveral must be set by
        // then.
        frmPickNTUser picker(*m_admin, m_navigation);
        picker.rsParent = m_block->rsSaleUserList();
        picker.MultiSelect = true;
        picker.Load();
        picker.show();
        // The list is null until the accounts have arrived. The wait keeps the event loop running,
        // for at most five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker.rsPickNTUsers() != nullptr; }, 5000));
        datasource::ClsRecordset& rows = *picker.rsPickNTUsers();
        ASSERT_EQ(rows.Rows(), 3);
        // Row 1 is selected without a key and starts the selection; rows 2 and 3 are added as with
        // Ctrl held, so all three end up selected.
        for (qint32 row = 1; row <= 3; ++row)
            (void)rows.SysSetMutliSelectRows(true, row,
                                             row == 1 ? datasource::Enum_SelectRow::None : datasource::Enum_SelectRow::Ctrl);
        ASSERT_TRUE(picker.Pick());
        ASSERT_TRUE(m_navigation.g_PickSeveral);
    }
    // Counts the rows of the table itself, so a new row that exists just in the list is not
    // included.
    QString count() { return m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")); }

    std::shared_ptr<RightsPort> m_rights;
    // A plain pointer that this class owns; TearDown deletes it.
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<UserBlock> m_block;

private:
    bool SaveActiveControl() override { return false; }
};

TEST_F(AccountsOnTheServer, SeveralPickedAccountsBecomeUsersWithTheirDescriptionsAsDuty)
{
    setModules(0x1000000 | 0x2000000);
    pickAllOnANewRow();
    // A failure inside the helper does not end the test by itself.
    ASSERT_FALSE(HasFatalFailure());
    // Taken after the new row was started: that row is not stored yet and so does not raise the
    // number.
    const qint32 before = count().toInt();
    BoxRecorder boxes;
    m_block->AddUsersFromWindowsAccounts();
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QString domain = datahost::SystemAccounts::localDomain();
    // The CASE column tells a NULL duty from an empty one. For nodesc the row ends in //0, so an
    // empty text was stored and not NULL. Sorting by F_UID also checks that the users were added
    // in the order of the account file.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_NTDOMAIN, F_ULOGINNAME, F_UDUTY, CASE WHEN F_UDUTY IS NULL THEN 1 ELSE 0 END FROM TBLUSER "
                                            "WHERE F_ULOGINNAME IN ('ohara', 'nodesc', 'third') ORDER BY F_UID")),
              QStringLiteral("%1/ohara/O'Hara's desk/0,%1/nodesc//0,%1/third/Stock room/0").arg(domain));
    EXPECT_EQ(count().toInt(), before + 3);
    // The list was read again: the new row is gone, the three users are there.
    datasource::ClsRecordset& rs = *m_block->rsSaleUserList();
    EXPECT_NE(rs.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    // The unsaved new row would make this before + 4.
    EXPECT_EQ(rs.Rows(), before + 3);
}

TEST_F(AccountsOnTheServer, WithoutTheSystemUserRightAddIsRefusedWithTheServersText)
{
    // The screen offers no new row without the right; the server refuses the call all the same.
    setModules(0x2000000);
    // No new row is started, as the screen would not start one with these rights; the accounts are
    // picked all the same.
    pickAllOnANewRow(false);
    ASSERT_FALSE(HasFatalFailure());
    const QString before = count();
    BoxRecorder boxes;
    m_block->AddUsersFromWindowsAccounts();
    // One box for three picked accounts: the adding ends at the first refusal and does not go on
    // to the others.
    ASSERT_EQ(boxes.shown.size(), 1);
    const ErrorInfo refused = m_managing->ErrInfo().error();
    EXPECT_TRUE(refused.isError());
    EXPECT_FALSE(refused.description.isEmpty());
    EXPECT_EQ(boxes.shown[0].description, refused.description);
    EXPECT_EQ(boxes.shown[0].caption, refused.source);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(m_block->rsSaleUserList()->Rows(), before.toInt());
}

// The leader cell's picker over the server-backed list: the leader picked for Bob and saved.
class LeaderOnTheServer : public UsersOnTheServer {
protected:
    std::unique_ptr<frmPickUser> leaderPicker()
    {
        // Held in a member because the session struct takes a plain pointer, and the picker
        // returned from here goes on using it.
        m_rights = m_data->MyInfo();
        auto picker = std::make_unique<frmPickUser>(PickUserSession{*m_data, *m_admin, m_rights.get(), m_navigation, {}, nullptr});
        // The parent is the list in which the leader is entered. It is set before LoadLeaderStyle
        // and stays the fixture's property.
        picker->rsParent = m_rs.get();
        picker->LoadLeaderStyle();
        return picker;
    }
    // Moves the picker's list to the user of that login.
    static void pickerTo(frmPickUser& picker, const QString& login)
    {
        // This moves the picker's own list and not the parent's: Pick takes the row current here
        // and writes it into the row current in m_rs. A login that is not found leaves the
        // position unchanged.
        datasource::ClsRecordset* list = picker.rsSalePick();
        for (qint32 row = 1; row <= list->Rows(); ++row)
            if (list->Item(QStringLiteral("F_ULOGINNAME"))->GetValue(row).displayText() == login)
                list->setAbsolutePosition(row);
    }
    [[nodiscard]] static QStringList commands(frmPickUser& picker)
    {
        // The command collection counts from 1 and takes its index as a Variant.
        QStringList names;
        const auto& all = picker.gridNewUser()->GridUserCommands();
        for (qint32 i = 1; i <= all.Count(); ++i)
            names << all.Item(Variant::fromLong(i)).value()->Name();
        return names;
    }
    std::shared_ptr<RightsPort> m_rights;
};

TEST_F(LeaderOnTheServer, APickedLeaderIsStoredAndTheViewShowsHim)
{
    setModules(0x1000000 | 0x2000000);
    signIn();
    moveTo(kBob);
    auto picker = leaderPicker();
    // New is offered with user management; the test below, without 0x1000000, finds just Pick and
    // Close.
    EXPECT_EQ(commands(*picker), QStringList({QStringLiteral("Pick"), QStringLiteral("New"), QStringLiteral("Close")}));
    // User 0 is never listed.
    for (qint32 row = 1; row <= picker->rsSalePick()->Rows(); ++row)
        EXPECT_GT(picker->rsSalePick()->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().value(), 0);
    // The login is read from the table, so the test does not rely on how the fixture names user 1.
    const QString alice = m_fixture.rows(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 1"));
    pickerTo(*picker, alice);
    ASSERT_TRUE(picker->Pick());
    // Picking just marks the parent's row as changed; the server hears of it with UpdateRecord
    // below.
    EXPECT_EQ(m_rs->EditStatus(), datasource::Enum_EditStatus::E_Modify);
    BoxRecorder boxes;
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(user(kBob, "F_LEADERID"), QStringLiteral("1"));
    // The table stores the leader's number, the view turns it into his login: checking both shows
    // that the number points to the picked user.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT LEADER_LOGINNAME FROM VW_USER WHERE F_UID = %1").arg(kBob)), alice);
}

TEST_F(LeaderOnTheServer, WithoutUserManagementTheLeaderAndANewUserAreRefused)
{
    setModules(0x2000000);
    signIn();
    moveTo(kBob);
    const QString before = user(kBob, "F_LEADERID, F_MDFCOUNT");
    const QString usersBefore = m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER"));
    auto picker = leaderPicker();
    EXPECT_EQ(commands(*picker), QStringList({QStringLiteral("Pick"), QStringLiteral("Close")}));
    pickerTo(*picker, m_fixture.rows(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 1")));
    // The pick itself succeeds without the right, since it changes just the local row. The refusal
    // comes with the save.
    ASSERT_TRUE(picker->Pick());
    BoxRecorder boxes;
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    const ErrorInfo refused = m_admin->errInfo();
    EXPECT_TRUE(refused.isError());
    EXPECT_EQ(boxes.shown[0].description, refused.description);
    EXPECT_EQ(user(kBob, "F_LEADERID, F_MDFCOUNT"), before);

    // SysUsers.Add sent anyway: refused, no user made.
    auto users = m_admin->Users();
    ASSERT_TRUE(users);
    qint32 uid = 0;
    // The picker offers no New here, so the call goes straight to the port. The first argument
    // would receive the number of the new user.
    EXPECT_LT(users->Add(uid, QStringLiteral("HOST"), QStringLiteral("newcomer")), 0);
    EXPECT_TRUE(m_admin->errInfo().isError());
    EXPECT_FALSE(m_admin->errInfo().description.isEmpty());
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")), usersBefore);
}

// The users screen over the server: the deletion guard asks the server which users are referenced,
// the take-over moves owner rows, the password is cleared; without the rights each call is
// refused with the server's text and the data reads back as it was.
class UsersScreenOnTheServer : public UsersOnTheServer {
protected:
    void TearDown() override
    {
        // The screen was built on references into the main window, so it goes first. The message
        // box port follows, and the base class closes the server last, after the window's sessions
        // have ended.
        m_screen.reset();
        m_main.reset();
        m_scopedBoxes.reset();
        UsersOnTheServer::TearDown();
    }
    // The main window over both sessions of the runner and the users screen in it, listing all users.
    frmUser& openScreen()
    {
        // The main window gets two sessions of its own, apart from those of signIn. A test may use
        // both pairs side by side.
        auto data = proxy::DataCenter::create(connection());
        EXPECT_TRUE(data.ok());
        auto managing = proxy::ManagingCenter::create(connection());
        EXPECT_TRUE(managing.ok());
        ManagerSession session;
        session.g_DataCenter = dataPortOver(std::move(data).value());
        EXPECT_EQ(session.g_DataCenter->Login(), 0);
        session.g_ManagingCenter = managingPortOver(std::move(managing).value());
        EXPECT_EQ(session.g_ManagingCenter->Login(), 0);
        // Asked for while the session is still at hand; two statements further on it is moved into
        // the main window.
        session.g_MyInfo = session.g_DataCenter->MyInfo();
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        // Has to be set before the screen is created, so that its list includes inactive users
        // too.
        m_main->navigation().g_UserShowMode = 0;
        // Stands in for running a dialog: m_runDialog plays the person at the screen. While it is
        // empty, a dialog comes back without anything having been done in it.
        m_main->setDialogRunner([this](QDialog& dialog) {
            if (m_runDialog)
                m_runDialog(dialog);
        });
        // From here on the screen's questions go to m_boxes, which answers them from its queue.
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        // Apart from the session's parts the context refers into m_main, so the window must
        // outlive the screen.
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(),
                              m_main->clientArea()};
        m_screen = std::make_unique<frmUser>(context);
        return *m_screen;
    }
    datasource::ClsRecordset& list() { return *m_screen->rsSaleUserList(); }
    bool listTo(qint32 uid)
    {
        // Unlike moveTo it stops at the first hit and reports whether the user is listed, which
        // the callers check. A missing id counts as 0 and matches none of the users asked for.
        for (qint32 row = 1; row <= list().Rows(); ++row)
            if (list().Item(QStringLiteral("F_UID"))->GetValue(row).toLong().valueOr(0) == uid) {
                list().setAbsolutePosition(row);
                return true;
            }
        return false;
    }
    // Deletes the user through the screen (answering OK): whether he is gone from the list.
    bool deleteThroughTheScreen(qint32 uid)
    {
        EXPECT_TRUE(listTo(uid));
        const qint32 rows = list().Rows();
        // The question comes up during the deletion, so its answer has to be queued beforehand.
        m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
        (void)list().DeleteRecord();
        // If DeleteRecord leaves the row marked instead of finishing, UpdateRecord carries the
        // deletion out. With the default status there is nothing left to do.
        if (list().EditStatus() != datasource::Enum_EditStatus::E_Default)
            (void)list().UpdateRecord();
        // Judged by the list being one row shorter, so the row count has to be taken before the
        // deletion. The callers check the table on their own.
        return list().Rows() == rows - 1;
    }
    // A user of his own with only his own rows.
    void addUser(qint32 uid, const char* login)
    {
        // The second placeholder stands twice, so the login also serves as F_UNAME. Ids are chosen
        // by the caller and must be free.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                                                     "VALUES (%1, 'TESTHOST', '%2', '%2')")
                                          .arg(uid)
                                          .arg(QString::fromLatin1(login))));
        // As in setModules, a loaded observator has to hear of a row that was written past the
        // server.
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListAdd(uid).ok());
        }
    }
    // An account and a contact held by Bob, and an activity he carries out.
    void bobsRecords()
    {
        // The primary entries in TBLACL say who owns the account and the contact, while the
        // activity names its executor in its own row. A take-over has to change both kinds of
        // place.
        for (const char* sql : {"INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC-1', 'Acme')",
                                "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ACC-1', 2, 1)",
                                "INSERT INTO TBLCONTACT (F_CNTCTID) VALUES ('CON-1')",
                                "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('CON-1', 2, 1)",
                                "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID) VALUES ('ACT-1', 'Call', 2)"})
            ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(sql)))
                << sql << m_fixture.error().description.toStdString();
    }
    QString owners()
    {
        // Gives one text for all three records: ACC-1/2,CON-1/2;2 while Bob holds them, and
        // ACC-1/3,CON-1/3;3 once user 3 has them.
        return m_fixture.rows(QStringLiteral("SELECT F_RECID, F_UID FROM TBLACL WHERE F_ISPRIMARY = 1 AND F_RECID IN "
                                             "('ACC-1', 'CON-1') ORDER BY F_RECID"))
            + QLatin1Char(';')
            + m_fixture.rows(QStringLiteral("SELECT F_ACTORID FROM TBLACTIVITY WHERE F_ACTID = 'ACT-1'"));
    }

    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    std::function<void(QDialog&)> m_runDialog;
    std::unique_ptr<frmGlobalMain> m_main;
    // Declared after m_main, so that it is also destroyed before it if TearDown does not get to do
    // so.
    std::unique_ptr<frmUser> m_screen;
};

TEST_F(UsersScreenOnTheServer, AUserWithOnlyHisOwnRowsIsDeletedAndAReferencedOneIsNot)
{
    setModules(0x1000000 | 0x2000000);
    addUser(10, "leaving");
    addUser(11, "kept");
    // addUser wrote to TBLUSER alone, so these rows came into being with the user. They are his
    // own, must not hinder the deletion and have to vanish with him.
    ASSERT_GT(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_UID = 10")).toInt(), 0);
    openScreen();
    // The question answered through m_boxes does not appear in this recorder, so a deletion that
    // goes through leaves it empty.
    BoxRecorder boxes;
    EXPECT_TRUE(deleteThroughTheScreen(10));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 10")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_UID = 10")),
              QStringLiteral("0"));

    // Each case creates one reference to user 11 and takes it back afterwards, so the next case
    // meets a user held by that case's reference alone.
    struct Case {
        const char* what;
        const char* make;
        const char* undo;
    };
    // In the assigner case user 2 is the executor, so that user 11 appears as assigner only and
    // the refusal cannot come from the executor column.
    const Case cases[] = {
        {"on an access list", "INSERT INTO TBLACL (F_RECID, F_UID) VALUES ('R-9', 11)",
         "DELETE FROM TBLACL WHERE F_RECID = 'R-9'"},
        {"a team's head", "UPDATE TBLTEAM SET F_TEAMHEADID = 11 WHERE F_TEAMID = 2",
         "UPDATE TBLTEAM SET F_TEAMHEADID = NULL WHERE F_TEAMID = 2"},
        {"another user's leader", "UPDATE TBLUSER SET F_LEADERID = 11 WHERE F_UID = 2",
         "UPDATE TBLUSER SET F_LEADERID = NULL WHERE F_UID = 2"},
        {"an activity's executor", "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID) VALUES ('A-9', 'Call', 11)",
         "DELETE FROM TBLACTIVITY WHERE F_ACTID = 'A-9'"},
        {"an activity's assigner",
         "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID) VALUES ('A-9', "
         "'Call', 2, 3, 11)",
         "DELETE FROM TBLACTIVITY WHERE F_ACTID = 'A-9'"},
        {"an expense report's requester",
         "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID) VALUES ('E-9', 'Trip', 11)",
         "DELETE FROM TBLEXPNSRPT WHERE F_EPID = 'E-9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(c.make)));
        // The recorder lives through all cases, so it is emptied to let the size check count the
        // boxes of this case alone.
        boxes.shown.clear();
        EXPECT_FALSE(deleteThroughTheScreen(11));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].description, QStringLiteral("Sorry. You can not delete the referenced user record."));
        EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 11")), QStringLiteral("1"));
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(c.undo)));
    }
}

TEST_F(UsersScreenOnTheServer, AUserWhoseWorkIsOnRecordIsDeletedOnlyOnceItIsHandedOver)
{
    // The hand-over needs 0x10 besides the two rights for users; the last test shows it refused
    // without that bit.
    setModules(0x1000000 | 0x2000000 | 0x10);
    addUser(12, "worker");
    for (const char* sql : {"INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID) VALUES ('A-12', 'Call', 12)",
                            "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID) VALUES ('E-12', 'Trip', 12)"})
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(sql))) << sql << m_fixture.error().description.toStdString();
    // Reads both holders in one row: 12/12 at first, 3/3 after both hand-overs.
    const QString work = QStringLiteral("SELECT (SELECT F_ACTORID FROM TBLACTIVITY WHERE F_ACTID = 'A-12'), "
                                        "(SELECT F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = 'E-12')");
    openScreen();
    BoxRecorder boxes;
    EXPECT_FALSE(deleteThroughTheScreen(12));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("Sorry. You can not delete the referenced user record."));
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 12")), QStringLiteral("1"));
    EXPECT_EQ(m_fixture.rows(work), QStringLiteral("12/12"));

    // The activities, then the expense reports, go to Carol: nothing of his keeps him.
    signIn();
    // The hand-overs go through the session opened by signIn, the deletions through the screen's
    // own. The screen has to notice what was changed outside it.
    auto users = m_admin->Users();
    ASSERT_TRUE(users);
    // The arguments are the record type, the present holder and the new one; 0 means success.
    ASSERT_EQ(users->HandOver(observa::ertActivity, 12, 3), 0) << m_admin->errInfo().description.toStdString();
    boxes.shown.clear();
    // Still refused, as the expense report names him: handing over one type does not release the
    // other.
    EXPECT_FALSE(deleteThroughTheScreen(12));
    ASSERT_EQ(boxes.shown.size(), 1);
    ASSERT_EQ(users->HandOver(observa::ertExpense, 12, 3), 0) << m_admin->errInfo().description.toStdString();
    EXPECT_EQ(m_fixture.rows(work), QStringLiteral("3/3"));
    boxes.shown.clear();
    EXPECT_TRUE(deleteThroughTheScreen(12));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 12")), QStringLiteral("0"));
    // Read again after the deletion, because the work must stay with its new holder and not go
    // with the deleted user.
    EXPECT_EQ(m_fixture.rows(work), QStringLiteral("3/3"));
}

TEST_F(UsersScreenOnTheServer, EveryRecordOfOneUserIsTakenOverByAnotherAndAPasswordIsCleared)
{
    setModules(0x1000000 | 0x2000000 | 0x10);
    bobsRecords();
    // Makes sure there is a password at all; without one the check at the end would prove nothing.
    ASSERT_FALSE(m_fixture.rows(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 3")).isEmpty());
    openScreen();
    ASSERT_TRUE(listTo(kBob));
    // Set before the TakeOver command, because the dialog runs inside it. An ASSERT in here leaves
    // just the lambda, and the dialog then closes without a take-over, which the owner check below
    // would show.
    m_runDialog = [](QDialog& dialog) {
        auto* take = qobject_cast<FormTakeOverRecords*>(&dialog);
        ASSERT_TRUE(take != nullptr);
        // Called by hand before the fields are set, since the dialog is not really shown here.
        take->Form_Activate();
        take->ComboEntityRecordType->setCurrentIndex(0);
        // The user is found by the number stored with the entry, so the order of the names in the
        // box does not matter.
        take->ComboToUser->setCurrentIndex(take->ComboToUser->findData(3));
        take->CmdOK->click();
    };
    BoxRecorder boxes;
    m_screen->UserCommand(QStringLiteral("TakeOver"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    // The single choice at index 0 moved the account, the contact and the activity together.
    EXPECT_EQ(owners(), QStringLiteral("ACC-1/3,CON-1/3;3"));

    // Carol's password is cleared and no longer asked for.
    ASSERT_TRUE(listTo(3));
    // This question is answered with Yes, unlike the deletion, which takes OK.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    m_screen->UserCommand(QStringLiteral("ClearPassword"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    // The password must be NULL and not just an empty text, and the flag for asking it must be
    // off: hence 1/False.
    EXPECT_EQ(user(3, "CASE WHEN F_ULOGINPSWD IS NULL THEN 1 ELSE 0 END, F_VALIDITYPSWD"), QStringLiteral("1/False"));
}

TEST_F(UsersScreenOnTheServer, WithoutTheirRightsHandOverClearingAndDeletingAreRefusedWithTheServersText)
{
    // Each case holds the rights, one call and the error number expected for it. Comparing the
    // number shows that the call was refused for the reason meant and not for some other one.
    struct Case {
        const char* what;
        qint32 modules;
        std::function<qint32(SysUsersPort&)> call;
        quint32 number;
    };
    // The calls go straight to the port, past the checks of the screen. Each word lacks just what
    // its call needs: the hand-over has both user rights but not 0x10, the clearing has 0x10
    // alone.
    const Case cases[] = {
        {"hand-over without 0x10", 0x1000000 | 0x2000000, [](SysUsersPort& u) { return u.HandOver(1, kBob, 3); },
         0x8004028Du},
        {"clearing without any administration right", 0x10,
         [](SysUsersPort& u) { return u.Update(3, QStringLiteral("F_ULOGINPSWD=Null")); }, 0x80040316u},
        {"deleting without user management", 0x2000000 | 0x10, [](SysUsersPort& u) { return u.Delete(4); },
         0x800402D3u},
    };
    bobsRecords();
    const QString before = owners();
    // setModules changes the runner's rights in this very table between the cases. The comparison
    // holds because the three columns read here are not among those it writes.
    const QString users =
        m_fixture.rows(QStringLiteral("SELECT F_UID, F_ULOGINPSWD, F_MDFCOUNT FROM TBLUSER ORDER BY F_UID"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The observator may already be loaded by an earlier case, so setModules passes the new
        // word on to it before the next sessions sign in.
        setModules(c.modules);
        signIn();
        auto sysUsers = m_admin->Users();
        ASSERT_TRUE(sysUsers);
        EXPECT_LT(c.call(*sysUsers), 0);
        const ErrorInfo refused = m_admin->errInfo();
        EXPECT_EQ(refused.number, c.number);
        EXPECT_FALSE(refused.description.isEmpty());
        EXPECT_EQ(owners(), before);
        EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_UID, F_ULOGINPSWD, F_MDFCOUNT FROM TBLUSER ORDER BY F_UID")),
                  users);
    }
}

} // namespace
} // namespace qv::manager::users
