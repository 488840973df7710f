// SO_PEERCRED gives the credentials the peer had when it connected; it cannot be forged by the peer.
#include "peercredentials.h"

#include <sys/socket.h>
#include <sys/types.h>

namespace qv::rpc {

std::optional<PeerCredentials> readPeerCredentials(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred cred{};
    socklen_t length = sizeof(cred);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof(cred))
        return std::nullopt;
    return PeerCredentials{qint64(cred.pid), quint32(cred.uid), quint32(cred.gid)};
}

} // namespace qv::rpc
