// The audit rule screen's two lower grids: gridRecType over rsSaleRecTypeRS, the record types the
// current rule audits (every type for which one user's TBLRECAUTH_U row carries the rule), and
// gridAuditAssignUsers over rsSaleAuditAssignUsersRS, the users whose row of the current type
// carries it. No table lists a rule's types, so a type row exists only through its users: a new type
// row writes nothing, changing a row's type moves its listed users' rule to the new type and
// deleting it clears theirs, each in one transaction of Updates on TBLRECAUTH_U.F_AUDITRULEID.
// Users are given or relieved of the rule through SysUsers.SetAuditRule (the audit rule right);
// their own cells (names, prefix, job title, duty) are their user record, written through
// SysUsers.Update and editable, with their pop-ups, only with user management.
//
// A rule takes types and users only when one of its levels has an auditor; the users grid takes no
// user while no record type is current.
#pragma once

#include "frmaudit.h"

#include "clsrecordsetlistener.h"
#include "errorinfo.h"
#include "controldefs.h"
#include "datasourceenums.h"
#include "gridlistener.h"
#include "variant.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::manager {
class DataPort;
class RightsPort;
}
namespace qv::manager::users {
class UserAdminPort;
}

namespace qv::manager::audit {

struct AssignGridsSession {
    explicit AssignGridsSession(NavigationState& state) : navigation(state) {}
    NavigationState& navigation;
    // The signed-in user; none: no user management.
    const RightsPort* rights = nullptr;
    // The user administration (SetAuditRule, the users' own fields); none: those saves fail.
    std::shared_ptr<users::UserAdminPort> admin;
    // The data session the user picker reads from; none: no picker opens.
    DataPort* pickerData = nullptr;
    // The window the picker is centred on and the pop-ups belong to.
    QWidget* mainWindow = nullptr;
    // Runs a modal dialog (the main window's runner); none: a plain modal run.
    std::function<void(QDialog&)> runDialog;
    // Picks users for the new row of rs in the picker's place; none: the user picker.
    std::function<void(datasource::ClsRecordset& rs)> pickUsers;
    // Tells the shell that a grid's state changed.
    std::function<void(grid::Grid*)> commandState;
    // The cell pop-ups in the system manager's Show routines' shape; none: those routines.
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& idField,
                       const QString& nameField, const QString& list)>
        popListID;
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value, const QString& list, const QString& listField)>
        popList;
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value)>
        popText;
};

class AuditAssignGrids final {
public:
    explicit AuditAssignGrids(AssignGridsSession session);
    ~AuditAssignGrids();
    AuditAssignGrids(const AuditAssignGrids&) = delete;
    AuditAssignGrids& operator=(const AuditAssignGrids&) = delete;

    // Adds the lower grids' hooks (their creation at the screen's load, their reload) to hooks.
    static void plugInto(frmAudit::GridHooks& hooks, const std::shared_ptr<AuditAssignGrids>& grids);

    // Sets up gridRecType and its data source for the screen, reads it, takes the current record
    // type from its current row and reads the auditable record type count.
    void InitRecTypeGrid(frmAudit& screen);
    // The same for gridAuditAssignUsers (no count).
    void InitAuditAssignUsersGrid(frmAudit& screen);
    // Hand the rows for the current rule (and record type) to the data sources; none without.
    void QueryRecTypeRS(const QString& OutCondition, const QString& OutOrderBy);
    void QueryAuditAssignUsersRS(const QString& OutCondition, const QString& OutOrderBy);
    // Both grids read again for the current rule: the types, the current type from their current
    // row, the users of that type.
    void ReloadLowerGrids();
    // The saves of the two data sources: Enum_EditRecord values.
    [[nodiscard]] datasource::Enum_EditRecord TransactRecTypeRecord();
    [[nodiscard]] datasource::Enum_EditRecord TransactAuditAssignUserRecord();
    // Gives the current rule for the current type to every user selected in the pick result.
    void AddMultiAuditAssignUserRecords();

    [[nodiscard]] datasource::ClsRecordset* rsSaleRecTypeRS() const { return m_recTypes.get(); }
    [[nodiscard]] datasource::ClsRecordset* rsSaleAuditAssignUsersRS() const { return m_users.get(); }
    [[nodiscard]] qint32 auditableRecTypeCount() const { return m_auditableCount; }
    [[nodiscard]] qint32 previousRecType() const { return m_previousRecType; }
    [[nodiscard]] bool canEditUsers() const;

    // The SELECT texts: the auditable count, a rule's types, a rule's users of a type, and the list
    // of the auditable types that rs does not hold yet.
    [[nodiscard]] static QString countText();
    [[nodiscard]] static QString recTypesText(const QString& ruleId);
    [[nodiscard]] static QString usersText(const QString& ruleId, qint32 recType);
    [[nodiscard]] static QString recTypeListText(datasource::ClsRecordset& rs);

    // The grids' cell buttons (public for the screen's tests).
    void RecTypeButton(const QString& FieldName, controls::Rect& Rect);
    void UsersButton(const QString& FieldName, controls::Rect& Rect);

private:
    class Side;
    friend class Side;

    void initGrid(frmAudit& screen, bool users);
    // The current record type from the types' current row (0 none), then the users read again.
    void followRecType();
    void refreshUsers();
    // The level check and, for the types, the count check: false after reporting a refusal.
    [[nodiscard]] bool mayAdd(bool users);
    void pickUsers();
    [[nodiscard]] datasource::Enum_EditRecord failed(const ErrorInfo& error);
    // ClsRecordsetListener / GridListener of either side.
    void deleteRecordBefore(bool& Cancel);
    void exitFocus(bool& Cancel);

    AssignGridsSession m_session;
    frmAudit* m_screen = nullptr;
    QPointer<grid::Grid> m_recTypeGrid;
    QPointer<grid::Grid> m_usersGrid;
    std::unique_ptr<datasource::ClsRecordset> m_recTypes;
    std::unique_ptr<datasource::ClsRecordset> m_users;
    std::unique_ptr<Side> m_recTypeSide;
    std::unique_ptr<Side> m_usersSide;
    qint32 m_auditableCount = 0;
    qint32 m_previousRecType = 0;
    bool m_picking = false;
};

} // namespace qv::manager::audit
