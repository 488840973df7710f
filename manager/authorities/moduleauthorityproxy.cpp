// Each call takes its users or roles object anew, as the server hands a new one per request.
#include "moduleauthorityport.h"

#include "proxy/managingcenter.h"
#include "proxy/sysroles.h"
#include "proxy/sysusers.h"

#include <QString>

namespace qv::manager::authorities {

namespace {

// Forwards the four module-word calls to the administrator session and answers -1 when the session
// or the object it should supply is absent. Each call fetches its users or roles object into a
// local, which holds it until the call returns, so nothing is kept between calls but the session
// pointer. A caller that gets a negative answer asks errInfo for the reason straight afterwards,
// before another call can replace it.
class ProxyModuleAuthorities final : public ModuleAuthorityPort {
public:
    explicit ProxyModuleAuthorities(proxy::ManagingCenter* center) : m_center(center) {}
    qint32 SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities) override
    {
        auto users = m_center ? m_center->Users() : nullptr;
        return users ? users->SetAdditionalModuleAuthorities(UID, NewAdditionalModuleAuthorities) : -1;
    }
    qint32 GetAdditionalModuleAuthorities(qint32 UID, qint32& Value) override
    {
        auto users = m_center ? m_center->Users() : nullptr;
        return users ? users->GetAdditionalModuleAuthorities(UID, Value) : -1;
    }
    qint32 SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities) override
    {
        auto roles = m_center ? m_center->Roles() : nullptr;
        return roles ? roles->SetModuleAuthorities(RoleMask, NewModuleAuthorities) : -1;
    }
    qint32 GetModuleAuthorities(qint32 RoleMask, qint32& Value) override
    {
        auto roles = m_center ? m_center->Roles() : nullptr;
        return roles ? roles->GetModuleAuthorities(RoleMask, Value) : -1;
    }
    ErrorInfo errInfo() override
    {
        // Without a session there is nobody to ask for the last error, so a fixed one is made up
        // here.
        if (m_center == nullptr)
            return ErrorInfo{quint32(-1), QStringLiteral("ManagingCenter"), QStringLiteral("No administrator session.")};
        return m_center->ErrInfo().error();
    }

private:
    proxy::ManagingCenter* m_center;
};

} // namespace

std::unique_ptr<ModuleAuthorityPort> moduleAuthorityPortOver(proxy::ManagingCenter* center)
{
    // A null session is accepted: the port is still created and its calls then answer -1.
    return std::make_unique<ProxyModuleAuthorities>(center);
}

} // namespace qv::manager::authorities
