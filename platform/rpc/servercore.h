// State shared by the server's I/O thread and its session workers: the registered classes, the
// closed-connection handler, the live sessions and the way back to the I/O thread. Everything here
// is guarded by one mutex; nothing slow runs under it.
#pragma once

#include "objectfactory.h"
#include "serverlimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::rpc {
class FramePieces;
}

namespace qv::rpc::detail {

class IoHub;
class ServerSession;

// What the I/O thread and a connection's worker both know of the connection.
struct ConnectionState {
    // The connection's root object says its client has logged in.
    std::atomic<bool> authenticated{false};
    // Payload bytes of frames handed to the worker and not yet run.
    std::atomic<qint64> queuedBytes{0};
    // Answers waiting in `outgoing` for the I/O thread, and what the socket still holds unsent (set by
    // the I/O thread).
    std::atomic<qint64> outgoingBytes{0};
    std::atomic<qint64> socketBytes{0};

    [[nodiscard]] qint64 unsentBytes() const { return outgoingBytes.load() + socketBytes.load(); }
    // While the worker reads the connection: when (steady clock, ms) the first byte of the frame in
    // progress came; -1 between frames. The I/O thread's sweep times it out.
    std::atomic<qint64> frameSinceMs{-1};

    // How answers reach the client. On a local socket the worker writes each answer itself, through
    // a descriptor of its own, when nothing waits before it in Qt's socket; answers of a TLS
    // connection, and any that come while Qt's socket still writes, wait in `outgoing` and the I/O
    // thread hands them to the socket in pieces. Everything below is guarded by writeLock, but for
    // the end of the worker's own frame: it clears directMidFrame and then reads closed without the
    // lock, and the I/O thread sets closed and then reads directMidFrame under it. Both orders are
    // sequentially consistent, so at least one side sees the other's store (and a refusal left in
    // lastFrame is found by the worker, which then takes the lock).
    std::mutex writeLock;
    int directFd = -1;               // the worker's descriptor; -1 for TLS and once the worker ended
    std::atomic<bool> closed{false}; // the I/O thread cut or refused the connection: nothing more is written
    bool socketBusy = false;         // the Qt socket holds bytes it has not written yet
    bool largeSendBuffer = false;    // the socket's kernel buffer was raised for large answers
    std::atomic<bool> directMidFrame{false}; // the worker is writing a frame itself
    QByteArray lastFrame;            // a refusal the worker sends once its frame is whole, then cuts
    std::deque<QByteArray> outgoing; // whole frames in order; the front may be partly written
    qsizetype outgoingOffset = 0;    // bytes of the front frame already written
};

class ServerCore {
public:
    explicit ServerCore(const ServerLimits& limits) : m_limits(limits) {}

    [[nodiscard]] const ServerLimits& limits() const { return m_limits; }
    [[nodiscard]] quint32 maxPayload() const { return m_limits.maxPayload; }

    // The total budget of frames in flight (being received or waiting to run). admit() answers
    // whether length more bytes fit, and takes them when they do; a frame always fits when nothing
    // else is in flight, so one large frame is never starved. release() gives them back.
    [[nodiscard]] bool admit(qint64 length);
    void release(qint64 length);
    [[nodiscard]] qint64 bytesInFlight() const { return m_inFlight.load(); }
    [[nodiscard]] qint64 peakBytesInFlight() const { return m_peakInFlight.load(); }
    // A worker ran a frame of this payload length: the budget shrinks, and the connection's count
    // of queued bytes when the frame was queued; connections that wait for room are read again.
    void frameDone(ConnectionState& state, qint64 length, bool queued);

    void registerClass(const QString& classId, ObjectFactory factory);
    // The factory of a class id (case not counted); empty when none is registered.
    [[nodiscard]] ObjectFactory factory(const QString& classId) const;
    void setClosedHandler(ConnectionClosedHandler handler);
    [[nodiscard]] ConnectionClosedHandler closedHandler() const;

    // The per-connection budget that holds for a connection in this state.
    [[nodiscard]] qint64 connectionBudget(const ConnectionState& state) const
    {
        return state.authenticated ? m_limits.connectionBudget : m_limits.preLoginConnectionBudget;
    }

    // Set once by the server before anything can call send() or closeConnection().
    void setHub(IoHub* hub) { m_hub = hub; }
    // Sends a frame on the connection (from its worker): straight into the kernel when nothing waits
    // before it, else queued for the I/O thread; dropped when the connection is gone.
    void send(quint64 connectionId, const QByteArray& frame, const std::shared_ptr<ConnectionState>& state) const;
    // The same for a frame in pieces: written to the kernel from its pieces in one gathered write
    // where the worker writes itself, made whole only for the paths that queue it. False when the
    // connection is gone (or went during the write).
    bool send(quint64 connectionId, const FramePieces& frame, const std::shared_ptr<ConnectionState>& state) const;
    // A long read's part, written the same way; a client that takes nothing of it for the frame
    // time-out is cut off, so that the read ends and lets its snapshot go.
    bool sendPart(quint64 connectionId, const FramePieces& frame, const std::shared_ptr<ConnectionState>& state) const;
    // The I/O thread found a connection it could not read for lack of budget; the next frame done
    // then asks it to read again. Unset by the I/O thread when none waits.
    void setSomeWaiting(bool waiting) { m_someWaiting = waiting; }
    // Ask the I/O thread to close a connection, telling the client why first.
    void closeConnection(quint64 connectionId, const QString& reason) const;
    // A worker that reads its connection found it closed by the client: the I/O thread lets it go.
    void connectionLost(quint64 connectionId) const;

    void addSession(quint64 connectionId, std::shared_ptr<ServerSession> session);
    // Called by a session's worker as its last act: the I/O thread joins and drops it.
    void sessionFinished(quint64 connectionId);
    // Removes and answers every session still held (for shutdown).
    [[nodiscard]] std::vector<std::shared_ptr<ServerSession>> takeAllSessions();
    // Removes and answers one session; null when it was already taken.
    [[nodiscard]] std::shared_ptr<ServerSession> takeSession(quint64 connectionId);

private:
    // The frame is either whole (one piece) or pieces; only a queued frame is made whole.
    // A direct write that makes no progress for stallMs (0: no bound) cuts the connection.
    bool sendPieces(quint64 connectionId, const QByteArrayView* pieces, size_t count, qsizetype size,
                    const QByteArray* whole, const FramePieces* inPieces,
                    const std::shared_ptr<ConnectionState>& state, int stallMs = 0) const;

    const ServerLimits m_limits;
    std::atomic<qint64> m_inFlight{0};
    std::atomic<qint64> m_peakInFlight{0};
    std::atomic<bool> m_someWaiting{false};
    IoHub* m_hub = nullptr;
    mutable std::mutex m_mutex;
    std::map<QString, ObjectFactory> m_factories; // keys case-folded
    ConnectionClosedHandler m_closedHandler;
    std::map<quint64, std::shared_ptr<ServerSession>> m_sessions;
};

} // namespace qv::rpc::detail
