// The user twin of the record access grid against a started data server, through the program's
// own session ports and writer: two cells granted in addition under "Team " are stored in the
// user's F_ARECAUTH and allowed by the server's rights check, and taken back; an administrator whose
// server-side rights lack the authority right is refused with the server's text and nothing changes.
// Then the user twin plugged into the user authorities screen over the program's sessions: it
// follows the user list, is asked by the screen's save-all test and writes through the main
// window's administrator session.
#include "recordauthgrid.h"

#include "../../app/tests/fakesession.h"

#include "datacenterreader.h"
#include "frmusermauth.h"
#include "recordtypetable.h"

#include "authorityenums.h"
#include "sessionproxies.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/personalinformation.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;
using namespace qv::manager;
using namespace qv::manager::authorities;
using namespace qv::observa;
using manager::testing::BoxRecorder;
using manager::testing::FakeRights;

constexpr qint32 kRunner = 5;
constexpr qint32 kUserRights = 0x2000000;
constexpr qint32 kUserMng = 0x1000000;
constexpr qint32 kSysAuth = 0x40000000;

// Drives the grid unit without a screen. Two sets of rights are in play: m_rights is what the grid
// is told, while the server judges by the runner's row in TBLUSER, so a test can make them
// disagree.
class RecordAuthGridServerTest : public ::testing::Test {
protected:
    // Called by the test and not from SetUp, because the runner's rights on the server differ per
    // test. A test sets m_rights.modules first, since the grid is set up in here.
    void start(qint32 runnerModules)
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth));
        // The role word and the roles are cleared so that the runner's module rights rest on
        // runnerModules.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISACTIVE = 1 "
                           "WHERE F_UID = %2")
                .arg(runnerModules)
                .arg(kRunner));
        // With both words at 0 the runner starts without record access, which gives the first test
        // its (false, false) starting point.
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = 0 WHERE F_UID = %1").arg(kRunner));
        // A known word for the refused write: 7 has the bits 1, 2 and 4, all in the lowest range,
        // so the ALL range starts empty.
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 7 WHERE F_UID = 2 AND F_RECTYPEIDX = 1"));
        // The rows above are written before the server exists, so it cannot have read older
        // rights.
        m_observator = m_fixture.makeObservator();
        m_server = std::make_unique<DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();

        // Data and managing sessions each get a connection and a login of their own: reads go
        // through the first, authority writes through the second.
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        ASSERT_EQ(data.value()->Login(), 0);
        m_data = dataPortOver(std::move(data).value());
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        ASSERT_EQ(managing.value()->Login(), 0);
        m_managing = std::move(managing).value();
        m_writer = recordAuthorityWriterOver(*m_managing);

        ASSERT_TRUE(m_data->dataCenter());
        DataCenterReader reader(*m_data->dataCenter());
        // The record types are loaded before the unit is built, because the host passes the table
        // on to it.
        ASSERT_TRUE(m_table.LoadRecordTypes(reader, {}));

        m_grid = std::make_unique<grid::Grid>();
        m_grid->resize(900, 760);
        // The host carries plain pointers to members of this fixture, so those have to stay alive
        // as long as m_unit does.
        RecordAuthGridHost host;
        host.grid = m_grid.get();
        host.data = m_data.get();
        host.writer = m_writer.get();
        host.rights = &m_rights;
        host.table = &m_table;
        // Asked through a callback, so a test can change m_owner later and call Reload() instead
        // of building a new unit.
        host.owner = [this] { return Variant::fromLong(m_owner); };
        host.savePendingEdits = [this] { return m_grid->Save(); };
        m_unit = std::make_unique<RecordAuthGrid>(AuthTwin::User, std::move(host));
        m_unit->InitAAuthGrid();
        // The recordset arrives with events handled after the set-up, so it is checked once they
        // have run.
        settle();
        ASSERT_TRUE(m_unit->recordset());
    }
    void TearDown() override
    {
        // The unit goes first because it works on the grid and the sessions; the sessions go
        // before the server they are connected to.
        m_unit.reset();
        m_grid.reset();
        m_data.reset();
        m_managing.reset();
        // Null when start() stopped before the server was made.
        if (m_server)
            m_server->close();
        text::setLanguageOverride(std::nullopt);
    }
    void sql(const QString& statement)
    {
        const auto done = m_fixture.connect()->execute(statement);
        ASSERT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().description.toStdString();
    }
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectLocal(m_server->socketPath());
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        return client;
    }
    // Several short rounds and not one, so that events posted while handling earlier events are
    // handled too.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(5);
            QApplication::processEvents();
        }
    }
    // Scopes are 0 for Myself, 1 for Team and 2 for ALL. Changing the scope refills the cells
    // through events, hence the wait.
    void choose(int scope)
    {
        m_grid->ListSelect(Variant::fromLong(scope));
        settle();
    }
    datasource::ClsRecordset& rs() { return *m_unit->recordset(); }
    // Rows count from 1, so 0 is free to mean that no row has this name; click() stops on it.
    qint32 rowOf(const QString& name)
    {
        for (qint32 r = 1; r <= rs().Rows(); ++r)
            if (rs().Item(QStringLiteral("F_RecordType"))->GetValue(r).displayText() == name)
                return r;
        return 0;
    }
    // A missing value becomes an empty string. Otherwise the text names both sources of a right,
    // such as "RoleUnCheckedUserChecked" for one granted to the user in addition.
    QString cell(const QString& row, const char* field)
    {
        const Variant v = rs().Item(QString::fromLatin1(field))->GetValue(rowOf(row));
        return v.isMissing() ? QString() : v.displayText();
    }
    void click(const QString& row, const char* field)
    {
        const qint32 r = rowOf(row);
        ASSERT_GT(r, 0);
        // The row is moved to only when it is not current already, so a second click in the same
        // row causes no further position change.
        if (rs().AbsolutePosition() != r)
            rs().setAbsolutePosition(r);
        auto& state = m_grid->layoutState();
        // indexOf() gives -1 for a field that is not displayed, which becomes 0 and is caught by
        // the next check.
        const qint32 column = qint32(state.DisplayColumns.indexOf(QString::fromLatin1(field))) + 1;
        ASSERT_GT(column, 0);
        state.CurrentColumn = column;
        // Turns row and column into the label's index: the first ShownRowCount indexes are passed
        // over, then cells count row by row. With 10 shown rows, 6 shown columns and TopRow and
        // FirstColumn at 1, row 2 and column 3 give 10 + 6 + 2 + 1 = 19.
        m_grid->Lbl_Value_Click(state.ShownRowCount + (r - state.TopRow) * state.ShownColumnCount
                                + (column - state.FirstColumn) + 1);
    }
    // Reads the table directly, so the answer does not depend on what the grid has loaded. Column
    // 0 is the word granted in addition, any other number the inherited one.
    QString stored(qint32 uid, qint32 column)
    {
        return m_fixture.scalar(QStringLiteral("SELECT %1 FROM TBLRECAUTH_U WHERE F_UID = %2 AND F_RECTYPEIDX = 1")
                                    .arg(column == 0 ? QStringLiteral("F_ARECAUTH") : QStringLiteral("F_RRECAUTH"))
                                    .arg(uid));
    }
    // What a fresh session of the runner is allowed on accounts in the Team range.
    std::pair<bool, bool> teamBrowseUpdate()
    {
        // A new login per call, so the answer reflects the stored rights now and not what an
        // earlier session was given.
        auto made = proxy::DataCenter::create(connection());
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return {};
        EXPECT_EQ(made.value()->Login(), 0);
        auto me = made.value()->MyInfo();
        EXPECT_TRUE(me);
        if (!me)
            return {};
        const auto browse = me->PermissionOn(ertAccount, arATS_Team, opSelect);
        const auto update = me->PermissionOn(ertAccount, arATS_Team, opUpdate);
        EXPECT_TRUE(browse.ok() && update.ok());
        // A failed answer falls back to 0 here, but it has already been reported by the check
        // above.
        return {browse.valueOr(0) == psEnabled, update.valueOr(0) == psEnabled};
    }

    BoxRecorder m_boxes;
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataHostServer> m_server;
    std::unique_ptr<DataPort> m_data;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    std::unique_ptr<RecordAuthorityWriter> m_writer;
    RecordTypeTable m_table;
    FakeRights m_rights;
    // The user whose rights are edited, which need not be the signed-in runner.
    qint32 m_owner = kRunner;
    std::unique_ptr<grid::Grid> m_grid;
    std::unique_ptr<RecordAuthGrid> m_unit;
};

TEST_F(RecordAuthGridServerTest, TeamCellsGrantedInAdditionAreStoredAllowedAndTakenBack)
{
    m_rights.modules = kUserRights;
    start(kUserRights);
    // The scope decides which bits of the word a click changes, so it is chosen before the cells
    // are clicked.
    choose(1);
    ASSERT_EQ(m_unit->AAuthScope(), QStringLiteral("Team "));
    EXPECT_EQ(teamBrowseUpdate(), (std::pair{false, false}));
    for (const char* field : {"F_Browse", "F_Update"}) {
        click(QStringLiteral("Account"), field);
        EXPECT_EQ(cell(QStringLiteral("Account"), field), QStringLiteral("RoleUnCheckedUserChecked"));
    }
    // False means nothing stood in the way of the save; the refused write in the next test returns
    // true.
    EXPECT_FALSE(m_grid->Save());
    EXPECT_TRUE(m_boxes.shown.isEmpty()) << m_boxes.shown.value(0).description.toStdString();
    // Browse and Update of the Team row: 0x100 and 0x400; the inherited word untouched.
    EXPECT_EQ(stored(kRunner, 0), QString::number(0x500));
    EXPECT_EQ(stored(kRunner, 1), QStringLiteral("0"));
    // The word held by the unit matches the table.
    EXPECT_EQ(m_unit->loadedWord(ertAccount), 0x500) << "read back by the refresh";
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Update"), QStringLiteral("RoleUnCheckedUserChecked"));
    EXPECT_EQ(teamBrowseUpdate(), (std::pair{true, true}));

    // Myself and ALL show none of it.
    choose(0);
    // 0x500 lies wholly in the Team bits; Browse for Myself is 0x1 and for ALL 0x10000, and
    // neither is set.
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    choose(2);
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));

    choose(1);
    // A second click on a granted cell takes the grant back: 0x500 becomes 0x400 after Browse and
    // 0 after Update.
    for (const char* field : {"F_Browse", "F_Update"})
        click(QStringLiteral("Account"), field);
    EXPECT_FALSE(m_grid->Save());
    EXPECT_EQ(stored(kRunner, 0), QStringLiteral("0"));
    EXPECT_EQ(teamBrowseUpdate(), (std::pair{false, false}));
}

TEST_F(RecordAuthGridServerTest, AWriteWithoutTheAuthorityRightIsRefusedWithTheServersText)
{
    // The grid was set up editable, but the server knows the administrator without the right.
    m_rights.modules = kUserRights;
    start(kUserMng);
    m_owner = 2;
    // The rows still show the runner, for whom the grid was set up; the reload asks the owner
    // callback again and gets user 2.
    m_unit->Reload();
    choose(2);
    // User 2 holds 7, and Browse for ALL is 0x10000, so the cell starts unticked although Browse
    // for Myself is granted.
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    click(QStringLiteral("Account"), "F_Browse");
    // True reports that the save did not go through.
    EXPECT_TRUE(m_grid->Save());
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown.front().description, m_managing->ErrInfo().Description());
    EXPECT_FALSE(m_boxes.shown.front().description.isEmpty());
    // Still the starting word; an accepted write would have added 0x10000 to it.
    EXPECT_EQ(stored(2, 0), QStringLiteral("7"));
    // The refused change stays pending in the row instead of being dropped.
    EXPECT_EQ(rs().EditStatus(), datasource::Enum_EditStatus::E_Modify);
}

// ---- on the user authorities screen

class UserScreenRecordGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth));
        exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISACTIVE = 1 "
                            "WHERE F_UID = %2")
                 .arg(kUserRights | kUserMng)
                 .arg(kRunner));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = 0 WHERE F_UID = %1").arg(kRunner));
        // Bob: Browse in every range through his roles, Update in his own range in addition.
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 65793, F_ARECAUTH = 4 WHERE F_UID = %1 AND "
                            "F_RECTYPEIDX = 1")
                 .arg(kBob));
        m_observator = m_fixture.makeObservator();
        m_server = std::make_unique<DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        // Registered before open(), since the screen takes the plugged grid when it is built.
        registerUserRecordAuthGrid();
    }
    void TearDown() override
    {
        // The screen uses the main window's session and navigation, so it has to go first; the
        // server closes after both, when their connections are no longer needed.
        m_screen.reset();
        m_main.reset();
        // The plug is static and would otherwise reach screens built by later tests.
        frmUserMAuth::plugRecordGrid({});
        if (m_server)
            m_server->close();
        text::setLanguageOverride(std::nullopt);
    }
    void exec(const QString& statement) { ASSERT_TRUE(m_fixture.execute(statement)) << statement.toStdString(); }
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    void open()
    {
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        auto dataPort = dataPortOver(std::move(data).value());
        ASSERT_EQ(dataPort->Login(), 0) << dataPort->errInfo().description.toStdString();
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        auto managingPort = managingPortOver(std::move(managing).value());
        ASSERT_EQ(managingPort->Login(), 0);
        ManagerSession session;
        // Fetched before the data port is moved into the session on the next line.
        session.g_MyInfo = dataPort->MyInfo();
        session.g_DataCenter = std::move(dataPort);
        session.g_ManagingCenter = std::move(managingPort);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1300, 900);
        m_main->navigation().g_UserShowMode = 0;
        // Set before the screen is built, so that it opens on Bob and not on the first user of the
        // list.
        m_main->navigation().g_CurrentUserID = kBob;
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmUserMAuth>(context);
        // The record grid's data source comes with its first scope choice, after the load.
        ASSERT_TRUE(m_screen->recordGrid());
        EXPECT_FALSE(m_screen->recordGrid()->DataSource());
        // The scope choice that creates the data source is still waiting in the event queue.
        settle();
        ASSERT_TRUE(m_screen->recordGrid()->DataSource());
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(5);
            QApplication::processEvents();
        }
    }
    // Valid once open() has finished, because the data source is null until the first scope
    // choice.
    datasource::ClsRecordset& rs() { return *m_screen->recordGrid()->DataSource(); }
    QString account(const char* field)
    {
        for (qint32 r = 1; r <= rs().Rows(); ++r)
            if (rs().Item(QStringLiteral("F_RecordType"))->GetValue(r).displayText() == u"Account")
                return rs().Item(QString::fromLatin1(field))->GetValue(r).displayText();
        // A text no cell can show, so a missing Account row stands out in a failed comparison.
        return QStringLiteral("(no row)");
    }
    // The type action on the cell (the space key on the current cell, as a click does).
    void clickAccount(const char* field)
    {
        grid::Grid* g = m_screen->gridUserAAuth();
        if (rs().AbsolutePosition() != 1)
            rs().setAbsolutePosition(1);
        // GetValue(0) reads the current row. This confirms that row 1 is Account before a key
        // press changes anything.
        ASSERT_EQ(rs().Item(QStringLiteral("F_RecordType"))->GetValue(0).displayText(), QStringLiteral("Account"));
        auto& state = g->layoutState();
        const qint32 column = qint32(state.DisplayColumns.indexOf(QString::fromLatin1(field))) + 1;
        ASSERT_GT(column, 0);
        state.CurrentColumn = column;
        (void)g->ProcessKeyDown(32, 0);
    }
    QString bobsWord()
    {
        return m_fixture.scalar(
            QStringLiteral("SELECT F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = %1 AND F_RECTYPEIDX = 1").arg(kBob));
    }

    BoxRecorder m_boxes;
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataHostServer> m_server;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserMAuth> m_screen;
};

TEST_F(UserScreenRecordGridTest, TheGridFollowsTheUserListAndSavesThroughTheScreensSessions)
{
    open();
    EXPECT_EQ(m_screen->gridUserAAuth()->Cmb_List()->currentText(), QStringLiteral("Myself "));
    // Bob's inherited word 65793 is 0x10101, whose lowest bit is Browse for Myself, so the role
    // side is ticked. His added word 4 is Update for Myself, so that cell is ticked on the user
    // side alone.
    EXPECT_EQ(account("F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    EXPECT_EQ(account("F_Update"), QStringLiteral("RoleUnCheckedUserChecked"));
    EXPECT_TRUE(m_screen->gridUserAAuth()->EditModify());

    // Update granted in addition in Bob's own range is taken back by the screen's save-all test.
    clickAccount("F_Update");
    EXPECT_EQ(account("F_Update"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    // False means that no edit is left standing; the test goes through the screen, which has to
    // ask the plugged grid to save.
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_boxes.shown.isEmpty()) << m_boxes.shown.value(0).description.toStdString();
    // Update was the one bit in the word, so taking it back leaves 4 - 4 = 0.
    EXPECT_EQ(bobsWord(), QStringLiteral("0"));
    EXPECT_EQ(account("F_Update"), QStringLiteral("RoleUnCheckedUserUnChecked"));

    // Another user: his rows, none of Bob's bits.
    datasource::ClsRecordset* list = m_screen->rsSaleUserList();
    qint32 runnerRow = 0;
    // The row is searched for by id, so the test does not depend on the order of the list.
    for (qint32 r = 1; r <= list->Rows(); ++r)
        if (list->Item(QStringLiteral("F_UID"))->GetValue(r).toLong().valueOr(0) == kRunner)
            runnerRow = r;
    ASSERT_GT(runnerRow, 0);
    list->setAbsolutePosition(runnerRow);
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, kRunner);
    // Bob had Browse through his roles, while both of the runner's words were cleared in SetUp; a
    // ticked cell here would be left over from Bob.
    EXPECT_EQ(account("F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    EXPECT_EQ(account("F_Update"), QStringLiteral("RoleUnCheckedUserUnChecked"));

    // The swap to the quota grid is the screen's.
    m_screen->gridUserAAuth()->UserCommandClick(QStringLiteral("ShowUserQuota"));
    // The main window is not shown in this test, so isVisible() would be false in either case;
    // isVisibleTo() asks whether the grid would show along with the screen.
    EXPECT_FALSE(m_screen->gridUserAAuth()->isVisibleTo(m_screen.get()));
}

} // namespace
