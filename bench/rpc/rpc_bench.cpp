// Measures the component transport on a Unix-domain socket: the round trip of a call that does
// nothing, and moving a 100,000-row recordset from the server to the client (as an OpenRecordset
// out-argument) and back (as an argument). The server runs in this process on its own threads, so
// every byte still crosses the kernel's socket, as it does between a program and the data server.
//
//     rpc_bench [calls] [rows]
#include "callcontext.h"
#include "rpcclient.h"
#include "rpcserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace qv;
using namespace qv::rpc;

namespace {

// Registration on the server and createObject on the client both use this one constant, so the two
// names can't drift apart.
const QString kClass = QStringLiteral("Bench.Service");

Recordset makeFrame(int rows)
{
    Recordset frame({FieldInfo{QStringLiteral("F_ACCID"), VarType::String, 36, false},
                     FieldInfo{QStringLiteral("F_NAME"), VarType::String, 100, true},
                     FieldInfo{QStringLiteral("F_MDFCOUNT"), VarType::Long, 4, false},
                     FieldInfo{QStringLiteral("F_RATE"), VarType::Double, 8, true},
                     FieldInfo{QStringLiteral("F_MRMTIME"), VarType::Date, 8, true},
                     FieldInfo{QStringLiteral("F_AMOUNT"), VarType::Currency, 8, true}});
    frame.reserveRows(rows);
    // Values follow from the row number, apart from the random id. Row 1440, for example, gets
    // rate 360.0 and date 45001.0, since each row moves the date on by one minute of a day. The
    // cast to qint64 comes before the multiplication because i * 12345 no longer fits 32 bits from
    // row 173,956 on, which a larger rows argument reaches.
    for (int i = 0; i < rows; ++i) {
        (void)frame.appendRow({Variant::fromString(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()),
                               Variant::fromString(QStringLiteral("Account number %1").arg(i)), Variant::fromLong(i),
                               Variant::fromDouble(i * 0.25), Variant::fromDate(45000.0 + i / 1440.0),
                               Variant::fromCurrency(Currency::fromScaled(qint64(i) * 12345))});
    }
    return frame;
}

// Dispatches by method name. A frame method called without arguments skips its branch and ends in
// the same failure as an unknown name, so args[0] is not touched on an empty list.
class BenchService : public RemoteObject {
public:
    explicit BenchService(Recordset frame) : m_frame(std::move(frame)) {}
    Answer invoke(const QString& method, Arguments& args, CallContext&) override
    {
        if (method == QLatin1String("Nop"))
            return {};
        if (method == QLatin1String("OpenFrame") && !args.isEmpty()) {
            // The recordset travels back through the caller's by-reference argument; the answer
            // itself carries just a 0.
            args[0].setValue(m_frame);
            return Answer::value(Variant::fromLong(0));
        }
        // Returning the row count keeps the reply tiny, so the measured time is mostly that of the
        // recordset travelling to the server.
        if (method == QLatin1String("TakeFrame") && !args.isEmpty())
            return Answer::value(Variant::fromLong(args[0].recordset().recordCount()));
        return Answer::failure(ErrorInfo{1, {}, QStringLiteral("unknown")});
    }

private:
    Recordset m_frame;
};

// The same round trip with nothing but two threads and a socket pair: the floor this machine sets.
double socketPairRoundTripUs(int calls)
{
    int pair[2];
    // The -1 is not treated as an error by main, which prints it as the figure.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return -1;
    // The thread blocks in read until bytes arrive and ends when read returns 0, which happens
    // once the other end of the pair is closed.
    std::thread echo([fd = pair[1]] {
        char buffer[64];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0 || write(fd, buffer, size_t(got)) != got)
                return;
        }
    });
    char buffer[64] = {};
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        if (write(pair[0], buffer, 40) != 40 || read(pair[0], buffer, sizeof buffer) <= 0)
            break;
    }
    // Read before the close and join, so ending the thread is not counted. One second for 50,000
    // calls gives 20 us.
    const double us = timer.nsecsElapsed() / 1e3 / calls;
    ::close(pair[0]);
    // pair[0] must already be closed here, or the echo thread would stay in read and the join
    // would never return. pair[1] is closed after the join because the thread uses it until then.
    echo.join();
    ::close(pair[1]);
    return us;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value. The five rounds in main give index 2, the true middle.
    return values[values.size() / 2];
}

int fail(const char* what, const ErrorInfo& error)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(error.description));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which becomes 1 here, so the divisions by calls
    // below never see zero.
    const int calls = argc > 1 ? std::max(1, atoi(argv[1])) : 50'000;
    const int rows = argc > 2 ? std::max(1, atoi(argv[2])) : 100'000;

    // Declared before the server and client, so it is destroyed after them and the folder outlives
    // the socket in it.
    QTemporaryDir dir;
    const QString socketPath = dir.path() + QStringLiteral("/bench.socket");
    // The factory below captures this by reference, so it has to outlive the server.
    const Recordset frame = makeFrame(rows);
    RpcServer server;
    server.registerClass(kClass, [&frame](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        return std::shared_ptr<RemoteObject>(std::make_shared<BenchService>(frame));
    });
    if (Status listening = server.listenLocal(socketPath); !listening.ok())
        return fail("listen", listening.error());

    RpcClient client;
    if (Status connected = client.connectLocal(socketPath); !connected.ok())
        return fail("connect", connected.error());
    const auto root = client.createObject(kClass);
    if (!root.ok())
        return fail("create", root.error());

    // Warm-up calls, left out of the timing.
    for (int i = 0; i < 1000; ++i)
        (void)client.call(root.value(), QStringLiteral("Nop"));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        const auto answer = client.call(root.value(), QStringLiteral("Nop"));
        if (!answer.ok())
            return fail("Nop", answer.error());
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("no-op call on the local socket: %d calls in %.3f s = %.0f calls/s, %.1f us per call\n", calls, seconds,
                calls / seconds, seconds * 1e6 / calls);

    std::printf("for comparison, a bare socket-pair round trip between two threads: %.1f us\n",
                socketPairRoundTripUs(calls));

    const qsizetype wireBytes = frame.serialize().size();
    std::vector<double> down;
    std::vector<double> up;
    for (int round = 0; round < 5; ++round) {
        // A fresh by-reference argument each round, so the row count checked below comes from this
        // round's reply.
        Arguments open{Argument::ref()};
        timer.restart();
        const auto opened = client.call(root.value(), QStringLiteral("OpenFrame"), open);
        down.push_back(timer.nsecsElapsed() / 1e6);
        if (!opened.ok() || open[0].recordset().recordCount() != rows)
            return fail("OpenFrame", opened.error());

        timer.restart();
        // Building the argument list falls inside the timed span.
        const auto taken = client.call(root.value(), QStringLiteral("TakeFrame"), Arguments{Argument(open[0].recordset())});
        up.push_back(timer.nsecsElapsed() / 1e6);
        if (!taken.ok())
            return fail("TakeFrame", taken.error());
    }
    // The codec cost alone, without socket or threads, as a mean of five passes rather than a
    // median.
    timer.restart();
    for (int i = 0; i < 5; ++i)
        (void)Recordset::deserialize(frame.serialize());
    const double codecMs = timer.nsecsElapsed() / 1e6 / 5;
    std::printf("%d-row recordset (6 columns, %.1f MB on the wire): server to client %.0f ms, client to server %.0f ms "
                "(median of 5); serialise + deserialise alone %.0f ms\n",
                rows, wireBytes / 1e6, median(down), median(up), codecMs);
    return 0;
}
