// Accepting, reading and writing for every connection of a server. A stream that is not ours is
// answered with a Fault frame saying why and then closed; a closed socket ends its session.
// A stale socket file left by a server that died is replaced, but never one that still answers.
#include "iohub.h"

#include "localsocketpath.h"
#include "messagecodec.h"
#include "peercredentials.h"
#include "rpcerrors.h"
#include "rpclog.h"
#include "servercore.h"
#include "serversession.h"
#include "tlslistener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace qv::rpc::detail {

struct IoHub::Link {
    QIODevice* socket = nullptr; // null once the worker reads the connection itself
    ConnectionInfo info;
    QString peerKey;
    bool counted = false;    // counts against the caps
    QString refuseWhenReady; // over a cap: said once the TLS handshake is done
    FrameReader reader;
    std::shared_ptr<ConnectionState> state = std::make_shared<ConnectionState>();
    std::shared_ptr<ServerSession> session;
    bool ready = false;   // TLS: after the handshake
    bool closing = false; // refused: nothing more is read or written but the fault
    bool authenticated = false;
    bool workerReads = false; // the worker reads the connection from its own descriptor
    QElapsedTimer since;        // accepted, or last seen not logged in
    QElapsedTimer frameStarted; // the first byte of the frame in progress
    QElapsedTimer closingSince;
};

namespace {

// Qt's own buffer per socket; beyond it bytes wait in the kernel, which holds the sender back.
constexpr qint64 kSocketReadBuffer = 256 * 1024;
// The most handed to a socket's own buffer at a time (about what the kernel takes at once).
constexpr qint64 kWritePiece = 256 * 1024;
// TLS connections over a cap that are told why after their handshake; more are just cut.
constexpr int kMaxRefusing = 16;
// How long a refused connection may take to read its fault before it is cut.
constexpr int kClosingGraceMs = 5000;

qint64 steadyNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString peerKeyOf(const ConnectionInfo& info)
{
    if (info.transport == Transport::Tls)
        return QStringLiteral("tls ") + info.peerAddress;
    return info.credentials ? QStringLiteral("uid %1").arg(info.credentials->uid) : QStringLiteral("local");
}

void disconnectSocket(QIODevice* socket)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->disconnectFromServer();
    else if (auto* tcp = qobject_cast<QAbstractSocket*>(socket))
        tcp->disconnectFromHost();
}

void abortSocket(QIODevice* socket)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->abort();
    else if (auto* tcp = qobject_cast<QAbstractSocket*>(socket))
        tcp->abort();
}

// Removes a socket file that no server answers on any more; fails when one still does or when the
// path is something other than a socket.
Status clearStaleSocket(const QString& socketPath)
{
    struct stat info{};
    if (lstat(QFile::encodeName(socketPath).constData(), &info) != 0)
        return Status::success();
    if (!S_ISSOCK(info.st_mode))
        return makeError(err::Failed, QStringLiteral("%1 exists and is not a socket.").arg(socketPath));
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return makeError(err::Failed, QStringLiteral("Another server already listens on %1.").arg(socketPath));
    }
    if (!QLocalServer::removeServer(socketPath))
        return makeError(err::Failed, QStringLiteral("Could not remove the stale socket %1.").arg(socketPath));
    return Status::success();
}

Result<QSslKey> readPrivateKey(const QString& keyPath)
{
    QFile file(keyPath);
    if (!file.open(QIODevice::ReadOnly))
        return makeError(err::Failed, QStringLiteral("Could not read the TLS key %1: %2.").arg(keyPath, file.errorString()));
    const QByteArray pem = file.readAll();
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return makeError(err::Failed,
                     QStringLiteral("%1 holds no unencrypted RSA or EC private key in PEM form.").arg(keyPath));
}

} // namespace

IoHub::IoHub(std::shared_ptr<ServerCore> core) : m_core(std::move(core)) {}

IoHub::~IoHub()
{
    closeAll();
}

Status IoHub::listenLocal(const QString& socketPath, std::optional<uint> group)
{
    if (m_local)
        return makeError(err::Failed, QStringLiteral("The server already listens on %1.").arg(m_local->fullServerName()));
    if (Status prepared = group ? prepareSharedDirectory(socketPath) : preparePrivateDirectory(socketPath); !prepared.ok())
        return prepared;
    if (Status cleared = clearStaleSocket(socketPath); !cleared.ok())
        return cleared;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Many clients may connect at once when a shared server starts; the default backlog is small.
    server->setMaxPendingConnections(256);
    if (!server->listen(socketPath)) {
        const QString why = server->errorString();
        delete server;
        return makeError(err::Failed, QStringLiteral("Could not listen on %1: %2.").arg(socketPath, why));
    }
    const QByteArray native = QFile::encodeName(socketPath);
    if (group) {
        // Handed to the group before anyone could use it; a group we may not give it to fails.
        if (chown(native.constData(), uid_t(-1), gid_t(*group)) != 0 || chmod(native.constData(), 0660) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            delete server;
            return makeError(err::Failed, QStringLiteral("Could not open %1 to group %2: %3.").arg(socketPath).arg(*group).arg(why));
        }
    } else {
        chmod(native.constData(), 0600);
    }
    connect(server, &QLocalServer::newConnection, this, &IoHub::acceptLocal);
    m_local = server;
    qCInfo(lcRpc) << "Listening on" << socketPath;
    return Status::success();
}

Status IoHub::listenTls(const QHostAddress& address, quint16 port, const QString& certificatePath,
                        const QString& keyPath)
{
    if (m_tls)
        return makeError(err::Failed, QStringLiteral("The server already listens for TLS on port %1.").arg(m_tls->serverPort()));
    if (!QSslSocket::supportsSsl())
        return makeError(err::Failed, QStringLiteral("TLS is not available on this machine."));
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath, QSsl::Pem);
    if (chain.isEmpty())
        return makeError(err::Failed, QStringLiteral("No certificate could be read from %1.").arg(certificatePath));
    const auto key = readPrivateKey(keyPath);
    if (!key.ok())
        return key.error();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key.value());
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    // Clients prove who they are inside the channel (login and password), not with certificates;
    // so no authorities either, which every connection's TLS context would otherwise load again.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setCaCertificates({});

    auto* listener = new TlsListener([this](qintptr descriptor) { acceptTls(descriptor); }, this);
    // Connections arriving in a burst wait in the kernel rather than being dropped and retried a
    // second later by the client's TCP.
    listener->setListenBacklogSize(1024);
    if (!listener->listen(address, port)) {
        const QString why = listener->errorString();
        delete listener;
        return makeError(err::Failed, QStringLiteral("Could not listen on %1 port %2: %3.")
                                          .arg(address.toString())
                                          .arg(port)
                                          .arg(why));
    }
    m_tlsConfiguration = configuration;
    m_tls = listener;
    qCInfo(lcRpc) << "Listening for TLS on" << address.toString() << "port" << m_tls->serverPort();
    return Status::success();
}

quint16 IoHub::tlsPort() const
{
    return m_tls ? m_tls->serverPort() : 0;
}

void IoHub::closeAll()
{
    delete m_local; // removes the socket file
    m_local = nullptr;
    delete m_tls;
    m_tls = nullptr;
    auto links = std::move(m_links);
    m_links.clear();
    m_waiting.clear();
    for (auto& [id, link] : links) {
        forget(*link);
        closeOutgoing(*link, false);
        if (link->session)
            link->session->shutdown();
        if (link->socket) {
            link->socket->disconnect(this);
            abortSocket(link->socket);
            delete link->socket;
        }
        --m_connectionCount;
    }
}

void IoHub::acceptLocal()
{
    while (QLocalSocket* socket = m_local->nextPendingConnection()) {
        ConnectionInfo info;
        info.transport = Transport::Local;
        info.credentials = readPeerCredentials(socket->socketDescriptor());
        const QString refusal = overCap(peerKeyOf(info));
        const quint64 id = adopt(socket, std::move(info), true, refusal.isEmpty());
        if (!refusal.isEmpty())
            refuse(id, refusal);
    }
}

void IoHub::acceptTls(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        qCWarning(lcRpc) << "Could not take an incoming TLS connection:" << socket->errorString();
        delete socket;
        return;
    }
    socket->setSslConfiguration(m_tlsConfiguration);
    // Handshake messages and answers are small writes waiting on the peer's reply: without this the
    // kernel holds each back for the delayed acknowledgement of the one before.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ConnectionInfo info;
    info.transport = Transport::Tls;
    info.peerAddress = socket->peerAddress().toString();
    info.peerPort = socket->peerPort();
    const QString refusal = overCap(peerKeyOf(info));
    if (!refusal.isEmpty() && m_refusing >= kMaxRefusing) {
        // Too many to even tell why: a flood gets nothing but the cut.
        socket->abort();
        delete socket;
        return;
    }
    const quint64 id = adopt(socket, std::move(info), false, refusal.isEmpty());
    if (!refusal.isEmpty()) {
        Link* link = find(id);
        link->refuseWhenReady = refusal;
        ++m_refusing;
    }
    connect(socket, &QSslSocket::encrypted, this, [this, id] {
        if (Link* link = find(id)) {
            link->ready = true;
            if (!link->refuseWhenReady.isEmpty())
                refuse(id, link->refuseWhenReady);
            else
                readFrames(id);
        }
    });
    connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, id] {
        if (Link* link = find(id))
            noteUnsent(*link);
    });
    socket->startServerEncryption();
}

quint64 IoHub::adopt(QIODevice* socket, ConnectionInfo info, bool ready, bool counted)
{
    const quint64 id = ++m_nextId;
    info.id = id;
    socket->setParent(this);
    auto link = std::make_unique<Link>();
    link->socket = socket;
    link->info = std::move(info);
    link->peerKey = peerKeyOf(link->info);
    link->reader = FrameReader(m_core->limits().preLoginMaxPayload);
    link->ready = ready;
    link->since.start();
    if (counted) {
        link->counted = true;
        ++m_perPeer[link->peerKey];
        ++m_counted;
    }
    qCDebug(lcRpc) << "Connection" << link->info.describe();
    m_links.emplace(id, std::move(link));
    ++m_connectionCount;
    startSweeping();

    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->setReadBufferSize(kSocketReadBuffer);
    else if (auto* tcp = qobject_cast<QAbstractSocket*>(socket))
        tcp->setReadBufferSize(kSocketReadBuffer);
    connect(socket, &QIODevice::readyRead, this, [this, id] { readFrames(id); });
    connect(socket, &QIODevice::bytesWritten, this, [this, id] {
        if (Link* link = find(id))
            noteUnsent(*link);
    });
    if (auto* local = qobject_cast<QLocalSocket*>(socket)) {
        connect(local, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
        connect(local, &QLocalSocket::errorOccurred, this, [this, id, local](QLocalSocket::LocalSocketError) {
            if (local->state() == QLocalSocket::UnconnectedState)
                drop(id);
        });
    } else if (auto* tcp = qobject_cast<QAbstractSocket*>(socket)) {
        connect(tcp, &QAbstractSocket::disconnected, this, [this, id] { drop(id); });
        connect(tcp, &QAbstractSocket::errorOccurred, this, [this, id, tcp](QAbstractSocket::SocketError) {
            qCDebug(lcRpc) << "Connection" << id << "failed:" << tcp->errorString();
            if (tcp->state() == QAbstractSocket::UnconnectedState)
                drop(id);
            else if (Link* link = find(id); link && !link->ready)
                tcp->abort(); // a failed handshake leaves nothing to say
        });
    }
    return id;
}

IoHub::Link* IoHub::find(quint64 connectionId)
{
    const auto it = m_links.find(connectionId);
    return it == m_links.end() ? nullptr : it->second.get();
}

QString IoHub::overCap(const QString& peerKey) const
{
    const ServerLimits& limits = m_core->limits();
    if (limits.maxConnections > 0 && m_counted >= limits.maxConnections)
        return QStringLiteral("The data server has too many connections (%1); try again later.").arg(m_counted);
    const auto it = m_perPeer.find(peerKey);
    if (limits.maxConnectionsPerPeer > 0 && it != m_perPeer.end() && it->second >= limits.maxConnectionsPerPeer)
        return QStringLiteral("Too many connections from this peer (%1); close some and try again.").arg(it->second);
    return {};
}

void IoHub::readFrames(quint64 connectionId)
{
    Link* link = find(connectionId);
    if (!link || !link->ready || link->closing || link->workerReads)
        return;
    m_waiting.erase(connectionId);
    ConnectionState& state = *link->state;
    const bool authenticated = state.authenticated;
    link->reader.setMaxPayload(authenticated ? m_core->maxPayload() : m_core->limits().preLoginMaxPayload);
    const qint64 budget = m_core->connectionBudget(state);
    bool starved = false;
    // A frame is admitted when the connection's own frames and answers leave room and the total
    // budget takes it; otherwise the connection is not read until something drains.
    const auto admit = [&](quint32 length) {
        if (state.queuedBytes + state.unsentBytes() >= budget || !m_core->admit(length)) {
            starved = true;
            return false;
        }
        return true;
    };
    link->reader.readFrom(*link->socket, admit);
    if (starved) {
        // Marked before trying once more, so that a frame finished meanwhile is sure to wake us.
        m_core->setSomeWaiting(true);
        starved = false;
        link->reader.readFrom(*link->socket, admit);
    }
    if (link->reader.midFrame() && !link->reader.waitingForAdmission()) {
        if (!link->frameStarted.isValid())
            link->frameStarted.start();
    } else {
        link->frameStarted.invalidate();
    }
    while (auto frame = link->reader.next()) {
        if (!link->session) {
            if (auto* local = qobject_cast<QLocalSocket*>(link->socket)) {
                // The worker's own descriptor of the socket: it stays valid however Qt closes its own.
                std::lock_guard lock(state.writeLock);
                state.directFd = fcntl(int(local->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
            }
            link->session = std::make_shared<ServerSession>(m_core, link->info, link->state);
            m_core->addSession(connectionId, link->session);
            link->session->start();
        }
        const qint64 length = frame->payload.size();
        state.queuedBytes += length;
        if (!link->session->post(std::move(*frame))) {
            state.queuedBytes -= length;
            m_core->release(length);
        }
    }
    if (link->reader.failed())
        return refuse(connectionId, link->reader.error());
    if (starved)
        m_waiting.insert(connectionId);
    else if (state.authenticated && link->session)
        handOver(*link);
    m_core->setSomeWaiting(!m_waiting.empty());
}

void IoHub::handOver(Link& link)
{
    auto* local = qobject_cast<QLocalSocket*>(link.socket);
    if (!local || link.reader.waitingForAdmission() || local->bytesAvailable() > 0 || local->bytesToWrite() > 0)
        return;
    {
        std::lock_guard lock(link.state->writeLock);
        if (link.state->directFd < 0 || link.state->closed || link.state->socketBusy || !link.state->outgoing.empty())
            return;
    }
    link.session->takeReading(std::move(link.reader));
    link.reader = FrameReader();
    link.workerReads = true;
    link.frameStarted.invalidate();
    // Qt's descriptor goes; the connection stays open on the worker's own.
    QIODevice* socket = link.socket;
    link.socket = nullptr;
    socket->disconnect(this);
    local->abort();
    socket->deleteLater();
}

void IoHub::lost(quint64 connectionId)
{
    drop(connectionId);
}

void IoHub::endDirect(Link& link, const QByteArray& fault)
{
    ConnectionState& state = *link.state;
    std::lock_guard lock(state.writeLock);
    if (state.directFd < 0)
        return;
    // Small, into a socket the worker no longer writes to: best effort, as a cut client reads nothing.
    if (!fault.isEmpty())
        (void)::send(state.directFd, fault.constData(), size_t(fault.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(state.directFd, SHUT_WR);
}

void IoHub::resumeWaiting()
{
    const std::set<quint64> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const quint64 id : waiting)
        readFrames(id);
    m_core->setSomeWaiting(!m_waiting.empty());
}

void IoHub::noteUnsent(Link& link)
{
    if (!link.socket)
        return;
    qint64 pending = link.socket->bytesToWrite();
    if (auto* tls = qobject_cast<QSslSocket*>(link.socket))
        pending += tls->encryptedBytesToWrite();
    bool more = false;
    {
        std::lock_guard lock(link.state->writeLock);
        link.state->socketBusy = pending > 0;
        more = !link.state->outgoing.empty();
    }
    link.state->socketBytes = pending;
    if (more && pending < kWritePiece && !link.closing)
        return pump(link); // notes again when done
    if (link.session)
        link.session->wake();
    if (m_waiting.count(link.info.id))
        readFrames(link.info.id);
}

void IoHub::pump(quint64 connectionId)
{
    if (Link* link = find(connectionId))
        pump(*link);
}

void IoHub::pump(Link& link)
{
    if (link.closing || !link.socket)
        return;
    ConnectionState& state = *link.state;
    bool wrote = false;
    {
        std::lock_guard lock(state.writeLock);
        while (!state.outgoing.empty() && link.socket->bytesToWrite() < kWritePiece) {
            const QByteArray& front = state.outgoing.front();
            const qsizetype piece = qMin<qsizetype>(kWritePiece, front.size() - state.outgoingOffset);
            // Busy before the bytes reach the socket, so that the worker never writes in between.
            state.socketBusy = true;
            link.socket->write(front.constData() + state.outgoingOffset, piece);
            wrote = true;
            state.outgoingOffset += piece;
            state.outgoingBytes -= piece;
            if (state.outgoingOffset == front.size()) {
                state.outgoing.pop_front();
                state.outgoingOffset = 0;
            }
        }
    }
    if (wrote) {
        // Hand the bytes to the kernel now rather than on the next turn of the event loop.
        if (auto* local = qobject_cast<QLocalSocket*>(link.socket))
            local->flush();
        else if (auto* tcp = qobject_cast<QAbstractSocket*>(link.socket))
            tcp->flush();
    }
    noteUnsent(link);
}

bool IoHub::closeOutgoing(Link& link, bool completeFront, const QByteArray& lastFrame)
{
    ConnectionState& state = *link.state;
    std::lock_guard lock(state.writeLock);
    state.closed = true;
    if (state.directMidFrame && state.directFd >= 0) {
        // A frame the worker is writing cannot be finished from here. A refusal waits for the worker
        // to finish it (its reply may already be whole): the reason reaches the client behind it.
        if (completeFront && !lastFrame.isEmpty()) {
            state.lastFrame = lastFrame;
            return false;
        }
        // Otherwise the client gets the cut alone.
        ::shutdown(state.directFd, SHUT_RDWR);
        completeFront = false;
    }
    // A frame the client has started to receive is finished, so that what follows reads as a frame.
    if (completeFront && link.socket && !state.outgoing.empty() && state.outgoingOffset > 0) {
        const QByteArray& front = state.outgoing.front();
        link.socket->write(front.constData() + state.outgoingOffset, front.size() - state.outgoingOffset);
    }
    // A connection cut for good ends for the client now, not when the worker lets go of its descriptor.
    if (!completeFront && state.directFd >= 0)
        ::shutdown(state.directFd, SHUT_RDWR);
    state.outgoing.clear();
    state.outgoingOffset = 0;
    state.outgoingBytes = 0;
    return true;
}

void IoHub::startSweeping()
{
    if (m_sweep)
        return;
    const ServerLimits& limits = m_core->limits();
    int shortest = 0;
    for (const int ms : {limits.handshakeTimeoutMs, limits.frameTimeoutMs, limits.loginTimeoutMs, kClosingGraceMs}) {
        if (ms > 0 && (shortest == 0 || ms < shortest))
            shortest = ms;
    }
    m_sweep = new QTimer(this);
    m_sweep->setInterval(qBound(20, shortest / 4, 1000));
    connect(m_sweep, &QTimer::timeout, this, &IoHub::sweep);
    m_sweep->start();
}

void IoHub::sweep()
{
    const ServerLimits& limits = m_core->limits();
    std::vector<std::pair<quint64, QString>> refusals;
    std::vector<quint64> cuts;
    for (auto& [id, link] : m_links) {
        if (link->closing) {
            if (link->closingSince.isValid() && link->closingSince.elapsed() > kClosingGraceMs)
                cuts.push_back(id);
            continue;
        }
        if (!link->ready) {
            // Nothing can be said before the handshake: the connection is cut.
            if (limits.handshakeTimeoutMs > 0 && link->since.elapsed() > limits.handshakeTimeoutMs)
                cuts.push_back(id);
            continue;
        }
        const bool authenticated = link->state->authenticated;
        if (authenticated != link->authenticated) {
            link->authenticated = authenticated;
            if (!authenticated)
                link->since.restart(); // logged out: the time to log in starts again
        }
        const qint64 workerFrameSince = link->state->frameSinceMs.load();
        const bool frameLate = link->workerReads
                                   ? workerFrameSince >= 0 && steadyNowMs() - workerFrameSince > limits.frameTimeoutMs
                                   : link->frameStarted.isValid() && link->frameStarted.elapsed() > limits.frameTimeoutMs;
        if (limits.frameTimeoutMs > 0 && frameLate) {
            refusals.emplace_back(id, QStringLiteral("A frame was not completed within %1 seconds.")
                                          .arg(limits.frameTimeoutMs / 1000.0));
        } else if (!authenticated && limits.loginTimeoutMs > 0 && link->since.elapsed() > limits.loginTimeoutMs) {
            refusals.emplace_back(id, QStringLiteral("The connection did not log in within %1 seconds.")
                                          .arg(limits.loginTimeoutMs / 1000.0));
        }
    }
    for (const auto& [id, reason] : refusals)
        refuse(id, reason);
    for (const quint64 id : cuts) {
        if (Link* link = find(id)) {
            qCDebug(lcRpc) << "Cutting" << link->info.describe();
            if (link->socket)
                abortSocket(link->socket);
            drop(id);
        }
    }
}

void IoHub::refuse(quint64 connectionId, const QString& reason)
{
    Link* link = find(connectionId);
    if (!link || link->closing)
        return;
    qCWarning(lcRpc) << "Refusing" << link->info.describe() << ":" << reason;
    link->closing = true;
    link->closingSince.start();
    m_waiting.erase(connectionId);
    const QByteArray fault = encodeFaultFrame(reason);
    const bool sendHere = closeOutgoing(*link, true, fault);
    // A connection its worker reads lives on the worker's descriptor: the fault goes out before the
    // worker is told to end, which closes it.
    if (sendHere && !link->socket)
        endDirect(*link, fault);
    if (link->session)
        link->session->shutdown();
    if (!sendHere) {
        // The worker sends the fault behind the answer it is writing and ends the connection: closing
        // the socket now would end it for the client before the fault.
        return;
    }
    if (!link->socket)
        return drop(connectionId);
    link->socket->write(fault);
    disconnectSocket(link->socket); // after the fault has been written
}

void IoHub::forget(Link& link)
{
    m_core->release(link.reader.admittedLength());
    link.reader = FrameReader();
    if (link.counted) {
        link.counted = false;
        --m_counted;
        if (--m_perPeer[link.peerKey] <= 0)
            m_perPeer.erase(link.peerKey);
    }
    if (!link.refuseWhenReady.isEmpty()) {
        link.refuseWhenReady.clear();
        --m_refusing;
    }
}

void IoHub::drop(quint64 connectionId)
{
    const auto it = m_links.find(connectionId);
    if (it == m_links.end())
        return;
    std::unique_ptr<Link> link = std::move(it->second);
    m_links.erase(it);
    --m_connectionCount;
    m_waiting.erase(connectionId);
    forget(*link);
    closeOutgoing(*link, false);
    qCDebug(lcRpc) << "Connection closed" << link->info.describe();
    if (link->session)
        link->session->shutdown();
    if (link->socket) {
        link->socket->disconnect(this);
        link->socket->deleteLater();
    }
}

} // namespace qv::rpc::detail
