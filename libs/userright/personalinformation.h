// PersonalInformation (client side): the client's own copy of the signed-in user — identity, roles,
// module authorities and one authority word per record type — loaded through the host's session
// with LoadFromDB and asked with PermissionOn without a round trip to the data server.
// The answers only shape what the user is offered; the data server checks the same rules with the
// same shared decision tables before it changes anything.
// Every load starts by emptying the record authorities, so a right an administrator withdrew (its
// row deleted) never survives in the client, and a load that fails leaves no rights at all.
#pragma once

#include "userright/userrightsource.h"

#include "authorityenums.h"
#include "result.h"
#include "tdbuser.h"

#include <QString>

namespace qv::userright {

class PersonalInformation {
public:
    // A user with every number 0, every text empty and every record authority 0.
    PersonalInformation() = default;
    PersonalInformation(const PersonalInformation&) = delete;
    PersonalInformation& operator=(const PersonalInformation&) = delete;

    // Loads the user signed in on source's session (TBLUSER row and TBLRECAUTH_U rows). Fails with
    // the session's own error when the first read fails, with 0x80040273 when the user has no row,
    // and with 0x80040219 for any failure while reading the row or the authorities (a Null in a
    // required column, a record type outside 1..25, a failed second read). No reference to source
    // is kept.
    [[nodiscard]] Status LoadFromDB(UserRightSource& source);

    [[nodiscard]] qint32 UID() const { return m_user.UID(); }
    [[nodiscard]] QString LoginName() const { return m_user.ULOGINNAME(); }
    [[nodiscard]] qint32 TEAMID() const { return m_user.TEAMID(); }
    [[nodiscard]] qint32 RolesMask() const { return m_user.UROLES(); }
    [[nodiscard]] qint32 ModuleAuthorities() const { return m_user.MODULEAUTH(); }

    // Whether the user may do Operation on records of ERType within AccessRange. Types without
    // authority words answer psUnknown at once; a range outside 0..17 fails with error 9, a range
    // the type does not use with 0x8004026C.
    [[nodiscard]] Result<observa::TPermissionStatus> PermissionOn(qint32 ERType, qint32 AccessRange,
                                                                  qint32 Operation) const;

    // The loaded user with its record authorities (for the editors and tests).
    [[nodiscard]] const observa::TDBUser& user() const { return m_user; }

private:
    observa::TDBUser m_user;
};

} // namespace qv::userright
