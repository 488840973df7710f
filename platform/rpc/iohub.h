// The server's I/O side, living on the server's I/O thread: it accepts local and TLS connections,
// reads the peer's credentials, splits incoming bytes into frames and hands them to each
// connection's session worker, and writes the answers the workers send back. Nothing here runs a
// call or decodes a payload, so I/O never waits on a slow session.
//
// It also keeps the server's limits: connections over the caps are refused with the reason; a
// connection is not read while its frames and unsent answers fill its budget or while its next
// frame does not fit the total budget (the kernel then holds the client back); and a periodic
// sweep cuts handshakes, frames and logins that take longer than allowed.
#pragma once

#include "connectioninfo.h"
#include "frame.h"
#include "result.h"

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QIODevice;
class QLocalServer;
class QTimer;

namespace qv::rpc::detail {

class ServerCore;
class ServerSession;
class TlsListener;

class IoHub : public QObject {
    Q_OBJECT
public:
    explicit IoHub(std::shared_ptr<ServerCore> core);
    ~IoHub() override;

    // All of the following run on the hub's thread.
    // With a group, its members may open the socket too (mode 0660).
    [[nodiscard]] Status listenLocal(const QString& socketPath, std::optional<uint> group = std::nullopt);
    [[nodiscard]] Status listenTls(const QHostAddress& address, quint16 port, const QString& certificatePath,
                                   const QString& keyPath);
    [[nodiscard]] quint16 tlsPort() const;
    // Stops listening and cuts every connection (their sessions are told to finish).
    void closeAll();
    // Hands what waits in a connection's outgoing queue to its socket, a piece at a time so that a
    // large answer is never copied whole into the socket's own buffer; the rest follows as the
    // socket drains. Nothing is written once the connection is gone or closing.
    void pump(quint64 connectionId);
    // Tells the client why, then closes its connection; nothing more it sends is read.
    void refuse(quint64 connectionId, const QString& reason);

    // Reads again from the connections that waited for room in a budget.
    void resumeWaiting();
    // The worker that reads a connection found it closed by the client.
    void lost(quint64 connectionId);

    // Any thread.
    [[nodiscard]] int connectionCount() const { return m_connectionCount.load(); }

private:
    struct Link;
    void acceptLocal();
    void acceptTls(qintptr socketDescriptor);
    // counted: the connection counts against the caps (it was within them when it came).
    quint64 adopt(QIODevice* socket, ConnectionInfo info, bool ready, bool counted);
    // Why a new connection from this peer is refused; empty when it is welcome.
    [[nodiscard]] QString overCap(const QString& peerKey) const;
    void readFrames(quint64 connectionId);
    // Hands a logged-in local connection's reading to its worker, when nothing of it waits in Qt's
    // buffers; Qt's socket is closed (the worker's own descriptor keeps the connection).
    void handOver(Link& link);
    // A connection whose worker reads: the fault written on the worker's descriptor, then the end.
    void endDirect(Link& link, const QByteArray& fault);
    // What the socket of a link still has to send, as its session sees it.
    void noteUnsent(Link& link);
    void pump(Link& link);
    // Nothing more goes out of the queue; the frame partly written is completed when completeFront is
    // set (a fault follows), else the connection is shut down.
    // Ends what goes out on the link. lastFrame (a refusal) follows whatever frame the client has
    // started to receive; true: the caller writes it to the socket, false: the worker sends it.
    bool closeOutgoing(Link& link, bool completeFront, const QByteArray& lastFrame = {});
    void sweep();
    void startSweeping();
    void drop(quint64 connectionId);
    // Gives back what a closing link held: its frame's share of the budget and its place in the caps.
    void forget(Link& link);
    [[nodiscard]] Link* find(quint64 connectionId);

    std::shared_ptr<ServerCore> m_core;
    QLocalServer* m_local = nullptr;
    TlsListener* m_tls = nullptr;
    QSslConfiguration m_tlsConfiguration;
    std::map<quint64, std::unique_ptr<Link>> m_links;
    std::map<QString, int> m_perPeer;  // counted connections by peer key
    int m_counted = 0;                 // connections that count against the caps
    int m_refusing = 0;                // TLS connections over a cap, shaking hands to hear why
    std::set<quint64> m_waiting;       // links not read for lack of budget
    QTimer* m_sweep = nullptr;
    quint64 m_nextId = 0;
    std::atomic<int> m_connectionCount{0};
};

} // namespace qv::rpc::detail
