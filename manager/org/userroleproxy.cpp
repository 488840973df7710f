// Each call forwards to the proxy; the users object is taken anew each time, as the server hands a
// new one per request.
#include "userroleport.h"

#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/sysusers.h"

#include "recordset.h"

namespace qv::manager::org {

namespace {

// The error number is quint32(-1), all bits set, and the source text names the half whose session
// is null.
ErrorInfo noSession(const char* source)
{
    return ErrorInfo{quint32(-1), QString::fromLatin1(source), QStringLiteral("No session.")};
}

class ProxyRoles final : public RolePort {
public:
    ProxyRoles(proxy::DataCenter* data, proxy::ManagingCenter* center) : m_data(data), m_center(center) {}

    qint32 OpenRoleList(Recordset& vRecordset, const QString& Condition, const QString& OrderBy) override
    {
        // Without a data session the answer is -1 and vRecordset is left untouched; listErrInfo
        // then gives the reason.
        if (m_data == nullptr)
            return -1;
        return m_data->OpenRecordset(vRecordset, QStringLiteral("SysRoleList"), QString(), Condition, QString(), OrderBy);
    }
    ErrorInfo listErrInfo() override { return m_data ? m_data->ErrInfo().error() : noSession("DataCenter"); }

    qint32 GetRolesMask(qint32 UID, qint32& RolesMask) override
    {
        // The local shared_ptr keeps the users object alive for the length of the call. When there
        // is none the answer is -1 and RolesMask keeps the value the caller gave it.
        auto users = this->users();
        return users ? users->GetRolesMask(UID, RolesMask) : -1;
    }
    qint32 AddToRole(qint32 UID, qint32 RoleMask) override
    {
        auto users = this->users();
        return users ? users->AddToRole(UID, RoleMask) : -1;
    }
    qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) override
    {
        auto users = this->users();
        return users ? users->RemoveFromRole(UID, RoleMask) : -1;
    }
    // The users object was local to the call that failed, so the reason is read from the session
    // itself.
    ErrorInfo adminErrInfo() override { return m_center ? m_center->ErrInfo().error() : noSession("ManagingCenter"); }

private:
    // Null both without an administrator session and when the session hands out no object, so
    // AddToRole, RemoveFromRole and GetRolesMask test the result before using it.
    std::shared_ptr<proxy::SysUsers> users() { return m_center ? m_center->Users() : nullptr; }

    // Either pointer may be null by itself: the role list can still open while the role-bit calls
    // answer -1, and the other way round.
    proxy::DataCenter* m_data;
    proxy::ManagingCenter* m_center;
};

} // namespace

std::unique_ptr<RolePort> rolePortOver(proxy::DataCenter* data, proxy::ManagingCenter* center)
{
    return std::make_unique<ProxyRoles>(data, center);
}

} // namespace qv::manager::org
