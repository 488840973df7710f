// One client connection's worker: a thread of its own that takes the connection's frames in the
// order they arrived, decodes them, runs the calls on the connection's objects and sends the answers
// back. One slow call holds up only its own connection. When the connection closes, the frames
// already received still run (the client sent them), then every object of the connection is told
// and released, and the host's handler is called.
//
// A logged-in local connection's frames are read by its worker itself once the I/O thread hands the
// reading over: a call then wakes one thread instead of two. The worker keeps the same frame limits
// and budgets, shows the sweep when a frame is in progress, and tells the I/O thread when the client
// went away or sent what is not a frame.
//
// The fast path of a local call, since most calls are small: the worker waits in a blocking read
// (woken for a notice or closing by a real-time signal; in epoll_wait while a frame waits for the
// budgets), reads a frame's start as one block of up to 4 KiB, runs a short frame with nothing queued
// before it at once and writes its common answers (no error, a short plain result) straight into a
// kept frame. Arguments that are all texts are read in place, a text equal to the last call's kept
// shared. TLS answers and answers behind unsent bytes go through the I/O thread in 256 KiB pieces.
#pragma once

#include "answer.h"
#include "callcontext.h"
#include "connectioninfo.h"
#include "frame.h"
#include "messagecodec.h"
#include "spinwait.h"

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace qv::rpc {
class FramePieces;
}

namespace qv::rpc::detail {

class ServerCore;
struct ConnectionState;

class ServerSession : public std::enable_shared_from_this<ServerSession> {
public:
    // Notices a connection may have waiting to go out; more are dropped.
    static constexpr size_t kMaxPendingNotices = 64;
    // Parts of a long read encoded and waiting for the socket; the read waits for room beyond them.
    static constexpr size_t kPartsQueued = 3;

    ServerSession(std::shared_ptr<ServerCore> core, ConnectionInfo connection, std::shared_ptr<ConnectionState> state);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    // Starts the worker thread.
    void start();
    // Queues a frame (any thread); false when the session no longer takes frames (the caller then
    // still holds the frame's share of the budget).
    [[nodiscard]] bool post(Frame frame);
    // No more frames will come: finish the queued ones, release the objects, end (any thread).
    void shutdown();
    // Waits for the worker to end; not from the worker itself.
    void join();
    // Waits until deadline at most for the worker to end, then joins it; false (and nothing
    // joined) when it is still running then.
    [[nodiscard]] bool joinUntil(std::chrono::steady_clock::time_point deadline);
    // The I/O thread wrote answers out: a worker waiting for room may go on (any thread).
    void wake();
    // From the I/O thread: the worker reads the connection's frames from now on, from its own
    // descriptor, continuing with this reader (and what it holds of a frame).
    void takeReading(FrameReader reader);
    // Queues a notice frame for the client; the worker sends it between calls (any thread). False
    // when the session is closing or has too many waiting.
    [[nodiscard]] bool postNotice(QByteArray frame);
    [[nodiscard]] bool closing();

private:
    void run();
    // Reads the frames the socket holds; when it holds none, waits for the socket, a wake or the idle
    // limit, and reads again once the socket alone became readable. The first frame read is answered
    // for the worker to run at once, in first (answering true), when nothing waits before it (no
    // frame queued, no notice, room for its answer); the others go into the queue.
    [[nodiscard]] bool readOwnFrames(RemoteObject* root, std::optional<std::chrono::milliseconds> idleLimit,
                                     Frame& first);
    // The worker reads no more; what its reader took of the budget goes back.
    void stopReading();
    // Waits for the wake descriptor or, unless starved, the socket; answers as poll() does, and
    // sets woken when the wake descriptor was signalled.
    int waitForFrames(bool starved, int timeoutMs, bool& woken);
    // Once a connection: makes the socket blocking for the waits in its reads (false when the
    // worker must wait in epoll_wait instead: no wake signal, or the socket refused).
    [[nodiscard]] bool startBlockingWaits();
    // Tells the root object its client was silent for its idle limit (a throw is logged).
    void expireIdle(RemoteObject& root);
    // Reads the socket, waiting in the read for up to timeoutMs (-1: without end); woken is set when
    // a wake ended or preceded the wait. Answers as FrameReader::readFrom does.
    [[nodiscard]] bool readWaiting(FrameReader& reader, const FrameReader::Admission& admit, int timeoutMs, bool& woken);
    // Runs one frame taken from the queue or the socket and gives back its share of the budgets;
    // a frame the worker read itself leaves its buffer to the reader for the next one.
    void serveFrame(Frame& frame, bool readHere);
    void signalWake();
    void handle(const Frame& frame);
    [[nodiscard]] Answer createRoot(const QString& classId);
    [[nodiscard]] Answer invoke(CallRequest& call);
    // ahead: the bytes of the rows sent ahead of it, which count to its limit.
    void sendAnswer(quint64 callId, Answer&& answer, qint64 ahead = 0);
    // The failure sent instead of an answer over the frame limit.
    [[nodiscard, gnu::cold]] ErrorInfo tooLarge(qint64 payloadSize) const;
    // True while the worker writes its connection's socket itself (a local connection).
    [[nodiscard]] bool writesDirect() const;
    // A protocol violation: nothing more from this client is run and the connection is closed.
    [[gnu::cold]] void breakConnection(const QString& reason);

    // After each frame: whether the root object's client has logged in.
    void updateAuthenticated();

    // The rows a call sends ahead of its answer, straight onto a local connection's socket. The
    // parts go out from a thread of the read's own, so that the engine steps on while the kernel
    // copies a part; only that thread writes the socket until the answer is due.
    class RowsAhead final : public RowsChannel {
    public:
        explicit RowsAhead(ServerSession& session) : m_session(session) {}
        ~RowsAhead() override;
        RowsAhead(const RowsAhead&) = delete;
        RowsAhead& operator=(const RowsAhead&) = delete;
        void begin(quint64 callId);
        // After the call: unless it confirmed them and its answer stands, the client is told to drop
        // the parts it was sent. Answers the bytes of the parts that stand.
        qint64 end(bool answerStands);
        [[nodiscard]] bool takesRows() const override { return m_session.writesDirect(); }
        [[nodiscard]] qint64 partBytes() const override;
        [[nodiscard]] Status send(int argumentIndex, const Recordset& rows) override;
        void confirm() override { m_confirmed = true; }

    private:
        // The sending thread's loop, and the wait for every part queued to be written.
        void sendQueued();
        void finishSending();

        ServerSession& m_session;
        quint64 m_callId = 0;
        qint64 m_sentBytes = 0;
        bool m_sent = false;
        bool m_confirmed = false;

        std::thread m_sender;
        std::mutex m_queueLock;
        std::condition_variable m_queueChanged;
        std::deque<std::unique_ptr<FramePieces>> m_queued; // encoded parts not yet written
        bool m_lastQueued = false;
        std::atomic<bool> m_lost{false}; // a part could not be written: the client is gone
    };

    std::shared_ptr<ServerCore> m_core;
    const ConnectionInfo m_connection;
    const std::shared_ptr<ConnectionState> m_state;
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Frame> m_queue;
    std::deque<QByteArray> m_notices; // notice frames to send, in order
    bool m_closing = false;
    bool m_ended = false; // the worker has done its last step (under the mutex; m_endedCv tells)
    // Its own condition: a notify_one meant for the worker must never wake a join instead.
    std::condition_variable m_endedCv;
    // Set by the worker (under the mutex) when it reads its own socket and nothing else waits for
    // it; cleared by whatever gives it more to do (a notice, a queued frame, closing): while set,
    // the worker goes back to its socket without taking the mutex.
    std::atomic<bool> m_quiet{false};
    std::optional<FrameReader> m_reader; // set once the worker reads; then touched by the worker only
    int m_wakeFd = -1;                   // an eventfd that ends the worker's wait on the socket
    int m_readFd = -1;                   // the worker's descriptor while it reads
    int m_waitSet = -1;                  // an epoll set of the two, made once (worker only); -1: poll()
    bool m_waitSetTried = false;         // the set was asked for (worker only)
    bool m_socketEmptied = false;        // the worker's last read found nothing more (worker only)
    // The worker waits in its reads once the socket is blocking (m_blockingFlags its flags, -1 until
    // then); a wake sets m_wakePending and, while m_inBlockingWait, signals the worker's thread.
    bool m_blockingTried = false;
    int m_blockingFlags = -1;
    int m_receiveTimeoutMs = 0;
    std::atomic<pid_t> m_workerTid{0};
    std::atomic<bool> m_inBlockingWait{false};
    std::atomic<bool> m_wakePending{false};
    // The wait for the next call spins a little while the client calls again quickly.
    SpinWait m_callSpin{kCallSpin};

    // Used by the worker thread only.
    std::unique_ptr<CallContext> m_context;
    ObjectId m_root = kNoObject;
    std::shared_ptr<RemoteObject> m_rootObject; // also in the registry; looked at after every call
    CallRequest m_call;                         // the call being run, kept: its room serves the next
    QByteArray m_answerFrame;                   // the same for the answers written whole
    RowsAhead m_rowsAhead{*this};
    bool m_broken = false;
};

} // namespace qv::rpc::detail
