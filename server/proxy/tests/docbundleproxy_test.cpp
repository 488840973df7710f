// The session's DocBundle through the socket: counts of an earlier run cleared when the server starts,
// an opening logged by the client, a change refused while another session has the tree open (the
// reason in the session's ErrInfo), and the opening taken back when the client's connection goes
// without a release.
#include "datacenter.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "docbundlecoordinator.h"

#include "rpcclient.h"
#include "tobservator.h"

#include "db/connection.h"
#include "proxy/datacenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kCurrentUser = 5; // the account running the tests, as the fixture lists it
const QString kContract = QStringLiteral("C0000000-0000-0000-0000-000000000001");
constexpr quint32 kInUse = 0x800402AEu;
constexpr quint32 kWrongType = 0x8004027Eu;

class DocBundleProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        auto c = m_fixture.connect();
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_NODEID) VALUES (?1, 'c', 'N1')"),
                               {Variant::fromString(kContract)})
                        .ok());
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, ?2, 1)"),
                               {Variant::fromString(kContract), Variant::fromLong(kCurrentUser)})
                        .ok());
        // A row left by a session of an earlier run of the server.
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_NODEID, F_HOSTUID, "
                                              "F_HOEDITINGCOUNT, F_COEDITINGCOUNT) VALUES (?1, 'N1', ?2, 3, 2)"),
                               {Variant::fromString(kContract), Variant::fromLong(kCurrentUser)})
                        .ok());
        m_observator = m_fixture.makeObservator();
        auto observator = m_observator;
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        datahost::DataHostOptions options;
        options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
        const Status started = m_server->start(options, m_fixture.databasePath());
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    void TearDown() override { m_server->close(); }

    std::unique_ptr<proxy::DataCenter> loggedIn()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        if (!client->connectLocal(m_server->socketPath()).ok())
            return nullptr;
        auto made = proxy::DataCenter::create(client);
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }
    // bob's session in the test's process.
    std::unique_ptr<datahost::DataCenter> bob()
    {
        auto observator = m_observator;
        auto s = std::make_unique<datahost::DataCenter>(
            datahost::CallerIdentity{datahost::CallerIdentity::Kind::Local, kDomain, QStringLiteral("bob")},
            [observator] { return observator; });
        EXPECT_EQ(s->Login(), 0);
        return s;
    }
    QString counts()
    {
        return m_fixture.scalar(QStringLiteral("SELECT COALESCE(( SELECT F_HOEDITINGCOUNT || '/' || F_COEDITINGCOUNT "
                                               "FROM TEMPCDSTATUS ), 'none')"));
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
};

TEST_F(DocBundleProxyTest, TheHostIsRefusedWhileAnotherSessionHasTheTreeOpen)
{
    // The server cleared the earlier run's counts when it started.
    EXPECT_EQ(counts(), QStringLiteral("0/0"));
    auto session = loggedIn();
    ASSERT_TRUE(session);
    auto bundle = session->DocBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LogOpening(12, kContract), -1);
    EXPECT_EQ(quint32(session->ErrInfo().Number()), kWrongType);
    ASSERT_EQ(bundle->LogOpening(proxy::DocBundleCoordinator::ertContract, kContract), 0)
        << session->ErrInfo().Description().toStdString();
    EXPECT_EQ(bundle->RequestToAddNode(), 0) << session->ErrInfo().Description().toStdString();

    auto other = bob();
    ASSERT_EQ(other->DocBundle().LogOpening(datahost::DocBundleCoordinator::ertContract, kContract), 0);
    EXPECT_EQ(counts(), QStringLiteral("1/1"));
    EXPECT_EQ(bundle->RequestToMoveNode(), -1);
    EXPECT_EQ(quint32(session->ErrInfo().Number()), kInUse);
    EXPECT_EQ(bundle->RequestToDelete(proxy::DocBundleCoordinator::ertContract, kContract), -1);
    EXPECT_EQ(quint32(session->ErrInfo().Number()), kInUse);
    ASSERT_EQ(other->DocBundle().LogReleasing(), 0);
    EXPECT_EQ(bundle->RequestToDeleteNode(), 0) << session->ErrInfo().Description().toStdString();
    ASSERT_EQ(bundle->LogReleasing(), 0);
    EXPECT_EQ(counts(), QStringLiteral("0/0"));
}

TEST_F(DocBundleProxyTest, ALostConnectionTakesItsOpeningBack)
{
    {
        auto session = loggedIn();
        ASSERT_TRUE(session);
        auto bundle = session->DocBundle();
        ASSERT_TRUE(bundle);
        ASSERT_EQ(bundle->LogOpening(proxy::DocBundleCoordinator::ertContract, kContract), 0);
        EXPECT_EQ(counts(), QStringLiteral("1/0"));
        // The client goes without releasing or logging out.
        session->client()->disconnectFromServer();
    }
    // The server handles the closed connection on its own worker; wait for it (the bound is for a
    // busy machine; a quiet one takes milliseconds).
    for (int i = 0; i < 1500 && counts() != QStringLiteral("0/0"); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(counts(), QStringLiteral("0/0"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
