// What the module grids use of the administrator session: the four module-word calls of SysUsers
// and SysRoles, each on a users or roles object taken afresh, answered 0 or negative with the
// session's last error in errInfo(). Over the proxy in the program, over recording fakes in tests.
#pragma once

#include "errorinfo.h"

#include <QtGlobal>

#include <memory>

namespace qv::proxy {
class ManagingCenter;
}

namespace qv::manager::authorities {

class ModuleAuthorityPort {
public:
    virtual ~ModuleAuthorityPort() = default;
    [[nodiscard]] virtual qint32 SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities) = 0;
    [[nodiscard]] virtual qint32 GetAdditionalModuleAuthorities(qint32 UID, qint32& Value) = 0;
    [[nodiscard]] virtual qint32 SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities) = 0;
    [[nodiscard]] virtual qint32 GetModuleAuthorities(qint32 RoleMask, qint32& Value) = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The port over the program's administrator session (not owned; it outlives the port). Without a
// session every call fails with that reason.
[[nodiscard]] std::unique_ptr<ModuleAuthorityPort> moduleAuthorityPortOver(proxy::ManagingCenter* center);

} // namespace qv::manager::authorities
