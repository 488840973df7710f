// RemoteMember: one administration object on the data server as the proxies call it. A call that
// fails in the transport answers -1 and leaves the transport's error in the shared ErrInfo; out
// values come back through by-reference arguments.
#pragma once

#include "errorinformation.h"

#include "contract.h"

#include "argument.h"
#include "rpcclient.h"

#include <memory>

namespace qv::proxy {

class RemoteMember {
public:
    RemoteMember(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object, std::shared_ptr<ErrorInformation> errInfo)
        : m_client(std::move(client))
        , m_object(object)
        , m_errInfo(std::move(errInfo))
    {
    }

    // The server's 0/-1 answer (-1 also for a failed transport).
    [[nodiscard]] qint32 result(const QString& method, rpc::Arguments& args)
    {
        auto answer = m_client->call(m_object, method, args);
        if (!answer.ok()) {
            m_errInfo->setTransportError(answer.error());
            return -1;
        }
        m_errInfo->clearTransportError();
        return answer.value().result.toLong().valueOr(-1);
    }
    // The same, with the 32-bit value of the by-reference argument at index copied to out on 0.
    [[nodiscard]] qint32 resultWith(const QString& method, rpc::Arguments& args, int index, qint32& out)
    {
        const qint32 done = result(method, args);
        if (done == 0)
            out = args.at(index).variant().toLong().valueOr(0);
        return done;
    }
    // One call of the contract's method M, each value exactly of its argument's type; a failed
    // transport leaves its error in the shared ErrInfo, and by-reference values are copied out on 0.
    template <class M, class... Values>
    typename M::Result::Type invoke(Values&... values)
    {
        rpc::Arguments args = contract::argumentsOf<M>(values...);
        const auto answer = m_client->call(m_object, M::name(), args);
        if (answer.ok())
            m_errInfo->clearTransportError();
        else
            m_errInfo->setTransportError(answer.error());
        return contract::receivedOf<M>(answer, args, values...);
    }
    [[nodiscard]] Result<rpc::Answer> raw(const QString& method, rpc::Arguments& args)
    {
        return m_client->call(m_object, method, args);
    }
    [[nodiscard]] const std::shared_ptr<rpc::RpcClient>& client() const { return m_client; }
    [[nodiscard]] const std::shared_ptr<ErrorInformation>& errInfo() const { return m_errInfo; }

private:
    std::shared_ptr<rpc::RpcClient> m_client;
    rpc::ObjectId m_object;
    std::shared_ptr<ErrorInformation> m_errInfo;
};

} // namespace qv::proxy
