// frmPickRole, the system manager's modal role picker: every role of the system in one grid, by
// role bit, and "Pick" writing the chosen role into the opener's current row (rsParent) or, for a
// pick of several, handing the picker's own list back through the navigation state's pick result
// (its GetSelectRow marks the chosen rows). A single pick of a role the opener already lists is
// refused; a pick of several hands back every chosen row, held ones included.
//
// A pick is all or nothing: when rsParent refuses a value, what the pick already wrote is put back
// and the dialog stays open.
//
// The opener makes the dialog for one pick: sets rsParent, calls LoadRoleUserStyle, places it,
// shows it modally and reads the pick result afterwards.
#pragma once

#include "datasourceenums.h"
#include "variant.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::manager {
struct NavigationState;
}

namespace qv::manager::org {

class RolePort;

class frmPickRole final : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    frmPickRole(RolePort& roles, NavigationState& navigation, QWidget* parent = nullptr);
    ~frmPickRole() override;

    // The opener's data source; Pick writes into its current row. May stay unset.
    datasource::ClsRecordset* rsParent = nullptr;

    // Loads the dialog (the opener's role bits noted, the pick result cleared), sets it up and reads
    // the roles.
    void LoadRoleUserStyle();
    // The Pick command: false when the dialog stays open.
    bool Pick();
    // Reads every role by role bit into the list; errors are shown, the list stays empty.
    void QueryPickRoleRS();

    [[nodiscard]] grid::Grid* gridPickRole() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSalePick() const { return m_rs.get(); }
    [[nodiscard]] const QList<qint32>& parentRoleMasks() const { return m_ParentRoleMasks; }

    // GridListener
    void UserCommand(const QString& Name) override;
    void DblClick() override;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Written {
        QString field;
        Variant before;
    };

    void Load();
    bool write(const QString& field, const Variant& value);
    void undoWrites();

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;

    RolePort& m_roles;
    NavigationState& m_navigation;
    grid::Grid* m_grid = nullptr;
    qint32 m_PickStyle = -1;
    bool m_Activated = false;
    // Entry i: F_RMASK of the opener's row i (0 none); entry 0 unused.
    QList<qint32> m_ParentRoleMasks;
    // Shared: after a pick of several the list lives on in the pick result.
    std::shared_ptr<datasource::ClsRecordset> m_rs;
    QList<Written> m_written;
    datasource::Enum_EditStatus m_parentStatusBefore{};
};

} // namespace qv::manager::org
