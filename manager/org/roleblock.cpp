// The rights are read once, when the block is made: the server enforces them on every call, the
// block only switches the grid. Every failed server call is shown with the session's own text.
#include "roleblock.h"

#include "roleadmin.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "gridfonts.h"
#include "globalproperty.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "poplaunchers.h"
#include "sessionports.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "messageboxport.h"
#include "recordset.h"


namespace qv::manager::org {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

const QString kSource = QStringLiteral("TransactRoleRecord");
const QString kFrame = QStringLiteral("SysRoleList");
const QString kDefaultOrder = QStringLiteral("F_RMASK ASC");

// Text made ready for a quoted SQL literal: O'Neil becomes O''Neil. The outer quotes are the
// caller's, and without the doubling a quote in a name would end the literal early.
QString doubled(const Variant& value)
{
    return value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

struct FieldDef {
    const char* name;
    Enum_FieldType type;
    bool editable;
};

// Only name and description can be edited. DefineRoleListFields() adds F_RMASK, and F_RMODULEAUTH
// when the options ask for it, after these seven.
constexpr FieldDef kFields[] = {
    {"F_RNAME", Enum_FieldType::F_Text, true},
    {"F_RDESCRIPT", Enum_FieldType::F_Text, true},
    {"CREATOR_LOGINNAME", Enum_FieldType::F_Text, false},
    {"F_CREATTIME", Enum_FieldType::F_Date, false},
    {"MRMPSN_LOGINNAME", Enum_FieldType::F_Text, false},
    {"F_MRMTIME", Enum_FieldType::F_Date, false},
    {"F_MDFCOUNT", Enum_FieldType::F_Text, false},
};

struct TitleDef {
    const char* name;
    int text;
    qint16 width;
    bool button;
};

// The text numbers are looked up in AdminTexts for the headings. The one button, on the
// description, raises Button() below. F_RMASK has no title, though the block finds its rows by it.
constexpr TitleDef kTitles[] = {
    {"F_RNAME", 314, 100, false},         {"F_RDESCRIPT", 315, 160, true}, {"MRMPSN_LOGINNAME", 311, 80, false},
    {"F_MRMTIME", 312, 120, false},       {"F_MDFCOUNT", 313, 60, false},  {"CREATOR_LOGINNAME", 309, 80, false},
    {"F_CREATTIME", 310, 120, false},
};

} // namespace

// Carries the error of a save that cannot go on into stopped(), which shows it and answers
// E_Defeat.
struct RoleBlock::Stop {
    ErrorInfo error;
};

// With moduleAuthorities the list has six columns, the five stamps and then F_RMODULEAUTH;
// otherwise it has the five stamps.
QStringList RoleBlockOptions::readBackAfterAdd() const
{
    QStringList columns = RoleBlock::stampColumns();
    if (moduleAuthorities)
        columns << QStringLiteral("F_RMODULEAUTH");
    return columns;
}

QStringList RoleBlock::stampColumns()
{
    return {QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("F_CREATTIME"), QStringLiteral("MRMPSN_LOGINNAME"),
            QStringLiteral("F_MRMTIME"), QStringLiteral("F_MDFCOUNT")};
}

// For mask 8 and the columns F_MRMTIME and F_MDFCOUNT the text is "Select F_MRMTIME, F_MDFCOUNT
// From VW_ROLE Where F_RMASK = 8". The columns go in as they are, so they must be column names, at
// least one, and not typed text.
QString RoleBlock::stampQuery(qint32 mask, const QStringList& columns)
{
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" From VW_ROLE Where F_RMASK = ")
        + QString::number(mask);
}

RoleBlock::RoleBlock(RoleBlockSession session, RoleBlockHost& host, RoleBlockOptions options)
    : m_session(std::move(session)), m_host(host), m_options(options)
{
    // Without a rights port, or when the read fails, m_modules stays 0. canManageRoles() is then
    // false and InitRoleList() sets up a list that cannot be edited.
    if (m_session.rights != nullptr) {
        const Result<qint32> modules = m_session.rights->ModuleAuthorities();
        if (modules.ok())
            m_modules = modules.value();
        else
            MdlProcess::ReportError(modules.error());
    }
}

RoleBlock::~RoleBlock()
{
    // The grid holds plain pointers to this block and to m_rs, which is destroyed after this body.
    // Both are taken back here, or the grid would keep pointers to dead objects. A grid given to
    // InitRoleList() must therefore still exist at this point.
    if (m_grid) {
        m_grid->removeListener(this);
        m_grid->setGridRecordset(nullptr);
    }
    if (m_rs)
        m_rs->removeListener(this);
}

void RoleBlock::InitRoleList(grid::Grid& grid)
{
    m_grid = &grid;
    // The same right goes to the grid and to the data source, so that both agree on what may be
    // edited. Copying is off in both, whatever the rights.
    const bool manage = canManageRoles();
    grid.setEditAddNew(manage);
    grid.setEditDelete(manage);
    grid.setEditModify(manage);
    grid.setEditCopy(false);
    grid.addListener(this);
    m_rs = std::make_unique<datasource::ClsRecordset>();
    // In this mode the rows and the save come from the listener: DataSourceInitUser() and
    // DataSourceRefreshUser() fetch them, UserUpdateRecord() writes them.
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->EditAddNew = manage;
    m_rs->EditDelete = manage;
    m_rs->EditModify = manage;
    m_rs->EditCopy = false;
    // The block listens before InitDataSource() is called at the end, because the first read
    // reaches it as an event. Fields and titles are also in place by then.
    m_rs->addListener(this);
    DefineRoleListFields();
    LoadRoleListStyle();
    (void)m_rs->InitDataSource();
}

void RoleBlock::DefineRoleListFields()
{
    const auto add = [this](const char* name, Enum_FieldType type, bool editable) {
        ClsFields* field = m_rs->Add(QString::fromLatin1(name));
        if (field == nullptr)
            return; // reported by the data source
        // Set for each field of the list, the server's own columns included; whether a user may
        // type in it is decided by Edit alone.
        field->IsData = true;
        // The save checks the name with its own message.
        field->EnableNull = true;
        field->FieldType = type;
        if (type == Enum_FieldType::F_Date)
            field->DateType = datasource::Enum_DateType::D_YMDHNS;
        if (type == Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
        field->Edit = editable;
    };
    for (const FieldDef& def : kFields)
        add(def.name, def.type, def.editable);
    // The key and the module word are the server's: never typed.
    add("F_RMASK", Enum_FieldType::F_Numeral, false);
    // Seven fields from the table and F_RMASK make eight; this one is the ninth.
    if (m_options.moduleAuthorities)
        add("F_RMODULEAUTH", Enum_FieldType::F_Numeral, false);
}

// Does nothing before InitRoleList() has set the grid. It also needs the data source made there,
// as it ends by binding it.
void RoleBlock::LoadRoleListStyle()
{
    grid::Grid* grid = m_grid;
    if (grid == nullptr)
        return;
    applyAdminGridFonts(*grid);
    auto& titles = grid->GridTitles();
    for (const TitleDef& def : kTitles) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        if (def.button) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = 1;
        }
    }
    // Comes after the loop, since it works on titles that already have their text and width.
    widenCutTitles(*grid);
    grid->setGridRecordset(m_rs.get());
}

void RoleBlock::QueryRoleRS(const QString&, const QString& OrderBy)
{
    if (!m_rs)
        return;
    // The read goes into a local recordset and is moved into the data source only on success, so a
    // failed read leaves the list with its former rows.
    Recordset rows;
    if (m_session.frames.OpenRecordset(rows, kFrame, QString(), QString(), QString(),
                                       OrderBy.isEmpty() ? kDefaultOrder : OrderBy)
        < 0) {
        rows.close();
        // The frame is read over the same data session, so the error is found there although the
        // call went through the frames port.
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

Variant RoleBlock::value(const char* field) const
{
    // GetValue(0) reads the current row, while rows of the list are counted from 1. An unknown
    // field, an empty list or a data source not yet made all give an empty Variant.
    const ClsFields* f = m_rs ? m_rs->Item(QString::fromLatin1(field)) : nullptr;
    return f && m_rs->Rows() > 0 ? f->GetValue(0) : Variant();
}

qint32 RoleBlock::currentMask() const
{
    // No row, an empty mask and a mask that is no number all become 0, which the whole block reads
    // as "no role". A new row has 0 until its Add has gone through.
    const Variant mask = value("F_RMASK");
    return mask.isMissing() ? 0 : mask.toLong().valueOr(0);
}

bool RoleBlock::SeekRole(qint32 mask)
{
    const ClsFields* field = m_rs ? m_rs->Item(QStringLiteral("F_RMASK")) : nullptr;
    // Mask 0 is refused because unreadable masks also count as 0 in the comparison below, and such
    // a row would be taken for a match.
    if (field == nullptr || mask == 0)
        return false;
    const qint32 rows = m_rs->Rows();
    for (qint32 row = 1; row <= rows; ++row) {
        const Variant v = field->GetValue(row);
        if (!v.isMissing() && v.toLong().valueOr(0) == mask) {
            // The position changes only on a match; the search itself reads the rows by number and
            // does not move through them.
            m_rs->setAbsolutePosition(row);
            return true;
        }
    }
    return false;
}

void RoleBlock::PositionOnCurrentRole()
{
    (void)SeekRole(m_session.navigation.g_CurrentRoleMask);
}

// ---- the data source's events

void RoleBlock::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryRoleRS(OutCondition, OutOrderBy);
}

void RoleBlock::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryRoleRS(OutCondition, OutOrderBy);
}

void RoleBlock::DeleteRecordBefore(bool& Cancel)
{
    // This is the plain question before any deletion. deleteRole() asks a second one, and only
    // when the role still has members.
    if (!confirmDeletion())
        Cancel = true;
}

void RoleBlock::MoveRecordAfter()
{
    // g_CurrentRoleMask is shared with the other role screens. A mask of 0 is not stored, so a
    // blank row or an empty list does not wipe out the role remembered there.
    if (const qint32 mask = currentMask(); mask != 0)
        m_session.navigation.g_CurrentRoleMask = mask;
}

void RoleBlock::NewRecordAfter()
{
    m_host.RoleListNewRecord();
}

void RoleBlock::RecordPointerChange()
{
    // The block's own memory follows each change of the pointer, while the shared one is set in
    // MoveRecordAfter() and by the saves. The host is told even when the row has no role, so its
    // handler must be ready for currentMask() to be 0.
    if (const qint32 mask = currentMask(); mask != 0)
        m_CurrentRoleMask = mask;
    m_host.RoleListPointerChange();
}

void RoleBlock::UndoRecordAfter()
{
    m_host.RoleListUndone();
}

void RoleBlock::UpdateRecordAfter()
{
    m_host.RoleListSaved();
    // Set by addRole(). It is cleared before the seek, so that events raised by the move find no
    // new role waiting and a later save does not jump back to this row.
    if (m_NewRoleMask != 0) {
        const qint32 mask = m_NewRoleMask;
        m_NewRoleMask = 0;
        (void)SeekRole(mask);
    }
}

void RoleBlock::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The answer goes back to the data source through the parameter; it decides there what becomes
    // of the pending row.
    Update_Succeed = TransactRoleRecord();
}

void RoleBlock::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (!m_rs || FieldName.compare(QLatin1String("F_RDESCRIPT"), Qt::CaseInsensitive) != 0)
        return;
    const Variant current = value("F_RDESCRIPT");
    // An empty description is passed to the editor as empty text, not as a missing value.
    const Variant shown = Variant::fromString(current.isMissing() ? QString() : current.displayText());
    // The owner is the main window, else the grid's window, else none.
    QWidget* owner = m_session.mainWindow ? m_session.mainWindow : (m_grid ? m_grid->window() : nullptr);
    if (m_session.popText)
        m_session.popText(owner, Rect, m_rs.get(), FieldName, shown);
    else
        (void)GlobalProperty::ShowPopText(owner, screens::popRectOf(Rect), m_rs.get(), FieldName, shown);
}

// ---- the save

Enum_EditRecord RoleBlock::stopped(const Stop& stop)
{
    MdlProcess::ReportError(stop.error);
    return Enum_EditRecord::E_Defeat;
}

// Fills the current row, so that row must be the role of the given mask, and InitRoleList() must
// have made the data source. Answer 1 fills error and leaves showing it to the caller; answer 2
// does not touch error. When the query finds no row the answer is still 0 and the list keeps its
// values.
qint32 RoleBlock::ReadRoleStamps(qint32 mask, const QStringList& columns, ErrorInfo& error)
{
    Recordset rows;
    if (m_session.data.OpenRecordsetByString(rows, stampQuery(mask, columns)) < 0) {
        rows.close();
        error = m_session.data.errInfo();
        return 1;
    }
    if (rows.recordCount() > 0) {
        for (const QString& column : columns) {
            const int at = rows.fieldIndex(column);
            // Recordset counts rows from 0, unlike the data source. A column that is absent from
            // the reply or empty is skipped and does not clear the field.
            const Variant read = at >= 0 ? rows.value(0, at) : Variant();
            if (read.isMissing())
                continue;
            ClsFields* field = m_rs->Item(column);
            // SetValue() answers true when the value is refused. Columns before the refused one
            // have already been stored.
            if (field == nullptr || field->SetValue(read, 0)) {
                rows.close();
                return 2; // reported by the data source
            }
        }
    }
    rows.close();
    return 0;
}

Enum_EditRecord RoleBlock::TransactRoleRecord()
{
    if (!m_rs)
        return Enum_EditRecord::E_Succeed;
    // The edit status chooses the server call. With nothing pending, the answer is success without
    // a call.
    const Enum_EditStatus status = m_rs->EditStatus();
    const bool writesName = status == Enum_EditStatus::E_Modify || status == Enum_EditStatus::E_AddNew;
    // Only a row that is written needs a name: a deletion leaves some other row current, or none.
    if (writesName && value("F_RNAME").isMissing())
        return stopped({ErrorInfo{quint32(-1), kSource, AdminTexts::text(5002)}});
    switch (status) {
    case Enum_EditStatus::E_Modify: return changeRole();
    case Enum_EditStatus::E_Delete:
    // A row that was changed and then deleted is only deleted; its changes are not sent.
    case Enum_EditStatus::E_ModifyDelete: return deleteRole();
    case Enum_EditStatus::E_AddNew: return addRole();
    default: return Enum_EditRecord::E_Succeed;
    }
}

Enum_EditRecord RoleBlock::changeRole()
{
    const qint32 mask = currentMask();
    // A row without a mask cannot be addressed on the server, so nothing is sent and the save
    // counts as done.
    if (mask == 0)
        return Enum_EditRecord::E_Succeed;
    const Variant description = value("F_RDESCRIPT");
    // Both columns are sent, changed or not. The name O'Neil with no description gives F_RNAME =
    // 'O''Neil', F_RDESCRIPT = NULL, so that an emptied description is also emptied on the server.
    const QString setList = QStringLiteral("F_RNAME = '") + doubled(value("F_RNAME")) + QStringLiteral("', ")
        + (description.isMissing() ? QStringLiteral("F_RDESCRIPT = NULL")
                                   : QStringLiteral("F_RDESCRIPT = '") + doubled(description) + QStringLiteral("'"));
    const std::shared_ptr<SysRolesPort> roles = m_session.admin.Roles();
    if (!roles || roles->Update(mask, setList) < 0)
        return stopped({m_session.admin.errInfo()});
    ErrorInfo error;
    // The Update has gone through by now. If the stamps cannot be read the row stays pending all
    // the same, and the next save sends the same values again.
    switch (ReadRoleStamps(mask, stampColumns(), error)) {
    case 0: return Enum_EditRecord::E_Succeed;
    case 2: return Enum_EditRecord::E_OtherErr;
    default: return stopped({error});
    }
}

Enum_EditRecord RoleBlock::deleteRole()
{
    // The deleted row is no longer the current one, so its mask comes from the values kept for the
    // deletion; currentMask() would name another role.
    const Variant deleted = m_rs->GetDeleteValue(QStringLiteral("F_RMASK"));
    if (deleted.isMissing())
        return Enum_EditRecord::E_Succeed;
    const qint32 mask = deleted.toLong().valueOr(0);
    Recordset members;
    // F_UROLES holds one bit per role. A user with 5 (bits 1 and 4) is a member of role 4, since 5
    // & 4 is 4, but not of role 2, since 5 & 2 is 0. The mask is written as a number and needs no
    // quotes.
    if (m_session.data.OpenRecordsetByString(members, QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE ( F_UROLES & ")
                                                          + QString::number(mask) + QStringLiteral(" ) != 0"))
        < 0) {
        members.close();
        return stopped({m_session.data.errInfo()});
    }
    if (members.recordCount() > 0) {
        QStringList names;
        for (int row = 0; row < members.recordCount(); ++row)
            names << members.value(row, 0).displayText();
        members.close();
        ui::MessageBoxRequest question;
        question.text = AdminTexts::text(203) + QStringLiteral("\r\n") + names.join(QStringLiteral(", "))
            + QStringLiteral("\r\n\r\n") + AdminTexts::text(204);
        question.icon = ui::MessageIcon::None;
        question.buttons = ui::MessageButtons::YesNo;
        // Any answer but Yes keeps the role.
        if (ui::messageBoxPort()->show(question) != ui::MessageAnswer::Yes) {
            // The role comes back into the list; nothing is written.
            (void)m_rs->UndoRecord();
            // Success, because after the undo nothing is left to save; a failure would leave the
            // row pending.
            return Enum_EditRecord::E_Succeed;
        }
    }
    members.close();
    const std::shared_ptr<SysRolesPort> roles = m_session.admin.Roles();
    if (!roles || roles->Delete(mask) < 0)
        return stopped({m_session.admin.errInfo()});
    // The remembered role was probably the one just deleted, so the row that is current now takes
    // its place. When no role is left the old mask stays, and SeekRole() simply finds no row for
    // it.
    if (const qint32 now = currentMask(); now != 0)
        m_session.navigation.g_CurrentRoleMask = now;
    return Enum_EditRecord::E_Succeed;
}

// Up to three server steps: Add for the name, Update for a description, then the read of the
// stamps. Each can fail alone, and the mask in the row tells a second save how far the first one
// came.
Enum_EditRecord RoleBlock::addRole()
{
    // A row whose Add went through already carries its bit: the role is not added again.
    qint32 mask = currentMask();
    if (mask == 0) {
        const std::shared_ptr<SysRolesPort> roles = m_session.admin.Roles();
        qint32 made = 0;
        // The name is sent as a literal with its quotes, O'Neil as 'O''Neil'. The new bit comes
        // back in made, which is used only when the call succeeded.
        if (!roles || roles->Add(made, QStringLiteral("'") + doubled(value("F_RNAME")) + QStringLiteral("'")) < 0)
            return stopped({m_session.admin.errInfo()});
        mask = made;
        ClsFields* field = m_rs->Item(QStringLiteral("F_RMASK"));
        if (field == nullptr || field->SetValue(Variant::fromLong(mask), 0))
            return Enum_EditRecord::E_OtherErr;
    }
    // Noted before the remaining steps and also on a repeated save, so that UpdateRecordAfter()
    // finds the role whichever attempt completes it.
    m_NewRoleMask = mask;
    const Variant description = value("F_RDESCRIPT");
    if (!description.isMissing()) {
        const std::shared_ptr<SysRolesPort> roles = m_session.admin.Roles();
        if (!roles
            || roles->Update(mask, QStringLiteral("F_RDESCRIPT = '") + doubled(description)
                                       + QStringLiteral("', F_MDFCOUNT = F_MDFCOUNT - 1"))
                < 0)
            return stopped({m_session.admin.errInfo()});
    }
    ErrorInfo error;
    switch (ReadRoleStamps(mask, m_options.readBackAfterAdd(), error)) {
    case 0: break;
    case 2: return Enum_EditRecord::E_OtherErr;
    default: return stopped({error});
    }
    // Reached only when every step succeeded; an add that stopped halfway leaves the shared role
    // as it was.
    m_session.navigation.g_CurrentRoleMask = mask;
    return Enum_EditRecord::E_Succeed;
}

} // namespace qv::manager::org
