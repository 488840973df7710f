// frmRoleMAuth, the role authorities screen: the role block (gridRoleList over rsSaleRoleList, with
// the role's module word F_RMODULEAUTH as a ninth field) above the module authority grid's role
// twin and the record authority grid's role twin. Heights: 3/9, 2/9 and 4/9 of the height less 20
// pixels, with 5-pixel margins; nothing is placed at 50 pixels or less.
//
// The screen follows the current role: a move, an undo and a save reload both grids (a grid whose
// data source does not exist yet is skipped), a new role row empties them, and after an add the
// list goes to the new role. It opens on the role a jump handed over (g_JumpKey, then cleared) or
// else on the role last current on a role screen (g_CurrentRoleMask), and after the shell sorted
// the role list it returns to the role the grids show. SavePendingEdits asks the role list, the
// module grid and the record grid in that order and stops at the first that could not save; it
// guards closing the screen (and so the main window and the column bar) and leaving each grid.
//
// The record-type table is read once per process by whichever authority screen opens first; when
// its build fails here, the screen reports it and does not open.
#pragma once

#include "roleblock.h"

#include "clsrecordsetlistener.h"
#include "screencommands.h"

#include <QWidget>

#include <memory>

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
namespace qv::manager::org {
class FramePort;
class RoleAdminPort;
}

namespace qv::manager::authorities {

class ModuleAuthorityGrid;
class ModuleAuthorityPort;
class RecordAuthGrid;
class RecordAuthorityWriter;

class frmRoleMAuth final : public QWidget,
                           public SeekAfterSortScreen,
                           public org::RoleBlockHost,
                           private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    // The sessions the screen works through; everything outlives the screen.
    struct Session {
        DataPort& data;
        org::FramePort& frames;
        org::RoleAdminPort& roles;
        ModuleAuthorityPort& modules;
        RecordAuthorityWriter* records = nullptr; // none: every record save is refused
        const RightsPort* rights = nullptr;       // the signed-in administrator; none: no rights
        NavigationState& navigation;
        frmGlobalMain* main = nullptr; // pop-ups and command state; none in tests
    };

    explicit frmRoleMAuth(Session session, QWidget* parent = nullptr);
    ~frmRoleMAuth() override;

    // True when the record-type table could not be built: the screen is not to be shown.
    [[nodiscard]] bool closedAtLoad() const { return m_closedAtLoad; }
    // Keeps what the session's ports live on for as long as the screen.
    void keepAlive(std::shared_ptr<void> owned) { m_kept.push_back(std::move(owned)); }

    // True when some control could not save its pending change (the role list, the module grid,
    // the record grid, asked in this order up to the first refusal).
    [[nodiscard]] bool SavePendingEdits();
    // SeekAfterSortScreen: the role the grids show is made current again.
    void SeekAfterSort(QWidget* grid) override;

    [[nodiscard]] org::RoleBlock& roleBlock() const { return *m_roles; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleRoleList() const { return m_roles->rsSaleRoleList(); }
    [[nodiscard]] grid::Grid* gridRoleList() const { return m_gridRoles; }
    [[nodiscard]] grid::Grid* gridRoleMAuth() const { return m_gridMAuth; }
    [[nodiscard]] grid::Grid* gridRoleAAuth() const { return m_gridAAuth; }
    [[nodiscard]] ModuleAuthorityGrid& moduleGrid() const { return *m_module; }
    [[nodiscard]] RecordAuthGrid& recordGrid() const { return *m_record; }
    // The role last made current in the list; 0 for none. A re-read of the list (the grid's sort
    // reads it again and stands on row 1) leaves it, so that the sort can return to it.
    [[nodiscard]] qint32 ShownRoleMask() const { return m_shownRoleMask; }
    // The role just added, until the list has moved to it; 0 for none.
    [[nodiscard]] qint32 PendingNewRoleMask() const { return m_roles->NewRoleMask(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class RoleListEvents;
    class LowerGridEvents;

    void Form_Load();
    void PositionOnRole();
    void reloadGrids();
    // The role list's own pending change saved (not while another save runs); True when refused.
    bool saveRoleList();
    [[nodiscard]] QWidget* mainWindow() const;

    // RoleBlockHost
    void RoleListPointerChange() override;
    void RoleListNewRecord() override;
    void RoleListUndone() override;
    void RoleListSaved() override;
    // ClsRecordsetListener (rsSaleRoleList): the list was read again; a row was deleted.
    void DataSourceRefresh() override;
    void DeleteRecordAfter() override;

    std::vector<std::shared_ptr<void>> m_kept; // first: freed after everything that uses it
    Session m_session;
    grid::Grid* m_gridRoles = nullptr;
    grid::Grid* m_gridMAuth = nullptr;
    grid::Grid* m_gridAAuth = nullptr;
    std::unique_ptr<org::RoleBlock> m_roles;
    std::unique_ptr<ModuleAuthorityGrid> m_module;
    std::unique_ptr<RecordAuthGrid> m_record;
    std::unique_ptr<RoleListEvents> m_roleEvents;
    std::unique_ptr<LowerGridEvents> m_moduleEvents;
    std::unique_ptr<LowerGridEvents> m_recordEvents;
    bool m_closedAtLoad = false;
    qint32 m_shownRoleMask = 0;
    bool m_reread = false;
    bool m_saving = false;
};

// Puts the screen into the main window's screen table (window name "frmRoleMAuth").
void registerRoleAuthorityScreen();

} // namespace qv::manager::authorities
