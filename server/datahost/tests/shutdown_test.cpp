// The data server program told to stop while it is busy: signed-in sessions, a refused sign-in,
// calls waiting in the database behind another connection's lock, and another program holding the
// lock of the installation settings, which the last log-out writes. Fifty stops in a row each end the program
// by itself with code 0 within the bound a service manager is given; when the locks are let go at
// the signal the calls finish and the settings no longer name the database as running, and when
// they are kept the calls are cut after their few seconds and the program ends all the same.
#include "datahostfixture.h"

#include "registrystore.h"
#include "registrytypes.h"
#include "rpcclient.h"
#include "tglobalsettings.h"
#include "timescale.h"

#include "proxy/datacenter.h"

#include "db/database.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include <signal.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5;
constexpr int kRounds = 50;
constexpr int kSessions = 6;
constexpr int kCallers = 2; // of the sessions, those with a call waiting in the database
// What the program is allowed from the signal to its end: the systemd unit's stop must end in
// under ten seconds, and the program's own parts (three seconds of calls, two of settings
// writes) leave room within it; a loaded machine stretches it by the run's load (timescale.h).
const int kBoundMs = int(qv::testing::scaledMs(10000));

// Runs its step when the scope ends, a failed assertion's return included.
class AtEnd {
public:
    explicit AtEnd(std::function<void()> step) : m_step(std::move(step)) {}
    ~AtEnd() { m_step(); }
    AtEnd(const AtEnd&) = delete;
    AtEnd& operator=(const AtEnd&) = delete;

private:
    std::function<void()> m_step;
};

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QThread::msleep(10);
    }
    return true;
}

class StopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        m_socket = m_fixture.home() + QStringLiteral("/run/stop.socket");
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    bool startProgram()
    {
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), m_socket});
        if (!m_program.waitForStarted())
            return false;
        rpc::RpcClient probe;
        return waitUntil([&] { return probe.connectLocal(m_socket, 200).ok(); }, 30000);
    }

    // The test's own connection holds the lock every write of the sessions waits for.
    [[nodiscard]] std::unique_ptr<db::Database> lockWrites()
    {
        auto holder = m_fixture.connect();
        if (!holder)
            return nullptr;
        const QString take = m_fixture.backend() == db::Backend::Postgres
                                 ? QStringLiteral("BEGIN; LOCK TABLE TBLACTIVITY IN EXCLUSIVE MODE")
                                 : QStringLiteral("BEGIN IMMEDIATE");
        if (!holder->executeScript(take).ok())
            return nullptr;
        return holder;
    }
    static void releaseWrites(std::unique_ptr<db::Database>& holder)
    {
        if (holder)
            (void)holder->executeScript(QStringLiteral("ROLLBACK"));
        holder.reset();
    }
    // True once the calls wait in the database where that can be seen from outside the server (a
    // database server lists its waiting statements); an SQLite file shows nobody's wait, and there
    // the calls are sent before the signal and either wait or are cut before they ran.
    bool callsWait()
    {
        if (m_fixture.backend() != db::Backend::Postgres)
            return true;
        return waitUntil(
            [&] {
                return m_fixture
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"))
                           .toInt()
                       >= kCallers;
            },
            20000);
    }
    static QString runningDatabase()
    {
        config::TGlobalSettings settings;
        if (!settings.LoadFromReg().ok())
            return QStringLiteral("(unreadable)");
        const auto running = settings.RunningDatabase();
        return running.ok() ? running.value() : QStringLiteral("(unreadable)");
    }

    DataHostFixture m_fixture;
    QString m_socket;
    QProcess m_program;
};

TEST_F(StopTest, FiftyStopsWithSessionsCallsInProgressAndASettingsWritePendingEachEndWithinTheBound)
{
    const registry::RegistryStore store = registry::RegistryStore::standard();
    std::vector<qint64> stopMs;
    int cutRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Every tenth round keeps the locks until the program has ended: its calls are cut and its
        // last settings write gives up.
        const bool keepLocks = round % 10 == 9;
        ASSERT_TRUE(startProgram()) << "the program did not start";
        std::vector<std::unique_ptr<proxy::DataCenter>> sessions;
        for (int s = 0; s < kSessions; ++s) {
            auto client = std::make_shared<rpc::RpcClient>();
            ASSERT_TRUE(client->connectLocal(m_socket).ok());
            auto made = proxy::DataCenter::create(client);
            ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
            ASSERT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
            sessions.push_back(std::move(made).value());
        }
        {
            // A sign-in refused after the state object was loaded for it: no session is counted, so
            // no log-out unloads the object, and it is left to the program's end to unload.
            auto client = std::make_shared<rpc::RpcClient>();
            ASSERT_TRUE(client->connectLocal(m_socket).ok());
            auto refused = proxy::DataCenter::create(client);
            ASSERT_TRUE(refused.ok()) << refused.error().description.toStdString();
            EXPECT_NE(refused.value()->Login(QStringLiteral("carol"), QStringLiteral("not her password")), 0);
        }
        ASSERT_FALSE(runningDatabase().isEmpty()) << "the settings do not name the database served";

        auto writes = lockWrites();
        ASSERT_TRUE(writes) << m_fixture.error().description.toStdString();
        std::atomic<int> calling{0};
        std::vector<std::thread> callers;
        std::vector<std::unique_ptr<QLockFile>> settingsLocks;
        // Whatever ends the round, the callers return (the locks go, the program ends) and are joined.
        const AtEnd joinCallers([&] {
            releaseWrites(writes);
            settingsLocks.clear();
            if (m_program.state() != QProcess::NotRunning) {
                m_program.kill();
                m_program.waitForFinished(5000);
            }
            for (std::thread& caller : callers)
                caller.join();
        });
        for (int c = 0; c < kCallers; ++c) {
            callers.emplace_back([&, c] {
                const QString name = QStringLiteral("stop-%1-%2").arg(round).arg(c);
                ++calling;
                // Answered once the lock goes, or told that the connection was cut: either way it returns.
                (void)sessions[size_t(c)]->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                                                  QStringLiteral("'%1', '%1', 5").arg(name));
            });
        }
        ASSERT_TRUE(waitUntil([&] { return calling.load() == kCallers; }, 20000));
        EXPECT_TRUE(callsWait()) << "the calls never waited in the database";

        for (const qint32 root : {registry::root::LocalMachine, registry::root::CurrentUser}) {
            const QString file = store.fileName(root);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
            ASSERT_TRUE(lock->tryLock(5000)) << "the settings lock was not free";
            settingsLocks.push_back(std::move(lock));
        }

        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(::kill(pid_t(m_program.processId()), SIGTERM), 0);
        if (!keepLocks) {
            releaseWrites(writes);
            settingsLocks.clear();
        }
        const bool ended = m_program.waitForFinished(kBoundMs);
        const qint64 took = clock.elapsed();
        if (keepLocks) {
            releaseWrites(writes);
            settingsLocks.clear();
            ++cutRounds;
        }
        ASSERT_TRUE(ended) << "the program was still running " << kBoundMs << " ms after SIGTERM (bound stretched by "
                               << qv::testing::timeScale() << " for this run's load)";
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program.exitCode(), 0);
        stopMs.push_back(took);
        if (!keepLocks) {
            EXPECT_EQ(runningDatabase(), QString()) << "the settings still name the database as running";
        }
        sessions.clear();
    }
    std::sort(stopMs.begin(), stopMs.end());
    std::cout << kRounds << " stops (" << cutRounds << " with the locks kept): median " << stopMs[stopMs.size() / 2]
              << " ms, longest " << stopMs.back() << " ms\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
