// Failed log-ins are the database's: two state objects over one PostgreSQL database, as two data
// servers would hold, each with its own process memory wiped between calls. Ten wrong passwords
// split five and five over the two lock the account on both; the lock outlives a restart of both;
// an administrator's unlock through one lets the right password in through the other.
#include "datacenter.h"
#include "datahostfixture.h"
#include "loginthrottle.h"
#include "managingcenter.h"
#include "sysusers.h"

#include "pgtestserver.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kEveryAdminRight = 0x40000000 | 0x2000000 | 0x1000000;
constexpr quint32 kWrongPassword = 0x800402BCu;
constexpr quint32 kLoginLocked = 0x8004030Cu;

class SharedLoginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        (void)server;
        ASSERT_EQ(m_fixture.backend(), db::Backend::Postgres);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kEveryAdminRight)));
        LoginThrottle::Policy policy;
        policy.baseDelayMs = 1;
        policy.maxDelayMs = 1;
        policy.lockAfter = 10;
        LoginThrottle::instance().setPolicy(policy);
        restart();
    }
    void TearDown() override
    {
        LoginThrottle::instance().setPolicy({});
        LoginThrottle::instance().clear();
    }
    // Both servers start again with nothing in memory.
    void restart()
    {
        for (auto& server : m_servers)
            server = m_fixture.makeObservator();
        LoginThrottle::instance().clear();
    }
    // One log-in from the network through server n, in a process that remembers nothing.
    quint32 login(int n, const QString& password)
    {
        LoginThrottle::instance().clear();
        CallerIdentity caller = CallerIdentity::network();
        caller.peer = QStringLiteral("tls 192.0.2.%1").arg(10 + n);
        auto observator = m_servers[n];
        DataCenter session(caller, [observator] { return observator; });
        const qint32 done = session.Login(QStringLiteral("carol"), password);
        if (done == 0) {
            (void)session.Logout();
            return 0;
        }
        return quint32(session.ErrInfo()->Number());
    }

    DataHostFixture m_fixture;
    std::array<std::shared_ptr<observa::TObservator>, 2> m_servers;
};

TEST_F(SharedLoginsTest, OneBudgetOverTwoServersThatOutlivesTheirRestart)
{
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(login(i % 2, QStringLiteral("guess %1").arg(i)), kWrongPassword);
        QThread::msleep(3); // past the millisecond's wait
    }
    // The tenth failure, the sixth on server 1, locks the account on both.
    EXPECT_EQ(login(1, QStringLiteral("guess 9")), kWrongPassword);
    EXPECT_EQ(login(0, kCarolPassword), kLoginLocked);
    EXPECT_EQ(login(1, kCarolPassword), kLoginLocked);

    restart();
    EXPECT_EQ(login(0, kCarolPassword), kLoginLocked) << "a restart lifts no lock";
    EXPECT_EQ(login(1, kCarolPassword), kLoginLocked);

    // The administrator unlocks through server 0; server 1 lets carol in.
    auto observator = m_servers[0];
    ManagingCenter admin(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                         [observator] { return observator; });
    ASSERT_EQ(admin.Login(), 0) << admin.ErrInfo()->Description().toStdString();
    auto users = admin.Users();
    ASSERT_TRUE(users);
    ASSERT_EQ(users->UnlockLogin(kCarol), 0) << admin.ErrInfo()->Description().toStdString();
    EXPECT_EQ(login(1, kCarolPassword), 0u);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLLOGINFAIL WHERE F_KIND = 'A'")),
              QStringLiteral("0"));
}

} // namespace

int main(int argc, char** argv)
{
    // This program is about PostgreSQL: the fixture serves the private server's database.
    qputenv("QUORVEL_TEST_BACKEND", "postgres");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
