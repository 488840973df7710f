// frmPickUser, the system manager's modal user picker: the users of the filter (never user 0) in
// one grid, and "Pick" writing the chosen user into the opener's current row (rsParent) or, for a
// pick of several, handing the picker's own list back through the navigation state's pick result.
// Six styles, one per use (a team's head, team members, role members, auditors, users under an
// audit rule, a user's leader), each read from one table by one loader routine. In the member
// styles and the leader style an administrator with user management can add a user from a machine
// account without leaving the picker ("New", then the login cell's button).
//
// A pick is all or nothing: when rsParent refuses a value, what the pick already wrote is put back
// and the dialog stays open.
//
// The opener makes the dialog for one pick: sets rsParent, calls a loader (style 0: loader first),
// places it, shows it modally and reads the pick result afterwards.
#pragma once

#include "useradmin.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QDialog>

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
class RightsPort;
struct NavigationState;
}

namespace qv::manager::users {

// What one style is made of.
struct PickUserStyleDef {
    qint32 style;
    const char* loader;
    int caption;                 // dialog caption text: 1002 or 1003
    bool newWithManage;          // "New" and adding rows for a user holding user management
    bool domainColumn;           // F_NTDOMAIN shown (without it F_UJOBTITLE is 160 wide)
    bool loginButton;            // the login-name cell's button
    bool multiSelect;            // several rows may be chosen
    const char* duplicateSource; // source of the "already listed" error (member styles only)
};

inline constexpr qint32 kPickTeamHead = 0;
inline constexpr qint32 kPickTeamMembers = 1;
inline constexpr qint32 kPickRoleMembers = 2;
inline constexpr qint32 kPickAuditors = 3;
inline constexpr qint32 kPickAuditUsers = 4;
inline constexpr qint32 kPickLeader = 5;

// The style of that number (0 to 5).
[[nodiscard]] const PickUserStyleDef& pickUserStyle(qint32 style);
// The picker's select under the user filter (0 all, 1 active, 2 deactivated).
[[nodiscard]] QString QueryPickUsersText(qint32 userShowMode);

struct PickUserSession {
    DataPort& data;
    UserAdminPort& admin;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
    // Runs the nested machine-account picker modally (the main window's runner); none: runModal.
    std::function<void(QDialog&)> runDialog;
    // The window the nested picker is centred on; none: this dialog's parent.
    QWidget* mainWindow = nullptr;
};

class frmPickUser final : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    explicit frmPickUser(PickUserSession session, QWidget* parent = nullptr);
    ~frmPickUser() override;

    // The opener's data source; Pick writes into its current row. May stay unset.
    datasource::ClsRecordset* rsParent = nullptr;

    void LoadContactionStyle();
    void LoadDMMbrStyle();
    void LoadRoleUserStyle();
    void LoadAuditUserStyle();
    void LoadAuditAssignUserStyle();
    void LoadLeaderStyle();

    // The Pick command: false when the dialog stays open.
    bool Pick();
    // "New": an empty row in the add-new state.
    void NewUser();
    // The login cell's button: on a new row, the machine-account picker over this list.
    void PickAccount();
    // The list's save of one row (0 saved, 1 kept pending after a report, 2 refused and undone).
    [[nodiscard]] qint32 TransactUserRecord();
    // Reads the users of the filter into the list; errors are shown, the list stays as it was.
    void QueryPickUsers();

    [[nodiscard]] qint32 style() const { return m_Style; }
    [[nodiscard]] grid::Grid* gridNewUser() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSalePick() const { return m_rs.get(); }

    // GridListener
    void UserCommand(const QString& Name) override;
    void DblClick() override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One value the pick wrote, to put back when a later one is refused.
    struct Written {
        QString field;
        Variant before;
    };

    void Load();
    void loadStyle(qint32 style);
    bool pickHead();
    bool pickMembers();
    bool pickLeader();
    // Writes value into the opener's field (through Modify when asked); false when refused, after
    // putting back what this pick wrote.
    bool write(const QString& field, const Variant& value, bool throughModify);
    void undoWrites();
    void finish();
    [[nodiscard]] Variant current(const char* field) const;
    [[nodiscard]] bool canManage() const;

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void UpdateRecordAfter() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    PickUserSession m_session;
    grid::Grid* m_grid = nullptr;
    qint32 m_Style = -1;
    qint32 m_modules = 0;
    bool m_loaded = false;
    bool m_Activated = false;
    QList<qint32> m_ParentUIDs; // entry i: F_UID of the opener's row i (0 none); entry 0 unused
    // Shared: after a pick of several the list lives on in the pick result.
    std::shared_ptr<datasource::ClsRecordset> m_rs;
    QList<Written> m_written;
    datasource::Enum_EditStatus m_parentStatusBefore{};
};

} // namespace qv::manager::users
