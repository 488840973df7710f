// frmPickNTUser, the machine-account picker: the domains the data server lists in the grid's
// caption-bar list and, for the chosen domain, its accounts (login name, full name, description)
// in a read-only grid with "Pick" and "Close". A pick of one account writes its domain, login and
// description into the caller's current row (rsParent) after making sure no row of the caller
// holds that exact pair; a pick of several hands the rows back through the navigation state's
// pick result, for the caller to add as users. The dialog is made for one pick by its caller,
// which places it, shows it modally and reads the pick result afterwards.
#pragma once

#include "useradmin.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QDialog>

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

namespace qv::manager::users {

class frmPickNTUser : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    frmPickNTUser(UserAdminPort& admin, NavigationState& navigation, QWidget* parent = nullptr);
    ~frmPickNTUser() override;

    // Set before Load: the caller's data source (a single pick is written into its current row) and
    // whether several rows may be chosen.
    datasource::ClsRecordset* rsParent = nullptr;
    bool MultiSelect = false;

    // Form_Load: sets the grid up, lists the domains (the first one chosen: its accounts follow
    // from the grid's timer), notes the caller's accounts and clears the pick result.
    void Load();
    // The Pick command: false when the dialog stays open.
    bool Pick();

    [[nodiscard]] grid::Grid* gridNTUsers() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsPickNTUsers() const { return m_rows.get(); }

    // GridListener
    void ListCommand(const QString& Value, qint32 ListIndex) override;
    void UserCommand(const QString& Name) override;
    void DblClick() override;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Pair {
        QString login;
        QString domain;
    };

    void SetUpPicker();
    void BuildUserGrid();
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    // Drops the rows of the previous domain: grid unbound and closed, data source emptied.
    void dropRows();

    UserAdminPort& m_admin;
    NavigationState& m_navigation;
    grid::Grid* m_grid = nullptr;
    QList<NTDomain> m_NTDomains;
    QList<NTAccount> m_NTDomainsUsers;
    // Shared: after a pick of several the rows live on in the pick result.
    std::shared_ptr<datasource::ClsRecordset> m_rows;
    QList<Pair> m_ExistingAccounts;
    bool m_Activated = false;
};

} // namespace qv::manager::users
