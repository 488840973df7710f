// The role list block: the roles of the system in a data source (rsSaleRoleList) bound to a grid
// (gridRoleList), with its editing rights, its query over the frame "SysRoleList" (by bit until the
// user sorts), its delete question, its description editor, its tracking of the role last current
// on any role screen (g_CurrentRoleMask) and its save (TransactRoleRecord) through the data server's
// role administration. The roles screen hosts it above its member list; the role authorities
// screen hosts it with the role's module authority word as a ninth field (RoleBlockOptions).
//
// What a host provides: the grid, the sessions (RoleBlockSession) and, through RoleBlockHost, what
// follows the current role (its lower lists). What it receives: the roles positioned on
// g_CurrentRoleMask (else on the first row), a new role made current after its save, and the save.
//
// The save writes one row: a new role with SysRoles.Add (the name as a quoted literal; the bit is
// put into the row at once, so a second save of a row whose description failed does not add the
// role again) and its description with Update; a change with Update of its name and description; a
// deletion, after a second question listing the role's members, with Delete. The stamps are read
// back from VW_ROLE. The name is required of new and changed rows only. Answers: 0 saved or nothing
// to save, 1 an error was shown and the row stays pending, 2 the list refused a value read back.
#pragma once

#include "clsrecordsetlistener.h"
#include "controldefs.h"
#include "datasourceenums.h"
#include "gridlistener.h"
#include "variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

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

namespace qv::manager::org {

class FramePort;
class RoleAdminPort;

// Module authority bit that allows adding, changing and deleting roles.
inline constexpr qint32 kRoleRightManage = 0x2000000;

struct RoleBlockSession {
    DataPort& data;    // the member check and the stamps
    FramePort& frames; // the role frame, over the same data session
    RoleAdminPort& admin;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
    // The window the description editor belongs to; none: the grid's window.
    QWidget* mainWindow = nullptr;
    // The description editor; none: the system manager's text pop-up.
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value)>
        popText;
};

struct RoleBlockOptions {
    // F_RMODULEAUTH as a ninth field (never shown), read back with the stamps after an add.
    bool moduleAuthorities = false;

    // The roles screen: eight fields.
    [[nodiscard]] static RoleBlockOptions rolesScreen() { return {}; }
    // The role authorities screen: the module authority word as well.
    [[nodiscard]] static RoleBlockOptions roleAuthorities() { return {true}; }
    // The columns read back after an add, in order.
    [[nodiscard]] QStringList readBackAfterAdd() const;
};

// The role list's events a host follows; each is raised after the block's own handling.
class RoleBlockHost {
public:
    virtual ~RoleBlockHost() = default;
    // The current role changed (also while the list loads).
    virtual void RoleListPointerChange() {}
    // A blank role row was added and made current.
    virtual void RoleListNewRecord() {}
    // The pending change was taken back.
    virtual void RoleListUndone() {}
    // The pending change was saved; raised before a new role is made current.
    virtual void RoleListSaved() {}
};

class RoleBlock final : private datasource::ClsRecordsetListener, private grid::GridListener {
public:
    RoleBlock(RoleBlockSession session, RoleBlockHost& host, RoleBlockOptions options = {});
    ~RoleBlock() override;
    RoleBlock(const RoleBlock&) = delete;
    RoleBlock& operator=(const RoleBlock&) = delete;

    // The signed-in user's module authorities (0 when they cannot be read; the error is shown).
    [[nodiscard]] qint32 moduleAuthorities() const { return m_modules; }
    [[nodiscard]] bool canManageRoles() const { return (m_modules & kRoleRightManage) != 0; }

    // The grid's rights, a new data source with the block's fields, the grid's look and binding,
    // then the first read.
    void InitRoleList(grid::Grid& grid);
    void DefineRoleListFields();
    void LoadRoleListStyle();
    // Reads the roles into the data source, ordered by OrderBy or else by bit; the condition is not
    // used. Errors are shown and the data source keeps what it had.
    void QueryRoleRS(const QString& Condition, const QString& OrderBy);
    // Moves to the row of g_CurrentRoleMask; no match keeps the position.
    void PositionOnCurrentRole();
    // Moves to the first row whose F_RMASK is mask; false when none has it.
    bool SeekRole(qint32 mask);
    [[nodiscard]] datasource::Enum_EditRecord TransactRoleRecord();
    // The stamps of the role of that bit read into the list's current row: 0 done, 1 failed (the
    // error in error), 2 the list refused a value.
    [[nodiscard]] qint32 ReadRoleStamps(qint32 mask, const QStringList& columns, ErrorInfo& error);

    // F_RMASK of the current row; 0 when there is none.
    [[nodiscard]] qint32 currentMask() const;
    // F_RMASK of the role row last made current (0 until one is).
    [[nodiscard]] qint32 CurrentRoleMask() const { return m_CurrentRoleMask; }
    [[nodiscard]] qint32 NewRoleMask() const { return m_NewRoleMask; }
    void setNewRoleMask(qint32 mask) { m_NewRoleMask = mask; }

    [[nodiscard]] datasource::ClsRecordset* rsSaleRoleList() const { return m_rs.get(); }
    [[nodiscard]] grid::Grid* gridRoleList() const { return m_grid; }
    [[nodiscard]] const RoleBlockOptions& options() const { return m_options; }
    [[nodiscard]] const RoleBlockSession& session() const { return m_session; }

    // The five stamp columns of VW_ROLE, in the order they are read back.
    [[nodiscard]] static QStringList stampColumns();
    // The SELECT that reads the given columns of the role of that bit from VW_ROLE.
    [[nodiscard]] static QString stampQuery(qint32 mask, const QStringList& columns);

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void MoveRecordAfter() override;
    void NewRecordAfter() override;
    void RecordPointerChange() override;
    void UndoRecordAfter() override;
    void UpdateRecordAfter() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;
    // GridListener
    void Button(const QString& FieldName, controls::Rect& Rect) override;

    struct Stop;
    datasource::Enum_EditRecord stopped(const Stop& stop);
    datasource::Enum_EditRecord changeRole();
    datasource::Enum_EditRecord deleteRole();
    datasource::Enum_EditRecord addRole();
    [[nodiscard]] Variant value(const char* field) const;

    RoleBlockSession m_session;
    RoleBlockHost& m_host;
    RoleBlockOptions m_options;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    qint32 m_modules = 0;
    qint32 m_CurrentRoleMask = 0;
    qint32 m_NewRoleMask = 0;
};

} // namespace qv::manager::org
