// frmRoleUser, the roles screen: the role block (gridRoleList over rsSaleRoleList) in the upper
// half and, in the lower half, the users who hold the current role (gridRoleUserList over
// rsSaleRoleUserList): every user above 0 whose role mask has the role's bit, with his team's name,
// under the main window's user filter. Members are added from the user picker (several at once are
// given the role at once), removed (the role's bit cleared, the user stays), their own fields and
// team edited by a holder of user management, and a member's team name jumps to the teams screen.
// Adding, changing and deleting in either list needs user-rights management (0x2000000).
//
// The member list follows the current role: it is read again when the role changes, after an undo
// or a save in the role list and after the user filter changed, and is empty while a new role is
// not saved yet. Leaving either list for the other, or closing the screen, saves both; a refused
// save keeps the focus (or the screen open, with g_UnloadCancelled set).
#pragma once

#include "roleblock.h"

#include "listentry.h"

#include "clsrecordsetlistener.h"
#include "controldefs.h"
#include "gridlistener.h"
#include "screencommands.h"
#include "variant.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QDialog;

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::manager {
class DataPort;
class RightsPort;
class frmGlobalMain;
struct NavigationState;
struct ScreenContext;
}
namespace qv::manager::users {
class UserAdminPort;
}

namespace qv::manager::org {

class FramePort;
class RoleAdminPort;

struct RoleUserSession {
    DataPort& data;
    FramePort& frames;
    RoleAdminPort& admin;
    users::UserAdminPort& users;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
    // The main window: pickers and pop-ups are placed on it, the jump selects its teams item and
    // the grids report their state to it. None in tests.
    frmGlobalMain* main = nullptr;
    // Picks members for the member list's new row (a picker over the list, shown and closed);
    // none: the user picker in its role-member style. The result is read from the navigation state.
    std::function<void(datasource::ClsRecordset& rs)> pickMembers;
    // The cell pop-ups, by the routine's name ("ShowPopListID", "ShowPopListText", "ShowPopText"),
    // the field, the value handed over and the list's SELECT; none: the system manager's pop-ups.
    std::function<void(const QString& routine, const QString& field, const Variant& value, const QString& list)>
        popups;
};

class frmRoleUser final : public QWidget,
                          public UserShowRefreshScreen,
                          public SeekAfterSortScreen,
                          public RoleBlockHost,
                          private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    // Loads the screen (Form_Load) over the session's ports (not owned; they outlive the screen).
    explicit frmRoleUser(RoleUserSession session, QWidget* parent = nullptr);
    ~frmRoleUser() override;

    [[nodiscard]] RoleBlock& roleBlock() const { return *m_roles; }
    [[nodiscard]] grid::Grid* gridRoleList() const { return m_gridRoles; }
    [[nodiscard]] grid::Grid* gridRoleUserList() const { return m_gridMembers; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleRoleList() const { return m_roles->rsSaleRoleList(); }
    [[nodiscard]] datasource::ClsRecordset* rsSaleRoleUserList() const { return m_members.get(); }
    [[nodiscard]] qint32 CurrentUserID() const { return m_CurrentUserID; }
    // Keeps what the session's ports live on for as long as the screen.
    void keepAlive(std::shared_ptr<void> owned) { m_kept.push_back(std::move(owned)); }

    void InitRoleUserList();
    void InitRoleUserFields();
    void InitRoleUserGrid();
    // Reads the members of the current role under the user filter (none without a saved role); the
    // condition is not used. Errors are shown and the list keeps what it had.
    void QueryRoleUserRS(const QString& Condition, const QString& OrderBy);
    // Gives the current role to every user chosen in the pick result's rows, then drops the new row
    // unsaved and reads the members again.
    void AddPickedRoleUsers();
    [[nodiscard]] qint32 TransactUserRecord();
    void showMemberTeam();
    // True when a list was not saved (the role list first; the member list only after it saved).
    [[nodiscard]] bool SaveScreen();

    // The SELECT of the members of the role of that bit under the user filter, in that order
    // (empty: by login name).
    [[nodiscard]] static QString memberQuery(qint32 mask, qint32 userShowMode, const QString& OrderBy);

    // UserShowRefreshScreen / SeekAfterSortScreen
    void UserShowRefresh() override;
    void SeekAfterSort(QWidget* grid) override;

    // The member grid's cell buttons and jump (its Button and Jump events).
    void MemberButton(const QString& FieldName, controls::Rect& Rect);
    void MemberJump(const QString& FieldName, const Variant& JumpValue, bool& Cancel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;

    // RoleBlockHost
    void RoleListPointerChange() override;
    void RoleListNewRecord() override;
    void RoleListUndone() override;
    void RoleListSaved() override;
    // ClsRecordsetListener (the member list)
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void NewRecordAfter() override;
    void RecordPointerChange() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    void reloadMembers();
    void pickMembers();
    void gridStatusChange(grid::Grid* grid);
    // A grid's focus leaving it: Cancel when the screen cannot be saved. The focus moving to a
    // window of its own (a pop-up, a picker, a box) saves nothing.
    void gridExitFocus(bool& Cancel);
    // A grid took the focus: the other list's pending change is saved first.
    void gridEnterFocus(grid::Grid* grid);
    void showPopup(const QString& routine, const controls::Rect& Rect, const QString& field, const Variant& value,
                   const QString& list);
    [[nodiscard]] QWidget* mainWindow() const;
    [[nodiscard]] bool canManageUsers() const;

    std::vector<std::shared_ptr<void>> m_kept; // first: freed after everything that uses it
    RoleUserSession m_session;
    grid::Grid* m_gridRoles = nullptr;
    grid::Grid* m_gridMembers = nullptr;
    std::unique_ptr<RoleBlock> m_roles;
    std::unique_ptr<datasource::ClsRecordset> m_members;
    std::unique_ptr<GridEvents> m_roleEvents;
    std::unique_ptr<GridEvents> m_memberEvents;
    qint32 m_CurrentUserID = 0;
    bool m_picking = false;
    QString m_pickedSetList; // the new row's SET list as the picker filled it
    ListEntry m_entry;
};

// Puts the roles screen into the main window's screen table (window name "frmRoleUser").
void registerRoleUserScreen();

} // namespace qv::manager::org
