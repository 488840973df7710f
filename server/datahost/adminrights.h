// AdminRights: which right each administration write needs, one function per rule. The users and
// roles objects and the session's general writes ask these instead of the dictionary's
// administrator flags, so that a modified client gains nothing: every rule reads the caller's rights
// as the session state holds them at the moment of the call.
//
//   users' accounts (add, descriptive columns, team, leader, rename, delete)   user management 0x1000000
//   clearing a user's password (and nothing else)                               any of 0x43000000
//   activity, roles, record authorities, the roles themselves                  user rights 0x2000000
//   module words of users and roles                                             0x2000000 or 0x40000000;
//                                                     the system authority and the recycle bin: 0x40000000
//   audit rules (SetAuditRule, TBLAUDITRULE, TBLARNODE, TBLRECAUTH_U.F_AUDITRULEID)        0x100
//   hand-over of records                                                                   0x10
//   teams (TBLTEAM)                                                                        0x1000000
//   quota and forecast rights (TBLSLQTAUTH)                                                0x2000000
//   reference tables (listed in SYSTBLENUMINFO), TBLSNPREFIX.F_SNPREFIX, the own company's account
//   and addresses: the own-company record right (type 17, public range) of the operation, for
//   administrators too; what every user may do with a reference table (the dictionary's user flags:
//   a new suggestion, a new currency) stays open to all.
#pragma once

#include "datahosterrors.h"

#include "result.h"

#include <QString>

#include <functional>
#include <optional>

namespace qv::observa {
class TDBUser;
struct TTableInfo;
} // namespace qv::observa

namespace qv::datahost {

namespace adminrights {

// The longest document-number prefix (TBLSNPREFIX.F_SNPREFIX) an administrator may set.
inline constexpr int kMaxSerialPrefix = 8;

// The module bits that make the administration rules.
inline constexpr qint32 kAnyAdministration = 0x43000000;

// ManagingCenter.Login: an active user (the session state refuses inactive ones before) holding any of
// hand-over, audit rules, the administration bits, or a change right of the own company (new, update
// or delete; its browse cell is every user's and admits nobody in particular).
[[nodiscard]] Status signIn(const observa::TDBUser& user);

// SysUsers.Add, Update of descriptive, team and leader columns, Rename, Delete (and the account
// locks and one-time passwords that go with account maintenance).
[[nodiscard]] Status maintainAccounts(qint32 modules);
// SysUsers.Update whose set list only clears the password.
[[nodiscard]] Status clearPassword(qint32 modules);
// Activate, Deactivate, the role memberships, the additional record authorities and the roles
// (Add, Update, Delete, SetRecordAuthorities).
[[nodiscard]] Status manageAuthorities(qint32 modules);
// A module word of a user or a role changing from before to after.
[[nodiscard]] Status changeModuleWord(qint32 modules, qint32 before, qint32 after, DataHostError guardedRefusal);
// A role membership change of a role whose module word is roleModules.
[[nodiscard]] Status changeGuardedMembership(qint32 modules, qint32 roleModules);
// SetAuditRule, the audit rules' tables and TBLRECAUTH_U.F_AUDITRULEID.
[[nodiscard]] Status manageAuditRules(qint32 modules);
// SysUsers.HandOver.
[[nodiscard]] Status handOver(qint32 modules);

// ---- the general writes of a session (Insert, Update, Delete, DeleteEx)

// How the session's write of a table is decided.
enum class TableRule {
    Dictionary,   // the dictionary's flags, as for any table
    Teams,        // user management
    AuditRules,   // audit rules (TBLAUDITRULE, TBLARNODE)
    QuotaRights,  // user rights (TBLSLQTAUTH)
    Reference,    // a reference table listed in SYSTBLENUMINFO: the own-company right
    Prefixes,     // TBLSNPREFIX: F_SNPREFIX alone, by the own-company right
    UserAuditRule // TBLRECAUTH_U: F_AUDITRULEID alone, by the audit-rule right
};

// The rule of a table (upper case); listedAsReference answers whether SYSTBLENUMINFO lists it and is
// asked only of the dictionary's enumeration tables.
[[nodiscard]] TableRule ruleOf(const QString& table, const observa::TTableInfo& entry,
                               const std::function<Result<bool>()>& listedAsReference);

// Whether the user may perform operation (observa::opNew, opUpdate, opDelete) on the table of the
// rule; none for TableRule::Dictionary. The refusal carries the server's number and text.
[[nodiscard]] std::optional<Status> tableWrite(TableRule rule, const observa::TDBUser& user,
                                               const observa::TTableInfo& entry, qint32 operation);

// The own-company record right of the operation (PermissionOn(17, 16, operation)).
[[nodiscard]] bool ownCompanyAllows(const observa::TDBUser& user, qint32 operation);
[[nodiscard]] Status requireOwnCompany(const observa::TDBUser& user, qint32 operation);

} // namespace adminrights

} // namespace qv::datahost
