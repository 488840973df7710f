// What the user roles screen and the role picker use of the two sessions beyond the user block's
// ports: the role list frame read through the data session, and the role-bit calls of SysUsers
// through the administrator session. Small interfaces over the proxies (userroleproxy.cpp) and
// over recording fakes in tests; answers are the data server's 0/-1 with the reason in the
// matching errInfo.
#pragma once

#include "errorinfo.h"

#include <QString>

#include <memory>

namespace qv {
class Recordset;
}
namespace qv::proxy {
class DataCenter;
class ManagingCenter;
}

namespace qv::manager::org {

class RolePort {
public:
    virtual ~RolePort() = default;
    // DataCenter.OpenRecordset over the frame "SysRoleList": no master record, no grouping.
    [[nodiscard]] virtual qint32 OpenRoleList(Recordset& vRecordset, const QString& Condition,
                                              const QString& OrderBy) = 0;
    [[nodiscard]] virtual ErrorInfo listErrInfo() = 0;
    // SysUsers, asked afresh from the administrator session for every call. AddToRole and
    // RemoveFromRole change the one bit on the server in one step; GetRolesMask reads the mask the
    // server then holds.
    [[nodiscard]] virtual qint32 GetRolesMask(qint32 UID, qint32& RolesMask) = 0;
    [[nodiscard]] virtual qint32 AddToRole(qint32 UID, qint32 RoleMask) = 0;
    [[nodiscard]] virtual qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) = 0;
    [[nodiscard]] virtual ErrorInfo adminErrInfo() = 0;
};

// The port over the program's sessions (not owned; they outlive the port). A session that is not
// there fails every call of its half with that reason.
[[nodiscard]] std::unique_ptr<RolePort> rolePortOver(proxy::DataCenter* data, proxy::ManagingCenter* center);

} // namespace qv::manager::org
