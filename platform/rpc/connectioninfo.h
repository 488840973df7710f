// What the server knows about one client connection: how it came in and who is at the other end.
// Local connections carry the kernel's peer credentials; TLS connections carry the peer's address
// only (the caller proves who it is later, inside the encrypted channel).
#pragma once

#include "peercredentials.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qv::rpc {

enum class Transport { Local, Tls };

struct ConnectionInfo {
    quint64 id = 0; // unique within one server's lifetime
    Transport transport = Transport::Local;
    std::optional<PeerCredentials> credentials; // local connections only
    QString peerAddress;                        // TLS connections only
    quint16 peerPort = 0;                       // TLS connections only

    // "local uid 1000 pid 4242" or "tls 10.0.0.5:51234", for logs.
    [[nodiscard]] QString describe() const;
};

} // namespace qv::rpc
