// Blocking client I/O on Qt sockets (no event loop needed). A frame that is only partly written or
// an answer stream that cannot be read leaves the connection in an unknown state, so both close it:
// the server then releases the session, which is what a dropped client means anyway.
#include "rpcclient.h"

#include "messagecodec.h"
#include "plainsyscalls.h"
#include "rpcerrors.h"
#include "rpclog.h"

#include <QFile>
#include <QLocalSocket>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include <fcntl.h>
#include <grp.h>
#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QtEndian>

#include <cerrno>
#include <ctime>
#include <limits>
#include <utility>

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

qint64 steadyNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A call's deadline on the steady clock in nanoseconds; -1 when it has none (a negative time-out).
qint64 deadlineIn(int ms)
{
    return ms < 0 ? -1 : steadyNs() + qint64(ms) * 1'000'000;
}

bool expired(qint64 deadline)
{
    return deadline >= 0 && steadyNs() >= deadline;
}

// What is left of the deadline for a wait, rounded up to whole milliseconds; -1 waits without end.
int remainingMs(qint64 deadline)
{
    if (deadline < 0)
        return -1;
    const qint64 left = qMax<qint64>(deadline - steadyNs(), 0);
    return int(qMin<qint64>((left + 999'999) / 1'000'000, std::numeric_limits<int>::max()));
}

} // namespace

RpcClient::RpcClient(quint32 maxPayload)
    : m_maxPayload(maxPayload)
    , m_block(new char[kReadBlock])
    , m_reader(maxPayload)
{
}

RpcClient::~RpcClient()
{
    disconnectFromServer();
}

namespace {

// A socket that is there but not this user's to open: a system service's, open to one group.
ErrorInfo socketAccessDenied(const QString& socketPath)
{
    struct stat info {};
    QString group;
    if (::stat(QFile::encodeName(socketPath).constData(), &info) == 0) {
        const struct group* entry = ::getgrgid(info.st_gid);
        group = entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
    }
    if (group.isEmpty())
        return makeError(err::AccessDenied,
                         QStringLiteral("You may not open the data server's socket %1 (permission denied).").arg(socketPath));
    return makeError(err::AccessDenied,
                     QStringLiteral("You may not open the data server's socket %1 (permission denied): only the members "
                                    "of the group \"%2\" may. Ask the administrator to add your account to it, then "
                                    "log in again.")
                         .arg(socketPath, group));
}

} // namespace

Status RpcClient::connectLocal(const QString& socketPath, int timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (m_socket)
        abortSocket(m_socket.get());
    dropSocket();
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketPath);
    if (!socket->waitForConnected(timeoutMs)) {
        if (socket->error() == QLocalSocket::SocketAccessError)
            return socketAccessDenied(socketPath);
        return makeError(err::ServerUnavailable,
                         QStringLiteral("No data server answers on %1 (%2).").arg(socketPath, socket->errorString()));
    }
    m_serverCredentials = readPeerCredentials(socket->socketDescriptor());
    return adopt(std::move(socket));
}

Status RpcClient::connectTls(const QString& host, quint16 port, const TlsClientSettings& tls, int timeoutMs)
{
    std::lock_guard lock(m_mutex);
    if (m_socket)
        abortSocket(m_socket.get());
    dropSocket();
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
    m_local = qobject_cast<QLocalSocket*>(m_socket.get());
    m_localFd = m_local ? int(m_local->socketDescriptor()) : -1;
    m_localFlags = m_localFd >= 0 ? ::fcntl(m_localFd, F_GETFL) : -1;
    m_receiveTimeoutMs = 0;
    m_qtMayHoldInput = true;
    m_qtMayHoldOutput = true;
    if (m_local)
        QObject::connect(m_local, &QIODevice::readyRead, m_local,
                         [this] { m_qtMayHoldInput.store(true, std::memory_order_relaxed); });
    m_reader = FrameReader(m_maxPayload);
    m_reader.setReserveAnnounced(true);
    return Status::success();
}

[[gnu::hot]] bool RpcClient::setReceiveTimeout(int fd)
{
    // A blocking read ends with EAGAIN after this long, which the call then reports as its time-out.
    if (m_receiveTimeoutMs == m_callTimeoutMs)
        return true;
    if (!detail::setReceiveTimeout(fd, m_callTimeoutMs))
        return false;
    m_receiveTimeoutMs = m_callTimeoutMs;
    return true;
}

void RpcClient::dropSocket()
{
    m_local = nullptr;
    m_localFd = -1;
    m_localFlags = -1;
    m_socket.reset();
}

[[gnu::hot]] bool RpcClient::connectedNow() const
{
    return m_local ? m_local->state() == QLocalSocket::ConnectedState : socketConnected(m_socket.get());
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
    dropSocket();
}

bool RpcClient::isConnected() const
{
    std::lock_guard lock(m_mutex);
    return connectedNow();
}

Result<ObjectId> RpcClient::createObject(const QString& classId)
{
    std::lock_guard lock(m_mutex);
    const quint64 callId = m_nextCallId++;
    Answer answer;
    if (Status done = exchange(classId, encodeCreateObjectFrame(CreateObjectRequest{callId, classId}), callId, answer);
        !done.ok())
        return done.error();
    const auto id = answer.result.toLong();
    if (!id.ok() || id.value() <= 0)
        return makeError(err::InvalidData, QStringLiteral("The server answered no object for \"%1\".").arg(classId));
    return ObjectId(id.value());
}

[[gnu::hot]] Result<Answer> RpcClient::call(ObjectId object, const QString& method, Arguments& args)
{
    return callWith(object, method, args, &args);
}

[[gnu::hot]] Result<Answer> RpcClient::call(ObjectId object, const QString& method, const Arguments& args)
{
    // Nothing to fill in: the arguments are written as they are, without a copy of the list.
    return callWith(object, method, args, nullptr);
}

bool RpcClient::linkLost(const ErrorInfo& error)
{
    return error.number == err::Disconnected || error.number == err::ServerUnavailable;
}

void RpcClient::rebind(ObjectId first, ObjectId now)
{
    for (auto& [from, to] : m_rebound) {
        if (from == first) {
            to = now;
            return;
        }
    }
    m_rebound.emplace_back(first, now);
}

ObjectId RpcClient::currentId(ObjectId object) const
{
    for (const auto& [from, to] : m_rebound) {
        if (from == object)
            return to;
    }
    return object;
}

[[gnu::hot]] Result<Answer> RpcClient::callWith(ObjectId object, const QString& method, const Arguments& args,
                                                Arguments* filled)
{
    Result<Answer> result = callOnce(m_rebound.empty() ? object : currentId(object), method, args, filled);
    if (result.ok() || !m_keeper || m_restoring || !linkLost(result.error())) [[likely]]
        return result;
    return callAcrossLoss(object, method, args, filled, result.error());
}

Result<Answer> RpcClient::callAcrossLoss(ObjectId object, const QString& method, const Arguments& args,
                                         Arguments* filled, ErrorInfo lostWith)
{
    // A call may lose its link again while it is sent again (the server went away once more): each
    // loss is restored, up to a bound that no real outage reaches.
    constexpr int kMaxRestores = 50;
    for (int round = 0; round < kMaxRestores; ++round) {
        const std::shared_ptr<LinkKeeper> keeper = m_keeper;
        m_restoring = true;
        ErrorInfo why = lostWith;
        const bool restored = keeper->restore(*this, why);
        m_restoring = false;
        if (!restored)
            return why;
        Result<Arguments> again = keeper->repeat(method, args);
        if (!again.ok())
            return again.error();
        Arguments sent = std::move(again).value();
        Result<Answer> result = callOnce(currentId(object), method, sent, filled ? &sent : nullptr);
        if (result.ok() && filled) {
            for (qsizetype i = 0; i < filled->size() && i < sent.size(); ++i) {
                if (filled->at(i).byRef())
                    (*filled)[i] = sent.at(i);
            }
        }
        if (result.ok() || !linkLost(result.error()))
            return result;
        lostWith = result.error();
    }
    return lostWith;
}

[[gnu::hot]] Result<Answer> RpcClient::callOnce(ObjectId object, const QString& method, const Arguments& args,
                                                Arguments* filled)
{
    std::lock_guard lock(m_mutex);
    const quint64 callId = m_nextCallId++;
    // The answer is read straight into the result handed back (every path returns this one object),
    // so it is neither moved nor copied on its way to the caller.
    Result<Answer> result{Answer()};
    // Calls with recordsets are written through the stream into a frame of their own.
    QByteArray streamed;
    if (!writeCallFrame(m_callFrame, callId, object, method, args))
        streamed = encodeCallFrame(CallRequest{callId, object, method, args});
    const QByteArray& frame = streamed.isNull() ? m_callFrame : streamed;
    const qint64 payloadSize = frame.size() - kFrameHeaderSize;
    if (payloadSize > qint64(m_maxPayload)) {
        m_callFrame = QByteArray();
        result = makeError(err::Failed, QStringLiteral("The arguments of \"%1\" (%2 bytes) are larger than the "
                                                       "transport's limit of %3 bytes.")
                                            .arg(method)
                                            .arg(payloadSize)
                                            .arg(m_maxPayload));
        return result;
    }
    Answer& answer = const_cast<Answer&>(result.value()); // result is no const object
    const Status done = exchange(method, frame, callId, answer);
    // A frame of large arguments is not kept for the calls after it.
    if (m_callFrame.capacity() > kKeptCallFrame)
        m_callFrame = QByteArray();
    if (!done.ok()) {
        result = done.error();
        return result;
    }
    if (!filled)
        return result;
    for (const OutArgument& out : std::as_const(answer.outArguments)) {
        if (out.index < 0 || out.index >= filled->size() || !filled->at(out.index).byRef())
            continue; // the server may only fill what the caller passed by reference
        if (out.value.isRecordset())
            (*filled)[out.index].setValue(out.value.recordset());
        else
            (*filled)[out.index].setValue(out.value.variant());
    }
    return result;
}

[[gnu::hot]] Status RpcClient::exchange(const QString& what, const QByteArray& frame, quint64 callId, Answer& answer)
{
    // A connected local socket's descriptor (Qt's state is asked once: it changes only in the
    // thread's event loop, which does not run during the call), or -1 for TLS.
    const int fd = localDescriptor();
    if (fd < 0 && !connectedNow())
        return makeError(err::Disconnected, QStringLiteral("Not connected to the data server."));
    const qint64 deadline = deadlineIn(m_callTimeoutMs);
    dropRowsAhead();
    bool writeWaited = false;
    if (Status written = writeFrame(frame, fd, deadline, writeWaited); !written.ok())
        return written.error();

    // On a local socket the answer is read straight from the descriptor: a short one into the block,
    // where it is decoded, a long one into its frame (after what Qt may already hold), rather than
    // through Qt's buffer. Qt reads into its buffer only in the thread's event loop, between calls,
    // so what it holds is taken once here, and only when it read since the last time (it then said
    // readyRead). The call was just written, so its answer is waited for before the descriptor is read.
    bool waitFirst = fd >= 0;
    if (fd >= 0 && m_qtMayHoldInput.load(std::memory_order_relaxed)) {
        m_qtMayHoldInput.store(false, std::memory_order_relaxed);
        if (m_socket->bytesAvailable() > 0 && !m_reader.readFrom(*m_socket))
            return lost(err::Disconnected,
                        QStringLiteral("Could not read from the data server (the connection was closed)."));
    }
    for (;;) {
        // The first wait is the read itself when nothing of the answer is here yet, the whole
        // time-out is left and the call runs in the socket's own thread (so Qt cannot read it now): a
        // blocking read wakes straight into the answer, where a poll and then a read pay a tenth more
        // on a round trip across two processors.
        const bool blockFirst = waitFirst && !writeWaited && m_callTimeoutMs > 0 && m_localFlags >= 0
            && m_reader.pendingBytes() == 0 && !m_reader.hasFrames() && m_local->thread() == QThread::currentThread();
        if (fd < 0) {
            if (!m_reader.readFrom(*m_socket))
                return lost(err::Disconnected,
                            QStringLiteral("Could not read from the data server (%1).").arg(m_socket->errorString()));
        } else if (!waitFirst || blockFirst) {
            waitFirst = false;
            ErrorInfo failure;
            const BlockRead read = m_reader.pendingBytes() > 0 ? (m_reader.readFrom(fd) ? BlockRead::Read : BlockRead::Closed)
                                                               : readBlock(fd, callId, answer, failure, blockFirst);
            if (read == BlockRead::Answered) {
                return finishAnswer(answer);
            }
            if (read == BlockRead::Lost)
                return failure;
            if (read == BlockRead::Closed)
                return lost(err::Disconnected,
                            QStringLiteral("Could not read from the data server (the connection was closed)."));
        }
        // Asked inline first: after a call's own wait the reader holds nothing, and next() is a call.
        while (m_reader.hasFrames()) {
            const auto received = m_reader.next();
            switch (received->kind) {
            case MessageKind::Answer: {
                auto message = decodeAnswer(received->payload);
                if (!message.ok())
                    return lost(err::InvalidData, message.error().description);
                if (message.value().callId != callId) {
                    qCDebug(lcRpc) << "Dropping the late answer to call" << message.value().callId;
                    continue;
                }
                answer = std::move(message).value().answer;
                return finishAnswer(answer);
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
            case MessageKind::Rows: {
                QString failure;
                if (!takeRowsAhead(*received, callId, failure))
                    return lost(err::InvalidData, failure);
                continue;
            }
            case MessageKind::CreateObject:
            case MessageKind::Call:
                return lost(err::InvalidData, QStringLiteral("The server sent a frame of kind %1.")
                                                  .arg(quint16(received->kind)));
            }
        }
        if (m_reader.failed())
            return lost(err::InvalidData, m_reader.error());
        // On the descriptor a closed connection shows as the end of its stream (BlockRead::Closed).
        if (fd < 0 && !connectedNow())
            return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed during \"%1\".")
                                               .arg(what));
        // Before the first wait the deadline is the whole time-out less the moments the write took,
        // unless the write had to wait for room: the clock is read again only then, or for a later wait.
        const bool fresh = waitFirst && !writeWaited;
        if (!fresh && expired(deadline))
            return makeError(err::Timeout, QStringLiteral("The data server did not answer \"%1\" within %2 seconds.")
                                               .arg(what)
                                               .arg(m_callTimeoutMs / 1000.0));
        const int waitMs = fresh ? m_callTimeoutMs : remainingMs(deadline);
        if (fd >= 0) {
            pollfd ready{fd, POLLIN, 0};
            (void)detail::plainPoll(&ready, 1, waitMs);
            waitFirst = false;
        } else {
            m_socket->waitForReadyRead(waitMs);
        }
    }
}

[[gnu::hot]] RpcClient::BlockRead RpcClient::readBlock(int fd, quint64 callId, Answer& answer, ErrorInfo& failure,
                                                      bool wait)
{
    ssize_t got = 0;
    bool spun = false;
    // A quick answer is met by asking the socket without waiting (see SpinWait).
    if (wait && m_answerSpin.begin()) {
        do {
            got = detail::plainRecv(fd, m_block.get(), kReadBlock, MSG_DONTWAIT);
        } while (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && m_answerSpin.goOn());
        m_answerSpin.endSpin();
        spun = got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    if (spun) {
        const int readError = errno;
        m_answerSpin.done(true);
        errno = readError;
    } else if (wait && setReceiveTimeout(fd)) {
        // Qt's socket shares the descriptor and expects it non-blocking: it blocks only for this one
        // read, made in the socket's own thread, whose event loop is in the call. Its flags are put
        // back before anything else can happen to the descriptor. A signal ends the wait as nothing
        // read: the call's later waits poll for the time left, where a read started again would wait
        // the whole time-out once more.
        (void)::fcntl(fd, F_SETFL, m_localFlags & ~O_NONBLOCK);
        got = detail::plainRecv(fd, m_block.get(), kReadBlock, 0);
        const int readError = got < 0 && errno == EINTR ? EAGAIN : errno;
        (void)::fcntl(fd, F_SETFL, m_localFlags);
        m_answerSpin.done(got >= 0);
        errno = readError;
    } else {
        do {
            got = detail::plainRecv(fd, m_block.get(), kReadBlock, MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
    }
    if (got == 0)
        return BlockRead::Closed;
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? BlockRead::Read : BlockRead::Closed;
    const char* at = m_block.get();
    const char* const end = at + got;
    // Whole answers are read where they lie; from the first frame that is anything else (a notice,
    // a frame cut off by the block's end, a stream that is not ours) the bytes go to the frame
    // reader, which judges them as if it had read them itself.
    while (end - at >= kFrameHeaderSize) {
        const auto* header = reinterpret_cast<const uchar*>(at);
        const quint32 length = qFromBigEndian<quint32>(header + 8);
        if (qFromBigEndian<quint32>(header) != kFrameMagic || qFromBigEndian<quint16>(header + 4) != kProtocolVersion
            || qFromBigEndian<quint16>(header + 6) != quint16(MessageKind::Answer) || length > m_maxPayload
            || qint64(length) > end - at - kFrameHeaderSize)
            break;
        const char* payload = at + kFrameHeaderSize;
        at = payload + length;
        quint64 answered = 0;
        switch (decodeAnswerInPlace(payload, qsizetype(length), answered, answer, failure)) {
        case AnswerInPlace::Read:
            break;
        case AnswerInPlace::Damaged:
            failure = lost(err::InvalidData, failure.description);
            return BlockRead::Lost;
        case AnswerInPlace::NeedsPayload: {
            // Its recordset keeps the bytes it was read from: they get a payload of their own.
            auto message = decodeAnswer(QByteArray(payload, qsizetype(length)));
            if (!message.ok()) {
                failure = lost(err::InvalidData, message.error().description);
                return BlockRead::Lost;
            }
            answered = message.value().callId;
            answer = std::move(message).value().answer;
            break;
        }
        }
        if (answered != callId) {
            qCDebug(lcRpc) << "Dropping the late answer to call" << answered;
            answer = Answer();
            continue;
        }
        if (at < end)
            m_reader.append(QByteArray::fromRawData(at, qsizetype(end - at)));
        return BlockRead::Answered;
    }
    if (at < end)
        m_reader.append(QByteArray::fromRawData(at, qsizetype(end - at)));
    return BlockRead::Read;
}

bool RpcClient::takeRowsAhead(const Frame& frame, quint64 callId, QString& failure)
{
    auto message = decodeRows(frame.payload);
    if (!message.ok()) {
        failure = message.error().description;
        return false;
    }
    RowsMessage rows = std::move(message).value();
    if (rows.callId != callId)
        return true; // rows of a call that timed out
    if (rows.argumentIndex < 0) {
        dropRowsAhead(); // the server's word that those sent so far are void
        return true;
    }
    m_rowsAheadBytes += frame.payload.size();
    ++m_lastCallParts;
    if (m_rowsAheadBytes > qint64(m_maxPayload)) {
        failure = QStringLiteral("The data server sent more rows than the transport's limit of %1 bytes.").arg(m_maxPayload);
        return false;
    }
    if (!m_rowsAhead) {
        m_rowsAhead = std::move(rows.rows);
        m_rowsAheadIndex = rows.argumentIndex;
        return true;
    }
    if (rows.argumentIndex != m_rowsAheadIndex) {
        failure = QStringLiteral("The data server sent rows of two arguments for one call.");
        return false;
    }
    if (const Status joined = m_rowsAhead->appendRows(rows.rows); !joined.ok()) {
        failure = QStringLiteral("The data server sent rows that do not follow the ones before: %1")
                      .arg(joined.error().description);
        return false;
    }
    return true;
}

void RpcClient::dropRowsAhead()
{
    m_rowsAhead.reset();
    m_rowsAheadBytes = 0;
    m_lastCallParts = 0;
}

[[gnu::hot]] Status RpcClient::finishAnswer(Answer& answer)
{
    if (answer.failed()) {
        dropRowsAhead(); // parts of a call that failed are void
        return answer.error;
    }
    if (!m_rowsAhead) [[likely]]
        return Status::success();
    Recordset rows = std::move(*m_rowsAhead);
    m_rowsAhead.reset();
    for (OutArgument& out : answer.outArguments) {
        if (out.index != m_rowsAheadIndex || !out.value.isRecordset())
            continue;
        if (const Status joined = rows.appendRows(out.value.recordset()); !joined.ok())
            return lost(err::InvalidData, QStringLiteral("The data server's answer does not follow the rows it sent "
                                                         "ahead: %1")
                                              .arg(joined.error().description));
        // Joined parts grew by doubling and hold whole numbers in their kind's width: held rows
        // keep only what they need.
        rows.squeeze();
        out.value.setValue(rows);
        // The parts' frames were read into heap blocks, which the heap keeps (large blocks are kept
        // there for the next frames): with the rows now in their own columns, those blocks go back.
        ::malloc_trim(0);
        return Status::success();
    }
    return lost(err::InvalidData, QStringLiteral("The data server sent rows ahead of an answer without their recordset."));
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
            // An answer nobody waits for any more (its call timed out) is dropped as in a call, and
            // so are the rows sent ahead of it.
            if (received->kind == MessageKind::Answer || received->kind == MessageKind::Rows)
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

[[gnu::hot]] int RpcClient::localDescriptor() const
{
    return m_local && m_local->state() == QLocalSocket::ConnectedState ? m_localFd : -1;
}

[[gnu::hot]] Status RpcClient::writeFrame(const QByteArray& frame, int fd, qint64 deadline, bool& waited)
{
    // Qt's buffer holds bytes of ours only after a frame went through it and was not waited out.
    if (fd >= 0 && m_qtMayHoldOutput && m_socket->bytesToWrite() == 0)
        m_qtMayHoldOutput = false;
    if (fd >= 0 && !m_qtMayHoldOutput) {
        // Straight into the kernel: nothing of ours waits in Qt's buffer before it.
        qsizetype written = 0;
        while (written < frame.size()) {
            const ssize_t n = detail::plainSend(fd, frame.constData() + written, size_t(frame.size() - written),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed while sending."));
            waited = true;
            if (expired(deadline))
                return lost(err::Timeout, QStringLiteral("The data server did not take the call within %1 seconds.")
                                              .arg(m_callTimeoutMs / 1000.0));
            pollfd ready{fd, POLLOUT, 0};
            (void)::poll(&ready, 1, remainingMs(deadline));
        }
        return Status::success();
    }
    waited = true;
    m_qtMayHoldOutput = true;
    if (m_socket->write(frame) != frame.size())
        return lost(err::Disconnected, QStringLiteral("Could not send to the data server (%1).").arg(m_socket->errorString()));
    while (m_socket->bytesToWrite() > 0) {
        if (m_socket->waitForBytesWritten(remainingMs(deadline)))
            continue;
        if (!connectedNow())
            return lost(err::Disconnected, QStringLiteral("The connection to the data server was closed while sending."));
        if (expired(deadline))
            return lost(err::Timeout, QStringLiteral("The data server did not take the call within %1 seconds.")
                                          .arg(m_callTimeoutMs / 1000.0));
    }
    return Status::success();
}

[[gnu::cold]] ErrorInfo RpcClient::lost(quint32 number, QString description)
{
    qCWarning(lcRpc) << "Connection to the data server lost:" << description;
    if (m_socket)
        abortSocket(m_socket.get());
    m_reader = FrameReader(m_maxPayload);
    m_reader.setReserveAnnounced(true);
    dropRowsAhead();
    return makeError(number, description);
}

} // namespace qv::rpc
