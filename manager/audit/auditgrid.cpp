// Every failed server call is reported with the session's last error, after the open transaction
// (if any) was rolled back; the grid's own checks with number -1, a source and a text.
#include "auditgrid.h"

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
#include "updateslock.h"

#include <QDialog>

namespace qv::manager::audit {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

// Used for field names as well as node keys, so a key that comes back from the data server in
// another letter case still matches its row, as "ab12" matches "AB12".
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One column of the data source. editable is the rule for the column itself; a userCell is opened
// for editing only when canEditUsers() also agrees, see InitAuditFields().
struct FieldDef {
    const char* name;
    Enum_FieldType type;
    bool editable;
    bool userCell; // one of the auditor's own fields
};

// The names must equal the column names that queryText() selects for the root mode, aliases such
// as F_CREATERNAME and F_UPDATERNAME included. F_AUDITRULEID has no title in kRuleTitles, but
// value() and deleted() need it to find the record to change.
constexpr FieldDef kRuleFields[] = {
    {"F_AUDITRULEID", Enum_FieldType::F_Other, false, false}, {"F_ARNAME", Enum_FieldType::F_Text, true, false},
    {"F_DESCRIPT", Enum_FieldType::F_Text, true, false},      {"F_CREATERNAME", Enum_FieldType::F_Text, false, false},
    // The stamps' times are shown to the second, as every other screen shows them.
    {"F_CREATTIME", Enum_FieldType::F_Date, false, false},    {"F_UPDATERNAME", Enum_FieldType::F_Text, false, false},
    {"F_MRMTIME", Enum_FieldType::F_Date, false, false},      {"F_MDFCOUNT", Enum_FieldType::F_Text, false, false},
};
// The rows of a rule's grid are its levels. The two keys, the node type and the number are filled
// by addRecord() after the insert, so the user can edit just the name and the description.
constexpr FieldDef kLevelFields[] = {
    {"F_ARNODEID", Enum_FieldType::F_Other, false, false},  {"F_PNODEID", Enum_FieldType::F_Other, false, false},
    {"F_SEQUENCENO", Enum_FieldType::F_Text, false, false}, {"F_NODETYPE", Enum_FieldType::F_Numeral, false, false},
    {"F_NODENAME", Enum_FieldType::F_Text, true, false},    {"F_DESCRIPT", Enum_FieldType::F_Text, true, false},
};
// These rows join two tables: the first four columns belong to the TBLARNODE row, the rest to the
// TBLUSER record behind it. A cell edit is therefore saved to the user, while adding and deleting
// touch the node.
constexpr FieldDef kAuditorFields[] = {
    {"F_ARNODEID", Enum_FieldType::F_Other, false, false},  {"F_PNODEID", Enum_FieldType::F_Other, false, false},
    {"F_NODETYPE", Enum_FieldType::F_Numeral, false, false}, {"F_SEQUENCENO", Enum_FieldType::F_Text, false, false},
    {"F_UID", Enum_FieldType::F_Numeral, false, false},      {"F_ULOGINNAME", Enum_FieldType::F_Text, false, false},
    {"F_USURNAME", Enum_FieldType::F_Text, true, true},      {"F_UGIVENNAME", Enum_FieldType::F_Text, true, true},
    {"F_UPREFIX", Enum_FieldType::F_Text, true, true},       {"F_UJOBTITLE", Enum_FieldType::F_Text, true, true},
    {"F_UDUTY", Enum_FieldType::F_Text, true, true},
};

// A grid column heading. text is the number handed to AdminTexts, and name must be one of the
// fields of the same mode.
struct TitleDef {
    const char* name;
    int text;
    int button; // -1 none, else the command display mode
};

constexpr TitleDef kRuleTitles[] = {
    {"F_ARNAME", 3100, -1},      {"F_DESCRIPT", 3101, -1}, {"F_CREATERNAME", 3102, -1}, {"F_CREATTIME", 3103, -1},
    {"F_UPDATERNAME", 3104, -1}, {"F_MRMTIME", 3105, -1},  {"F_MDFCOUNT", 3106, -1},
};
constexpr TitleDef kLevelTitles[] = {{"F_SEQUENCENO", 3201, -1}, {"F_NODENAME", 3200, -1}, {"F_DESCRIPT", 3202, -1}};
// The three fields with a button here are the ones Button() answers; a button given to another
// field would do nothing until Button() handles it too.
constexpr TitleDef kAuditorTitles[] = {
    {"F_SEQUENCENO", 3201, -1}, {"F_ULOGINNAME", 3900, -1}, {"F_USURNAME", 304, -1}, {"F_UGIVENNAME", 305, -1},
    {"F_UPREFIX", 303, 0},      {"F_UJOBTITLE", 307, 1},    {"F_UDUTY", 308, 1},
};

// Counts a handler of the data source's events as running while it lives.
class EventScope {
public:
    // The depth is a counter and not a flag because handlers nest: a deletion's
    // DeleteRecordAfter() runs the save, which enters UserUpdateRecord(), and that may rebuild the
    // grid. While the count is above 0, ShowAuditGrid() frees no data source.
    explicit EventScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~EventScope() { --m_depth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int& m_depth;
};

} // namespace

// Carries the error by value. Callers write failed({dc.errInfo()}), so the session's error is read
// before failed() rolls back and cannot be replaced by the answer of the rollback.
struct AuditGrid::Failure {
    ErrorInfo error;
};

AuditGrid::AuditGrid(AuditGridSession session) : m_session(std::move(session)) {}

AuditGrid::~AuditGrid()
{
    // The listener goes first so that detaching the data source cannot call back into an object
    // being destroyed. The grid must let go of the data source here, since the members, m_rs among
    // them, are freed right after this body.
    if (m_grid) {
        m_grid->removeListener(this);
        m_grid->setGridRecordset(nullptr);
    }
    if (m_rs)
        m_rs->removeListener(this);
}

// Each hook holds its own shared_ptr, so the AuditGrid lives as long as any copy of the hooks
// does, even when the caller drops its pointer.
frmAudit::GridHooks AuditGrid::hooksOf(const std::shared_ptr<AuditGrid>& grid)
{
    frmAudit::GridHooks hooks;
    hooks.ShowAuditGrid = [grid](frmAudit& screen) { grid->ShowAuditGrid(screen); };
    hooks.NewAuditorRow = [grid](frmAudit& screen) {
        // A row can be added just on the screen that was shown last; a call for another screen is
        // ignored, because m_rs and m_grid belong to the shown one.
        if (grid->m_screen == &screen)
            grid->NewAuditorRow();
    };
    hooks.QueryLowerGrids = [grid](frmAudit& screen) {
        if (grid->m_session.lowerGridsFollow)
            grid->m_session.lowerGridsFollow(screen);
    };
    return hooks;
}

// Answers no in doubt: without a rights port, or when asking for the rights fails, the right
// counts as missing. The rights are a bit mask, so a module value of 6 holds right 2 or 4 but not
// 1.
bool AuditGrid::holds(qint32 right) const
{
    if (m_session.rights == nullptr)
        return false;
    const Result<qint32> modules = m_session.rights->ModuleAuthorities();
    return modules.ok() && (modules.value() & right) != 0;
}

bool AuditGrid::canEditUsers() const
{
    return holds(kSysUserMng);
}

// Row 0 stands for the current row, while loops over the rows count from 1 to Rows(). A missing
// data source or field gives an empty Variant, so callers test the answer with given() before
// using it as a key.
Variant AuditGrid::value(const char* field) const
{
    const ClsFields* f = m_rs ? m_rs->Item(QString::fromLatin1(field)) : nullptr;
    return f ? f->GetValue(0) : Variant();
}

// The counterpart of value() for a deletion: by the time deleteRecord() runs, the values of the
// removed row have to come from what the data source kept of it, not from the current row.
Variant AuditGrid::deleted(const char* field) const
{
    return m_rs ? m_rs->GetDeleteValue(QString::fromLatin1(field)) : Variant();
}

// True means the value was not taken, and also that the field is missing. Callers chain these
// calls with ||, so the first refusal stops the rest and the save answers E_OtherErr.
bool AuditGrid::writeBack(const char* field, const Variant& value)
{
    ClsFields* f = m_rs ? m_rs->Item(QString::fromLatin1(field)) : nullptr;
    return f == nullptr || f->SetValue(value, 0);
}

// ---- the grid for the selected node

void AuditGrid::ShowAuditGrid(frmAudit& screen)
{
    // Rebuilds everything for the selected node: the data source, its fields, the titles and the
    // rows. addRecord() also calls it in the middle of a save, so nothing here may assume that the
    // old data source is idle.
    m_screen = &screen;
    grid::Grid* grid = screen.gridAudit();
    // The listener moves along when the screen brings another grid; for the same grid it is kept,
    // so that events are not delivered twice.
    if (m_grid != grid) {
        if (m_grid)
            m_grid->removeListener(this);
        m_grid = grid;
        grid->addListener(this);
    }
    // Data sources set aside by earlier rebuilds are freed here, and only with no handler running,
    // since a running handler may have been called by one of them and still has to return into it.
    if (m_eventDepth == 0)
        m_retired.clear();

    const other::TreeNode node = screen.selectedNode();
    grid->setEditAddNew(true);
    grid->setEditModify(true);
    grid->setEditDelete(true);
    grid->setEditCopy(false);
    grid->setEnableSortOrder(false);
    grid->setCaption(node.isNull() ? QString() : node.Text());
    // The grid must let go of the old data source before that is closed or set aside below;
    // InitAuditTitles() attaches the new one.
    grid->setGridRecordset(nullptr);
    (void)grid->CloseGrid();
    if (m_rs) {
        // Closing would otherwise send events of the old rows to this object while the new node is
        // already selected.
        m_rs->removeListener(this);
        if (m_eventDepth > 0) {
            // Still inside one of its own operations: it is closed when it is freed.
            m_retired.push_back(std::move(m_rs));
        } else {
            // With no handler on the stack the old source can go at once: its rows are dropped,
            // then it is closed, emptied and freed.
            m_rs->SFRecordset = Recordset();
            (void)m_rs->CloseDataSource();
            (void)m_rs->Clear();
            m_rs.reset();
        }
    }
    m_rs = std::make_unique<datasource::ClsRecordset>();
    // The listener is in place before InitDataSource(), because the rows are supplied by
    // DataSourceInitUser() of this object.
    m_rs->addListener(this);
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->EditAddNew = true;
    m_rs->EditModify = true;
    m_rs->EditDelete = true;
    m_rs->EditCopy = false;
    // The order matters: the fields must exist before the titles name them, and both before
    // InitDataSource() brings the rows. InitDisplay() comes last, with rows and titles present.
    InitAuditFields();
    InitAuditTitles();
    (void)m_rs->InitDataSource();
    grid->InitDisplay();

    // Which rule is current depends on the depth of the node: in the root grid it is the rule in
    // the current row, on a rule node the node itself, on a level node the parent. The deletion
    // check reads m_CurrentRuleID for the last case. An empty root grid leaves the former value.
    switch (screen.gridMode()) {
    case kRootNode:
        if (m_rs->Rows() > 0 && given(value("F_AUDITRULEID")))
            screen.m_CurrentRuleID = value("F_AUDITRULEID").displayText();
        break;
    case kRuleNode: screen.m_CurrentRuleID = screen.selectedNodeKey(); break;
    case kLevelNode: screen.m_CurrentRuleID = node.isNull() ? QString() : node.Parent().Key(); break;
    default: break;
    }
}

void AuditGrid::InitAuditFields()
{
    // Picks the field table by mode, as InitAuditTitles() and queryText() do; the three switches
    // must stay in step. An unknown mode adds no fields, and queryText() gives no query for it
    // either.
    const FieldDef* begin = nullptr;
    const FieldDef* end = nullptr;
    switch (m_screen->gridMode()) {
    case kRootNode: begin = std::begin(kRuleFields); end = std::end(kRuleFields); break;
    case kRuleNode: begin = std::begin(kLevelFields); end = std::end(kLevelFields); break;
    case kLevelNode: begin = std::begin(kAuditorFields); end = std::end(kAuditorFields); break;
    default: return;
    }
    // Asked once for each build of the grid, not for each field. The cells therefore keep their
    // state until the next ShowAuditGrid(), while Button() asks again at every click.
    const bool users = canEditUsers();
    for (const FieldDef* def = begin; def != end; ++def) {
        ClsFields* field = m_rs->Add(QString::fromLatin1(def->name));
        if (field == nullptr)
            continue; // reported by the data source
        field->IsData = true;
        // The save checks what it needs with its own messages.
        field->EnableNull = true;
        field->FieldType = def->type;
        if (def->type == Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
        // An auditor's own cells are his user record: only user management writes them.
        field->Edit = def->editable && (!def->userCell || users);
    }
}

void AuditGrid::InitAuditTitles()
{
    grid::Grid* grid = m_grid;
    applyAdminGridFonts(*grid);

    const TitleDef* begin = nullptr;
    const TitleDef* end = nullptr;
    // An unknown mode leaves both pointers null, so the loop below adds nothing, but the fonts and
    // the data source are still set on the grid.
    switch (m_screen->gridMode()) {
    case kRootNode: begin = std::begin(kRuleTitles); end = std::end(kRuleTitles); break;
    case kRuleNode: begin = std::begin(kLevelTitles); end = std::end(kLevelTitles); break;
    case kLevelNode: begin = std::begin(kAuditorTitles); end = std::end(kAuditorTitles); break;
    default: break;
    }
    auto& titles = grid->GridTitles();
    for (const TitleDef* def = begin; def != end; ++def) {
        const auto title = titles.Add(QString::fromLatin1(def->name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def->text);
        // A time to the second needs more room than a name.
        const bool time = qstrcmp(def->name, "F_CREATTIME") == 0 || qstrcmp(def->name, "F_MRMTIME") == 0;
        title->Width = time ? 130 : 100;
        // A mode of 0 is a real button, hence the test against 0 and not for truth: F_UPREFIX has
        // 0 and gets its button, F_USURNAME has -1 and gets none.
        if (def->button >= 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = def->button;
        }
    }
    widenCutTitles(*grid);
    // Attached last, when the titles are complete; ShowAuditGrid() had set the grid's source to
    // null before.
    grid->setGridRecordset(m_rs.get());
}

// Gives the SELECT for the children of the selected node; the root mode needs no key and lists all
// rules. The outer joins keep a rule or an auditor whose user record is gone, with empty user
// columns. Keys pass through quoteText(), so a quote inside one cannot end the literal. An unknown
// mode gives an empty text, which QueryAuditRS() takes as nothing to read.
QString AuditGrid::queryText(qint32 mode, const QString& nodeKey)
{
    switch (mode) {
    case kRootNode:
        return QStringLiteral("Select a.* ,b.F_ULOGINNAME As F_CREATERNAME ,c.F_ULOGINNAME As F_UPDATERNAME "
                              "From TBLAUDITRULE a "
                              "Left Outer Join TBLUSER b On a.F_CREATORID = b.F_UID "
                              "Left Outer Join TBLUSER c On a.F_MRMPSNID = c.F_UID ");
    case kRuleNode:
        return QStringLiteral("Select * From TBLARNODE  Where F_PNODEID = ") + sqlliteral::quoteText(nodeKey)
            + QStringLiteral(" Order By F_SEQUENCENO ASC ");
    case kLevelNode:
        return QStringLiteral("Select a.*, b.F_UID, b.F_ULOGINNAME, b.F_USURNAME, b.F_UGIVENNAME, b.F_UJOBTITLE, "
                              "b.F_UPREFIX, b.F_UDUTY From TBLARNODE a "
                              "Left Outer Join TblUser b On a.F_ADTPSNID = b.F_UID Where a.F_PNODEID = ")
            + sqlliteral::quoteText(nodeKey) + QStringLiteral(" Order By a.F_SEQUENCENO ASC ");
    default: return {};
    }
}

// Both the first read and each refresh end here. The text is built from the node selected at this
// moment, so the caller must have set the selection before.
void AuditGrid::QueryAuditRS(const QString&, const QString&)
{
    // The condition and order of the grid's query mode never narrow or reorder these rows.
    if (!m_screen || !m_rs)
        return;
    const QString text = queryText(m_screen->gridMode(), m_screen->selectedNodeKey());
    if (text.isEmpty())
        return;
    AuditDataPort& dc = m_screen->dataCenter();
    // Read into a local recordset first; m_rs gets the rows just when the query succeeded.
    Recordset rows;
    if (dc.OpenRecordsetByString(rows, text) < 0) {
        rows.close();
        // After a failed read the grid shows no rows, rather than those of an earlier read under
        // the present node.
        m_rs->SFRecordset = Recordset();
        const ErrorInfo error = dc.errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

void AuditGrid::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryAuditRS(OutCondition, OutOrderBy);
}

void AuditGrid::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryAuditRS(OutCondition, OutOrderBy);
}

// ---- the lower grids in mode 1

void AuditGrid::lowerGridsFollowRule(bool newRow)
{
    // Only the list of rules has lower grids that depend on its current row, so the event handlers
    // can call this in each mode without a check of their own.
    if (!m_screen || m_screen->gridMode() != kRootNode)
        return;
    // Cleared first, so a new row, an empty list or a row without a key all end with no rule. For
    // example, moving from rule A to the new row must not leave the lower grids showing A's
    // settings.
    m_screen->m_CurrentRuleID.clear();
    if (!newRow && m_rs && m_rs->Rows() > 0 && given(value("F_AUDITRULEID")))
        m_screen->m_CurrentRuleID = value("F_AUDITRULEID").displayText();
    // The record type is read by the lower grids' own query from the current rule; with no rule
    // there is none.
    m_screen->m_CurrentRecType = 0;
    if (m_session.lowerGridsFollow)
        m_session.lowerGridsFollow(*m_screen);
}

void AuditGrid::MoveRecordAfter()
{
    lowerGridsFollowRule(false);
}

void AuditGrid::UndoRecordAfter()
{
    // Undoing a new row brings a stored row back as the current one, so the rule is read from the
    // row again, which NewRecordAfter() had cleared.
    lowerGridsFollowRule(false);
}

// ---- cell buttons and the grid's events

void AuditGrid::Button(const QString& FieldName, controls::Rect& Rect)
{
    // The right is asked again here, since a pop-up writes into a cell of a user record and the
    // grid may have been built before the rights changed.
    if (!m_screen || !m_rs || m_screen->gridMode() != kLevelNode || !canEditUsers())
        return;
    const bool prefix = sameKey(FieldName, QStringLiteral("F_UPREFIX"));
    const bool text = sameKey(FieldName, QStringLiteral("F_UJOBTITLE")) || sameKey(FieldName, QStringLiteral("F_UDUTY"));
    if (!prefix && !text)
        return;
    // The pop-up starts from the cell's present value. It is handed the data source and the field
    // name, so a choice goes into the row and is saved with it.
    const ClsFields* field = m_rs->Item(FieldName);
    const Variant current = field ? field->GetValue(0) : Variant();
    QWidget* owner = m_session.mainWindow ? m_session.mainWindow : m_screen->window();
    const QString list = QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX");
    if (prefix) {
        // A pop-up given in the session replaces the one of GlobalProperty; the same choice is
        // made for the text pop-up below.
        if (m_session.popList)
            m_session.popList(owner, Rect, m_rs.get(), FieldName, current, list, QStringLiteral("F_PREFIX"));
        else
            (void)GlobalProperty::ShowPopListText(owner, screens::popRectOf(Rect), m_rs.get(), FieldName, current, list,
                                                  QStringLiteral("F_PREFIX"));
        return;
    }
    // The text pop-up gets an empty string for a cell without a value, while the prefix list above
    // gets the value as it is.
    const Variant shown = Variant::fromString(given(current) ? current.displayText() : QString());
    if (m_session.popText)
        m_session.popText(owner, Rect, m_rs.get(), FieldName, shown);
    else
        (void)GlobalProperty::ShowPopText(owner, screens::popRectOf(Rect), m_rs.get(), FieldName, shown);
}

void AuditGrid::GridStatusChange()
{
    if (m_session.commandState)
        m_session.commandState(m_grid);
}

void AuditGrid::ExitFocus(bool& Cancel)
{
    // The picker taking the focus must not store the new row before the picked user is in it.
    if (m_screen && !m_picking)
        Cancel = m_screen->SaveAuditGrids() != 0;
}

// ---- deleting

void AuditGrid::DeleteRecordBefore(bool& Cancel)
{
    // The question comes before any query, so a refusal costs no server call. In the root and rule
    // modes it is the only check made here; whether the record may go is settled later in
    // deleteRecord().
    if (!confirmDeletion()) {
        Cancel = true;
        return;
    }
    if (!m_screen || m_screen->gridMode() != kLevelNode)
        return;
    // A rule keeps at least one auditor over all its levels; the sum still holds this one.
    AuditDataPort& dc = m_screen->dataCenter();
    // A check that could not be made refuses the deletion: the error is reported and Cancel set,
    // so the row stays.
    const auto serverFailed = [&dc, &Cancel] {
        const ErrorInfo error = dc.errInfo();
        MdlProcess::ReportError(error);
        Cancel = true;
    };
    // The auditors hang under the levels and not under the rule, so the levels are read first and
    // the auditors of each are counted. m_CurrentRuleID is the parent of the selected level, as
    // ShowAuditGrid() set it.
    Recordset levels;
    if (dc.OpenRecordsetByString(levels,
                                 QStringLiteral("Select F_ARNODEID From TBLARNODE Where F_PNODEID = ")
                                     + sqlliteral::quoteText(m_screen->m_CurrentRuleID))
        < 0)
        return serverFailed();
    // Two levels with 1 and 0 auditors give 1, and the deletion is refused; with 1 and 1 the sum
    // is 2 and it goes on. Just nodes with a user number above 0 count.
    qint64 sum = 0;
    for (int l = 0; l < levels.recordCount(); ++l) {
        Recordset count;
        if (dc.OpenRecordsetByString(count,
                                     QStringLiteral("Select Count(F_ADTPSNID) As RuleAssignersCnt From TBLARNODE "
                                                    "Where F_PNODEID = ")
                                         + sqlliteral::quoteText(levels.value(l, 0).displayText())
                                         + QStringLiteral(" And F_ADTPSNID > 0"))
            < 0)
            return serverFailed();
        if (count.recordCount() > 0)
            sum += count.value(0, 0).toLong().valueOr(0);
    }
    if (sum <= 1) {
        MdlProcess::ReportError(QStringLiteral("rsSaleAuditRS_DeleteRecordBefore"), -1, AdminTexts::text(3807));
        Cancel = true;
        return;
    }
    Cancel = false;
}

void AuditGrid::DeleteRecordAfter()
{
    // A deletion in this grid is never left pending.
    EventScope scope(m_eventDepth);
    // Runs the save at once, which reaches deleteRecord() through UserUpdateRecord(). The save may
    // rebuild the grid and replace m_rs; the scope above keeps the object behind rs alive until
    // this call returns.
    if (datasource::ClsRecordset* rs = m_rs.get())
        (void)rs->UpdateRecord();
}

// ---- adding auditors

void AuditGrid::NewAuditorRow()
{
    // Just opens the new row. The picker follows from the data source's own event,
    // NewRecordAfter(), so a row started in the grid itself takes the same path.
    if (m_rs && m_screen && m_screen->gridMode() == kLevelNode)
        (void)m_rs->NewRecord();
}

void AuditGrid::NewRecordAfter()
{
    EventScope scope(m_eventDepth);
    if (!m_screen)
        return;
    // A new rule has no key yet, so the lower grids are emptied. A new auditor row starts with the
    // picker, because its user must be chosen and not typed. A new level needs neither: the user
    // types its name.
    if (m_screen->gridMode() == kRootNode)
        lowerGridsFollowRule(true);
    else if (m_screen->gridMode() == kLevelNode)
        pickAuditors();
}

void AuditGrid::pickAuditors()
{
    // Kept to see afterwards whether the grid was rebuilt while the picker was open.
    datasource::ClsRecordset* rs = m_rs.get();
    NavigationState& nav = m_session.navigation;
    nav.startPick();
    // Set before the picker opens and cleared right after it closes; ExitFocus() looks at it to
    // skip the save when the picker takes the focus.
    m_picking = true;
    // A picker given in the session goes first, then the real dialog when its data and the
    // administrator session are there. With neither, no picker opens and the code below goes by
    // what nav holds after startPick().
    if (m_session.pickAuditors) {
        m_session.pickAuditors(*rs);
    } else if (m_session.pickerData != nullptr && m_session.admin) {
        QWidget* main = m_session.mainWindow ? m_session.mainWindow : m_screen->window();
        users::PickUserSession session{*m_session.pickerData, *m_session.admin, m_session.rights, nav,
                                       m_session.runDialog, main};
        users::frmPickUser picker(session, main);
        // The picker writes a single chosen user straight into this data source; several chosen
        // users come back through nav.g_PickedRows instead.
        picker.rsParent = rs;
        picker.LoadAuditUserStyle();
        runCentred(picker, main, m_session.runDialog);
    }
    m_picking = false;
    // The comparison is reliable because NewRecordAfter() holds an EventScope: a replaced data
    // source is set aside and not freed, so its address cannot be given to the new one.
    if (rs != m_rs.get())
        return; // the grid was rebuilt meanwhile
    // A picker closed without a choice takes the new row away again, so no row without a user
    // stays in the grid.
    if (!nav.g_PickDone)
        (void)rs->UndoRecord();
    else if (nav.g_PickSeveral)
        AddMultiAuditUserRecords();
    // One user: written into the new row, which is stored like any new row.
}

void AuditGrid::AddMultiAuditUserRecords()
{
    if (!m_screen || !m_rs)
        return;
    // A copy of the shared pointer, so the picked rows stay alive through the loop even if the
    // navigation state lets go of them.
    const std::shared_ptr<datasource::ClsRecordset> picked = m_session.navigation.g_PickedRows;
    const QString levelKey = m_screen->selectedNodeKey();
    if (picked) {
        const ClsFields* uidField = picked->Item(QStringLiteral("F_UID"));
        for (qint32 i = 1; uidField != nullptr && i <= picked->Rows(); ++i) {
            if (!picked->GetSelectRow(i))
                continue;
            const Variant uid = uidField->GetValue(i);
            if (!given(uid))
                continue;
            // Without an outer transaction each user is stored in a transaction of his own. With
            // five users ticked and the third failing, the first two stay stored, the third is
            // rolled back and the last two are not tried.
            const Result<StoredAuditor> stored = storeAuditor(m_screen->dataCenter(), levelKey, uid.toLong().valueOr(0));
            if (!stored.ok()) {
                // Reported directly and not through failed(), since storeAuditor() has already
                // rolled back the transaction it began.
                MdlProcess::ReportError(stored.error().source, qint32(stored.error().number), stored.error().description);
                break;
            }
        }
    }
    // The empty new row goes without a save; the level's auditors are read again.
    m_rs->setEditStatus(Enum_EditStatus::E_Nothing);
    (void)m_rs->RefreshDataSource();
}

// Adds a user to a level, or finds him there. Serves the single new row as well as the list of
// picked users. The answer holds the node's key in both cases; inserted tells whether a row and a
// number were made.
Result<StoredAuditor> storeAuditor(AuditDataPort& dataCenter, const QString& levelKey, qint32 uid)
{
    // A transaction already open is joined and left to the caller: this function then neither
    // commits it nor rolls it back.
    const bool own = !dataCenter.InTransaction();
    // The error is read before the rollback, which could otherwise replace the session's last
    // error with its own.
    const auto fail = [&dataCenter, own]() -> Result<StoredAuditor> {
        const ErrorInfo error = dataCenter.errInfo();
        if (own && dataCenter.InTransaction())
            (void)dataCenter.RollbackTrans();
        return error;
    };
    if (own && dataCenter.BeginTrans() < 0)
        return fail();
    // Written first (unchanged) so that a second administrator adding to this level waits: the
    // duplicate check and the number stay true until the insert is committed.
    if (dataCenter.Update(QStringLiteral("TBLARNODE"), QStringLiteral("F_NODENAME = F_NODENAME"), QString(),
                          QStringLiteral("F_ARNODEID = ") + sqlliteral::quoteText(levelKey))
        < 0)
        return fail();
    Recordset present;
    if (dataCenter.OpenRecordsetByString(present,
                                         QStringLiteral("Select F_ARNODEID From TBLARNODE Where F_PNODEID = ")
                                             + sqlliteral::quoteText(levelKey) + QStringLiteral(" And F_ADTPSNID = ")
                                             + QString::number(uid))
        < 0)
        return fail();
    if (present.recordCount() > 0) {
        // The user is already in this level: his existing node is the answer, not an error. The
        // sequence 0 means that none was given out, and addRecord() writes nothing back when
        // inserted is false.
        StoredAuditor existing{present.value(0, 0).displayText(), 0, false};
        // Nothing was inserted, but the unchanged update above still holds the level's row, so the
        // transaction must end here too.
        if (own && dataCenter.CommitTrans() < 0)
            return fail();
        return existing;
    }
    Recordset highest;
    if (dataCenter.OpenRecordsetByString(highest,
                                         QStringLiteral("Select MAX( F_SEQUENCENO ) As MaxSequence From TBLARNODE "
                                                        "Where F_PNODEID = ")
                                             + sqlliteral::quoteText(levelKey))
        < 0)
        return fail();
    // MAX over an empty level gives no number, which counts as 0, so the first auditor gets 1;
    // with a highest number of 4 the next gets 5. The number is right because the level's row is
    // held since the update.
    const qint32 sequence = (highest.recordCount() > 0 ? highest.value(0, 0).toLong().valueOr(0) : 0) + 1;
    // An empty key counts as a failure like an error does, since the node would be stored without
    // a usable key.
    auto key = dataCenter.NewGUID();
    if (!key.ok() || key.value().isEmpty())
        return fail();
    if (dataCenter.Insert(QStringLiteral("TBLARNODE"),
                          QStringLiteral("F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID"),
                          sqlliteral::quoteText(key.value()) + QStringLiteral(", ") + sqlliteral::quoteText(levelKey)
                              + QStringLiteral(", ") + QString::number(kAuditorNodeType) + QStringLiteral(", ")
                              + QString::number(sequence) + QStringLiteral(", ") + QString::number(uid),
                          key.value())
        < 0)
        return fail();
    if (own && dataCenter.CommitTrans() < 0)
        return fail();
    // Reached with the insert committed, or still pending in the caller's transaction when that
    // was open before.
    return StoredAuditor{key.value(), sequence, true};
}

// ---- after a save

void AuditGrid::UpdateRecordAfter()
{
    // Runs after a save and acts on the key that the save left in the screen: m_LastSavedKey from
    // adding or changing, m_LastDeletedKey from deleting. With both empty the selection stays as
    // it is.
    EventScope scope(m_eventDepth);
    if (!m_screen)
        return;
    frmAudit& screen = *m_screen;
    const qint32 mode = screen.gridMode();
    if (mode == kRootNode || mode == kRuleNode) {
        if (!screen.m_LastSavedKey.isEmpty()) {
            ui::UpdatesLock lock(&screen);
            // The key is set before the tree is loaded, so the reload works with the saved node as
            // the selected one; NodeClick() then shows that node. Saving a rule in the root grid
            // thus leads into the rule.
            screen.setSelectedNodeKey(screen.m_LastSavedKey);
            screen.LoadAuditTree();
            screen.NodeClick(screen.selectedNode());
        } else if (!screen.m_LastDeletedKey.isEmpty()) {
            // The tree is not loaded again after a deletion: the one node is taken out and a
            // neighbour selected.
            ui::UpdatesLock lock(&screen);
            screen.removeNodeAndSelectNeighbour(screen.m_LastDeletedKey);
        }
    } else if (mode == kLevelNode && !screen.m_LastSavedKey.isEmpty() && m_rs) {
        // Auditors are not followed into the tree; the grid moves to the saved row instead. The
        // row is searched by key, because after a refresh its position may differ. With no match
        // the position stays.
        const ClsFields* key = m_rs->Item(QStringLiteral("F_ARNODEID"));
        const qint32 rows = m_rs->Rows();
        for (qint32 r = 1; key != nullptr && r <= rows; ++r)
            if (sameKey(key->GetValue(r).displayText(), screen.m_LastSavedKey)) {
                m_rs->setAbsolutePosition(r);
                break;
            }
    }
    // Both keys are used up here. Left in place, they would make the next save that sets no key
    // jump to this record again.
    screen.m_LastSavedKey.clear();
    screen.m_LastDeletedKey.clear();
    // The mode is asked anew and not taken from mode, because the node click or the removal above
    // may have changed the selected node.
    if (screen.gridMode() == kRootNode)
        lowerGridsFollowRule(false);
}

// ---- the save

void AuditGrid::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The scope is needed because the data source calls this in the middle of its own save, and
    // addRecord() may replace that data source through ShowAuditGrid().
    EventScope scope(m_eventDepth);
    Update_Succeed = TransactAuditRecord();
}

// The common end of a failed save. Rolling back whatever transaction is open lets the callers
// return at any step after BeginTrans() without cleaning up themselves. The number 0xFFFFFFFF used
// for the grid's own checks becomes -1 in the conversion to qint32.
Enum_EditRecord AuditGrid::failed(const Failure& failure)
{
    AuditDataPort& dc = m_screen->dataCenter();
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    MdlProcess::ReportError(failure.error.source, qint32(failure.error.number), failure.error.description);
    return Enum_EditRecord::E_Defeat;
}

Enum_EditRecord AuditGrid::TransactAuditRecord()
{
    if (!m_screen || !m_rs)
        return Enum_EditRecord::E_Succeed;
    // A changed row that is then deleted is handled as a plain deletion; its changes need not be
    // stored first.
    switch (m_rs->EditStatus()) {
    case Enum_EditStatus::E_AddNew: return addRecord();
    case Enum_EditStatus::E_Modify: return modifyRecord();
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: return deleteRecord();
    default:
        // Copies are not offered, and a new row deleted before it was stored left nothing.
        return Enum_EditRecord::E_Succeed;
    }
}

Enum_EditRecord AuditGrid::addRecord()
{
    frmAudit& screen = *m_screen;
    AuditDataPort& dc = screen.dataCenter();
    const QString addSource = QStringLiteral("TransactAuditRecord:Add");
    // The selected node is the parent of the new record: the rule for a level, the level for an
    // auditor. Rules have no parent and do not use it.
    const QString parentKey = screen.selectedNodeKey();
    switch (screen.gridMode()) {
    case kRootNode: {
        const QString name = value("F_ARNAME").displayText();
        // Checked before the transaction begins, so a missing name costs no server call.
        if (name.isEmpty())
            return failed({ErrorInfo{0xFFFFFFFFu, addSource, AdminTexts::text(3800)}});
        const Variant description = value("F_DESCRIPT");
        // Key, insert and read-back in one transaction: a failure leaves no rule behind, and the
        // row stays new for the next try.
        const bool own = !dc.InTransaction();
        // Begun just when none is open, as in storeAuditor(); the commit below follows the same
        // flag.
        if (own && dc.BeginTrans() < 0)
            return failed({dc.errInfo()});
        auto key = dc.NewGUID();
        if (!key.ok() || key.value().isEmpty())
            return failed({dc.errInfo()});
        if (dc.Insert(
                QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME, F_DESCRIPT"),
                sqlliteral::quoteText(key.value()) + QStringLiteral(", ") + sqlliteral::quoteText(name)
                    + QStringLiteral(", ")
                    + (given(description) ? sqlliteral::quoteText(description.displayText()) : QStringLiteral("NULL")),
                key.value())
            < 0)
            return failed({dc.errInfo()});
        // The insert sets three columns only, so creator, times and change count are read back
        // from the stored row to show them in the grid.
        Recordset stamps;
        if (dc.OpenRecordsetByString(
                stamps,
                QStringLiteral("Select b.F_ULOGINNAME As F_CREATOR, a.F_CREATTIME, "
                               "c.F_ULOGINNAME As F_UPDATOR, a.F_MRMTIME, a.F_MDFCOUNT "
                               "From TBLAUDITRULE a Left Outer Join TBLUSER b On a.F_CREATORID = b.F_UID "
                               "Left Outer Join TBLUSER c On a.F_MRMPSNID = c.F_UID "
                               "Where a.F_AUDITRULEID = ")
                    + sqlliteral::quoteText(key.value()))
            < 0)
            return failed({dc.errInfo()});
        if (own && dc.CommitTrans() < 0)
            return failed({dc.errInfo()});
        // A missing row or column gives null, so an incomplete read-back leaves cells empty
        // instead of failing a save that is already committed.
        const auto stamp = [&stamps](const char* column) {
            const int at = stamps.fieldIndex(QString::fromLatin1(column));
            return stamps.recordCount() > 0 && at >= 0 ? stamps.value(0, at) : Variant::null();
        };
        // The rule is committed at this point, so a refused value answers E_OtherErr and not
        // through failed(): there is nothing left to roll back.
        if (writeBack("F_AUDITRULEID", Variant::fromString(key.value())) || writeBack("F_CREATERNAME", stamp("F_CREATOR"))
            || writeBack("F_CREATTIME", stamp("F_CREATTIME")) || writeBack("F_UPDATERNAME", stamp("F_UPDATOR"))
            || writeBack("F_MRMTIME", stamp("F_MRMTIME")) || writeBack("F_MDFCOUNT", stamp("F_MDFCOUNT")))
            return Enum_EditRecord::E_OtherErr;
        // Set before the grid and the tree are built again, and used by UpdateRecordAfter() to
        // select the new rule.
        screen.m_LastSavedKey = key.value();
        // Replaces m_rs, so value() and writeBack() must be done before this line; afterwards they
        // would address the new data source.
        ShowAuditGrid(screen);
        screen.LoadAuditTree();
        return Enum_EditRecord::E_Succeed;
    }
    case kRuleNode: {
        const QString name = value("F_NODENAME").displayText();
        if (name.isEmpty())
            return failed({ErrorInfo{0xFFFFFFFFu, addSource, AdminTexts::text(3802)}});
        qint32 sequence = 0;
        // The level's key is the answer and its number comes back through sequence; both go into
        // the row below, together with the parent key and the node type.
        const Result<QString> key =
            storeNewLevel(dc, parentKey, name, given(value("F_DESCRIPT")) ? value("F_DESCRIPT").displayText() : QString(),
                          true, &sequence);
        if (!key.ok())
            return failed({key.error()});
        if (writeBack("F_ARNODEID", Variant::fromString(key.value())) || writeBack("F_PNODEID", Variant::fromString(parentKey))
            || writeBack("F_SEQUENCENO", Variant::fromLong(sequence)) || writeBack("F_NODETYPE", Variant::fromLong(kLevelNodeType)))
            return Enum_EditRecord::E_OtherErr;
        screen.m_LastSavedKey = key.value();
        ShowAuditGrid(screen);
        screen.LoadAuditTree();
        return Enum_EditRecord::E_Succeed;
    }
    case kLevelNode: {
        const Variant uid = value("F_UID");
        // A new row without a user stores nothing and still answers success, so leaving it raises
        // no error.
        if (!given(uid) || uid.toLong().valueOr(0) <= 0)
            return Enum_EditRecord::E_Succeed;
        const Result<StoredAuditor> stored = storeAuditor(dc, parentKey, uid.toLong().value());
        if (!stored.ok())
            return failed({stored.error()});
        // The row gets its key and number only when a node was really inserted. For a user already
        // in the level the saved key below names his existing node, and UpdateRecordAfter() looks
        // for that row.
        if (stored.value().inserted
            && (writeBack("F_ARNODEID", Variant::fromString(stored.value().key))
                || writeBack("F_PNODEID", Variant::fromString(parentKey))
                || writeBack("F_NODETYPE", Variant::fromLong(kAuditorNodeType))
                || writeBack("F_SEQUENCENO", Variant::fromLong(stored.value().sequence))))
            return Enum_EditRecord::E_OtherErr;
        screen.m_LastSavedKey = stored.value().key;
        return Enum_EditRecord::E_Succeed;
    }
    default: return Enum_EditRecord::E_Succeed;
    }
}

Enum_EditRecord AuditGrid::modifyRecord()
{
    frmAudit& screen = *m_screen;
    AuditDataPort& dc = screen.dataCenter();
    // Builds the description's part of the SET list for rules and levels alike. An emptied
    // description is stored as NULL, not as an empty text, just as addRecord() does for a rule.
    const auto descriptionSet = [this] {
        const Variant description = value("F_DESCRIPT");
        return given(description) ? QStringLiteral("F_DESCRIPT = ") + sqlliteral::quoteText(description.displayText())
                                  : QStringLiteral("F_DESCRIPT = NULL");
    };
    switch (screen.gridMode()) {
    case kRootNode: {
        const QString name = value("F_ARNAME").displayText();
        if (name.isEmpty())
            return failed({ErrorInfo{0xFFFFFFFFu, QStringLiteral("TransactAuditRecord:Modify"), AdminTexts::text(3800)}});
        const Variant id = value("F_AUDITRULEID");
        // Without a key there is no row to address, so nothing is written and the save counts as
        // done.
        if (!given(id))
            return Enum_EditRecord::E_Succeed;
        // A single statement, so no transaction is begun for it.
        if (dc.Update(QStringLiteral("TBLAUDITRULE"),
                      QStringLiteral("F_ARNAME = ") + sqlliteral::quoteText(name) + QStringLiteral(", ")
                          + descriptionSet(),
                      QString(), QStringLiteral("F_AUDITRULEID = ") + sqlliteral::quoteText(id.displayText()))
            < 0)
            return failed({dc.errInfo()});
        screen.m_LastSavedKey = id.displayText();
        return Enum_EditRecord::E_Succeed;
    }
    case kRuleNode: {
        const QString name = value("F_NODENAME").displayText();
        if (name.isEmpty())
            return failed({ErrorInfo{0xFFFFFFFFu, QStringLiteral("AddOrModifyAuditRecord"), AdminTexts::text(3802)}});
        // The level is addressed by its own key; its parent and its number are not touched by a
        // change.
        const Variant id = value("F_ARNODEID");
        if (!given(id))
            return Enum_EditRecord::E_Succeed;
        if (dc.Update(QStringLiteral("TBLARNODE"),
                      QStringLiteral("F_NODENAME = ") + sqlliteral::quoteText(name) + QStringLiteral(", ")
                          + descriptionSet(),
                      QString(), QStringLiteral("F_ARNODEID = ") + sqlliteral::quoteText(id.displayText()))
            < 0)
            return failed({dc.errInfo()});
        screen.m_LastSavedKey = id.displayText();
        return Enum_EditRecord::E_Succeed;
    }
    case kLevelNode: {
        // The auditor's own cells are his user record; the TBLARNODE row stays as it is. Surname
        // and given name are written as '' when emptied, as every user save writes them.
        QString set;
        // The flag marks the cells that are written as an empty text when emptied; the others
        // become NULL.
        const std::pair<const char*, bool> cells[] = {{"F_USURNAME", true}, {"F_UGIVENNAME", true}, {"F_UPREFIX", false},
                                                      {"F_UJOBTITLE", false}, {"F_UDUTY", false}};
        // Surname Li with the other cells empty gives F_USURNAME = 'Li', F_UGIVENNAME = '',
        // F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL and a trailing comma with a blank,
        // which the chop(2) below removes. All five cells are written, changed or not.
        for (const auto& [cell, neverNull] : cells) {
            const Variant v = value(cell);
            set += QString::fromLatin1(cell) + QStringLiteral(" = ")
                + (given(v) ? sqlliteral::quoteText(v.displayText())
                            : (neverNull ? QStringLiteral("''") : QStringLiteral("NULL")))
                + QStringLiteral(", ");
        }
        set.chop(2);
        const Variant uid = value("F_UID");
        // A node whose user record is gone has no F_UID from the outer join; there is nothing to
        // update then, and the save still succeeds.
        if (given(uid)) {
            users::UserAdminPort* admin = m_session.admin.get();
            if (admin == nullptr)
                return failed({ErrorInfo{0xFFFFFFFFu, QStringLiteral("TransactAuditRecord:Modify"),
                                         QStringLiteral("No administrator session.")}});
            const std::shared_ptr<users::SysUsersPort> sysUsers = admin->Users();
            // This call goes through the administrator session, not the data port: success is
            // exactly 0, and the error must be read from admin, because dc knows nothing of it.
            if (!sysUsers || sysUsers->Update(uid.toLong().valueOr(0), set) != 0)
                return failed({admin->errInfo()});
        }
        screen.m_LastSavedKey = value("F_ARNODEID").displayText();
        return Enum_EditRecord::E_Succeed;
    }
    default: return Enum_EditRecord::E_Succeed;
    }
}

// Rules and levels are deleted by the screen's own routine for the tree's menu, so both ways share
// one implementation; auditors are deleted here. The keys come from deleted(), and a row without
// one has nothing stored to remove.
Enum_EditRecord AuditGrid::deleteRecord()
{
    frmAudit& screen = *m_screen;
    AuditDataPort& dc = screen.dataCenter();
    // Turns the screen's answer into that of the data source: 0 is done, 2 becomes E_OtherErr, and
    // anything else, such as 1 or -1, is a defeat. Nothing is reported here, and the deleted key
    // is kept for 0 alone.
    const auto byAnswer = [&screen](qint32 answer, const QString& key) {
        switch (answer) {
        case 0: screen.m_LastDeletedKey = key; return Enum_EditRecord::E_Succeed;
        case 2: return Enum_EditRecord::E_OtherErr;
        default: return Enum_EditRecord::E_Defeat;
        }
    };
    switch (screen.gridMode()) {
    case kRootNode: {
        const Variant id = deleted("F_AUDITRULEID");
        if (!given(id))
            return Enum_EditRecord::E_Succeed;
        // The mode passed on is that of the record to delete and not of the grid: the root grid
        // lists rules, so it is kRuleNode here and kLevelNode for a level below. A rule has
        // neither parent nor place, hence the empty text and 0.
        return byAnswer(screen.TransactAuditRecordWhenPopMenuDeleteClick(kRuleNode, id.displayText(), QString(), 0),
                        id.displayText());
    }
    case kRuleNode: {
        const Variant id = deleted("F_ARNODEID");
        const Variant place = deleted("F_SEQUENCENO");
        if (!given(id) || !given(place))
            return Enum_EditRecord::E_Succeed;
        // Unlike a rule, a level hands on its parent rule and its place among the levels.
        return byAnswer(screen.TransactAuditRecordWhenPopMenuDeleteClick(kLevelNode, id.displayText(), screen.selectedNodeKey(),
                                                                         place.toLong().valueOr(0)),
                        id.displayText());
    }
    case kLevelNode: {
        const Variant id = deleted("F_ARNODEID");
        const Variant place = deleted("F_SEQUENCENO");
        if (!given(id) || !given(place))
            return Enum_EditRecord::E_Succeed;
        // An auditor is never referenced: no reference check.
        if (dc.BeginTrans() < 0)
            return failed({dc.errInfo()});
        // The grid is not read again after a deletion, so its numbers may be old: the gap is closed
        // at the number the row holds now.
        Recordset now;
        if (dc.OpenRecordsetByString(now,
                                     QStringLiteral("Select F_SEQUENCENO From TBLARNODE Where F_ARNODEID = ")
                                         + sqlliteral::quoteText(id.displayText()))
            < 0)
            return failed({dc.errInfo()});
        // If the node is no longer there, the number the grid had shown is taken instead.
        const qint32 number = now.recordCount() > 0 ? now.value(0, 0).toLong().valueOr(0) : place.toLong().valueOr(0);
        if (dc.Delete(QStringLiteral("TBLARNODE"),
                      QStringLiteral("F_ARNODEID = ") + sqlliteral::quoteText(id.displayText()))
            < 0)
            return failed({dc.errInfo()});
        // Closes the gap so that the numbers stay without holes: of 1, 2, 3, 4 with 2 deleted, 3
        // and 4 become 2 and 3. Delete and update share the transaction, so a failure here brings
        // the auditor back as well.
        if (dc.Update(QStringLiteral("TBLARNODE"), QStringLiteral("F_SEQUENCENO = F_SEQUENCENO -1"), QString(),
                      QStringLiteral("F_PNODEID = ") + sqlliteral::quoteText(screen.selectedNodeKey())
                          + QStringLiteral(" And F_SEQUENCENO > ") + QString::number(number))
            < 0)
            return failed({dc.errInfo()});
        if (dc.CommitTrans() < 0)
            return failed({dc.errInfo()});
        // Set after the commit, so a failed deletion leaves no key behind. In this mode
        // UpdateRecordAfter() merely clears it, since the tree is changed for rules and levels
        // only.
        screen.m_LastDeletedKey = id.displayText();
        return Enum_EditRecord::E_Succeed;
    }
    default: return Enum_EditRecord::E_Succeed;
    }
}

} // namespace qv::manager::audit
