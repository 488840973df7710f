// Two data servers on one PostgreSQL database whose connections the database server drops: the whole
// server stopped as an administrator stops it (pg_ctl stop -m fast) and started again, and one
// session's connection killed by an administrator (pg_terminate_backend). Sessions signed in before
// go on without signing in again; a transaction open at the time is gone, says so and leaves nothing;
// calls while the database is away are refused at once; the log says it once per server.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "pgtestserver.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "proxy/datacenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include "timescale.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kRegistrationLost = 0x80040380u;
constexpr quint32 kTransactionLost = 0x80040382u;
constexpr quint32 kTransactionAborted = 0x800402BFu;
constexpr quint32 kInactiveUser = 0x8004028Au;
// Two seconds on a quiet machine; stretched for the build and the run's load (timescale.h).
const qint64 kRecoveryLimitMs = qv::testing::scaledMs(2000);

// The bound is for a busy machine: what is awaited comes in milliseconds on a quiet one.
bool waitFor(const std::function<bool()>& condition, int ms = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < ms)
        QThread::msleep(10);
    return condition();
}

// The warnings the servers write while a test runs.
struct Log {
    std::mutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
};
Log g_log;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        const std::lock_guard lock(g_log.mutex);
        g_log.lines << text;
    }
    if (g_log.previous)
        g_log.previous(type, context, text);
}

class PgRestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        m_pg = server;
        ASSERT_EQ(m_fixture.backend(), db::Backend::Postgres);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        for (int n = 0; n < 2; ++n) {
            // Each server has a state object of its own, as two processes would.
            m_observators[n] = m_fixture.makeObservator();
            auto observator = m_observators[n];
            m_servers[n] = std::make_unique<DataHostServer>([observator] { return observator; });
            DataHostOptions options;
            options.socketPath = m_fixture.home() + QStringLiteral("/run/server%1.socket").arg(n);
            const Status started = m_servers[n]->start(options, {});
            ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        }
        m_ids = {m_servers[0]->serverId(), m_servers[1]->serverId()};
        {
            const std::lock_guard lock(g_log.mutex);
            g_log.lines.clear();
        }
        g_log.previous = qInstallMessageHandler(recordMessage);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_log.previous);
        g_log.previous = nullptr;
        if (m_pg)
            (void)m_pg->startAgain(); // a test that failed while the server was stopped
        for (auto& server : m_servers) {
            if (server)
                server->close();
        }
    }

    struct Session {
        std::shared_ptr<rpc::RpcClient> client;
        std::unique_ptr<proxy::DataCenter> center;
        proxy::DataCenter* operator->() const { return center.get(); }
        [[nodiscard]] quint32 error() const { return quint32(center->ErrInfo().Number()); }
        [[nodiscard]] std::string why() const { return center->ErrInfo().Description().toStdString(); }
    };
    // A signed-in session through server n's socket.
    Session sessionOn(int n)
    {
        Session s;
        s.client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(s.client->connectLocal(m_servers[n]->socketPath()).ok());
        auto made = proxy::DataCenter::create(s.client);
        EXPECT_TRUE(made.ok());
        if (made.ok()) {
            s.center = std::move(made).value();
            EXPECT_EQ(s.center->Login(), 0) << s.why();
        }
        return s;
    }
    // A new activity named name (names repeat, ids do not).
    qint32 insert(const Session& s, const QString& name)
    {
        return s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                         QStringLiteral("'A%1', '%2', 5").arg(++m_activities).arg(name));
    }
    static qint32 read(const Session& s)
    {
        Recordset rows;
        return s->OpenRecordsetByString(rows, QStringLiteral("SELECT F_UID FROM TBLUSER"));
    }
    QString count(const QString& name)
    {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = '%1'").arg(name));
    }
    // The database's connections that are neither the test's own nor a state object's listener
    // (asked on the fixture's connection, which the test keeps open).
    QSet<qint64> sessionConnections()
    {
        db::Database* admin = m_fixture.connection();
        EXPECT_TRUE(admin);
        QSet<qint64> pids;
        if (!admin)
            return pids;
        auto rows = admin->query(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                                "AND pid <> pg_backend_pid() AND query <> 'LISTEN qv_state'"));
        EXPECT_TRUE(rows.ok());
        for (int row = 0; rows.ok() && row < rows.value().recordCount(); ++row)
            pids.insert(rows.value().value(row, 0).toLong().valueOr(0));
        return pids;
    }
    // The database connection that holds the one transaction open now (the data servers lend a
    // session a connection for a call and keep it with the session while its transaction is open).
    qint64 holdingTransaction()
    {
        auto admin = m_fixture.connect();
        EXPECT_TRUE(admin);
        if (!admin)
            return 0;
        auto rows = admin->query(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                                "AND pid <> pg_backend_pid() AND state LIKE 'idle in transaction%'"));
        EXPECT_TRUE(rows.ok());
        EXPECT_EQ(rows.ok() ? rows.value().recordCount() : -1, 1);
        return rows.ok() && rows.value().recordCount() == 1 ? rows.value().value(0, 0).toLong().valueOr(0) : 0;
    }
    // The connection an idle session's next call takes: the one it gave back last (found through a
    // transaction of its own, rolled back), when no other session of its server called since.
    qint64 nextConnectionOf(const Session& s)
    {
        EXPECT_EQ(s->BeginTrans(), 0) << s.why();
        const qint64 pid = holdingTransaction();
        EXPECT_EQ(s->RollbackTrans(), 0) << s.why();
        return pid;
    }
    static int linesWith(const QString& part)
    {
        const std::lock_guard lock(g_log.mutex);
        return int(std::count_if(g_log.lines.cbegin(), g_log.lines.cend(),
                                 [&](const QString& line) { return line.contains(part); }));
    }

    DataHostFixture m_fixture;
    pg::testing::PgTestServer* m_pg = nullptr;
    std::array<std::shared_ptr<observa::TObservator>, 2> m_observators;
    std::array<std::unique_ptr<DataHostServer>, 2> m_servers;
    std::array<qint32, 2> m_ids{};
    int m_activities = 0;
};

// Writers and an idle session on each server and one with an open transaction; the database server
// stopped for two seconds. Every old session's next read and write succeed within 2 s of its return,
// on both servers alike; the open transaction answers its loss at commit and leaves nothing; users
// and rights are read again on the state version after the restart.
TEST_F(PgRestartTest, SessionsOfBothServersWorkAgainAfterTheDatabaseServerRestarts)
{
    struct Old {
        Session session;
        int server = 0;
        QString label;
        qint64 readMs = -1;
        qint64 writeMs = -1;
    };
    std::vector<Old> old;
    for (int n = 0; n < 2; ++n) {
        for (int k = 0; k < 3; ++k)
            old.push_back(
                Old{sessionOn(n), n, QStringLiteral("%1 on server %2").arg(k == 2 ? "idle" : "writer").arg(n)});
    }
    Session pending = sessionOn(0);
    Session abandoned = sessionOn(1);
    for (const Old& o : old) {
        ASSERT_TRUE(o.session.center);
        ASSERT_EQ(insert(o.session, QStringLiteral("before")), 0) << o.session.why();
    }
    ASSERT_EQ(pending->BeginTrans(), 0) << pending.why();
    ASSERT_EQ(insert(pending, QStringLiteral("across")), 0) << pending.why();
    ASSERT_EQ(abandoned->BeginTrans(), 0) << abandoned.why();
    ASSERT_EQ(insert(abandoned, QStringLiteral("abandoned")), 0) << abandoned.why();

    ASSERT_EQ(m_pg->stop(), QString());
    // While it is away: refused at once with the server's word, nothing answered as done.
    qint64 slowestRefusalMs = 0;
    int refused = 0;
    for (int round = 0; round < 5; ++round) {
        for (const Old& o : old) {
            if (o.label.startsWith(QLatin1String("idle")))
                continue;
            for (const bool writing : {true, false}) {
                QElapsedTimer call;
                call.start();
                const qint32 answer = writing ? insert(o.session, QStringLiteral("while away")) : read(o.session);
                slowestRefusalMs = std::max(slowestRefusalMs, call.elapsed());
                EXPECT_EQ(answer, -1) << qPrintable(o.label);
                EXPECT_EQ(o.session.error(), kRegistrationLost) << qPrintable(o.label) << ": " << o.session.why();
                ++refused;
            }
        }
        QThread::msleep(100);
    }
    EXPECT_LT(slowestRefusalMs, qv::testing::scaledMs(200));
    // A rollback asked for while the database is away is done: nothing of the transaction is left.
    EXPECT_EQ(abandoned->RollbackTrans(), 0) << abandoned.why();
    EXPECT_FALSE(abandoned->InTransaction());
    for (int n = 0; n < 2; ++n)
        EXPECT_TRUE(waitFor([&] { return !m_servers[n]->writable(); })) << "server " << n;
    QThread::msleep(1500);

    ASSERT_EQ(m_pg->startAgain(), QString());
    QElapsedTimer back;
    back.start();
    while (back.elapsed() < 10000
           && std::any_of(old.cbegin(), old.cend(), [](const Old& o) { return o.readMs < 0 || o.writeMs < 0; })) {
        for (Old& o : old) {
            if (o.readMs < 0 && read(o.session) == 0)
                o.readMs = back.elapsed();
            if (o.writeMs < 0 && insert(o.session, QStringLiteral("after")) == 0)
                o.writeMs = back.elapsed();
        }
        QThread::msleep(10);
    }
    for (const Old& o : old) {
        std::cout << "[ recovery ] " << qPrintable(o.label) << ": first read " << o.readMs << " ms, first write "
                  << o.writeMs << " ms after the database server took connections again\n";
        EXPECT_GE(o.readMs, 0) << qPrintable(o.label) << ": " << o.session.why();
        EXPECT_GE(o.writeMs, 0) << qPrintable(o.label) << ": " << o.session.why();
        EXPECT_LE(o.readMs, kRecoveryLimitMs) << qPrintable(o.label);
        EXPECT_LE(o.writeMs, kRecoveryLimitMs) << qPrintable(o.label);
    }
    std::cout << "[ outage   ] " << refused << " calls refused, the slowest in " << slowestRefusalMs << " ms\n";
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(m_servers[n]->writable()) << "server " << n;
        EXPECT_EQ(m_servers[n]->serverId(), m_ids[n]) << "registered again under its id";
    }

    // The transaction went with its connection: its commit says so, and nothing of it is there.
    EXPECT_EQ(pending->CommitTrans(), -1);
    EXPECT_EQ(pending.error(), kTransactionLost) << pending.why();
    EXPECT_EQ(insert(pending, QStringLiteral("into the lost one")), -1) << "nothing joins it";
    EXPECT_EQ(pending.error(), kTransactionLost) << pending.why();
    EXPECT_EQ(pending->RollbackTrans(), 0) << pending.why();
    EXPECT_EQ(insert(pending, QStringLiteral("after")), 0) << pending.why();
    EXPECT_EQ(insert(abandoned, QStringLiteral("after")), 0) << abandoned.why();
    EXPECT_EQ(count(QStringLiteral("abandoned")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("across")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("into the lost one")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("while away")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("before")), QStringLiteral("6"));
    EXPECT_EQ(count(QStringLiteral("after")), QStringLiteral("8"));

    // One line per server says the database went away, however many calls were refused.
    EXPECT_EQ(linesWith(QStringLiteral("lost the connection of registration")), 2);
    {
        const std::lock_guard lock(g_log.mutex);
        EXPECT_LE(g_log.lines.size(), 10) << g_log.lines.join(u'\n').toStdString();
    }

    // Users and rights are the state objects', read again on their new connections: the user made
    // inactive behind both servers' backs is refused on both at the next look at the state version.
    auto admin = m_fixture.connect();
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 5")).ok());
    ASSERT_TRUE(
        admin->execute(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1")).ok());
    for (const Old& o : old) {
        EXPECT_TRUE(waitFor([&] { return read(o.session) == -1 && o.session.error() == kInactiveUser; }, 5000))
            << qPrintable(o.label) << ": " << o.session.why();
    }
}

// Five writers on each server keep writing while the database server stops and starts again: every
// write acknowledged is there, a write refused while the server was away is there at most when it was
// the one under way as the server went (committed without its answer), the refusals while it was away
// come at once with the server's word, and every writer writes again within 2 s of its return. What
// may fail follows from that, not from a count: a call cut by the stop is answered with the lost
// connection (its transaction rolled back), every call while the server is away with the server's
// word, and no call once the writer has written again after the return.
TEST_F(PgRestartTest, WritersUnderLoadLoseNothingAndWriteAgainSoonAfterTheRestart)
{
    constexpr int kWriters = 5;
    struct Writer {
        QSet<QString> acknowledged;
        QSet<QString> failed;
        int refusedByServer = 0;
        // Calls cut by the stop itself: under way or sent before the session saw the loss.
        int cutByTheStop = 0;
        QStringList failuresOutsideTheOutage;
        qint64 slowestRefusalMs = 0;
        qint64 firstWriteAfterReturnMs = -1;
        // What the test thread waits on while the writers run.
        std::atomic<int> writtenBeforeTheStop{0};
        std::atomic<int> refusals{0};
        std::atomic<bool> wroteAgain{false};
    };
    std::array<Writer, 2 * kWriters> writers;
    std::atomic<bool> stop{false};
    std::atomic<int> signedIn{0};
    std::atomic<qint64> stoppedAt{-1};
    std::atomic<qint64> returnedAt{-1};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int w = 0; w < 2 * kWriters; ++w) {
        threads.emplace_back([&, w] {
            Writer& mine = writers[size_t(w)];
            rpc::RpcClient client;
            if (!client.connectLocal(m_servers[w % 2]->socketPath()).ok()) {
                mine.failuresOutsideTheOutage << QStringLiteral("could not connect");
                return;
            }
            auto shared = std::shared_ptr<rpc::RpcClient>(&client, [](rpc::RpcClient*) {});
            auto made = proxy::DataCenter::create(shared);
            if (!made.ok() || made.value()->Login() != 0) {
                mine.failuresOutsideTheOutage << QStringLiteral("could not sign in");
                return;
            }
            proxy::DataCenter& s = *made.value();
            ++signedIn;
            for (int i = 0; !stop.load(); ++i) {
                const QString id = QStringLiteral("W%1-%2").arg(w).arg(i);
                QElapsedTimer call;
                call.start();
                const qint32 answer = s.Insert(QStringLiteral("TBLACTIVITY"),
                                               QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                                               QStringLiteral("'%1', 'load', 5").arg(id));
                const qint64 took = call.elapsed();
                if (answer == 0) {
                    mine.acknowledged.insert(id);
                    const qint64 back = returnedAt.load();
                    if (back >= 0 && mine.firstWriteAfterReturnMs < 0) {
                        mine.firstWriteAfterReturnMs = clock.elapsed() - back;
                        mine.wroteAgain = true;
                    } else if (stoppedAt.load() < 0) {
                        ++mine.writtenBeforeTheStop;
                    }
                    continue;
                }
                mine.failed.insert(id);
                const qint64 wentAt = stoppedAt.load();
                if (quint32(s.ErrInfo().Number()) == kRegistrationLost) {
                    ++mine.refusedByServer;
                    ++mine.refusals;
                    mine.slowestRefusalMs = std::max(mine.slowestRefusalMs, took);
                } else if (wentAt < 0 || mine.wroteAgain.load()) {
                    // Before the stop was asked, or after this writer wrote again: nothing may fail.
                    mine.failuresOutsideTheOutage << s.ErrInfo().Description();
                } else {
                    ++mine.cutByTheStop;
                }
                QThread::msleep(5);
            }
            s.Logout();
        });
    }
    const auto every = [&](auto condition) {
        return std::all_of(writers.begin(), writers.end(), condition);
    };
    // Every writer is signed in and has written before the database server goes (a slow machine
    // checks ten passwords a few at a time), and each has been refused while it is away.
    const bool allIn = waitFor([&] { return signedIn.load() == 2 * kWriters; }, 60000);
    const bool allWrote = waitFor([&] { return every([](const Writer& w) { return w.writtenBeforeTheStop > 0; }); }, 60000);
    stoppedAt.store(clock.elapsed());
    ASSERT_EQ(m_pg->stop(), QString());
    const bool allRefused = waitFor([&] { return every([](const Writer& w) { return w.refusals > 0; }); }, 60000);
    // Both servers have said that the database went away before it comes back.
    const bool bothSaid =
        waitFor([&] { return linesWith(QStringLiteral("lost the connection of registration")) == 2; }, 60000);
    ASSERT_EQ(m_pg->startAgain(), QString());
    // From here each writer's first acknowledged write is timed.
    returnedAt.store(clock.elapsed());
    const bool allBack = waitFor([&] { return every([](const Writer& w) { return w.wroteAgain.load(); }); }, 60000);
    stop.store(true);
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(allIn) << signedIn.load() << " of " << 2 * kWriters << " writers signed in";
    EXPECT_TRUE(allWrote) << "not every writer wrote before the stop";
    EXPECT_TRUE(allRefused) << "not every writer was refused while the database server was away";
    EXPECT_TRUE(allBack) << "not every writer wrote again after the return";
    EXPECT_TRUE(bothSaid) << "not both servers said that the database went away";

    auto rows = m_fixture.connect()->query(QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTNAME = 'load'"));
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    QSet<QString> stored;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        stored.insert(rows.value().value(row, 0).displayText());
    int acknowledged = 0;
    int refused = 0;
    int cut = 0;
    qint64 slowestRefusalMs = 0;
    qint64 slowestReturnMs = 0;
    for (int w = 0; w < 2 * kWriters; ++w) {
        const Writer& mine = writers[size_t(w)];
        acknowledged += int(mine.acknowledged.size());
        refused += mine.refusedByServer;
        cut += mine.cutByTheStop;
        slowestRefusalMs = std::max(slowestRefusalMs, mine.slowestRefusalMs);
        slowestReturnMs = std::max(slowestReturnMs, mine.firstWriteAfterReturnMs);
        EXPECT_TRUE((mine.acknowledged - stored).isEmpty()) << "writer " << w << " lost acknowledged writes";
        // Only the write under way when the server stopped may have been committed without its answer.
        EXPECT_LE((mine.failed & stored).size(), 1) << "writer " << w;
        EXPECT_TRUE(mine.failuresOutsideTheOutage.isEmpty())
            << "writer " << w << ": " << mine.failuresOutsideTheOutage.join(u'\n').toStdString();
        EXPECT_GE(mine.firstWriteAfterReturnMs, 0) << "writer " << w;
        EXPECT_LE(mine.firstWriteAfterReturnMs, kRecoveryLimitMs)
            << "writer " << w << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
    }
    std::cout << "[ load     ] " << acknowledged << " writes acknowledged, " << refused
              << " refused while the database server was away (the slowest in " << slowestRefusalMs << " ms), "
              << cut << " cut by the stop; every writer wrote again within " << slowestReturnMs
              << " ms of its return\n";
    EXPECT_LT(slowestRefusalMs, qv::testing::scaledMs(200))
        << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_EQ(linesWith(QStringLiteral("lost the connection of registration")), 2);
}

// An administrator kills one session's connection: that session alone notices, and only the loss of
// its open transaction; an idle one notices nothing. The other sessions and both registrations go on.
TEST_F(PgRestartTest, AConnectionKilledByAnAdministratorIsReplacedForThatSessionAlone)
{
    Session neighbour = sessionOn(0);
    Session other = sessionOn(1);
    ASSERT_TRUE(neighbour.center && other.center);
    for (int n = 0; n < 2; ++n)
        ASSERT_TRUE(waitFor([&] { return m_observators[n]->listening(); })) << "server " << n;
    auto admin = m_fixture.connect();
    ASSERT_TRUE(admin);
    Session victim = sessionOn(0);
    ASSERT_TRUE(victim.center);
    const auto kill = [&](qint64 which) {
        ASSERT_NE(which, 0);
        auto killed =
            admin->queryValue(QStringLiteral("SELECT pg_terminate_backend(?1)"), {Variant::fromLong(qint32(which))});
        ASSERT_TRUE(killed.ok()) << killed.error().description.toStdString();
        ASSERT_TRUE(killed.value().toBoolean().valueOr(false));
        ASSERT_TRUE(waitFor([&] { return !sessionConnections().contains(which); }));
    };

    ASSERT_EQ(victim->BeginTrans(), 0) << victim.why();
    ASSERT_EQ(insert(victim, QStringLiteral("killed")), 0) << victim.why();
    const qint64 pid = holdingTransaction();
    ASSERT_EQ(neighbour->BeginTrans(), 0) << neighbour.why();
    ASSERT_EQ(insert(neighbour, QStringLiteral("kept")), 0) << neighbour.why();
    ASSERT_NO_FATAL_FAILURE(kill(pid));

    EXPECT_EQ(neighbour->CommitTrans(), 0) << neighbour.why();
    EXPECT_EQ(insert(other, QStringLiteral("kept")), 0) << other.why();
    EXPECT_EQ(insert(victim, QStringLiteral("more")), -1);
    EXPECT_EQ(victim.error(), kTransactionLost) << victim.why();
    EXPECT_EQ(victim->CommitTrans(), -1);
    EXPECT_EQ(victim.error(), kTransactionLost) << victim.why();
    EXPECT_EQ(victim->RollbackTrans(), 0) << victim.why();
    EXPECT_EQ(read(victim), 0) << victim.why();
    EXPECT_EQ(insert(victim, QStringLiteral("after")), 0) << victim.why();

    // Killed while idle: the next calls just work, on a new connection.
    const qint64 second = nextConnectionOf(victim);
    ASSERT_NE(second, pid);
    ASSERT_NO_FATAL_FAILURE(kill(second));
    const auto id = victim->NewGUID();
    EXPECT_TRUE(id.ok()) << (id.ok() ? std::string() : id.error().description.toStdString());
    EXPECT_EQ(read(victim), 0) << victim.why();
    EXPECT_EQ(insert(victim, QStringLiteral("after")), 0) << victim.why();
    ASSERT_NO_FATAL_FAILURE(kill(nextConnectionOf(victim)));
    EXPECT_EQ(read(victim), 0) << victim.why();

    // A transaction that a failed write had aborted before its connection was killed stays as it was,
    // aborted by that write.
    const auto twice = [&] {
        return victim->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                              QStringLiteral("'TWICE', 'twice', 5"));
    };
    ASSERT_EQ(twice(), 0) << victim.why();
    ASSERT_EQ(victim->BeginTrans(), 0) << victim.why();
    const qint64 holding = holdingTransaction();
    ASSERT_EQ(twice(), -1);
    ASSERT_NO_FATAL_FAILURE(kill(holding));
    EXPECT_EQ(insert(victim, QStringLiteral("more")), -1);
    EXPECT_EQ(victim.error(), kTransactionAborted) << victim.why();
    EXPECT_EQ(victim->RollbackTrans(), 0) << victim.why();
    EXPECT_EQ(insert(victim, QStringLiteral("after")), 0) << victim.why();

    EXPECT_EQ(count(QStringLiteral("killed")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("more")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("kept")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("after")), QStringLiteral("3"));
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(m_servers[n]->writable()) << "server " << n;
        EXPECT_EQ(m_servers[n]->serverId(), m_ids[n]);
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST")), QStringLiteral("2"));
    EXPECT_EQ(linesWith(QStringLiteral("lost the connection of registration")), 0);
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
