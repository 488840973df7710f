// The administrators' session and the document copies through the local socket: the managing
// center is created by class id, logs in the account the socket names, hands out its users and
// roles objects whose out values come back in by-reference arguments, lists the machine's domain,
// and a session duplicates a contract through its proxy.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // the account that runs the tests, as addCurrentAccount lists it

class AdminEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto db = m_fixture.connect();
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = ?2"),
                                {Variant::fromLong(0x40000000 | 0x2000000 | 0x1000000), Variant::fromLong(kRunner)})
                        .ok());
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        datahost::DataHostOptions options;
        options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
        const Status started = m_server->start(options, m_fixture.databasePath());
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        m_client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(m_client->connectLocal(m_server->socketPath()).ok());
    }
    void TearDown() override { m_server->close(); }

    qint32 call(rpc::ObjectId object, const char* method, rpc::Arguments& args)
    {
        auto answer = m_client->call(object, QString::fromLatin1(method), args);
        EXPECT_TRUE(answer.ok()) << method << ": " << answer.error().description.toStdString();
        return answer.ok() ? answer.value().result.toLong().valueOr(-99) : -99;
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::shared_ptr<rpc::RpcClient> m_client;
};

TEST_F(AdminEndToEndTest, ManagingCenterAddsAUserAndARoleThroughTheSocket)
{
    auto center = m_client->createObject(QStringLiteral("QUVO_DataServer.ManagingCenter"));
    ASSERT_TRUE(center.ok()) << center.error().description.toStdString();
    rpc::Arguments none;
    ASSERT_EQ(call(center.value(), "Login", none), 0);

    rpc::Arguments domains{rpc::Argument::ref(Recordset())};
    ASSERT_EQ(call(center.value(), "Domains", domains), 0);
    ASSERT_TRUE(domains[0].isRecordset());
    EXPECT_EQ(domains[0].recordset().recordCount(), 1);
    EXPECT_TRUE(domains[0].recordset().value(0, 1).toBoolean().valueOr(false));

    const rpc::ObjectId users = rpc::ObjectId(call(center.value(), "Users", none));
    rpc::Arguments add{rpc::Argument::ref(Variant::fromLong(0)), rpc::Argument(Variant::fromString(kDomain)),
                       rpc::Argument(Variant::fromString(QStringLiteral("newbie")))};
    ASSERT_EQ(call(users, "Add", add), 0);
    const qint32 uid = add[0].variant().toLong().valueOr(0);
    EXPECT_GT(uid, kRunner);

    const rpc::ObjectId roles = rpc::ObjectId(call(center.value(), "Roles", none));
    rpc::Arguments role{rpc::Argument::ref(Variant::fromLong(0)),
                        rpc::Argument(Variant::fromString(QStringLiteral("'Field'")))};
    ASSERT_EQ(call(roles, "Add", role), 0);
    const qint32 mask = role[0].variant().toLong().valueOr(0);
    rpc::Arguments join{rpc::Argument(Variant::fromLong(uid)), rpc::Argument(Variant::fromLong(mask))};
    ASSERT_EQ(call(users, "AddToRole", join), 0);
    rpc::Arguments read{rpc::Argument(Variant::fromLong(uid)), rpc::Argument::ref(Variant::fromLong(0))};
    ASSERT_EQ(call(users, "GetRolesMask", read), 0);
    EXPECT_EQ(read[1].variant().toLong().valueOr(0), mask);
}

TEST_F(AdminEndToEndTest, ProxiesCarryTheOutValuesAndTheServersErrors)
{
    auto made = proxy::ManagingCenter::create(m_client);
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    auto& mc = *made.value();
    EXPECT_EQ(mc.Users(), nullptr); // not logged in yet
    EXPECT_EQ(quint32(mc.ErrInfo().Number()), 0x80040260u);
    ASSERT_EQ(mc.Login(), 0) << mc.ErrInfo().Description().toStdString();
    EXPECT_TRUE(mc.Logined());
    auto users = mc.Users();
    auto roles = mc.Roles();
    ASSERT_TRUE(users && roles);
    qint32 uid = 0;
    ASSERT_EQ(users->Add(uid, kDomain, QStringLiteral("proxied")), 0) << mc.ErrInfo().Description().toStdString();
    qint32 mask = 0;
    ASSERT_EQ(roles->Add(mask, QStringLiteral("'Desk'")), 0);
    ASSERT_EQ(roles->SetModuleAuthorities(mask, 0x20), 0);
    ASSERT_EQ(users->SetRolesMask(uid, mask), 0);
    qint32 word = 0;
    ASSERT_EQ(users->GetHeritageModuleAuthorities(uid, word), 0);
    EXPECT_EQ(word, 0x20);
    EXPECT_EQ(users->Deactivate(kRunner), -1);
    EXPECT_EQ(mc.ErrInfo().Description(), QStringLiteral("You can not deactivate yourself."));
    auto online = users->IsOnline(uid);
    ASSERT_TRUE(online.ok());
    EXPECT_FALSE(online.value());
    bool disabled = true;
    EXPECT_EQ(mc.UserStatus(kDomain, QStringLiteral("no-such-account-here"), disabled), -1);
    EXPECT_EQ(mc.Logout(), 0);
}

TEST_F(AdminEndToEndTest, SessionDuplicatesAContractThroughItsProxy)
{
    auto made = proxy::DataCenter::create(m_client);
    ASSERT_TRUE(made.ok());
    auto& s = *made.value();
    ASSERT_EQ(s.Login(), 0) << s.ErrInfo().Description().toStdString();
    auto db = m_fixture.connect();
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME) VALUES ('S1', 'Deal')")).ok());
    auto id = s.NewGUID();
    ASSERT_TRUE(id.ok());
    QString newId = id.value();
    ASSERT_EQ(s.Duplicate(observa::ertContract, QStringLiteral("S1"), newId), 0) << s.ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_SCNAME FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(newId)),
              QStringLiteral("Deal"));
    EXPECT_EQ(s.UpdateEx(observa::ertContract, QString(), QStringLiteral("1")), -1);
    EXPECT_EQ(quint32(s.ErrInfo().Number()), 0x800402D0u);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
