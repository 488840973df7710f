// frmPickDepartment, the team picker of the quota grid: the whole company (team -1) and every team
// in one grid, and "Pick" (or a double click) writing the chosen team's TeamID and TeamName into
// the opener's current row (rsParent). A team the opener already has a row for is refused, so a
// user holds at most one row per team; the opener's own new row, which has no team yet, blocks
// nothing.
//
// A pick is all or nothing: when rsParent refuses TeamName, the TeamID the pick wrote is put back
// and the dialog stays open. The outcome goes back through the navigation state's pick result
// (g_PickDone, g_PickCancelled); closing without a pick is a cancellation.
//
// The opener makes the dialog for one pick: sets rsParent, calls LoadUserQuotaStyle, places it,
// shows it modally and reads the pick result afterwards.
#pragma once

#include "clsrecordsetlistener.h"
#include "datasourceenums.h"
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
class DataPort;
struct NavigationState;
}

namespace qv::manager::authorities {

// The team id that stands for the whole company.
inline constexpr qint32 kCompanyTeam = -1;

// The team list's select: teams above 0 by the order given, else by name.
[[nodiscard]] QString QueryPickTeamText(const QString& orderBy);

class frmPickDepartment final : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    frmPickDepartment(DataPort& data, NavigationState& navigation, QWidget* parent = nullptr);
    ~frmPickDepartment() override;

    // The opener's data source; Pick writes into its current row. May stay unset: a pick then
    // only closes the dialog, which counts as no pick.
    datasource::ClsRecordset* rsParent = nullptr;

    // Loads the dialog (the opener's team ids noted, the pick result cleared), sets the grid up and
    // reads the list. A failure is shown; the dialog can still be shown.
    void LoadUserQuotaStyle();
    // The Pick command: false when the dialog stays open.
    bool Pick();
    // Reads the company row and the teams (by orderBy when given) into the list; a failed read
    // is shown and leaves the list empty.
    void QueryPickTeamRS(const QString& orderBy);

    [[nodiscard]] grid::Grid* gridDepartment() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSalePickDM() const { return m_rs.get(); }

    // GridListener
    void UserCommand(const QString& Name) override;
    void DblClick() override;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void releaseList();

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;

    DataPort& m_data;
    NavigationState& m_navigation;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    // Entry i: TeamID of the opener's row i when the dialog loaded (0 none); entry 0 unused.
    QList<qint32> m_TeamIDs;
    bool m_loaded = false;
    bool m_Activated = false;
};

} // namespace qv::manager::authorities
