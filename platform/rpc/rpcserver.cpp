// Owns the I/O thread and the hub that lives on it; the host's calls reach the hub as blocking
// queued calls so that every socket is only ever touched on the I/O thread.
#include "rpcserver.h"

#include "iohub.h"
#include "rpcerrors.h"
#include "servercore.h"
#include "serversession.h"

#include <QThread>

namespace qv::rpc {

namespace {

ServerLimits withMaxPayload(quint32 maxPayload)
{
    ServerLimits limits;
    limits.maxPayload = maxPayload;
    limits.preLoginMaxPayload = qMin(limits.preLoginMaxPayload, maxPayload);
    return limits;
}

} // namespace

RpcServer::RpcServer(quint32 maxPayload) : RpcServer(withMaxPayload(maxPayload)) {}

RpcServer::RpcServer(const ServerLimits& limits) : m_core(std::make_shared<detail::ServerCore>(limits))
{
    m_ioThread = new QThread;
    m_ioThread->setObjectName(QStringLiteral("qv-rpc-io"));
    m_hub = new detail::IoHub(m_core);
    m_hub->moveToThread(m_ioThread);
    m_core->setHub(m_hub);
    m_ioThread->start();
}

RpcServer::~RpcServer()
{
    close();
}

void RpcServer::registerClass(const QString& classId, ObjectFactory factory)
{
    m_core->registerClass(classId, std::move(factory));
}

void RpcServer::setConnectionClosedHandler(ConnectionClosedHandler handler)
{
    m_core->setClosedHandler(std::move(handler));
}

Status RpcServer::listenLocal(const QString& socketPath, std::optional<uint> group)
{
    if (!m_hub)
        return makeError(err::Failed, QStringLiteral("The server is closed."));
    Status status;
    QMetaObject::invokeMethod(m_hub, [&] { status = m_hub->listenLocal(socketPath, group); }, Qt::BlockingQueuedConnection);
    return status;
}

Status RpcServer::listenTls(const QHostAddress& address, quint16 port, const QString& certificatePath,
                            const QString& keyPath)
{
    if (!m_hub)
        return makeError(err::Failed, QStringLiteral("The server is closed."));
    Status status;
    QMetaObject::invokeMethod(m_hub, [&] { status = m_hub->listenTls(address, port, certificatePath, keyPath); },
                              Qt::BlockingQueuedConnection);
    return status;
}

quint16 RpcServer::tlsPort() const
{
    if (!m_hub)
        return 0;
    quint16 port = 0;
    QMetaObject::invokeMethod(m_hub, [&] { port = m_hub->tlsPort(); }, Qt::BlockingQueuedConnection);
    return port;
}

int RpcServer::connectionCount() const
{
    return m_hub ? m_hub->connectionCount() : 0;
}

qint64 RpcServer::bytesInFlight() const
{
    return m_core->bytesInFlight();
}

qint64 RpcServer::peakBytesInFlight() const
{
    return m_core->peakBytesInFlight();
}

void RpcServer::close()
{
    (void)closeUntil(std::nullopt);
}

bool RpcServer::closeWithin(std::chrono::milliseconds drain)
{
    return closeUntil(std::chrono::steady_clock::now() + drain);
}

bool RpcServer::closeUntil(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    if (m_abandoned)
        return false;
    if (!m_hub)
        return true;
    QMetaObject::invokeMethod(m_hub, [this] { m_hub->closeAll(); }, Qt::BlockingQueuedConnection);
    // Sessions may still be finishing a call; each one releases its objects before it ends. All are
    // told at once, so that the calls in progress finish side by side within the one drain.
    const auto sessions = m_core->takeAllSessions();
    for (const auto& session : sessions)
        session->shutdown();
    bool drained = true;
    for (const auto& session : sessions) {
        if (deadline)
            drained = session->joinUntil(*deadline) && drained;
        else
            session->join();
    }
    if (!drained) {
        // A worker still in its call uses the core, the hub and its objects: none of them may go.
        // The program ends without them, which the database takes as a cut connection.
        m_abandoned = true;
        new std::vector<std::shared_ptr<detail::ServerSession>>(sessions); // kept on purpose
        return false;
    }
    QMetaObject::invokeMethod(m_hub, [this] { delete m_hub; }, Qt::BlockingQueuedConnection);
    m_hub = nullptr;
    m_ioThread->quit();
    m_ioThread->wait();
    delete m_ioThread;
    m_ioThread = nullptr;
    return true;
}

} // namespace qv::rpc
