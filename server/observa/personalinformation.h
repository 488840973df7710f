// PersonalInformation: the data server's view of the signed-in user of one session: who he is,
// his roles and module rights, and the rights check PermissionOn. Every read goes to the bound
// TDBUser at the time of the call, so a change the state object makes shows at the next read; each
// call first lets the state object take a change another data server made, and a user made inactive
// is refused (InactiveUser) as his session's other calls are.
#pragma once

#include "authorityenums.h"
#include "result.h"
#include "tdbuser.h"

#include <memory>

namespace qv::observa {

class TObservator;

class PersonalInformation {
public:
    // No user is bound yet: every member fails with "Object variable not set" (91).
    PersonalInformation() = default;

    // Binds the session's user and the state object (kept for as long as this object lives).
    void AttachUser(std::shared_ptr<TDBUser> user, std::shared_ptr<TObservator> observator);

    [[nodiscard]] Result<qint32> UID() const;
    [[nodiscard]] Result<QString> LoginName() const;
    [[nodiscard]] Result<qint32> TEAMID() const;
    [[nodiscard]] Result<qint32> RolesMask() const;
    [[nodiscard]] Result<qint32> ModuleAuthorities() const;

    // Whether the user may perform Operation on records of ERType within AccessRange.
    // Ungoverned record types answer psUnknown at once. A range the type's group does not accept
    // fails with ImproperAccessRange (0x8004026C, the data server's source); a range outside 0..17
    // fails with SubscriptOutOfRange.
    [[nodiscard]] Result<TPermissionStatus> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const;

private:
    [[nodiscard]] ErrorInfo unbound() const;
    // The bound user as the database has him now, or why he cannot be answered for.
    [[nodiscard]] Status current() const;

    std::shared_ptr<TDBUser> m_user;
    std::shared_ptr<TObservator> m_observator;
};

} // namespace qv::observa
