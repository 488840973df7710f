// UserList: the users of the system (TBLUSER rows with F_UID > 0) as shared TDBUser objects, with
// their record authorities from TBLRECAUTH_U. The list is keyed by UID: it never holds a user
// twice, a reload refreshes each user from his own row (whatever the order of the rows), and a
// refreshed user keeps his count of logged-in connections.
// Not locked itself: the state object serialises every call.
#pragma once

#include "observadatabase.h"
#include "result.h"
#include "tdbuser.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace qv::observa {

class UserList {
public:
    // Builds the list afresh from TBLUSER in ascending UID order, every count at 0.
    Status LoadUserListFromDB(ObservaDatabase& db);
    // Releases every entry (sessions that still hold a user keep their object).
    void clear();

    [[nodiscard]] qint32 count() const { return static_cast<qint32>(m_entries.size()); }
    // The entries in list order.
    [[nodiscard]] const QList<std::shared_ptr<TDBUser>>& entries() const { return m_entries; }

    // The user with this number; InvalidUserId for a number that is not positive or not listed.
    [[nodiscard]] Result<std::shared_ptr<TDBUser>> DBUserRefByID(qint32 UID) const;
    // The first user whose login name and then domain equal the arguments, letter case ignored,
    // blanks counted; InvalidSystemUser (quoting the arguments as passed) when none.
    [[nodiscard]] Result<std::shared_ptr<TDBUser>> DBUserRefByName(const QString& DomainName,
                                                                   const QString& LoginName) const;

    // Lists a user from his TBLUSER row (InvalidUserId when there is none). A user already listed
    // is refreshed in place instead of being listed twice.
    Status UserListAdd(ObservaDatabase& db, qint32 UID);
    // Refreshes a listed user from his row; InvalidUserId when the row or the entry is missing.
    Status UserListModify(ObservaDatabase& db, qint32 UID);
    // Removes a listed user (InvalidUserId when not listed) without reading the database. Sessions
    // that hold him see him blanked: UID and TEAMID the smallest integer, names empty, no roles and
    // no module rights. His connection count stays, so his sessions can still log out.
    Status UserListDelete(qint32 UID);
    // Refreshes every listed user from his own row, lists users whose rows are new and removes
    // (as UserListDelete) users whose rows are gone. Counts of connections are kept.
    Status ReloadUserListFromDB(ObservaDatabase& db);

    // Reads the current row of a TBLUSER recordset and the user's TBLRECAUTH_U rows into user.
    // All or nothing: on any failure (a Null where a value is needed, a record type outside 1..25,
    // a database error) the user is left unchanged and LoadUser is answered.
    static Status LoadDBUserFromRS(ObservaDatabase& db, const Recordset& rs, TDBUser& user);

private:
    [[nodiscard]] static Result<Recordset> userRow(ObservaDatabase& db, qint32 UID);
    void append(std::shared_ptr<TDBUser> user);
    void remove(qint32 UID);

    QList<std::shared_ptr<TDBUser>> m_entries;
    QHash<qint32, std::shared_ptr<TDBUser>> m_byUid;
};

} // namespace qv::observa
