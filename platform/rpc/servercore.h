// State shared by the server's I/O thread and its session workers: the registered classes, the
// closed-connection handler, the live sessions and the way back to the I/O thread. Everything here
// is guarded by one mutex; nothing slow runs under it.
#pragma once

#include "objectfactory.h"
#include "serverlimits.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::rpc::detail {

class IoHub;
class ServerSession;

// What the I/O thread and a connection's worker both know of the connection.
struct ConnectionState {
    // The connection's root object says its client has logged in.
    std::atomic<bool> authenticated{false};
    // Payload bytes of frames handed to the worker and not yet run.
    std::atomic<qint64> queuedBytes{0};
    // Answers the worker has sent towards the I/O thread and that did not reach the socket yet, and
    // what the socket still holds unsent (set by the I/O thread).
    std::atomic<qint64> postedBytes{0};
    std::atomic<qint64> socketBytes{0};

    [[nodiscard]] qint64 unsentBytes() const { return postedBytes.load() + socketBytes.load(); }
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
    // A worker ran a frame of this payload length: the budget and the connection's count shrink,
    // and connections that wait for room are read again.
    void frameDone(ConnectionState& state, qint64 length);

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
    // Queue a frame for the connection's socket; dropped when the connection is gone.
    void send(quint64 connectionId, const QByteArray& frame, const std::shared_ptr<ConnectionState>& state) const;
    // Ask the I/O thread to close a connection, telling the client why first.
    void closeConnection(quint64 connectionId, const QString& reason) const;

    void addSession(quint64 connectionId, std::shared_ptr<ServerSession> session);
    // Called by a session's worker as its last act: the I/O thread joins and drops it.
    void sessionFinished(quint64 connectionId);
    // Removes and answers every session still held (for shutdown).
    [[nodiscard]] std::vector<std::shared_ptr<ServerSession>> takeAllSessions();
    // Removes and answers one session; null when it was already taken.
    [[nodiscard]] std::shared_ptr<ServerSession> takeSession(quint64 connectionId);

private:
    const ServerLimits m_limits;
    std::atomic<qint64> m_inFlight{0};
    std::atomic<qint64> m_peakInFlight{0};
    IoHub* m_hub = nullptr;
    mutable std::mutex m_mutex;
    std::map<QString, ObjectFactory> m_factories; // keys case-folded
    ConnectionClosedHandler m_closedHandler;
    std::map<quint64, std::shared_ptr<ServerSession>> m_sessions;
};

} // namespace qv::rpc::detail
