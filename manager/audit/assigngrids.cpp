// Every failed server call is reported with the session's last error (the data session's for the
// Updates, the administrator session's for SysUsers), after the open transaction was rolled back;
// the grids' own refusals with number -1, a source and a text.
#include "assigngrids.h"

#include "auditdataport.h"

#include "admintexts.h"
#include "auditvalue.h"
#include "deletequestion.h"
#include "frmpickuser.h"
#include "globalproperty.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "pickerrun.h"
#include "poplaunchers.h"
#include "screengating.h"
#include "sessionports.h"
#include "useradmin.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <QDialog>

namespace qv::manager::audit {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

// The letter case of a field name does not matter, so the events may hand in a name in another
// case than the tables here. The second argument must be Latin-1.
bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Null, empty and non-numeric values all become 0. The code below reads 0 as "no type" or "no
// user" and writes nothing for it, so 0 cannot serve as a real key.
qint32 whole(const Variant& value)
{
    return given(value) ? value.toLong().valueOr(0) : 0;
}

// Shared by countText and recTypeListText, so that the limit checked in mayAdd and the types
// offered in the list follow the same condition. A mask of 0x01001000 passes; 0x09001000 does not,
// since its masked part is 0x9000000, and neither does 0x01000000, which lacks 0x1000. The OR
// stands in its own parentheses, so conditions appended with And apply to both branches.
const QString kAuditable = QStringLiteral("WHERE   (( F_RECBITSMASK & 0x7F000000 ) = 0x1000000 OR ( F_RECBITSMASK & "
                                          "0x7F000000 ) = 0x8000000 ) AND ( F_RECBITSMASK & 0x1000 ) = 0x1000");

// One table describes the fields of a data source and also the columns of its empty recordset, so
// the two cannot drift apart.
struct AssignFieldDef {
    const char* name;
    Enum_FieldType type;
    bool editable;
    bool userCell; // one of the user's own fields
};

// The grid shows the name, but the number is the editable field: a type is changed by choosing
// another number in the pop-up list, not by typing a name.
constexpr AssignFieldDef kRecTypeFields[] = {
    {"F_RECTYPEIDX", Enum_FieldType::F_Numeral, true, false},
    {"F_RECTYPENAME", Enum_FieldType::F_Text, false, false},
};
// F_UID has no title and so no column of its own, yet the saves depend on it. It is not marked as
// a user's own cell and stays editable without user management, because a picked user has to get
// into a new row.
constexpr AssignFieldDef kUserFields[] = {
    {"F_UID", Enum_FieldType::F_Numeral, true, false},  {"F_ULOGINNAME", Enum_FieldType::F_Text, false, false},
    {"F_USURNAME", Enum_FieldType::F_Text, true, true}, {"F_UGIVENNAME", Enum_FieldType::F_Text, true, true},
    {"F_UPREFIX", Enum_FieldType::F_Text, true, true},  {"F_UJOBTITLE", Enum_FieldType::F_Text, true, true},
    {"F_UDUTY", Enum_FieldType::F_Text, true, true},
};

// The text is a number for AdminTexts, looked up when the grid is set up. The name must be that of
// a field in the matching field table.
struct AssignTitleDef {
    const char* name;
    int text;
    int width;
    int button; // -1 none, else the command display mode
};

constexpr AssignTitleDef kRecTypeTitles[] = {{"F_RECTYPENAME", 3301, 250, 0}};
// Mode 0 goes with the buttons that open a list, mode 1 with those that open a text. UsersButton
// decides by field name, not by mode, so a button added here also needs its branch there.
constexpr AssignTitleDef kUserTitles[] = {
    {"F_ULOGINNAME", 301, 100, -1}, {"F_USURNAME", 304, 100, -1}, {"F_UGIVENNAME", 305, 100, -1},
    {"F_UPREFIX", 303, 100, 0},     {"F_UJOBTITLE", 307, 100, 1}, {"F_UDUTY", 308, 100, 1},
};

// No rows in the fields' columns. A data source handed no recordset refuses new rows without a
// word; with an open empty one a new row reaches the checks, which say why it is refused.
template<size_t N>
Recordset emptyRows(const AssignFieldDef (&defs)[N])
{
    // The columns carry the names and order of the field table, so that lookups by name find them
    // even without rows.
    QList<FieldInfo> columns;
    for (const AssignFieldDef& def : defs)
        columns << FieldInfo{QString::fromLatin1(def.name),
                             def.type == Enum_FieldType::F_Numeral ? VarType::Long : VarType::String, 0, true};
    return Recordset(columns);
}

} // namespace

// One grid with its data source: their events go to the owner, by side.
class AuditAssignGrids::Side final : public datasource::ClsRecordsetListener, public grid::GridListener {
public:
    // Only stores the reference. The owner holds both sides, so the reference stays valid for as
    // long as a side exists.
    Side(AuditAssignGrids& owner, bool users) : m_owner(owner), m_isUsers(users) {}

    // GridListener
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_isUsers)
            m_owner.UsersButton(FieldName, Rect);
        else
            m_owner.RecTypeButton(FieldName, Rect);
    }
    void GridStatusChange() override
    {
        // The callback is optional. It gets the grid whose state changed, so that the commands can
        // follow that grid.
        if (m_owner.m_session.commandState)
            m_owner.m_session.commandState(m_isUsers ? m_owner.m_usersGrid : m_owner.m_recTypeGrid);
    }
    void ExitFocus(bool& Cancel) override { m_owner.exitFocus(Cancel); }
    void EnterFocus() override
    {
        // A pop-up list or the picker takes the focus from a grid before its change is made, and
        // gives it back to no grid: the other grid's change is stored when this one is entered.
        ClsRecordset* other = m_isUsers ? m_owner.m_recTypes.get() : m_owner.m_users.get();
        // The other source is still missing while the first grid is being set up. During a pick
        // nothing may be stored, because the new user row is waiting for its user.
        if (other == nullptr || m_owner.m_picking)
            return;
        // Only a pending change is stored. The result can be dropped here, since a failing save
        // has already shown its error through failed().
        const Enum_EditStatus status = other->EditStatus();
        if (status == Enum_EditStatus::E_Modify || status == Enum_EditStatus::E_AddNew
            || status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete)
            (void)other->UpdateRecord();
    }

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& c, const QString& o) override { query(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override { query(c, o); }
    void DeleteRecordBefore(bool& Cancel) override { m_owner.deleteRecordBefore(Cancel); }
    void DeleteRecordAfter() override
    {
        // A deletion is saved at once, while the users of the deleted type are still listed.
        if (ClsRecordset* rs = source())
            (void)rs->UpdateRecord();
    }
    void NewRecordBefore(bool& Cancel) override { Cancel = !m_owner.mayAdd(m_isUsers); }
    void NewRecordAfter() override
    {
        // The new row already exists at this point; pickUsers fills, stores or undoes it before it
        // returns.
        if (m_isUsers) {
            m_owner.pickUsers();
            return;
        }
        // A new type row has no type yet, so the users of the row left behind must vanish. With 0
        // the query returns no users, and mayAdd refuses a new user until a type is chosen.
        if (m_owner.m_screen)
            m_owner.m_screen->m_CurrentRecType = 0;
        m_owner.refreshUsers();
    }
    // Runs before the value is in the row, so GetValue(0) still gives the old type of the current
    // row. Only the first change of a stored row is remembered: if type 5 becomes 7 and then 9
    // before a save, the status is E_Modify by the second change and m_previousRecType stays 5,
    // the type under which the listed users are stored.
    void ModifyBefore(const QString& FieldName, const Variant& Value, bool&) override
    {
        if (m_isUsers || !sameName(FieldName, "F_RECTYPEIDX") || !m_owner.m_screen || !m_owner.m_recTypes)
            return;
        const Variant present = m_owner.m_recTypes->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0);
        if (!given(present)) {
            // A new row's first type: its users (normally none) are shown at once.
            m_owner.m_screen->m_CurrentRecType = whole(Value);
            // The read takes the type from the screen, so it has to follow the assignment.
            m_owner.refreshUsers();
        } else if (m_owner.m_recTypes->EditStatus() != Enum_EditStatus::E_Modify) {
            // The listed users stay those of the type the row has on the server until the save.
            m_owner.m_previousRecType = whole(present);
        }
    }
    void MoveRecordAfter() override { follow(); }
    void UndoRecordAfter() override { follow(); }
    void UpdateRecordAfter() override { follow(); }
    // The outcome goes back to the data source through the reference; E_Defeat tells it that the
    // record was not stored.
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = m_isUsers ? m_owner.TransactAuditAssignUserRecord() : m_owner.TransactRecTypeRecord();
    }

private:
    // Looked up at each use instead of being kept, because initGrid replaces the source when a
    // grid is set up again.
    ClsRecordset* source() const { return m_isUsers ? m_owner.m_users.get() : m_owner.m_recTypes.get(); }
    // Serves the first read and each refresh alike. The owner's reads ignore both arguments and
    // take the rule and the type from the screen.
    void query(const QString& c, const QString& o)
    {
        if (m_isUsers)
            m_owner.QueryAuditAssignUsersRS(c, o);
        else
            m_owner.QueryRecTypeRS(c, o);
    }
    // Only a move in the type grid changes which users are shown. From the users' side it would
    // refresh the very source whose event is being handled.
    void follow()
    {
        if (!m_isUsers)
            m_owner.followRecType();
    }

    // Because of this reference the owner must keep its address; it cannot be moved while its
    // sides exist.
    AuditAssignGrids& m_owner;
    bool m_isUsers;
};

// The sides are made here but are connected to nothing until initGrid has a screen, so no event
// can arrive earlier.
AuditAssignGrids::AuditAssignGrids(AssignGridsSession session)
    : m_session(std::move(session))
    , m_recTypeSide(std::make_unique<Side>(*this, false))
    , m_usersSide(std::make_unique<Side>(*this, true))
{
}

AuditAssignGrids::~AuditAssignGrids()
{
    // The grids belong to the screen and may already be gone; the QPointer is null then. A grid
    // that still lives must forget the listener and the recordset, since it holds plain pointers
    // to both and both die with this object.
    const auto detach = [](QPointer<grid::Grid>& grid, Side* side) {
        if (grid) {
            grid->removeListener(side);
            grid->setGridRecordset(nullptr);
        }
    };
    detach(m_recTypeGrid, m_recTypeSide.get());
    detach(m_usersGrid, m_usersSide.get());
    if (m_recTypes)
        m_recTypes->removeListener(m_recTypeSide.get());
    if (m_users)
        m_users->removeListener(m_usersSide.get());
}

// The hook holds a share of the grids object, which therefore lives at least as long as the hook
// does.
void AuditAssignGrids::plugInto(frmAudit::GridHooks& hooks, const std::shared_ptr<AuditAssignGrids>& grids)
{
    hooks.InitLowerGrids = [grids](frmAudit& screen) {
        // The type grid goes first: it sets the screen's current record type, which the first read
        // of the users needs.
        grids->InitRecTypeGrid(screen);
        grids->InitAuditAssignUsersGrid(screen);
    };
}

// Without a rights object, or when the rights cannot be read, the answer is no. It is asked anew
// at each call: initGrid uses it once to lock the cells, UsersButton at each click.
bool AuditAssignGrids::canEditUsers() const
{
    if (m_session.rights == nullptr)
        return false;
    const Result<qint32> modules = m_session.rights->ModuleAuthorities();
    return modules.ok() && (modules.value() & kSysUserMng) != 0;
}

// ---- set-up

void AuditAssignGrids::initGrid(frmAudit& screen, bool users)
{
    // Set before anything else, because InitDataSource below leads to the query of this side,
    // which returns at once without a screen.
    m_screen = &screen;
    grid::Grid* grid = users ? screen.gridAuditAssignUsers() : screen.gridRecType();
    Side* side = users ? m_usersSide.get() : m_recTypeSide.get();
    (users ? m_usersGrid : m_recTypeGrid) = grid;
    grid->addListener(side);
    grid->setEditAddNew(true);
    grid->setEditModify(true);
    grid->setEditDelete(true);
    grid->setEditCopy(false);
    grid->setEnableSortOrder(false);
    grid->setCaption(AdminTexts::text(users ? 3400 : 3300));

    auto& rs = users ? m_users : m_recTypes;
    // A source from an earlier set-up is destroyed here, and the grid gets the new one further
    // down.
    rs = std::make_unique<ClsRecordset>();
    // The listener has to be in place before InitDataSource, since the rows are supplied by its
    // DataSourceInitUser event.
    rs->addListener(side);
    // No statement is given to the source: its rows come from the Query methods through the
    // listener, and its saves go through UserUpdateRecord to the Transact methods.
    rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    rs->EditAddNew = true;
    rs->EditModify = true;
    rs->EditDelete = true;
    rs->EditCopy = false;
    const bool userCells = canEditUsers();
    // A generic lambda, because the two field tables are arrays of different length. The rights
    // are asked once before it, so all cells of a set-up follow the same answer.
    const auto addFields = [&](const auto& defs) {
        for (const AssignFieldDef& def : defs) {
            ClsFields* field = rs->Add(QString::fromLatin1(def.name));
            if (field == nullptr)
                continue; // reported by the data source
            field->IsData = true;
            field->EnableNull = true;
            field->FieldType = def.type;
            if (def.type == Enum_FieldType::F_Numeral)
                field->NumType = datasource::Enum_NumType::N_Integer;
            // The users' own cells are their user record: only user management writes them.
            field->Edit = def.editable && (!def.userCell || userCells);
        }
    };
    if (users)
        addFields(kUserFields);
    else
        addFields(kRecTypeFields);

    applyAdminGridFonts(*grid);
    const auto addTitles = [&](const auto& defs) {
        auto& titles = grid->GridTitles();
        for (const AssignTitleDef& def : defs) {
            const auto title = titles.Add(QString::fromLatin1(def.name));
            if (!title)
                continue; // reported by the collection
            title->DisplayName = AdminTexts::text(def.text);
            title->Width = def.width;
            if (def.button >= 0) {
                title->DisplayCommand = true;
                title->CommandDisplayMode = def.button;
            }
        }
    };
    if (users)
        addTitles(kUserTitles);
    else
        addTitles(kRecTypeTitles);
    // Comes after the titles exist and have their captions and widths, since it works on the
    // titles of the grid.
    widenCutTitles(*grid);
    // The grid is bound to the source before the first read and laid out after it, when fields,
    // titles and rows are all there. The pointer does not own the source; the destructor takes it
    // back.
    grid->setGridRecordset(rs.get());
    (void)rs->InitDataSource();
    grid->InitDisplay();
}

void AuditAssignGrids::InitRecTypeGrid(frmAudit& screen)
{
    initGrid(screen, false);
    // The row count is checked first, since without rows there is no current row to read. In that
    // case the screen's type is left as it is here.
    const Variant type = m_recTypes->Rows() > 0 ? m_recTypes->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0) : Variant();
    if (given(type))
        screen.m_CurrentRecType = whole(type);
    // Read once: every later new type row is counted against it.
    Recordset count;
    if (screen.dataCenter().OpenRecordsetByString(count, countText()) < 0) {
        // The error is copied before it is reported. After a failure m_auditableCount keeps the
        // value it had, while the grid itself stays set up.
        const ErrorInfo error = screen.dataCenter().errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    // The name is the alias given in countText; the two have to be changed together.
    const int at = count.fieldIndex(u"RecCnt");
    if (count.recordCount() > 0 && at >= 0)
        m_auditableCount = count.value(0, at).toLong().valueOr(0);
    count.close();
}

void AuditAssignGrids::InitAuditAssignUsersGrid(frmAudit& screen)
{
    initGrid(screen, true);
}

// ---- the reads

QString AuditAssignGrids::countText()
{
    return QStringLiteral("SELECT Count(F_RECTYPEIDX) As RecCnt FROM SYSTBLRECTYPE ") + kAuditable;
}

// TBLRECAUTH_U is joined by type and holds a row for each user of a type, so without Distinct a
// type with three users of this rule would be listed three times.
QString AuditAssignGrids::recTypesText(const QString& ruleId)
{
    return QStringLiteral("Select Distinct b.F_RECTYPEIDX, b.F_RECTYPENAME From TBLRECAUTH_U a "
                          "Inner Join SYSTBLRECTYPE b On a.F_RECTYPEIDX = b.F_RECTYPEIDX Where F_AUDITRULEID = ")
        + sqlliteral::quoteText(ruleId);
}

// The alias keeps the plain name F_UID for the key that both tables have, because the result is
// searched by the field names of kUserFields.
QString AuditAssignGrids::usersText(const QString& ruleId, qint32 recType)
{
    return QStringLiteral("Select b.F_UID As F_UID, b.F_ULOGINNAME, b.F_USURNAME, b.F_UGIVENNAME, b.F_UPREFIX, "
                          "b.F_UJOBTITLE, b.F_UDUTY From TBLRECAUTH_U a Inner Join TBLUSER b On a.F_UID=b.F_UID "
                          "Where a.F_AUDITRULEID = ")
        + sqlliteral::quoteText(ruleId) + QStringLiteral("And a.F_RECTYPEIDX = ") + QString::number(recType);
}

// Leaves out the types already in the grid, the current row's and unsaved ones included, so a type
// cannot be chosen twice. With 5 and 7 in the rows the text ends in " And F_RECTYPEIDX <> 5 And
// F_RECTYPEIDX <> 7"; rows without a type add nothing, and with none held the filter stands alone.
QString AuditAssignGrids::recTypeListText(ClsRecordset& rs)
{
    QString text = QStringLiteral("SELECT F_RECTYPEIDX,F_RECTYPENAME FROM SYSTBLRECTYPE ") + kAuditable;
    QStringList held;
    const ClsFields* type = rs.Item(QStringLiteral("F_RECTYPEIDX"));
    for (qint32 r = 1; type != nullptr && r <= rs.Rows(); ++r) {
        const Variant v = type->GetValue(r);
        if (given(v))
            held << QStringLiteral("F_RECTYPEIDX <> ") + QString::number(whole(v));
    }
    if (!held.isEmpty())
        text += QStringLiteral(" And ") + held.join(QStringLiteral(" And "));
    return text;
}

void AuditAssignGrids::QueryRecTypeRS(const QString&, const QString&)
{
    if (!m_screen || !m_recTypes)
        return;
    // Put in before the checks and the read, so that without a rule or after a failed read the
    // rows of the previous rule do not stay in the grid.
    m_recTypes->SFRecordset = emptyRows(kRecTypeFields);
    if (m_screen->m_CurrentRuleID.isEmpty())
        return;
    Recordset rows;
    if (m_screen->dataCenter().OpenRecordsetByString(rows, recTypesText(m_screen->m_CurrentRuleID)) < 0) {
        const ErrorInfo error = m_screen->dataCenter().errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    m_recTypes->SFRecordset = std::move(rows);
}

void AuditAssignGrids::QueryAuditAssignUsersRS(const QString&, const QString&)
{
    if (!m_screen || !m_users)
        return;
    m_users->SFRecordset = emptyRows(kUserFields);
    // An empty rule or type 0 means that there is nothing to list; the empty rows set above
    // remain.
    if (m_screen->m_CurrentRuleID.isEmpty() || m_screen->m_CurrentRecType == 0)
        return;
    Recordset rows;
    if (m_screen->dataCenter().OpenRecordsetByString(rows, usersText(m_screen->m_CurrentRuleID, m_screen->m_CurrentRecType))
        < 0) {
        const ErrorInfo error = m_screen->dataCenter().errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    // The sizes must be taken before the rows are moved into the source below, as the moved-from
    // recordset can no longer be relied on. A size is taken from the server's column only while
    // the field's own is still 0, so later reads do not change it.
    for (const AssignFieldDef& def : kUserFields) {
        ClsFields* field = m_users->Item(QString::fromLatin1(def.name));
        const int at = rows.fieldIndex(QString::fromLatin1(def.name));
        if (field != nullptr && field->DefinedSize == 0 && at >= 0)
            field->DefinedSize = rows.field(at).definedSize;
    }
    m_users->SFRecordset = std::move(rows);
}

// For a change of the rule. The order matters: the types are read first, the current type is taken
// from them, and only then are the users read, because their query uses that type.
void AuditAssignGrids::ReloadLowerGrids()
{
    if (!m_screen)
        return;
    if (m_recTypes)
        (void)m_recTypes->RefreshDataSource();
    // Reset first, so that a rule without types leaves 0 behind and the users' grid becomes empty.
    m_screen->m_CurrentRecType = 0;
    if (m_recTypes && m_recTypes->Rows() > 0)
        m_screen->m_CurrentRecType = whole(m_recTypes->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0));
    if (m_users)
        (void)m_users->RefreshDataSource();
}

// Does the same as the second half of ReloadLowerGrids, but leaves the types alone: it is called
// from their own events and must not read them again.
void AuditAssignGrids::followRecType()
{
    if (!m_screen)
        return;
    m_screen->m_CurrentRecType = 0;
    if (m_recTypes && m_recTypes->Rows() > 0)
        m_screen->m_CurrentRecType = whole(m_recTypes->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0));
    refreshUsers();
}

// The users' source does not exist yet while the type grid is set up for the first time, and
// events of that grid can lead here.
void AuditAssignGrids::refreshUsers()
{
    if (m_users)
        (void)m_users->RefreshDataSource();
}

// ---- cell buttons

void AuditAssignGrids::RecTypeButton(const QString& FieldName, controls::Rect& Rect)
{
    if (!m_screen || !m_recTypes || !sameName(FieldName, "F_RECTYPENAME"))
        return;
    QWidget* owner = m_session.mainWindow ? m_session.mainWindow : m_screen->window();
    // Built at each click, so that it leaves out the types that are in the rows at this moment.
    const QString list = recTypeListText(*m_recTypes);
    // A callback in the session takes the place of the pop-up list. Both ways are given the number
    // and the name field, so that the row gets the new key together with the text shown for it.
    if (m_session.popListID)
        m_session.popListID(owner, Rect, m_recTypes.get(), QStringLiteral("F_RECTYPEIDX"), QStringLiteral("F_RECTYPENAME"),
                            list);
    else
        (void)GlobalProperty::ShowPopListID(owner, screens::popRectOf(Rect), m_recTypes.get(),
                                            QStringLiteral("F_RECTYPEIDX"), QStringLiteral("F_RECTYPENAME"),
                                            Variant::fromString(QString()), list, QStringLiteral("F_RECTYPEIDX"),
                                            QStringLiteral("F_RECTYPENAME"));
}

void AuditAssignGrids::UsersButton(const QString& FieldName, controls::Rect& Rect)
{
    // The cells are the users' own record: without user management their buttons do nothing.
    if (!m_screen || !m_users || !canEditUsers())
        return;
    // Only three of the columns have a button: the prefix is chosen from a list, job title and
    // duty are edited as text. Other names are ignored.
    const bool prefix = sameName(FieldName, "F_UPREFIX");
    const bool text = sameName(FieldName, "F_UJOBTITLE") || sameName(FieldName, "F_UDUTY");
    if (!prefix && !text)
        return;
    const ClsFields* field = m_users->Item(FieldName);
    const Variant current = field ? field->GetValue(0) : Variant();
    QWidget* owner = m_session.mainWindow ? m_session.mainWindow : m_screen->window();
    if (prefix) {
        const QString list = QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX");
        if (m_session.popList)
            m_session.popList(owner, Rect, m_users.get(), FieldName, current, list, QStringLiteral("F_PREFIX"));
        else
            (void)GlobalProperty::ShowPopListText(owner, screens::popRectOf(Rect), m_users.get(), FieldName, current, list,
                                                  QStringLiteral("F_PREFIX"));
        return;
    }
    // The text pop-up is handed a string in either case: a cell without a value becomes an empty
    // text, not a null.
    const Variant shown = Variant::fromString(given(current) ? current.displayText() : QString());
    if (m_session.popText)
        m_session.popText(owner, Rect, m_users.get(), FieldName, shown);
    else
        (void)GlobalProperty::ShowPopText(owner, screens::popRectOf(Rect), m_users.get(), FieldName, shown);
}

// ---- focus and deletion

void AuditAssignGrids::exitFocus(bool& Cancel)
{
    // The picker taking the focus must not store the new row before the picked user is in it.
    if (m_screen && !m_picking)
        Cancel = m_screen->SaveAuditGrids() != 0;
}

void AuditAssignGrids::deleteRecordBefore(bool& Cancel)
{
    Cancel = !confirmDeletion();
}

// ---- new rows

bool AuditAssignGrids::mayAdd(bool users)
{
    // The source names which grid refused. The checks run from the general to the particular:
    // first the levels of the rule, then the current type for a user or the number of types for a
    // type row.
    const QString source =
        users ? QStringLiteral("rsSaleAuditAssignUsersRS_NewRecordAfter") : QStringLiteral("rsSaleRecTypeRS_NewRecordBefore");
    const auto refuse = [&source](const QString& text) {
        MdlProcess::ReportError(source, -1, text);
        return false;
    };
    // Uses the screen without a check of its own, so it may only be called after the test for the
    // screen below.
    const auto serverFailed = [this] {
        const ErrorInfo error = m_screen->dataCenter().errInfo();
        MdlProcess::ReportError(error);
        return false;
    };
    if (!m_screen)
        return false;
    AuditDataPort& dc = m_screen->dataCenter();
    // The level check: one level of the rule with an auditor is enough.
    bool usable = false;
    // Without a rule nothing is asked and usable stays false, which leads to the same refusal as a
    // rule without an auditor.
    if (!m_screen->m_CurrentRuleID.isEmpty()) {
        Recordset levels;
        if (dc.OpenRecordsetByString(levels,
                                     QStringLiteral("Select F_ARNODEID From TBLARNODE Where F_PNODEID = ")
                                         + sqlliteral::quoteText(m_screen->m_CurrentRuleID))
            < 0)
            return serverFailed();
        // Each level costs one more query, and the loop ends at the first level with an auditor:
        // with 0 at the first level and 2 at the second, a third is not asked for. A failed query
        // ends the check with the server's error and not with the refusal text.
        for (int l = 0; l < levels.recordCount() && !usable; ++l) {
            Recordset count;
            if (dc.OpenRecordsetByString(count,
                                         QStringLiteral("Select Count(F_ADTPSNID) As RuleAssignersCnt From TBLARNODE "
                                                        "Where F_PNODEID = ")
                                             + sqlliteral::quoteText(levels.value(l, 0).displayText())
                                             + QStringLiteral(" And F_ADTPSNID > 0"))
                < 0)
                return serverFailed();
            usable = count.recordCount() > 0 && count.value(0, 0).toLong().valueOr(0) > 0;
        }
    }
    if (!usable)
        return refuse(AdminTexts::text(users ? 3803 : 3806));
    if (users) {
        // A user is given the rule for a record type: none current, none to give.
        if (m_screen->m_CurrentRecType == 0)
            return refuse(AdminTexts::text(6160));
        return true;
    }
    // The new row is not counted yet, as this runs before it is made. With 3 auditable types, 2
    // rows still allow another and 3 refuse it; the refusal puts the number between its two texts.
    if (m_recTypes && m_recTypes->Rows() >= m_auditableCount)
        return refuse(AdminTexts::text(3804) + u' ' + QString::number(m_auditableCount) + u' ' + AdminTexts::text(3805));
    return true;
}

void AuditAssignGrids::pickUsers()
{
    // Remembered for the comparison after the picker, during which the source may be replaced.
    ClsRecordset* rs = m_users.get();
    if (rs == nullptr || !m_screen)
        return;
    NavigationState& nav = m_session.navigation;
    nav.startPick();
    // While this is set, neither leaving one grid nor entering the other stores anything. It must
    // be cleared on the way out, or the grids would no longer save on a change of focus.
    m_picking = true;
    if (m_session.pickUsers) {
        m_session.pickUsers(*rs);
    } else if (m_session.pickerData != nullptr && m_session.admin) {
        QWidget* main = m_session.mainWindow ? m_session.mainWindow : m_screen->window();
        users::PickUserSession session{*m_session.pickerData, *m_session.admin, m_session.rights, nav,
                                       m_session.runDialog, main};
        users::frmPickUser picker(session, main);
        // Gives the picker the source with the new row, into which it writes a single picked user.
        picker.rsParent = rs;
        picker.LoadAuditAssignUserStyle();
        runCentred(picker, main, m_session.runDialog);
    }
    m_picking = false;
    // The picker runs its own event loop, in which the grids may be set up again. The new row then
    // went with the old source, and the pointer kept here must not be used any more.
    if (rs != m_users.get())
        return;
    // Three outcomes: a cancelled pick takes the new row back, several users are assigned one by
    // one without the row, and a single user is saved through it.
    if (!nav.g_PickDone)
        (void)rs->UndoRecord();
    else if (nav.g_PickSeveral)
        AddMultiAuditAssignUserRecords();
    else
        // One user, written into the new row: stored at once, as several are. The focus comes
        // back from the picker to no grid, so no leaving of the grid would store it.
        (void)rs->UpdateRecord();
}

void AuditAssignGrids::AddMultiAuditAssignUserRecords()
{
    if (!m_screen || !m_users)
        return;
    // A share of its own keeps the picked rows alive until the end of the loop, whatever happens
    // to the navigation state meanwhile.
    const std::shared_ptr<ClsRecordset> picked = m_session.navigation.g_PickedRows;
    if (picked) {
        users::UserAdminPort* admin = m_session.admin.get();
        const ClsFields* uidField = picked->Item(QStringLiteral("F_UID"));
        for (qint32 i = 1; uidField != nullptr && i <= picked->Rows(); ++i) {
            // The picked recordset also contains rows that were not chosen; only the selected ones
            // with a user number are assigned.
            if (!picked->GetSelectRow(i))
                continue;
            const Variant uid = uidField->GetValue(i);
            if (!given(uid))
                continue;
            const std::shared_ptr<users::SysUsersPort> sysUsers = admin ? admin->Users() : nullptr;
            // The assignments are separate calls and no transaction is opened around them. If the
            // third of four users fails, the first two keep the rule, the fourth is not tried, and
            // the refresh below shows what the server has.
            if (!sysUsers || sysUsers->SetAuditRule(whole(uid), m_screen->m_CurrentRecType, m_screen->m_CurrentRuleID) != 0) {
                // Without an administrator session there is no last error to ask for, so one is
                // made up here; 0xFFFFFFFF is -1 as a signed number.
                const ErrorInfo error = admin ? admin->errInfo()
                                              : ErrorInfo{0xFFFFFFFFu, QStringLiteral("AddMultiAuditAssignUserRecords"),
                                                          QStringLiteral("No administrator session.")};
                MdlProcess::ReportError(error);
                break;
            }
        }
    }
    // The empty new row goes without a save; the users are read again.
    m_users->setEditStatus(Enum_EditStatus::E_Nothing);
    (void)m_users->RefreshDataSource();
}

// ---- the saves

Enum_EditRecord AuditAssignGrids::failed(const ErrorInfo& error)
{
    // Only the type save opens a transaction, so the state is asked first. The rollback comes
    // before the box, so that the transaction does not stay open while the user reads the message.
    if (m_screen) {
        AuditDataPort& dc = m_screen->dataCenter();
        if (dc.InTransaction())
            (void)dc.RollbackTrans();
    }
    MdlProcess::ReportError(error);
    return Enum_EditRecord::E_Defeat;
}

Enum_EditRecord AuditAssignGrids::TransactRecTypeRecord()
{
    if (!m_screen || !m_recTypes)
        return Enum_EditRecord::E_Succeed;
    const Enum_EditStatus status = m_recTypes->EditStatus();
    const bool modify = status == Enum_EditStatus::E_Modify;
    const bool remove = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    // A new row is stored by its first user's assignment; nothing else writes.
    if (!modify && !remove)
        return Enum_EditRecord::E_Succeed;
    qint32 from = 0;
    qint32 to = 0;
    if (modify) {
        // The type the row had before its pending change: its users are the listed ones.
        const Variant before = m_recTypes->GetModifyValue(QStringLiteral("F_RECTYPEIDX"));
        // The value the source kept for the change has precedence; m_previousRecType, remembered
        // in ModifyBefore, stands in when it has none.
        from = given(before) ? whole(before) : m_previousRecType;
        to = whole(m_recTypes->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0));
        // The same type again, or none chosen, moves nothing. It counts as a success, so that the
        // row does not stay pending.
        if (from == to || to == 0)
            return Enum_EditRecord::E_Succeed;
    } else {
        // The row has already left the list when the save runs, so its type comes from the values
        // kept for the deletion.
        from = whole(m_recTypes->GetDeleteValue(QStringLiteral("F_RECTYPEIDX")));
    }
    // A row that never had a type has nothing on the server.
    if (from == 0)
        return Enum_EditRecord::E_Succeed;
    AuditDataPort& dc = m_screen->dataCenter();
    const QString table = QStringLiteral("TBLRECAUTH_U");
    // All listed users change over together or none does. Each failure below leaves through
    // failed(), which undoes the updates made so far.
    if (dc.BeginTrans() < 0)
        return failed(dc.errInfo());
    const ClsFields* uidField = m_users ? m_users->Item(QStringLiteral("F_UID")) : nullptr;
    const qint32 rows = m_users ? m_users->Rows() : 0;
    // The listed users are still those of the old type, which is why the list must not be
    // refreshed before this loop is through. Rows count from 1, while 0 stands for the current
    // row.
    for (qint32 r = 1; uidField != nullptr && r <= rows; ++r) {
        const Variant uid = uidField->GetValue(r);
        if (!given(uid))
            continue;
        const QString user = QStringLiteral(" And F_UID = ") + QString::number(whole(uid));
        // Takes the rule from the user's row of the old type; a change then puts it on the row of
        // the new type. For rule R1 moved from type 5 to 7 with users 10 and 11 this makes four
        // updates: 5/10 cleared, 7/10 set, 5/11 cleared, 7/11 set. A deletion makes only the two
        // that clear.
        if (dc.Update(table, QStringLiteral("F_AUDITRULEID = NULL "), QString(),
                      QStringLiteral("F_RECTYPEIDX = ") + QString::number(from) + user)
            < 0)
            return failed(dc.errInfo());
        if (modify
            && dc.Update(table, QStringLiteral("F_AUDITRULEID = ") + sqlliteral::quoteText(m_screen->m_CurrentRuleID),
                         QString(), QStringLiteral("F_RECTYPEIDX = ") + QString::number(to) + user)
                < 0)
            return failed(dc.errInfo());
    }
    if (dc.CommitTrans() < 0)
        return failed(dc.errInfo());
    // Forgotten only after the commit: a failed save still needs the old type when it is tried
    // again.
    m_previousRecType = 0;
    return Enum_EditRecord::E_Succeed;
}

Enum_EditRecord AuditAssignGrids::TransactAuditAssignUserRecord()
{
    if (!m_screen || !m_users)
        return Enum_EditRecord::E_Succeed;
    const auto value = [this](const char* field) { return m_users->Item(QString::fromLatin1(field))->GetValue(0); };
    const Enum_EditStatus status = m_users->EditStatus();
    qint32 uid = 0;
    QString set;
    QString rule;
    switch (status) {
    case Enum_EditStatus::E_Modify: {
        // The user's own record; surname and given name are written as '' when emptied.
        const std::pair<const char*, bool> cells[] = {{"F_USURNAME", true}, {"F_UGIVENNAME", true}, {"F_UPREFIX", false},
                                                      {"F_UJOBTITLE", false}, {"F_UDUTY", false}};
        // All five cells are written, changed or not. With surname Li, duty Sales and the rest
        // empty the text is: F_USURNAME = 'Li', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE =
        // NULL, F_UDUTY = 'Sales'.
        for (const auto& [cell, neverNull] : cells) {
            const Variant v = value(cell);
            set += QString::fromLatin1(cell) + QStringLiteral(" = ")
                + (given(v) ? sqlliteral::quoteText(v.displayText())
                            : (neverNull ? QStringLiteral("''") : QStringLiteral("NULL")))
                + QStringLiteral(", ");
        }
        // Removes the comma and the space after the last cell.
        set.chop(2);
        uid = whole(value("F_UID"));
        break;
    }
    // The rule stays empty here, so the call that gives a new row its rule receives an empty one
    // for a deletion. The user's own record is not written on this path.
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: uid = whole(m_users->GetDeleteValue(QStringLiteral("F_UID"))); break;
    case Enum_EditStatus::E_AddNew:
        uid = whole(value("F_UID"));
        rule = m_screen->m_CurrentRuleID;
        break;
    default: return Enum_EditRecord::E_Succeed;
    }
    // A new row in which no user was picked ends here without a call to the server.
    if (uid == 0)
        return Enum_EditRecord::E_Succeed;
    users::UserAdminPort* admin = m_session.admin.get();
    if (admin == nullptr)
        return failed(ErrorInfo{0xFFFFFFFFu, QStringLiteral("TransactAuditAssignUserRecord"),
                                QStringLiteral("No administrator session.")});
    const std::shared_ptr<users::SysUsersPort> sysUsers = admin->Users();
    if (!sysUsers)
        return failed(admin->errInfo());
    // A change of cells goes to the user's record; a new or deleted row goes to the assignment for
    // the current type. Success is exactly 0 here, unlike the data session's calls, where only a
    // negative answer is a failure.
    const qint32 answer = status == Enum_EditStatus::E_Modify
        ? sysUsers->Update(uid, set)
        : sysUsers->SetAuditRule(uid, m_screen->m_CurrentRecType, rule);
    if (answer != 0)
        return failed(admin->errInfo());
    return Enum_EditRecord::E_Succeed;
}

} // namespace qv::manager::audit
