// New TLS connections per second that the transport's server accepts, shakes hands with and
// serves: client threads on the loopback address each connect, make the root object (one call
// that the server runs), and close, over and over. The mean time of each step is shown too. The server keeps its default limits (caps and
// time-outs). Each round makes a fixed number of connections; the figure is the median of the
// rounds' rates.
//
//     tlsaccept_bench [rounds=7] [connections-per-round=400] [client-threads=4]
#include "rpcclient.h"
#include "rpcserver.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace qv;
using namespace qv::rpc;

namespace {

const QString kClass = QStringLiteral("Bench.Root");

class Root : public RemoteObject {
public:
    Answer invoke(const QString&, Arguments&, CallContext&) override { return Answer::value(Variant::fromLong(0)); }
};

int argument(int argc, char** argv, int index, int fallback)
{
    return argc > index ? qMax(1, QString::fromLocal8Bit(argv[index]).toInt()) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = qMax(5, argument(argc, argv, 1, 7));
    const int perRound = argument(argc, argv, 2, 400);
    const int threads = argument(argc, argv, 3, 4);

    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    QTemporaryDir dir;
    if (openssl.isEmpty() || !QSslSocket::supportsSsl()
        || !test::makeCertificate(openssl, dir.path(), QStringLiteral("server"), QStringLiteral("127.0.0.1"))) {
        std::fprintf(stderr, "No TLS here: the openssl program or Qt's TLS back-end is missing.\n");
        return 2;
    }
    RpcServer server;
    server.registerClass(kClass, [](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        return std::shared_ptr<RemoteObject>(std::make_shared<Root>());
    });
    const Status listening = server.listenTls(QHostAddress::LocalHost, 0, dir.path() + QStringLiteral("/server.pem"),
                                              dir.path() + QStringLiteral("/server.key"));
    if (!listening.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(listening.error().description));
        return 2;
    }
    const quint16 port = server.tlsPort();
    const TlsClientSettings trust{dir.path() + QStringLiteral("/server.pem"), true};

    std::printf("tlsaccept: %d rounds of %d connections, %d client threads\n", rounds, perRound, threads);
    std::vector<double> rates;
    for (int round = 0; round < rounds; ++round) {
        std::atomic<int> next{0};
        std::atomic<int> failed{0};
        std::atomic<qint64> phase[3]{0, 0, 0}; // nanoseconds: handshake, first call, close
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> clients;
        for (int t = 0; t < threads; ++t) {
            clients.emplace_back([&] {
                while (next.fetch_add(1) < perRound) {
                    RpcClient client;
                    QElapsedTimer step;
                    step.start();
                    bool ok = client.connectTls(QStringLiteral("127.0.0.1"), port, trust, 10000).ok();
                    phase[0] += step.nsecsElapsed();
                    step.restart();
                    ok = ok && client.createObject(kClass).ok();
                    phase[1] += step.nsecsElapsed();
                    step.restart();
                    if (!ok)
                        ++failed;
                    client.disconnectFromServer();
                    phase[2] += step.nsecsElapsed();
                }
            });
        }
        for (auto& client : clients)
            client.join();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double rate = perRound / seconds;
        rates.push_back(rate);
        std::printf("round %d: %.1f connections/s (%d failed)\n", round + 1, rate, failed.load());
        const auto ms = [&](int i) { return double(phase[i].load()) / 1e6 / perRound; };
        std::printf("  per connection: handshake %.2f ms, first call %.2f ms, close %.2f ms\n", ms(0), ms(1), ms(2));
        std::fflush(stdout);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("median: %.1f connections/s\n", rates[rates.size() / 2]);
    server.close();
    return 0;
}
