// What the user save uses of the administrator session: the machine-account status and lists and a
// SysUsers object asked afresh for every call, as small interfaces over the proxies (useradminproxy.h) and
// over recording fakes in tests. Answers are the data server's 0/-1 (UserStatus: 0 or an error
// number); errInfo() is the administrator session's last error.
#pragma once

#include "errorinfo.h"
#include "variant.h"

#include <QList>

#include <QString>

#include <memory>

namespace qv::proxy {
class ManagingCenter;
}

namespace qv::manager::users {

class SysUsersPort {
public:
    virtual ~SysUsersPort() = default;
    [[nodiscard]] virtual qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName) = 0;
    [[nodiscard]] virtual qint32 Update(qint32 UID, const QString& SetList) = 0;
    [[nodiscard]] virtual qint32 Rename(qint32 UID, const QString& NTDomain, const QString& LoginName) = 0;
    [[nodiscard]] virtual qint32 Activate(qint32 UID) = 0;
    [[nodiscard]] virtual qint32 Deactivate(qint32 UID) = 0;
    [[nodiscard]] virtual qint32 Delete(qint32 UID) = 0;
    // The audit rule of the user for a record type; an empty id removes it. A users object that
    // leaves it out (a stand-in) refuses with -1.
    [[nodiscard]] virtual qint32 SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID)
    {
        (void)UID, (void)ERType, (void)NewAuditRoleID;
        return -1;
    }
    // Hands every record of the record type ERType that FromUser holds over to ToUser; 0 or a
    // negative failure. A users object that cannot hand over refuses with -1.
    [[nodiscard]] virtual qint32 HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser)
    {
        (void)ERType, (void)FromUser, (void)ToUser;
        return -1;
    }
    // Gives the user a password for his next sign-in, which he must then change; a users object
    // that leaves it out refuses with -1.
    [[nodiscard]] virtual qint32 SetOneTimePassword(qint32 UID, const QString& Password)
    {
        (void)UID, (void)Password;
        return -1;
    }
};

// One domain of the server's machine accounts, and one account of a domain as the server lists it
// (any value may come back Null).
struct NTDomain {
    QString DomainName;
    bool IsLocal = false;
};
struct NTAccount {
    Variant DomainName;
    Variant LoginName;
    Variant FullName;
    Variant Description;
};

class UserAdminPort {
public:
    virtual ~UserAdminPort() = default;
    // The domains and a domain's accounts, in the server's order; 0 or the failure's answer.
    [[nodiscard]] virtual qint32 Domains(QList<NTDomain>& vDomains) = 0;
    [[nodiscard]] virtual qint32 DomainUsers(const QString& DomainName, bool IsLocal, QList<NTAccount>& vDomainUsers) = 0;
    [[nodiscard]] virtual qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled) = 0;
    // A fresh users object; none when the server refused (the reason in errInfo()).
    [[nodiscard]] virtual std::shared_ptr<SysUsersPort> Users() = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The port over the program's administrator session (not owned; it outlives the port).
[[nodiscard]] std::unique_ptr<UserAdminPort> userAdminPortOver(proxy::ManagingCenter& center);
// The same over a managing center that may not be there: without one every call fails with that
// reason (a screen made without an administrator session).
[[nodiscard]] std::unique_ptr<UserAdminPort> userAdminPortOrNone(proxy::ManagingCenter* center);

} // namespace qv::manager::users
