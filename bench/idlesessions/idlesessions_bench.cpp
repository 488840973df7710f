// A team's clients are logged in most of the day and call rarely. This program starts the data
// server program on a fresh temporary installation, logs in 10 sessions, times one call (the server's
// clock) and one small frame read on them, then logs in more sessions up to the asked number, leaves
// them idle and times the same calls again on the first ten. The server's resident memory (VmRSS
// from /proc) at 10 sessions and at the full count gives the memory one idle session costs. The
// sessions all come from this program's user, so the server's caps are raised to hold them.
//
//     idlesessions_bench DATAHOST_PROGRAM [sessions (1000)] [rounds (7, at least 5)]
#include "benchsupport.h"

#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace qv;

namespace {

qint64 residentKiB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The bench holds one socket a session: as many as the hard limit allows.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        (void)::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::unique_ptr<proxy::DataCenter> logIn(const QString& socketPath)
{
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(socketPath); !s.ok()) {
        bench::fail("connect", s.error().description);
        return nullptr;
    }
    auto made = proxy::DataCenter::create(client);
    if (!made.ok()) {
        bench::fail("session", made.error().description);
        return nullptr;
    }
    std::unique_ptr<proxy::DataCenter> session = std::move(made).value();
    if (session->Login() != 0) {
        bench::fail("login", session->ErrInfo().error().description);
        return nullptr;
    }
    return session;
}

struct Latency {
    double clockUs = 0;
    double frameUs = 0;
};

// Per round the median of single calls spread over the first ten sessions; the median of the rounds.
Latency measure(std::vector<std::unique_ptr<proxy::DataCenter>>& sessions, int rounds)
{
    constexpr int kCalls = 400;
    std::vector<double> clockRounds;
    std::vector<double> frameRounds;
    for (int r = 0; r < rounds; ++r) {
        std::vector<double> clock;
        std::vector<double> frame;
        for (int i = 0; i < kCalls; ++i) {
            proxy::DataCenter& s = *sessions[std::size_t(i % 10)];
            QElapsedTimer t;
            t.start();
            if (s.SysDateTime().isEmpty())
                std::exit(bench::fail("SysDateTime", s.ErrInfo().error().description));
            clock.push_back(double(t.nsecsElapsed()) / 1e3);
            Recordset rs;
            t.restart();
            if (s.OpenRecordsetByString(rs, QStringLiteral("SELECT F_CURRIDX, F_CURRCODE, F_CURRNAME FROM TURCURRENCY WHERE F_CURRIDX <= 20")) != 0)
                std::exit(bench::fail("frame", s.ErrInfo().error().description));
            frame.push_back(double(t.nsecsElapsed()) / 1e3);
        }
        clockRounds.push_back(bench::median(clock));
        frameRounds.push_back(bench::median(frame));
    }
    return {bench::median(clockRounds), bench::median(frameRounds)};
}

// Gives the server time to settle its memory after the log-ins (their work is done by then).
qint64 settledResidentKiB(qint64 pid)
{
    QThread::msleep(1500);
    return residentKiB(pid);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: idlesessions_bench DATAHOST_PROGRAM [sessions] [rounds]\n");
        return 2;
    }
    const int total = argc > 2 ? std::max(20, atoi(argv[2])) : 1000;
    const int rounds = argc > 3 ? std::max(5, atoi(argv[3])) : 7;
    raiseOpenFileLimit();
    ui::ScopedMessageBoxPort boxes(std::make_shared<ui::RecordingMessageBoxPort>());

    QTemporaryDir home;
    const QString socketPath = home.filePath(QStringLiteral("run/datahost.socket"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_HOME"), home.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.start(QString::fromLocal8Bit(argv[1]),
                  {QStringLiteral("--database"), home.filePath(QStringLiteral("sales.db")), QStringLiteral("--create"),
                   QStringLiteral("--socket"), socketPath, QStringLiteral("--max-connections"),
                   QString::number(total + 16), QStringLiteral("--max-peer-connections"), QString::number(total + 16)});
    if (!program.waitForStarted(10000))
        return bench::fail("start", QString::fromLocal8Bit(argv[1]));
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(socketPath) && wait.elapsed() < 60000)
        QThread::msleep(50);
    const qint64 pid = program.processId();
    std::printf("load average at start: %s\n", qPrintable(bench::loadAverage()));

    std::vector<std::unique_ptr<proxy::DataCenter>> sessions;
    for (int i = 0; i < 10; ++i) {
        auto s = logIn(socketPath);
        if (!s)
            return 1;
        sessions.push_back(std::move(s));
    }
    (void)measure(sessions, 1); // warms the statement cache and the pages
    const qint64 rss10 = settledResidentKiB(pid);
    const Latency few = measure(sessions, rounds);

    QElapsedTimer loggingIn;
    loggingIn.start();
    while (int(sessions.size()) < total) {
        auto s = logIn(socketPath);
        if (!s) {
            std::fprintf(stderr, "log-in %zu of %d failed\n", sessions.size() + 1, total);
            return 1;
        }
        sessions.push_back(std::move(s));
    }
    const double loginSeconds = double(loggingIn.elapsed()) / 1000.0;
    const qint64 rssAll = settledResidentKiB(pid);
    const Latency many = measure(sessions, rounds);

    const double perSessionKiB = double(rssAll - rss10) / double(total - 10);
    std::printf("%d sessions logged in after the first 10 in %.1f s (%.1f ms each)\n", total - 10, loginSeconds,
                loginSeconds * 1000.0 / (total - 10));
    std::printf("%-34s %12s %12s %8s\n", "call (median us)", "10 sessions", QByteArray::number(total).append(" sessions").constData(),
                "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "server clock", few.clockUs, many.clockUs, many.clockUs / few.clockUs);
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "small frame (20 currencies)", few.frameUs, many.frameUs, many.frameUs / few.frameUs);
    std::printf("server VmRSS: %lld KiB at 10 sessions, %lld KiB at %d: %.1f KiB an idle session\n",
                static_cast<long long>(rss10), static_cast<long long>(rssAll), total, perSessionKiB);
    std::printf("goals: latency ratio <= 1.10, memory <= 256 KiB an idle session\n");
    std::printf("load average at end: %s\n", qPrintable(bench::loadAverage()));

    for (auto& s : sessions)
        (void)s->Logout();
    sessions.clear();
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    return 0;
}
