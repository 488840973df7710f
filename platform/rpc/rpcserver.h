// The server end of the component transport. A host (the data server) registers a factory per class
// id, starts listening on a local socket and, if it serves other machines, on a TLS port, and from
// then on every connection is one session: its root object is made by the factory when the client
// asks for the class, its calls run in order on a worker thread of its own, and when it closes its
// objects are told and released and the host's handler runs.
//
// Network I/O runs on an I/O thread owned by the server, so the host's own thread needs no event
// loop for the server to work.
#pragma once

#include "frame.h"
#include "objectfactory.h"
#include "result.h"
#include "serverlimits.h"

#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QThread;

namespace qv::rpc {

namespace detail {
class IoHub;
class ServerCore;
} // namespace detail

class RpcServer {
public:
    // maxPayload: frames announcing a longer payload are refused and their connection closed.
    explicit RpcServer(quint32 maxPayload = kDefaultMaxPayload);
    explicit RpcServer(const ServerLimits& limits);
    // close().
    ~RpcServer();
    RpcServer(const RpcServer&) = delete;
    RpcServer& operator=(const RpcServer&) = delete;

    // Offers a class; ids are matched without regard to case. May be called at any time; a later
    // registration of the same id replaces the earlier one for new connections.
    void registerClass(const QString& classId, ObjectFactory factory);
    // Called on a connection's worker thread after its objects were released. It may run on
    // several threads at once.
    void setConnectionClosedHandler(ConnectionClosedHandler handler);

    // Listens on a Unix-domain socket (mode 0600) in a folder closed to others (0700, created when
    // missing). A stale socket file is replaced; a socket another server answers on is not.
    // With a group (its id), the members of that group may open the socket too; the server still
    // learns each caller from the socket's credentials.
    [[nodiscard]] Status listenLocal(const QString& socketPath, std::optional<uint> group = std::nullopt);
    // Listens for TLS connections (TLS 1.2 or later) with the certificate chain and the unencrypted
    // private key in these PEM files. Port 0 picks a free port (see tlsPort()).
    [[nodiscard]] Status listenTls(const QHostAddress& address, quint16 port, const QString& certificatePath,
                                   const QString& keyPath);
    // The TLS port listened on; 0 when not listening for TLS.
    [[nodiscard]] quint16 tlsPort() const;
    // Open connections right now.
    [[nodiscard]] int connectionCount() const;
    // Payload bytes of frames being received or waiting to run, now and at most so far.
    [[nodiscard]] qint64 bytesInFlight() const;
    [[nodiscard]] qint64 peakBytesInFlight() const;

    // Stops listening, cuts every connection and waits until every session has released its objects
    // (a call in progress is allowed to finish). Idempotent.
    void close();
    // The same, waiting for the sessions no longer than drain: false when a call was still running
    // then. The server is then left as it is, listening no more, its sessions and their objects
    // kept alive and never joined (a program ends right after); a later close() does nothing.
    [[nodiscard]] bool closeWithin(std::chrono::milliseconds drain);

private:
    [[nodiscard]] bool closeUntil(std::optional<std::chrono::steady_clock::time_point> deadline);

    std::shared_ptr<detail::ServerCore> m_core;
    QThread* m_ioThread = nullptr;
    detail::IoHub* m_hub = nullptr;
    bool m_abandoned = false;
};

} // namespace qv::rpc
