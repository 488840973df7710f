// Forwards accepted descriptors.
#include "tlslistener.h"

namespace qv::rpc::detail {

// QTcpServer calls the override for each connection; the callback must take over the descriptor,
// since no socket is queued here.
TlsListener::TlsListener(std::function<void(qintptr)> onIncoming, QObject* parent)
    : QTcpServer(parent), m_onIncoming(std::move(onIncoming))
{
}

void TlsListener::incomingConnection(qintptr socketDescriptor)
{
    m_onIncoming(socketDescriptor);
}

} // namespace qv::rpc::detail
