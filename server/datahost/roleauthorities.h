// RoleAuthorities: the statements the administration objects share. The words a user inherits from
// his roles are recomputed from the role rows (module word and record words per type), rows are
// stamped with the administrator and the time, and set lists sent by the administration screens are
// limited to the columns each operation is for. Everything runs on the caller's connection inside
// the caller's transaction; values are bound.
#pragma once

#include "datahosterrors.h"

#include "result.h"

#include <QSet>
#include <QString>

namespace qv::db {
class Database;
}

namespace qv::datahost {

class ClientGuard;

class RoleAuthorities {
public:
    // The user's F_RMODULEAUTH and F_RRECAUTH rows from the roles in his F_UROLES.
    [[nodiscard]] static Status recomputeUser(db::Database& connection, qint32 uid);
    // The same for every member of the role.
    [[nodiscard]] static Status recomputeMembers(db::Database& connection, qint32 roleMask);
    // F_MRMPSNID, F_MRMTIME and F_MDFCOUNT + 1 of one row of TBLUSER (F_UID) or TBLROLE (F_RMASK).
    [[nodiscard]] static Status stamp(db::Database& connection, bool role, qint32 key, qint32 adminId,
                                      bool keepCount = false);
    // A set list of the administration screens taken apart: the assignments of allowed columns
    // (checked by the guard and written for SQLite, to run under the client rule set),
    // "F_MDFCOUNT = F_MDFCOUNT - 1" (the next stamp leaves the count as it is) and
    // "F_ULOGINPSWD = Null" (the server clears the password itself).
    struct SetList {
        QString assignments; // SQLite text, empty when no allowed column is set
        bool keepCount = false;
        bool clearPassword = false;
    };
    // Refuses (with error) a set list that names a column outside allowed, sets F_ULOGINPSWD to
    // anything but Null, or changes F_MDFCOUNT other than as "F_MDFCOUNT - 1".
    [[nodiscard]] static Result<SetList> splitSetList(const ClientGuard& guard, const QString& table,
                                                      const QString& setList, const QSet<QString>& allowed,
                                                      DataHostError error, bool passwordAllowed);
    // Whether key is the single bit of an existing role.
    [[nodiscard]] static Result<bool> roleExists(db::Database& connection, qint32 roleMask);
};

} // namespace qv::datahost
