// A TCP listener that hands each accepted descriptor to a callback instead of making a plain
// socket, so that the server can wrap it in a TLS socket before a byte is read.
#pragma once

#include <QTcpServer>

#include <functional>

namespace qv::rpc::detail {

class TlsListener : public QTcpServer {
    Q_OBJECT
public:
    explicit TlsListener(std::function<void(qintptr)> onIncoming, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    std::function<void(qintptr)> m_onIncoming;
};

} // namespace qv::rpc::detail
