// The data server program: reads its command line, takes the database's lock, prepares the
// installation and database on a first start, loads the session state and serves clients until
// SIGTERM or SIGINT (or, with --exit-when-idle, until its last client has gone). It logs to
// standard error and, under a service manager that asks for it, reports when it is ready.
//
// Each step of the stop has its bound, so that it ends well inside a service manager's time-out:
// the listeners close at once, the calls in progress get a few seconds, the settings' last writes
// wait for no other program's lock beyond that, and a watch ends the process should anything else
// still hold it up.
#include "connectionsetup.h"
#include "databaselock.h"
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "largeblocks.h"

#include "observalibrary.h"
#include "programinfo.h"
#include "registryfile.h"
#include "tglobalsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only write() is safe here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// Each connection holds a descriptor, the database and its journal a few more. A soft limit below
// what the connection cap needs (1,024 is common) would refuse clients the cap still admits.
void fitOpenFileLimit(int connections)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = rlim_t(connections) + 256;
    if (limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < wanted)
        qWarning("DataHost: the open-file limit (%llu) admits fewer than %d connections",
                 static_cast<unsigned long long>(limit.rlim_cur), connections);
}

bool watchSignals(QCoreApplication& app)
{
    if (::pipe(s_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(s_signalPipe[0], &byte, 1);
        qInfo("DataHost: stopping");
        app.quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

// The service manager's readiness message ("READY=1" to $NOTIFY_SOCKET), sent once the sockets
// listen, so that what depends on the server starts only when clients can reach it.
void notifyReady()
{
    const QByteArray path = qgetenv("NOTIFY_SOCKET");
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (address.sun_path[0] == '@')
        address.sun_path[0] = '\0'; // an abstract socket
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    static const char kReady[] = "READY=1";
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    [[maybe_unused]] const ssize_t sent = ::sendto(fd, kReady, sizeof(kReady) - 1, 0,
                                                   reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
}

// How long the calls in progress may go on once the server is told to stop; a call still running
// then is cut (its transaction rolls back, as for a client that went away).
constexpr std::chrono::milliseconds kStopDrain{3000};
// How long, from the stop, a write of the installation settings waits for another program's lock.
constexpr int kStopSettingsWaitMs = 2000;
// What nothing of the stop may go beyond: then the process ends at once, saying so, with code 1.
constexpr std::chrono::milliseconds kStopBound{8000};

// Ends the process should the stop still be going on at kStopBound. Touches nothing but the
// standard error descriptor: static objects may be going away meanwhile.
void watchTheStop()
{
    std::thread([] {
        std::this_thread::sleep_for(kStopBound);
        static const char kWords[] = "DataHost: the stop did not end within its bound; ending the process now\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kWords, sizeof(kWords) - 1);
        ::_exit(1);
    }).detach();
}

// A server started for a client that never came ends after this long.
constexpr int kIdleGraceMs = 60'000;
// How long a server started on demand waits for one of its kind that is ending to let go of the database.
constexpr int kEndingServerWaitMs = 15'000;

} // namespace

int main(int argc, char** argv)
{
    qv::rpc::keepLargeBlocksOnHeap();
    QCoreApplication app(argc, argv);
    using namespace qv::datahost;
    const auto options = DataHostOptions::parse(app.arguments().mid(1));
    if (!options.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error().description));
        return 2;
    }
    if (options.value().help) {
        std::printf("%s\n", qPrintable(DataHostOptions::usage()));
        return 0;
    }
    if (options.value().version) {
        qv::programinfo::writeVersion("DataHost");
        return 0;
    }
    if (options.value().registrationOnly)
        return 0; // nothing to register on this platform
    if (options.value().addConnection.requested()) {
        const auto written = ConnectionSetup::add(options.value().addConnection, &ConnectionSetup::askOnTerminal);
        if (!written.ok()) {
            std::fprintf(stderr, "DataHost: %s\n", qPrintable(written.error().description));
            return 1;
        }
        qInfo("DataHost: %s", qPrintable(written.value()));
        return 0;
    }
    std::unique_ptr<DatabaseLock> lock;
    DatabaseLock::Holder holder;
    QString prepared;
    const auto database = FirstStart::prepare(options.value(), [&](const QString& file) -> qv::Status {
        auto taken = DatabaseLock::acquire(file, &holder);
        // Started on demand while a server of this program that just lost its last client is still
        // ending: it lets go of the database in a moment, so wait for that rather than fail.
        QElapsedTimer ending;
        ending.start();
        while (!taken.ok() && options.value().exitWhenIdle && !options.value().prepareOnly && holder.sameProgram
               && ending.elapsed() < kEndingServerWaitMs) {
            QThread::msleep(100);
            taken = DatabaseLock::acquire(file, &holder);
        }
        if (!taken.ok())
            return taken.error();
        lock = std::move(taken).value();
        return {};
    }, &prepared);
    if (!database.ok()) {
        // A first start for a client finds this very program serving already: the client uses it.
        if (options.value().prepareOnly && holder.sameProgram) {
            qInfo("DataHost: process %lld serves the database already", static_cast<long long>(holder.pid));
            return 0;
        }
        std::fprintf(stderr, "DataHost: %s\n", qPrintable(database.error().description));
        return 1;
    }
    if (options.value().prepareOnly) {
        qInfo("DataHost: %s is ready", qPrintable(prepared.isEmpty() ? QStringLiteral("the database") : prepared));
        return 0;
    }
    qv::observa::ObservaLibrary::Main();

    fitOpenFileLimit(options.value().maxConnections);
    DataHostServer server({}, options.value().limits());
    server.adoptLock(std::move(lock));
    if (options.value().exitWhenIdle) {
        server.setIdleHandler([&app] { QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection); });
        QTimer::singleShot(kIdleGraceMs, &app, [&server, &app] {
            if (server.sessionCount() == 0) {
                qInfo("DataHost: no client came; stopping");
                app.quit();
            }
        });
    }
    const qv::Status started = server.start(options.value(), database.value());
    if (!started.ok()) {
        std::fprintf(stderr, "DataHost: %s\n", qPrintable(started.error().description));
        return 1;
    }
    if (!watchSignals(app)) {
        std::fprintf(stderr, "DataHost: cannot watch for SIGTERM\n");
        return 1;
    }
    // The entry names no database it can open yet: the sessions say why.
    const QString served = server.servedDatabase().isEmpty() ? QStringLiteral("no database") : server.servedDatabase();
    qInfo("DataHost: serving %s on %s%s", qPrintable(served), qPrintable(server.socketPath()),
          server.tlsPort() ? qPrintable(QStringLiteral(" and TLS port %1").arg(server.tlsPort())) : "");
    notifyReady();
    const int code = app.exec();
    watchTheStop();
    qv::registry::RegistryFile::capLockWaits(kStopSettingsWaitMs);
    if (!server.closeWithin(kStopDrain)) {
        qWarning("DataHost: calls still running after %lld s are cut; their transactions roll back",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kStopDrain).count()));
        // Their sessions will not log out: the installation no longer names this server's database as
        // the one running (which their last log-out would have written).
        const qv::Status cleared = qv::config::TGlobalSettings().setRunningDatabase(QString());
        if (!cleared.ok())
            qWarning("DataHost: %s", qPrintable(cleared.error().description));
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(code);
    }
    // The state object unloads now, before the static objects it writes with go.
    qv::observa::ObservaLibrary::Release();
    return code;
}
