// The user roles screen against a data server in the test's process, through the program's
// proxies: roles given several at once, one taken away and one given singly reach TBLUSER with
// exactly those bits, and the user row shows the server's mask and stamps; a removal keeps a bit
// that another session set meanwhile; a new user saved from the sheet becomes current; and a
// signed-in user who lost the user-rights right has AddToRole and RemoveFromRole refused with the
// server's own text while GetRolesMask reads the mask as it was.
#include "frmpickrole.h"
#include "frmuserrole.h"
#include "userroleport.h"

#include "../../app/tests/fakesession.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "sessionproxies.h"

#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datahost::test::DataHostFixture;
using datahost::test::kBob;
using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;

// The id of the user that this test's own account signs in as. setModules changes the rights of
// this row, and Bob's row is the one being edited.
constexpr qint32 kRunner = 5;
// Each of these three is a single bit of F_AMODULEAUTH, so rights are combined with a bitwise or.
constexpr qint32 kSysAuth = 0x40000000;
constexpr qint32 kUserManage = 0x1000000;
constexpr qint32 kUserRights = 0x2000000;

class UserRolesOnTheServer : public ::testing::Test {
protected:
    // A failed ASSERT ends SetUp and skips the test, but TearDown still runs. That is why TearDown
    // has to cope with a server that was never made.
    void SetUp() override
    {
        // The messages are compared as text, so the language must not depend on the machine.
        text::setLanguageOverride(text::Language::English);
        ui::setMessageBoxPort(m_boxes);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        // Alice keeps the system authority that an administration write leaves with someone.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)));
        // One bit for each role, so a user's mask is the sum of his roles: Sales and Auditors give
        // 1 + 4 = 5. In mask order the rows are Sales, Buyers, Auditors, Clerks, which pickRows
        // counts on.
        for (const auto& [mask, name] : {std::pair{1, "Sales"}, std::pair{2, "Buyers"}, std::pair{4, "Auditors"},
                                         std::pair{8, "Clerks"}})
            ASSERT_TRUE(m_fixture.execute(
                QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (%1, '%2')").arg(mask).arg(QString::fromLatin1(name))));
        // Bob starts without roles, so the masks the tests expect come from their own steps alone.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 0 WHERE F_UID = %1").arg(kBob)));
        // The observator does not exist yet, so this call writes only to the table.
        setModules(kUserManage | kUserRights);
        m_observator = m_fixture.makeObservator();
        // The lambda keeps its own shared pointer, so the observator lives at least as long as the
        // server can ask for it.
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    }
    // The screen goes first, since its context was made from parts of the main window. The clients
    // go before the server is closed, and the global message port and language are put back last.
    void TearDown() override
    {
        m_screen.reset();
        m_main.reset();
        m_other.reset();
        if (m_server)
            m_server->close();
        ui::setMessageBoxPort(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // The two other columns are zeroed so that just the given bits decide what the user may do.
    void setModules(qint32 modules)
    {
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner)));
        // The update goes straight to the table, past the server. A loaded observator has to be
        // told to take in the changed row, which matters to the test that withdraws a right while
        // the screen is open.
        if (m_observator && m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    // Each call opens a connection of its own, so two proxies act as two sessions. The checks here
    // are EXPECTs because an ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    // Hands out a center that is already signed in, so callers can ask for Users() at once.
    std::unique_ptr<proxy::ManagingCenter> managing()
    {
        auto made = proxy::ManagingCenter::create(connection());
        EXPECT_TRUE(made.ok());
        auto center = std::move(made).value();
        EXPECT_EQ(center->Login(), 0) << center->ErrInfo().Description().toStdString();
        return center;
    }
    // The program's own sessions in a main window, and the screen on Bob under "all users".
    void openOnBob()
    {
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        auto dataPort = dataPortOver(std::move(data).value());
        ASSERT_EQ(dataPort->Login(), 0) << dataPort->errInfo().description.toStdString();
        ManagerSession session;
        // MyInfo is fetched after the login and before dataPort is moved into the session two
        // steps further on; after the move the pointer is empty.
        session.g_MyInfo = dataPort->MyInfo();
        ASSERT_TRUE(session.g_MyInfo);
        session.g_DataCenter = std::move(dataPort);
        session.g_ManagingCenter = managingPortOver(managing());
        // The session moves into the main window, so the context below takes it from there and not
        // from the local variable.
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        // Both have to be set before the screen is made, because it opens on the user and the list
        // they name.
        m_main->navigation().g_UserShowMode = 0;
        m_main->navigation().g_CurrentUserID = kBob;
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmUserRole>(context);
        ASSERT_EQ(userValue("F_UID"), QString::number(kBob));
    }
    // Reads the current row of the user list as the screen shows it, in contrast to bob, which
    // asks the table.
    QString userValue(const char* field) const
    {
        return m_screen->rsSaleUserList()->Item(QString::fromLatin1(field))->GetValue(0).displayText();
    }
    QStringList roleNames() const
    {
        // Rows count from 1 here, and an empty list gives an empty result.
        QStringList out;
        datasource::ClsRecordset* rs = m_screen->rsSaleUserRoleList();
        for (qint32 row = 1; row <= rs->Rows(); ++row)
            out << rs->Item(QStringLiteral("F_RNAME"))->GetValue(row).displayText();
        return out;
    }
    // Asks the database directly, past server and screen, so it shows what was really stored.
    QString bob(const char* columns)
    {
        return m_fixture.rows(
            QStringLiteral("SELECT %1 FROM TBLUSER WHERE F_UID = %2").arg(QString::fromLatin1(columns)).arg(kBob));
    }
    // The picker picks these rows of every role (by bit: 1 Sales, 2 Buyers, 3 Auditors, 4 Clerks).
    void pickRows(const QList<qint32>& rows)
    {
        // The runner is called later, when the screen opens the picker, so the rows are captured
        // by value. It has to be installed before NewRecord, which is what opens the dialog.
        m_main->setDialogRunner([rows](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickRole*>(&dialog);
            ASSERT_TRUE(picker != nullptr);
            ASSERT_EQ(picker->rsSalePick()->Rows(), 4);
            // One row is picked by moving to it, without a selection. Several are selected: the
            // first with None to begin the selection, the others with Ctrl to add to it.
            if (rows.size() == 1)
                picker->rsSalePick()->setAbsolutePosition(rows[0]);
            for (int i = 0; i < rows.size() && rows.size() > 1; ++i)
                (void)picker->rsSalePick()->SysSetMutliSelectRows(
                    true, rows[i], i == 0 ? datasource::Enum_SelectRow::None : datasource::Enum_SelectRow::Ctrl);
            EXPECT_TRUE(picker->Pick());
        });
    }
    // The role has to be in the list. If the name is not found the position does not change, and
    // the deletion would hit whichever row is current.
    void removeRole(const QString& name)
    {
        datasource::ClsRecordset* rs = m_screen->rsSaleUserRoleList();
        for (qint32 row = 1; row <= rs->Rows(); ++row)
            if (rs->Item(QStringLiteral("F_RNAME"))->GetValue(row).displayText() == name)
                rs->setAbsolutePosition(row);
        // The deletion asks for confirmation, so the answer has to be waiting before DeleteRecord
        // is called.
        m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
        ASSERT_FALSE(rs->DeleteRecord());
    }

    // Declared first and therefore destroyed last, after the server and the clients that work on
    // its database.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserRole> m_screen;
    // A second administrator's session, for changes made behind the screen's back.
    std::unique_ptr<proxy::ManagingCenter> m_other;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
};

TEST_F(UserRolesOnTheServer, TwoRolesAtOnceOneTakenAwayAndOneGivenSinglyLeaveExactlyTheTwo)
{
    openOnBob();
    BoxRecorder boxes;
    EXPECT_TRUE(roleNames().isEmpty());
    pickRows({1, 2}); // Sales and Buyers at once
    ASSERT_FALSE(m_screen->rsSaleUserRoleList()->NewRecord());
    // Several roles are written during NewRecord itself: the table already holds 1 + 2 = 3 before
    // any SaveScreen.
    EXPECT_EQ(bob("F_UROLES"), QStringLiteral("3"));
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Buyers")}));

    removeRole(QStringLiteral("Buyers"));
    EXPECT_EQ(m_screen->SaveScreen(), 0);
    // Taking Buyers away leaves 3 - 2 = 1.
    EXPECT_EQ(bob("F_UROLES"), QStringLiteral("1"));

    pickRows({3}); // Auditors alone
    ASSERT_FALSE(m_screen->rsSaleUserRoleList()->NewRecord());
    // A single role takes the other way: it becomes a pending new row and reaches the table only
    // with SaveScreen, giving 1 + 4 = 5.
    EXPECT_EQ(m_screen->rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(m_screen->SaveScreen(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    EXPECT_EQ(bob("F_UROLES"), QStringLiteral("5"));
    // The user row holds the server's mask and stamps, read back.
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("5"));
    // Compared with the table and not with a fixed number, since the count depends on how many
    // writes came before.
    EXPECT_EQ(userValue("F_MDFCOUNT"), bob("F_MDFCOUNT"));
    EXPECT_FALSE(m_screen->rsSaleUserList()->Item(QStringLiteral("MRMPSN_LOGINNAME"))->GetValue(0).isMissing());
    m_screen->QueryUserRoleRS(QString(), QString());
    // Loads the list again, so the names come from the stored mask 5 and not from the rows edited
    // above.
    ASSERT_FALSE(m_screen->rsSaleUserRoleList()->RefreshDataSource());
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Auditors")}));
}

TEST_F(UserRolesOnTheServer, ARemovalKeepsTheBitAnotherSessionSetMeanwhile)
{
    // Done before the screen opens, so that its list starts with both roles.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 3 WHERE F_UID = %1").arg(kBob)));
    openOnBob();
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Buyers")}));
    removeRole(QStringLiteral("Sales"));
    // Another administrator gives Bob the clerks' role before this removal is saved.
    m_other = managing();
    auto users = m_other->Users();
    ASSERT_TRUE(users);
    // The table now holds 3 + 8 = 11 while the screen still knows only 3.
    ASSERT_EQ(users->AddToRole(kBob, 8), 0) << m_other->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_screen->SaveScreen(), 0);
    // Only bit 1 may go: 11 - 1 = 10. Had the screen written its own mask, 3 - 1 = 2, the clerks'
    // bit would be lost.
    EXPECT_EQ(bob("F_UROLES"), QStringLiteral("10"));
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("10"));
}

TEST_F(UserRolesOnTheServer, WithoutTheUserRightsRightTheServerRefusesAndTheMaskStays)
{
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 1 WHERE F_UID = %1").arg(kBob)));
    openOnBob();
    // The right is taken away while the screen is open: the server has the last word.
    setModules(kUserManage);
    // One role is picked, so the row stays pending and the server is not asked until SaveScreen.
    pickRows({3});
    ASSERT_FALSE(m_screen->rsSaleUserRoleList()->NewRecord());
    BoxRecorder boxes;
    EXPECT_EQ(m_screen->SaveScreen(), -1);
    ASSERT_EQ(boxes.shown.size(), 1);
    // A session of its own repeats the call to learn the server's text, so the screen's message
    // can be compared without spelling the text out here.
    auto center = managing();
    // Only the administration side is given, which is enough for the three mask calls; the list
    // side is null.
    auto port = rolePortOver(nullptr, center.get());
    EXPECT_LT(port->AddToRole(kBob, 4), 0);
    // Kept in a variable because the port is used again below, and the second refusal is compared
    // with this one.
    const ErrorInfo refused = port->adminErrInfo();
    EXPECT_TRUE(refused.isError());
    EXPECT_FALSE(refused.description.isEmpty());
    EXPECT_EQ(boxes.shown[0].description, refused.description);
    // The refused role stays in the list as a new row, not dropped and not shown as saved.
    EXPECT_EQ(m_screen->rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_LT(port->RemoveFromRole(kBob, 1), 0);
    EXPECT_EQ(port->adminErrInfo().description, refused.description);
    // Starts at -1, so the 1 below can only have come from the server.
    qint32 mask = -1;
    EXPECT_EQ(port->GetRolesMask(kBob, mask), 0) << port->adminErrInfo().description.toStdString();
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(bob("F_UROLES"), QStringLiteral("1"));
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("1"));
}

TEST_F(UserRolesOnTheServer, AUserNothingRefersToIsDeletedAfterTheQuestion)
{
    // The user is added before the screen opens, so that its list already contains the new row.
    m_other = managing();
    qint32 uid = 0;
    {
        auto users = m_other->Users();
        ASSERT_TRUE(users);
        ASSERT_EQ(users->Add(uid, datahost::test::kDomain, QStringLiteral("gone")), 0)
            << m_other->ErrInfo().Description().toStdString();
    }
    openOnBob();
    datasource::ClsRecordset* users = m_screen->rsSaleUserList();
    for (qint32 row = 1; row <= users->Rows(); ++row)
        if (users->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().valueOr(0) == uid)
            users->setAbsolutePosition(row);
    // If the loop found no match the position is still on Bob. This stops the test before it would
    // delete him.
    ASSERT_EQ(userValue("F_UID"), QString::number(uid));
    BoxRecorder boxes;
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    ASSERT_FALSE(users->DeleteRecord());
    EXPECT_EQ(m_screen->SaveScreen(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    // An empty text means that the view has no row for this id any more.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_UID FROM VW_USER WHERE F_UID = %1").arg(uid)), QString());
}

TEST_F(UserRolesOnTheServer, TheRoleListFrameTakesTheMaskCondition)
{
    auto data = proxy::DataCenter::create(connection());
    ASSERT_TRUE(data.ok());
    auto center = std::move(data).value();
    ASSERT_EQ(center->Login(), 0);
    // Here only the list side is given; the administration side is null and not used.
    auto port = rolePortOver(center.get(), nullptr);
    Recordset rows;
    // Mask 6 is 2 + 4, so exactly Buyers and Auditors match, in mask order.
    ASSERT_EQ(port->OpenRoleList(rows, UserRoleCondition(6, QString()), QStringLiteral("F_RMASK ASC")), 0)
        << port->listErrInfo().description.toStdString();
    ASSERT_EQ(rows.recordCount(), 2);
    // Rows of a plain Recordset count from 0, unlike those of ClsRecordset, which start at 1.
    EXPECT_EQ(rows.value(0, rows.fieldIndex(u"F_RNAME")).displayText(), QStringLiteral("Buyers"));
    EXPECT_EQ(rows.value(1, rows.fieldIndex(u"F_RNAME")).displayText(), QStringLiteral("Auditors"));
    // A negative index means that the column is missing from the answer.
    for (const char* column : {"F_RDESCRIPT", "CREATOR_LOGINNAME", "F_CREATTIME", "MRMPSN_LOGINNAME", "F_MRMTIME",
                               "F_MDFCOUNT", "F_RMASK"})
        EXPECT_GE(rows.fieldIndex(QString::fromLatin1(column)), 0) << column;
    // Mask 0 has to find no role at all. It must not be taken for "no condition", which is the
    // empty text in the next call and gives all four.
    ASSERT_EQ(port->OpenRoleList(rows, UserRoleCondition(0, QString()), QStringLiteral("F_RMASK ASC")), 0);
    EXPECT_EQ(rows.recordCount(), 0);
    ASSERT_EQ(port->OpenRoleList(rows, QString(), QStringLiteral("F_RNAME DESC")), 0);
    ASSERT_EQ(rows.recordCount(), 4);
    // By name descending the order is Sales, Clerks, Buyers, Auditors, so the order text has
    // replaced the mask order used before.
    EXPECT_EQ(rows.value(0, rows.fieldIndex(u"F_RNAME")).displayText(), QStringLiteral("Sales"));
}

} // namespace
} // namespace qv::manager::org
