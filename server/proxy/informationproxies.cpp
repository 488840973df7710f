// The two small client proxies: each member is one call on the server object, so a value read is
// always the server's current one.
#include "errorinformation.h"
#include "personalinformation.h"

#include "rpcclient.h"
#include "rpcerrors.h"

namespace qv::proxy {

ErrorInformation::ErrorInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
}

Variant ErrorInformation::read(const char* member) const
{
    auto answer = m_client->call(m_object, QString::fromLatin1(member));
    return answer.ok() ? answer.value().result : Variant();
}

qint32 ErrorInformation::Number() const
{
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
    auto number = m_client->call(m_object, QStringLiteral("Number"));
    if (!number.ok())
        return number.error();
    return ErrorInfo{quint32(number.value().result.toLong().valueOr(0)), read("Source").displayText(),
                     read("Description").displayText()};
}

PersonalInformation::PersonalInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
}

Result<qint32> PersonalInformation::number(const char* member) const
{
    auto answer = m_client->call(m_object, QString::fromLatin1(member));
    if (!answer.ok())
        return answer.error();
    return answer.value().result.toLong();
}

Result<qint32> PersonalInformation::UID() const
{
    return number("UID");
}

Result<QString> PersonalInformation::LoginName() const
{
    auto answer = m_client->call(m_object, QStringLiteral("LoginName"));
    if (!answer.ok())
        return answer.error();
    return answer.value().result.displayText();
}

Result<qint32> PersonalInformation::TEAMID() const
{
    return number("TEAMID");
}

Result<qint32> PersonalInformation::RolesMask() const
{
    return number("RolesMask");
}

Result<qint32> PersonalInformation::ModuleAuthorities() const
{
    return number("ModuleAuthorities");
}

Result<qint32> PersonalInformation::PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const
{
    auto answer = m_client->call(m_object, QStringLiteral("PermissionOn"),
                                 rpc::Arguments{Variant::fromLong(ERType), Variant::fromLong(AccessRange),
                                                Variant::fromLong(Operation)});
    if (!answer.ok())
        return answer.error();
    return answer.value().result.toLong();
}

} // namespace qv::proxy
