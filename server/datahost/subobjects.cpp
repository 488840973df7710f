// The two small sub-objects of a session: plain reads, their call tables from the contract (names
// in any letter case, as the programs' late-bound calls always did).
#include "errorinformationobject.h"
#include "personalinformationobject.h"

#include "personalinformation.h"

namespace qv::datahost {

namespace ei = contract::errorinformation;
namespace pi = contract::personalinformation;

rpc::Answer ErrorInformationObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context)
{
    // Built on the first call and kept for the life of the process, shared by all instances. It
    // can serve them all because dispatch receives the object itself with each call.
    static const auto table = contract::callTable<ErrorInformationObject>(ei::Methods{});
    return table.dispatch(*this, method, args, context);
}

// The unnamed first argument is only a tag: its contract type picks the overload, so the handlers
// can share one name.
Result<qint32> ErrorInformationObject::serve(ei::Number, rpc::CallContext&)
{
    return m_errors->Number();
}

Result<QString> ErrorInformationObject::serve(ei::Source, rpc::CallContext&)
{
    return m_errors->Source();
}

Result<QString> ErrorInformationObject::serve(ei::Description, rpc::CallContext&)
{
    return m_errors->Description();
}

// Works as the error object's invoke does, but the template argument gives this class its own
// table of the pi methods.
rpc::Answer PersonalInformationObject::invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context)
{
    static const auto table = contract::callTable<PersonalInformationObject>(pi::Methods{});
    return table.dispatch(*this, method, args, context);
}

Result<qint32> PersonalInformationObject::serve(pi::UID, rpc::CallContext&)
{
    return m_info->UID();
}

Result<QString> PersonalInformationObject::serve(pi::LoginName, rpc::CallContext&)
{
    return m_info->LoginName();
}

Result<qint32> PersonalInformationObject::serve(pi::TEAMID, rpc::CallContext&)
{
    return m_info->TEAMID();
}

Result<qint32> PersonalInformationObject::serve(pi::RolesMask, rpc::CallContext&)
{
    return m_info->RolesMask();
}

Result<qint32> PersonalInformationObject::serve(pi::ModuleAuthorities, rpc::CallContext&)
{
    return m_info->ModuleAuthorities();
}

// Unlike the plain reads above, this lookup can fail. Its error is passed on as it stands, so a
// caller can tell a failed lookup from any permission value.
Result<qint32> PersonalInformationObject::serve(pi::PermissionOn, rpc::CallContext&, qint32 erType, qint32 accessRange,
                                                qint32 operation)
{
    auto status = m_info->PermissionOn(erType, accessRange, operation);
    if (!status.ok())
        return status.error();
    // Converted explicitly because the contract answers a plain 32-bit number.
    return qint32(status.value());
}

} // namespace qv::datahost
