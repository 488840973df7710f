// The per-connection worker. Exceptions never leave the worker: a throwing service or factory is
// answered as a failed call, and a throwing clean-up is logged, so one bad session cannot take the
// server down.
#include "serversession.h"

#include "framepieces.h"
#include "plainsyscalls.h"

#include "rpcerrors.h"
#include "rpclog.h"
#include "servercore.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <system_error>

namespace qv::rpc::detail {

namespace {

// How long a worker whose next frame does not fit the budgets waits before it asks again.
constexpr int kAdmissionRetryMs = 10;
// The most room of the answer buffer kept between answers.
constexpr qsizetype kKeptAnswerRoom = 64 * 1024;

// A worker waiting for its client's next call waits in a blocking read of its socket, which wakes
// straight into the frame; what else must wake it (a notice, closing) sends it a signal. The
// handler marks the wait as woken and makes the socket non-blocking, so that a signal that comes
// just before the read begins ends it at once as well. Set only while the worker waits.
thread_local int t_waitFd = -1;
thread_local int t_waitFlags = 0;
thread_local volatile sig_atomic_t t_waitSignalled = 0;

void onWakeSignal(int)
{
    const int saved = errno;
    t_waitSignalled = 1;
    if (t_waitFd >= 0)
        (void)::fcntl(t_waitFd, F_SETFL, t_waitFlags | O_NONBLOCK);
    errno = saved;
}

// The signal that wakes a waiting worker, its handler installed once; 0 when that failed (the
// workers then wait in epoll_wait).
int wakeSignal()
{
    static const int signal = [] {
        const int chosen = SIGRTMIN + 5;
        struct sigaction action{};
        action.sa_handler = onWakeSignal;
        // Whatever else the signal may cut short (it comes only during a wait, or just after one)
        // is started again.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return chosen <= SIGRTMAX && ::sigaction(chosen, &action, nullptr) == 0 ? chosen : 0;
    }();
    return signal;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[gnu::cold]] QString exceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// The channel a connection's objects hand out for notices: it holds the session weakly, so a
// channel kept after the connection closed only answers that it is closed.
class SessionNoticeChannel : public NoticeChannel {
public:
    explicit SessionNoticeChannel(std::weak_ptr<ServerSession> session) : m_session(std::move(session)) {}

    bool post(const NoticeMessage& notice) override
    {
        const auto session = m_session.lock();
        if (!session)
            return false;
        QByteArray frame = encodeNoticeFrame(notice);
        if (frame.size() - kFrameHeaderSize > kMaxNoticePayload)
            return false;
        return session->postNotice(std::move(frame));
    }
    [[nodiscard]] bool isOpen() const override
    {
        const auto session = m_session.lock();
        return session && !session->closing();
    }

private:
    std::weak_ptr<ServerSession> m_session;
};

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
    if (m_waitSet >= 0)
        ::close(m_waitSet);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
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
        m_quiet = false;
    }
    m_wake.notify_one();
    return true;
}

bool ServerSession::postNotice(QByteArray frame)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || m_notices.size() >= kMaxPendingNotices)
            return false;
        m_notices.push_back(std::move(frame));
        m_quiet = false;
        signalWake();
    }
    m_wake.notify_one();
    return true;
}

bool ServerSession::closing()
{
    std::lock_guard lock(m_mutex);
    return m_closing;
}

void ServerSession::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_quiet = false;
        signalWake();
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

bool ServerSession::joinUntil(std::chrono::steady_clock::time_point deadline)
{
    if (!m_thread.joinable())
        return true;
    {
        std::unique_lock lock(m_mutex);
        if (!m_endedCv.wait_until(lock, deadline, [this] { return m_ended; }))
            return false;
    }
    join();
    return true;
}

void ServerSession::wake()
{
    {
        std::lock_guard lock(m_mutex);
        signalWake();
    }
    m_wake.notify_one();
}

void ServerSession::signalWake()
{
    // The flag before the look at the wait, and the worker's wait flag before its look at this one:
    // either the worker sees the wake before it reads, or the signal reaches its read.
    m_wakePending.store(true);
    if (m_wakeFd >= 0) {
        const quint64 one = 1;
        (void)::write(m_wakeFd, &one, sizeof one);
    }
    if (m_inBlockingWait.load()) {
        if (const int signal = wakeSignal(); signal != 0)
            (void)::syscall(SYS_tgkill, ::getpid(), m_workerTid.load(), signal);
    }
}

[[gnu::hot]] bool ServerSession::readWaiting(FrameReader& reader, const FrameReader::Admission& admit, int timeoutMs,
                                             bool& woken)
{
    // The socket's receive time-out is the idle limit (none: wait without end).
    const int limitMs = std::max(timeoutMs, 0);
    if (limitMs != m_receiveTimeoutMs && setReceiveTimeout(m_readFd, limitMs))
        m_receiveTimeoutMs = limitMs;
    // A client calling again straight after its answer is met by asking the socket without waiting
    // (a wake, seen as its flag, ends the spin as it would the read).
    if (m_callSpin.begin()) {
        bool open = true;
        bool came = false;
        do {
            if (m_wakePending.load(std::memory_order_relaxed))
                break;
            open = reader.readFrom(m_readFd, admit);
            came = !open || !reader.drained() || reader.hasFrames() || reader.midFrame();
        } while (!came && m_callSpin.goOn());
        m_callSpin.endSpin();
        if (came) {
            m_callSpin.done(true);
            woken = false;
            return open;
        }
    }
    t_waitSignalled = 0;
    t_waitFlags = m_blockingFlags;
    t_waitFd = m_readFd;
    m_inBlockingWait.store(true);
    woken = m_wakePending.exchange(false);
    bool open = true;
    if (!woken)
        open = reader.readFromWaiting(m_readFd, admit);
    m_inBlockingWait.store(false);
    t_waitFd = -1;
    const bool signalled = t_waitSignalled != 0;
    woken = m_wakePending.exchange(false) || woken || signalled;
    m_callSpin.done(!woken && !reader.waitEndedEmpty());
    if (woken) {
        // Only the handler makes the socket non-blocking; the eventfd counted the wake too.
        if (signalled)
            (void)::fcntl(m_readFd, F_SETFL, m_blockingFlags);
        quint64 count = 0;
        (void)::read(m_wakeFd, &count, sizeof count);
    }
    return open;
}

void ServerSession::expireIdle(RemoteObject& root)
{
    try {
        root.idleExpired();
    } catch (...) {
        qCWarning(lcRpc) << "The idle handler failed for" << m_connection.describe() << ":" << exceptionText();
    }
}

bool ServerSession::startBlockingWaits()
{
    // Only the worker reads or writes this descriptor now (Qt's socket is gone), and all its own
    // reads and writes but the wait say MSG_DONTWAIT: it may stay blocking for good.
    if (m_blockingTried)
        return m_blockingFlags >= 0;
    m_blockingTried = true;
    m_workerTid = pid_t(::syscall(SYS_gettid));
    const int flags = wakeSignal() != 0 && m_readFd >= 0 ? ::fcntl(m_readFd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(m_readFd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return false;
    m_blockingFlags = flags & ~O_NONBLOCK;
    return true;
}

void ServerSession::takeReading(FrameReader reader)
{
    std::lock_guard lock(m_mutex);
    if (m_closing || m_reader) {
        m_core->release(reader.admittedLength());
        return;
    }
    if (m_wakeFd < 0)
        m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        // Without a way to wake it the worker cannot wait on the socket: the frames are lost with it.
        m_core->release(reader.admittedLength());
        m_core->closeConnection(m_connection.id, QStringLiteral("The data server could not take the connection's frames."));
        return;
    }
    if (reader.midFrame() && !reader.waitingForAdmission())
        m_state->frameSinceMs = steadyMs();
    m_reader.emplace(std::move(reader));
    m_wake.notify_one();
}

void ServerSession::stopReading()
{
    std::lock_guard lock(m_mutex);
    if (!m_reader)
        return;
    m_core->release(m_reader->admittedLength());
    m_reader.reset();
    m_quiet = false;
    m_state->frameSinceMs = -1;
}

[[gnu::hot]] bool ServerSession::readOwnFrames(RemoteObject* root, std::optional<std::chrono::milliseconds> idleLimit, Frame& first)
{
    if (m_readFd < 0) {
        std::lock_guard lock(m_state->writeLock);
        m_readFd = m_state->directFd;
    }
    FrameReader& reader = *m_reader;
    ConnectionState& state = *m_state;
    // The limits of the connection's state as it is now (a client that logged out is back to the
    // small ones); only a call changes it, and none runs before this returns.
    reader.setMaxPayload(state.authenticated ? m_core->maxPayload() : m_core->limits().preLoginMaxPayload);
    struct Budget {
        ConnectionState& state;
        ServerCore& core;
        qint64 connection;
        bool starved = false;
    } budget{state, *m_core, m_core->connectionBudget(state)};
    const auto admit = [&budget](quint32 length) {
        if (budget.state.queuedBytes + budget.state.unsentBytes() >= budget.connection || !budget.core.admit(length)) {
            budget.starved = true;
            return false;
        }
        return true;
    };
    // Set when the socket was found empty and the next read is to wait for it.
    bool waitInRead = false;
    bool woken = false;
    int waitMs = -1;
    for (;;) {
        // A socket the last read emptied is waited on before it is read again: after a call that is
        // where the next one comes from.
        bool open = m_readFd >= 0;
        bool waitedInVain = false;
        if (open && waitInRead) {
            waitInRead = false;
            open = readWaiting(reader, admit, waitMs, woken);
            waitedInVain = !woken && reader.waitEndedEmpty();
            m_socketEmptied = reader.drained();
        } else if (open && !m_socketEmptied) {
            open = reader.readFrom(m_readFd, admit);
            m_socketEmptied = reader.drained();
        }
        if (reader.midFrame() && !reader.waitingForAdmission()) {
            if (state.frameSinceMs.load() < 0)
                state.frameSinceMs = steadyMs();
        } else if (state.frameSinceMs.load() >= 0) {
            state.frameSinceMs = -1;
        }
        const bool read = reader.hasFrames();
        bool haveFirst = false;
        // While the worker is quiet its queue is empty and no notice waited when it became so
        // (every post clears quiet under the lock): the next frame runs at once without the lock.
        // A notice posted meanwhile goes out after this call's answer, as if it came a moment later.
        // The frame run at once is not counted as queued: nothing reads this connection's count
        // before it ran (the frames behind it were admitted before it was taken).
        if (read && m_quiet.load() && state.unsentBytes() < budget.connection && reader.takeNext(first))
            haveFirst = true;
        if (reader.hasFrames()) {
            std::lock_guard lock(m_mutex);
            Frame frame;
            while (reader.hasFrames()) {
                // The frame to run at once is taken straight into first.
                const bool runNow =
                    !haveFirst && m_queue.empty() && m_notices.empty() && state.unsentBytes() < budget.connection;
                if (!reader.takeNext(runNow ? first : frame))
                    break;
                if (runNow) {
                    haveFirst = true;
                } else {
                    state.queuedBytes += frame.payload.size();
                    m_queue.push_back(std::move(frame));
                    m_quiet = false;
                }
            }
        }
        if (reader.failed()) {
            const QString why = reader.error();
            stopReading();
            m_core->closeConnection(m_connection.id, why);
            return haveFirst;
        }
        if (!open) {
            // The client went away (or the connection was cut): what it sent before still runs.
            stopReading();
            m_core->connectionLost(m_connection.id);
            return haveFirst;
        }
        if (read)
            return haveFirst;
        // A wake or the idle limit ended the wait in the read: the loop looks at notices, closing
        // and the queue first.
        if (woken)
            return false;
        if (waitedInVain) {
            if (idleLimit && !m_broken && root)
                expireIdle(*root);
            return false;
        }
        // A frame that does not fit the budgets yet is asked about again shortly.
        const bool starved = budget.starved;
        int timeout = -1;
        if (starved)
            timeout = kAdmissionRetryMs;
        else if (idleLimit && !m_broken)
            timeout = int(std::clamp<qint64>(idleLimit->count(), 0, std::numeric_limits<int>::max()));
        if (!starved && timeout != 0 && m_socketEmptied && startBlockingWaits()) {
            waitInRead = true;
            waitMs = timeout;
            continue;
        }
        const int ready = waitForFrames(starved, timeout, woken);
        m_socketEmptied = false;
        if (ready == 0 && !starved && idleLimit && !m_broken && root)
            expireIdle(*root);
        // Only the socket woke us: its frames are read at once. Anything else goes back to the loop,
        // which looks at notices, closing and the queue first.
        if (ready <= 0 || woken || starved)
            return false;
    }
}

[[gnu::hot]] int ServerSession::waitForFrames(bool starved, int timeoutMs, bool& woken)
{
    // Every call waits here once: a set made once costs the kernel less than a poll() that hooks
    // itself onto both descriptors and off again each time. Without the set, poll() does the same.
    if (!m_waitSetTried) {
        m_waitSetTried = true;
        const int set = ::epoll_create1(EPOLL_CLOEXEC);
        if (set >= 0) {
            epoll_event wake{};
            wake.events = EPOLLIN;
            wake.data.fd = m_wakeFd;
            epoll_event socket{};
            socket.events = EPOLLIN;
            socket.data.fd = m_readFd;
            if (::epoll_ctl(set, EPOLL_CTL_ADD, m_wakeFd, &wake) == 0
                && ::epoll_ctl(set, EPOLL_CTL_ADD, m_readFd, &socket) == 0)
                m_waitSet = set;
            else
                ::close(set);
        }
    }
    int ready = 0;
    woken = false;
    if (m_waitSet >= 0 && !starved) {
        epoll_event events[2];
        ready = plainEpollWait(m_waitSet, events, 2, timeoutMs);
        for (int i = 0; i < ready; ++i)
            woken = woken || events[i].data.fd == m_wakeFd;
    } else {
        // Starved, the socket is not waited for (the set always watches it): only a wake or the retry.
        pollfd waits[2] = {{m_wakeFd, POLLIN, 0}, {m_readFd, short(starved ? 0 : POLLIN), 0}};
        ready = ::poll(waits, 2, timeoutMs);
        woken = ready > 0 && (waits[0].revents & POLLIN);
    }
    if (woken) {
        quint64 count = 0;
        (void)::read(m_wakeFd, &count, sizeof count);
    }
    return ready;
}

[[gnu::hot]] void ServerSession::run()
{
    m_context = std::make_unique<CallContext>(m_connection);
    m_context->setNotices(std::make_shared<SessionNoticeChannel>(weak_from_this()));
    for (;;) {
        RemoteObject* const root = m_rootObject.get();
        const auto idleLimit = root ? root->idleLimit() : std::nullopt;
        if (m_quiet.load() && !m_broken) {
            if (Frame frame; readOwnFrames(root, idleLimit, frame))
                serveFrame(frame, true);
            continue;
        }
        std::unique_lock lock(m_mutex);
        if (!m_notices.empty() && !m_closing) {
            // Between calls, so a notice never splits an answer; the worker alone writes.
            std::deque<QByteArray> notices = std::move(m_notices);
            m_notices.clear();
            lock.unlock();
            for (const QByteArray& notice : notices)
                m_core->send(m_connection.id, notice, m_state);
            continue;
        }
        if (m_reader && !m_closing && !m_broken && m_queue.empty()) {
            m_quiet = true;
            lock.unlock();
            if (Frame frame; readOwnFrames(root, idleLimit, frame))
                serveFrame(frame, true);
            continue;
        }
        // A client that does not read its answers gets no more of them: its calls wait here (and
        // the I/O thread stops reading it) until the answers sent so far have gone out. A reading
        // handed over wakes the worker too.
        const auto ready = [this] {
            if (m_closing || !m_notices.empty())
                return true;
            if (m_queue.empty())
                return m_reader && !m_broken;
            return m_state->unsentBytes() < m_core->connectionBudget(*m_state);
        };
        if (idleLimit && !m_broken) {
            if (!m_wake.wait_for(lock, *idleLimit, ready)) {
                lock.unlock();
                expireIdle(*root);
                continue;
            }
        } else {
            m_wake.wait(lock, ready);
        }
        if (m_queue.empty()) {
            if ((m_reader || !m_notices.empty()) && !m_closing && !m_broken)
                continue;
            break;
        }
        Frame frame = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        serveFrame(frame, false);
    }
    stopReading();
    if (m_waitSet >= 0)
        ::close(m_waitSet);
    m_waitSet = -1;
    {
        // Answers are over; the connection closes once Qt lets go of it too.
        std::lock_guard lock(m_state->writeLock);
        if (m_state->directFd >= 0)
            ::close(m_state->directFd);
        m_state->directFd = -1;
    }
    // The registry holds the last reference, so objects still go in its order.
    m_rootObject.reset();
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
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_endedCv.notify_all();
}

[[gnu::hot]] void ServerSession::serveFrame(Frame& frame, bool readHere)
{
    const qint64 length = frame.payload.size();
    if (!m_broken)
        handle(frame);
    // The reader is the worker's alone once it read this frame (only the worker lets it go).
    if (readHere && m_reader)
        m_reader->recycle(std::move(frame.payload));
    frame = Frame{};
    m_core->frameDone(*m_state, length, !readHere);
}

[[gnu::hot]] void ServerSession::updateAuthenticated()
{
    // Stored only when it changed: the I/O thread reads it, and a store is a locked write.
    const bool now = m_rootObject && m_rootObject->authenticated();
    if (m_state->authenticated.load() != now)
        m_state->authenticated = now;
}

[[gnu::hot]] void ServerSession::handle(const Frame& frame)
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
        if (const Status decoded = decodeCall(frame.payload, m_state->authenticated.load(), m_call); !decoded.ok())
            return breakConnection(decoded.error().description);
        // Rows go ahead of the answer only where the worker writes the socket itself (the channel
        // asks when a read wants it): elsewhere each part would be queued whole for the I/O thread.
        const bool rowsAhead = m_core->limits().rowPartBytes > 0 && m_state->authenticated.load();
        if (rowsAhead) {
            m_rowsAhead.begin(m_call.callId);
            m_context->setRows(&m_rowsAhead);
        }
        Answer answer = invoke(m_call);
        qint64 ahead = 0;
        if (rowsAhead) {
            m_context->setRows(nullptr);
            ahead = m_rowsAhead.end(!answer.failed());
        }
        // What the call's arguments held goes now, not with the next call; short texts stay for the
        // next call to find again (a table and a column list written again and again).
        constexpr qsizetype kKeptText = 512;
        for (Argument& argument : m_call.arguments) {
            if (argument.variant().type() != VarType::String || argument.variant().stringRef().size() > kKeptText)
                argument = Argument();
        }
        updateAuthenticated();
        sendAnswer(m_call.callId, std::move(answer), ahead);
        return;
    }
    case MessageKind::Answer:
    case MessageKind::Fault:
    case MessageKind::Notice:
    case MessageKind::Rows:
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
        m_rootObject = std::move(made).value();
        m_root = m_context->addObject(m_rootObject);
        qCDebug(lcRpc) << "Created" << classId << "as object" << m_root << "for" << m_connection.describe();
        return Answer::value(Variant::fromLong(qint32(m_root)));
    } catch (...) {
        return Answer::failure(
            makeError(err::Exception, QStringLiteral("Creating \"%1\" failed: %2").arg(classId, exceptionText())));
    }
}

[[gnu::hot]] Answer ServerSession::invoke(CallRequest& call)
{
    // Most calls go to the root object, which the session holds itself: no look-up, no reference.
    std::shared_ptr<RemoteObject> held;
    RemoteObject* object = m_rootObject && call.objectId == m_root ? m_rootObject.get() : nullptr;
    if (!object) {
        held = m_context->object(call.objectId);
        object = held.get();
    }
    if (!object)
        return Answer::failure(makeError(err::ObjectNotConnected,
                                         QStringLiteral("There is no object %1 on this connection.").arg(call.objectId)));
    // One answer object from the service to the caller: it is neither moved nor copied on its way.
    const auto run = [&] {
        Answer answer = object->invoke(call.method, call.arguments, *m_context);
        answer.outArguments.clear();
        if (!answer.failed()) {
            for (int i = 0; i < call.arguments.size(); ++i) {
                if (call.arguments.at(i).byRef())
                    answer.outArguments.append(OutArgument{i, call.arguments.at(i)});
            }
        }
        return answer;
    };
    try {
        return run();
    } catch (...) {
        return Answer::failure(
            makeError(err::Exception, QStringLiteral("\"%1\" failed: %2").arg(call.method, exceptionText())));
    }
}

[[gnu::cold]] ErrorInfo ServerSession::tooLarge(qint64 payloadSize) const
{
    return makeError(err::Failed, QStringLiteral("The answer of %1 bytes is larger than the transport's limit of %2 bytes.")
                                      .arg(payloadSize)
                                      .arg(m_core->maxPayload()));
}

[[gnu::hot]] void ServerSession::sendAnswer(quint64 callId, Answer&& answer, qint64 ahead)
{
    // An answer with recordsets goes in pieces, its columns to the kernel from their own storage;
    // any other is small and is written whole, into the buffer the session keeps for them.
    const bool carriesRecordsets = std::any_of(answer.outArguments.cbegin(), answer.outArguments.cend(),
                                               [](const OutArgument& out) { return out.value.isRecordset(); });
    if (!carriesRecordsets) {
        encodeAnswerFrame(callId, answer, m_answerFrame);
        if (m_answerFrame.size() - kFrameHeaderSize > qint64(m_core->maxPayload()))
            encodeAnswerFrame(callId, Answer::failure(tooLarge(m_answerFrame.size() - kFrameHeaderSize)), m_answerFrame);
        m_core->send(m_connection.id, m_answerFrame, m_state);
        // A large answer's room is not kept for the small ones after it.
        if (m_answerFrame.capacity() > kKeptAnswerRoom)
            m_answerFrame = QByteArray();
        return;
    }
    const auto frame = encodeAnswerFramePieces(AnswerMessage{callId, std::move(answer)});
    const qint64 payloadSize = frame->frameSize() - kFrameHeaderSize + ahead;
    if (payloadSize > qint64(m_core->maxPayload())) {
        m_core->send(m_connection.id, encodeAnswerFrame(AnswerMessage{callId, Answer::failure(tooLarge(payloadSize))}),
                     m_state);
        return;
    }
    m_core->send(m_connection.id, *frame, m_state);
}

bool ServerSession::writesDirect() const
{
    std::lock_guard lock(m_state->writeLock);
    return m_state->directFd >= 0 && !m_state->closed;
}

ServerSession::RowsAhead::~RowsAhead()
{
    finishSending();
}

void ServerSession::RowsAhead::begin(quint64 callId)
{
    m_callId = callId;
    m_lost = false;
    m_sentBytes = 0;
    m_sent = false;
    m_confirmed = false;
}

qint64 ServerSession::RowsAhead::end(bool answerStands)
{
    finishSending();
    if (!m_sent)
        return 0;
    m_sent = false;
    if (m_confirmed && answerStands)
        return m_sentBytes;
    m_session.m_core->send(m_session.m_connection.id, encodeRowsVoidFrame(m_callId), m_session.m_state);
    return 0;
}

qint64 ServerSession::RowsAhead::partBytes() const
{
    return m_session.m_core->limits().rowPartBytes;
}

Status ServerSession::RowsAhead::send(int argumentIndex, const Recordset& rows)
{
    // A client that went away ends the read: nobody takes the rest.
    if (m_lost.load(std::memory_order_relaxed))
        return makeError(err::Disconnected, QStringLiteral("The client went away during the read."));
    auto frame = encodeRowsFramePieces(m_callId, argumentIndex, rows);
    // The parts and the answer together keep to the limit one answer keeps to.
    m_sentBytes += frame->frameSize() - kFrameHeaderSize;
    if (m_sentBytes > qint64(m_session.m_core->maxPayload()))
        return m_session.tooLarge(m_sentBytes);
    m_sent = true;
    if (!m_sender.joinable()) {
        m_lastQueued = false;
        try {
            m_sender = std::thread([this] { sendQueued(); });
            pthread_setname_np(m_sender.native_handle(), "qv-rows-ahead");
        } catch (const std::system_error&) {
            // No thread to be had (the process is at its limit): the part goes out from here.
            if (!m_session.m_core->sendPart(m_session.m_connection.id, *frame, m_session.m_state))
                m_lost = true;
            return {};
        }
    }
    std::unique_lock lock(m_queueLock);
    // A few parts wait at most: a client that reads slowly holds up the read, not the server's memory.
    m_queueChanged.wait(lock, [this] { return m_queued.size() < kPartsQueued; });
    m_queued.push_back(std::move(frame));
    m_queueChanged.notify_all();
    return {};
}

void ServerSession::RowsAhead::sendQueued()
{
    for (;;) {
        std::unique_ptr<FramePieces> frame;
        {
            std::unique_lock lock(m_queueLock);
            m_queueChanged.wait(lock, [this] { return !m_queued.empty() || m_lastQueued; });
            if (m_queued.empty())
                return;
            frame = std::move(m_queued.front());
            m_queued.pop_front();
            m_queueChanged.notify_all();
        }
        if (!m_session.m_core->sendPart(m_session.m_connection.id, *frame, m_session.m_state))
            m_lost.store(true, std::memory_order_relaxed);
    }
}

void ServerSession::RowsAhead::finishSending()
{
    if (!m_sender.joinable())
        return;
    {
        std::lock_guard lock(m_queueLock);
        m_lastQueued = true;
        m_queueChanged.notify_all();
    }
    m_sender.join();
}

[[gnu::cold]] void ServerSession::breakConnection(const QString& reason)
{
    qCWarning(lcRpc) << "Closing" << m_connection.describe() << "after a bad frame:" << reason;
    m_broken = true;
    stopReading();
    m_core->closeConnection(m_connection.id, reason);
}

} // namespace qv::rpc::detail
