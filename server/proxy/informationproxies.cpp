// The two small client proxies: each member is one call of the contract on the server object, so a
// value read is always the server's current one.
#include "errorinformation.h"
#include "personalinformation.h"

#include "subobjectcontract.h"

#include "rpcclient.h"
#include "rpcerrors.h"

namespace qv::proxy {

namespace ei = contract::errorinformation;
namespace pi = contract::personalinformation;

ErrorInformation::ErrorInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
}

// Unlike RemoteMember::invoke, this leaves m_transportError alone, so reading the error neither
// clears nor replaces it. The body can stay in this source file because it is private and its
// users are here too.
template <class M>
typename M::Result::Type ErrorInformation::call() const
{
    static_assert(contract::isListed<M, ei::Methods>, "the server serves only the listed methods");
    rpc::Arguments args = contract::argumentsOf<M>();
    return contract::receivedOf<M>(m_client->call(m_object, M::name(), args), args);
}

qint32 ErrorInformation::Number() const
{
    // Going through error() gives a transport error precedence here too. A caller that wants all
    // three parts should call error() once rather than repeat its reads for each part.
    return error().number;
}

QString ErrorInformation::Source() const
{
    return error().source;
}

QString ErrorInformation::Description() const
{
    return error().description;
}

ErrorInfo ErrorInformation::error() const
{
    if (m_transportError.isError())
        return m_transportError;
    if (m_object == rpc::kNoObject || !m_client)
        return rpc::makeError(rpc::err::ObjectNotConnected, QStringLiteral("The session has no error object."));
    auto number = call<ei::Number>();
    // When even the number cannot be read, the failure of that read is reported as the error.
    if (!number.ok())
        return number.error();
    // A failed read of either text gives an empty string, so the number is still reported. The
    // number arrives signed and is turned back into its unsigned code: -2147220896 becomes
    // 0x80040260.
    return ErrorInfo{quint32(number.value()), call<ei::Source>().valueOr(QString()),
                     call<ei::Description>().valueOr(QString())};
}

PersonalInformation::PersonalInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
}

template <class M, class... Values>
typename M::Result::Type PersonalInformation::call(const Values&... values) const
{
    static_assert(contract::isListed<M, pi::Methods>, "the server serves only the listed methods");
    rpc::Arguments args = contract::argumentsOf<M>(values...);
    // The call is finished before receivedOf starts, so receivedOf works on the answer and on args
    // as the call left them.
    return contract::receivedOf<M>(m_client->call(m_object, M::name(), args), args, values...);
}

Result<qint32> PersonalInformation::UID() const
{
    return call<pi::UID>();
}

Result<QString> PersonalInformation::LoginName() const
{
    return call<pi::LoginName>();
}

Result<qint32> PersonalInformation::TEAMID() const
{
    return call<pi::TEAMID>();
}

Result<qint32> PersonalInformation::RolesMask() const
{
    return call<pi::RolesMask>();
}

Result<qint32> PersonalInformation::ModuleAuthorities() const
{
    return call<pi::ModuleAuthorities>();
}

Result<qint32> PersonalInformation::PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const
{
    return call<pi::PermissionOn>(ERType, AccessRange, Operation);
}

} // namespace qv::proxy
