// State shared by the server's I/O thread and its session workers: the registered classes, the
// closed-connection handler, the live sessions and the way back to the I/O thread. Everything here
// is guarded by one mutex; nothing slow runs under it.
#pragma once

#include "objectfactory.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::rpc::detail {

class IoHub;
class ServerSession;

class ServerCore {
public:
    explicit ServerCore(quint32 maxPayload) : m_maxPayload(maxPayload) {}

    [[nodiscard]] quint32 maxPayload() const { return m_maxPayload; }

    void registerClass(const QString& classId, ObjectFactory factory);
    // The factory of a class id (case not counted); empty when none is registered.
    [[nodiscard]] ObjectFactory factory(const QString& classId) const;
    void setClosedHandler(ConnectionClosedHandler handler);
    [[nodiscard]] ConnectionClosedHandler closedHandler() const;

    // Set once by the server before anything can call send() or closeConnection().
    void setHub(IoHub* hub) { m_hub = hub; }
    // Queue a frame for the connection's socket; dropped when the connection is gone.
    void send(quint64 connectionId, const QByteArray& frame) const;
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
    const quint32 m_maxPayload;
    IoHub* m_hub = nullptr;
    mutable std::mutex m_mutex;
    std::map<QString, ObjectFactory> m_factories; // keys case-folded
    ConnectionClosedHandler m_closedHandler;
    std::map<quint64, std::shared_ptr<ServerSession>> m_sessions;
};

} // namespace qv::rpc::detail
