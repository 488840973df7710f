// What the role screens use of the data server beyond the user block's ports: the roles object of
// the administrator session, asked afresh for every call, the one-bit membership calls of its users
// object, and the frame read of the data session. Small interfaces over the proxies
// (roleadminproxy.cpp) and over fakes in tests. Answers are the data server's 0/-1; the failure is
// in errInfo() of the session called (the administrator session here, the data session's own
// errInfo() for the frame read).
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

class SysRolesPort {
public:
    virtual ~SysRolesPort() = default;
    // RoleName as a text literal ('name' with inner quotes doubled); RoleMask receives the bit.
    [[nodiscard]] virtual qint32 Add(qint32& RoleMask, const QString& RoleName) = 0;
    [[nodiscard]] virtual qint32 Update(qint32 RoleMask, const QString& SetList) = 0;
    [[nodiscard]] virtual qint32 Delete(qint32 RoleMask) = 0;
};

class RoleAdminPort {
public:
    virtual ~RoleAdminPort() = default;
    // A fresh roles object; none when the server refused (the reason in errInfo()).
    [[nodiscard]] virtual std::shared_ptr<SysRolesPort> Roles() = 0;
    // Sets or clears one role bit of a user's role mask in one call, so that a concurrent change of
    // another bit of the same mask is kept.
    [[nodiscard]] virtual qint32 AddToRole(qint32 UID, qint32 RoleMask) = 0;
    [[nodiscard]] virtual qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// A named server frame read through the data session.
class FramePort {
public:
    virtual ~FramePort() = default;
    [[nodiscard]] virtual qint32 OpenRecordset(Recordset& vRecordset, const QString& FrameName,
                                               const QString& MasterRecordID, const QString& Condition,
                                               const QString& GroupBy, const QString& OrderBy) = 0;
};

// The ports over the program's sessions (not owned; they outlive the ports).
[[nodiscard]] std::unique_ptr<RoleAdminPort> roleAdminPortOver(proxy::ManagingCenter& center);
[[nodiscard]] std::unique_ptr<FramePort> framePortOver(proxy::DataCenter& center);

} // namespace qv::manager::org
