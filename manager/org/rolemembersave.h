// The save of the roles screen's member list (its TransactUserRecord): the pending member row
// written through the administration interface. A member added or removed is one role bit set or
// cleared in the user's role mask by one call (AddToRole, RemoveFromRole), so that another
// administrator's change of another bit of the same mask at the same moment is kept; the role's
// stamps are then read back into the role list's current row. The user's own fields (names,
// prefix, job title, duty and team) are written only by a holder of user management, and a member
// row that describes a machine account instead of a picked user becomes a new user first (only
// with that right); a new user whose Add went through is not added again by a second save of the
// row. A picked member joins with his role bit only, unless his fields were changed in the row
// after the pick; his team is written only when the row names one, so a member keeps the team he
// has. Every save raises the user's change count once. Nothing is sent without a current role. Answers: 0 saved or nothing to save, 1 an error was
// shown and the row stays pending, 2 refused (the list takes the change back).
#pragma once

#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::manager {
struct NavigationState;
}
namespace qv::manager::users {
class UserAdminPort;
}

namespace qv::manager::org {

class RoleAdminPort;
class RoleBlock;

struct RoleMemberSaveContext {
    datasource::ClsRecordset& members;
    RoleBlock& roles; // the current role, and the row its stamps go into
    users::UserAdminPort& users;
    RoleAdminPort& admin;
    NavigationState& navigation;
    qint32 modules = 0; // the signed-in user's module authorities
    // The SET list of the row as the user picker filled it (RoleMemberSetList); a picked member
    // whose list is still this one is not updated.
    QString pickedSetList;
};

// The member's SET list, each clause followed by ", ": the five user fields, and the team when the
// row names one (its name and its id).
[[nodiscard]] QString RoleMemberSetList(const std::function<Variant(const QString&)>& value);

[[nodiscard]] qint32 TransactRoleMemberRecord(const RoleMemberSaveContext& context);

} // namespace qv::manager::org
