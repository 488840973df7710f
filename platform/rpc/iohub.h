// The server's I/O side, living on the server's I/O thread: it accepts local and TLS connections,
// reads the peer's credentials, splits incoming bytes into frames and hands them to each
// connection's session worker, and writes the answers the workers send back. Nothing here runs a
// call or decodes a payload, so I/O never waits on a slow session.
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

class QIODevice;
class QLocalServer;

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
    [[nodiscard]] Status listenLocal(const QString& socketPath);
    [[nodiscard]] Status listenTls(const QHostAddress& address, quint16 port, const QString& certificatePath,
                                   const QString& keyPath);
    [[nodiscard]] quint16 tlsPort() const;
    // Stops listening and cuts every connection (their sessions are told to finish).
    void closeAll();
    // Writes a frame to a connection; dropped when the connection is gone or closing.
    void write(quint64 connectionId, const QByteArray& frame);
    // Tells the client why, then closes its connection; nothing more it sends is read.
    void refuse(quint64 connectionId, const QString& reason);

    // Any thread.
    [[nodiscard]] int connectionCount() const { return m_connectionCount.load(); }

private:
    struct Link;
    void acceptLocal();
    void acceptTls(qintptr socketDescriptor);
    quint64 adopt(QIODevice* socket, ConnectionInfo info, bool ready);
    void readFrames(quint64 connectionId);
    void drop(quint64 connectionId);
    [[nodiscard]] Link* find(quint64 connectionId);

    std::shared_ptr<ServerCore> m_core;
    QLocalServer* m_local = nullptr;
    TlsListener* m_tls = nullptr;
    QSslConfiguration m_tlsConfiguration;
    std::map<quint64, std::unique_ptr<Link>> m_links;
    quint64 m_nextId = 0;
    std::atomic<int> m_connectionCount{0};
};

} // namespace qv::rpc::detail
