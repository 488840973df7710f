// The roles screen. The member list's save is the role member save (rolemembersave.h); the role
// list is the role block's. Every failed server call is shown with the session's own text.
#include "frmroleuser.h"

#include "pickerrun.h"
#include "roleadmin.h"
#include "rolemembersave.h"
#include "teamlist.h"

#include "frmpickuser.h"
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

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"
#include "updateslock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>

namespace qv::manager::org {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

constexpr qint32 kRoleUserCommandsWidth = 840;
constexpr int kRoleUserMargin = 5;
// At this width or height and below, resizeEvent leaves both lists where they are, as the margins
// would take up too much of what there is.
constexpr int kRoleUserSmallest = 50;

// The TEAMNAME alias has to match the member field's name: showPopup names F_TEAMID and TEAMNAME
// both as the list's columns and as the fields to fill.
const QString kTeamList = QStringLiteral("Select F_TEAMID, F_TEAMNAME As TEAMNAME From TblTeam Where F_TEAMID > 0");
const QString kPrefixList = QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX");

// One data field of the member list. The name must match a column or alias in memberQuery, since
// the fields are later looked up by these names.
struct MemberField {
    const char* name;
    Enum_FieldType type;
    bool withUserManage; // editable with user management, else never
};

// Domain and login name identify the account and stay locked here even for a holder of user
// management. F_UID and F_TEAMID are needed by the save, the team jump and the seek, though
// kMemberTitles gives them no title.
constexpr MemberField kMemberFields[] = {
    {"F_NTDOMAIN", Enum_FieldType::F_Text, false},  {"F_ULOGINNAME", Enum_FieldType::F_Text, false},
    {"F_USURNAME", Enum_FieldType::F_Text, true},   {"F_UGIVENNAME", Enum_FieldType::F_Text, true},
    {"F_UPREFIX", Enum_FieldType::F_Text, true},    {"F_UJOBTITLE", Enum_FieldType::F_Text, true},
    {"F_UDUTY", Enum_FieldType::F_Text, true},      {"TEAMNAME", Enum_FieldType::F_Text, true},
    {"F_UID", Enum_FieldType::F_Numeral, true},     {"F_TEAMID", Enum_FieldType::F_Numeral, true},
};

// One titled column of the member grid; the order of the entries below is the order in which the
// titles are added.
struct MemberTitle {
    const char* name;
    int text;
    qint16 width;
    int button; // -1 none, else the command display mode
    bool jump;
};

constexpr MemberTitle kMemberTitles[] = {
    {"F_ULOGINNAME", 301, 80, -1, false}, {"F_NTDOMAIN", 300, 80, -1, false}, {"F_USURNAME", 304, 60, -1, false},
    {"F_UGIVENNAME", 305, 60, -1, false}, {"F_UPREFIX", 303, 60, 0, false},   {"TEAMNAME", 316, 60, 0, true},
    {"F_UJOBTITLE", 307, 100, 1, false},  {"F_UDUTY", 308, 160, 1, false},
};

// Compares without regard to case, so a field name handed over by the grid matches however it is
// spelled.
bool named(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// Hands one grid's events to the screen.
class frmRoleUser::GridEvents final : public grid::GridListener {
public:
    // Registers with the grid for exactly the lifetime of this object, so it must be destroyed
    // while the grid still exists.
    GridEvents(frmRoleUser& screen, grid::Grid* grid) : m_screen(screen), m_grid(grid) { m_grid->addListener(this); }
    ~GridEvents() override { m_grid->removeListener(this); }
    GridEvents(const GridEvents&) = delete;
    GridEvents& operator=(const GridEvents&) = delete;

    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        // Both grids use this class, but only member cells have buttons handled here; a button
        // event of the role grid is dropped.
        if (m_grid == m_screen.m_gridMembers)
            m_screen.MemberButton(FieldName, Rect);
    }
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override
    {
        if (m_grid == m_screen.m_gridMembers)
            m_screen.MemberJump(FieldName, JumpValue, Cancel);
    }
    void GridStatusChange() override { m_screen.gridStatusChange(m_grid); }
    // No grid is passed on, because leaving either list saves both through SaveScreen.
    void ExitFocus(bool& Cancel) override { m_screen.gridExitFocus(Cancel); }
    void EnterFocus() override { m_screen.gridEnterFocus(m_grid); }

private:
    frmRoleUser& m_screen;
    grid::Grid* m_grid;
};

frmRoleUser::frmRoleUser(RoleUserSession session, QWidget* parent) : QWidget(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmRoleUser"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(QFont(QStringLiteral("宋体"), 9));

    const auto makeGrid = [this](const char* name) {
        auto* grid = new grid::Grid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setStyle(1);
        grid->setEnableSum(false);
        return grid;
    };
    m_gridRoles = makeGrid("gridRoleList");
    m_gridMembers = makeGrid("gridRoleUserList");
    m_gridMembers->setUserCommandsWidth(kRoleUserCommandsWidth);

    // The block works on the same ports as the screen and gets the screen as its host, through
    // which it reports role changes, undos and saves back to the RoleList methods.
    RoleBlockSession roles{m_session.data, m_session.frames, m_session.admin, m_session.rights, m_session.navigation,
                           m_session.main, {}};
    // Only a session with its own pop-ups replaces the block's text pop-up. The lambda holds this
    // screen, so the block must not outlive it; the last argument stays empty because a text
    // pop-up has no list to select from.
    if (m_session.popups)
        roles.popText = [this](QWidget*, const controls::Rect&, datasource::ClsRecordset*, const QString& field,
                               const Variant& value) { m_session.popups(QStringLiteral("ShowPopText"), field, value, {}); };
    m_roles = std::make_unique<RoleBlock>(roles, *this, RoleBlockOptions::rolesScreen());

    // Form_Load: the role list (its pointer events find no member list yet), the member list, the
    // role last current, the captions.
    m_roles->InitRoleList(*m_gridRoles);
    InitRoleUserList();
    m_roles->PositionOnCurrentRole();
    m_roles->setNewRoleMask(0);
    m_gridRoles->setCaption(AdminTexts::text(908));
    m_gridMembers->setCaption(AdminTexts::text(909));
    m_gridRoles->InitDisplay();
    m_gridMembers->InitDisplay();
    // The grids' events are connected last, so focus and status changes during loading cannot
    // start a save or report to the main window.
    m_roleEvents = std::make_unique<GridEvents>(*this, m_gridRoles);
    m_memberEvents = std::make_unique<GridEvents>(*this, m_gridMembers);
}

frmRoleUser::~frmRoleUser()
{
    // The order matters: the event objects unregister from grids that still exist, the grid lets
    // go of the recordset before it is freed, and the role block goes last because the member
    // list's callbacks read the current role from it.
    m_roleEvents.reset();
    m_memberEvents.reset();
    m_gridMembers->setGridRecordset(nullptr);
    if (m_members)
        m_members->removeListener(this);
    m_members.reset();
    m_roles.reset();
}

QWidget* frmRoleUser::mainWindow() const
{
    // Without a main window the top-level window around the screen serves as the owner of pickers
    // and pop-ups.
    return m_session.main ? static_cast<QWidget*>(m_session.main) : window();
}

bool frmRoleUser::canManageUsers() const
{
    return (m_roles->moduleAuthorities() & kUserManage) != 0;
}

// ---- the member list

void frmRoleUser::InitRoleUserList()
{
    // The same right is set on the grid and on the recordset below, so what the grid offers and
    // what the data source accepts stay in step.
    const bool rights = m_roles->canManageRoles();
    m_gridMembers->setEditAddNew(rights);
    m_gridMembers->setEditDelete(rights);
    m_gridMembers->setEditModify(rights);
    m_gridMembers->setEditCopy(false);
    m_members = std::make_unique<datasource::ClsRecordset>();
    m_members->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_members->EditAddNew = rights;
    m_members->EditDelete = rights;
    m_members->EditModify = rights;
    m_members->EditCopy = false;
    // The screen must be listening before InitDataSource runs, as the rows of this list come from
    // its DataSourceInitUser callback.
    m_members->addListener(this);
    InitRoleUserFields();
    InitRoleUserGrid();
    (void)m_members->InitDataSource();
}

void frmRoleUser::InitRoleUserFields()
{
    // This is a different right from the one in InitRoleUserList: role management decides about
    // adding and removing members, user management about changing a member's own data.
    const bool manage = canManageUsers();
    for (const MemberField& def : kMemberFields) {
        ClsFields* field = m_members->Add(QString::fromLatin1(def.name));
        if (field == nullptr)
            continue; // reported by the data source
        field->IsData = true;
        // The save checks what it needs with its own messages.
        field->EnableNull = true;
        field->FieldType = def.type;
        if (def.type == Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
        // With user management F_USURNAME becomes editable while F_ULOGINNAME does not; without it
        // no field in the table is.
        field->Edit = def.withUserManage && manage;
    }
}

void frmRoleUser::InitRoleUserGrid()
{
    applyAdminGridFonts(*m_gridMembers);
    auto& titles = m_gridMembers->GridTitles();
    for (const MemberTitle& def : kMemberTitles) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        // Zero is a real display mode, used by F_UPREFIX and TEAMNAME, so the test is against -1
        // and not for a non-zero value.
        if (def.button >= 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = def.button;
        }
        // This text comes back as JumpValue in MemberJump, which ignores any other value; the two
        // must be changed together.
        if (def.jump)
            title->Jump = Variant::fromString(QStringLiteral("JumpDM"));
    }
    widenCutTitles(*m_gridMembers);
    // The recordset is attached only after fields and titles are complete, so the grid never binds
    // to a half-built list.
    m_gridMembers->setGridRecordset(m_members.get());
}

// A user is a member when his role mask shares a bit with the given one. For mask 4 the condition
// reads (F_UROLES & 4) != 0: a user with roles 12 (8 + 4) is listed, one with roles 8 is not.
// OrderBy is given without the words ORDER BY. A user whose team has no row in TBLTEAM drops out
// through the join.
QString frmRoleUser::memberQuery(qint32 mask, qint32 userShowMode, const QString& OrderBy)
{
    QString text = QStringLiteral("SELECT F_UID, F_ULOGINNAME, F_USURNAME, F_UGIVENNAME, F_NTDOMAIN, F_UPREFIX, "
                                  "F_UJOBTITLE, F_UDUTY, TblTeam.F_TEAMNAME As TEAMNAME, TBLTEAM.F_TEAMID\r\n"
                                  "FROM TBLUSER, TBLTEAM\r\n"
                                  "WHERE (F_UROLES & ")
        + QString::number(mask);
    // Mode 1 keeps active users, mode 2 inactive ones, and any other value both. Each branch also
    // closes the bracket opened before the mask.
    switch (userShowMode) {
    case 1:
        text += QStringLiteral(") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID And TBLUSER.F_ISACTIVE=1 ");
        break;
    case 2:
        text += QStringLiteral(") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID And TBLUSER.F_ISACTIVE=0 ");
        break;
    default: text += QStringLiteral(") != 0 AND F_UID > 0 AND TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID "); break;
    }
    text += OrderBy.isEmpty() ? QStringLiteral(" ORDER BY F_ULOGINNAME ASC") : QStringLiteral(" ORDER BY ") + OrderBy;
    return text;
}

void frmRoleUser::QueryRoleUserRS(const QString&, const QString& OrderBy)
{
    if (!m_members)
        return;
    // The row count is checked first, so an empty role list counts as mask 0, meaning that there
    // is no role to show members for.
    const qint32 mask = m_roles->rsSaleRoleList() && m_roles->rsSaleRoleList()->Rows() > 0 ? m_roles->currentMask() : 0;
    if (mask == 0) {
        // An empty recordset clears the list without asking the server.
        m_members->SFRecordset = Recordset();
        return;
    }
    Recordset rows;
    // A negative answer is a failure. The new rows are read into a local recordset and moved into
    // the list only on success, which is how the old rows survive an error.
    if (m_session.data.OpenRecordsetByString(rows, memberQuery(mask, m_session.navigation.g_UserShowMode, OrderBy)) < 0) {
        rows.close();
        const ErrorInfo error = m_session.data.errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    m_members->SFRecordset = std::move(rows);
}

void frmRoleUser::reloadMembers()
{
    if (!m_members)
        return;
    QueryRoleUserRS(QString(), QString());
    (void)m_members->RefreshDataSource();
    // Called by hand so that m_CurrentUserID follows the row that is current after the reading.
    RecordPointerChange();
}

void frmRoleUser::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    // The sort order handed in reaches the query's ORDER BY; the condition is passed along but
    // QueryRoleUserRS does not use it.
    QueryRoleUserRS(OutCondition, OutOrderBy);
}

void frmRoleUser::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryRoleUserRS(OutCondition, OutOrderBy);
}

void frmRoleUser::DeleteRecordBefore(bool& Cancel)
{
    // Cancel is only ever set, never cleared, so a refusal already made elsewhere stands.
    if (!confirmDeletion())
        Cancel = true;
}

void frmRoleUser::RecordPointerChange()
{
    // An empty list leaves m_CurrentUserID as it was, so the last user is still remembered when
    // rows come back.
    if (!m_members || m_members->Rows() <= 0)
        return;
    const ClsFields* uid = m_members->Item(QStringLiteral("F_UID"));
    // Row 0 stands for the current row, while the loops over the whole list count from 1. A
    // missing or unreadable id keeps the previous user.
    const Variant v = uid ? uid->GetValue(0) : Variant();
    if (!v.isMissing())
        m_CurrentUserID = v.toLong().valueOr(m_CurrentUserID);
}

void frmRoleUser::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The save's numeric answer is used directly as the data source's edit result, so the two sets
    // of values have to agree.
    Update_Succeed = Enum_EditRecord(TransactUserRecord());
}

qint32 frmRoleUser::TransactUserRecord()
{
    // Noted before the save, because a row that has been saved need no longer be in the adding
    // state when showMemberTeam is decided on.
    const bool adding = m_members->EditStatus() == Enum_EditStatus::E_AddNew;
    const qint32 answer = TransactRoleMemberRecord(RoleMemberSaveContext{*m_members, *m_roles, m_session.users,
                                                                         m_session.admin, m_session.navigation,
                                                                         m_roles->moduleAuthorities(), m_pickedSetList});
    // Zero is success. Only an added row can lack its team name; a changed one was read together
    // with it.
    if (answer == 0 && adding)
        showMemberTeam();
    return answer;
}

void frmRoleUser::showMemberTeam()
{
    // The picker fills no team: the new member's row shows the team he has.
    const ClsFields* uid = m_members->Item(QStringLiteral("F_UID"));
    const Variant id = uid ? uid->GetValue(0) : Variant();
    const ClsFields* name = m_members->Item(QStringLiteral("TEAMNAME"));
    // Nothing is looked up without a usable user id, and a team name already in the row is never
    // overwritten.
    if (id.isMissing() || !id.toLong().ok() || !name || !name->GetValue(0).isMissing())
        return;
    Recordset rows;
    if (m_session.data.OpenRecordsetByString(
            rows, QStringLiteral("SELECT TBLTEAM.F_TEAMID, TblTeam.F_TEAMNAME As TEAMNAME FROM TBLUSER, TBLTEAM "
                                 "WHERE TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID AND F_UID = ")
                + QString::number(id.toLong().value()))
        < 0)
        return; // the list shows it when it is next read
    for (const char* column : {"F_TEAMID", "TEAMNAME"}) {
        const Variant read = rows.value(QString::fromLatin1(column));
        ClsFields* field = m_members->Item(QString::fromLatin1(column));
        // A column that reads as missing leaves its field alone. The values are put into a row
        // that is already saved, purely to show them.
        if (!read.isMissing() && field)
            (void)field->SetValue(read);
    }
}

// ---- adding members

void frmRoleUser::NewRecordAfter()
{
    // The data source has just made the blank row, so the picker opens at once to fill it.
    pickMembers();
}

// Runs one pick for the blank new row and then acts on the flags in the navigation state: a
// cancelled pick undoes the row, a pick of several adds the users directly and discards the row,
// and a single pick leaves the filled row waiting for the list's save.
void frmRoleUser::pickMembers()
{
    datasource::ClsRecordset* rs = m_members.get();
    NavigationState& nav = m_session.navigation;
    // Must come before the picker, so the flags read afterwards belong to this pick and not to an
    // earlier one.
    nav.startPick();
    // While this is set the focus handlers save nothing. Otherwise the picker taking the focus
    // would trigger a save of the new row before it is filled.
    m_picking = true;
    if (m_session.pickMembers) {
        m_session.pickMembers(*rs);
    } else {
        QWidget* main = mainWindow();
        users::PickUserSession session{m_session.data, m_session.users, m_session.rights, nav, {}, main};
        // With a main window the dialog is run through it; without one runDialog stays empty and
        // is handed to runCentred that way.
        if (m_session.main)
            session.runDialog = [main = m_session.main](QDialog& dialog) { main->runDialog(dialog); };
        users::frmPickUser picker(session, main);
        picker.rsParent = rs;
        picker.LoadRoleUserStyle();
        runCentred(picker, main, session.runDialog);
    }
    m_picking = false;
    // Cancellation is tested first, so it wins over whatever else the pick result says.
    if (nav.g_PickCancelled)
        (void)rs->UndoRecord();
    else if (nav.g_PickSeveral)
        AddPickedRoleUsers();
    else
        m_pickedSetList = RoleMemberSetList([rs](const QString& name) {
            const ClsFields* field = rs->Item(name);
            return field ? field->GetValue(0) : Variant();
        });
    // One user: written into the new row, which joins the role when the list is saved.
}

void frmRoleUser::AddPickedRoleUsers()
{
    const qint32 mask = m_roles->currentMask();
    if (mask == 0)
        return;
    // The picker's rows are held here for the run, whatever the pick result is set to meanwhile.
    const std::shared_ptr<datasource::ClsRecordset> picked = m_session.navigation.g_PickedRows;
    if (picked) {
        const ClsFields* uidField = picked->Item(QStringLiteral("F_UID"));
        for (qint32 row = 1; uidField != nullptr && row <= picked->Rows(); ++row) {
            // The picker hands back its whole list, so rows that were not chosen have to be passed
            // over here.
            if (!picked->GetSelectRow(row))
                continue;
            const Variant uid = uidField->GetValue(row);
            if (uid.isMissing())
                continue;
            // Each user is given the role by a server call of his own. The first failure is shown
            // and ends the run, but users added before it keep the role: if the third of five
            // fails, the first two are members.
            if (m_session.admin.AddToRole(uid.toLong().valueOr(0), mask) < 0) {
                const ErrorInfo error = m_session.admin.errInfo();
                MdlProcess::ReportError(error);
                break;
            }
        }
    }
    // The blank new row goes without a save; the members are read again.
    m_members->setEditStatus(Enum_EditStatus::E_Nothing);
    // Reached after a failure as well, so the list then shows the users who did get the role.
    reloadMembers();
}

// ---- cell buttons and the jump

void frmRoleUser::showPopup(const QString& routine, const controls::Rect& Rect, const QString& field,
                            const Variant& value, const QString& list)
{
    // A session with its own pop-ups takes over completely, and the anchor rectangle is not passed
    // to it.
    if (m_session.popups) {
        m_session.popups(routine, field, value, list);
        return;
    }
    QWidget* owner = mainWindow();
    const screens::PopRect anchor = screens::popRectOf(Rect);
    // This pop-up works on two fields at once, so the team's id and its name change together. The
    // other two are given only the clicked field.
    if (routine == QLatin1String("ShowPopListID"))
        (void)GlobalProperty::ShowPopListID(owner, anchor, m_members.get(), QStringLiteral("F_TEAMID"),
                                            QStringLiteral("TEAMNAME"), value, list, QStringLiteral("F_TEAMID"),
                                            QStringLiteral("TEAMNAME"));
    else if (routine == QLatin1String("ShowPopListText"))
        (void)GlobalProperty::ShowPopListText(owner, anchor, m_members.get(), field, value, list,
                                              QStringLiteral("F_PREFIX"));
    else
        (void)GlobalProperty::ShowPopText(owner, anchor, m_members.get(), field, value);
}

void frmRoleUser::MemberButton(const QString& FieldName, controls::Rect& Rect)
{
    // The cells the buttons fill are the user's own: only user management edits them.
    if (!m_members || m_members->Rows() <= 0 || !canManageUsers())
        return;
    const ClsFields* field = m_members->Item(FieldName);
    const Variant current = field ? field->GetValue(0) : Variant();
    // The team list is opened without a current value, whereas the prefix list is given the cell's
    // present one.
    if (named(FieldName, "TEAMNAME"))
        showPopup(QStringLiteral("ShowPopListID"), Rect, FieldName, Variant(), kTeamList);
    else if (named(FieldName, "F_UPREFIX"))
        showPopup(QStringLiteral("ShowPopListText"), Rect, FieldName, current, kPrefixList);
    else if (named(FieldName, "F_UJOBTITLE") || named(FieldName, "F_UDUTY"))
        showPopup(QStringLiteral("ShowPopText"), Rect, FieldName,
                  Variant::fromString(current.isMissing() ? QString() : current.displayText()), QString());
}

void frmRoleUser::MemberJump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    // Only a TEAMNAME cell with the jump text set in InitRoleUserGrid is handled; in every other
    // case Cancel keeps the value the grid gave it.
    if (!named(FieldName, "TEAMNAME") || JumpValue.displayText() != QLatin1String("JumpDM") || !m_members
        || m_members->Rows() <= 0)
        return;
    const ClsFields* team = m_members->Item(QStringLiteral("F_TEAMID"));
    const Variant id = team ? team->GetValue(0) : Variant();
    // A missing and an unreadable team id both become kNoTeamId, so one test below covers both.
    const qint32 key = id.isMissing() ? kNoTeamId : id.toLong().valueOr(kNoTeamId);
    // A member of no team has no team to jump to.
    if (key == kNoTeamId)
        return;
    // The key must be in place before the menu call, because it tells the teams screen which team
    // is meant. The call comes last in this method, as it may close this screen and nothing here
    // may be touched afterwards.
    m_session.navigation.g_JumpKey = key;
    Cancel = false;
    // The main window closes this screen (saving it first) before it opens the teams screen.
    if (m_session.main)
        m_session.main->mnu_DMMbr_Click();
}

// ---- following the role list

void frmRoleUser::RoleListPointerChange()
{
    reloadMembers();
}

void frmRoleUser::RoleListNewRecord()
{
    if (!m_members)
        return;
    // Removes the members of the role that was current before, who would otherwise stand under the
    // new one.
    m_members->SFRecordset = Recordset();
    (void)m_members->RefreshDataSource();
}

void frmRoleUser::RoleListUndone()
{
    reloadMembers();
}

void frmRoleUser::RoleListSaved()
{
    reloadMembers();
}

// ---- saving, the main window's hooks, layout

bool frmRoleUser::SaveScreen()
{
    // Save answers true when it is refused. The role list goes first because a member is saved
    // against the current role, and a refused role leaves the members unsaved.
    if (m_gridRoles->Save())
        return true;
    return m_gridMembers->Save();
}

void frmRoleUser::gridStatusChange(grid::Grid* grid)
{
    if (m_session.main)
        m_session.main->UpdateCommandState(grid);
}

void frmRoleUser::gridExitFocus(bool& Cancel)
{
    // Skipped during a pick, and while the entry helper is handing the focus back, since that move
    // is not the user leaving the list.
    if (m_picking || m_entry.givingBack())
        return;
    const QWidget* now = QApplication::focusWidget();
    // Focus in another window means a pop-up or box has it, and the list is not really being left.
    // With no focus widget at all the save still runs.
    if (now != nullptr && now->window() != window())
        return;
    // A refused save becomes Cancel, which holds the focus in the list.
    Cancel = SaveScreen();
}

void frmRoleUser::gridEnterFocus(grid::Grid* grid)
{
    // The other list may still hold a change when its focus went to a box first (a delete
    // question): it is saved now, and keeps the focus when it cannot be.
    grid::Grid* other = grid == m_gridRoles ? m_gridMembers : m_gridRoles;
    if (m_picking)
        return;
    (void)m_entry.saveOther([other] { return other->Save(); }, *other);
}

// Pending changes are saved before the refresh, because the refresh replaces the rows. The new
// reading picks up the user filter from g_UserShowMode.
void frmRoleUser::UserShowRefresh()
{
    (void)SaveScreen();
    if (m_members)
        (void)m_members->RefreshDataSource();
}

// Sorting moves the rows, so the earlier row is found again by its key and not by its position.
// The grids are told apart by the object names given in the constructor.
void frmRoleUser::SeekAfterSort(QWidget* grid)
{
    if (grid == nullptr)
        return;
    const QString name = grid->objectName();
    if (name == QLatin1String("gridRoleList")) {
        if (m_roles->CurrentRoleMask() != 0)
            (void)m_roles->SeekRole(m_roles->CurrentRoleMask());
        return;
    }
    // A user id of 0 means that no member has been current yet, so there is nothing to look for.
    if (name != QLatin1String("gridRoleUserList") || m_CurrentUserID == 0 || !m_members)
        return;
    const ClsFields* uid = m_members->Item(QStringLiteral("F_UID"));
    const qint32 rows = m_members->Rows();
    for (qint32 row = 1; uid != nullptr && row <= rows; ++row) {
        const Variant v = uid->GetValue(row);
        if (!v.isMissing() && v.toLong().valueOr(0) == m_CurrentUserID) {
            // The first match ends the search; if the user is no longer listed, the position stays
            // where the sort left it.
            m_members->setAbsolutePosition(row);
            return;
        }
    }
}

void frmRoleUser::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveScreen();
    // Written on every close, so an earlier refusal does not linger once the screen closes
    // properly.
    m_session.navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmRoleUser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (w <= kRoleUserSmallest || h <= kRoleUserSmallest)
        return;
    // Holds back repainting until the method returns, so the two moves appear as one.
    ui::UpdatesLock lock(this);
    // Three margins are taken off: above, between and below the lists. A height of 616 gives (616
    // - 15) / 2 = 300 for the upper list; the lower one starts at 310 and gets 616 - 15 - 300 =
    // 301, so an odd pixel goes to it and the bottom margin stays 5.
    const int upper = (h - 3 * kRoleUserMargin) / 2;
    m_gridRoles->setGeometry(kRoleUserMargin, kRoleUserMargin, w - 2 * kRoleUserMargin, upper);
    m_gridMembers->setGeometry(kRoleUserMargin, kRoleUserMargin + upper + kRoleUserMargin, w - 2 * kRoleUserMargin,
                               h - 3 * kRoleUserMargin - upper);
}

void registerRoleUserScreen()
{
    ScreenFactories::add(QStringLiteral("frmRoleUser"), [](const ScreenContext& context) -> QWidget* {
        DataPort* data = context.session.g_DataCenter.get();
        proxy::DataCenter* dataCenter = data ? data->dataCenter() : nullptr;
        proxy::ManagingCenter* center =
            context.session.g_ManagingCenter ? context.session.g_ManagingCenter->managingCenter() : nullptr;
        // Both server connections are needed to build the ports; without either one no screen is
        // made and the caller gets null.
        if (dataCenter == nullptr || center == nullptr)
            return nullptr;
        std::shared_ptr<FramePort> frames = framePortOver(*dataCenter);
        std::shared_ptr<RoleAdminPort> admin = roleAdminPortOver(*center);
        std::shared_ptr<users::UserAdminPort> users = users::userAdminPortOver(*center);
        // The session holds plain references to the ports. The two empty entries at the end are
        // the pick and pop-up hooks, which selects the built-in picker and pop-ups.
        RoleUserSession session{*data, *frames, *admin, *users, context.session.g_MyInfo.get(), context.navigation,
                                &context.main, {}, {}};
        auto* screen = new frmRoleUser(session, context.clientArea);
        // The shared pointers in this function end when it returns, so the screen has to take its
        // own share of all three ports first, or its references would dangle.
        screen->keepAlive(frames);
        screen->keepAlive(admin);
        screen->keepAlive(users);
        return screen;
    });
}

} // namespace qv::manager::org
