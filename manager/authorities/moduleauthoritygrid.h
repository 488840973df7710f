// The module authority grid: one row of five multi-mode cells, the module bits of the user current
// on the user authorities screen (the user twin) or of the role current on the role authorities
// screen (the role twin). A user's cell shows what he holds through his roles beside what he was
// given in addition; a click flips only the additional half, and the save writes only the
// additional word (SysUsers.SetAdditionalModuleAuthorities). A role's cell is the role's own bit
// (SysRoles.SetModuleAuthorities). Either save keeps the stored word's bits outside the five.
//
// The unit owns the grid's data source (rsSaleUserMAuth / rsSaleRoleMAuth): five F_MultiMode
// fields over a one-row detached Recordset built from the list's current row. The host gives it
// the grid, the list, its save-all test (Validate keeps the focus while it answers True) and, for
// the user twin, what to do when the administrator changed his own rights.
#pragma once

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::manager {
class DataPort;
}

namespace qv::manager::authorities {

class ModuleAuthorityPort;

class ModuleAuthorityGrid final : private datasource::ClsRecordsetListener, private grid::GridListener {
public:
    enum class Twin { User, Role };

    struct Hooks {
        // The host's save-all test; True keeps the focus in the grid.
        std::function<bool()> savePendingEdits;
        // The grid's command state to the main window.
        std::function<void(grid::Grid&)> commandState;
        // User twin: the administrator saved his own additional word; the host sets its switches
        // again (the unit has already set its own).
        std::function<void()> ownRightsChanged;
    };

    // list: the host's user list (rsSaleUserList) or role list (rsSaleRoleList); it outlives the
    // unit. data: the reads and MyInfo; admin: the module-word calls.
    ModuleAuthorityGrid(Twin twin, grid::Grid& grid, datasource::ClsRecordset& list, DataPort& data,
                        ModuleAuthorityPort& admin, Hooks hooks);
    ~ModuleAuthorityGrid() override;
    ModuleAuthorityGrid(const ModuleAuthorityGrid&) = delete;
    ModuleAuthorityGrid& operator=(const ModuleAuthorityGrid&) = delete;

    // InitModuleAuthorityBits: the five captions in the language in use.
    void InitModuleAuthorityBits();
    [[nodiscard]] const QStringList& captions() const { return m_captions; }
    // InitUserMAuthGrid / InitRoleMAuthGrid: the data source and its fields, fonts, pictures,
    // columns, binding, the edit rights, then the first row.
    void InitGrid();
    // The edit-rights rule over the administrator's module authorities, asked anew.
    void ApplyEditRights();
    // BuildUserModuleAuthorityRows / QueryRoleMAuthRS: the row of the list's current user or role
    // handed to the data source (none when there is nothing to show).
    void BuildRows();
    // Rows built and the data source refreshed.
    void Reload();
    // TransactUserMAuthRecord / TransactRoleMAuthRecord: 0 saved or nothing to save, 1 an error was
    // shown and the edit stays pending, 2 the list refused a value read back.
    [[nodiscard]] qint32 Transact();

    [[nodiscard]] datasource::ClsRecordset* dataSource() const { return m_rs.get(); }
    [[nodiscard]] grid::Grid& grid() const { return m_grid; }
    [[nodiscard]] Twin twin() const { return m_twin; }

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;
    void UpdateRecordAfter() override;
    // GridListener
    void MultiModeFieldChange(qint32 Row, qint32 Col, qv::Variant& Value) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;

    void loadStyle();
    [[nodiscard]] qint32 administratorModules() const;
    qint32 transactUser();
    qint32 transactRole();

    Twin m_twin;
    grid::Grid& m_grid;
    datasource::ClsRecordset& m_list;
    DataPort& m_data;
    ModuleAuthorityPort& m_admin;
    Hooks m_hooks;
    QStringList m_captions;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
};

} // namespace qv::manager::authorities
