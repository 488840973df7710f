// Each call forwards to the proxy; the users object is taken anew each time, as the server hands a
// new one per request and keeps nothing of an older one.
#include "useradmin.h"

#include "proxy/managingcenter.h"
#include "proxy/sysusers.h"

#include "recordset.h"

namespace qv::manager::users {

namespace {

// Holds one users object for as long as the port object lives. The pointer must not be empty,
// since the calls use it unchecked; ProxyUserAdmin::Users() sees to that.
class ProxySysUsers final : public SysUsersPort {
public:
    explicit ProxySysUsers(std::shared_ptr<proxy::SysUsers> users) : m_users(std::move(users)) {}
    qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName) override
    {
        return m_users->Add(UID, NTDomain, LoginName);
    }
    qint32 Update(qint32 UID, const QString& SetList) override { return m_users->Update(UID, SetList); }
    qint32 Rename(qint32 UID, const QString& NTDomain, const QString& LoginName) override
    {
        return m_users->Rename(UID, NTDomain, LoginName);
    }
    qint32 Activate(qint32 UID) override { return m_users->Activate(UID); }
    qint32 Deactivate(qint32 UID) override { return m_users->Deactivate(UID); }
    qint32 Delete(qint32 UID) override { return m_users->Delete(UID); }
    qint32 SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID) override
    {
        return m_users->SetAuditRule(UID, ERType, NewAuditRoleID);
    }
    qint32 HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser) override
    {
        return m_users->HandOver(ERType, FromUser, ToUser);
    }
    qint32 SetOneTimePassword(qint32 UID, const QString& Password) override
    {
        return m_users->SetOneTimePassword(UID, Password);
    }

private:
    std::shared_ptr<proxy::SysUsers> m_users;
};

// Turns the center's recordsets into plain lists, so callers of the port need to know nothing of
// column positions.
class ProxyUserAdmin final : public UserAdminPort {
public:
    explicit ProxyUserAdmin(proxy::ManagingCenter& center) : m_center(center) {}
    qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled) override
    {
        return m_center.UserStatus(DomainName, UserName, Disabled);
    }
    qint32 Domains(QList<NTDomain>& vDomains) override
    {
        // The rows are read into a local recordset first, so a failure leaves the caller's list as
        // it was.
        Recordset rows;
        const qint32 answer = m_center.Domains(rows);
        // Anything but 0 counts as failure and is passed on unchanged, so the caller sees the
        // center's own number.
        if (answer != 0)
            return answer;
        vDomains.clear();
        // Columns are read by position: 0 is the name, 1 the local flag. A value that can't be
        // converted becomes an empty name or false, and the row is still listed.
        for (int row = 0; row < rows.recordCount(); ++row)
            vDomains << NTDomain{rows.value(row, 0).toString().valueOr(QString()),
                                 rows.value(row, 1).toBoolean().valueOr(false)};
        return 0;
    }
    qint32 DomainUsers(const QString& DomainName, bool IsLocal, QList<NTAccount>& vDomainUsers) override
    {
        Recordset rows;
        const qint32 answer = m_center.DomainUsers(DomainName, IsLocal, rows);
        if (answer != 0)
            return answer;
        vDomainUsers.clear();
        // The four values stay variants, so a Null reaches the caller as Null and can be told from
        // an empty text, unlike the domain names above.
        for (int row = 0; row < rows.recordCount(); ++row)
            vDomainUsers << NTAccount{rows.value(row, 0), rows.value(row, 1), rows.value(row, 2), rows.value(row, 3)};
        return 0;
    }
    std::shared_ptr<SysUsersPort> Users() override
    {
        auto users = m_center.Users();
        // No object from the center becomes an empty pointer and not a wrapper around nothing;
        // callers test the pointer before the first call.
        return users ? std::make_shared<ProxySysUsers>(std::move(users)) : nullptr;
    }
    ErrorInfo errInfo() override { return m_center.ErrInfo().error(); }

private:
    proxy::ManagingCenter& m_center;
};

// An administrator session that is not there: every call fails with that reason.
class NoUserAdmin final : public UserAdminPort {
public:
    // The Disabled argument is not written, so a caller must look at the answer first.
    qint32 UserStatus(const QString&, const QString&, bool&) override { return -1; }
    qint32 Domains(QList<NTDomain>&) override { return -1; }
    qint32 DomainUsers(const QString&, bool, QList<NTAccount>&) override { return -1; }
    std::shared_ptr<SysUsersPort> Users() override { return nullptr; }
    ErrorInfo errInfo() override
    {
        // The number is the calls' -1 as an unsigned value, 0xFFFFFFFF. The error is the same at
        // any time, even before a call has failed.
        return ErrorInfo{quint32(-1), QStringLiteral("ManagingCenter"), QStringLiteral("No administrator session.")};
    }
};

} // namespace

std::unique_ptr<UserAdminPort> userAdminPortOver(proxy::ManagingCenter& center)
{
    return std::make_unique<ProxyUserAdmin>(center);
}

std::unique_ptr<UserAdminPort> userAdminPortOrNone(proxy::ManagingCenter* center)
{
    if (center != nullptr)
        return userAdminPortOver(*center);
    // The result is a usable port in both cases, so a screen needs no null test of its own; it
    // meets the missing session as an ordinary failed call.
    return std::make_unique<NoUserAdmin>();
}

} // namespace qv::manager::users
