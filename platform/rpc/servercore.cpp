// Shared server state. Frames and close requests cross to the I/O thread as queued calls on the hub,
// which outlives every session (the server joins all sessions before it deletes the hub).
#include "servercore.h"

#include "iohub.h"
#include "serversession.h"

namespace qv::rpc::detail {

bool ServerCore::admit(qint64 length)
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

void ServerCore::release(qint64 length)
{
    m_inFlight -= length;
}

void ServerCore::frameDone(ConnectionState& state, qint64 length)
{
    state.queuedBytes -= length;
    release(length);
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

void ServerCore::send(quint64 connectionId, const QByteArray& frame, const std::shared_ptr<ConnectionState>& state) const
{
    IoHub* hub = m_hub;
    state->postedBytes += frame.size();
    QMetaObject::invokeMethod(hub, [hub, connectionId, frame, state] {
            state->postedBytes -= frame.size();
            hub->write(connectionId, frame);
        }, Qt::QueuedConnection);
}

void ServerCore::closeConnection(quint64 connectionId, const QString& reason) const
{
    IoHub* hub = m_hub;
    QMetaObject::invokeMethod(hub, [hub, connectionId, reason] { hub->refuse(connectionId, reason); },
                              Qt::QueuedConnection);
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
