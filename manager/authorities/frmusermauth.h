// frmUserMAuth, the user authorities screen: the user block (the UserInfo sheet over
// rsSaleUserList, with the two module masks as fields 31 and 32) above the module authority grid
// and, in one shared place below it, the record authority grid or the quota grid (one of them
// visible; the record grid's command "ShowUserQuota" and the quota grid's "ShowUserAAuth" swap
// them once nothing is pending). Heights: 3/9, 2/9 and 4/9 of the height less 20 pixels, with
// 5-pixel margins; nothing is placed at 50 pixels or less.
//
// The screen follows the current user: a move reloads the module, record and quota grids (a grid
// whose data source does not exist yet is skipped) and remembers the user in g_CurrentUserID; an
// undo and a save reload them too; a new row empties them; after an add the list goes to the new
// user. SavePendingEdits asks the sheet, the module grid, the record grid and the quota grid in
// that order and stops at the first that could not save; it guards closing the screen (and so the
// main window and the column bar), leaving the sheet or the module grid, and the grid swap.
//
// The record and quota grids are plugged in (LowerGrid): the screen makes the two grid widgets,
// captions and places them and calls each unit's set-up in its place in the load; the unit does
// the rest, and its own Validate and list choice call SavePendingEdits.
#pragma once

#include "moduleauthorityport.h"
#include "useradmin.h"
#include "userblock.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"
#include "screencommands.h"
#include "sheetlistener.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

namespace qv::grid {
class Grid;
}

namespace qv::manager {
class frmGlobalMain;
struct ScreenContext;
}

namespace qv::manager::authorities {

class ModuleAuthorityGrid;
class frmUserMAuth;

// The record authority grid's or the quota grid's unit on this screen.
class LowerGrid {
public:
    virtual ~LowerGrid() = default;
    // Its set-up, called once in its place in the load (after the module grid's, before the
    // position on the remembered user): fonts, columns, pictures, user commands, rights, binding,
    // and the data source with its first rows when the unit makes it at once.
    virtual void SetUp() = 0;
    // Its data source; null while it does not exist yet.
    [[nodiscard]] virtual datasource::ClsRecordset* DataSource() const = 0;
    // Its rows for the user now current, then RefreshDataSource. The default only refreshes, so
    // the data source's DataSourceRefreshUser builds them.
    virtual void Reload();
};

// Makes a unit for the screen being loaded and its grid widget (gridUserAAuth or gridUserQuota).
using LowerGridFactory = std::function<std::unique_ptr<LowerGrid>(frmUserMAuth& screen, grid::Grid& grid)>;

// The layout's places, in pixels, for a screen of width w and height h (empty when either is 50 or
// less): the sheet, the module grid and the shared place of the record and quota grids.
struct UserMAuthLayout {
    QRect sheet;
    QRect moduleGrid;
    QRect lowerGrid;
};
[[nodiscard]] UserMAuthLayout userMAuthLayout(int w, int h);

class frmUserMAuth final : public QWidget,
                           public UserShowRefreshScreen,
                           public users::UserBlockHost,
                           private datasource::ClsRecordsetListener,
                           private sheets::SheetListener {
    Q_OBJECT
public:
    struct Ports {
        // The administrator session's users port and module-word port; none: over the context's
        // session.
        std::unique_ptr<users::UserAdminPort> admin;
        std::unique_ptr<ModuleAuthorityPort> modules;
        // The record and quota grid units; none: the ones plugged in process-wide.
        LowerGridFactory recordGrid;
        LowerGridFactory quotaGrid;
    };

    explicit frmUserMAuth(const ScreenContext& context, Ports ports = {});
    ~frmUserMAuth() override;

    // The units every screen made afterwards uses (the record grid's and quota grid's
    // registration calls these at start-up).
    static void plugRecordGrid(LowerGridFactory factory);
    static void plugQuotaGrid(LowerGridFactory factory);

    // True when some control could not save its pending change (the sheet, the module grid, the
    // record grid, the quota grid, asked in this order up to the first refusal).
    [[nodiscard]] bool SavePendingEdits();
    [[nodiscard]] bool SaveActiveControl() override { return SavePendingEdits(); }
    // UserShowRefreshScreen: saves what it can, then reads the list and the three grids again.
    void UserShowRefresh() override;
    // The grid swap, each only once nothing is pending; False when refused.
    bool ShowUserQuota();
    bool ShowUserAAuth();

    [[nodiscard]] users::UserBlock& block() const { return *m_block; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_block->rsSaleUserList(); }
    [[nodiscard]] sheets::RecordSheet* sheetUserText() const { return m_sheet; }
    [[nodiscard]] grid::Grid* gridUserMAuth() const { return m_gridMAuth; }
    [[nodiscard]] grid::Grid* gridUserAAuth() const { return m_gridAAuth; }
    [[nodiscard]] grid::Grid* gridUserQuota() const { return m_gridQuota; }
    [[nodiscard]] ModuleAuthorityGrid& moduleGrid() const { return *m_module; }
    [[nodiscard]] LowerGrid* recordGrid() const { return m_record.get(); }
    [[nodiscard]] LowerGrid* quotaGrid() const { return m_quota.get(); }
    // The id of a user just added, -1 for none.
    [[nodiscard]] qint32 PendingNewUserID() const { return m_pendingNewUserId; }
    // The main window (null in a screen made without one), for the units' pickers.
    [[nodiscard]] frmGlobalMain* mainWindow() const { return m_main; }
    [[nodiscard]] NavigationState& navigation() const { return m_navigation; }
    [[nodiscard]] DataPort& dataCenter() const { return m_block->session().data; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class LowerGridCommands;

    void Form_Load();
    void InitUserSheet();
    void PositionOnCurrentUser();
    // The switches of the sheet and the three grids from the administrator's rights, asked anew.
    void SetEditSwitches();
    void reloadGrids();
    void swapLowerGrids(bool showQuota);

    // ClsRecordsetListener (rsSaleUserList)
    void MoveRecordAfter() override;
    void UndoRecordAfter() override;
    void NewRecordAfter() override;
    void UpdateRecordAfter() override;
    // SheetListener
    void SheetStatusChange() override;
    void ExitFocus(bool& Cancel) override;

    frmGlobalMain* m_main = nullptr;
    NavigationState& m_navigation;
    std::unique_ptr<users::UserAdminPort> m_admin;
    std::unique_ptr<ModuleAuthorityPort> m_modulePort;
    LowerGridFactory m_recordFactory;
    LowerGridFactory m_quotaFactory;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_gridMAuth = nullptr;
    grid::Grid* m_gridAAuth = nullptr;
    grid::Grid* m_gridQuota = nullptr;
    std::unique_ptr<users::UserBlock> m_block;
    std::unique_ptr<ModuleAuthorityGrid> m_module;
    std::unique_ptr<LowerGrid> m_record;
    std::unique_ptr<LowerGrid> m_quota;
    std::unique_ptr<LowerGridCommands> m_commands;
    qint32 m_pendingNewUserId = -1;
};

// Puts the screen into the main window's screen table (window name "frmUserMAuth").
void registerUserAuthorityScreen();

} // namespace qv::manager::authorities
