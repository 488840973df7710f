// SysRoles: the roles of the system (at most 31, one bit each) and their module and record
// authorities. Made only by ManagingCenter; answers 0 or -1 with the error in the ManagingCenter's
// ErrInfo. Every change of a role's words recomputes the inherited words of its members in the same
// transaction and refreshes them in the session state. The writes need the user-rights authority
// (0x2000000), except a module word, which 0x2000000 or the system authority (0x40000000) changes;
// granting or revoking the system authority or the recycle bin needs 0x40000000 (adminrights.h).
#pragma once

#include "adminframe.h"

#include <QString>

#include <functional>

namespace qv::datahost {

class SysRoles {
public:
    explicit SysRoles(AdminContext context);

    // RoleName arrives as a text literal (in single quotes, inner quotes doubled); the role takes
    // the lowest free bit.
    [[nodiscard]] qint32 Add(qint32& RoleMask, const QString& RoleName);
    [[nodiscard]] qint32 Update(qint32 RoleMask, const QString& SetList);
    // Removes the role from its members first.
    [[nodiscard]] qint32 Delete(qint32 RoleMask);
    [[nodiscard]] qint32 GetModuleAuthorities(qint32 RoleMask, qint32& Value);
    [[nodiscard]] qint32 SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities);
    [[nodiscard]] qint32 GetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32& Value);
    [[nodiscard]] qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities);

private:
    Status requireRole(db::Database& c, qint32 roleMask);
    Status refreshMembers(const QList<qint32>& members);
    Result<QList<qint32>> members(db::Database& c, qint32 roleMask);
    // A change of one of the role's authority words: change runs in the write on an existing role,
    // then the role's members get their authorities again and are told once it has committed.
    // recordWord: the change is of record authorities (user rights); a module word's change asks its
    // own rule.
    qint32 changeAuthorities(qint32 roleMask, bool recordWord, const std::function<Status(db::Database&)>& change);

    AdminFrame m_frame;
};

} // namespace qv::datahost
