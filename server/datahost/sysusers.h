// SysUsers: the users of the system as the administrators maintain them: accounts added, changed,
// activated, deactivated, renamed and deleted, role memberships, the additional module and record
// authorities, audit rules and the hand-over of records. Made only by ManagingCenter; every method
// answers 0 or -1 with the error in the ManagingCenter's ErrInfo, and every write is one
// transaction after which the session state's user list is brought up to date.
//
// Rights: each write asks its rule of adminrights.h (account maintenance user management 0x1000000,
// activity, roles and record authorities user rights 0x2000000, module words 0x2000000 or the system
// authority, audit rules 0x100, hand-over 0x10); only a holder of the system authority (0x40000000)
// grants or revokes it or the recycle bin, directly or through a role. AddToRole and
// RemoveFromRole change one membership in one statement, so two administrators never overwrite
// each other's change of the same mask.
#pragma once

#include "adminframe.h"

#include "variant.h"

#include <QList>
#include <QString>

namespace qv::datahost {

class SysUsers {
public:
    explicit SysUsers(AdminContext context);

    // True when the user has a connection now; an unknown id is an error of the call itself.
    [[nodiscard]] Result<bool> IsOnline(qint32 UID) const;
    // NTDomain and LoginName arrive with single quotes doubled.
    [[nodiscard]] qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName);
    [[nodiscard]] qint32 Update(qint32 UID, const QString& SetList);
    [[nodiscard]] qint32 Delete(qint32 UID);
    [[nodiscard]] qint32 Activate(qint32 UID);
    [[nodiscard]] qint32 Deactivate(qint32 UID);
    // Lifts the lock that failed log-ins put on the user's account and clears their count.
    [[nodiscard]] qint32 UnlockLogin(qint32 UID);
    // Lifts the wait that failed log-ins put on a network address (IPv4 or IPv6, as text), so that
    // the next log-in from there is checked at once; the accounts' own counts stay.
    [[nodiscard]] qint32 UnlockAddress(const QString& Address);
    // Names arrive as typed.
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
    // An empty rule id removes the rule.
    [[nodiscard]] qint32 SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID);
    // Gives the user a password for his next login (he is then asked for one), which he must change
    // before anything else; stored as a hash like every password.
    [[nodiscard]] qint32 SetOneTimePassword(qint32 UID, const QString& Password);
    // Moves the ownership of FromUser's records of the type to ToUser.
    [[nodiscard]] qint32 HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser);

private:
    // The membership change from oldMask to newMask: guarded roles need the system authority.
    Status changeRoles(db::Database& c, qint32 uid, const QString& newMaskExpression, qint32 roleBits);
    // Adds the user to or removes him from one existing role (roleMask is ?2 of the expression).
    qint32 changeOneRole(qint32 uid, qint32 roleMask, const QString& newMaskExpression);
    Status knownUser(db::Database& c, qint32 uid, bool* active = nullptr, bool* owner = nullptr);
    // What a change of one user reads of him first.
    struct UserState {
        bool active = false;
        bool owner = false;
    };
    // One change of a known user in the call's write transaction; after the commit the session state's user list follows (his removal when
    // deleted).
    // The rule of the call (adminrights.h), asked of the administrator's module word; none when the
    // change asks its rule itself once it has read what it changes.
    using Rule = Status (*)(qint32 modules);
    qint32 changeUser(qint32 uid, Rule rule, const std::function<Status(db::Database&, const UserState&)>& change,
                      bool deleted = false);
    // Runs one bound statement of the user's row and stamps him as changed by the administrator.
    Status updateStamped(db::Database& c, qint32 uid, const QString& sql, const QList<Variant>& parameters);
    Status refreshUser(qint32 uid, bool added = false, bool deleted = false);
    qint32 readWord(qint32 uid, const std::function<qint32(const observa::TDBUser&)>& word, qint32& value);
    qint32 readRecord(qint32 uid, qint32 erType, int part, qint32& value);

    AdminFrame m_frame;
};

} // namespace qv::datahost
