// Every save is one server call on TBLSLQTAUTH under the condition of its key, written with whole
// numbers and the digits 0 and 1 only (no text reaches the statements). The rows are copied into a
// recordset of the data source's own shape, so a team that TBLTEAM no longer has shows an empty
// name and the company is named in the language in use, whatever TBLTEAM holds.
#include "userquotagrid.h"

#include "frmpickdepartment.h"
#include "frmusermauth.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "frmglobalmain.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "pickerrun.h"
#include "sessionports.h"

#include "userblock.h"
#include "userfields.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "recordset.h"

#include <QWidget>

namespace qv::manager::authorities {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {

const QString kQuotaTable = QStringLiteral("TBLSLQTAUTH");
// These four names are the column names of the query as well as the fields of the grid's
// recordset. A change here needs the same change in QueryUserQuotaText.
const QString kQuotaTeamID = QStringLiteral("TeamID");
const QString kQuotaTeamName = QStringLiteral("TeamName");
const QString kQuotaMngTeam = QStringLiteral("MngTeam");
const QString kQuotaMngTeamFC = QStringLiteral("MngTeamFC");

// The stamps a write puts back into the user list, in order.
constexpr const char* kQuotaStamps[] = {"MRMPSN_LOGINNAME", "F_MRMTIME", "F_MDFCOUNT", "CREATOR_LOGINNAME", "F_CREATTIME"};

// Carries the column's defined size over into the copied rows. A column missing from the answer
// gives 0.
int quotaColumnSize(const Recordset& rows, const QString& name)
{
    const int at = rows.fieldIndex(name);
    return at < 0 ? 0 : rows.field(at).definedSize;
}

// User and team together pick out one row, for example "F_UID=7 And F_TEAMID=3". Updates and
// deletions share this text.
QString quotaCondition(qint32 uid, qint32 team)
{
    return QStringLiteral("F_UID=%1 And F_TEAMID=%2").arg(uid).arg(team);
}

} // namespace

// Reads both the stored numbers and the Booleans of the grid's own fields: 1 and True count as
// set, Null as not set. The number and the Boolean are compared separately, so that either form is
// recognised.
bool QuotaFlagSet(const Variant& value)
{
    if (value.isMissing())
        return false;
    return compare(value, Variant::fromLong(1)) == CompareResult::Equal
        || compare(value, Variant::fromBoolean(true)) == CompareResult::Equal;
}

// The left join keeps rows whose team is gone from TBLTEAM, so that they can still be seen and
// deleted. Sorting by team id puts the company, with its id of -1, before the teams.
QString QueryUserQuotaText(qint32 uid)
{
    return QStringLiteral("Select TBLSLQTAUTH.F_TEAMID As TeamID,TBLTEAM.F_TEAMNAME As TeamName,"
                          "TBLSLQTAUTH.F_MNGTEAM As MngTeam,TBLSLQTAUTH.F_MNGTEAMFC As MngTeamFC "
                          "From TBLSLQTAUTH Left Join TBLTEAM On TBLSLQTAUTH.F_TEAMID=TBLTEAM.F_TEAMID "
                          "Where TBLSLQTAUTH.F_UID=%1 Order By TBLSLQTAUTH.F_TEAMID Asc")
        .arg(uid);
}

// Only listens to the grid from here on. The recordset does not exist until InitUserQuotaGrid,
// which is why other methods test m_rs first.
UserQuotaGrid::UserQuotaGrid(UserQuotaSession session, UserQuotaHost& host, grid::Grid& grid)
    : m_session(std::move(session)), m_host(host), m_grid(grid)
{
    m_grid.addListener(this);
}

UserQuotaGrid::~UserQuotaGrid()
{
    m_grid.removeListener(this);
    // The grid holds a plain pointer to the recordset, so it must let go before the recordset is
    // destroyed with this object.
    m_grid.setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
}

// Can be called again: each call reads the rights anew and replaces the recordset. Adding,
// deleting and changing are switched together by one bit.
void UserQuotaGrid::InitUserQuotaGrid()
{
    // No rights at hand, or a failed answer, leaves 0, and the grid can then only be read.
    m_modules = 0;
    if (m_session.rights != nullptr) {
        const Result<qint32> modules = m_session.rights->ModuleAuthorities();
        if (modules.ok())
            m_modules = modules.value();
        else
            MdlProcess::ReportError(modules.error());
    }
    const bool editing = (m_modules & users::kUserRightManage) != 0;
    m_grid.setEditAddNew(editing);
    m_grid.setEditDelete(editing);
    m_grid.setEditModify(editing);
    m_grid.setEditCopy(false);
    m_grid.setEnableSortOrder(false);

    // The grid and this listener leave the old recordset before the new one takes its place and
    // frees it.
    m_grid.setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
    m_rs = std::make_unique<datasource::ClsRecordset>();
    // In this mode the rows come from the listener. The fields must be defined and the listener
    // added before InitDataSource, which leads through DataSourceInitUser to the query.
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    DefineUserQuotaFields();
    m_rs->addListener(this);
    LoadUserQuotaGridStyle();
    (void)m_rs->InitDataSource();
    m_grid.InitDisplay();
}

void UserQuotaGrid::DefineUserQuotaFields()
{
    const std::pair<const QString*, datasource::Enum_FieldType> fields[] = {
        {&kQuotaTeamID, datasource::Enum_FieldType::F_Numeral},
        {&kQuotaTeamName, datasource::Enum_FieldType::F_Text},
        {&kQuotaMngTeam, datasource::Enum_FieldType::F_Boolean},
        {&kQuotaMngTeamFC, datasource::Enum_FieldType::F_Boolean}};
    for (const auto& [name, type] : fields) {
        datasource::ClsFields* field = m_rs->Add(*name);
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = type;
        field->NumType = datasource::Enum_NumType::N_Integer;
        field->EnableNull = true;
        // The addresses are compared, not the texts, which works because the table above holds
        // pointers to these same constants. The name cannot be typed in: it comes with the picked
        // team.
        field->Edit = name != &kQuotaTeamName;
    }
}

void UserQuotaGrid::LoadUserQuotaGridStyle()
{
    applyAdminGridFonts(m_grid);
    m_grid.setUserCommandsAutoSize(true);

    auto& commands = m_grid.GridUserCommands();
    // Emptied first, so that a second set-up does not add the command twice.
    commands.Clear();
    (void)commands.Add(QStringLiteral("ShowUserAAuth"), AdminTexts::text(211), controls::UserCommandStyle::CaptionBar);

    // Field, text number and width of each column. The team id and the forecast flag get no title,
    // yet they stay in the recordset: the id forms the condition of a save, and the flag is
    // written back unchanged.
    const std::tuple<const QString*, int, qint16> titles[] = {{&kQuotaTeamName, 206, 100}, {&kQuotaMngTeam, 207, 250}};
    for (const auto& [name, text, width] : titles) {
        if (const auto title = m_grid.GridTitles().Add(*name)) {
            title->DisplayName = AdminTexts::text(text);
            title->Width = width;
        }
    }
    m_grid.setGridRecordset(m_rs.get());
}

// Gives the id in the user list's current row. It answers false for no list, no rows, a Null or a
// value that is no whole number, and then leaves uid untouched. Callers take false as "nothing to
// read or write".
bool UserQuotaGrid::currentUser(qint32& uid) const
{
    datasource::ClsRecordset* list = m_host.rsSaleUserList();
    if (list == nullptr || list->Rows() < 1)
        return false;
    const datasource::ClsFields* field = list->Item(QStringLiteral("F_UID"));
    const Variant value = field ? field->GetValue(0) : Variant();
    if (value.isMissing())
        return false;
    const Result<qint32> id = value.toLong();
    if (!id.ok())
        return false;
    uid = id.value();
    return true;
}

// Both the first load and each refresh end here. Every way out after the first test sets
// SFRecordset, so the rows of the previous user do not remain.
void UserQuotaGrid::QueryUserQuotaRS()
{
    if (!m_rs)
        return;
    qint32 uid = 0;
    if (!currentUser(uid)) {
        m_rs->SFRecordset = Recordset();
        return;
    }
    Recordset stored;
    // A negative answer is a failure; a user without rows is not one, and gives an empty grid.
    if (m_session.data.OpenRecordsetByString(stored, QueryUserQuotaText(uid)) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        // No rows rather than the last user's: they would be saved under this user's id.
        m_rs->SFRecordset = Recordset();
        return;
    }
    // The flags become Booleans here, whatever type the server sends, to match the fields defined
    // for the grid.
    Recordset rows({FieldInfo{kQuotaTeamID, VarType::Long, quotaColumnSize(stored, kQuotaTeamID), true},
                    FieldInfo{kQuotaTeamName, VarType::String, quotaColumnSize(stored, kQuotaTeamName), true},
                    FieldInfo{kQuotaMngTeam, VarType::Boolean, 2, true},
                    FieldInfo{kQuotaMngTeamFC, VarType::Boolean, 2, true}});
    const int team = stored.fieldIndex(kQuotaTeamID);
    const int name = stored.fieldIndex(kQuotaTeamName);
    const int quota = stored.fieldIndex(kQuotaMngTeam);
    const int forecast = stored.fieldIndex(kQuotaMngTeamFC);
    Status added;
    // Stops at the first row that cannot be added. The error is reported after the loop and the
    // rows copied so far are dropped.
    for (int row = 0; added.ok() && row < stored.recordCount(); ++row) {
        const Variant id = stored.value(row, team);
        const Variant teamName = stored.value(row, name);
        // A missing or unreadable id counts as 0, which is not the company's id.
        const bool company = id.toLong().valueOr(0) == kCompanyTeam;
        added = rows.appendRow({id,
                                Variant::fromString(company ? AdminTexts::text(205)
                                                            : (teamName.isMissing() ? QString() : teamName.displayText())),
                                Variant::fromBoolean(QuotaFlagSet(stored.value(row, quota))),
                                Variant::fromBoolean(QuotaFlagSet(stored.value(row, forecast)))});
    }
    stored.close();
    if (!added.ok()) {
        MdlProcess::ReportError(QStringLiteral("QueryUserQuotaRS"), qint32(added.error().number),
                                added.error().description);
        m_rs->SFRecordset = Recordset();
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

// To be called when the user list moves to another row. The refresh comes back through
// DataSourceRefreshUser and reads the rows of the user who is then current.
void UserQuotaGrid::FollowCurrentUser()
{
    if (m_rs)
        (void)m_rs->RefreshDataSource();
}

// Turns the pending state of the current row into at most one statement. With no user, no team or
// nothing to save it answers E_Succeed without a call. E_Defeat is kept for a write the server
// refused.
qint32 UserQuotaGrid::TransactUserQuotaRecord()
{
    if (!m_rs)
        return qint32(Enum_EditRecord::E_Succeed);
    const Enum_EditStatus status = m_rs->EditStatus();
    // A row changed and then deleted needs only the deletion; its change is not written first.
    const bool deleting = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const int q = QuotaFlagSet(m_rs->Item(kQuotaMngTeam)->GetValue(0)) ? 1 : 0;
    const int f = QuotaFlagSet(m_rs->Item(kQuotaMngTeamFC)->GetValue(0)) ? 1 : 0;
    qint32 uid = 0;
    // GetValue(0) speaks of the current row, so the id of a deleted row is asked for separately.
    const Variant teamValue = deleting ? m_rs->GetDeleteValue(kQuotaTeamID) : m_rs->Item(kQuotaTeamID)->GetValue(0);
    if (!currentUser(uid) || teamValue.isMissing())
        return qint32(Enum_EditRecord::E_Succeed);
    const Result<qint32> team = teamValue.toLong();
    if (!team.ok())
        return qint32(Enum_EditRecord::E_Succeed);

    DataPort& data = m_session.data;
    qint32 answer = 0;
    switch (status) {
    case Enum_EditStatus::E_AddNew:
        // Each flag is used twice through its repeated place marker. User 7, team 6 and no ticks
        // give "7,6,0,0,0,0".
        answer = data.Insert(kQuotaTable, QStringLiteral("F_UID,F_TEAMID,F_MNGTEAM,F_MNGALLMEMBER,F_MNGTEAMFC,F_MNGALLMBFC"),
                             QStringLiteral("%1,%2,%3,%3,%4,%4").arg(uid).arg(team.value()).arg(q).arg(f), QString());
        break;
    case Enum_EditStatus::E_Modify:
        // Both pairs are written even if only the tick changed. A stored forecast flag of 1 is
        // thus sent back as 1,1.
        answer = data.Update(kQuotaTable,
                             QStringLiteral("F_MNGTEAM=%1,F_MNGALLMEMBER=%1,F_MNGTEAMFC=%2,F_MNGALLMBFC=%2").arg(q).arg(f),
                             QString(), quotaCondition(uid, team.value()));
        break;
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete:
        answer = data.Delete(kQuotaTable, quotaCondition(uid, team.value()));
        break;
    default:
        return qint32(Enum_EditRecord::E_Succeed);
    }
    // Leaves before the stamps are read. The row stays pending and can be saved again.
    if (answer < 0) {
        MdlProcess::ReportError(data.errInfo());
        return qint32(Enum_EditRecord::E_Defeat);
    }
    refreshStamps(uid);
    return qint32(Enum_EditRecord::E_Succeed);
}

// Copies what the server noted about the last change into the user list's current row, so the list
// is up to date without a full reload. It returns nothing, because a failure here must not make a
// finished write look failed.
void UserQuotaGrid::refreshStamps(qint32 uid)
{
    // The row is written: whatever goes wrong from here is shown, and the save stands.
    Recordset stamps;
    if (m_session.data.OpenRecordsetByString(stamps, users::UserReadBackText(uid)) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    datasource::ClsRecordset* list = m_host.rsSaleUserList();
    if (list == nullptr || stamps.recordCount() < 1)
        return;
    for (const char* name : kQuotaStamps) {
        const Variant value = stamps.value(QString::fromLatin1(name));
        // A Null stamp leaves the list's value as it is.
        if (value.isMissing())
            continue;
        // SetValue answers true when it refuses. The first refusal ends the loop, so stamps
        // earlier in the order stay written and later ones are not tried.
        datasource::ClsFields* field = list->Item(QString::fromLatin1(name));
        // The user list reports its own refusal.
        if (field == nullptr || field->SetValue(value))
            break;
    }
    stamps.close();
}

// Runs while NewRecord is still under way. The picker fills the new row, or the row is taken back
// if the pick was called off.
void UserQuotaGrid::pickTeam()
{
    // Kept for comparison after the dialog, during which the grid may be set up again and m_rs
    // replaced.
    datasource::ClsRecordset* rs = m_rs.get();
    NavigationState& nav = m_session.navigation;
    // Starts a new pick before the dialog opens, so that the cancel flag read below belongs to
    // this pick.
    nav.startPick();
    // Tells ExitFocus that the focus has only gone to the picker. Without it, a row still lacking
    // its team would be put to the save test.
    m_picking = true;
    if (m_session.pickTeam) {
        m_session.pickTeam(*rs);
    } else {
        QWidget* main = m_session.mainWindow ? m_session.mainWindow : m_grid.window();
        frmPickDepartment picker(m_session.data, nav, main);
        // The row's recordset is handed over before the picker is set up and run, as that is where
        // the picked team goes.
        picker.rsParent = rs;
        picker.LoadUserQuotaStyle();
        runCentred(picker, main, m_session.runDialog);
    }
    m_picking = false;
    if (rs != m_rs.get())
        return; // the grid was set up again meanwhile
    if (nav.g_PickCancelled)
        (void)rs->UndoRecord();
}

void UserQuotaGrid::ShowUserAAuth()
{
    QWidget* other = m_host.gridUserAAuth();
    // The order counts: with no other grid to show, the save test is not run at all.
    if (other == nullptr || m_host.SavePendingEdits())
        return;
    m_grid.hide();
    other->show();
}

void UserQuotaGrid::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("ShowUserAAuth"))
        ShowUserAAuth();
}

void UserQuotaGrid::GridStatusChange()
{
    if (m_session.commandState)
        m_session.commandState(&m_grid);
}

void UserQuotaGrid::ExitFocus(bool& Cancel)
{
    // While a team is being picked, Cancel keeps the value the caller gave it.
    if (!m_picking)
        Cancel = m_host.SavePendingEdits();
}

void UserQuotaGrid::DataSourceInitUser(const QString&, const QString&)
{
    QueryUserQuotaRS();
}

void UserQuotaGrid::DataSourceRefreshUser(const QString&, const QString&)
{
    QueryUserQuotaRS();
}

void UserQuotaGrid::NewRecordAfter()
{
    pickTeam();
}

void UserQuotaGrid::DeleteRecordBefore(bool& Cancel)
{
    // Cancel is only ever raised here, so a refusal set by another listener is not undone.
    if (!confirmDeletion())
        Cancel = true;
}

void UserQuotaGrid::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The number becomes the recordset's own answer. E_Defeat keeps the row pending, E_Succeed
    // ends the edit.
    Update_Succeed = Enum_EditRecord(TransactUserQuotaRecord());
}

namespace {

// The grid as the user authorities screen holds it: the screen's user list, save test and grid
// swap, its sessions and its main window.
class QuotaOnScreen final : public LowerGrid, private UserQuotaHost {
public:
    // The unit gets this object as its host while it is still being built. That works because the
    // unit's constructor only stores the reference and makes no call on it.
    QuotaOnScreen(frmUserMAuth& screen, grid::Grid& grid) : m_screen(screen), m_unit(sessionOf(screen), *this, grid) {}
    void SetUp() override { m_unit.InitUserQuotaGrid(); }
    [[nodiscard]] datasource::ClsRecordset* DataSource() const override { return m_unit.rsSaleUserQuota(); }

private:
    static UserQuotaSession sessionOf(frmUserMAuth& screen)
    {
        UserQuotaSession session(screen.dataCenter(), screen.navigation());
        session.rights = screen.block().session().rights;
        // Without a main window these three stay unset: the picker then takes the grid's window as
        // its parent, and changes of the grid's status are not passed on.
        if (frmGlobalMain* main = screen.mainWindow()) {
            session.mainWindow = main;
            session.runDialog = [main](QDialog& dialog) { main->runDialog(dialog); };
            session.commandState = [main](grid::Grid* grid) { main->UpdateCommandState(grid); };
        }
        return session;
    }
    datasource::ClsRecordset* rsSaleUserList() override { return m_screen.rsSaleUserList(); }
    bool SavePendingEdits() override { return m_screen.SavePendingEdits(); }
    // No grid to swap with, so the ShowUserAAuth command ends at once on this screen and does not
    // ask for a save.
    QWidget* gridUserAAuth() override { return nullptr; }

    frmUserMAuth& m_screen;
    UserQuotaGrid m_unit;
};

} // namespace

// Hands the screen a function that builds this grid, so the screen needs to know only LowerGrid.
// The caller owns the object it gets and sets it up through SetUp.
void plugUserQuotaGrid()
{
    frmUserMAuth::plugQuotaGrid([](frmUserMAuth& screen, grid::Grid& grid) -> std::unique_ptr<LowerGrid> {
        return std::make_unique<QuotaOnScreen>(screen, grid);
    });
}

} // namespace qv::manager::authorities
