// frmDepartment, the teams screen: the list of teams (GridDepartment over rsSaleDM) above the
// members of the current team (GridDepartmentMember over rsSaleDMMbr). Teams are saved row by row
// straight into TBLTEAM through the data session (teamlist.h); members through the administration
// interface (teammembers.h). Without user management both lists are read-only.
//
// The screen saves the team list first and the member list after it whenever either grid is left,
// the screen closes (a refused save keeps it open and sets g_UnloadCancelled) or the user filter
// changes. Opened by a jump, it selects the team of g_JumpKey once and clears the key.
#pragma once

#include "teamlist.h"

#include "gridlistener.h"
#include "screencommands.h"

#include "clsrecordsetlistener.h"
#include "controldefs.h"
#include "variant.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDialog;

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
struct ScreenContext;
}
namespace qv::manager::users {
class UserAdminPort;
}

namespace qv::manager::org {

struct DepartmentSession {
    DataPort& data;
    users::UserAdminPort& admin;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
    // The reference check before a team is deleted; none: every deletion is refused.
    ReferenceCheck referenced;
    // The window the pickers are centred on and the pop-ups are owned by; none: the screen's window.
    QWidget* mainWindow = nullptr;
    // Runs a modal dialog (the main window's runner); none: a plain modal run.
    std::function<void(QDialog&)> runDialog;
    // Tells the shell that a grid's state changed (its menus and buttons follow).
    std::function<void(grid::Grid*)> commandState;
    // The cell pop-ups: the prefix list and the text editor; none: the system manager's.
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value, const QString& list, const QString& listField)>
        popList;
    std::function<void(QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                       const Variant& value)>
        popText;
};

class frmDepartment final : public QWidget, public UserShowRefreshScreen, public SeekAfterSortScreen {
    Q_OBJECT
public:
    explicit frmDepartment(DepartmentSession session, QWidget* parent = nullptr);
    ~frmDepartment() override;

    [[nodiscard]] grid::Grid* GridDepartment() const { return m_teamGrid; }
    [[nodiscard]] grid::Grid* GridDepartmentMember() const { return m_memberGrid; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleDM() const { return m_rsTeams.get(); }
    [[nodiscard]] datasource::ClsRecordset* rsSaleDMMbr() const { return m_rsMembers.get(); }
    [[nodiscard]] qint32 CurrentTeamID() const { return m_CurrentTeamID; }
    [[nodiscard]] qint32 CurrentUserID() const { return m_CurrentUserID; }
    [[nodiscard]] qint32 NewTeamID() const { return m_NewTeamID; }

    // Fills the team list from the server (the condition is not used).
    void QueryDMRS(const QString& Condition, const QString& OrderBy);
    // Fills the member list of the current team under the user filter (the condition is not used).
    void QueryDMMbrRS(const QString& Condition, const QString& OrderBy);
    // The saves of the two lists' pending rows (0 saved, 1 kept pending after a report, 2 taken back).
    [[nodiscard]] qint32 TransactDMRecord();
    [[nodiscard]] qint32 TransactUserRecord();
    // Moves the users picked together into the current team, then reads the members again.
    void AddPickedDMMbrs();
    // 0 when both lists saved, -1 when one did not (the member list is not asked after the teams).
    [[nodiscard]] qint32 SaveScreen();
    // SeekAfterSortScreen: the row of the current team or member again after a sort.
    void SeekAfterSort(QWidget* grid) override;
    // UserShowRefreshScreen: saves, then reads the members again under the filter now in force.
    void UserShowRefresh() override;

    // The cell buttons of the two grids (the head picker, the text and prefix pop-ups).
    void TeamButton(const QString& FieldName, const controls::Rect& Rect);
    void MemberButton(const QString& FieldName, const controls::Rect& Rect);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class TeamEvents;
    class MemberEvents;
    class GridEvents;

    void InitDMList();
    void InitDMFields();
    void InitDMGrid();
    void InitDMMbrList();
    void InitDMMbrFields();
    void InitDMMbrGrid();
    void JumpToTeam();
    void PickHead(const controls::Rect& Rect);
    void PickMembers();
    [[nodiscard]] bool LeaveRefused();
    void otherListPending(bool enteringTeams);
    [[nodiscard]] Variant currentTeamId() const;
    [[nodiscard]] QWidget* owner();
    void runDialog(QDialog& dialog);

    // Events of rsSaleDM
    void teamPointerChange();
    void teamUpdateAfter();
    void teamNewAfter();
    void teamUndoAfter();
    void teamDeleteBefore(bool& Cancel);
    // Events of rsSaleDMMbr
    void memberPointerChange();
    void memberDeleteBefore(bool& Cancel);

    DepartmentSession m_session;
    qint32 m_modules = 0;
    grid::Grid* m_teamGrid = nullptr;
    grid::Grid* m_memberGrid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_rsTeams;
    std::unique_ptr<datasource::ClsRecordset> m_rsMembers;
    std::unique_ptr<TeamEvents> m_teamEvents;
    std::unique_ptr<MemberEvents> m_memberEvents;
    std::unique_ptr<GridEvents> m_teamGridEvents;
    std::unique_ptr<GridEvents> m_memberGridEvents;
    qint32 m_CurrentTeamID = 0;
    qint32 m_CurrentUserID = 0;
    qint32 m_NewTeamID = -1;
    // While a picker holds the focus the grids are not saved on leaving (the new row waits for
    // the pick).
    bool m_picking = false;
    // Set while a list is read again (a sort, a refresh) until the row it leaves current is shown:
    // that row does not replace the team or member last chosen.
    bool m_teamsReread = false;
    bool m_membersReread = false;
};

// Puts the teams screen into the main window's screen table (window name "frmDepartment").
void registerDepartmentScreen();

} // namespace qv::manager::org
