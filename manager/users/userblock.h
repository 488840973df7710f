// The user list block: the users of the current filter in a data source (rsSaleUserList) bound to
// a user sheet, with the block's editing rights, its query, its save and its tracking of the user
// last current on any user screen. The users screen hosts it with its grid; the user roles, user
// authorities and user audit screens host it with a list of their own and add their fields.
//
// What a host provides: the UserInfo sheet, the sessions (UserBlockSession), the shared navigation
// state, its own SaveActiveControl (every control of the host that can hold a pending edit), the
// save's options and, through InitUserBlock's hook, its own fields and set-ups. What it receives:
// the users of the filter in login-name order, positioned on g_CurrentUserID, the sheet set up with
// titles, fonts and rights, the save, and a refresh that follows the filter after a save.
#pragma once

#include "usersave.h"

#include "clsrecordsetlistener.h"

#include <functional>
#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::manager {
class DataPort;
class RightsPort;
struct NavigationState;
}

namespace qv::manager::users {

class UserAdminPort;

// Module authority bits the block reads.
inline constexpr qint32 kRecordHandover = 0x10;
inline constexpr qint32 kUserManage = 0x1000000;
inline constexpr qint32 kUserRightManage = 0x2000000;
inline constexpr qint32 kAnyAdministration = 0x43000000;

struct UserBlockSession {
    DataPort& data;
    UserAdminPort& admin;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
};

class UserBlockHost {
public:
    virtual ~UserBlockHost() = default;
    // True when a control of the host could not save its pending edit.
    [[nodiscard]] virtual bool SaveActiveControl() = 0;
};

// The run behind AddUsersFromWindowsAccounts for any host: every chosen row of g_PickedRows made a
// user (its description as duty), the first refusal shown and the end of the run; then the host's
// pending new row dropped unsaved, the host's own query run and its rows read again.
void AddUsersFromAccounts(NavigationState& navigation, UserAdminPort& admin, datasource::ClsRecordset* host,
                          const std::function<void()>& hostQuery);

class UserBlock final : private datasource::ClsRecordsetListener {
public:
    UserBlock(UserBlockSession session, UserBlockHost& host, sheets::RecordSheet& sheet, UserSaveOptions options);
    ~UserBlock() override;
    UserBlock(const UserBlock&) = delete;
    UserBlock& operator=(const UserBlock&) = delete;

    // The signed-in user's module authorities (0 when they cannot be read; the error is shown).
    [[nodiscard]] qint32 moduleAuthorities() const { return m_modules; }
    [[nodiscard]] bool canManage() const { return (m_modules & kUserManage) != 0; }

    // The sheet's rights, a new data source with the 30 fields, the host's own set-up (its fields,
    // its grid: hostSetUp runs between the fields and the sheet), the sheet's set-up, the F_ISACTIVE
    // right, then the first read.
    void InitUserBlock(const std::function<void(datasource::ClsRecordset&)>& hostSetUp = {});
    void SetupUserSheet();
    // Reads the users of the filter into the data source; errors are shown, nothing changes.
    void QueryUserList(const QString& Condition, const QString& OrderBy);
    // Moves to the row of g_CurrentUserID; no match keeps the position.
    void PositionOnCurrentUser();
    [[nodiscard]] qint32 TransactUserRecord();
    // Makes a user of every row chosen in the navigation state's g_PickedRows (a machine-account
    // picker's rows: DomainName, LoginName, Description) with SysUsers.Add and its description as
    // duty with Update; the first refusal ends the run and is shown. Then, whatever happened, the
    // pending new row is dropped unsaved and the list is read again under the filter in force.
    void AddUsersFromWindowsAccounts();
    // Saves what the host holds, then reads the list again under the filter in force.
    void UserShowRefresh();

    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_rs.get(); }
    [[nodiscard]] sheets::RecordSheet& sheetUserText() const { return m_sheet; }
    [[nodiscard]] const UserSaveOptions& saveOptions() const { return m_options; }
    [[nodiscard]] const UserBlockSession& session() const { return m_session; }

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;
    void MoveRecordAfter() override;
    void UpdateRecordAfter() override;

    UserBlockSession m_session;
    UserBlockHost& m_host;
    sheets::RecordSheet& m_sheet;
    UserSaveOptions m_options;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    qint32 m_modules = 0;
    bool m_added = false; // the last save added the row's user
};

} // namespace qv::manager::users
