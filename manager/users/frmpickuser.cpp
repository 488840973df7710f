// The six styles differ only in data (kStyles); one loader routine reads the table. The list is
// the picker's own detached data source, filled by QueryPickUsers, so that a pick of several can
// hand that data source itself to the opener.
#include "frmpickuser.h"

#include "frmpickntuser.h"
#include "pickerrun.h"
#include "userblock.h"
#include "usersave.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "modalrun.h"
#include "recordset.h"
#include "twipsscale.h"
#include "updateslock.h"

namespace qv::manager::users {

using datasource::Enum_EditStatus;

namespace {

// Twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so the dialog is 7320 / 15 = 488 by 3360
// / 15 = 224 pixels.
constexpr int kPickUserWidth = 7320;
constexpr int kPickUserHeight = 3360;
constexpr qint32 kPickUserCommandsWidth = 840;

// Entries must stand in the order of their style numbers, because pickUserStyle uses the number as
// the index. Columns follow PickUserStyleDef: style, loader, caption, newWithManage, domainColumn,
// loginButton, multiSelect, duplicateSource.
constexpr PickUserStyleDef kStyles[] = {
    {kPickTeamHead, "LoadContactionStyle", 1002, false, true, false, false, nullptr},
    {kPickTeamMembers, "LoadDMMbrStyle", 1003, true, true, true, true, "Pick User(DMMbrStyle)"},
    {kPickRoleMembers, "LoadRoleUserStyle", 1003, true, true, true, true, "Pick User(RoleUserStyle)"},
    {kPickAuditors, "LoadAuditUserStyle", 1003, false, false, false, true, "Pick User(AuditUsersStyle)"},
    {kPickAuditUsers, "LoadAuditAssignUserStyle", 1003, false, false, false, true, "Pick User(AuditAssignUsersStyle)"},
    {kPickLeader, "LoadLeaderStyle", 1003, true, true, true, true, nullptr},
};

struct ListField {
    const char* name;
    bool number;
};
// The same eight names, in the same order, as the select in QueryPickUsersText; a field added to
// one belongs in the other. F_UID is the only number.
constexpr ListField kListFields[] = {{"F_USURNAME", false},   {"F_UGIVENNAME", false}, {"F_UPREFIX", false},
                                     {"F_UJOBTITLE", false},  {"F_UDUTY", false},      {"F_ULOGINNAME", false},
                                     {"F_NTDOMAIN", false},   {"F_UID", true}};

struct ListColumn {
    const char* name;
    int text;
    qint16 width;
};
// F_UID has no column: the picks read it from the data source, the administrator does not see it.
constexpr ListColumn kPickUserColumns[] = {
    {"F_ULOGINNAME", 301, 80}, {"F_NTDOMAIN", 300, 80},   {"F_USURNAME", 304, 60}, {"F_UGIVENNAME", 305, 60},
    {"F_UPREFIX", 303, 60},    {"F_UJOBTITLE", 307, 100}, {"F_UDUTY", 308, 160}};

// The fields a member pick copies, in order (the auditor styles leave the domain alone).
constexpr const char* kCopied[] = {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX",    "F_UJOBTITLE",
                                   "F_UDUTY",    "F_ULOGINNAME", "F_NTDOMAIN",   "F_UID"};

const QString kPickSource = QStringLiteral("gridNewUser_UserCommand");

// A missing value becomes an empty string, so that pickHead can join the parts without testing
// each one.
QString textOf(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

} // namespace

// An out-of-range number is clamped rather than refused: -1 gives style 0 and 9 gives style 5, so
// the reference returned is valid for any input.
const PickUserStyleDef& pickUserStyle(qint32 style)
{
    return kStyles[qBound<qint32>(0, style, qint32(std::size(kStyles)) - 1)];
}

// Modes 1 and 2 narrow the list by F_ISACTIVE; any other number, not just 0, lists active and
// deactivated users alike. F_UID>0 stands in all three filters, which keeps user 0 from being
// picked.
QString QueryPickUsersText(qint32 userShowMode)
{
    QString filter = QStringLiteral(" Where F_UID>0 ");
    if (userShowMode == 1)
        filter = QStringLiteral(" Where F_UID>0 And F_ISACTIVE=1 ");
    else if (userShowMode == 2)
        filter = QStringLiteral(" Where F_UID>0 And F_ISACTIVE=0 ");
    return QStringLiteral("Select F_USURNAME,F_UGIVENNAME,F_UPREFIX,F_UJOBTITLE,F_UDUTY,F_ULOGINNAME,F_NTDOMAIN,F_UID")
        + QStringLiteral(" From TblUser ") + filter + QStringLiteral(" Order By F_ULOGINNAME ASC");
}

frmPickUser::frmPickUser(PickUserSession session, QWidget* parent) : QDialog(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmPickUser"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kPickUserWidth), ui::twipsToPixels(kPickUserHeight));
    setWindowTitle(QStringLiteral("添加用户"));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridNewUser"));
    m_grid->setCaption(QStringLiteral("Users"));
    m_grid->setEditDelete(false);
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kPickUserCommandsWidth);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    // Without a rights port, or when it answers with an error, m_modules stays 0 and canManage
    // says no: the picker still works, but without "New".
    if (m_session.rights != nullptr) {
        const Result<qint32> modules = m_session.rights->ModuleAuthorities();
        if (modules.ok())
            m_modules = modules.value();
        else
            MdlProcess::ReportError(modules.error());
    }
    // Painting stays off while a loader builds the grid; the first showEvent turns it on again.
    setUpdatesEnabled(false);
}

// The data source can outlive the dialog, since a pick of several leaves a share of it in
// g_PickedRows; it must not keep a listener that is gone. The grid is unbound here because, as a
// child widget, it is deleted only after m_rs has been released.
frmPickUser::~frmPickUser()
{
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
}

bool frmPickUser::canManage() const
{
    return (m_modules & kUserManage) != 0;
}

// Runs once per dialog, however many loaders are called: a second run would wipe the pick result.
// The opener's ids are a snapshot taken here, so rsParent has to be set before the loader, and
// rows added to it later are unknown to the duplicate check in pickMembers.
void frmPickUser::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // The placeholder makes the index equal the row number, as rows count from 1: an opener
    // listing users 7 and 9 gives {0, 7, 9}.
    m_ParentUIDs = {0};
    if (rsParent != nullptr) {
        const qint32 rows = rsParent->Rows();
        const datasource::ClsFields* uid = rsParent->Item(QStringLiteral("F_UID"));
        for (qint32 row = 1; row <= rows; ++row) {
            const Variant v = uid ? uid->GetValue(row) : Variant();
            const Result<qint32> id = v.isMissing() ? Result<qint32>(0) : v.toLong();
            // A row without a readable id still takes its place as 0, which keeps the later rows
            // aligned. It matches no listed user, as the select leaves out ids below 1.
            m_ParentUIDs << (id.ok() ? id.value() : 0);
        }
    }
    NavigationState& nav = m_session.navigation;
    nav.g_PickedRows.reset();
    nav.g_PickDone = false;
    nav.g_PickSeveral = false;
    nav.g_PickCancelled = false;
    m_Activated = false;
}

void frmPickUser::LoadContactionStyle()
{
    loadStyle(kPickTeamHead);
}
void frmPickUser::LoadDMMbrStyle()
{
    loadStyle(kPickTeamMembers);
}
void frmPickUser::LoadRoleUserStyle()
{
    loadStyle(kPickRoleMembers);
}
void frmPickUser::LoadAuditUserStyle()
{
    loadStyle(kPickAuditors);
}
void frmPickUser::LoadAuditAssignUserStyle()
{
    loadStyle(kPickAuditUsers);
}
void frmPickUser::LoadLeaderStyle()
{
    loadStyle(kPickLeader);
}

// Builds the list in a fixed order: data source and fields, then commands and titles, then the
// grid is bound and the rows are read. The style number is kept in m_Style, which later decides
// what Pick writes.
void frmPickUser::loadStyle(qint32 style)
{
    // The grid's first use loads the dialog: the opener's users are noted, the result cleared.
    Load();
    const PickUserStyleDef& def = pickUserStyle(style);
    applyAdminGridFonts(*m_grid);

    m_Style = def.style;
    setWindowTitle(AdminTexts::text(def.caption));
    m_grid->setCaption(AdminTexts::text(900));
    // One flag governs both the "New" command and the grid's own adding of rows, so the two cannot
    // disagree: the style must allow it and the administrator must hold user management.
    const bool adding = def.newWithManage && canManage();
    m_grid->setEditAddNew(adding);
    m_grid->setEditDelete(false);
    m_grid->setEditModify(false);
    m_grid->setEditCopy(false);
    m_grid->setMultiSelect(def.multiSelect);

    // The grid holds a plain pointer to the data source, so it is unbound before the assignment
    // below can release the old one.
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
    m_rs = std::make_shared<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    for (const ListField& f : kListFields) {
        datasource::ClsFields* field = m_rs->Add(QString::fromLatin1(f.name));
        if (field == nullptr)
            continue; // reported by the data source
        if (f.number) {
            field->FieldType = datasource::Enum_FieldType::F_Numeral;
            field->NumType = datasource::Enum_NumType::N_Integer;
        } else {
            field->FieldType = datasource::Enum_FieldType::F_Text;
        }
    }
    // Listening starts before InitDataSource, so that its request for rows reaches
    // DataSourceInitUser and from there QueryPickUsers.
    m_rs->addListener(this);

    auto& commands = m_grid->GridUserCommands();
    (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
    if (adding)
        (void)commands.Add(QStringLiteral("New"), AdminTexts::text(10), controls::UserCommandStyle::CommandBarLeft);
    (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);

    auto& titles = m_grid->GridTitles();
    for (const ListColumn& column : kPickUserColumns) {
        const QString name = QString::fromLatin1(column.name);
        // Only the column is left out; the field stays in the data source and is still read by the
        // select.
        if (!def.domainColumn && name == QLatin1String("F_NTDOMAIN"))
            continue;
        const auto title = titles.Add(name);
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(column.text);
        // The job title takes over most of the missing domain column's room: 80 goes and 60 comes
        // back, so the designed widths add up to 580 instead of 600.
        title->Width = (!def.domainColumn && name == QLatin1String("F_UJOBTITLE")) ? 160 : column.width;
        if (def.loginButton && name == QLatin1String("F_ULOGINNAME")) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = 0;
        }
    }
    // A title longer than its designed width (in either language) is shown whole.
    widenCutTitles(*m_grid);
    m_grid->setGridRecordset(m_rs.get());
    (void)m_rs->InitDataSource();
    m_grid->InitDisplay();
}

// The rows are read into a local recordset and moved into the list only on success; a negative
// answer is reported and leaves the old rows in place.
void frmPickUser::QueryPickUsers()
{
    if (!m_rs)
        return;
    Recordset rows;
    if (m_session.data.OpenRecordsetByString(rows, QueryPickUsersText(m_session.navigation.g_UserShowMode)) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

// Row 0 means the current row, while real rows count from 1. A missing data source or field gives
// an empty Variant, which callers treat like a missing value.
Variant frmPickUser::current(const char* field) const
{
    const datasource::ClsFields* f = m_rs ? m_rs->Item(QString::fromLatin1(field)) : nullptr;
    return f ? f->GetValue(0) : Variant();
}

bool frmPickUser::Pick()
{
    if (rsParent == nullptr || !m_rs)
        return false;
    m_written.clear();
    // Only these two styles save a new row here, before the opener is touched; the member styles
    // save any pending edit themselves in pickMembers.
    if ((m_Style == kPickTeamHead || m_Style == kPickLeader) && !saveNewRow())
        return false;
    // Noted before the first write, because writing may change the opener's edit status and
    // undoWrites has to restore it.
    m_parentStatusBefore = rsParent->EditStatus();
    switch (m_Style) {
    case kPickTeamHead:
        return pickHead();
    case kPickLeader:
        return pickLeader();
    case kPickTeamMembers:
    case kPickRoleMembers:
    case kPickAuditors:
    case kPickAuditUsers:
        return pickMembers();
    default:
        return false;
    }
}

bool frmPickUser::saveNewRow()
{
    // A user made in the picker and not yet saved has no number to pick: he is saved first and
    // stays the current row after the list is read again.
    if (m_rs->EditStatus() != Enum_EditStatus::E_AddNew)
        return true;
    // Reset so that the number of a user saved earlier is not taken for this one. The save started
    // by the grid runs through TransactUserRecord, which hands out this field's address for the
    // new number.
    m_newUserId = -1;
    // Save answers true when it was refused, the reverse of this method's own result.
    if (m_grid->Save())
        return false;
    if (m_newUserId <= 0)
        return true;
    const datasource::ClsFields* uid = m_rs->Item(QStringLiteral("F_UID"));
    // Reading the list again can move the current row, so the new user is looked up by number. If
    // he was saved as 42 and the filter leaves 42 out, the loop ends without a match and the pick
    // is refused.
    for (qint32 row = 1; uid && row <= m_rs->Rows(); ++row) {
        const Result<qint32> id = uid->GetValue(row).toLong();
        if (id.ok() && id.value() == m_newUserId) {
            m_rs->setAbsolutePosition(row);
            return true;
        }
    }
    // Not listed under the filter: no other user is picked in his place.
    return false;
}

bool frmPickUser::pickHead()
{
    if (m_rs->Rows() < 1) {
        MdlProcess::ReportError(kPickSource, -1, AdminTexts::text(1900));
        return false;
    }
    const Variant uid = current("F_UID");
    if (!uid.isMissing() && !write(QStringLiteral("F_TEAMHEADID"), uid, true))
        return false;
    // Builds login(surname given name): login "ab", surname "C" and given name "D" give "ab(C D)".
    // Missing parts leave their place empty, so a login alone gives "ab( )".
    const QString head = textOf(current("F_ULOGINNAME")) + QLatin1Char('(') + textOf(current("F_USURNAME"))
        + QLatin1Char(' ') + textOf(current("F_UGIVENNAME")) + QLatin1Char(')');
    if (!write(QStringLiteral("F_TEAMHEADNAME"), Variant::fromString(head), false))
        return false;
    finish();
    return true;
}

// Two ways out: several selected rows are handed over as a whole list and nothing is copied into
// the opener's row, while otherwise the current row is checked against the opener's users and
// copied field by field.
bool frmPickUser::pickMembers()
{
    if (m_grid->Save())
        return false; // the pending edit could not be saved
    if (m_rs->Rows() < 1) {
        MdlProcess::ReportError(kPickSource, -1, AdminTexts::text(1900));
        return false;
    }
    NavigationState& nav = m_session.navigation;
    qint32 selected = 0;
    for (qint32 row = 1; row <= m_rs->Rows(); ++row)
        if (m_rs->GetSelectRow(row))
            ++selected;
    // With no row or one row selected the flag is left alone, and the single pick below works on
    // the current row.
    if (selected >= 2)
        nav.g_PickSeveral = true;
    if (nav.g_PickSeveral) {
        // Shares ownership, so the rows survive this dialog. The duplicate check below covers a
        // single pick only; whoever reads the list has to deal with users already present.
        nav.g_PickedRows = m_rs;
        nav.g_PickDone = true;
        nav.g_PickCancelled = false;
        finish();
        return true;
    }
    const PickUserStyleDef& def = pickUserStyle(m_Style);
    const Variant uid = current("F_UID");
    if (!uid.isMissing()) {
        const Result<qint32> id = uid.toLong();
        // The search starts at 1 to skip the placeholder. With {0, 7, 9}, picking 9 finds index 2
        // and is refused; picking 8 gives -1 and goes on.
        if (id.ok() && m_ParentUIDs.indexOf(id.value(), 1) > 0) {
            MdlProcess::ReportError(QString::fromLatin1(def.duplicateSource), -1, AdminTexts::text(4000));
            return false;
        }
    }
    for (const char* name : kCopied) {
        if (!def.domainColumn && qstrcmp(name, "F_NTDOMAIN") == 0)
            continue;
        const Variant v = current(name);
        // A missing value is skipped, not written as empty: the opener's field keeps what it had.
        if (v.isMissing())
            continue;
        if (!write(QString::fromLatin1(name), v, false))
            return false;
    }
    // Set only after the last field was accepted; done reads this flag to tell a completed pick
    // from a cancelled one.
    nav.g_PickDone = true;
    nav.g_PickCancelled = false;
    finish();
    return true;
}

bool frmPickUser::pickLeader()
{
    if (m_rs->Rows() < 1) {
        MdlProcess::ReportError(kPickSource, -1, AdminTexts::text(1900));
        return false;
    }
    const Variant uid = current("F_UID");
    if (!uid.isMissing() && !write(QStringLiteral("F_LEADERID"), uid, false))
        return false;
    const Variant login = current("F_ULOGINNAME");
    if (!login.isMissing() && !write(QStringLiteral("LEADER_LOGINNAME"), login, false))
        return false;
    finish();
    return true;
}

// Each step of a pick goes through here, which is what makes it all or nothing: an unknown field
// or a refusal first takes back the earlier writes, so callers only need to return false.
bool frmPickUser::write(const QString& field, const Variant& value, bool throughModify)
{
    datasource::ClsFields* target = rsParent->Item(field);
    if (target == nullptr) {
        undoWrites();
        return false;
    }
    const Variant before = target->GetValue(0);
    // Modify and SetValue both answer true for a refusal.
    const bool refused = throughModify ? rsParent->Modify(field, value) : target->SetValue(value);
    if (refused) {
        undoWrites();
        return false;
    }
    // Noted only once the value was accepted, so undoWrites does not touch the refused field.
    m_written << Written{field, before};
    return true;
}

void frmPickUser::undoWrites()
{
    // Newest first, so that a field written twice ends with its value from before the pick.
    for (auto it = m_written.crbegin(); it != m_written.crend(); ++it)
        if (datasource::ClsFields* field = rsParent->Item(it->field))
            (void)field->SetValue(it->before);
    m_written.clear();
    // Restored last, since putting the values back goes through SetValue, which may change the
    // status as well.
    if (rsParent->EditStatus() != m_parentStatusBefore)
        rsParent->setEditStatus(m_parentStatusBefore);
}

// Marks an unchanged opener row as modified so that the pick counts as an edit to be saved; a row
// being added keeps its add-new status. accept then leads into done, where the grid is saved once
// more before the dialog closes.
void frmPickUser::finish()
{
    const Enum_EditStatus status = rsParent->EditStatus();
    if (status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Default)
        rsParent->setEditStatus(Enum_EditStatus::E_Modify);
    accept();
}

void frmPickUser::NewUser()
{
    if (m_rs)
        (void)m_rs->NewRecord();
}

// Works only on a row still being added, so the login of a saved user cannot be replaced from
// here. The nested picker writes into this list's new row and reports through the same navigation
// state that this picker's opener reads.
void frmPickUser::PickAccount()
{
    if (!m_rs || m_rs->EditStatus() != Enum_EditStatus::E_AddNew)
        return;
    {
        // The inner block ends the nested picker, which holds a plain pointer to m_rs, before its
        // result is acted on.
        frmPickNTUser picker(m_session.admin, m_session.navigation, this);
        picker.rsParent = m_rs.get();
        picker.Load();
        const QWidget* main = m_session.mainWindow ? m_session.mainWindow : parentWidget();
        runCentred(picker, main, m_session.runDialog);
    }
    NavigationState& nav = m_session.navigation;
    // Nothing picked: the new row is dropped again rather than left half made.
    if (!nav.g_PickDone)
        (void)m_rs->UndoRecord();
    else if (nav.g_PickSeveral)
        AddUsersFromAccounts(nav, m_session.admin, m_rs.get(), [this] { QueryPickUsers(); });
    // One account: written into the new row, which is saved like any new row.
}

qint32 frmPickUser::TransactUserRecord()
{
    UserSaveOptions options = UserSaveOptions::userPicker();
    options.pendingNewUserId = &m_newUserId;
    // The namespace is spelled out because the bare name would find this member function, which
    // takes no arguments.
    return users::TransactUserRecord(UserSaveContext{*m_rs, m_session.admin, m_session.data, m_session.navigation},
                                     options);
}

// Any name other than "Pick" and "New" closes the dialog; reject goes through done and so still
// tries to save a pending edit.
void frmPickUser::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("Pick"))
        (void)Pick();
    else if (Name == QLatin1String("New"))
        NewUser();
    else
        reject();
}

void frmPickUser::DblClick()
{
    (void)Pick();
}

void frmPickUser::Button(const QString& FieldName, controls::Rect&)
{
    if (FieldName.compare(QLatin1String("F_ULOGINNAME"), Qt::CaseInsensitive) == 0)
        PickAccount();
}

void frmPickUser::done(int result)
{
    // Query-unload: a pending edit (a new user above all) that cannot be saved keeps it open.
    if (m_grid->Save())
        return;
    // Unload: without a completed pick the opener reads a cancellation. After a nested account
    // pick g_PickDone is already true and the result is left as that picker set it.
    NavigationState& nav = m_session.navigation;
    // The flags are changed only when no pick was completed; after a completed one the opener
    // still needs g_PickSeveral and g_PickedRows as they are.
    if (!nav.g_PickDone) {
        nav.g_PickCancelled = true;
        nav.g_PickDone = false;
        nav.g_PickSeveral = false;
    }
    QDialog::done(result);
}

void frmPickUser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(0, 0, width(), height());
}

void frmPickUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show turns painting on; the flag keeps later shows from interfering with an
    // updates lock.
    if (!m_Activated) {
        m_Activated = true;
        setUpdatesEnabled(true);
    }
}

// The condition and order passed in are ignored: the filter comes from g_UserShowMode and the
// order is fixed in the select.
void frmPickUser::DataSourceInitUser(const QString&, const QString&)
{
    QueryPickUsers();
}

void frmPickUser::DataSourceRefreshUser(const QString&, const QString&)
{
    QueryPickUsers();
}

// Cancel is only ever set to true here; a confirmed deletion leaves the caller's value as it came.
void frmPickUser::DeleteRecordBefore(bool& Cancel)
{
    if (!confirmDeletion())
        Cancel = true;
}

// Reads the list again after a save; saveNewRow counts on this when it looks for the new user's
// row.
void frmPickUser::UpdateRecordAfter()
{
    (void)m_rs->RefreshDataSource();
}

// The numeric answer is cast straight to the enum, so the codes 0, 1 and 2 of TransactUserRecord
// have to stay in step with the values of Enum_EditRecord.
void frmPickUser::UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed)
{
    Update_Succeed = datasource::Enum_EditRecord(TransactUserRecord());
}

} // namespace qv::manager::users
