// RecordService: the writes of a session (Insert, Update, Delete, DeleteEx) with the table rights,
// the stamps, the owner row of the access list and the forecast row of a new opportunity. Client
// fragments are checked by the guard as trees and then placed as sent; the one statement that
// carries them runs under the client rule set at the database. A write whose rights depend on its
// rows selects those rows once, inside its transaction, and checks and writes exactly them.
#pragma once

#include "result.h"

#include <QString>

namespace qv::datahost {

class CascadeService;
class RecordRights;
class SessionContext;

class RecordService {
public:
    RecordService(SessionContext& session, RecordRights& rights, CascadeService& cascade)
        : m_session(session), m_rights(rights), m_cascade(cascade)
    {
    }

    [[nodiscard]] Status insert(const QString& tableName, const QString& fieldsList, const QString& valuesList,
                                const QString& guid);
    [[nodiscard]] Status update(const QString& tableName, const QString& setList, const QString& fromSrc,
                                const QString& condition);
    [[nodiscard]] Status remove(const QString& tableName, const QString& condition);
    // Deletes the records with everything that hangs on them (see CascadeService).
    [[nodiscard]] Status removeWithDependents(const QString& tableName, const QString& condition);

private:
    // Refuses a SET list that changes a column of the table's key.
    [[nodiscard]] Status refuseKeyChange(const QString& table, const QString& setList);
    // Brings the session state's users of the TBLRECAUTH_U rows up to date once the write commits.
    [[nodiscard]] Status refreshUsersAfterCommit(const QString& keys);

    SessionContext& m_session;
    RecordRights& m_rights;
    CascadeService& m_cascade;
};

} // namespace qv::datahost
