// Peak memory of the data server program while clients that never log in flood its local socket:
// call frames with a recordset argument of one-byte cells, frames announced large and sent in
// part, and pipelined calls whose answers are never read. The program runs on a fresh temporary
// installation; its peak resident size (VmHWM) is read from /proc after each phase.
//
//     loginflood_bench DATAHOST_PROGRAM [phase-seconds]
#include "datahostprogram.h"
#include "frame.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace qv::rpc;

namespace {

qint64 statusKiB(qint64 pid, const char* key)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int connectTo(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // A server that stops reading must not hold the flood up for ever.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return fd;
}

// Sends what the socket takes; answers false once the server stops taking bytes or closes.
bool sendAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

QByteArray payloadOf(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    write(out);
    return bytes;
}

// A call whose one argument is a recordset of one field and cellCount Empty cells.
QByteArray recordsetCallFrame(quint32 cellCount)
{
    QByteArray recordset;
    recordset.append("QVRS", 4);
    const auto le = [&recordset](auto value) {
        for (size_t i = 0; i < sizeof value; ++i)
            recordset.append(char((quint64(value) >> (8 * i)) & 0xff));
    };
    le(quint16(1));     // wire version
    le(quint8(1));      // open
    le(quint32(1));     // one field
    le(quint32(0));     // empty name
    le(quint16(3));     // Long
    le(qint32(4));      // defined size
    le(quint8(1));      // nullable
    le(quint32(cellCount));
    recordset.append(QByteArray(qsizetype(cellCount), '\0'));
    const QByteArray payload = payloadOf([&](QDataStream& out) {
        out << quint64(1) << quint32(1) << QStringLiteral("Login") << quint32(1) << quint8(0x02) << recordset;
    });
    return encodeFrame(MessageKind::Call, payload);
}

// Runs send on `clients` connections at once, each on a thread of its own; a connection is held a
// second after its sending ends, then closed.
void fromClients(const QByteArray& socket, int clients, const std::function<void(int fd)>& send)
{
    std::vector<std::thread> senders;
    for (int i = 0; i < clients; ++i) {
        senders.emplace_back([&] {
            const int fd = connectTo(socket);
            if (fd < 0)
                return;
            send(fd);
            QThread::sleep(1);
            ::close(fd);
        });
    }
    for (auto& t : senders)
        t.join();
}

void recordsetPhase(const QByteArray& socket)
{
    const QByteArray frame = recordsetCallFrame(32u * 1024u * 1024u - 64u);
    fromClients(socket, 4, [&](int fd) { sendAll(fd, frame.constData(), frame.size()); });
}

void halfFramePhase(const QByteArray& socket, int seconds)
{
    std::vector<int> fds;
    const QByteArray part(16 * 1024 * 1024, '\0');
    for (int i = 0; i < 4; ++i) {
        const int fd = connectTo(socket);
        if (fd < 0)
            continue;
        uchar header[kFrameHeaderSize];
        writeFrameHeader(header, MessageKind::Call, 200u * 1024u * 1024u);
        if (sendAll(fd, reinterpret_cast<const char*>(header), kFrameHeaderSize))
            sendAll(fd, part.constData(), part.size());
        fds.push_back(fd);
    }
    QThread::sleep(unsigned(seconds));
    for (int fd : fds)
        ::close(fd);
}

void pipelinePhase(const QByteArray& socket, int seconds)
{
    fromClients(socket, 2, [&](int fd) {
        const QByteArray create = encodeFrame(MessageKind::CreateObject, payloadOf([](QDataStream& out) {
            out << quint64(1) << QStringLiteral("QUVO_DataServer.DataCenter");
        }));
        sendAll(fd, create.constData(), create.size());
        // Unknown methods: each answer repeats the long name.
        const QString name(250, QLatin1Char('m'));
        QByteArray batch;
        for (int i = 0; i < 200; ++i)
            batch += encodeFrame(MessageKind::Call, payloadOf([&](QDataStream& out) {
                out << quint64(2 + i) << quint32(1) << name << quint32(0);
            }));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < seconds * 1000 && sendAll(fd, batch.constData(), batch.size())) {
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: loginflood_bench DATAHOST_PROGRAM [phase-seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    qv::bench::DataHostProgram server;
    if (!server.start(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not start %s\n", argv[1]);
        return 1;
    }
    const QString socketPath = server.socketPath();
    const qint64 pid = server.pid();
    const QByteArray socket = QFile::encodeName(socketPath);
    std::printf("DataHost started: VmRSS %lld KiB, VmHWM %lld KiB\n", statusKiB(pid, "VmRSS:"),
                statusKiB(pid, "VmHWM:"));

    recordsetPhase(socket);
    // The frames already received are decoded after their senders left.
    QThread::sleep(unsigned(seconds));
    std::printf("after 4 call frames of 32 MiB with recordset arguments: VmHWM %lld KiB\n", statusKiB(pid, "VmHWM:"));
    halfFramePhase(socket, seconds);
    std::printf("after 4 frames announcing 200 MiB, 16 MiB sent: VmHWM %lld KiB\n", statusKiB(pid, "VmHWM:"));
    pipelinePhase(socket, seconds);
    std::printf("after pipelined calls with unread answers: VmHWM %lld KiB, VmRSS %lld KiB\n",
                statusKiB(pid, "VmHWM:"), statusKiB(pid, "VmRSS:"));

    if (!server.stop(60000))
        std::printf("DataHost did not stop within 60 s of SIGTERM\n");
    return 0;
}
