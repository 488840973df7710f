// Log text of a connection.
#include "connectioninfo.h"

namespace qv::rpc {

QString ConnectionInfo::describe() const
{
    if (transport == Transport::Tls)
        return QStringLiteral("#%1 tls %2:%3").arg(id).arg(peerAddress).arg(peerPort);
    // Must come before the line below, which dereferences the optional; a local connection can
    // lack credentials, and its log text then says so.
    if (!credentials)
        return QStringLiteral("#%1 local (no peer credentials)").arg(id);
    return QStringLiteral("#%1 local uid %2 pid %3").arg(id).arg(credentials->uid).arg(credentials->pid);
}

} // namespace qv::rpc
