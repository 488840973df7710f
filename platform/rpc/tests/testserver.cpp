// A stand-in for the data server program, started by the activation tests: it serves the echo class
// on the socket path it is given and ends when its last connection has closed (or after a minute,
// so that a failed test never leaves it behind).
#include "echoservice.h"
#include "rpcserver.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>

using namespace qv;
using namespace qv::rpc;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s SOCKET-PATH\n", argv[0]);
        return 2;
    }
    auto journal = std::make_shared<test::Journal>();
    std::atomic<int> open{0};
    RpcServer server;
    server.registerClass(test::kEchoClass, [&](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        ++open;
        return std::shared_ptr<RemoteObject>(std::make_shared<test::EchoService>(QStringLiteral("root"), journal));
    });
    server.setConnectionClosedHandler([&](const ConnectionInfo&) {
        if (--open == 0)
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const Status listening = server.listenLocal(args.at(1));
    if (!listening.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(listening.error().description));
        return 1;
    }
    QTimer::singleShot(60'000, &app, &QCoreApplication::quit);
    const int code = app.exec();
    server.close();
    return code;
}
