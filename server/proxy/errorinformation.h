// ErrorInformation (client side): the session's last error, read from the data server's ErrInfo
// object: Number, Source and Description. When the connection itself failed (the server is gone,
// an answer timed out) the proxy answers that transport error instead, without a round trip, until
// the next call through the connection succeeds.
#pragma once

#include "errorinfo.h"
#include "objectid.h"

#include <QString>

#include <memory>

namespace qv::rpc {
class RpcClient;
}

namespace qv::proxy {

class ErrorInformation {
public:
    ErrorInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object);

    [[nodiscard]] qint32 Number() const;
    [[nodiscard]] QString Source() const;
    [[nodiscard]] QString Description() const;
    // The three at once (three reads of the server object, or the transport error).
    [[nodiscard]] ErrorInfo error() const;

    // Used by the other proxies of the connection: a transport failure to report, or none.
    void setTransportError(const ErrorInfo& error) { m_transportError = error; }
    void clearTransportError()
    {
        // Every call clears it; most find it clear already.
        if (m_transportError.isError() || !m_transportError.source.isNull() || !m_transportError.description.isNull())
            m_transportError = {};
    }

private:
    // One call of the contract's method on the server object.
    template <class M>
    [[nodiscard]] typename M::Result::Type call() const;

    std::shared_ptr<rpc::RpcClient> m_client;
    rpc::ObjectId m_object;
    ErrorInfo m_transportError;
};

} // namespace qv::proxy
