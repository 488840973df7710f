// Two data servers on one PostgreSQL database, serving client sessions at once through their sockets
// with the client proxies: every session writes a mix of new activities, increments of shared
// counters (kept on a few opportunities), document numbers and grants and revocations on a few
// shared records; each session also holds one contract's combined document open throughout, counted
// under its server. Afterwards the database itself is counted: every write that succeeded is there
// exactly once, no number was handed out twice, the access lists agree with the rows that sharing
// keeps beside them, and the open counts are every session's, split by server, until they release.
// QUORVEL_TWO_SERVERS_WRITES sets the writes per session (1,000 by default). The servers also share
// one budget of failed log-ins, and one that loses its registration's connection stops writing.
// Every administration write made through one server holds within a second for a user's open TLS
// session and his new log-in on the other, and a message sent on one reaches his client on the other.
#include "datacenter.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "loginthrottle.h"
#include "managingcenter.h"
#include "sysroles.h"
#include "sysusers.h"

#include "personalinformation.h"
#include "pgtestserver.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "authorityenums.h"
#include "notificationcenter.h"

#include "proxy/datacenter.h"
#include "proxy/docbundlecoordinator.h"
#include "proxy/managingcenter.h"
#include "proxy/personalinformation.h"
#include "proxy/serialnumber.h"
#include "proxy/sysusers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <array>
#include <atomic>
#include <latch>
#include <mutex>
#include <random>
#include <functional>
#include <thread>

#include "timescale.h"

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr int kSessions = 50;
constexpr int kCounters = 5;
constexpr int kSharedRecords = 5;
constexpr qint32 kMember = 1;                   // alice, granted and revoked on the shared records
constexpr quint32 kAlreadyMember = 0x80040298u; // a grant that found the member already there
constexpr qint32 kContractType = 13;
const QString kContract = QStringLiteral("D0000000-0000-0000-0000-000000000001");
constexpr qint32 kEveryAdminRight = 0x40000000 | 0x2000000 | 0x1000000;
constexpr qint32 kAllBrowse = 0x10000;
constexpr quint32 kWrongPassword = 0x800402BCu;
constexpr quint32 kPasswordMustChange = 0x800402CBu;
constexpr quint32 kInactiveUser = 0x8004028Au;
// How soon a change committed through one server must hold on the other: a second on a quiet
// machine, stretched by this run's load (the failure messages say by how much).
qint64 withinMs()
{
    return qv::testing::scaledMs(1000);
}

int writesPerSession()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("QUORVEL_TWO_SERVERS_WRITES", &ok);
    return ok && wanted > 0 ? wanted : 1000;
}

QString counterId(int k)
{
    return QStringLiteral("C0000000-0000-0000-0000-00000000000%1").arg(k);
}
QString sharedId(int k)
{
    return QStringLiteral("S0000000-0000-0000-0000-00000000000%1").arg(k);
}

// What the sessions did, for counting against the database afterwards.
struct Tally {
    std::atomic<int> inserts{0};
    std::array<std::atomic<int>, kCounters> increments{};
    std::atomic<int> grants{0};
    std::atomic<int> refusedGrants{0};
    std::atomic<int> revokes{0};
    std::atomic<int> failures{0};
    std::mutex mutex;
    QList<qint32> numbers;
    QString firstFailure;

    void fail(proxy::DataCenter& s, const QString& what)
    {
        ++failures;
        const std::lock_guard lock(mutex);
        if (firstFailure.isEmpty())
            firstFailure = what + QStringLiteral(": ") + s.ErrInfo().Description();
    }
};

bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 60000) // the bound is for a busy machine
        QThread::msleep(20);
    return condition();
}

// Whether the test's database takes new connections, switched through the private server's
// maintenance database; a test that closed it opens it again when it ends.
class ConnectionGate {
public:
    explicit ConnectionGate(DataHostFixture& fixture) : m_fixture(fixture) {}
    Status allow(bool yes)
    {
        if (!m_maintenance) {
            auto opened = pg::PgConnection::open(pg::testing::PgTestServer::shared()->options(QStringLiteral("postgres")));
            if (!opened.ok())
                return opened.error();
            m_maintenance = std::move(opened).value();
            m_database = m_fixture.scalar(QStringLiteral("SELECT current_database()"));
        }
        return m_maintenance->executeScript(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                                .arg(m_database, yes ? QStringLiteral("true") : QStringLiteral("false")));
    }
    void reopen()
    {
        if (m_maintenance)
            (void)allow(true);
    }

private:
    DataHostFixture& m_fixture;
    std::unique_ptr<pg::PgConnection> m_maintenance;
    QString m_database;
};

class TwoServersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        (void)server;
        ASSERT_EQ(m_fixture.backend(), db::Backend::Postgres);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Network sessions need a certificate, which the openssl program makes.
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        m_tls = !openssl.isEmpty() && m_fixture.makeServerCertificate(openssl, QStringLiteral("localhost"));
        auto c = m_fixture.connect();
        ASSERT_TRUE(c);
        for (int k = 1; k <= kCounters; ++k)
            seed(*c, counterId(k), QStringLiteral("counter %1").arg(k));
        for (int k = 1; k <= kSharedRecords; ++k)
            seed(*c, sharedId(k), QStringLiteral("shared %1").arg(k));
        for (const QString& sql : {QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_NODEID) VALUES (?1, 'held', 'N1')"),
                                   QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 5, 1)")}) {
            auto done = c->execute(sql, {Variant::fromString(kContract)});
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
        for (int n = 0; n < 2; ++n) {
            // Each server has a state object of its own, as two processes would.
            auto observator = m_fixture.makeObservator();
            m_observators[n] = observator;
            m_servers[n] = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
            datahost::DataHostOptions options;
            options.socketPath = m_fixture.home() + QStringLiteral("/run/server%1.socket").arg(n);
            if (m_tls) {
                options.listenAddress = QHostAddress::LocalHost;
                options.tlsCertificate = m_fixture.serverCertificate();
                options.tlsKey = m_fixture.serverKey();
            }
            const Status started = m_servers[n]->start(options, {});
            ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
            ASSERT_GT(m_servers[n]->serverId(), 0);
        }
        ASSERT_NE(m_servers[0]->serverId(), m_servers[1]->serverId());
    }
    void TearDown() override
    {
        m_gate.reopen();
        for (auto& server : m_servers) {
            if (server)
                server->close();
        }
    }
    // A logged-in session through server n's socket.
    std::unique_ptr<proxy::DataCenter> sessionOn(int n)
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_servers[n]->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }
    // Carol over TLS on server n with password; null when the log-in failed, its error in refused.
    std::unique_ptr<proxy::DataCenter> carolOn(int n, const QString& password, quint32* refused = nullptr)
    {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectTls(QStringLiteral("localhost"), m_servers[n]->tlsPort(),
                                                    rpc::TlsClientSettings{m_fixture.serverCertificate(), true});
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        if (s->Login(QStringLiteral("carol"), password) != 0) {
            if (refused)
                *refused = quint32(s->ErrInfo().Number());
            return nullptr;
        }
        return s;
    }
    // The managing center of server n, for the runner (an administrator of every kind).
    std::unique_ptr<proxy::ManagingCenter> managerOn(int n)
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_servers[n]->socketPath()).ok());
        auto made = proxy::ManagingCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        auto center = std::move(made).value();
        EXPECT_EQ(center->Login(), 0) << center->ErrInfo().Description().toStdString();
        return center;
    }
    // Whether the database takes new connections, set from another database of its server (a
    // database's own connections may not refuse it).
    Status allowConnections(bool yes) { return m_gate.allow(yes); }
    // Cuts server n's registration connection while no new connection can reach the database, and
    // waits until the server has noticed.
    void cutRegistration(int n)
    {
        auto admin = m_fixture.connect();
        ASSERT_TRUE(admin);
        const Status closed = allowConnections(false);
        ASSERT_TRUE(closed.ok()) << closed.error().description.toStdString();
        auto cut = admin->queryValue(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_locks WHERE locktype = "
                                                    "'advisory' AND classid = 1364608072 AND objid = %1 AND granted")
                                         .arg(m_servers[n]->serverId()));
        ASSERT_TRUE(cut.ok()) << cut.error().description.toStdString();
        ASSERT_EQ(cut.value().toLong().valueOr(0), 1);
        ASSERT_TRUE(waitFor([&] { return !m_servers[n]->writable(); }));
    }
    static void seed(db::Database& c, const QString& id, const QString& name)
    {
        // Owned by the runner, with his forecast row (a grant copies it for the new member).
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPREVENUE, F_CREATORID) VALUES (?1, ?2, 0, 5)"),
              QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 5, 1)"),
              QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES (?1, 5)")}) {
            auto done = c.execute(sql, sql.contains(QStringLiteral("?2")) ? QList<Variant>{Variant::fromString(id),
                                                                                         Variant::fromString(name)}
                                                                        : QList<Variant>{Variant::fromString(id)});
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // One session's work on server `n`; it counts `opened` down once it holds the document open and
    // has written (or has failed), and releases the document when `release` opens.
    void work(int session, int n, int writes, Tally& tally, std::latch& opened, std::latch& release)
    {
        bool counted = false;
        const auto arrive = [&] {
            if (!counted)
                opened.count_down();
            counted = true;
        };
        const auto leave = [&] {
            arrive();
            release.wait();
        };
        write(session, n, writes, tally, arrive, leave);
        leave();
    }
    void write(int session, int n, int writes, Tally& tally, const std::function<void()>& arrive,
               const std::function<void()>& leave)
    {
        rpc::RpcClient client;
        if (!client.connectLocal(m_servers[n]->socketPath()).ok()) {
            ++tally.failures;
            return;
        }
        auto shared = std::shared_ptr<rpc::RpcClient>(&client, [](rpc::RpcClient*) {});
        auto made = proxy::DataCenter::create(shared);
        if (!made.ok()) {
            ++tally.failures;
            return;
        }
        proxy::DataCenter& s = *made.value();
        if (s.Login() != 0)
            return tally.fail(s, QStringLiteral("login"));
        auto numbers = s.SerialNo();
        auto document = s.DocBundle();
        if (document->LogOpening(kContractType, kContract) != 0)
            return tally.fail(s, QStringLiteral("open"));
        std::mt19937 random(quint32(session) * 7919u + 17u);
        QList<qint32> taken;
        for (int i = 0; i < writes; ++i) {
            switch (i % 4) {
            case 0: {
                // A new activity; every tenth together with a counter increment in one client transaction.
                const bool inTransaction = i % 40 == 0;
                const int counter = int(random() % kCounters) + 1;
                if (inTransaction && s.BeginTrans() != 0) {
                    tally.fail(s, QStringLiteral("begin"));
                    break;
                }
                const QString name = QStringLiteral("a%1-%2").arg(session).arg(i);
                bool done = s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                                     QStringLiteral("'%1', '%1', 5").arg(name))
                    == 0;
                if (done && inTransaction)
                    done = increment(s, counter);
                if (done && inTransaction)
                    done = s.CommitTrans() == 0;
                if (!done) {
                    tally.fail(s, inTransaction ? QStringLiteral("transaction") : QStringLiteral("insert"));
                    if (inTransaction)
                        (void)s.RollbackTrans();
                    break;
                }
                ++tally.inserts;
                if (inTransaction)
                    ++tally.increments[counter - 1];
                break;
            }
            case 1: {
                const int counter = int(random() % kCounters) + 1;
                if (increment(s, counter))
                    ++tally.increments[counter - 1];
                else
                    tally.fail(s, QStringLiteral("increment"));
                break;
            }
            case 2: {
                QString head;
                qint32 tail = 0;
                if (numbers->Peep(QStringLiteral("F_EPNO"), head, tail) != 0 || numbers->Increase(QStringLiteral("F_EPNO")) != 0)
                    tally.fail(s, QStringLiteral("number"));
                else
                    taken.append(tail);
                break;
            }
            case 3: {
                const QString record = sharedId(int(random() % kSharedRecords) + 1);
                if (random() % 2 == 0) {
                    if (s.ShareGrant(QStringLiteral("TBLOPPORTUNITY"), record, kMember) == 0)
                        ++tally.grants;
                    else if (quint32(s.ErrInfo().Number()) == kAlreadyMember)
                        ++tally.refusedGrants;
                    else
                        tally.fail(s, QStringLiteral("grant"));
                } else if (s.ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), record, kMember) == 0) {
                    ++tally.revokes;
                } else {
                    tally.fail(s, QStringLiteral("revoke"));
                }
                break;
            }
            }
        }
        {
            const std::lock_guard lock(tally.mutex);
            tally.numbers += taken;
        }
        arrive();
        leave();
        if (document->LogReleasing() != 0)
            tally.fail(s, QStringLiteral("release"));
        s.Logout();
    }

    static bool increment(proxy::DataCenter& s, int counter)
    {
        return s.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPREVENUE = F_OPPREVENUE + 1"), {},
                        QStringLiteral("F_OPPID = '%1'").arg(counterId(counter)))
            == 0;
    }

    DataHostFixture m_fixture;
    bool m_tls = false;
    std::array<std::shared_ptr<observa::TObservator>, 2> m_observators;
    std::array<std::unique_ptr<datahost::DataHostServer>, 2> m_servers;
    ConnectionGate m_gate{m_fixture};
};

TEST_F(TwoServersTest, FiftySessionsOnTwoServersLoseAndDoubleNothing)
{
    const int writes = writesPerSession();
    Tally tally;
    QElapsedTimer timer;
    timer.start();
    std::latch opened(kSessions);
    std::latch release(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kSessions; ++t)
        threads.emplace_back([&, t] { work(t, t % 2, writes, tally, opened, release); });
    opened.wait();
    // Every session holds the contract open as its host, each counted under its own server.
    const QString open = m_fixture.scalar(QStringLiteral("SELECT F_HOEDITINGCOUNT || '/' || F_COEDITINGCOUNT FROM TEMPCDSTATUS "
                                                         "WHERE F_HOSTRECID = '%1'")
                                              .arg(kContract));
    QStringList shares;
    for (const auto& server : m_servers)
        shares << m_fixture.scalar(QStringLiteral("SELECT COALESCE(SUM(F_COUNT), 0) FROM TEMPCDOPENING WHERE F_SERVERID = %1")
                                       .arg(server->serverId()));
    release.count_down();
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(open, QStringLiteral("%1/0").arg(kSessions));
    EXPECT_EQ(shares.join(u' '), QStringLiteral("%1 %1").arg(kSessions / 2));
    std::printf("%d sessions x %d writes on two servers: %lld ms\n", kSessions, writes,
                static_cast<long long>(timer.elapsed()));

    EXPECT_EQ(tally.failures.load(), 0) << tally.firstFailure.toStdString();
    // Inserts: each one there once.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QString::number(tally.inserts.load()));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(DISTINCT F_ACTNAME) FROM TBLACTIVITY")),
              QString::number(tally.inserts.load()));
    // Counters: every increment that succeeded, none lost; each also stamped once.
    for (int k = 1; k <= kCounters; ++k) {
        const int expected = tally.increments[k - 1].load();
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT CAST(F_OPPREVENUE AS INTEGER) || '/' || F_MDFCOUNT "
                                                  "FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'")
                                       .arg(counterId(k))),
                  QStringLiteral("%1/%1").arg(expected))
            << "counter " << k;
    }
    // Numbers: none handed out twice, the counter past all of them.
    const QSet<qint32> distinct(tally.numbers.begin(), tally.numbers.end());
    EXPECT_EQ(distinct.size(), tally.numbers.size());
    EXPECT_EQ(tally.numbers.size(), kSessions * ((writes + 1) / 4));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_NEXTTAIL FROM TBLSERIALNO WHERE F_UID = 5 AND F_FIELDNAME = 'F_EPNO'")),
              QString::number(tally.numbers.size() + 1));
    // Sharing: the member is on a record once or not at all, with exactly one forecast row while
    // he is, and the record's shared flag says so; grants that succeeded met no member.
    for (int k = 1; k <= kSharedRecords; ++k) {
        EXPECT_EQ(m_fixture.scalar(
                      QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_UID = 1) || '/' || "
                                     "(SELECT COUNT(*) FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = 1) || '/' || "
                                     "(SELECT F_SHARED FROM TBLOPPORTUNITY WHERE F_OPPID = '%1')")
                          .arg(sharedId(k))),
                  m_fixture.scalar(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(*) || '/' || COUNT(*) FROM TBLACL "
                                                  "WHERE F_RECID = '%1' AND F_UID = 1")
                                       .arg(sharedId(k))))
            << "shared record " << k;
    }
    EXPECT_GT(tally.grants.load(), 0);
    // Both servers worked, and nothing either counted outlived its sessions.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST")), QStringLiteral("2"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPCDOPENING")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_HOEDITINGCOUNT || '/' || F_COEDITINGCOUNT FROM TEMPCDSTATUS")),
              QStringLiteral("0/0"));
}

// Quotations saved at the same time through both servers each get a number of their own from the
// numbering, and one rolled back leaves no number that a later quotation repeats.
TEST_F(TwoServersTest, QuotationsSavedAtOnceThroughTwoServersNeverShareANumber)
{
    constexpr int kWriters = 8;
    constexpr int kQuotes = 20;
    std::atomic<int> saved{0};
    std::atomic<int> failures{0};
    std::latch start(kWriters);
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriters; ++t) {
        threads.emplace_back([&, t] {
            auto s = sessionOn(t % 2);
            start.arrive_and_wait();
            if (!s) {
                ++failures;
                return;
            }
            for (int i = 0; i < kQuotes; ++i) {
                const QString id = QStringLiteral("00000000-0000-0000-%1-%2").arg(t, 4, 10, QLatin1Char('0')).arg(i, 12, 10, QLatin1Char('0'));
                // Every fifth in a client transaction that is rolled back.
                const bool undone = i % 5 == 4;
                if (undone && s->BeginTrans() != 0) {
                    ++failures;
                    continue;
                }
                if (s->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLNAME"),
                              QStringLiteral("'%1', 'offer %2'").arg(id).arg(i), id)
                    != 0) {
                    ++failures;
                    if (undone)
                        (void)s->RollbackTrans();
                    continue;
                }
                if (undone) {
                    if (s->RollbackTrans() != 0)
                        ++failures;
                } else {
                    ++saved;
                }
            }
            s->Logout();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(saved.load(), kWriters * kQuotes * 4 / 5);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(DISTINCT F_QTLNO) || '/' || COUNT(F_QTLNO) || '/' || COUNT(*) "
                                              "FROM TBLQTLIST")),
              QStringLiteral("%1/%1/%1").arg(saved.load()));
}

// Contracts and proposals saved at the same time through both servers each get a number of their
// own, as quotations do.
TEST_F(TwoServersTest, ContractsAndProposalsSavedAtOnceThroughTwoServersNeverShareANumber)
{
    constexpr int kWriters = 6;
    constexpr int kDocuments = 12;
    std::atomic<int> failures{0};
    std::latch start(kWriters);
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriters; ++t) {
        threads.emplace_back([&, t] {
            auto s = sessionOn(t % 2);
            start.arrive_and_wait();
            if (!s) {
                ++failures;
                return;
            }
            for (int i = 0; i < kDocuments; ++i) {
                const QString id = QStringLiteral("00000000-0000-0001-%1-%2").arg(t, 4, 10, QLatin1Char('0')).arg(i, 12, 10, QLatin1Char('0'));
                const bool contract = (i + t) % 2 == 0;
                if (s->Insert(contract ? QStringLiteral("TBLSLCNTRCT") : QStringLiteral("TBLPROPOSAL"),
                              contract ? QStringLiteral("F_SCID, F_SCNAME") : QStringLiteral("F_PPSID, F_PPSNAME"),
                              QStringLiteral("'%1', 'deal %2'").arg(id).arg(i), id)
                    != 0)
                    ++failures;
            }
            s->Logout();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT (SELECT COUNT(DISTINCT F_SCNO) || '/' || COUNT(*) FROM TBLSLCNTRCT WHERE F_SCNAME LIKE 'deal %') "
                                              "|| ' ' || (SELECT COUNT(DISTINCT F_PPSNO) || '/' || COUNT(*) FROM TBLPROPOSAL "
                                              "WHERE F_PPSNAME LIKE 'deal %')")),
              QStringLiteral("%1/%1 %1/%1").arg(kWriters * kDocuments / 2));
}

// A server whose registration's connection is cut stops taking writes, with the reason, while no new
// connection can reach the database; once one can, it registers again under its id, and the other
// server's open counts are as they were.
TEST_F(TwoServersTest, AServerThatLosesItsRegistrationRefusesWritesUntilItRegistersAgain)
{
    auto onA = sessionOn(0);
    auto onB = sessionOn(1);
    ASSERT_TRUE(onA && onB);
    auto document = onB->DocBundle();
    ASSERT_EQ(document->LogOpening(kContractType, kContract), 0) << onB->ErrInfo().Description().toStdString();
    const QString countsOfB = QStringLiteral("SELECT (SELECT COALESCE(SUM(F_COUNT), 0) FROM TEMPCDOPENING WHERE F_SERVERID = %1) "
                                             "|| '/' || (SELECT F_HOEDITINGCOUNT FROM TEMPCDSTATUS WHERE F_HOSTRECID = '%2')")
                                  .arg(m_servers[1]->serverId())
                                  .arg(kContract);
    ASSERT_EQ(m_fixture.scalar(countsOfB), QStringLiteral("1/1"));
    const qint32 idA = m_servers[0]->serverId();
    const auto insert = [](proxy::DataCenter& s, const QString& name) {
        return s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                        QStringLiteral("'%1', '%1', 5").arg(name));
    };

    ASSERT_NO_FATAL_FAILURE(cutRegistration(0));
    EXPECT_EQ(insert(*onA, QStringLiteral("while lost")), -1);
    EXPECT_EQ(quint32(onA->ErrInfo().Number()), 0x80040380u) << onA->ErrInfo().Description().toStdString();
    EXPECT_EQ(onA->BeginTrans(), -1);
    EXPECT_EQ(insert(*onB, QStringLiteral("on B")), 0) << "the other server writes on";

    // The database takes connections again: A registers again under the same id.
    ASSERT_TRUE(allowConnections(true).ok());
    ASSERT_TRUE(waitFor([&] { return m_servers[0]->writable(); }));
    EXPECT_EQ(m_servers[0]->serverId(), idA);
    EXPECT_EQ(insert(*onA, QStringLiteral("again")), 0) << onA->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = 'while lost'")),
              QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(countsOfB), QStringLiteral("1/1")) << "B's openings are B's still";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST")), QStringLiteral("2"));
    EXPECT_EQ(document->LogReleasing(), 0);
}

// A server whose registration was taken back by another while it was away serves no more: every
// call answers why, rather than counting under a registration nobody keeps.
TEST_F(TwoServersTest, AServerThatCannotRegisterAgainServesNoMore)
{
    auto onA = sessionOn(0);
    ASSERT_TRUE(onA);
    auto admin = m_fixture.connect();
    ASSERT_TRUE(admin);
    ASSERT_NO_FATAL_FAILURE(cutRegistration(0));
    // A server that started meanwhile took the registration for gone.
    ASSERT_TRUE(admin->execute(QStringLiteral("DELETE FROM TEMPDATAHOST WHERE F_SERVERID = %1").arg(m_servers[0]->serverId())).ok());
    ASSERT_TRUE(allowConnections(true).ok());
    Recordset rs;
    const auto refused = [&] {
        return onA->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM TBLUSER")) == -1
            && quint32(onA->ErrInfo().Number()) == 0x80040381u;
    };
    EXPECT_TRUE(waitFor(refused)) << onA->ErrInfo().Description().toStdString();
    EXPECT_FALSE(m_servers[0]->writable());
}

// How long after now probe first answered expected, polled; -1 when it had not after withinMs() (its
// last answer in last).
qint64 seenAfter(const std::function<QString()>& probe, const QString& expected, QString& last)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const qint64 asked = waited.elapsed();
        last = probe();
        if (last == expected)
            return asked;
        if (waited.elapsed() > withinMs())
            return -1;
        QThread::msleep(20);
    }
}

QString hex(quint32 number)
{
    return QStringLiteral("error %1").arg(number, 0, 16);
}

// Every kind of administration write made through server 0, the system manager's own move of an audit
// rule (a client update of TBLRECAUTH_U) among them, holds within a second on server 1: for carol's TLS
// session open there (and on server 0), at the calls that answer from the user list without the
// session's frame (PermissionOn, RolesMask, ModuleAuthorities, UID of MyInfo) as at those within it
// (the audit rule of a submission), and for a new log-in of hers there. Each case goes on from the one
// before.
TEST_F(TwoServersTest, EveryAdministrationWriteHoldsOnTheOtherServerWithinASecond)
{
    if (!m_tls)
        GTEST_SKIP() << "no test certificate could be made (the openssl program is missing or failed)";
    constexpr qint32 kRole = 8;
    constexpr qint32 kAuditRuleManager = 0x100; // the module right to assign audit rules
    const QString given = QStringLiteral("Given on A 2026!");
    for (const QString& sql :
         {QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 5").arg(kEveryAdminRight | kAuditRuleManager),
          QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX = 1").arg(0x7 | kAllBrowse).arg(kCarol),
          QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (%1, 'browsers')").arg(kRole),
          QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = %1 WHERE F_RMASK = %2 AND F_RECTYPEIDX = 1").arg(kAllBrowse).arg(kRole),
          QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('R1', 'First', ''), "
                         "('R2', 'Second', '')"),
          QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) VALUES "
                         "('R1-S1', 'R1', 65537, 'Step', 1), ('R2-S1', 'R2', 65537, 'Step', 1)"),
          QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) VALUES "
                         "('R1-A1', 'R1-S1', 131072, 1, %1), ('R2-A1', 'R2-S1', 131072, 1, %1)").arg(kBob),
          QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R1' WHERE F_UID = %1 AND F_RECTYPEIDX = %2")
              .arg(kCarol)
              .arg(observa::ertQuotation)})
        ASSERT_TRUE(m_fixture.execute(sql)) << sql.toStdString() << ": " << m_fixture.error().description.toStdString();

    auto manager = managerOn(0);
    auto systemManager = sessionOn(0); // the system manager's own data session
    ASSERT_TRUE(manager && systemManager);
    auto users = manager->Users();
    ASSERT_TRUE(users);
    std::array<std::unique_ptr<proxy::DataCenter>, 2> open{carolOn(0, kCarolPassword), carolOn(1, kCarolPassword)};
    ASSERT_TRUE(open[0] && open[1]);

    using Probe = std::function<QString(proxy::DataCenter&)>;
    // One answer of the session's MyInfo, as a number or the error it met.
    const auto myInfo = [](proxy::DataCenter& s, const std::function<Result<qint32>(proxy::PersonalInformation&)>& ask) {
        const auto info = s.MyInfo();
        if (!info)
            return hex(quint32(s.ErrInfo().Number()));
        const auto answer = ask(*info);
        return answer.ok() ? QString::number(answer.value()) : hex(answer.error().number);
    };
    const auto permission = [&](proxy::DataCenter& s) {
        return myInfo(s, [](proxy::PersonalInformation& i) { return i.PermissionOn(1, 4, 1); });
    };
    int submitted = 0;
    // The rule a new quotation of carol's is submitted under.
    const Probe auditRule = [&](proxy::DataCenter& s) {
        const QString id = QStringLiteral("Q0000000-0000-0000-0000-%1").arg(++submitted, 12, 10, QLatin1Char('0'));
        if (!m_fixture.execute(QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME) VALUES ('%1', 'Offer')").arg(id))
            || !m_fixture.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                      .arg(id)
                                      .arg(kCarol)))
            return QStringLiteral("no quotation");
        if (s.RequestAuditing(QStringLiteral("TBLQTLIST"), id) != 0)
            return hex(quint32(s.ErrInfo().Number()));
        return m_fixture.scalar(QStringLiteral("SELECT F_AUDITRULEID FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(id));
    };
    const Probe uid = [&](proxy::DataCenter& s) {
        return myInfo(s, [](proxy::PersonalInformation& i) { return i.UID(); });
    };
    const QString enabled = QString::number(observa::psEnabled);
    const QString disabled = QString::number(observa::psDisabled);
    QString password = kCarolPassword;

    struct AdminWrite {
        const char* what;
        std::function<qint32()> write;
        Probe seen;          // what one of carol's sessions shows
        QString after;       // ... once the write holds
        QString openAfter;   // ... her open sessions, where they show something else (empty: the same)
        QString newPassword; // the password a new log-in gives from then on (when the write sets one)
    };
    const std::vector<AdminWrite> writes{
        {"additional record authorities", [&] { return users->SetAdditionalRecordAuthorities(kCarol, 1, 0x000507); },
         permission, disabled, {}, {}},
        {"role membership", [&] { return users->AddToRole(kCarol, kRole); },
         [&](proxy::DataCenter& s) {
             return myInfo(s, [](proxy::PersonalInformation& i) { return i.RolesMask(); }) + u'/' + permission(s);
         },
         QStringLiteral("%1/%2").arg(kRole).arg(enabled), {}, {}},
        {"module authorities", [&] { return users->SetAdditionalModuleAuthorities(kCarol, 0x1); },
         [&](proxy::DataCenter& s) {
             return myInfo(s, [](proxy::PersonalInformation& i) -> Result<qint32> {
                 auto modules = i.ModuleAuthorities();
                 return modules.ok() ? Result<qint32>(modules.value() & 0x1) : modules;
             });
         },
         QStringLiteral("1"), {}, {}},
        {"audit rule moved by the system manager's own update",
         [&] {
             return systemManager->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R2'"), {},
                                          QStringLiteral("F_UID = %1 AND F_RECTYPEIDX = %2").arg(kCarol).arg(observa::ertQuotation));
         },
         auditRule, QStringLiteral("R2"), {}, {}},
        // A new log-in needs the given password and is then held to change it; an open session keeps
        // its log-in.
        {"one-time password", [&] { return users->SetOneTimePassword(kCarol, given); }, uid, hex(kPasswordMustChange),
         QString::number(kCarol), given},
        {"deactivation", [&] { return users->Deactivate(kCarol); }, uid, hex(kInactiveUser), {}, {}},
    };
    for (const AdminWrite& w : writes) {
        SCOPED_TRACE(w.what);
        const auto newLogin = [&](const QString& with) {
            quint32 refused = 0;
            auto s = carolOn(1, with, &refused);
            return s ? w.seen(*s) : hex(refused);
        };
        ASSERT_NE(newLogin(password).toStdString(), w.after.toStdString()) << "the case changes something";
        const QString openAfter = w.openAfter.isEmpty() ? w.after : w.openAfter;
        ASSERT_EQ(w.write(), 0) << manager->ErrInfo().Description().toStdString() << " / "
                                << systemManager->ErrInfo().Description().toStdString();
        const QString old = password;
        if (!w.newPassword.isEmpty())
            password = w.newPassword;
        QString last;
        const qint64 onOther = seenAfter([&] { return w.seen(*open[1]); }, openAfter, last);
        EXPECT_GE(onOther, 0) << "the open session on the other server still shows " << last.toStdString() << " after "
                              << withinMs() << " ms (stretched for this run's load)";
        EXPECT_GE(seenAfter([&] { return w.seen(*open[0]); }, openAfter, last), 0)
            << "the open session on the same server still shows " << last.toStdString();
        const qint64 loggedIn = seenAfter([&] { return newLogin(password); }, w.after, last);
        EXPECT_GE(loggedIn, 0) << "a new log-in on the other server shows " << last.toStdString();
        if (old != password) {
            EXPECT_EQ(newLogin(old), hex(kWrongPassword)) << "the old password";
        }
        std::printf("%-55s open session on the other server %4lld ms, new log-in there %4lld ms\n", w.what,
                    static_cast<long long>(onOther), static_cast<long long>(loggedIn));
    }
}

// A message for a user whose client receives on the other server arrives there while he is connected,
// carried by the database's notice, and is not kept.
TEST_F(TwoServersTest, AMessageSentOnOneServerArrivesLiveOnTheOther)
{
    if (!m_tls)
        GTEST_SKIP() << "no test certificate could be made (the openssl program is missing or failed)";
    datahost::NotificationCenter::resetAll();
    auto carol = carolOn(1, kCarolPassword);
    ASSERT_TRUE(carol);
    ASSERT_EQ(carol->ReceiveNotifications(), 0) << carol->ErrInfo().Description().toStdString();
    ASSERT_TRUE(waitFor([&] { return m_observators[1]->listening(); }));
    auto runner = sessionOn(0);
    ASSERT_TRUE(runner);
    const auto stored = [&] { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLNOTICE")); };
    for (const QString& text : {QStringLiteral("first across"), QStringLiteral("second across")}) {
        SCOPED_TRACE(text.toStdString());
        QElapsedTimer taken;
        taken.start();
        ASSERT_EQ(runner->SendNotification(QStringLiteral("carol"), text), 0) << runner->ErrInfo().Description().toStdString();
        QList<proxy::DataCenter::Notification> got;
        while (got.isEmpty() && taken.elapsed() < 5000) {
            got = carol->TakeNotifications();
            if (got.isEmpty())
                QThread::msleep(10);
        }
        const qint64 arrived = taken.elapsed();
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].text, text);
        EXPECT_EQ(got[0].senderName, QStringLiteral("Runner"));
        EXPECT_LT(arrived, withinMs()) << "carried at once, not at her next log-in (bound stretched by "
                                       << qv::testing::timeScale() << " for this run's load)";
        // The other server takes the row after it handed the message on, so the client may hold the
        // message a moment before the row is gone.
        EXPECT_TRUE(waitFor([&] { return stored() == QStringLiteral("0"); })) << "a message handed on is not kept";
        std::printf("a message sent on one server reached the other's client in %lld ms\n", static_cast<long long>(arrived));
    }
    // One for a user who receives nowhere waits for him, as before.
    ASSERT_EQ(runner->SendNotification(QStringLiteral("bob"), QStringLiteral("later")), 0);
    QThread::msleep(300);
    EXPECT_EQ(stored(), QStringLiteral("1"));
}

// Failed log-ins are the database's: two state objects over the one database, as two data servers
// would hold, each with its own process memory wiped between calls. Ten wrong passwords split five
// and five over the two lock the account on both; the lock outlives a restart of both; an
// administrator's unlock through one lets the right password in through the other.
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
        m_gate.reopen();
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

    // Carol may browse every account; alice owns X1, which carol reaches only through that right.
    void giveCarolEveryAccount()
    {
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND "
                                                     "F_RECTYPEIDX = 1")
                                          .arg(0x7 | kAllBrowse)
                                          .arg(kCarol)));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCNAME) VALUES ('X1', 'Alice''s')")));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('X1', 1, 1)")));
        restart();
    }
    // Until server n has read its users and rights again after a write through the other: by the
    // database's notice, or by its look at the state number when no notice came, however long
    // either takes on this machine.
    bool readAgain(int n, quint64 before)
    {
        const auto& server = m_servers[n];
        return waitFor([&] {
            (void)server->RefreshIfChanged();
            return server->rightsGeneration() > before;
        });
    }
    static int seesX1(DataCenter& session)
    {
        Recordset rs;
        if (session.OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID = 'X1'")) != 0)
            return -1;
        return rs.recordCount();
    }

    DataHostFixture m_fixture;
    std::array<std::shared_ptr<observa::TObservator>, 2> m_servers;
    ConnectionGate m_gate{m_fixture};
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

// Rights and activity changed through one server hold on the other at its sessions' next call: a
// browse right taken away hides the rows it reached and PermissionOn says so; a user made inactive
// is refused at his next call, his open transaction rolled back, and cannot log in on either.
TEST_F(SharedLoginsTest, ChangesThroughOneServerHoldOnTheOtherAtTheNextCall)
{
    ASSERT_NO_FATAL_FAILURE(giveCarolEveryAccount());
    CallerIdentity caller = CallerIdentity::network();
    caller.peer = QStringLiteral("tls 192.0.2.30");
    auto onB = m_servers[1];
    DataCenter carol(caller, [onB] { return onB; });
    ASSERT_EQ(carol.Login(QStringLiteral("carol"), kCarolPassword), 0) << carol.ErrInfo()->Description().toStdString();
    const auto seesX1 = [&] { return SharedLoginsTest::seesX1(carol); };
    ASSERT_EQ(seesX1(), 1);
    ASSERT_EQ(carol.MyInfo()->PermissionOn(1, 4, 1).valueOr(observa::psUnknown), observa::psEnabled);

    auto onA = m_servers[0];
    ManagingCenter admin(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                         [onA] { return onA; });
    ASSERT_EQ(admin.Login(), 0) << admin.ErrInfo()->Description().toStdString();
    quint64 before = onB->rightsGeneration();
    ASSERT_EQ(admin.Users()->SetAdditionalRecordAuthorities(kCarol, 1, 0x7), 0)
        << admin.ErrInfo()->Description().toStdString();
    ASSERT_TRUE(readAgain(1, before));
    EXPECT_EQ(seesX1(), 0) << "the next call reads within the new rights";
    EXPECT_EQ(carol.MyInfo()->PermissionOn(1, 4, 1).valueOr(observa::psUnknown), observa::psDisabled);

    // Made inactive through A while a transaction is open on B.
    ASSERT_EQ(carol.BeginTrans(), 0);
    ASSERT_EQ(carol.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                           QStringLiteral("'A1', 'pending', %1").arg(kCarol)),
              0)
        << carol.ErrInfo()->Description().toStdString();
    before = onB->rightsGeneration();
    ASSERT_EQ(admin.Users()->Deactivate(kCarol), 0) << admin.ErrInfo()->Description().toStdString();
    ASSERT_TRUE(readAgain(1, before));
    EXPECT_EQ(carol.CommitTrans(), -1);
    EXPECT_EQ(quint32(carol.ErrInfo()->Number()), 0x8004028Au) << carol.ErrInfo()->Description().toStdString();
    // The words name her account, as the refused login does.
    EXPECT_EQ(carol.ErrInfo()->Description(), QStringLiteral("User TESTHOST\\carol is not an active user account."));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTID = 'A1'")), QStringLiteral("0"));
    EXPECT_EQ(seesX1(), -1);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(login(n, kCarolPassword), 0x8004028Au) << "server " << n;
}

// A role's record word set through one server holds for the role's members on the other at their
// next call: carol, a member, browses every account once the role grants it and no more once the
// role's word is taken back.
TEST_F(SharedLoginsTest, ARoleWordSetThroughOneServerHoldsForItsMembersOnTheOther)
{
    ASSERT_NO_FATAL_FAILURE(giveCarolEveryAccount());
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (8, 'sellers')")));
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 8 WHERE F_UID = %1").arg(kCarol)));
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = 7 WHERE F_UID = %1 "
                                                 "AND F_RECTYPEIDX = 1")
                                      .arg(kCarol)));
    restart();
    CallerIdentity caller = CallerIdentity::network();
    caller.peer = QStringLiteral("tls 192.0.2.31");
    auto onB = m_servers[1];
    DataCenter carol(caller, [onB] { return onB; });
    ASSERT_EQ(carol.Login(QStringLiteral("carol"), kCarolPassword), 0) << carol.ErrInfo()->Description().toStdString();
    ASSERT_EQ(seesX1(carol), 0);

    auto onA = m_servers[0];
    ManagingCenter admin(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                         [onA] { return onA; });
    ASSERT_EQ(admin.Login(), 0) << admin.ErrInfo()->Description().toStdString();
    for (const auto& [word, sees, permission] :
         {std::tuple{kAllBrowse, 1, observa::psEnabled}, std::tuple{0, 0, observa::psDisabled}}) {
        const quint64 before = onB->rightsGeneration();
        ASSERT_EQ(admin.Roles()->SetRecordAuthorities(8, 1, word), 0) << admin.ErrInfo()->Description().toStdString();
        ASSERT_TRUE(readAgain(1, before)) << "role word " << word;
        EXPECT_EQ(seesX1(carol), sees) << "role word " << word;
        EXPECT_EQ(carol.MyInfo()->PermissionOn(1, 4, 1).valueOr(observa::psUnknown), permission) << "role word " << word;
    }
}

// Teams, audit rules with their levels and the quota rights written by a session's general writes
// on one server move the state version: the other server reads its users and rights again at its
// sessions' next call, as after any administration write.
TEST_F(SharedLoginsTest, TeamsAuditRulesAndQuotaRightsWrittenThroughOneServerAreReadAgainOnTheOther)
{
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kEveryAdminRight | 0x100)));
    restart();
    CallerIdentity caller = CallerIdentity::network();
    caller.peer = QStringLiteral("tls 192.0.2.32");
    auto onB = m_servers[1];
    DataCenter carol(caller, [onB] { return onB; });
    ASSERT_EQ(carol.Login(QStringLiteral("carol"), kCarolPassword), 0) << carol.ErrInfo()->Description().toStdString();
    auto onA = m_servers[0];
    DataCenter alice(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")}, [onA] { return onA; });
    ASSERT_EQ(alice.Login({}, {}), 0) << alice.ErrInfo()->Description().toStdString();
    const struct {
        const char* what;
        std::function<qint32()> write;
    } writes[] = {
        {"new team", [&] { return alice.Insert(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID, F_TEAMNAME"), QStringLiteral("12, 'Field'"), QStringLiteral("12")); }},
        {"team renamed", [&] { return alice.Update(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMNAME = 'Field II'"), {}, QStringLiteral("F_TEAMID = 12")); }},
        {"new audit rule", [&] { return alice.Insert(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME"), QStringLiteral("'R9', 'Desk'"), QStringLiteral("R9")); }},
        {"new level", [&] { return alice.Insert(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO"), QStringLiteral("'R9-S1', 'R9', 65537, 1"), {}); }},
        {"quota right", [&] { return alice.Insert(QStringLiteral("TBLSLQTAUTH"), QStringLiteral("F_UID, F_TEAMID, F_MNGTEAM"), QStringLiteral("%1, 2, 1").arg(kCarol), {}); }},
        {"team deleted", [&] { return alice.Delete(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID = 12")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const quint64 before = onB->rightsGeneration();
        ASSERT_EQ(w.write(), 0) << alice.ErrInfo()->Description().toStdString();
        // Carol's calls are the ones that make the server look; the bound is for a busy machine.
        EXPECT_TRUE(waitFor([&] { return seesX1(carol) >= 0 && onB->rightsGeneration() > before; }))
            << "the other server kept its users and rights: " << carol.ErrInfo()->Description().toStdString();
    }
}

// A password changed through one server is the one that opens a session on the other, and the old
// one no longer does.
TEST_F(SharedLoginsTest, APasswordChangedThroughOneServerHoldsOnTheOther)
{
    const QString changed = QStringLiteral("Changed-on-A 2026!");
    {
        auto onA = m_servers[0];
        CallerIdentity caller = CallerIdentity::network();
        caller.peer = QStringLiteral("tls 192.0.2.40");
        DataCenter carol(caller, [onA] { return onA; });
        ASSERT_EQ(carol.Login(QStringLiteral("carol"), kCarolPassword), 0) << carol.ErrInfo()->Description().toStdString();
        ASSERT_EQ(carol.ChangePassword(kCarolPassword, changed), 0) << carol.ErrInfo()->Description().toStdString();
        (void)carol.Logout();
    }
    EXPECT_EQ(login(1, changed), 0u);
    EXPECT_EQ(login(1, kCarolPassword), kWrongPassword);
    EXPECT_EQ(login(0, changed), 0u);
}

// While a server listens, another server's change reaches it by the database's notice, well before
// its ten-second look at the state number; with its listener cut and no new connection to be had,
// it reads the number again at every half second, and it listens again once it can.
TEST_F(SharedLoginsTest, ANoticeCarriesAChangeAtOnceAndTheNumberServesWhileNoticesAreCut)
{
    ASSERT_NO_FATAL_FAILURE(giveCarolEveryAccount());
    CallerIdentity caller = CallerIdentity::network();
    caller.peer = QStringLiteral("tls 192.0.2.31");
    auto onB = m_servers[1];
    DataCenter carol(caller, [onB] { return onB; });
    ASSERT_EQ(carol.Login(QStringLiteral("carol"), kCarolPassword), 0) << carol.ErrInfo()->Description().toStdString();
    ASSERT_TRUE(waitFor([&] { return onB->listening(); }));
    ASSERT_EQ(seesX1(carol), 1); // this call takes up the start's own look at the number

    auto onA = m_servers[0];
    ManagingCenter admin(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                         [onA] { return onA; });
    ASSERT_EQ(admin.Login(), 0) << admin.ErrInfo()->Description().toStdString();
    QElapsedTimer taken;
    taken.start();
    ASSERT_EQ(admin.Users()->SetAdditionalRecordAuthorities(kCarol, 1, 0x7), 0)
        << admin.ErrInfo()->Description().toStdString();
    EXPECT_TRUE(waitFor([&] { return seesX1(carol) == 0; }));
    EXPECT_LT(taken.elapsed(), qv::testing::scaledMs(observa::TObservator::kListenedStateCheckMs / 2))
        << "carried by the notice (bound stretched by " << qv::testing::timeScale() << " for this run's load)";

    // The listeners' connections end while the database takes no new ones.
    auto raw = m_fixture.connect();
    ASSERT_TRUE(raw);
    ASSERT_TRUE(m_gate.allow(false).ok());
    auto cut = raw->queryValue(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                                              "datname = current_database() AND query = 'LISTEN qv_state'"));
    ASSERT_TRUE(cut.ok()) << cut.error().description.toStdString();
    EXPECT_GE(cut.value().toLong().valueOr(0), 1);
    ASSERT_TRUE(waitFor([&] { return !onB->listening(); }));
    ASSERT_EQ(seesX1(carol), 0);
    // A change nobody hears of: the right given back, the number raised, as another server would.
    ASSERT_TRUE(raw->execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX = 1")
                                 .arg(0x7 | kAllBrowse)
                                 .arg(kCarol))
                    .ok());
    ASSERT_TRUE(raw->execute(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1")).ok());
    QThread::msleep(observa::TObservator::kStateCheckMs + 100);
    EXPECT_EQ(seesX1(carol), 1) << "read from the number";

    ASSERT_TRUE(m_gate.allow(true).ok());
    EXPECT_TRUE(waitFor([&] { return onB->listening(); })) << "listens again";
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
