// Shared server state. Frames and close requests cross to the I/O thread as queued calls on the hub,
// which outlives every session (the server joins all sessions before it deletes the hub).
#include "servercore.h"

#include "framepieces.h"
#include "iohub.h"
#include "plainsyscalls.h"
#include "rpclog.h"
#include "serversession.h"

#include <QVarLengthArray>

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace qv::rpc::detail {

namespace {
constexpr qsizetype kLargeAnswer = 256 * 1024;
constexpr int kLargeSendBuffer = 4 * 1024 * 1024;
// How often a worker waiting to write looks whether its connection was cut.
constexpr int kWriteWaitMs = 100;
// The most pieces handed to one gathered write (the kernel's own limit is IOV_MAX, 1024).
constexpr size_t kPiecesPerWrite = 256;
} // namespace

[[gnu::hot]] bool ServerCore::admit(qint64 length)
{
    qint64 now = m_inFlight.load();
    for (;;) {
        if (now > 0 && now + length > m_limits.totalBudget)
            return false;
        if (m_inFlight.compare_exchange_weak(now, now + length))
            break;
    }
    qint64 peak = m_peakInFlight.load();
    while (now + length > peak && !m_peakInFlight.compare_exchange_weak(peak, now + length)) {
    }
    return true;
}

[[gnu::hot]] void ServerCore::release(qint64 length)
{
    m_inFlight -= length;
}

[[gnu::hot]] void ServerCore::frameDone(ConnectionState& state, qint64 length, bool queued)
{
    if (queued)
        state.queuedBytes -= length;
    release(length);
    // Only when a connection waits: waking the I/O thread after every call would cost each call a
    // thread switch. The I/O thread marks itself waiting before it tries the budget once more, so a
    // release between its try and its mark is never missed.
    if (!m_someWaiting.load())
        return;
    IoHub* hub = m_hub;
    QMetaObject::invokeMethod(hub, [hub] { hub->resumeWaiting(); }, Qt::QueuedConnection);
}

void ServerCore::registerClass(const QString& classId, ObjectFactory factory)
{
    std::lock_guard lock(m_mutex);
    m_factories[classId.toCaseFolded()] = std::move(factory);
}

ObjectFactory ServerCore::factory(const QString& classId) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_factories.find(classId.toCaseFolded());
    return it == m_factories.end() ? ObjectFactory{} : it->second;
}

void ServerCore::setClosedHandler(ConnectionClosedHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_closedHandler = std::move(handler);
}

ConnectionClosedHandler ServerCore::closedHandler() const
{
    std::lock_guard lock(m_mutex);
    return m_closedHandler;
}

[[gnu::hot]] void ServerCore::send(quint64 connectionId, const QByteArray& frame, const std::shared_ptr<ConnectionState>& state) const
{
    const QByteArrayView whole(frame);
    sendPieces(connectionId, &whole, 1, frame.size(), &frame, nullptr, state);
}

bool ServerCore::send(quint64 connectionId, const FramePieces& frame, const std::shared_ptr<ConnectionState>& state) const
{
    const std::vector<QByteArrayView> pieces = frame.pieces();
    return sendPieces(connectionId, pieces.data(), pieces.size(), frame.frameSize(), nullptr, &frame, state);
}

bool ServerCore::sendPart(quint64 connectionId, const FramePieces& frame, const std::shared_ptr<ConnectionState>& state) const
{
    const std::vector<QByteArrayView> pieces = frame.pieces();
    return sendPieces(connectionId, pieces.data(), pieces.size(), frame.frameSize(), nullptr, &frame, state,
                      m_limits.frameTimeoutMs);
}

[[gnu::hot]] bool ServerCore::sendPieces(quint64 connectionId, const QByteArrayView* pieces, size_t count, qsizetype size,
                            const QByteArray* whole, const FramePieces* inPieces,
                            const std::shared_ptr<ConnectionState>& state, int stallMs) const
{
    int fd = -1;
    {
        std::lock_guard lock(state->writeLock);
        if (state->closed)
            return false;
        if (state->directFd >= 0 && state->outgoing.empty() && !state->socketBusy) {
            fd = state->directFd;
            state->directMidFrame.store(true, std::memory_order_relaxed); // read under the lock
            if (!state->largeSendBuffer && size > kLargeAnswer && state->authenticated) {
                // A large answer crosses in as few turns of writer and reader as the kernel allows:
                // with the default buffer a 100 MB answer takes hundreds of thread switches, and on
                // a busy machine each one waits for a processor. Only logged-in connections that
                // receive large answers get it (the kernel caps it at its own maximum).
                const int bufferSize = kLargeSendBuffer;
                ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);
                state->largeSendBuffer = true;
            }
        } else {
            // The I/O thread writes whole frames from its queue; only this path makes the frame whole.
            const bool first = state->outgoing.empty();
            state->outgoing.push_back(whole ? *whole : inPieces->flattened());
            state->outgoingBytes += size;
            if (!first)
                return true; // the I/O thread is already on its way for the frames before this one
        }
    }
    if (fd < 0) {
        IoHub* hub = m_hub;
        QMetaObject::invokeMethod(hub, [hub, connectionId] { hub->pump(connectionId); }, Qt::QueuedConnection);
        return true;
    }
    // The answer goes out from this thread, without waking the I/O thread and without a copy: the
    // kernel gathers the pieces. The worker waits for its own client only; a client that went away,
    // or a connection the I/O thread cut meanwhile (it shuts the socket down), ends the wait.
    // A frame of one piece (most answers) needs no list of pieces.
    QVarLengthArray<iovec, 8> many;
    iovec one{};
    iovec* parts = &one;
    size_t partCount = 0;
    if (count == 1) {
        one = iovec{const_cast<char*>(pieces[0].data()), size_t(pieces[0].size())};
        partCount = one.iov_len > 0 ? 1 : 0;
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (!pieces[i].isEmpty())
                many.push_back(iovec{const_cast<char*>(pieces[i].data()), size_t(pieces[i].size())});
        }
        parts = many.data();
        partCount = size_t(many.size());
    }
    size_t next = 0;
    bool stalled = false;
    std::chrono::steady_clock::time_point progress;
    if (stallMs > 0)
        progress = std::chrono::steady_clock::now();
    while (next < partCount) {
        ssize_t n = 0;
        if (next + 1 == partCount) {
            // The last piece (most answers are one) needs no gathering: the kernel copies no vector in.
            n = plainSend(fd, parts[next].iov_base, parts[next].iov_len, MSG_DONTWAIT | MSG_NOSIGNAL);
        } else {
            msghdr message{};
            message.msg_iov = parts + next;
            message.msg_iovlen = std::min(partCount - next, kPiecesPerWrite);
            n = ::sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        if (n > 0) {
            if (stallMs > 0)
                progress = std::chrono::steady_clock::now();
            while (n > 0) {
                iovec& part = parts[next];
                if (size_t(n) >= part.iov_len) {
                    n -= ssize_t(part.iov_len);
                    ++next;
                } else {
                    part.iov_base = static_cast<char*>(part.iov_base) + n;
                    part.iov_len -= size_t(n);
                    n = 0;
                }
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break;
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, kWriteWaitMs) < 0 && errno != EINTR)
            break;
        if (stallMs > 0 && std::chrono::steady_clock::now() - progress > std::chrono::milliseconds(stallMs)) {
            stalled = true;
            break;
        }
        std::lock_guard lock(state->writeLock);
        if (state->closed)
            break;
    }
    if (stalled) {
        // Half a frame is on its way, so nothing more can be said to this client: the socket is
        // shut, and the I/O thread lets the connection go as it does for a client that left.
        qCWarning(lcRpc) << "Cutting connection" << connectionId << "after" << stallMs / 1000.0
                         << "s in which its client took nothing of a part of a read";
        ::shutdown(fd, SHUT_RDWR);
    }
    // Most frames end with the connection open: no lock for them (see ConnectionState).
    state->directMidFrame = false;
    if (!state->closed)
        return next == partCount;
    std::lock_guard lock(state->writeLock);
    if (!state->lastFrame.isEmpty()) {
        // The I/O thread refused the connection while this frame went out: its reason follows a
        // whole frame (best effort, it is small), then the connection ends here.
        if (next == partCount)
            (void)::send(fd, state->lastFrame.constData(), size_t(state->lastFrame.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
        state->lastFrame.clear();
    }
    return false;
}

void ServerCore::closeConnection(quint64 connectionId, const QString& reason) const
{
    IoHub* hub = m_hub;
    QMetaObject::invokeMethod(hub, [hub, connectionId, reason] { hub->refuse(connectionId, reason); },
                              Qt::QueuedConnection);
}

void ServerCore::connectionLost(quint64 connectionId) const
{
    IoHub* hub = m_hub;
    QMetaObject::invokeMethod(hub, [hub, connectionId] { hub->lost(connectionId); }, Qt::QueuedConnection);
}

void ServerCore::addSession(quint64 connectionId, std::shared_ptr<ServerSession> session)
{
    std::lock_guard lock(m_mutex);
    m_sessions[connectionId] = std::move(session);
}

void ServerCore::sessionFinished(quint64 connectionId)
{
    IoHub* hub = m_hub;
    QMetaObject::invokeMethod(hub, [this, connectionId] {
            if (auto session = takeSession(connectionId))
                session->join();
        }, Qt::QueuedConnection);
}

std::vector<std::shared_ptr<ServerSession>> ServerCore::takeAllSessions()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<ServerSession>> sessions;
    for (auto& [id, session] : m_sessions)
        sessions.push_back(std::move(session));
    m_sessions.clear();
    return sessions;
}

std::shared_ptr<ServerSession> ServerCore::takeSession(quint64 connectionId)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(connectionId);
    if (it == m_sessions.end())
        return nullptr;
    auto session = std::move(it->second);
    m_sessions.erase(it);
    return session;
}

} // namespace qv::rpc::detail
