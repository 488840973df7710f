// frmUserRole, the user roles screen: the user block (the UserInfo sheet over rsSaleUserList, the
// only view of the user list here, walked with the record commands) above the grid of the current
// user's roles (rsSaleUserRoleList over the frame "SysRoleList"). The sheet takes a third of the
// screen, the grid the rest. The role list follows the user: it is read again when the current
// user moves, after an undo and after a save; a new user row empties it.
//
// A user's roles are given through the role picker (one role: a pending row saved with the screen;
// several: written at once) and taken away by deleting their rows; the grid never edits or copies
// a row. Each change sets or clears the one role bit on the server in one call, and the mask then
// read from the server, with the user's stamps, goes into the user row. A role's name jumps to the
// role authorities screen with that role selected.
//
// Closing, and the focus leaving the sheet or the grid, saves the sheet, then the grid; a refused
// save keeps the screen open (g_UnloadCancelled) or the focus where it was.
#pragma once

#include "useradmin.h"
#include "userblock.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"
#include "screencommands.h"
#include "sheetlistener.h"

#include <QWidget>

#include <memory>

namespace qv::grid {
class Grid;
}

namespace qv::manager {
class frmGlobalMain;
struct ScreenContext;
}

namespace qv::manager::org {

class RolePort;

// The condition of a user's roles over "SysRoleList": "( F_RMASK & mask ) <> 0 ", then " And "
// and the data source's own condition when it has one.
[[nodiscard]] QString UserRoleCondition(qint32 rolesMask, const QString& condition);
// The read of a user's stamps after a role change.
[[nodiscard]] QString UserStampsText(qint32 uid);

class frmUserRole final : public QWidget,
                          public UserShowRefreshScreen,
                          public SeekAfterSortScreen,
                          public users::UserBlockHost,
                          public grid::GridListener,
                          private sheets::SheetListener {
    Q_OBJECT
public:
    // admin, roles: the administrator session's users port and the role port; none: the ones over
    // the context's sessions.
    explicit frmUserRole(const ScreenContext& context, std::unique_ptr<users::UserAdminPort> admin = nullptr,
                         std::unique_ptr<RolePort> roles = nullptr);
    ~frmUserRole() override;

    [[nodiscard]] users::UserBlock& block() const { return *m_block; }
    [[nodiscard]] sheets::RecordSheet* sheetUserText() const { return m_sheet; }
    [[nodiscard]] grid::Grid* gridUserRoleList() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_block->rsSaleUserList(); }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserRoleList() const { return m_roleList.get(); }
    [[nodiscard]] qint32 newUserID() const { return m_NewUserID; }
    [[nodiscard]] qint32 currentRoleMask() const { return m_CurrentRoleMask; }

    // -1 when the sheet or the grid refused to save (the grid is not asked after the sheet), else 0.
    [[nodiscard]] qint16 SaveScreen();
    // Reads the current user's roles into the role list: none without a user row or a role mask.
    void QueryUserRoleRS(const QString& Condition, const QString& OrderBy);
    // Saves the role list's pending row: 0 saved or nothing to save, 1 an error was shown and the
    // row stays pending, 2 the user row refused the new mask (the change is taken back).
    [[nodiscard]] qint32 TransactUserRoleRecord();
    // Gives the current user every role chosen in the pick result, then reads the roles again.
    void AddPickedUserRoles();
    // The role list's add: the role picker over it, then by the pick result.
    void PickRoles();

    // UserBlockHost
    [[nodiscard]] bool SaveActiveControl() override { return SaveScreen() != 0; }
    // UserShowRefreshScreen
    void UserShowRefresh() override;
    // SeekAfterSortScreen: back to the role last current.
    void SeekAfterSort(QWidget* grid) override;

    // GridListener / SheetListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void ExitFocus(bool& Cancel) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class UserListEvents;
    class RoleListEvents;

    void InitUserRoleList();
    void InitUserRoleFields();
    void InitUserRoleGrid();
    void reloadRoles();
    void followUser();
    void afterUserSave();
    void rolePointerChanged();
    // The user a role change now made belongs to (the current user), and the row of a user.
    void notePendingOwner();
    // The user list's deletion: the question (145), then, for a saved user, the server's answer
    // whether other records refer to him (6000 refuses).
    void confirmUserDeletion(bool& Cancel);
    [[nodiscard]] qint32 userRow(qint32 uid);
    [[nodiscard]] qint32 writeRoleChange(qint32 owner);
    void PickAccount();
    void GridStatusChange() override;
    void SheetStatusChange() override;
    [[nodiscard]] QWidget* mainWindow();

    frmGlobalMain* m_main = nullptr;
    NavigationState& m_navigation;
    std::unique_ptr<users::UserAdminPort> m_admin;
    std::unique_ptr<RolePort> m_roles;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    qint32 m_NewUserID = -1;
    qint32 m_CurrentRoleMask = 0;
    // A picker is open: the focus it takes saves nothing half-filled.
    bool m_picking = false;
    // F_UID of the user the pending role change was made for; 0: the current user.
    qint32 m_pendingOwner = 0;
    std::unique_ptr<users::UserBlock> m_block;
    std::unique_ptr<UserListEvents> m_userEvents;
    std::unique_ptr<RoleListEvents> m_roleEvents;
    std::unique_ptr<datasource::ClsRecordset> m_roleList;
};

// Puts the user roles screen into the main window's screen table (window name "frmUserRole").
void registerUserRoleScreen();

} // namespace qv::manager::org
