// SysRoles (client side): the roles object of a ManagingCenter; answers as SysUsers does.
#pragma once

#include "remotemember.h"

#include "managingcentercontract.h"

namespace qv::proxy {

class SysRoles {
public:
    explicit SysRoles(RemoteMember member) : m_member(std::move(member)) {}

    // RoleName as a text literal: in single quotes with inner quotes doubled.
    [[nodiscard]] qint32 Add(qint32& RoleMask, const QString& RoleName);
    [[nodiscard]] qint32 Update(qint32 RoleMask, const QString& SetList);
    [[nodiscard]] qint32 Delete(qint32 RoleMask);
    [[nodiscard]] qint32 GetModuleAuthorities(qint32 RoleMask, qint32& Value);
    [[nodiscard]] qint32 SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities);
    [[nodiscard]] qint32 GetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32& Value);
    [[nodiscard]] qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities);

private:
    template <class M, class... Values>
    typename M::Result::Type invoke(Values&... values)
    {
        static_assert(contract::isListed<M, contract::sysroles::Methods>, "the server serves only the listed methods");
        return m_member.invoke<M>(values...);
    }

    RemoteMember m_member;
};

} // namespace qv::proxy
