// Each call forwards to the proxy; the roles and users objects are taken anew each time, as the
// server hands a new one per request.
#include "roleadmin.h"

#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/sysroles.h"
#include "proxy/sysusers.h"

#include "recordset.h"

namespace qv::manager::org {

namespace {

// Wraps one roles object of the server behind the port and shares its ownership, so the object
// lives at least as long as the wrapper. The three calls pass the server's answer on unchanged
// and, for Add, the caller's RoleMask as well.
class ProxySysRoles final : public SysRolesPort {
public:
    // The pointer must not be null: the methods use it without a test. ProxyRoleAdmin::Roles()
    // tests it before it makes a wrapper.
    explicit ProxySysRoles(std::shared_ptr<proxy::SysRoles> roles) : m_roles(std::move(roles)) {}
    qint32 Add(qint32& RoleMask, const QString& RoleName) override { return m_roles->Add(RoleMask, RoleName); }
    qint32 Update(qint32 RoleMask, const QString& SetList) override { return m_roles->Update(RoleMask, SetList); }
    qint32 Delete(qint32 RoleMask) override { return m_roles->Delete(RoleMask); }

private:
    std::shared_ptr<proxy::SysRoles> m_roles;
};

class ProxyRoleAdmin final : public RoleAdminPort {
public:
    explicit ProxyRoleAdmin(proxy::ManagingCenter& center) : m_center(center) {}
    std::shared_ptr<SysRolesPort> Roles() override
    {
        auto roles = m_center.Roles();
        // A refusal stays a null pointer and is not wrapped, so the caller tests the pointer first
        // and then asks errInfo().
        return roles ? std::make_shared<ProxySysRoles>(std::move(roles)) : nullptr;
    }
    qint32 AddToRole(qint32 UID, qint32 RoleMask) override
    {
        auto users = m_center.Users();
        // Without a users object the answer is -1, the same as a refused call, so callers need one
        // test (below 0) for both.
        return users ? users->AddToRole(UID, RoleMask) : -1;
    }
    qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) override
    {
        auto users = m_center.Users();
        return users ? users->RemoveFromRole(UID, RoleMask) : -1;
    }
    // Nothing is stored here: the error is read from the session at the moment of asking, so ask
    // directly after the call that failed.
    ErrorInfo errInfo() override { return m_center.ErrInfo().error(); }

private:
    proxy::ManagingCenter& m_center;
};

class ProxyFrames final : public FramePort {
public:
    explicit ProxyFrames(proxy::DataCenter& center) : m_center(center) {}
    qint32 OpenRecordset(Recordset& vRecordset, const QString& FrameName, const QString& MasterRecordID,
                         const QString& Condition, const QString& GroupBy, const QString& OrderBy) override
    {
        return m_center.OpenRecordset(vRecordset, FrameName, MasterRecordID, Condition, GroupBy, OrderBy);
    }

private:
    proxy::DataCenter& m_center;
};

} // namespace

std::unique_ptr<RoleAdminPort> roleAdminPortOver(proxy::ManagingCenter& center)
{
    return std::make_unique<ProxyRoleAdmin>(center);
}

std::unique_ptr<FramePort> framePortOver(proxy::DataCenter& center)
{
    return std::make_unique<ProxyFrames>(center);
}

} // namespace qv::manager::org
