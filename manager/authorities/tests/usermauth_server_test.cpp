// The user authorities screen against a data server in the test's process, through the program's
// proxies: a grant of the audit-rule right in addition reaches TBLUSER beside the word's other bits
// and comes back into the list with the server's stamps, and the user then signs in to the manager
// and opens the user audit screen; a grant of the system authority by a holder of the user
// authority right alone, and any change by one holding neither right, are refused with the
// server's text and the word reads back as it was.
#include "../../users/tests/usertestsupport.h"

#include "frmusermauth.h"
#include "moduleauthority.h"
#include "moduleauthoritygrid.h"
#include "moduleauthorityport.h"

#include "adminrights.h"
#include "clsrecordset.h"
#include "datahosterrors.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "screengating.h"
#include "sessionproxies.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using datahost::test::DataHostFixture;
using datahost::test::kBob;
using manager::testing::BoxRecorder;

constexpr qint32 kRunner = 5;
constexpr qint32 kRecycleBin = 0x10000;

class UserMAuthOnTheServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuthMng)));
        // Bob holds Take Over Records and the recycle bin in addition, nothing through roles.
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0 WHERE F_UID = %2")
                .arg(kRecordHandover | kRecycleBin)
                .arg(kBob)));
        m_observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    }
    void TearDown() override
    {
        m_screen.reset();
        m_main.reset();
        if (m_server)
            m_server->close();
        text::setLanguageOverride(std::nullopt);
    }
    void setModules(qint32 modules)
    {
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner)));
        // Written behind the server's back: its user list takes the change now, not at its next
        // timed look (a login in between would otherwise run on the rights from before).
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    // The main window over both signed-in sessions, the screen opened on Bob.
    void open()
    {
        m_screen.reset();
        m_main.reset();
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        auto dataPort = dataPortOver(std::move(data).value());
        ASSERT_EQ(dataPort->Login(), 0) << dataPort->errInfo().description.toStdString();
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        auto managingPort = managingPortOver(std::move(managing).value());
        ASSERT_EQ(managingPort->Login(), 0) << managingPort->errInfo().description.toStdString();
        ManagerSession session;
        session.g_MyInfo = dataPort->MyInfo();
        session.g_DataCenter = std::move(dataPort);
        session.g_ManagingCenter = std::move(managingPort);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->navigation().g_UserShowMode = 0;
        m_main->navigation().g_CurrentUserID = kBob;
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmUserMAuth>(context);
        ASSERT_EQ(m_screen->rsSaleUserList()->Item(QStringLiteral("F_UID"))->GetValue(0).toLong().valueOr(0), kBob);
    }
    // A click's state written into a cell; force: as a client that ignores the cell's Edit switch.
    void click(int column, bool force = false)
    {
        datasource::ClsRecordset* rs = m_screen->moduleGrid().dataSource();
        const QString name = QString::fromLatin1(moduleAuthorityTable()[std::size_t(column)].column);
        if (force) {
            rs->EditModify = true;
            rs->Item(name)->Edit = true;
        }
        const QString now = rs->Item(name)->GetValue(0).displayText();
        ASSERT_FALSE(rs->Modify(name, Variant::fromString(clickedModuleState(now)), 0));
    }
    QString bobsWord() { return m_fixture.scalar(QStringLiteral("SELECT F_AMODULEAUTH FROM TBLUSER WHERE F_UID = 2")); }
    qint32 listWord() const
    {
        return m_screen->rsSaleUserList()->Item(QStringLiteral("F_AMODULEAUTH"))->GetValue(0).toLong().valueOr(-1);
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserMAuth> m_screen;
};

TEST_F(UserMAuthOnTheServer, AGrantInAdditionIsStoredBesideTheOtherBitsAndTheUserThenOpensUserAudit)
{
    setModules(kUserRightMng | kSysUserMng);
    open();
    const QString countBefore = m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 2"));
    click(1);
    BoxRecorder boxes;
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    EXPECT_EQ(bobsWord(), QString::number(kRecordHandover | kAuditRuleMng | kRecycleBin));
    EXPECT_EQ(listWord(), kRecordHandover | kAuditRuleMng | kRecycleBin);
    // The server's stamps came back into the list.
    EXPECT_EQ(m_screen->rsSaleUserList()->Item(QStringLiteral("F_MDFCOUNT"))->GetValue(0).displayText(),
              m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 2")));
    EXPECT_NE(m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 2")), countBefore);
    EXPECT_FALSE(m_screen->rsSaleUserList()->Item(QStringLiteral("MRMPSN_LOGINNAME"))->GetValue(0).isMissing());
    EXPECT_EQ(m_screen->moduleGrid().dataSource()->Item(QStringLiteral("F_AuditRuleMng"))->GetValue(0).displayText(),
              QStringLiteral("RoleUnCheckedUserChecked"));

    // Bob's next sign-in: the manager takes him, and the user audit item opens for his word.
    ASSERT_TRUE(m_observator->UserListModify(kBob).ok());
    auto bob = m_observator->DBUserRefByID(kBob);
    ASSERT_TRUE(bob.ok() && bob.value());
    EXPECT_TRUE(datahost::adminrights::signIn(*bob.value()).ok());
    manager::testing::FakeRights bobsRights;
    bobsRights.modules = bob.value()->MODULEAUTH();
    const GatingRow* audit = ScreenGating::find(QStringLiteral("tltUserManage"), QStringLiteral("lstUserAudit"));
    ASSERT_NE(audit, nullptr);
    QStringList log;
    manager::testing::FakeData none(log);
    const Result<bool> opens = ScreenGating::allows(*audit, bobsRights, m_main->enumTables(), none);
    ASSERT_TRUE(opens.ok());
    EXPECT_TRUE(opens.value());

    // Taking Take Over Records back leaves the rest.
    click(0);
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_EQ(bobsWord(), QString::number(kAuditRuleMng | kRecycleBin));
}

TEST_F(UserMAuthOnTheServer, RefusalsCarryTheServersTextAndTheWordReadsBackAsItWas)
{
    struct Case {
        qint32 runner;
        int column;
        datahost::DataHostError error;
    };
    // The system authority granted by a holder of the user authority right alone; any change by a
    // holder of neither right (his grid is read-only; a client that ignores that is refused).
    for (const Case& c : {Case{kUserRightMng, 4, datahost::errors::GuardedUserAuthority},
                          Case{kSysUserMng, 1, datahost::errors::NoAuthorityRight}}) {
        setModules(c.runner);
        open();
        click(c.column, true);
        BoxRecorder boxes;
        EXPECT_TRUE(m_screen->SavePendingEdits());
        ASSERT_EQ(boxes.shown.size(), 1);
        const ErrorInfo refused = m_main->session().g_ManagingCenter->managingCenter()->ErrInfo().error();
        EXPECT_EQ(refused.number, c.error.number);
        EXPECT_FALSE(refused.description.isEmpty());
        EXPECT_EQ(boxes.shown[0].description, refused.description);
        EXPECT_EQ(boxes.shown[0].caption, refused.source);
        EXPECT_EQ(bobsWord(), QString::number(kRecordHandover | kRecycleBin));
        EXPECT_EQ(listWord(), kRecordHandover | kRecycleBin);
        // The edited cell stays, and so does the pending edit.
        EXPECT_EQ(m_screen->moduleGrid().dataSource()->EditStatus(), datasource::Enum_EditStatus::E_Modify);
        (void)m_screen->moduleGrid().dataSource()->UndoRecord();
    }
}

} // namespace
} // namespace qv::manager::authorities
