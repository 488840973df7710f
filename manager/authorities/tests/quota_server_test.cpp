// The quota grid against a data server in the test's process, through the program's proxies: the
// company and a team added with the picker, ticked, changed and deleted reach TBLSLQTAUTH as the
// grid shows them; a removed team is still changed by its id; a signed-in user without the user
// authority right has the insert refused with the server's text and the table reads back as it
// was; and a user's rows go when the user is deleted.
#include "frmpickdepartment.h"
#include "quotatestsupport.h"
#include "userquotagrid.h"

#include "navigationstate.h"
#include "sessionproxies.h"
#include "useradmin.h"
#include "userfields.h"

#include "clsrecordset.h"
#include "grid.h"

#include "datahostfixture.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using datasource::Enum_EditRecord;
using datahost::test::DataHostFixture;
using datahost::test::kBob;
using manager::testing::BoxRecorder;
using manager::testing::FakeRights;

constexpr qint32 kRunner = 5;
constexpr qint32 kSysAuth = 0x40000000;
constexpr qint32 kUserMng = 0x1000000;
constexpr qint32 kUserRights = 0x2000000;
const QString kStored = QStringLiteral("SELECT F_UID, F_TEAMID, F_MNGTEAM + 0, F_MNGALLMEMBER + 0, F_MNGTEAMFC + 0, "
                                       "F_MNGALLMBFC + 0 FROM TBLSLQTAUTH WHERE F_UID = %1 ORDER BY F_TEAMID");

class QuotaOnTheServer : public ::testing::Test, public UserQuotaHost, private datasource::ClsRecordsetListener {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME, F_TEAMDESCRIPT) VALUES "
                                                     "(4, 'Sales East', 'Eastern region'), (6, 'Sales North', NULL)")));
        m_observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    }
    void TearDown() override
    {
        m_quota.reset();
        if (m_list)
            m_list->removeListener(this);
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
    // Both sessions signed in, the users read into a user list, the grid set up for the rights
    // the grid is told (the server's own are the runner's word).
    void signIn(qint32 gridRights)
    {
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        m_data = dataPortOver(std::move(data).value());
        ASSERT_EQ(m_data->Login(), 0) << m_data->errInfo().description.toStdString();
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        m_admin = users::userAdminPortOver(*m_managing);
        m_list = std::make_unique<datasource::ClsRecordset>();
        users::DefineUserFields(*m_list);
        m_list->addListener(this);
        ASSERT_FALSE(m_list->InitDataSource());
        m_rights.modules = gridRights;
        UserQuotaSession session(*m_data, m_navigation);
        session.rights = &m_rights;
        session.runDialog = [this](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickDepartment*>(&dialog);
            ASSERT_NE(picker, nullptr);
            datasource::ClsRecordset* teams = picker->rsSalePickDM();
            for (qint32 row = 1; row <= teams->Rows(); ++row)
                if (teams->Item(QStringLiteral("TeamID"))->GetValue(row) == Variant::fromLong(m_pick))
                    teams->setAbsolutePosition(row);
            EXPECT_TRUE(picker->Pick());
        };
        m_quota = std::make_unique<UserQuotaGrid>(std::move(session), *this, m_grid);
        m_quota->InitUserQuotaGrid();
    }
    void moveTo(qint32 uid)
    {
        for (qint32 row = 1; row <= m_list->Rows(); ++row)
            if (m_list->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().valueOr(0) == uid)
                m_list->setAbsolutePosition(row);
        m_quota->FollowCurrentUser();
    }
    // A new row given this team in the picker.
    void add(qint32 team)
    {
        m_pick = team;
        ASSERT_FALSE(rs().NewRecord());
        ASSERT_EQ(rs().Item(QStringLiteral("TeamID"))->GetValue(0), Variant::fromLong(team));
    }
    void rowOf(qint32 team)
    {
        for (qint32 row = 1; row <= rs().Rows(); ++row)
            if (rs().Item(QStringLiteral("TeamID"))->GetValue(row) == Variant::fromLong(team))
                rs().setAbsolutePosition(row);
    }
    [[nodiscard]] datasource::ClsRecordset& rs() const { return *m_quota->rsSaleUserQuota(); }
    [[nodiscard]] QStringList shown() const
    {
        QStringList out;
        for (qint32 row = 1; row <= rs().Rows(); ++row)
            out << rs().Item(QStringLiteral("TeamID"))->GetValue(row).displayText() + u' '
                    + rs().Item(QStringLiteral("TeamName"))->GetValue(row).displayText() + u' '
                    + rs().Item(QStringLiteral("MngTeam"))->GetValue(row).displayText();
        return out;
    }
    QString stored(qint32 uid) { return m_fixture.rows(kStored.arg(uid)); }

    // UserQuotaHost
    datasource::ClsRecordset* rsSaleUserList() override { return m_list.get(); }
    bool SavePendingEdits() override { return m_grid.Save(); }
    QWidget* gridUserAAuth() override { return nullptr; }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<DataPort> m_data;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    std::unique_ptr<users::UserAdminPort> m_admin;
    std::unique_ptr<datasource::ClsRecordset> m_list;
    NavigationState m_navigation;
    FakeRights m_rights;
    grid::Grid m_grid;
    std::unique_ptr<UserQuotaGrid> m_quota;
    qint32 m_pick = 0;

private:
    void DataSourceInitUser(const QString& c, const QString& o) override
    {
        Recordset rows;
        ASSERT_EQ(m_data->OpenRecordsetByString(rows, users::QueryUserListText(0, c, o)), 0)
            << m_data->errInfo().description.toStdString();
        m_list->SFRecordset = std::move(rows);
    }
    void DataSourceRefreshUser(const QString& c, const QString& o) override { DataSourceInitUser(c, o); }
};

TEST_F(QuotaOnTheServer, WhatTheGridShowsIsWhatTheTableHolds)
{
    setModules(kUserMng | kUserRights);
    signIn(kUserRights);
    moveTo(kBob);
    EXPECT_EQ(rs().Rows(), 0);
    BoxRecorder boxes;

    add(-1);
    add(4); // the company row is saved on the way
    ASSERT_FALSE(rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true)));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    EXPECT_EQ(stored(kBob), QStringLiteral("2/-1/0/0/0/0,2/4/1/1/0/0"));
    // The user list shows the server's stamps of the user.
    EXPECT_EQ(m_list->Item(QStringLiteral("F_MDFCOUNT"))->GetValue(0).displayText(),
              m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 2")));

    // Read again: company first, by the join's names.
    m_quota->FollowCurrentUser();
    EXPECT_EQ(shown(), QStringList({"-1 Company False", "4 Sales East True"}));

    // The forecast pair set elsewhere is kept by a change of the quota.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLSLQTAUTH SET F_MNGTEAMFC = 1, F_MNGALLMBFC = 1 "
                                                 "WHERE F_UID = 2 AND F_TEAMID = -1")));
    m_quota->FollowCurrentUser();
    rowOf(-1);
    ASSERT_FALSE(rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true)));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(kBob), QStringLiteral("2/-1/1/1/1/1,2/4/1/1/0/0"));

    // A removed team shows no name and is still changed and deleted by its id.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("DELETE FROM TBLTEAM WHERE F_TEAMID = 4")));
    m_quota->FollowCurrentUser();
    EXPECT_EQ(shown(), QStringList({"-1 Company True", "4  True"}));
    rowOf(4);
    ASSERT_FALSE(rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(false)));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(kBob), QStringLiteral("2/-1/1/1/1/1,2/4/0/0/0/0"));
    auto box = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(box);
    box->enqueueAnswer(ui::MessageAnswer::Ok);
    rowOf(4);
    ASSERT_FALSE(rs().DeleteRecord());
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(kBob), QStringLiteral("2/-1/1/1/1/1"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
}

TEST_F(QuotaOnTheServer, WithoutTheUserAuthorityRightTheInsertIsRefusedWithTheServersText)
{
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) "
                                                 "VALUES (2, 6, 1, 1)")));
    setModules(kUserMng);
    // The grid believes it may add (a client that thinks so); the server decides.
    signIn(kUserRights);
    moveTo(kBob);
    const QString before = stored(kBob);
    BoxRecorder boxes;
    add(4);
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    const ErrorInfo refused = m_data->errInfo();
    EXPECT_TRUE(refused.isError());
    EXPECT_FALSE(refused.description.isEmpty());
    EXPECT_EQ(boxes.shown[0].description, refused.description);
    EXPECT_EQ(boxes.shown[0].caption, refused.source);
    EXPECT_EQ(stored(kBob), before);
    EXPECT_EQ(before, QStringLiteral("2/6/1/1/0/0"));
}

TEST_F(QuotaOnTheServer, AUsersRowsGoWithTheUser)
{
    setModules(kUserMng | kUserRights);
    signIn(kUserRights);
    auto users = m_admin->Users();
    ASSERT_TRUE(users);
    qint32 uid = 0;
    ASSERT_EQ(users->Add(uid, QStringLiteral("TESTHOST"), QStringLiteral("quota.user")), 0)
        << m_admin->errInfo().description.toStdString();
    ASSERT_FALSE(m_list->RefreshDataSource());
    moveTo(uid);
    ASSERT_EQ(m_list->Item(QStringLiteral("F_UID"))->GetValue(0), Variant::fromLong(uid));
    BoxRecorder boxes;
    add(-1);
    add(6);
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(uid), QStringLiteral("%1/-1/0/0/0/0,%1/6/0/0/0/0").arg(uid));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).description.toStdString();
    ASSERT_EQ(users->Delete(uid), 0) << m_admin->errInfo().description.toStdString();
    EXPECT_EQ(stored(uid), QString());
}

} // namespace
} // namespace qv::manager::authorities
