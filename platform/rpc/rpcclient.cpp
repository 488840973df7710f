// Blocking client I/O on Qt sockets (no event loop needed). A frame that is only partly written or
// an answer stream that cannot be read leaves the connection in an unknown state, so both close it:
// the server then releases the session, which is what a dropped client means anyway.
#include "rpcclient.h"

#include "messagecodec.h"
#include "rpcerrors.h"
#include "rpclog.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <limits>

namespace qv::rpc {

namespace {

bool socketConnected(const QIODevice* socket)
{
    if (!socket)
        return false;
    if (const auto* local = qobject_cast<const QLocalSocket*>(socket))
        return local->state() == QLocalSocket::ConnectedState;
    if (const auto* tls = qobject_cast<const QSslSocket*>(socket))
        return tls->state() == QAbstractSocket::ConnectedState && tls->isEncrypted();
    return false;
}

void abortSocket(QIODevice* socket)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->abort();
    else if (auto* tcp = qobject_cast<QAbstractSocket*>(socket))
        tcp->abort();
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(qMin<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

} // namespace

RpcClient::RpcClient(quint32 maxPayload) : m_maxPayload(maxPayload), m_reader(maxPayload) {}

RpcClient::~RpcClient()
{
    disconnectFromServer();
}

Status RpcClient::connectLocal(const QString& socketPath, int timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (m_socket)
        abortSocket(m_socket.get());
    m_socket.reset();
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketPath);
    if (!socket->waitForConnected(timeoutMs))
        return makeError(err::ServerUnavailable,
                         QStringLiteral("No data server answers on %1 (%2).").arg(socketPath, socket->errorString()));
    m_serverCredentials = readPeerCredentials(socket->socketDescriptor());
    return adopt(std::move(socket));
}

Status RpcClient::connectTls(const QString& host, quint16 port, const TlsClientSettings& tls, int timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (m_socket)
        abortSocket(m_socket.get());
    m_socket.reset();
    m_serverCredentials.reset();
    if (!QSslSocket::supportsSsl())
        return makeError(err::ServerUnavailable, QStringLiteral("TLS is not available on this machine."));

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    if (!tls.caFile.isEmpty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(tls.caFile, QSsl::Pem);
        if (authorities.isEmpty())
            return makeError(err::UntrustedServer,
                             QStringLiteral("No CA certificate could be read from %1.").arg(tls.caFile));
        configuration.setCaCertificates(authorities);
    }
    if (tls.verifyPeer) {
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    } else {
        qCWarning(lcRpc) << "The certificate of" << host << "is not verified (verification switched off).";
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    }

    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(configuration);
    // Small writes that wait for the server's reply go out at once, not after a delayed acknowledgement.
    QSslSocket* raw = socket.get();
    QObject::connect(raw, &QAbstractSocket::connected, raw, [raw] { raw->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    socket->connectToHostEncrypted(host, port);
    if (!socket->waitForEncrypted(timeoutMs)) {
        const QList<QSslError> errors = socket->sslHandshakeErrors();
        if (!errors.isEmpty()) {
            QStringList texts;
            for (const QSslError& error : errors)
                texts << error.errorString();
            return makeError(err::UntrustedServer, QStringLiteral("The certificate of the data server %1 could not be "
                                                                  "verified: %2")
                                                       .arg(host, texts.join(QStringLiteral("; "))));
        }
        return makeError(err::ServerUnavailable, QStringLiteral("Could not reach the data server %1 port %2 (%3).")
                                                     .arg(host)
                                                     .arg(port)
                                                     .arg(socket->errorString()));
    }
    return adopt(std::move(socket));
}

Status RpcClient::adopt(std::unique_ptr<QIODevice> socket)
{
    m_socket = std::move(socket);
    m_reader = FrameReader(m_maxPayload);
    m_reader.setReserveAnnounced(true);
    return Status::success();
}

void RpcClient::disconnectFromServer()
{
    std::lock_guard lock(m_mutex);
    if (!m_socket)
        return;
    if (auto* local = qobject_cast<QLocalSocket*>(m_socket.get())) {
        local->disconnectFromServer();
        if (local->state() != QLocalSocket::UnconnectedState)
            local->waitForDisconnected(1000);
    } else if (auto* tcp = qobject_cast<QAbstractSocket*>(m_socket.get())) {
        tcp->disconnectFromHost();
        if (tcp->state() != QAbstractSocket::UnconnectedState)
            tcp->waitForDisconnected(1000);
    }
    m_socket.reset();
}

bool RpcClient::isConnected() const
{
    std::lock_guard lock(m_mutex);
    return socketConnected(m_socket.get());
}

Result<ObjectId> RpcClient::createObject(const QString& classId)
{
    std::lock_guard lock(m_mutex);
    const quint64 callId = m_nextCallId++;
    auto answer = exchange(classId, encodeCreateObjectFrame(CreateObjectRequest{callId, classId}), callId);
    if (!answer.ok())
        return answer.error();
    const auto id = answer.value().result.toLong();
    if (!id.ok() || id.value() <= 0)
        return makeError(err::InvalidData, QStringLiteral("The server answered no object for \"%1\".").arg(classId));
    return ObjectId(id.value());
}

Result<Answer> RpcClient::call(ObjectId object, const QString& method, Arguments& args)
{
    std::lock_guard lock(m_mutex);
    const quint64 callId = m_nextCallId++;
    const QByteArray frame = encodeCallFrame(CallRequest{callId, object, method, args});
    const qint64 payloadSize = frame.size() - kFrameHeaderSize;
    if (payloadSize > qint64(m_maxPayload))
        return makeError(err::Failed, QStringLiteral("The arguments of \"%1\" (%2 bytes) are larger than the "
                                                     "transport's limit of %3 bytes.")
                                          .arg(method)
                                          .arg(payloadSize)
                                          .arg(m_maxPayload));
    auto answer = exchange(method, frame, callId);
    if (!answer.ok())
        return answer;
    for (const OutArgument& out : answer.value().outArguments) {
        if (out.index < 0 || out.index >= args.size() || !args.at(out.index).byRef())
            continue; // the server may only fill what the caller passed by reference
        if (out.value.isRecordset())
            args[out.index].setValue(out.value.recordset());
        else
            args[out.index].setValue(out.value.variant());
    }
    return answer;
}

Result<Answer> RpcClient::call(ObjectId object, const QString& method, const Arguments& args)
{
    Arguments copy = args;
    return call(object, method, copy);
}

Result<Answer> RpcClient::exchange(const QString& what, const QByteArray& frame, quint64 callId)
{
    if (!socketConnected(m_socket.get()))
        return makeError(err::Disconnected, QStringLiteral("Not connected to the data server."));
    const QDeadlineTimer deadline(m_callTimeoutMs);
    if (Status written = writeFrame(frame, deadline); !written.ok())
        return written.error();

    // On a local socket the answer is read straight from the descriptor into the frame (after what
    // Qt may already hold), rather than through Qt's buffer: a large answer is copied once less.
    // The call was just written, so its answer is waited for before the descriptor is read.
    const int fd = localDescriptor();
    bool waitFirst = fd >= 0;
    for (;;) {
        if (!m_reader.readFrom(*m_socket) || (fd >= 0 && !waitFirst && !m_reader.readFrom(fd)))
            return lost(err::Disconnected, QStringLiteral("Could not read from the data server (%1).")
                                               .arg(fd >= 0 ? QStringLiteral("the connection was closed")
                                                            : m_socket->errorString()));
        while (auto received = m_reader.next()) {
            switch (received->kind) {
            case MessageKind::Answer: {
                auto message = decodeAnswer(received->payload);
                if (!message.ok())
                    return lost(err::InvalidData, message.error().description);
                if (message.value().callId != callId) {
                    qCDebug(lcRpc) << "Dropping the late answer to call" << message.value().callId;
                    continue;
                }
                Answer answer = std::move(message).value().answer;
                if (answer.failed())
                    return answer.error;
                return answer;
            }
            case MessageKind::Fault: {
                const auto reason = decodeFault(received->payload);
                return lost(err::Disconnected, QStringLiteral("The data server closed the connection: %1")
                                                   .arg(reason.ok() ? reason.value() : reason.error().description));
            }
            case MessageKind::Notice:
                if (!keepNotice(*received))
                    return lost(err::InvalidData, QStringLiteral("The server sent a damaged notice."));
                continue;
            case MessageKind::CreateObject:
            case MessageKind::Call:
                return lost(err::InvalidData, QStringLiteral("The server sent a frame of kind %1.")
                                                  .arg(quint16(received->kind)));
            }
        }
        if (m_reader.failed())
            return lost(err::InvalidData, m_reader.error());
        if (!socketConnected(m_socket.get()))
            return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed during \"%1\".")
                                               .arg(what));
        if (deadline.hasExpired())
            return makeError(err::Timeout, QStringLiteral("The data server did not answer \"%1\" within %2 seconds.")
                                               .arg(what)
                                               .arg(m_callTimeoutMs / 1000.0));
        if (fd >= 0) {
            pollfd ready{fd, POLLIN, 0};
            (void)::poll(&ready, 1, remainingMs(deadline));
            waitFirst = false;
        } else {
            m_socket->waitForReadyRead(remainingMs(deadline));
        }
    }
}

bool RpcClient::keepNotice(const Frame& frame)
{
    auto notice = decodeNotice(frame.payload);
    if (!notice.ok())
        return false;
    if (m_notices.size() >= kMaxWaitingNotices)
        m_notices.pop_front();
    m_notices.push_back(std::move(notice).value());
    return true;
}

bool RpcClient::hasNotices() const
{
    std::lock_guard lock(m_mutex);
    return !m_notices.empty();
}

QList<NoticeMessage> RpcClient::pollNotices()
{
    std::lock_guard lock(m_mutex);
    if (socketConnected(m_socket.get())) {
        // What has arrived, without waiting: Qt's buffer first, then the descriptor itself.
        if (const int fd = localDescriptor(); fd >= 0) {
            if (!m_reader.readFrom(*m_socket) || !m_reader.readFrom(fd))
                (void)lost(err::Disconnected, QStringLiteral("The connection to the data server was closed."));
        } else {
            m_socket->waitForReadyRead(0);
            if (!m_reader.readFrom(*m_socket))
                (void)lost(err::Disconnected, QStringLiteral("Could not read from the data server (%1).")
                                                  .arg(m_socket->errorString()));
        }
        while (auto received = m_reader.next()) {
            if (received->kind == MessageKind::Notice) {
                if (!keepNotice(*received)) {
                    (void)lost(err::InvalidData, QStringLiteral("The server sent a damaged notice."));
                    break;
                }
                continue;
            }
            // An answer nobody waits for any more (its call timed out) is dropped as in a call.
            if (received->kind == MessageKind::Answer)
                continue;
            if (received->kind == MessageKind::Fault) {
                (void)lost(err::Disconnected, QStringLiteral("The data server closed the connection."));
                break;
            }
            (void)lost(err::InvalidData, QStringLiteral("The server sent a frame of kind %1.").arg(quint16(received->kind)));
            break;
        }
        if (m_reader.failed())
            (void)lost(err::InvalidData, m_reader.error());
    }
    QList<NoticeMessage> taken(m_notices.begin(), m_notices.end());
    m_notices.clear();
    return taken;
}

int RpcClient::localDescriptor() const
{
    auto* local = qobject_cast<QLocalSocket*>(m_socket.get());
    return local && local->state() == QLocalSocket::ConnectedState ? int(local->socketDescriptor()) : -1;
}

Status RpcClient::writeFrame(const QByteArray& frame, const QDeadlineTimer& timer)
{
    if (const int fd = localDescriptor(); fd >= 0 && m_socket->bytesToWrite() == 0) {
        // Straight into the kernel: nothing of ours waits in Qt's buffer before it.
        qsizetype written = 0;
        while (written < frame.size()) {
            const ssize_t n = ::send(fd, frame.constData() + written, size_t(frame.size() - written),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed while sending."));
            if (timer.hasExpired())
                return lost(err::Timeout, QStringLiteral("The data server did not take the call within %1 seconds.")
                                              .arg(m_callTimeoutMs / 1000.0));
            pollfd ready{fd, POLLOUT, 0};
            (void)::poll(&ready, 1, remainingMs(timer));
        }
        return Status::success();
    }
    if (m_socket->write(frame) != frame.size())
        return lost(err::Disconnected, QStringLiteral("Could not send to the data server (%1).").arg(m_socket->errorString()));
    while (m_socket->bytesToWrite() > 0) {
        if (m_socket->waitForBytesWritten(remainingMs(timer)))
            continue;
        if (!socketConnected(m_socket.get()))
            return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed while sending."));
        if (timer.hasExpired())
            return lost(err::Timeout, QStringLiteral("The data server did not take the call within %1 seconds.")
                                          .arg(m_callTimeoutMs / 1000.0));
    }
    return Status::success();
}

ErrorInfo RpcClient::lost(quint32 number, const QString& description)
{
    qCWarning(lcRpc) << "Connection to the data server lost:" << description;
    if (m_socket)
        abortSocket(m_socket.get());
    m_reader = FrameReader(m_maxPayload);
    m_reader.setReserveAnnounced(true);
    return makeError(number, description);
}

} // namespace qv::rpc
