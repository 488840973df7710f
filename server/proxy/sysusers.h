// SysUsers (client side): the users object of a ManagingCenter. Every member answers the server's
// 0/-1 with the error in the ManagingCenter's ErrInfo; out values are filled on 0. Each member is
// one call of the contract (managingcentercontract.h).
#pragma once

#include "remotemember.h"

#include "managingcentercontract.h"

namespace qv::proxy {

class SysUsers {
public:
    explicit SysUsers(RemoteMember member) : m_member(std::move(member)) {}

    // Fails as a call for an unknown user.
    [[nodiscard]] Result<bool> IsOnline(qint32 UID);
    [[nodiscard]] qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName);
    [[nodiscard]] qint32 Update(qint32 UID, const QString& SetList);
    [[nodiscard]] qint32 Delete(qint32 UID);
    [[nodiscard]] qint32 Activate(qint32 UID);
    [[nodiscard]] qint32 Deactivate(qint32 UID);
    // Lifts the lock and the count that failed log-ins put on the user's account.
    [[nodiscard]] qint32 UnlockLogin(qint32 UID);
    // Lifts the wait that failed log-ins put on a network address (IPv4 or IPv6).
    [[nodiscard]] qint32 UnlockAddress(const QString& Address);
    [[nodiscard]] qint32 Rename(qint32 UID, const QString& NTDomain, const QString& LoginName);
    [[nodiscard]] qint32 GetRolesMask(qint32 UID, qint32& RolesMask);
    [[nodiscard]] qint32 SetRolesMask(qint32 UID, qint32 NewRolesMask);
    [[nodiscard]] qint32 AddToRole(qint32 UID, qint32 RoleMask);
    [[nodiscard]] qint32 RemoveFromRole(qint32 UID, qint32 RoleMask);
    [[nodiscard]] qint32 GetHeritageModuleAuthorities(qint32 UID, qint32& Value);
    [[nodiscard]] qint32 GetAdditionalModuleAuthorities(qint32 UID, qint32& Value);
    [[nodiscard]] qint32 GetModuleAuthorities(qint32 UID, qint32& Value);
    [[nodiscard]] qint32 SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities);
    [[nodiscard]] qint32 GetHeritageRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value);
    [[nodiscard]] qint32 GetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value);
    [[nodiscard]] qint32 GetRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value);
    [[nodiscard]] qint32 SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities);
    [[nodiscard]] qint32 SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID);
    [[nodiscard]] qint32 HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser);
    // A password for the user's next login, to be changed by him before anything else.
    [[nodiscard]] qint32 SetOneTimePassword(qint32 UID, const QString& Password);

private:
    template <class M, class... Values>
    typename M::Result::Type invoke(Values&... values)
    {
        static_assert(contract::isListed<M, contract::sysusers::Methods>, "the server serves only the listed methods");
        return m_member.invoke<M>(values...);
    }

    RemoteMember m_member;
};

} // namespace qv::proxy
