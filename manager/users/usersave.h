// The user save (TransactUserRecord): the pending change of a user list's data source written
// through the administration interface. A new user is created with SysUsers.Add and given its
// other columns with Update; a change goes through Rename (a new domain or login), Update with the
// SET list and Activate or Deactivate; a deletion through Delete. The server-kept columns are then
// read back from VW_USER into the row. The calls stand alone: no transaction.
//
// Every screen that hosts the user block saves with this one routine; where the screens differ the
// options say so (UserSaveOptions). Answers: 0 saved or nothing to save, 1 an error was shown and
// the row stays pending, 2 refused after a message (the data source undoes the edit).
//
// A new user whose Add succeeded is never added twice: the new id goes into the row at once, so a
// second save of that row after a failed Update continues with Update and the read-back.
#pragma once

#include "userfields.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {
class DataPort;
struct NavigationState;
}

namespace qv::manager::users {

class UserAdminPort;

struct UserSaveOptions {
    // A change asks UserStatus for the Windows account before anything is written.
    bool checkAccountOnChange = false;
    // A change without domain or login is refused with its message (answer 2, edits undone)
    // instead of being raised as an error (answer 1, the row stays pending).
    bool refuseMissingOnChange = false;
    // A change renames only when the login had a value before the change.
    bool renameNeedsLoginBefore = false;
    // The columns put back after an add, in order (the change always puts back the seven stamps).
    QStringList readBackAfterAdd;
    // The host's id of the user just added (-1 for none), set after an add; null when the host
    // keeps none.
    qint32* pendingNewUserId = nullptr;
    // The SET list the save sends (each item followed by ", "); none: the block's full list.
    std::function<Result<QString>(const UserValue&)> setList;
    // A change sends its Update alone: no domain or login check, no rename, no activation and no
    // read-back.
    bool updateOnlyOnChange = false;
    // An add makes the new user the one last current (g_CurrentUserID).
    bool tracksCurrentUser = true;
    // After an add the list is read again and stands on the new user, who so takes his place in
    // the list's order (the users screen; the others follow their own new-user id).
    bool rereadAfterAdd = false;

    // The seven columns a change puts back.
    [[nodiscard]] static QStringList stampColumns();
    // The users screen: account check on a change, refusals, rename only after a login.
    [[nodiscard]] static UserSaveOptions usersScreen();
    // The user roles screen: F_UROLES is put back after an add too.
    [[nodiscard]] static UserSaveOptions userRoles(qint32* pendingNewUserId);
    // The user authorities screen: the two module masks are put back after an add.
    [[nodiscard]] static UserSaveOptions userAuthorities(qint32* pendingNewUserId);
    // The user audit screen: the account check for an add only.
    [[nodiscard]] static UserSaveOptions userAudit(qint32* pendingNewUserId);
    // The user picker's list: its five-column SET list, the account check on an add, nothing read
    // back.
    [[nodiscard]] static UserSaveOptions userPicker();
};

struct UserSaveContext {
    datasource::ClsRecordset& rs;
    UserAdminPort& admin;
    DataPort& data;
    NavigationState& navigation;
};

[[nodiscard]] qint32 TransactUserRecord(const UserSaveContext& context, const UserSaveOptions& options);

} // namespace qv::manager::users
