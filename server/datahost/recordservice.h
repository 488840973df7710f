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
    // An update of notes or attachments that makes their rows personal. The creator is a managed
    // column that no client text writes: the one update that names it, "F_SHAREABLE = 0,
    // F_CREATORID = <the session's own id>", takes the rows into the session user's personal list,
    // and the server writes the creator itself.
    struct PersonalMove {
        bool personal = false;  // the SET list makes the rows personal (F_SHAREABLE = 0)
        bool takesRows = false; // and hands them to the session's user
        QString clientSet;      // what the client's statement sets; null: the SET list as sent
    };
    [[nodiscard]] Result<PersonalMove> personalMove(const QString& setList);
    // Refuses making another user's rows personal unless the session's user owns the record each
    // hangs on: the owner on its access list, the executor of an activity, the writer of an expense report.
    [[nodiscard]] Status refuseForeignRowsMadePersonal(const QString& table, const QString& keys);
    // "The session's user owns the row's host record", for a condition on table.
    [[nodiscard]] QString ownsHost(const QString& table) const;
    // Refuses a SET list that changes a column of the table's key.
    [[nodiscard]] Status refuseKeyChange(const QString& table, const QString& setList);
    // Brings the session state's users of the TBLRECAUTH_U rows up to date once the write commits.
    [[nodiscard]] Status refreshUsersAfterCommit(const QString& keys);

    SessionContext& m_session;
    RecordRights& m_rights;
    CascadeService& m_cascade;
};

} // namespace qv::datahost
