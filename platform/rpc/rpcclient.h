// The client end of the component transport: one connection to a server, over a local socket or
// TCP with TLS, and synchronous calls on it. A call writes its frame and waits for the answer with
// the same call id, up to the call time-out; an answer that arrives after its call timed out is
// recognised by its id and dropped. Calls from several threads are serialised; the connection is
// meant to be used from the thread that opened it (Qt sockets belong to their thread).
#pragma once

#include "answer.h"
#include "argument.h"
#include "frame.h"
#include "messagecodec.h"
#include "objectid.h"
#include "peercredentials.h"
#include "result.h"
#include "spinwait.h"
#include "tlsclientsettings.h"

#include <QString>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QLocalSocket;

namespace qv::rpc {

class RpcClient;

// What keeps a connection's session across a lost link (a program's proxy installs one): when a
// call finds the connection gone, restore() connects the client again and takes the session up on
// the new connection; repeat() then says whether the call is sent again, and with which arguments
// (the same shape: by-reference values are read back by position), or why it is not. Both run on
// the thread of the calls, outside the client's lock; calls the keeper makes meanwhile do not
// restore again.
class LinkKeeper {
public:
    virtual ~LinkKeeper() = default;
    // True once the session is back; else error says why (the call then fails with it).
    virtual bool restore(RpcClient& client, ErrorInfo& error) = 0;
    [[nodiscard]] virtual Result<Arguments> repeat(const QString& method, const Arguments& args) = 0;
};

class RpcClient {
public:
    static constexpr int kDefaultConnectTimeoutMs = 10'000;
    static constexpr int kDefaultCallTimeoutMs = 120'000;

    explicit RpcClient(quint32 maxPayload = kDefaultMaxPayload);
    ~RpcClient();
    RpcClient(const RpcClient&) = delete;
    RpcClient& operator=(const RpcClient&) = delete;

    // Connects to a server's local socket. ServerUnavailable when nothing listens there.
    [[nodiscard]] Status connectLocal(const QString& socketPath, int timeoutMs = kDefaultConnectTimeoutMs);
    // Connects over TCP and completes the TLS handshake. ServerUnavailable when the host cannot be
    // reached, UntrustedServer when its certificate fails verification.
    [[nodiscard]] Status connectTls(const QString& host, quint16 port, const TlsClientSettings& tls,
                                    int timeoutMs = kDefaultConnectTimeoutMs);
    void disconnectFromServer();
    [[nodiscard]] bool isConnected() const;

    [[nodiscard]] int callTimeout() const { return m_callTimeoutMs; }
    void setCallTimeout(int milliseconds) { m_callTimeoutMs = milliseconds; }

    // Local connections: the kernel's credentials of the server process.
    [[nodiscard]] std::optional<PeerCredentials> serverCredentials() const { return m_serverCredentials; }

    // The keeper of the session across a lost link (none: a lost link fails the call).
    void setLinkKeeper(std::shared_ptr<LinkKeeper> keeper) { m_keeper = std::move(keeper); }
    [[nodiscard]] bool restoringLink() const { return m_restoring; }
    // After a restore: calls naming an object id of an earlier connection go to the id the new one
    // gave the same object (earlier ids are those the caller first had; rebinding is from those).
    void rebind(ObjectId first, ObjectId now);
    void clearRebinding() { m_rebound.clear(); }
    // True for the failures of a connection that is gone (not of a slow server or a refused call).
    [[nodiscard]] static bool linkLost(const ErrorInfo& error);

    // Asks the server for the connection's root object of a class; answers its id.
    // ClassNotRegistered when the server does not offer the class, or the factory's own error.
    [[nodiscard]] Result<ObjectId> createObject(const QString& classId);

    // Calls a method. By-reference arguments are updated in place from the answer. Fails with the
    // error the call raised, or with Disconnected, Timeout or InvalidData when the transport failed
    // (after InvalidData and Disconnected the connection is closed).
    [[nodiscard]] Result<Answer> call(ObjectId object, const QString& method, Arguments& args);
    // The same for calls without by-reference arguments.
    [[nodiscard]] Result<Answer> call(ObjectId object, const QString& method, const Arguments& args = {});

    // Notices the server pushed. Those that arrive during a call wait here; pollNotices() also
    // reads what the connection holds now without waiting (not during a call, from the thread that
    // makes the calls). At most kMaxWaitingNotices wait; older ones go first.
    static constexpr size_t kMaxWaitingNotices = 256;
    [[nodiscard]] QList<NoticeMessage> pollNotices();
    [[nodiscard]] bool hasNotices() const;

    // How many parts of rows the server sent ahead of the last call's answer (see RowsChannel).
    [[nodiscard]] int lastCallParts() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastCallParts;
    }

private:
    // Both calls: filled, when given, is the caller's list the answer's by-reference values go into.
    [[nodiscard]] Result<Answer> callWith(ObjectId object, const QString& method, const Arguments& args,
                                          Arguments* filled);
    [[nodiscard]] Result<Answer> callOnce(ObjectId object, const QString& method, const Arguments& args,
                                          Arguments* filled);
    // The call lost its link and a keeper is set: restore, then repeat it or fail as the keeper says.
    [[nodiscard, gnu::cold]] Result<Answer> callAcrossLoss(ObjectId object, const QString& method, const Arguments& args,
                                                           Arguments* filled, ErrorInfo lostWith);
    [[nodiscard]] ObjectId currentId(ObjectId object) const;
    [[nodiscard]] Status adopt(std::unique_ptr<QIODevice> socket);
    void dropSocket();
    [[nodiscard]] bool connectedNow() const;
    // Sends a frame and waits for the answer with its call id, which it puts into answer; fails
    // with the error the answer carries or the transport's.
    [[nodiscard]] Status exchange(const QString& what, const QByteArray& frame, quint64 callId, Answer& answer);
    // Writes a frame (straight into fd, a connected local socket's descriptor, unless it is -1) by a
    // deadline on the steady clock (nanoseconds, -1 for none); waited is set unless the frame went
    // out at once.
    [[nodiscard]] Status writeFrame(const QByteArray& frame, int fd, qint64 deadline, bool& waited);
    enum class BlockRead { Read, Answered, Lost, Closed };
    // Reads what the local socket holds into the block. An answer to callId that arrived whole is
    // read where it lies into answer (Answered); the bytes from the first frame that is not such an
    // answer on go to the frame reader (Read). Lost when the connection was dropped for a damaged
    // answer (failure says why), Closed when the peer closed it or reading failed.
    // With wait, the read waits for the answer (up to the call's time-out) instead of answering at once.
    [[nodiscard]] BlockRead readBlock(int fd, quint64 callId, Answer& answer, ErrorInfo& failure, bool wait = false);
    // Sets the socket's receive time-out to the call's; false when the socket refused it.
    [[nodiscard]] bool setReceiveTimeout(int fd);
    // Closes the connection after a failure. The description is taken by value: it is often the
    // frame reader's own error, and the reader is reset here.
    [[nodiscard, gnu::cold]] ErrorInfo lost(quint32 number, QString description);
    // Keeps a notice frame's message; false when it is damaged (the connection is then lost).
    bool keepNotice(const Frame& frame);
    // Takes rows the server sent ahead of the answer to callId; false (failure says why) when they
    // are damaged or do not follow the ones before.
    bool takeRowsAhead(const Frame& frame, quint64 callId, QString& failure);
    // Forgets the rows sent ahead and their count (at a call's start, and at the server's word that they
    // are void).
    void dropRowsAhead();
    // The call's outcome: a failed answer's error (the rows sent ahead are dropped), else the rows
    // sent ahead put in front of the answer's recordset they belong to.
    [[nodiscard]] Status finishAnswer(Answer& answer);
    // The descriptor of a connected local socket; -1 for TLS or when not connected.
    [[nodiscard]] int localDescriptor() const;

    const quint32 m_maxPayload;
    mutable std::mutex m_mutex;
    std::unique_ptr<QIODevice> m_socket;
    // The same socket when it is a local one, and its descriptor (taken once at connection).
    QLocalSocket* m_local = nullptr;
    int m_localFd = -1;
    // Its file status flags as Qt left them (non-blocking), and the receive time-out set on it.
    int m_localFlags = -1;
    int m_receiveTimeoutMs = 0;
    // A call's first wait for its answer spins a little while the server answers quickly.
    detail::SpinWait m_answerSpin{detail::kAnswerSpin};
    // Qt fills its read buffer only when it reads for the thread's event loop, and then says
    // readyRead: until it has, a call need not ask the socket what it holds.
    std::atomic<bool> m_qtMayHoldInput{false};
    // Qt's write buffer holds bytes only after a frame was written through it.
    bool m_qtMayHoldOutput = false;
    // The call frames are written into this buffer, kept from call to call while it stays small.
    QByteArray m_callFrame;
    static constexpr qsizetype kKeptCallFrame = 64 * 1024;
    // A short answer is read into this block with its header and decoded where it lies.
    static constexpr int kReadBlock = 4096;
    std::unique_ptr<char[]> m_block;
    FrameReader m_reader;
    quint64 m_nextCallId = 1;
    int m_callTimeoutMs = kDefaultCallTimeoutMs;
    std::optional<PeerCredentials> m_serverCredentials;
    std::deque<NoticeMessage> m_notices;
    // The call in progress's rows sent ahead of its answer: the by-reference argument they belong to
    // and the bytes they came in.
    std::optional<Recordset> m_rowsAhead;
    int m_rowsAheadIndex = -1;
    qint64 m_rowsAheadBytes = 0;
    int m_lastCallParts = 0;
    std::shared_ptr<LinkKeeper> m_keeper;
    bool m_restoring = false;
    std::vector<std::pair<ObjectId, ObjectId>> m_rebound;
};

} // namespace qv::rpc
