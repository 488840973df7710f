// SysRolesObject: SysRoles over the transport, one handler per member of the contract; the new mask
// of Add and the words of the Get methods are filled into their by-reference arguments.
#pragma once

#include "sysroles.h"

#include "managingcentercontract.h"

#include "callcontext.h"
#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

class SysRolesObject : public rpc::RemoteObject {
public:
    explicit SysRolesObject(std::shared_ptr<SysRoles> roles) : m_roles(std::move(roles)) {}
    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    using Context = rpc::CallContext;
    qint32 serve(contract::sysroles::Add, Context&, qint32& mask, const QString& name);
    qint32 serve(contract::sysroles::Update, Context&, qint32 mask, const QString& setList);
    qint32 serve(contract::sysroles::Delete, Context&, qint32 mask);
    qint32 serve(contract::sysroles::GetModuleAuthorities, Context&, qint32 mask, qint32& value);
    qint32 serve(contract::sysroles::SetModuleAuthorities, Context&, qint32 mask, qint32 value);
    qint32 serve(contract::sysroles::GetRecordAuthorities, Context&, qint32 mask, qint32 erType, qint32& value);
    qint32 serve(contract::sysroles::SetRecordAuthorities, Context&, qint32 mask, qint32 erType, qint32 value);

    std::shared_ptr<SysRoles> m_roles;
};

} // namespace qv::datahost
