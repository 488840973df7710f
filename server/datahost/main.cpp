// The data server program: reads its command line, prepares the installation and database on a
// first start, loads the session state and serves clients until SIGTERM or SIGINT (or, with
// --exit-when-idle, until its last client has gone). It logs to standard error.
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"

#include "observalibrary.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only write() is safe here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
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

} // namespace

int main(int argc, char** argv)
{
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
    if (options.value().registrationOnly)
        return 0; // nothing to register on this platform
    const auto database = FirstStart::prepare(options.value());
    if (!database.ok()) {
        std::fprintf(stderr, "DataHost: %s\n", qPrintable(database.error().description));
        return 1;
    }
    qv::observa::ObservaLibrary::Main();

    DataHostServer server({}, options.value().limits());
    if (options.value().exitWhenIdle) {
        server.setIdleHandler([&app] { QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection); });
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
    qInfo("DataHost: serving %s on %s%s", qPrintable(database.value()), qPrintable(server.socketPath()),
          server.tlsPort() ? qPrintable(QStringLiteral(" and TLS port %1").arg(server.tlsPort())) : "");
    const int code = app.exec();
    server.close();
    return code;
}
