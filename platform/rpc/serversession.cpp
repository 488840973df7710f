// The per-connection worker. Exceptions never leave the worker: a throwing service or factory is
// answered as a failed call, and a throwing clean-up is logged, so one bad session cannot take the
// server down.
#include "serversession.h"

#include "rpcerrors.h"
#include "rpclog.h"
#include "servercore.h"

#include <pthread.h>

#include <exception>

namespace qv::rpc::detail {

namespace {

QString exceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

ServerSession::ServerSession(std::shared_ptr<ServerCore> core, ConnectionInfo connection)
    : m_core(std::move(core)), m_connection(std::move(connection))
{
}

ServerSession::~ServerSession()
{
    shutdown();
    join();
}

void ServerSession::start()
{
    m_thread = std::thread([this] { run(); });
    // A readable name helps when a session hangs in a debugger or in top -H.
    const QByteArray name = "qv-session-" + QByteArray::number(m_connection.id);
    pthread_setname_np(m_thread.native_handle(), name.left(15).constData());
}

void ServerSession::post(Frame frame)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return;
        m_queue.push_back(std::move(frame));
    }
    m_wake.notify_one();
}

void ServerSession::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
}

void ServerSession::join()
{
    if (!m_thread.joinable())
        return;
    // Only reachable if the last owner let go on the worker itself; it ends right after.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void ServerSession::run()
{
    m_context = std::make_unique<CallContext>(m_connection);
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        if (m_queue.empty())
            break;
        Frame frame = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        if (!m_broken)
            handle(frame);
    }
    m_context->releaseAll();
    m_context.reset();
    if (const auto handler = m_core->closedHandler()) {
        try {
            handler(m_connection);
        } catch (...) {
            qCWarning(lcRpc) << "The closed-connection handler failed for" << m_connection.describe() << ":"
                             << exceptionText();
        }
    }
    qCDebug(lcRpc) << "Session ended:" << m_connection.describe();
    m_core->sessionFinished(m_connection.id);
}

void ServerSession::handle(const Frame& frame)
{
    switch (frame.kind) {
    case MessageKind::CreateObject: {
        auto request = decodeCreateObject(frame.payload);
        if (!request.ok())
            return breakConnection(request.error().description);
        sendAnswer(request.value().callId, createRoot(request.value().classId));
        return;
    }
    case MessageKind::Call: {
        auto request = decodeCall(frame.payload);
        if (!request.ok())
            return breakConnection(request.error().description);
        CallRequest call = std::move(request).value();
        sendAnswer(call.callId, invoke(call));
        return;
    }
    case MessageKind::Answer:
    case MessageKind::Fault:
        break;
    }
    breakConnection(QStringLiteral("A client may not send frames of kind %1.").arg(quint16(frame.kind)));
}

Answer ServerSession::createRoot(const QString& classId)
{
    if (m_root != kNoObject)
        return Answer::failure(makeError(err::Failed, QStringLiteral("This connection already holds its server object; "
                                                                     "open another connection for \"%1\".")
                                                          .arg(classId)));
    const ObjectFactory factory = m_core->factory(classId);
    if (!factory)
        return Answer::failure(
            makeError(err::ClassNotRegistered, QStringLiteral("Class \"%1\" is not offered by this server.").arg(classId)));
    try {
        auto made = factory(m_connection);
        if (!made.ok())
            return Answer::failure(made.error());
        if (!made.value())
            return Answer::failure(makeError(err::Failed, QStringLiteral("No object of class \"%1\" was made.").arg(classId)));
        m_root = m_context->addObject(std::move(made).value());
        qCDebug(lcRpc) << "Created" << classId << "as object" << m_root << "for" << m_connection.describe();
        return Answer::value(Variant::fromLong(qint32(m_root)));
    } catch (...) {
        return Answer::failure(
            makeError(err::Exception, QStringLiteral("Creating \"%1\" failed: %2").arg(classId, exceptionText())));
    }
}

Answer ServerSession::invoke(CallRequest& call)
{
    const auto object = m_context->object(call.objectId);
    if (!object)
        return Answer::failure(makeError(err::ObjectNotConnected,
                                         QStringLiteral("There is no object %1 on this connection.").arg(call.objectId)));
    Answer answer;
    try {
        answer = object->invoke(call.method, call.arguments, *m_context);
    } catch (...) {
        return Answer::failure(
            makeError(err::Exception, QStringLiteral("\"%1\" failed: %2").arg(call.method, exceptionText())));
    }
    answer.outArguments.clear();
    if (answer.failed())
        return answer;
    for (int i = 0; i < call.arguments.size(); ++i) {
        if (call.arguments.at(i).byRef())
            answer.outArguments.append(OutArgument{i, call.arguments.at(i)});
    }
    return answer;
}

void ServerSession::sendAnswer(quint64 callId, Answer answer)
{
    QByteArray frame = encodeAnswerFrame(AnswerMessage{callId, std::move(answer)});
    const qint64 payloadSize = frame.size() - kFrameHeaderSize;
    if (payloadSize > qint64(m_core->maxPayload())) {
        const auto tooLarge = makeError(err::Failed, QStringLiteral("The answer of %1 bytes is larger than the "
                                                                    "transport's limit of %2 bytes.")
                                                         .arg(payloadSize)
                                                         .arg(m_core->maxPayload()));
        frame = encodeAnswerFrame(AnswerMessage{callId, Answer::failure(tooLarge)});
    }
    m_core->send(m_connection.id, frame);
}

void ServerSession::breakConnection(const QString& reason)
{
    qCWarning(lcRpc) << "Closing" << m_connection.describe() << "after a bad frame:" << reason;
    m_broken = true;
    m_core->closeConnection(m_connection.id, reason);
}

} // namespace qv::rpc::detail
