// Both twins in one unit: they differ in the state names, the list columns they read and write,
// the calls of their save and what follows it.
#include "moduleauthoritygrid.h"

#include "authoritycells.h"
#include "authoritypictures.h"
#include "moduleauthority.h"
#include "moduleauthorityport.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "sessionports.h"
#include "userfields.h"

#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"

namespace qv::manager::authorities {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {

// Runs the module grid from building its row to saving it, for a user or a role. InitGrid must
// come first: it creates the data source, binds it to the grid and starts it, and until then the
// row and save methods do nothing. BuildRows turns the masks in the host list's current row into
// state names, clicks swap those names, and Transact folds them back into one word for the server.
// What the server then reports goes into the host list, so the next BuildRows starts from it.
constexpr qint32 kSaved = 0;
// UserUpdateRecord casts these numbers straight to Enum_EditRecord, so they have to stay in step
// with that enum.
constexpr qint32 kPending = 1;
constexpr qint32 kUndone = 2;
constexpr qint16 kColumnWidth = 80;

const QString kUid = QStringLiteral("F_UID");
const QString kRoleMask = QStringLiteral("F_RMASK");
// Holds the inherited word in the user list but the role's own word in the role list, so the role
// twin both reads and writes it.
const QString kInherited = QStringLiteral("F_RMODULEAUTH");
const QString kAdditional = QStringLiteral("F_AMODULEAUTH");

// The value of a field in the current row of a list; Empty when the list has no such field.
Variant currentValue(datasource::ClsRecordset& list, const QString& field)
{
    const datasource::ClsFields* f = list.Item(field);
    return f != nullptr ? f->GetValue(0) : Variant();
}

// A whole number of the list, or none (missing, or no number).
std::optional<qint32> currentNumber(datasource::ClsRecordset& list, const QString& field)
{
    const Variant v = currentValue(list, field);
    // An absent value stays distinct from a real 0: the saves stop on it, while BuildRows takes a
    // role's missing word as 0.
    if (v.isMissing())
        return std::nullopt;
    const Result<qint32> n = v.toLong();
    if (!n.ok())
        return std::nullopt;
    return n.value();
}

// The one-row in-memory source: five text columns in table order, every value Empty.
Recordset emptyModuleRow()
{
    QList<FieldInfo> fields;
    for (const ModuleAuthority& m : moduleAuthorityTable())
        fields << FieldInfo{QString::fromLatin1(m.column), VarType::String, 0, true};
    // Carries the fields only; BuildRows appends the single row.
    return Recordset(fields);
}

// The read-back of a user or a role, whose stamp columns go back into the list.
QString roleReadBackText(qint32 mask)
{
    return QStringLiteral("Select CREATOR_LOGINNAME, F_CREATTIME, MRMPSN_LOGINNAME, F_MRMTIME, F_MDFCOUNT From VW_ROLE "
                          "Where F_RMASK = ")
        + QString::number(mask);
}

} // namespace

ModuleAuthorityGrid::ModuleAuthorityGrid(Twin twin, grid::Grid& grid, datasource::ClsRecordset& list, DataPort& data,
                                         ModuleAuthorityPort& admin, Hooks hooks)
    : m_twin(twin), m_grid(grid), m_list(list), m_data(data), m_admin(admin), m_hooks(std::move(hooks))
{
    m_grid.addListener(this);
}

ModuleAuthorityGrid::~ModuleAuthorityGrid()
{
    // Both listener links hold a bare pointer to this object, so they are cut here. The grid must
    // also let go of the data source before m_rs is destroyed with the members, as the grid itself
    // lives on.
    m_grid.removeListener(this);
    if (m_rs) {
        m_grid.setGridRecordset(nullptr);
        m_rs->removeListener(this);
    }
}

void ModuleAuthorityGrid::InitModuleAuthorityBits()
{
    m_captions.clear();
    for (const ModuleAuthority& m : moduleAuthorityTable())
        m_captions << AdminTexts::text(m.text);
}

void ModuleAuthorityGrid::InitGrid()
{
    // loadStyle takes the captions by column index, so they have to be filled before it runs.
    if (m_captions.isEmpty())
        InitModuleAuthorityBits();
    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    // Attached before InitDataSource below, because the first row is built in this unit's
    // DataSourceInitUser.
    m_rs->addListener(this);
    for (const ModuleAuthority& m : moduleAuthorityTable()) {
        // The field names must equal those emptyModuleRow gives the detached recordset, so both
        // take them from the same table.
        datasource::ClsFields* field = m_rs->Add(QString::fromLatin1(m.column));
        if (field != nullptr)
            field->FieldType = datasource::Enum_FieldType::F_MultiMode;
    }
    loadStyle();
    m_grid.setEditAddNew(false);
    m_grid.setEditCopy(false);
    m_grid.setEditDelete(false);
    m_rs->EditAddNew = false;
    m_rs->EditCopy = false;
    m_rs->EditDelete = false;
    // Needs the fields added above, since it sets Edit on each of them.
    ApplyEditRights();
    (void)m_rs->InitDataSource();
}

void ModuleAuthorityGrid::loadStyle()
{
    applyAdminGridFonts(m_grid);

    auto& pictures = m_grid.GridMultiModePictures();
    (void)pictures.Clear();
    // Each picture is stored with its state name as the value, the same text BuildRows puts in the
    // cells. A state absent from this list would have no picture.
    const QList<const char*> states =
        m_twin == Twin::User ? QList<const char*>{kRoleCheckedUserUnChecked, kRoleCheckedUserChecked,
                                                  kRoleUnCheckedUserChecked, kRoleUnCheckedUserUnChecked}
                             : QList<const char*>{kRoleChecked, kRoleUnChecked};
    for (const char* state : states) {
        const QString name = QString::fromLatin1(state);
        (void)pictures.Add(name, authorityStatePicture(name), Variant::fromString(name));
    }

    auto& titles = m_grid.GridTitles();
    int index = 0;
    for (const ModuleAuthority& m : moduleAuthorityTable()) {
        const auto title = titles.Add(QString::fromLatin1(m.column));
        if (title) {
            title->DisplayName = m_captions.value(index);
            title->Width = kColumnWidth;
        }
        ++index;
    }
    // Comes after the loop because it works on the captions and widths set there.
    widenCutTitles(m_grid);
    m_grid.setGridRecordset(m_rs.get());
}

qint32 ModuleAuthorityGrid::administratorModules() const
{
    // No user information or a failed call counts as 0, which moduleEditRights turns into no edit
    // rights at all. Only the failed call is reported to the administrator.
    const std::shared_ptr<RightsPort> me = m_data.MyInfo();
    if (!me)
        return 0;
    const Result<qint32> modules = me->ModuleAuthorities();
    if (!modules.ok()) {
        MdlProcess::ReportError(modules.error());
        return 0;
    }
    return modules.value();
}

void ModuleAuthorityGrid::ApplyEditRights()
{
    const ModuleEditRights rights = moduleEditRights(administratorModules());
    // Before InitGrid there are no fields to set, and only the grid's own switch is changed.
    if (m_rs) {
        int index = 0;
        for (const ModuleAuthority& m : moduleAuthorityTable()) {
            if (datasource::ClsFields* field = m_rs->Item(QString::fromLatin1(m.column)))
                field->Edit = rights.columns[std::size_t(index)];
            ++index;
        }
        m_rs->EditModify = rights.grid;
    }
    m_grid.setEditModify(rights.grid);
}

void ModuleAuthorityGrid::BuildRows()
{
    if (!m_rs)
        return;
    // An empty recordset clears the grid, so the row of a previously shown user or role does not
    // linger.
    if (m_list.Rows() < 1) {
        m_rs->SFRecordset = Recordset();
        return;
    }
    Recordset rows = emptyModuleRow();
    // Five Empty values to start with. If either mask of a user is missing or not a number they
    // stay so, and the row appears with blank cells instead of states made from half the data.
    QList<Variant> values(kModuleColumns);
    if (m_twin == Twin::User) {
        const Variant r = currentValue(m_list, kInherited);
        const Variant a = currentValue(m_list, kAdditional);
        const Result<qint32> inherited = r.isMissing() ? Result<qint32>(0) : r.toLong();
        const Result<qint32> additional = a.isMissing() ? Result<qint32>(0) : a.toLong();
        if (!r.isMissing() && !a.isMissing() && inherited.ok() && additional.ok()) {
            int index = 0;
            for (const ModuleAuthority& m : moduleAuthorityTable())
                values[index++] = Variant::fromString(userModuleState(inherited.value(), additional.value(), m.bit));
        }
    } else {
        // Without a role mask there is no role to show, so the grid gets no row, unlike the blank
        // row of the user twin.
        if (currentValue(m_list, kRoleMask).isMissing()) {
            m_rs->SFRecordset = Recordset();
            return;
        }
        // A role whose word is missing or unreadable shows five "RoleUnChecked" cells.
        const qint32 mask = currentNumber(m_list, kInherited).value_or(0);
        int index = 0;
        for (const ModuleAuthority& m : moduleAuthorityTable())
            values[index++] = Variant::fromString(roleModuleState(mask, m.bit));
    }
    if (const Status added = rows.appendRow(values); !added.ok()) {
        MdlProcess::ReportError(added.error());
        m_rs->SFRecordset = Recordset();
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

void ModuleAuthorityGrid::Reload()
{
    if (!m_rs)
        return;
    BuildRows();
    (void)m_rs->RefreshDataSource();
}

qint32 ModuleAuthorityGrid::Transact()
{
    // Only a modified row is sent; any other edit status counts as nothing to save.
    if (!m_rs || m_rs->EditStatus() != Enum_EditStatus::E_Modify)
        return kSaved;
    return m_twin == Twin::User ? transactUser() : transactRole();
}

qint32 ModuleAuthorityGrid::transactUser()
{
    // Rebuilds the additional bits from the edited cells. The inherited half of a state is
    // ignored, so "RoleCheckedUserUnChecked" adds no bit, and an empty cell adds none either.
    qint32 cells = 0;
    for (const ModuleAuthority& m : moduleAuthorityTable()) {
        const datasource::ClsFields* field = m_rs->Item(QString::fromLatin1(m.column));
        const Variant v = field ? field->GetValue(1) : Variant();
        if (!v.isMissing() && userHalfChecked(v.displayText()))
            cells |= m.bit;
    }
    const std::optional<qint32> uid = currentNumber(m_list, kUid);
    const std::optional<qint32> stored = currentNumber(m_list, kAdditional);
    // The stored word is needed for the merge: without it the bits outside the grid could not be
    // carried over.
    if (!uid || !stored)
        return kSaved;
    // The five bits as the cells say, every other bit of the word as the server keeps it.
    qint32 word = mergedModuleWord(*stored, cells);
    // An unchanged word skips both server calls, yet the stamp columns below are still read again.
    if (word != *stored) {
        if (m_admin.SetAdditionalModuleAuthorities(*uid, word) < 0) {
            MdlProcess::ReportError(m_admin.errInfo());
            return kPending;
        }
        // Reads the word back into the same variable, so the list takes what the server holds and
        // not what was sent.
        if (m_admin.GetAdditionalModuleAuthorities(*uid, word) < 0) {
            MdlProcess::ReportError(m_admin.errInfo());
            return kPending;
        }
        datasource::ClsFields* field = m_list.Item(kAdditional);
        // SetValue answers true when the list refuses the value.
        if (field == nullptr || field->SetValue(Variant::fromLong(word)))
            return kUndone;
    }
    Recordset rows;
    if (m_data.OpenRecordsetByString(rows, users::UserReadBackText(*uid)) < 0) {
        MdlProcess::ReportError(m_data.errInfo());
        return kPending;
    }
    for (const char* column : {"MRMPSN_LOGINNAME", "F_MRMTIME", "F_MDFCOUNT", "CREATOR_LOGINNAME", "F_CREATTIME"}) {
        const QString name = QString::fromLatin1(column);
        const Variant read = rows.value(name);
        // A column the read-back does not supply leaves the list's value as it was.
        if (read.isMissing())
            continue;
        datasource::ClsFields* field = m_list.Item(name);
        if (field == nullptr || field->SetValue(read))
            return kUndone;
    }
    return kSaved;
}

qint32 ModuleAuthorityGrid::transactRole()
{
    // Same path as transactUser, but the whole state name is the role's bit and the word goes back
    // into F_RMODULEAUTH.
    qint32 cells = 0;
    for (const ModuleAuthority& m : moduleAuthorityTable()) {
        const datasource::ClsFields* field = m_rs->Item(QString::fromLatin1(m.column));
        const Variant v = field ? field->GetValue(1) : Variant();
        if (!v.isMissing() && roleChecked(v.displayText()))
            cells |= m.bit;
    }
    const std::optional<qint32> mask = currentNumber(m_list, kRoleMask);
    const std::optional<qint32> stored = currentNumber(m_list, kInherited);
    if (!mask || !stored)
        return kSaved;
    // A stored 0x10010 with only the 0x100 cell checked gives 0x10100: 0x10 is dropped, 0x100 set
    // and 0x10000 kept.
    qint32 word = mergedModuleWord(*stored, cells);
    // Unlike the user twin, an unchanged role word ends here, with no server call and no
    // read-back.
    if (word == *stored)
        return kSaved;
    if (m_admin.SetModuleAuthorities(*mask, word) < 0) {
        MdlProcess::ReportError(m_admin.errInfo());
        return kPending;
    }
    if (m_admin.GetModuleAuthorities(*mask, word) < 0) {
        MdlProcess::ReportError(m_admin.errInfo());
        return kPending;
    }
    datasource::ClsFields* field = m_list.Item(kInherited);
    // The list gets the word before the stamps are read, so it already shows the server's word if
    // that query fails.
    if (field == nullptr || field->SetValue(Variant::fromLong(word)))
        return kUndone;
    Recordset rows;
    if (m_data.OpenRecordsetByString(rows, roleReadBackText(*mask)) < 0) {
        MdlProcess::ReportError(m_data.errInfo());
        return kPending;
    }
    for (const char* column : {"CREATOR_LOGINNAME", "F_CREATTIME", "MRMPSN_LOGINNAME", "F_MRMTIME", "F_MDFCOUNT"}) {
        const QString name = QString::fromLatin1(column);
        const Variant read = rows.value(name);
        if (read.isMissing())
            continue;
        datasource::ClsFields* f = m_list.Item(name);
        if (f == nullptr || f->SetValue(read))
            return kUndone;
    }
    return kSaved;
}

void ModuleAuthorityGrid::DataSourceInitUser(const QString&, const QString&)
{
    BuildRows();
}

void ModuleAuthorityGrid::DataSourceRefreshUser(const QString&, const QString&)
{
    BuildRows();
}

void ModuleAuthorityGrid::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The result of the save is handed back through the reference, as the callback returns
    // nothing.
    Update_Succeed = Enum_EditRecord(Transact());
}

void ModuleAuthorityGrid::UpdateRecordAfter()
{
    if (!m_rs)
        return;
    (void)m_rs->RefreshDataSource();
    if (m_twin != Twin::User)
        return;
    const std::optional<qint32> uid = currentNumber(m_list, kUid);
    if (!uid)
        return;
    const std::shared_ptr<RightsPort> me = m_data.MyInfo();
    if (!me)
        return;
    const Result<qint32> myUid = me->UID();
    // Only a save on the administrator's own record can change his switches, so for other users
    // the work ends here.
    if (!myUid.ok() || myUid.value() != *uid)
        return;
    // The administrator changed his own word: every switch of the screen follows what the server
    // now reports for him.
    ApplyEditRights();
    // Runs after ApplyEditRights, so the host finds this grid's switches already set.
    if (m_hooks.ownRightsChanged)
        m_hooks.ownRightsChanged();
}

void ModuleAuthorityGrid::MultiModeFieldChange(qint32, qint32, qv::Variant& Value)
{
    // Blank cells, as BuildRows leaves them for a user without readable masks, do not react to a
    // click.
    if (Value.isMissing())
        return;
    const QString before = Value.displayText();
    const QString after = clickedModuleState(before);
    // Value is both input and output; it is replaced only when the state is one that flips.
    if (after != before)
        Value = Variant::fromString(after);
}

void ModuleAuthorityGrid::GridStatusChange()
{
    if (m_hooks.commandState)
        m_hooks.commandState(m_grid);
}

void ModuleAuthorityGrid::ExitFocus(bool& Cancel)
{
    // Cancel is only ever raised here, never cleared, so a refusal set earlier by someone else
    // survives.
    if (m_hooks.savePendingEdits && m_hooks.savePendingEdits())
        Cancel = true;
}

} // namespace qv::manager::authorities
