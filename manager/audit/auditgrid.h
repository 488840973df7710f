// The audit rule screen's main grid, gridAudit over rsSaleAuditRS: all rules while the root is
// selected (mode 1), a rule's levels (mode 2), a level's auditors with their users' own name
// fields (mode 3). The data source is made anew for every node selection; its rows come from one
// fixed SELECT per mode, whatever the grid's query mode asks.
//
// Saves (TransactAuditRecord) write one row at a time. A new rule, level or auditor is numbered,
// inserted and read back in one transaction, so a failure leaves nothing behind and the row stays
// new; deletions run in one transaction that also closes the gap in the numbers; every transaction
// answer is checked. An auditor row's own cells are the user's record: they are written through
// the user administration (SysUsers.Update) and need user management, without which they are
// locked; everything else needs the audit rule right, which the screen's opening already asks.
#pragma once

#include "frmaudit.h"

#include "clsrecordsetlistener.h"
#include "controldefs.h"
#include "datasourceenums.h"
#include "gridlistener.h"
#include "variant.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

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

// F_NODETYPE of an auditor row in TBLARNODE.
inline constexpr qint32 kAuditorNodeType = 131072;

struct AuditGridSession {
    explicit AuditGridSession(NavigationState& state) : navigation(state) {}
    NavigationState& navigation;
    // The signed-in user; none: no rights.
    const RightsPort* rights = nullptr;
    // The user administration for the auditors' own fields; none: their saves fail.
    std::shared_ptr<users::UserAdminPort> admin;
    // The data session the user picker reads from; none: no picker opens.
    DataPort* pickerData = nullptr;
    // The window the picker and the pop-ups are placed on.
    QWidget* mainWindow = nullptr;
    // Runs a modal dialog (the main window's runner); none: a plain modal run.
    std::function<void(QDialog&)> runDialog;
    // Picks auditors for the new row of rs (the picker in its auditor style over rs, shown and
    // closed); none: the user picker. The pick result is read from the navigation state.
    std::function<void(datasource::ClsRecordset& rs)> pickAuditors;
    // Tells the shell that the grid's state changed (its menus and buttons follow).
    std::function<void(grid::Grid*)> commandState;
    // The lower grids read again for the current rule id and record type; none: nothing.
    std::function<void(frmAudit&)> lowerGridsFollow;
    // The cell pop-ups: the prefix list and the text editor; none: the system manager's.
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value, const QString& list, const QString& listField)>
        popList;
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value)>
        popText;
};

class AuditGrid final : public datasource::ClsRecordsetListener, public grid::GridListener {
public:
    explicit AuditGrid(AuditGridSession session);
    ~AuditGrid() override;
    AuditGrid(const AuditGrid&) = delete;
    AuditGrid& operator=(const AuditGrid&) = delete;

    // The screen's hooks over this grid; the screen keeps them, and with them the grid, for its life.
    [[nodiscard]] static frmAudit::GridHooks hooksOf(const std::shared_ptr<AuditGrid>& grid);

    // Rebuilds gridAudit and rsSaleAuditRS for the screen's grid mode and selected node.
    void ShowAuditGrid(frmAudit& screen);
    // Runs the mode's SELECT and hands its rows to the data source (none after a failure).
    void QueryAuditRS(const QString& OutCondition, const QString& OutOrderBy);
    // Makes the users marked in the picker's rows auditors of the selected level.
    void AddMultiAuditUserRecords();
    // The save of the data source's changed row: an Enum_EditRecord value.
    [[nodiscard]] datasource::Enum_EditRecord TransactAuditRecord();
    // A new auditor row (the tree's "new child" on a level).
    void NewAuditorRow();

    [[nodiscard]] datasource::ClsRecordset* rsSaleAuditRS() const { return m_rs.get(); }
    // The SELECT of that mode for that node key (empty for another mode).
    [[nodiscard]] static QString queryText(qint32 mode, const QString& nodeKey);
    // Whether the signed-in user holds user management (the auditors' own cells).
    [[nodiscard]] bool canEditUsers() const;

    // GridListener
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void DeleteRecordAfter() override;
    void NewRecordAfter() override;
    void MoveRecordAfter() override;
    void UndoRecordAfter() override;
    void UpdateRecordAfter() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    struct Failure;
    void InitAuditFields();
    void InitAuditTitles();
    void lowerGridsFollowRule(bool newRow);
    void pickAuditors();
    [[nodiscard]] bool holds(qint32 right) const;
    [[nodiscard]] Variant value(const char* field) const;
    [[nodiscard]] Variant deleted(const char* field) const;
    // False when the value was stored; true after the data source's report.
    [[nodiscard]] bool writeBack(const char* field, const Variant& value);
    datasource::Enum_EditRecord addRecord();
    datasource::Enum_EditRecord modifyRecord();
    datasource::Enum_EditRecord deleteRecord();
    datasource::Enum_EditRecord failed(const Failure& failure);

    AuditGridSession m_session;
    frmAudit* m_screen = nullptr;
    QPointer<grid::Grid> m_grid;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    // Data sources replaced while one of their own events was running; freed at the next rebuild.
    std::vector<std::unique_ptr<datasource::ClsRecordset>> m_retired;
    int m_eventDepth = 0;
    bool m_picking = false;
};

// A new auditor of a level, numbered last under it, in one transaction of its own (each statement
// answer checked): the new row's key and number, or the key of the row that already makes the user
// an auditor of that level (inserted false). The server's error on failure, nothing left.
struct StoredAuditor {
    QString key;
    qint32 sequence = 0;
    bool inserted = false;
};
[[nodiscard]] Result<StoredAuditor> storeAuditor(AuditDataPort& dataCenter, const QString& levelKey, qint32 uid);

} // namespace qv::manager::audit
