// SysRolesObject: SysRoles over the transport; the new mask of Add and the words of the Get methods
// are filled into their by-reference arguments.
#pragma once

#include "sysroles.h"

#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

class SysRolesObject : public rpc::RemoteObject {
public:
    explicit SysRolesObject(std::shared_ptr<SysRoles> roles) : m_roles(std::move(roles)) {}
    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    std::shared_ptr<SysRoles> m_roles;
};

} // namespace qv::datahost
