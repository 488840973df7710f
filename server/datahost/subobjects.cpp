// The two small sub-objects of a session: plain reads by member name, letter case ignored as the
// programs' late-bound calls always did.
#include "errorinformationobject.h"
#include "personalinformationobject.h"

#include "personalinformation.h"
#include "rpcerrors.h"

namespace qv::datahost {
namespace {

bool is(const QString& method, const char* name)
{
    return method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

rpc::Answer unknown(const QString& method)
{
    return rpc::Answer::failure(
        rpc::makeError(rpc::err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(method)));
}

rpc::Answer fromLong(const Result<qint32>& value)
{
    return value.ok() ? rpc::Answer::value(Variant::fromLong(value.value())) : rpc::Answer::failure(value.error());
}

} // namespace

rpc::Answer ErrorInformationObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext&)
{
    if (!args.isEmpty())
        return rpc::Answer::failure(rpc::makeError(rpc::err::BadParamCount, QStringLiteral("No arguments expected.")));
    if (is(method, "Number"))
        return rpc::Answer::value(Variant::fromLong(m_errors->Number()));
    if (is(method, "Source"))
        return rpc::Answer::value(Variant::fromString(m_errors->Source()));
    if (is(method, "Description"))
        return rpc::Answer::value(Variant::fromString(m_errors->Description()));
    return unknown(method);
}

rpc::Answer PersonalInformationObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext&)
{
    if (is(method, "PermissionOn")) {
        if (args.size() != 3)
            return rpc::Answer::failure(
                rpc::makeError(rpc::err::BadParamCount, QStringLiteral("\"PermissionOn\" takes 3 arguments.")));
        qint32 numbers[3] = {};
        for (int i = 0; i < 3; ++i) {
            auto n = args.at(i).variant().toLong();
            if (!n.ok())
                return rpc::Answer::failure(n.error());
            numbers[i] = n.value();
        }
        auto status = m_info->PermissionOn(numbers[0], numbers[1], numbers[2]);
        if (!status.ok())
            return rpc::Answer::failure(status.error());
        return rpc::Answer::value(Variant::fromLong(qint32(status.value())));
    }
    if (!args.isEmpty())
        return rpc::Answer::failure(rpc::makeError(rpc::err::BadParamCount, QStringLiteral("No arguments expected.")));
    if (is(method, "UID"))
        return fromLong(m_info->UID());
    if (is(method, "TEAMID"))
        return fromLong(m_info->TEAMID());
    if (is(method, "RolesMask"))
        return fromLong(m_info->RolesMask());
    if (is(method, "ModuleAuthorities"))
        return fromLong(m_info->ModuleAuthorities());
    if (is(method, "LoginName")) {
        auto name = m_info->LoginName();
        return name.ok() ? rpc::Answer::value(Variant::fromString(name.value())) : rpc::Answer::failure(name.error());
    }
    return unknown(method);
}

} // namespace qv::datahost
