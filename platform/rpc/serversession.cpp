// The per-connection worker. Exceptions never leave the worker: a throwing service or factory is
// answered as a failed call, and a throwing clean-up is logged, so one bad session cannot take the
// server down.
#include "serversession.h"

#include "framepieces.h"

#include "rpcerrors.h"
#include "rpclog.h"
#include "servercore.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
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

ServerSession::ServerSession(std::shared_ptr<ServerCore> core, ConnectionInfo connection,
                             std::shared_ptr<ConnectionState> state)
    : m_core(std::move(core)), m_connection(std::move(connection)), m_state(std::move(state))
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

bool ServerSession::post(Frame frame)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return false;
        m_queue.push_back(std::move(frame));
    }
    m_wake.notify_one();
    return true;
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

void ServerSession::wake()
{
    {
        std::lock_guard lock(m_mutex);
    }
    m_wake.notify_one();
}

void ServerSession::run()
{
    m_context = std::make_unique<CallContext>(m_connection);
    for (;;) {
        const auto root = m_root == kNoObject ? nullptr : m_context->object(m_root);
        const auto idleLimit = root ? root->idleLimit() : std::nullopt;
        std::unique_lock lock(m_mutex);
        // A client that does not read its answers gets no more of them: its calls wait here (and
        // the I/O thread stops reading it) until the answers sent so far have gone out.
        const auto ready = [this] {
            return m_closing || (!m_queue.empty() && m_state->unsentBytes() < m_core->connectionBudget(*m_state));
        };
        if (idleLimit && !m_broken) {
            if (!m_wake.wait_for(lock, *idleLimit, ready)) {
                lock.unlock();
                try {
                    root->idleExpired();
                } catch (...) {
                    qCWarning(lcRpc) << "The idle handler failed for" << m_connection.describe() << ":" << exceptionText();
                }
                continue;
            }
        } else {
            m_wake.wait(lock, ready);
        }
        if (m_queue.empty())
            break;
        Frame frame = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const qint64 length = frame.payload.size();
        if (!m_broken)
            handle(frame);
        frame = Frame{};
        m_core->frameDone(*m_state, length);
    }
    {
        // Answers are over; the connection closes once Qt lets go of it too.
        std::lock_guard lock(m_state->writeLock);
        if (m_state->directFd >= 0)
            ::close(m_state->directFd);
        m_state->directFd = -1;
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

void ServerSession::updateAuthenticated()
{
    const auto root = m_root == kNoObject ? nullptr : m_context->object(m_root);
    m_state->authenticated = root && root->authenticated();
}

void ServerSession::handle(const Frame& frame)
{
    switch (frame.kind) {
    case MessageKind::CreateObject: {
        auto request = decodeCreateObject(frame.payload);
        if (!request.ok())
            return breakConnection(request.error().description);
        Answer answer = createRoot(request.value().classId);
        // Before the answer leaves, so that the client's next frame meets the right limits.
        updateAuthenticated();
        sendAnswer(request.value().callId, std::move(answer));
        return;
    }
    case MessageKind::Call: {
        // Before login a client has no business sending recordsets: none is decoded.
        auto request = decodeCall(frame.payload, m_state->authenticated.load());
        if (!request.ok())
            return breakConnection(request.error().description);
        CallRequest call = std::move(request).value();
        Answer answer = invoke(call);
        updateAuthenticated();
        sendAnswer(call.callId, std::move(answer));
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

ErrorInfo ServerSession::tooLarge(qint64 payloadSize) const
{
    return makeError(err::Failed, QStringLiteral("The answer of %1 bytes is larger than the transport's limit of %2 bytes.")
                                      .arg(payloadSize)
                                      .arg(m_core->maxPayload()));
}

void ServerSession::sendAnswer(quint64 callId, Answer answer)
{
    // An answer with recordsets goes in pieces, its columns to the kernel from their own storage;
    // any other is small and is written whole.
    const bool carriesRecordsets = std::any_of(answer.outArguments.cbegin(), answer.outArguments.cend(),
                                               [](const OutArgument& out) { return out.value.isRecordset(); });
    if (!carriesRecordsets) {
        QByteArray frame = encodeAnswerFrame(AnswerMessage{callId, std::move(answer)});
        if (frame.size() - kFrameHeaderSize > qint64(m_core->maxPayload()))
            frame = encodeAnswerFrame(AnswerMessage{callId, Answer::failure(tooLarge(frame.size() - kFrameHeaderSize))});
        m_core->send(m_connection.id, frame, m_state);
        return;
    }
    const auto frame = encodeAnswerFramePieces(AnswerMessage{callId, std::move(answer)});
    const qint64 payloadSize = frame->frameSize() - kFrameHeaderSize;
    if (payloadSize > qint64(m_core->maxPayload())) {
        m_core->send(m_connection.id, encodeAnswerFrame(AnswerMessage{callId, Answer::failure(tooLarge(payloadSize))}),
                     m_state);
        return;
    }
    m_core->send(m_connection.id, *frame, m_state);
}

void ServerSession::breakConnection(const QString& reason)
{
    qCWarning(lcRpc) << "Closing" << m_connection.describe() << "after a bad frame:" << reason;
    m_broken = true;
    m_core->closeConnection(m_connection.id, reason);
}

} // namespace qv::rpc::detail
