// Each data source and each grid has its own small listener that hands its events to the screen:
// the events carry no sender, and the screen tells the two lists apart by who calls.
#include "frmdepartment.h"

#include "teammembers.h"

#include "frmpickuser.h"
#include "pickerrun.h"
#include "useradmin.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "gridfonts.h"
#include "frmglobalmain.h"
#include "globalproperty.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "poplaunchers.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "modalrun.h"
#include "recordset.h"
#include "twipsscale.h"
#include "updateslock.h"

#include "proxy/managingcenter.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace qv::manager::org {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {

// Counted three times over the height: above the team grid, between the grids and below the member
// grid.
constexpr int kMargin = 5;
// At this width or height and below, resizeEvent leaves the grids as they are; the sums there
// could otherwise go down to nothing.
constexpr int kSmallest = 50;
constexpr qint32 kUserCommandsWidth = 840;

// One grid column. The text is a number for AdminTexts, looked up when the titles are built, so
// the tables themselves hold no language.
struct Column {
    const char* name;
    int text;
    qint16 width;
    int button; // -1 none, else the command display mode
};

// A column with a button needs its branch in TeamButton, which ignores names it does not know. The
// description opens a text pop-up, the head's name the user picker.
constexpr Column kTeamColumns[] = {
    {"F_TEAMNAME", 316, 150, -1}, {"F_TEAMDESCRIPT", 317, 200, 1}, {"F_TEAMHEADNAME", 318, 200, 0}};

// The buttons here are answered in MemberButton: F_UPREFIX opens a list, F_UJOBTITLE and F_UDUTY a
// text pop-up.
constexpr Column kMemberColumns[] = {
    {"F_ULOGINNAME", 301, 80, -1}, {"F_NTDOMAIN", 300, 80, -1}, {"F_USURNAME", 304, 60, -1},
    {"F_UGIVENNAME", 305, 60, -1}, {"F_UPREFIX", 303, 60, 0},   {"F_UJOBTITLE", 307, 100, 1},
    {"F_UDUTY", 308, 160, 1}};

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The row of a data source whose field holds id; 0 when none.
qint32 rowOf(datasource::ClsRecordset& rs, const char* field, qint32 id)
{
    // An unknown field gives null; the loop condition then fails at once and the answer is 0, the
    // same as for an id that is not found.
    const datasource::ClsFields* column = rs.Item(QString::fromLatin1(field));
    const qint32 rows = rs.Rows();
    for (qint32 row = 1; column != nullptr && row <= rows; ++row) {
        const Variant v = column->GetValue(row);
        // A row without an id, such as a new one not yet saved, is passed over and does not end
        // the search.
        if (v.isMissing())
            continue;
        const Result<qint32> n = v.toLong();
        if (n.ok() && n.value() == id)
            return row;
    }
    return 0;
}

// A current value as a 32-bit id; false when it has none.
bool currentId(datasource::ClsRecordset* rs, const char* field, qint32& id)
{
    // On every false answer id keeps the value the caller gave it, so a remembered id is not lost
    // when the list is empty or the row is new.
    if (rs == nullptr || rs->Rows() <= 0)
        return false;
    const datasource::ClsFields* column = rs->Item(QString::fromLatin1(field));
    // Row 0 reads the current row; counted rows begin at 1.
    const Variant v = column ? column->GetValue(0) : Variant();
    if (v.isMissing())
        return false;
    const Result<qint32> n = v.toLong();
    if (!n.ok())
        return false;
    id = n.value();
    return true;
}

} // namespace

// ---- the listeners

class frmDepartment::TeamEvents final : public datasource::ClsRecordsetListener {
public:
    explicit TeamEvents(frmDepartment& screen) : m(screen) {}
    void DataSourceInitUser(const QString& c, const QString& o) override { m.QueryDMRS(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override
    {
        // Set before the query, so that the pointer change caused by this reading finds it and
        // does not take the row it lands on for the user's choice.
        m.m_teamsReread = true;
        m.QueryDMRS(c, o);
    }
    // A real move clears the mark, so a reading that caused no pointer change cannot make the next
    // move of the user look like a reread.
    void MoveRecordBefore(bool&) override { m.m_teamsReread = false; }
    void DeleteRecordBefore(bool& Cancel) override { m.teamDeleteBefore(Cancel); }
    void NewRecordAfter() override { m.teamNewAfter(); }
    void RecordPointerChange() override { m.teamPointerChange(); }
    void UndoRecordAfter() override { m.teamUndoAfter(); }
    void UpdateRecordAfter() override { m.teamUpdateAfter(); }
    // The data source leaves the saving to the screen, and the number answered by the transaction
    // is handed back to it as the enum.
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = Enum_EditRecord(m.TransactDMRecord());
    }

private:
    frmDepartment& m;
};

// Listens to the member list. It differs from the team listener in that a new row at once opens
// the user picker, and that undo and update need no follow-up, as no other list hangs on the
// members.
class frmDepartment::MemberEvents final : public datasource::ClsRecordsetListener {
public:
    explicit MemberEvents(frmDepartment& screen) : m(screen) {}
    void DataSourceInitUser(const QString& c, const QString& o) override { m.QueryDMMbrRS(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override
    {
        m.m_membersReread = true;
        m.QueryDMMbrRS(c, o);
    }
    void MoveRecordBefore(bool&) override { m.m_membersReread = false; }
    void DeleteRecordBefore(bool& Cancel) override { m.memberDeleteBefore(Cancel); }
    void NewRecordAfter() override { m.PickMembers(); }
    void RecordPointerChange() override { m.memberPointerChange(); }
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = Enum_EditRecord(m.TransactUserRecord());
    }

private:
    frmDepartment& m;
};

// One class serves both grids. The flag given at construction decides which handler gets a button
// click and which list counts as the other one on entering.
class frmDepartment::GridEvents final : public grid::GridListener {
public:
    GridEvents(frmDepartment& screen, grid::Grid* grid, bool teams) : m(screen), m_grid(grid), m_teams(teams) {}
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_teams)
            m.TeamButton(FieldName, Rect);
        else
            m.MemberButton(FieldName, Rect);
    }
    void GridStatusChange() override
    {
        // The callback is optional; without it no command state is reported and the grid works on.
        if (m.m_session.commandState)
            m.m_session.commandState(m_grid);
    }
    // Validate: focus stays while the screen cannot be saved.
    void ExitFocus(bool& Cancel) override
    {
        if (m.LeaveRefused())
            Cancel = true;
    }
    // The other list may hold a change made while a box had the focus (a deletion asked about):
    // it is saved now, as leaving that list would have saved it.
    void EnterFocus() override { m.otherListPending(m_teams); }

private:
    frmDepartment& m;
    grid::Grid* m_grid;
    bool m_teams;
};

// ---- loading

frmDepartment::frmDepartment(DepartmentSession session, QWidget* parent) : QWidget(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmDepartment"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without a rights port, or when the rights cannot be read, m_modules keeps its initial value
    // and loading goes on. An error is reported but does not stop the screen.
    if (m_session.rights != nullptr) {
        const Result<qint32> modules = m_session.rights->ModuleAuthorities();
        if (modules.ok())
            m_modules = modules.value();
        else
            MdlProcess::ReportError(modules.error());
    }
    m_teamGrid = new grid::Grid(this);
    m_teamGrid->setObjectName(QStringLiteral("GridDepartment"));
    m_memberGrid = new grid::Grid(this);
    m_memberGrid->setObjectName(QStringLiteral("GridDepartmentMember"));
    for (grid::Grid* grid : {m_teamGrid, m_memberGrid}) {
        grid->setStyle(1);
        grid->setEnableSum(false);
        grid->setUserCommandsWidth(kUserCommandsWidth);
    }
    // The recordset listeners must exist before InitDMList and InitDMMbrList, which register them
    // and then start the first reading through them.
    m_teamEvents = std::make_unique<TeamEvents>(*this);
    m_memberEvents = std::make_unique<MemberEvents>(*this);

    // The teams come first because the member query needs the current team's id. Until
    // InitDMMbrList has run m_rsMembers is null, and the team handlers test for that.
    InitDMList();
    InitDMMbrList();
    // Needs both lists in place: moving to the wanted team raises the pointer change that reads
    // that team's members.
    JumpToTeam();
    // -1 says that no freshly inserted team is waiting to be made current; teamUpdateAfter relies
    // on it.
    m_NewTeamID = -1;
    m_teamGrid->setCaption(AdminTexts::text(906));
    m_memberGrid->setCaption(AdminTexts::text(907));
    m_teamGrid->InitDisplay();
    m_memberGrid->InitDisplay();
    // Connected last, so events the grids raise while they are being built do not reach the
    // screen.
    m_teamGridEvents = std::make_unique<GridEvents>(*this, m_teamGrid, true);
    m_memberGridEvents = std::make_unique<GridEvents>(*this, m_memberGrid, false);
    m_teamGrid->addListener(m_teamGridEvents.get());
    m_memberGrid->addListener(m_memberGridEvents.get());
}

// The grids are child widgets and are destroyed after this body and after the members. They must
// therefore let go of the listeners and recordsets here, or they would keep pointers to objects
// already gone.
frmDepartment::~frmDepartment()
{
    m_teamGrid->removeListener(m_teamGridEvents.get());
    m_memberGrid->removeListener(m_memberGridEvents.get());
    m_teamGrid->setGridRecordset(nullptr);
    m_memberGrid->setGridRecordset(nullptr);
    // The team list first, then the members.
    if (m_rsTeams)
        m_rsTeams->removeListener(m_teamEvents.get());
    m_rsTeams.reset();
    if (m_rsMembers)
        m_rsMembers->removeListener(m_memberEvents.get());
    m_rsMembers.reset();
}

void frmDepartment::InitDMList()
{
    // One right governs adding, deleting and changing alike. It is given to the grid and again to
    // the recordset, so the commands offered and the edits accepted agree.
    const bool manage = (m_modules & kUserManage) != 0;
    m_teamGrid->setEditAddNew(manage);
    m_teamGrid->setEditDelete(manage);
    m_teamGrid->setEditModify(manage);
    m_teamGrid->setEditCopy(false);
    m_rsTeams = std::make_unique<datasource::ClsRecordset>();
    m_rsTeams->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rsTeams->EditAddNew = manage;
    m_rsTeams->EditDelete = manage;
    m_rsTeams->EditModify = manage;
    m_rsTeams->EditCopy = false;
    // Has to precede InitDataSource: the rows of this user-driven recordset come from QueryDMRS,
    // which is reached through the listener.
    m_rsTeams->addListener(m_teamEvents.get());
    // Fields before the grid, whose titles refer to them by name.
    InitDMFields();
    InitDMGrid();
    (void)m_rsTeams->InitDataSource();
}

void frmDepartment::InitDMFields()
{
    DefineTeamFields(*m_rsTeams, (m_modules & kUserManage) != 0);
}

void frmDepartment::InitDMGrid()
{
    applyAdminGridFonts(*m_teamGrid);
    auto& titles = m_teamGrid->GridTitles();
    for (const Column& def : kTeamColumns) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        // -1 leaves the column without a button; 0 and above are passed on as the display mode.
        if (def.button >= 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = def.button;
        }
    }
    // Works on the finished set of titles, so it follows the loop, and it comes before the grid is
    // given its data.
    widenCutTitles(*m_teamGrid);
    m_teamGrid->setGridRecordset(m_rsTeams.get());
}

void frmDepartment::InitDMMbrList()
{
    // Members follow the same right as the teams; there is no separate one for changing a team's
    // membership.
    const bool manage = (m_modules & kUserManage) != 0;
    m_memberGrid->setEditAddNew(manage);
    m_memberGrid->setEditDelete(manage);
    m_memberGrid->setEditModify(manage);
    m_memberGrid->setEditCopy(false);
    m_rsMembers = std::make_unique<datasource::ClsRecordset>();
    m_rsMembers->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rsMembers->EditAddNew = manage;
    m_rsMembers->EditDelete = manage;
    m_rsMembers->EditModify = manage;
    m_rsMembers->EditCopy = false;
    m_rsMembers->addListener(m_memberEvents.get());
    // The listener is already registered here, and fields and grid are ready before InitDataSource
    // asks for rows.
    InitDMMbrFields();
    InitDMMbrGrid();
    (void)m_rsMembers->InitDataSource();
}

void frmDepartment::InitDMMbrFields()
{
    DefineMemberFields(*m_rsMembers);
}

void frmDepartment::InitDMMbrGrid()
{
    applyAdminGridFonts(*m_memberGrid);
    auto& titles = m_memberGrid->GridTitles();
    for (const Column& def : kMemberColumns) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        // The same rule as for the team columns: a mode of 0 still means a button.
        if (def.button >= 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = def.button;
        }
    }
    widenCutTitles(*m_memberGrid);
    m_memberGrid->setGridRecordset(m_rsMembers.get());
}

void frmDepartment::JumpToTeam()
{
    NavigationState& nav = m_session.navigation;
    // 0 means that nobody asked for a jump, so the row chosen by the load stays.
    if (nav.g_JumpKey == 0)
        return;
    // Position 0 is what rowOf gives for a team not in the list. With key 12 found in row 3 the
    // list moves to row 3; with key 12 absent it does not move.
    if (const qint32 row = rowOf(*m_rsTeams, "F_TEAMID", nav.g_JumpKey); row > 0)
        m_rsTeams->setAbsolutePosition(row);
    nav.g_JumpKey = 0; // used once, found or not
}

// ---- the two queries

void frmDepartment::QueryDMRS(const QString&, const QString& OrderBy)
{
    Recordset rows;
    // A negative answer is a failure. The error is shown and the function leaves before the
    // assignment, so the rows read earlier stay in place.
    if (m_session.data.OpenRecordsetByString(rows, QueryDMRSText(OrderBy)) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    m_rsTeams->SFRecordset = std::move(rows);
}

// Gives a missing value, not an error, when there is no list, no row or no id yet. Callers must
// test for that before they use it as a key.
Variant frmDepartment::currentTeamId() const
{
    if (!m_rsTeams || m_rsTeams->Rows() <= 0)
        return Variant();
    const datasource::ClsFields* id = m_rsTeams->Item(QStringLiteral("F_TEAMID"));
    return id ? id->GetValue(0) : Variant();
}

void frmDepartment::QueryDMMbrRS(const QString&, const QString& OrderBy)
{
    // The team list raises events while it is set up, before the member list exists.
    if (!m_rsMembers)
        return;
    qint32 team = 0;
    // A new, unsaved team has no id either, so it also ends with an empty member list.
    if (!currentId(m_rsTeams.get(), "F_TEAMID", team)) {
        m_rsMembers->SFRecordset = Recordset(); // no team: no members
        return;
    }
    Recordset rows;
    // The show mode is read from the shared navigation state on each query, so a changed mode
    // takes effect with the next reading.
    if (m_session.data.OpenRecordsetByString(rows, QueryDMMbrText(team, m_session.navigation.g_UserShowMode, OrderBy)) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        return; // the members shown stay
    }
    m_rsMembers->SFRecordset = std::move(rows);
}

// ---- saving

qint32 frmDepartment::TransactDMRecord()
{
    // The transaction may put the id of an inserted team here. It is stored back in m_NewTeamID
    // because teamUpdateAfter needs it to find the new row.
    qint32 newId = m_NewTeamID;
    const qint32 answer = org::TransactDMRecord(*m_rsTeams, m_session.data, newId);
    m_NewTeamID = newId;
    return answer;
}

qint32 frmDepartment::TransactUserRecord()
{
    // May be missing when the current team is unsaved; it is passed on as it is.
    const Variant team = currentTeamId();
    return TransactTeamMember(MemberSaveContext{*m_rsMembers, team, m_session.admin, m_session.navigation});
}

void frmDepartment::AddPickedDMMbrs()
{
    const Variant team = currentTeamId();
    // Without a saved team there is no id to move the users to, so nothing is changed.
    if (team.isMissing())
        return;
    MovePickedUsersIntoTeam(m_session.navigation, m_session.admin, team);
    // The blank row the picker was opened from goes unsaved; the members are read again.
    m_rsMembers->setEditStatus(Enum_EditStatus::E_Nothing);
    QueryDMMbrRS(QString(), QString());
    (void)m_rsMembers->RefreshDataSource();
}

// Answers 0 when both lists are saved and -1 when one refuses. Grid saves answer true on refusal.
// The teams go first, since members are saved against the current team's id, and a refused team
// leaves the members untried.
qint32 frmDepartment::SaveScreen()
{
    if (m_teamGrid->Save())
        return -1;
    return m_memberGrid->Save() ? -1 : 0;
}

void frmDepartment::otherListPending(bool enteringTeams)
{
    // While a picker is open the focus moves about on its account; saving then would store a row
    // the picker has not finished.
    if (m_picking)
        return;
    // The argument names the list being entered, so the one examined is the opposite: entering the
    // teams looks at the members.
    datasource::ClsRecordset* other = enteringTeams ? m_rsMembers.get() : m_rsTeams.get();
    if (other == nullptr)
        return;
    const Enum_EditStatus status = other->EditStatus();
    // Neither status holds a change, so moving between the grids costs no save.
    if (status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Default)
        return;
    if (SaveScreen() != 0)
        (enteringTeams ? m_memberGrid : m_teamGrid)->setFocus(); // back where the change waits
}

bool frmDepartment::LeaveRefused()
{
    // Opening a picker takes the focus from the grid. Saving at that moment would meet the blank
    // member row before a user has been chosen for it, so leaving is allowed unsaved.
    if (m_picking)
        return false;
    return SaveScreen() != 0;
}

void frmDepartment::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveScreen() != 0;
    // Written on every close, also a successful one, so that an earlier refusal does not linger
    // for whoever reads it.
    m_session.navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmDepartment::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GlobalProperty::GetTwipsPerPixel();
    const int w = width();
    const int h = height();
    if (w <= kSmallest || h <= kSmallest)
        return;
    // Both grids are moved under one lock, so no half-arranged state is painted in between.
    ui::UpdatesLock lock(this);
    // For a screen 600 by 415 both grids are 590 wide and the teams get (415 - 15) / 2 = 200. The
    // members start at 5 + 200 + 5 = 210 and take the remaining 200. With height 416 the odd pixel
    // goes to the members, 201.
    m_teamGrid->setGeometry(kMargin, kMargin, w - 2 * kMargin, (h - 3 * kMargin) / 2);
    const QRect teams = m_teamGrid->geometry();
    m_memberGrid->setGeometry(kMargin, teams.top() + teams.height() + kMargin, w - 2 * kMargin,
                              h - 3 * kMargin - teams.height());
}

// Puts the pointer back on the remembered team or member after the rows have changed places. The
// grid is recognised by the object name set in the constructor, so renaming it there would
// silently switch this off.
void frmDepartment::SeekAfterSort(QWidget* grid)
{
    if (grid == nullptr)
        return;
    const QString name = grid->objectName();
    if (name == QLatin1String("GridDepartment")) {
        // 0 means that no team has been current yet.
        if (m_CurrentTeamID == 0)
            return;
        const qint32 count = m_rsTeams->SFRecordset.recordCount();
        const qint32 row = rowOf(*m_rsTeams, "F_TEAMID", m_CurrentTeamID);
        // The row must lie within the rows last read, which leaves out one that has been added to
        // the list since.
        if (row > 0 && row <= count)
            m_rsTeams->setAbsolutePosition(row);
    } else if (name == QLatin1String("GridDepartmentMember")) {
        if (m_CurrentUserID == 0)
            return;
        const qint32 count = m_rsMembers->SFRecordset.recordCount();
        const qint32 row = rowOf(*m_rsMembers, "F_UID", m_CurrentUserID);
        if (row > 0 && row <= count)
            m_rsMembers->setAbsolutePosition(row);
    }
}

void frmDepartment::UserShowRefresh()
{
    (void)SaveScreen(); // the refresh follows whatever the save answered
    if (m_rsMembers)
        (void)m_rsMembers->RefreshDataSource();
}

// ---- events of the team list

void frmDepartment::teamPointerChange()
{
    // The row a reading again leaves current is no choice of the user's: the team he chose stays
    // the one a sort brings back.
    const bool reread = std::exchange(m_teamsReread, false);
    qint32 id = 0;
    // A reread leaves m_CurrentTeamID alone; so does a new row, as it has no id.
    if (!reread && currentId(m_rsTeams.get(), "F_TEAMID", id))
        m_CurrentTeamID = id;
    if (!m_rsMembers)
        return; // the member list is not set up yet
    QueryDMMbrRS(QString(), QString());
    (void)m_rsMembers->RefreshDataSource();
    // Cleared after the refresh, which may have set it. Left standing, it would make
    // memberPointerChange ignore the next call.
    m_membersReread = false; // another team's members: the first is the current one
    // The id is written only when a member is current, so a team without members keeps the member
    // remembered last.
    if (currentId(m_rsMembers.get(), "F_UID", id))
        m_CurrentUserID = id;
}

void frmDepartment::teamUpdateAfter()
{
    if (m_rsMembers) {
        QueryDMMbrRS(QString(), QString());
        (void)m_rsMembers->RefreshDataSource();
    }
    // An existing team was saved, so there is no new row to look for.
    if (m_NewTeamID == -1)
        return;
    // A new team stays the current row wherever the list now places it.
    const qint32 wanted = m_NewTeamID;
    // Taken out before the move, so the events raised by the move no longer see a waiting team and
    // the id is used once, found or not.
    m_NewTeamID = -1;
    if (const qint32 row = rowOf(*m_rsTeams, "F_TEAMID", wanted); row > 0) {
        m_rsTeams->setAbsolutePosition(row);
        m_CurrentTeamID = wanted; // also when the row was current already
    }
}

void frmDepartment::teamNewAfter()
{
    if (!m_rsMembers)
        return;
    // The new team has no id to query by, and the members of the team shown before must not appear
    // under it.
    m_rsMembers->SFRecordset = Recordset();
    (void)m_rsMembers->RefreshDataSource();
}

void frmDepartment::teamUndoAfter()
{
    if (!m_rsMembers)
        return;
    // Undoing a new team brings an existing one back as the current row, and its members had been
    // emptied by teamNewAfter.
    QueryDMMbrRS(QString(), QString());
    (void)m_rsMembers->RefreshDataSource();
}

void frmDepartment::teamDeleteBefore(bool& Cancel)
{
    // The question comes first; a team the user decides to keep is not checked for references.
    // Cancel is only ever set to true here, so a refusal made elsewhere is not overruled.
    if (!confirmDeletion()) {
        Cancel = true;
        return;
    }
    if (TeamDeleteRefused(*m_rsTeams, m_session.referenced))
        Cancel = true;
}

// ---- events of the member list

void frmDepartment::memberPointerChange()
{
    // The mark is read and cleared in one step, so it holds back a single pointer change.
    if (std::exchange(m_membersReread, false))
        return; // as for the teams
    qint32 id = 0;
    if (currentId(m_rsMembers.get(), "F_UID", id))
        m_CurrentUserID = id;
}

void frmDepartment::memberDeleteBefore(bool& Cancel)
{
    // Unlike a team, a member is not checked for references; the user's answer alone decides.
    if (!confirmDeletion())
        Cancel = true;
}

// ---- pickers and pop-ups

QWidget* frmDepartment::owner()
{
    return m_session.mainWindow ? m_session.mainWindow : window();
}

// Must not return before the dialog is closed, because the callers read the pick result or destroy
// the dialog straight afterwards. A runner in the session takes precedence over the modal default.
void frmDepartment::runDialog(QDialog& dialog)
{
    if (m_session.runDialog)
        m_session.runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
}

// Runs when a blank member row has just been added. The picker ends in one of three ways:
// cancelled, the blank row is undone; several users, they are moved at once and the list is read
// again; one user, the row waits for its save.
void frmDepartment::PickMembers()
{
    datasource::ClsRecordset* rs = m_rsMembers.get();
    NavigationState& nav = m_session.navigation;
    QWidget* main = owner();
    // Raised before the picker exists and lowered after its block has ended, so focus changes from
    // opening and closing it cause no save.
    m_picking = true;
    {
        users::PickUserSession session{m_session.data, m_session.admin, m_session.rights, nav, m_session.runDialog, main};
        users::frmPickUser picker(session, main);
        picker.rsParent = rs;
        picker.LoadDMMbrStyle();
        centreOnWindow(picker, main);
        runDialog(picker);
    }
    // Lowered before the outcome is handled, by which time the picker has been destroyed.
    m_picking = false;
    if (nav.g_PickCancelled)
        (void)rs->UndoRecord();
    else if (nav.g_PickSeveral)
        AddPickedDMMbrs();
    // One user: written into the blank row, which moves him into the team when it is saved.
}

void frmDepartment::PickHead(const controls::Rect& Rect)
{
    QWidget* main = owner();
    users::PickUserSession session{m_session.data, m_session.admin, m_session.rights, m_session.navigation,
                                   m_session.runDialog, main};
    users::frmPickUser picker(session, main);
    picker.LoadContactionStyle();
    picker.rsParent = m_rsTeams.get();
    // At the cell: its right edge less the picker's width, below it (above when that leaves the
    // screen).
    const int width = ui::pixelsToTwips(picker.width());
    const int height = ui::pixelsToTwips(picker.height());
    const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    // Without any screen the height is 0, which places the picker above the cell.
    const int screenHeight = screen ? ui::pixelsToTwips(screen->geometry().height()) : 0;
    // With a picker 6000 wide, a right edge at 9000 gives x = 3000. At 5000 the difference is
    // -1000, off the screen, so the picker starts at the right edge instead.
    const int x = Rect.Right - width > 0 ? Rect.Right - width : Rect.Right;
    // With a picker 4000 high on a screen of 12000, a cell from 8700 to 9000 would end at 13000,
    // so the picker goes to 8700 - 4000 = 4700.
    const int y = height + Rect.Bottom > screenHeight ? Rect.Top - height : Rect.Bottom;
    picker.move(ui::twipsToPixels(x), ui::twipsToPixels(y));
    // Keeps the pending team row from being saved while the picker has the focus.
    m_picking = true;
    runDialog(picker);
    m_picking = false;
    // The picker has written the head into the current team row; it is saved with the row.
}

void frmDepartment::TeamButton(const QString& FieldName, const controls::Rect& Rect)
{
    if (sameName(FieldName, "F_TEAMHEADNAME")) {
        PickHead(Rect);
        return;
    }
    if (!sameName(FieldName, "F_TEAMDESCRIPT"))
        return;
    const datasource::ClsFields* field = m_rsTeams->Item(FieldName);
    const Variant current = field ? field->GetValue(0) : Variant();
    // A missing value becomes an empty text, so the pop-up opens blank for a team without a
    // description.
    const Variant shown = Variant::fromString(current.isMissing() ? QString() : current.displayText());
    if (m_session.popText)
        m_session.popText(owner(), Rect, m_rsTeams.get(), QStringLiteral("F_TEAMDESCRIPT"), shown);
    else
        (void)GlobalProperty::ShowPopText(owner(), screens::popRectOf(Rect), m_rsTeams.get(),
                                          QStringLiteral("F_TEAMDESCRIPT"), shown);
}

void frmDepartment::MemberButton(const QString& FieldName, const controls::Rect& Rect)
{
    const datasource::ClsFields* field = m_rsMembers->Item(FieldName);
    const Variant current = field ? field->GetValue(0) : Variant();
    if (sameName(FieldName, "F_UPREFIX")) {
        // The choices come from the prefix table, each once; the picked F_PREFIX is meant for the
        // row's F_UPREFIX.
        const QString list = QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX");
        if (m_session.popList)
            m_session.popList(owner(), Rect, m_rsMembers.get(), QStringLiteral("F_UPREFIX"), current, list,
                              QStringLiteral("F_PREFIX"));
        else
            (void)GlobalProperty::ShowPopListText(owner(), screens::popRectOf(Rect), m_rsMembers.get(),
                                                  QStringLiteral("F_UPREFIX"), current, list, QStringLiteral("F_PREFIX"));
        return;
    }
    if (!sameName(FieldName, "F_UJOBTITLE") && !sameName(FieldName, "F_UDUTY"))
        return;
    // The pop-up gets plain text even when the field holds nothing.
    const Variant shown = Variant::fromString(current.isMissing() ? QString() : current.displayText());
    // The name is spelled out anew and not taken from the event, since the comparison ignores case
    // and FieldName may differ in it.
    const QString name = sameName(FieldName, "F_UDUTY") ? QStringLiteral("F_UDUTY") : QStringLiteral("F_UJOBTITLE");
    if (m_session.popText)
        m_session.popText(owner(), Rect, m_rsMembers.get(), name, shown);
    else
        (void)GlobalProperty::ShowPopText(owner(), screens::popRectOf(Rect), m_rsMembers.get(), name, shown);
}

// ---- the screen table

void registerDepartmentScreen()
{
    // Called with a context when the screen is to be opened. A null answer means that it cannot be
    // built because the data port or the managing center is not there.
    ScreenFactories::add(QStringLiteral("frmDepartment"), [](const ScreenContext& context) -> QWidget* {
        DataPort* data = context.session.g_DataCenter.get();
        if (data == nullptr)
            return nullptr;
        proxy::ManagingCenter* center =
            context.session.g_ManagingCenter ? context.session.g_ManagingCenter->managingCenter() : nullptr;
        if (center == nullptr)
            return nullptr;
        // The screen owns its administration port: it lives as long as the screen.
        auto admin = std::shared_ptr<users::UserAdminPort>(users::userAdminPortOver(*center));
        // The callbacks below keep this pointer and not the context, which is a parameter and may
        // be gone when they run. The main window has to outlive the screen.
        frmGlobalMain* main = &context.main;
        // Filled by position, so the order must match the struct's fields. Three of the empty
        // callbacks are set below; popText and popList stay empty, which sends the buttons to the
        // GlobalProperty pop-ups.
        DepartmentSession session{*data, *admin, context.session.g_MyInfo.get(), context.navigation, {}, main, {}, {}, {}, {}};
        // Asked by teamDeleteBefore, after the user has agreed, whether other records still refer
        // to the team.
        session.referenced = [data](const QString& table, const QString& id) { return data->RecordReferenced(table, id); };
        session.runDialog = [main](QDialog& dialog) { main->runDialog(dialog); };
        session.commandState = [main](grid::Grid* grid) { main->UpdateCommandState(grid); };
        auto* screen = new frmDepartment(std::move(session), context.clientArea);
        // Kept with the screen, released after it.
        QObject::connect(screen, &QObject::destroyed, [admin]() mutable { admin.reset(); });
        return screen;
    });
}

} // namespace qv::manager::org
