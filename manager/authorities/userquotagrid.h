// The user authorities screen's quota grid, gridUserQuota over rsSaleUserQuota: one row per team
// (or the whole company, team -1) over whose quotas and forecasts the current user of the screen's
// user list holds management rights, read from TBLSLQTAUTH and written back to it one row per
// save. The grid shows the team's name and the quota flag; the forecast flag is kept as it was
// read and a new row gets 0. Each right is a pair of flags (the team itself, all its members)
// that is always written together.
//
// A new row is given its team in the team picker (frmPickDepartment), centred on the main window;
// closing the picker without a choice drops the row. Adding, changing and deleting need the user
// authority right (0x2000000), which the data server enforces on its side as well.
//
// After a write the user's stamps are read back from VW_USER into the user list. When that read
// or the user list refuses a stamp, the failure is shown but the save still answers 0: the row is
// in the table, and keeping it pending would only have its next save refused by the table's key.
//
// The screen hosts it: it gives the grid, the sessions, its user list, its save test and the
// record grid whose place this grid takes; it calls InitUserQuotaGrid once when it loads and
// FollowCurrentUser when its user list moves, is undone or saved.
#pragma once

#include "clsrecordsetlistener.h"
#include "datasourceenums.h"
#include "gridlistener.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace qv {
class Variant;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::manager {
class DataPort;
class RightsPort;
struct NavigationState;
}

namespace qv::manager::authorities {

// Whether a flag value counts as set: 1 or True; empty, Null and anything else do not.
[[nodiscard]] bool QuotaFlagSet(const Variant& value);
// The rows of one user, team -1 first.
[[nodiscard]] QString QueryUserQuotaText(qint32 uid);

struct UserQuotaSession {
    explicit UserQuotaSession(DataPort& session, NavigationState& state) : data(session), navigation(state) {}
    DataPort& data;
    NavigationState& navigation;
    // The signed-in user; none: no rights.
    const RightsPort* rights = nullptr;
    // The window the team picker is centred on and owned by; none: the grid's window.
    QWidget* mainWindow = nullptr;
    // Runs a modal dialog (the main window's runner); none: a plain modal run.
    std::function<void(QDialog&)> runDialog;
    // Runs the team picker over the new row of rs (made, placed, shown and closed); none: the
    // picker of this folder. The pick result is read from the navigation state.
    std::function<void(datasource::ClsRecordset& rs)> pickTeam;
    // Tells the shell that the grid's state changed (its menus and buttons follow).
    std::function<void(grid::Grid*)> commandState;
};

// What the screen gives the grid.
class UserQuotaHost {
public:
    virtual ~UserQuotaHost() = default;
    // The screen's user list; its current row is the current user (none: no user).
    [[nodiscard]] virtual datasource::ClsRecordset* rsSaleUserList() = 0;
    // True when a pending change somewhere on the screen could not be saved.
    [[nodiscard]] virtual bool SavePendingEdits() = 0;
    // The record grid whose place the quota grid takes; none: the screen swaps the two grids
    // itself on "ShowUserAAuth" and the grid leaves that command to it.
    [[nodiscard]] virtual QWidget* gridUserAAuth() = 0;
};

class UserQuotaGrid final : public grid::GridListener, private datasource::ClsRecordsetListener {
public:
    UserQuotaGrid(UserQuotaSession session, UserQuotaHost& host, grid::Grid& grid);
    ~UserQuotaGrid() override;
    UserQuotaGrid(const UserQuotaGrid&) = delete;
    UserQuotaGrid& operator=(const UserQuotaGrid&) = delete;

    // The edit switches by the right, the data source with its four fields, the grid's look and
    // command, the binding and the first read. The screen sets the caption and hides the grid.
    void InitUserQuotaGrid();
    void DefineUserQuotaFields();
    void LoadUserQuotaGridStyle();
    // Reads the current user's rows into the data source's recordset (none without a user id);
    // a failed read is shown and hands the data source nothing new.
    void QueryUserQuotaRS();
    // The rows of the user now current: the data source read again.
    void FollowCurrentUser();
    // The save of the pending row; an Enum_EditRecord value.
    [[nodiscard]] qint32 TransactUserQuotaRecord();
    // "ShowUserAAuth": after a good save test, this grid hidden and the record grid shown (nothing
    // when the host has no record grid to give: the screen swaps them itself).
    void ShowUserAAuth();

    [[nodiscard]] grid::Grid& gridUserQuota() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserQuota() const { return m_rs.get(); }

    // GridListener
    void UserCommand(const QString& Name) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;

private:
    // The current user's F_UID, or none.
    [[nodiscard]] bool currentUser(qint32& uid) const;
    void pickTeam();
    void refreshStamps(qint32 uid);

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void NewRecordAfter() override;
    void DeleteRecordBefore(bool& Cancel) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    UserQuotaSession m_session;
    UserQuotaHost& m_host;
    grid::Grid& m_grid;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    qint32 m_modules = 0;
    // True while the team picker is open: the focus it takes must not save the row it fills.
    bool m_picking = false;
};

// Plugs the quota grid into every user authorities screen made from now on (the program calls it
// at start-up).
void plugUserQuotaGrid();

} // namespace qv::manager::authorities
