// The navigation keys the key router offers to the active grid: moving the current cell by column,
// row and page (the editor is committed before every move), bringing the current column into view,
// Enter on a list not edited in place as a double click,
// Space on Boolean and multi-mode cells and Escape out of query mode. Also the window notifications
// that stand in for the grid window's size and focus messages, and the grid's error box entry.
#include "grid.h"

#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

void Grid::ShowErrMessage(const QString& Title, qint32 Number, const QString& Description)
{
    showGridError(Title, qv::ErrorInfo::make(quint32(Number), Description, QStringLiteral("ZKPGrid")));
}

bool Grid::focusInside() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() == static_cast<const QWidget*>(m_menu))
        return false;
    return ownsWidget(focus);
}

void Grid::UserControl_KeyUp(qint32 KeyCode)
{
    if (KeyCode == -1) {
        ResizeGrid();
    } else if (KeyCode == -2) {
        // A header drag ends with the focus: the moved header goes back to its place.
        if (m_moveCol.Visible) {
            m_moveCol.Visible = false;
            m_colLeft.Visible = m_colRight.Visible = false;
            Action(0);
        }
        m_colLeft.Visible = m_colRight.Visible = false;
        m_surface->update();
    }
}

// The bar scrolls the columns through its change handler; a value beyond its range is cut to it.
void Grid::setHslValue(qint32 value)
{
    m_hsl->setValue(std::clamp(value, m_hsl->minimum(), std::max(m_hsl->minimum(), m_hsl->maximum())));
}

void Grid::ShowCurrentColumn(bool MoveFrame)
{
    if (m_state.CurrentColumn < m_hsl->value())
        setHslValue(m_state.CurrentColumn);
    const qint64 PX = px();
    const qint64 h = m_lblField.templ().Rect.height();
    const qint64 surface = surfaceWidth();
    auto width = [&](qint32 place) -> qint64 {
        const auto title = GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.value(place - 1)));
        return title ? title->Width : 0;
    };
    const qint32 current = m_state.CurrentColumn;
    qint64 x = h + PX;
    for (qint32 i = m_state.FirstColumn; i <= current; ++i)
        x += PX * (width(i) + 1);
    if (x <= surface) {
        if (MoveFrame && m_recordset != nullptr) {
            if (const GridElement* cell = m_lblValue.find(currentCellIndex()); cell != nullptr && cell->Index > 0) {
                m_shpFocus.Rect = cell->Rect;
                bringToFront(m_shpFocus);
                m_surface->update();
            }
        }
        return;
    }
    qint32 first = current;
    x = h + PX;
    for (qint32 i = current; i >= 1; --i) {
        x += PX * (width(i) + 1);
        if (x > surface) {
            first = i + 1;
            break;
        }
    }
    if (h + 2 * PX + PX * width(current) > surface)
        first = current; // wider than the surface: it becomes the first shown column
    setHslValue(first);
}

// After a move: the editor goes onto the current cell when its column is edited in place, the
// focus frame shows otherwise.
void Grid::finishKey()
{
    TxtValueShow(false);
    m_shpFocus.Visible = !editorVisible();
    m_surface->update();
}

bool Grid::ProcessKeyDown(qint16 KeyCode, qint16 Shift)
{
    const bool wasBusy = m_keyProcBusy;
    m_keyProcBusy = true;
    const struct Release {
        bool& flag;
        bool saved;
        ~Release() { flag = saved; }
    } release{m_keyProcBusy, wasBusy};

    // Without a data source no key is the grid's: Enter, Escape and Space stay with the focused control.
    datasource::ClsRecordset* rs = m_recordset;
    if (rs == nullptr)
        return true;
    if (rs->SysErrState() || rs->Count() <= 0 || rs->EditStatus() == Enum_EditStatus::E_Nothing)
        return true;
    const bool query = rs->EditStatus() == Enum_EditStatus::E_Query;
    if (!query && rs->Rows() <= 0)
        return true;

    switch (KeyCode) {
    case 9:
        if (Save_FieldValue() != 0)
            return true;
        TxtValueHide();
        stepTab(Shift == 1);
        ShowCurrentColumn(true);
        finishKey();
        return false;
    case 13:
        // A list nobody edits in place takes Enter on its row as a double click (a picker picks the
        // row); the key still goes on to the focused control as before. Enter in the caption bar's
        // find row is that row's (it finds the text typed), never a pick of the row shown before.
        if (!query && !m_editModify) {
            const QWidget* focus = QApplication::focusWidget();
            const bool inFindRow = focus
                && (focus == m_txtFind || focus == m_cmdFind || focus == m_cmbFind || m_cmbFind->isAncestorOf(focus)
                    || focus == m_cmbList || m_cmbList->isAncestorOf(focus));
            if (!inFindRow)
                Lbl_Value_DblClick(0);
        }
        return true;
    case 27:
        // A new row nobody typed into goes; otherwise the editor, when it has the focus, restores
        // the cell's text.
        if (!query)
            return !dropUntouchedNewRow();
        editor()->hide();
        (void)rs->CancelQuery();
        return false;
    case 32: return spaceKey();
    case 33:
    case 34:
    case 38:
    case 40: return verticalKey(KeyCode);
    default: return false;
    }
}

// The column changes before the record moves and stays changed when the data source refuses.
void Grid::stepTab(bool backward)
{
    datasource::ClsRecordset* rs = m_recordset;
    const qint32 last = qint32(m_state.DisplayColumns.size());
    const qint32 position = rs->AbsolutePosition();
    if (!backward) {
        if (m_state.CurrentColumn >= last && position == rs->Rows())
            return;
        if (m_state.CurrentColumn < last) {
            ++m_state.CurrentColumn;
            return;
        }
        m_state.CurrentColumn = 1;
        setHslValue(1);
        rs->setAbsolutePosition(position + 1);
        return;
    }
    if (m_state.CurrentColumn <= 1 && position == 1)
        return;
    if (m_state.CurrentColumn <= 1) {
        m_state.CurrentColumn = last;
        rs->setAbsolutePosition(position - 1);
        return;
    }
    --m_state.CurrentColumn;
}

bool Grid::verticalKey(qint16 KeyCode)
{
    datasource::ClsRecordset* rs = m_recordset;
    const bool query = rs->EditStatus() == Enum_EditStatus::E_Query;
    const qint32 position = rs->AbsolutePosition();
    const qint32 rows = rs->Rows();
    const bool up = KeyCode == 33 || KeyCode == 38;
    if (Save_FieldValue() != 0)
        return true;
    if (!query && (up ? position > 1 : position < rows)) {
        const qint32 page = std::max(1, m_state.Vsl_Row.LargeChange);
        qint32 target = position;
        switch (KeyCode) {
        case 33: target = position - page > 0 ? position - page : 1; break;
        case 34: target = rows < position + page ? rows : position + page; break;
        case 38: target = position - 1; break;
        default: target = position + 1; break;
        }
        rs->setAbsolutePosition(target);
        ShowCurrentColumn(true);
    }
    finishKey();
    return false;
}

bool Grid::spaceKey()
{
    datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
    if (field == nullptr)
        return true;
    if (field->FieldType == Enum_FieldType::F_MultiMode) {
        multiModeChange(*field);
        return false;
    }
    if (field->FieldType != Enum_FieldType::F_Boolean)
        return true; // the editor types the space
    datasource::ClsRecordset* rs = m_recordset;
    const qv::Variant value = field->GetValue(0);
    if (rs->EditStatus() == Enum_EditStatus::E_Query) {
        const QString criterion = value.isMissing() ? QString() : value.displayText();
        const QString next = criterion == QLatin1String("1")   ? QStringLiteral("0")
                             : criterion == QLatin1String("0") ? QString()
                                                               : QStringLiteral("1");
        (void)rs->Modify(field->Name, qv::Variant::fromString(next), 0);
        return false;
    }
    if (value.isNull())
        return false; // the negation of Null is Null: nothing changes
    const auto truth = value.isEmpty() ? qv::Result<bool>(false) : value.toBoolean();
    if (!truth.ok())
        return true; // a value without a truth value is left as it is
    // By truth value: a stored 1 becomes 0 (its bitwise negation would still be true).
    qv::Variant next;
    if (value.type() == qv::VarType::Boolean)
        next = qv::Variant::fromBoolean(!truth.value());
    else
        next = qv::Variant::fromInteger(truth.value() ? 0 : -1);
    (void)rs->Modify(field->Name, next, 0);
    return false;
}

// The host may put the next value of the cycle into the value it is handed; it is written back when
// the cell was empty, when the host emptied it, or when it differs from what the cell holds now.
void Grid::multiModeChange(datasource::ClsFields& field)
{
    datasource::ClsRecordset* rs = m_recordset;
    qv::Variant value = field.GetValue(0);
    const qint32 position = rs->AbsolutePosition();
    const qint32 col = field.Col;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->MultiModeFieldChange(position, col, value);
    const qv::Variant now = field.GetValue(0);
    const QString column = m_state.DisplayColumns.value(m_state.CurrentColumn - 1);
    if (now.isMissing() || value.isMissing() || qv::compare(value, now) != qv::CompareResult::Equal)
        (void)rs->Modify(column, value, 0);
}

} // namespace qv::grid
