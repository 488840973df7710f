// The identity of the process at the other end of a local socket, as the kernel reports it
// (SO_PEERCRED). This is what the data server trusts to know who a local caller is, so it is read
// from the socket itself and never taken from anything the peer sends.
#pragma once

#include <QtGlobal>

#include <optional>

namespace qv::rpc {

struct PeerCredentials {
    qint64 pid = -1;
    quint32 uid = 0;
    quint32 gid = 0;

    friend bool operator==(const PeerCredentials&, const PeerCredentials&) = default;
};

// The credentials of the peer of a connected Unix-domain socket descriptor; nothing when the
// descriptor is not such a socket or the kernel does not tell.
[[nodiscard]] std::optional<PeerCredentials> readPeerCredentials(qintptr socketDescriptor);

} // namespace qv::rpc
