// What the grid does with its data source's events: the smallest redisplay that covers each change,
// the editor kept in step with the stored values, the current record kept in view, the jump entries
// rebuilt on a refresh, and the record commands offered by the edit-status and selection rules.
#include "grid.h"

#include "displayorder.h"
#include "gridtexts.h"
#include "gridtitlecheck.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectState;

namespace {

void apply(CommandState state, std::initializer_list<QObject*> controls)
{
    if (state == CommandState::Kept)
        return;
    for (QObject* c : controls) {
        if (auto* a = qobject_cast<QAction*>(c))
            a->setEnabled(state == CommandState::On);
        else if (auto* w = qobject_cast<QWidget*>(c))
            w->setEnabled(state == CommandState::On);
    }
}

} // namespace

EditRights Grid::editRights() const
{
    return EditRights{m_editAddNew, m_editCopy, m_editDelete, m_editModify, m_enableSortOrder};
}

void Grid::applyCommandStates(const CommandStates& s)
{
    apply(s.New, {m_mnuNew, m_cmdNew});
    apply(s.Delete, {m_mnuDelete, m_cmdDelete});
    apply(s.Copy, {m_mnuCopy, m_cmdCopy});
    apply(s.Cancel, {m_mnuUndo, m_cmdUndo});
    apply(s.Columns, {m_mnuColumnDisplayed});
    apply(s.Sort, {m_mnuSortOrder});
    for (QAction* a : m_mnuJump)
        apply(s.Jump, {a});
    for (QPushButton* b : m_userCommandButtons) {
        const auto command = GridUserCommands().Item(qv::Variant::fromString(b->objectName()));
        const bool style0 = command.ok() && command.value()
                         && command.value()->Style() == qv::controls::UserCommandStyle::CaptionBar;
        apply(style0 ? s.UserStyle0 : s.UserOther, {b});
        if (m_userCommandRule && !m_userCommandRule(b->objectName()))
            b->setEnabled(false);
    }
}

void Grid::setUserCommandRule(std::function<bool(const QString& name)> rule)
{
    m_userCommandRule = std::move(rule);
    refreshUserCommands();
}

void Grid::refreshUserCommands()
{
    const bool editable = m_recordset != nullptr && !m_recordset->Locked();
    for (QPushButton* b : m_userCommandButtons)
        b->setEnabled(editable && (!m_userCommandRule || m_userCommandRule(b->objectName())));
}

// Record commands follow the data source's edit status, its lock, the current row's own lock value
// (an approved record is not deleted) and the grid's edit rights.
void Grid::DataSource_EditStatusChange()
{
    if (m_recordset == nullptr)
        return;
    CommandStates states = editStatusRule(m_recordset->EditStatus(), m_recordset->Rows(), editRights(),
                                          m_recordset->Locked());
    if (m_recordset->EditStatus() == Enum_EditStatus::E_Default && m_recordset->Rows() > 0
        && m_recordset->RowLockSet(m_recordset->AbsolutePosition()))
        states.Delete = CommandState::Off;
    applyCommandStates(states);
    raiseGridStatusChange();
}

void Grid::DataSource_ChangeSelectRows()
{
    if (m_recordset->SelectState() == Enum_SelectState::S_Multi) {
        applyCommandStates(multiSelectionRule(m_recordset->Rows(), editRights()));
        Action(1);
        TxtValueHide();
    } else {
        DataSource_EditStatusChange();
        Action(1);
    }
    raiseGridStatusChange();
}

void Grid::DataSource_SysMoveRecordAfter()
{
    const qint32 P = m_recordset->AbsolutePosition();
    if (P <= 0) {
        m_vsl->setEnabled(false);
        m_state.Vsl_Row.Enabled = false;
    } else {
        m_vsl->setEnabled(true);
        m_state.Vsl_Row.Enabled = true;
        const qint32 rows = m_recordset->Rows();
        if (rows > 0) {
            m_settingBars = true; // a bar set by program never moves the record
            m_state.Vsl_Row.Value = P > rows ? rows : P;
            m_vsl->setValue(m_state.Vsl_Row.Value);
            m_settingBars = false;
        }
        ShowCurrentRow();
        Display_AbsolutePosition();
    }
    // The commands and the user's command buttons follow the row now current.
    if (m_recordset->SelectState() != Enum_SelectState::S_Multi)
        DataSource_EditStatusChange();
    raiseGridStatusChange();
}

// A move waits for the editor's text: refused, the move is cancelled and the bar goes back.
void Grid::DataSource_MoveRecordBefore(bool& Cancel)
{
    if (!editorVisible())
        return;
    if (Save_FieldValue() != 0) {
        Cancel = true;
        m_settingBars = true;
        m_state.Vsl_Row.Value = m_recordset->AbsolutePosition();
        m_vsl->setValue(m_state.Vsl_Row.Value);
        m_settingBars = false;
        return;
    }
    TxtValueHide();
}

// The changed field when a column title shows it, or shows the currency field whose symbol it is.
datasource::ClsFields* Grid::gridColumnField(qint32 Col) const
{
    for (datasource::ClsFields* f : m_recordset->NewEnum()) {
        if (f->Col != Col)
            continue;
        if (m_titles && m_titles->Item(qv::Variant::fromString(f->Name)))
            return f;
        for (datasource::ClsFields* owner : m_recordset->NewEnum()) {
            if (owner->FieldType == Enum_FieldType::F_Currency
                && owner->SymbolName.compare(f->Name, Qt::CaseInsensitive) == 0 && m_titles
                && m_titles->Item(qv::Variant::fromString(owner->Name)))
                return f;
        }
        return nullptr;
    }
    return nullptr;
}

void Grid::DataSource_ValueChange(qint32 Row, qint32 Col)
{
    datasource::ClsFields* field = gridColumnField(Col);
    if (field == nullptr)
        return;
    // A main Boolean moves its mark between rows: every row may change.
    if (field->FieldType == Enum_FieldType::F_Boolean && field->IsMain)
        Action(1);
    else
        Action(2, Row);
    if (editorVisible() && m_state.DisplayColumns.value(m_state.CurrentColumn - 1) == field->Name)
        setEditorText(Display_Txt_Value(field->Name, 0));
}

void Grid::DataSource_SymbolChange(qint32 Row, qint32 Col)
{
    if (gridColumnField(Col) != nullptr)
        Action(2, Row);
}

// The first displayed column whose field may be edited, by display order, one that takes typed
// text first (a Boolean or multi-mode cell before it would swallow the first keys typed into the new
// row); 1 when there is none.
qint32 Grid::firstEditableColumn() const
{
    qint32 anyEditable = 0;
    for (qint32 k = 1; k <= m_state.DisplayColumns.size(); ++k) {
        datasource::ClsFields* f = displayedField(k);
        if (f == nullptr || !f->Edit)
            continue;
        switch (f->FieldType) {
        case Enum_FieldType::F_Date:
        case Enum_FieldType::F_Text:
        case Enum_FieldType::F_Currency:
        case Enum_FieldType::F_Numeral: return k;
        default:
            if (anyEditable == 0)
                anyEditable = k;
            break;
        }
    }
    return anyEditable > 0 ? anyEditable : 1;
}

void Grid::newRecordProcedure(bool Force)
{
    TxtValueHide();
    // A new record is typed from its first field, whichever column was current before and
    // wherever the command came from.
    m_state.CurrentColumn = firstEditableColumn();
    const qint32 first = m_state.FirstColumn;
    // Scrolled when the column lies outside the shown ones (its right neighbour included).
    if (m_state.CurrentColumn >= first + m_state.ShownColumnCount || m_state.CurrentColumn < first) {
        m_state.FirstColumn = m_state.CurrentColumn;
        m_state.Hsl_Col.Value = m_state.CurrentColumn;
        Setup_Hsl_Col();
    }
    Action(0);
    TxtValueShow(Force);
    DataSource_EditStatusChange();
}

void Grid::rebuildJumpEntries()
{
    for (QAction* a : m_mnuJump) {
        m_menu->removeAction(a);
        a->deleteLater();
    }
    m_mnuJump.clear();
    for (const auto& t : GridTitles().NewEnum()) {
        if (t->Jump.isMissing())
            continue;
        QString name = t->DisplayName;
        name.replace(QLatin1Char('&'), QStringLiteral("&&")); // shown as a plain ampersand
        QAction* item = m_menu->addAction(gridText(114) + name);
        item->setData(t->Name);
        const qint32 index = qint32(m_mnuJump.size()) + 1;
        connect(item, &QAction::triggered, this, [this, index] { JumpClick(index); });
        m_mnuJump.append(item);
        m_mnuSpace0->setVisible(true); // stays once shown
    }
}

void Grid::DataSource_SysDataSourceRefresh()
{
    if (reportNothingToShow(QStringLiteral("DataSource_DataSourceInit")))
        return;
    editor()->hide();
    m_cmdValue->hide();
    m_state.TopRow = 1;
    (void)SetDefaultTitles(GridTitles(), m_recordset);
    SortDisplayColumns(m_state, GridTitles(), true);
    Setup_Vsl_Row();
    Setup_Hsl_Col();
    Action(0);
    rebuildJumpEntries();
    DataSource_EditStatusChange();
    raiseGridStatusChange();
}

} // namespace qv::grid
