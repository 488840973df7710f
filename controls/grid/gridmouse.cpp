// The mouse on the table surface. The surface finds the element under the pointer (the one drawn in
// front), and the element that took a press keeps the moves and the release until the buttons are
// up, as a pressed label does. A left press on a cell or row marker records its x and Shift state,
// which the click after the release uses: the click commits a pending edit, makes the cell current,
// selects rows, moves the record pointer, acts on Boolean and multi-mode cells, follows a link,
// brings the column into view and shows the editor or the focus frame.
#include "grid.h"

#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace qv::grid {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectRow;

namespace {

qint32 buttonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

qint32 shiftBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

// ---- the surface's events

GridSurface::GridSurface(Grid& grid) : QWidget(&grid), m_grid(grid)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void GridSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_grid.paintSurface(painter);
}

void GridSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid.DrawTitleLine(QStringLiteral("Color_Title"));
}

void GridSurface::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_grid.SetTxtValueFocus();
}

void GridSurface::mousePressEvent(QMouseEvent* event)
{
    m_grid.surfaceMousePress(event);
}

void GridSurface::mouseMoveEvent(QMouseEvent* event)
{
    m_grid.surfaceMouseMove(event);
}

void GridSurface::mouseReleaseEvent(QMouseEvent* event)
{
    m_grid.surfaceMouseRelease(event);
}

void GridSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_grid.surfaceDoubleClick(event);
}

void GridSurface::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_grid.DragInMode() != 0)
        event->acceptProposedAction();
}

void GridSurface::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_grid.DragInMode() != 0)
        event->acceptProposedAction();
}

void GridSurface::dropEvent(QDropEvent* event)
{
    m_grid.surfaceDrop(event);
}

// ---- finding elements

Grid::SurfaceHit Grid::hitAt(const QPoint& twips) const
{
    SurfaceHit hit;
    quint64 z = 0;
    bool found = false;
    auto consider = [&](const ElementArray& array, SurfaceHit::Kind kind) {
        for (const auto& [index, e] : array.items()) {
            if (!e.Visible || !e.Rect.contains(twips) || (found && e.ZOrder < z))
                continue;
            if (array.templ().Index == index && &array != &m_lblField)
                continue; // the value and picture templates are never shown
            hit = SurfaceHit{kind, index, e.Rect};
            z = e.ZOrder;
            found = true;
        }
    };
    consider(m_lblField, SurfaceHit::Kind::Field);
    consider(m_lblValue, SurfaceHit::Kind::Value);
    consider(m_pctValue, SurfaceHit::Kind::Picture);
    return hit;
}

Grid::SurfaceHit Grid::hitOf(SurfaceHit::Kind kind, qint32 index) const
{
    const ElementArray* array = kind == SurfaceHit::Kind::Field   ? &m_lblField
                              : kind == SurfaceHit::Kind::Value   ? &m_lblValue
                              : kind == SurfaceHit::Kind::Picture ? &m_pctValue
                                                                  : nullptr;
    const GridElement* e = array != nullptr ? array->find(index) : nullptr;
    return e != nullptr ? SurfaceHit{kind, index, e->Rect} : SurfaceHit{};
}

void Grid::surfaceMousePress(QMouseEvent* event)
{
    const QPoint at(qRound(event->position().x()) * px(), qRound(event->position().y()) * py());
    const qint32 button = buttonBits(event->button());
    const qint32 shift = shiftBits(event->modifiers());
    const SurfaceHit hit = hitAt(at);
    // The press gave the surface the focus, but a window that was not active (a box just closed)
    // tells of it only once it is activated, after this click: the grid enters now, so that the
    // click opens the editor and its cell button as a key would.
    if (!m_state.HasFocus && !isActiveWindow() && ownsWidget(window()->focusWidget()))
        enterFocus();
    if (event->buttons() == event->button())
        m_pressed = hit; // the first button down picks the element that gets the moves and the release
    m_dblClicked = false;
    const qint32 X = at.x() - hit.rect.x();
    const qint32 Y = at.y() - hit.rect.y();
    switch (hit.kind) {
    case SurfaceHit::Kind::Field: Lbl_Field_MouseDown(hit.index, button, shift, X, Y); break;
    case SurfaceHit::Kind::Value:
    case SurfaceHit::Kind::Picture: Lbl_Value_MouseDown(hit.index, button, shift, X, Y); break;
    case SurfaceHit::Kind::None:
        if (button == 2) {
            SetGridFocus();
            ShowGridMenu();
        }
        break;
    }
}

void Grid::surfaceMouseMove(QMouseEvent* event)
{
    const QPoint at(qRound(event->position().x()) * px(), qRound(event->position().y()) * py());
    const qint32 buttons = buttonBits(event->buttons());
    const qint32 shift = shiftBits(event->modifiers());
    SurfaceHit hit = buttons != 0 && m_pressed.kind != SurfaceHit::Kind::None ? hitOf(m_pressed.kind, m_pressed.index)
                                                                             : hitAt(at);
    const qint32 X = at.x() - hit.rect.x();
    const qint32 Y = at.y() - hit.rect.y();
    switch (hit.kind) {
    case SurfaceHit::Kind::Field: Lbl_Field_MouseMove(hit.index, buttons, shift, X, Y); break;
    case SurfaceHit::Kind::Value:
    case SurfaceHit::Kind::Picture: Lbl_Value_MouseMove(hit.index, buttons, shift, X, Y); break;
    case SurfaceHit::Kind::None: m_cursor = Qt::ArrowCursor; break;
    }
    m_surface->setCursor(m_cursor);
}

void Grid::surfaceMouseRelease(QMouseEvent* event)
{
    const QPoint at(qRound(event->position().x()) * px(), qRound(event->position().y()) * py());
    const qint32 button = buttonBits(event->button());
    const qint32 shift = shiftBits(event->modifiers());
    const SurfaceHit pressed = m_pressed.kind != SurfaceHit::Kind::None ? hitOf(m_pressed.kind, m_pressed.index)
                                                                        : SurfaceHit{};
    if (event->buttons() == Qt::NoButton)
        m_pressed = SurfaceHit{};
    const qint32 X = at.x() - pressed.rect.x();
    const qint32 Y = at.y() - pressed.rect.y();
    switch (pressed.kind) {
    case SurfaceHit::Kind::Field: Lbl_Field_MouseUp(pressed.index, button, shift, X, Y); break;
    case SurfaceHit::Kind::Value:
    case SurfaceHit::Kind::Picture: {
        if (pressed.kind == SurfaceHit::Kind::Value)
            Lbl_Value_MouseUp(pressed.index);
        // A click is a left press and release on the same element; the release of a double click
        // clicks nothing more.
        const bool click = button == 1 && !m_dblClicked && pressed.rect.contains(at);
        m_dblClicked = false;
        if (click)
            Lbl_Value_Click(pressed.index);
        break;
    }
    case SurfaceHit::Kind::None: break;
    }
}

void Grid::surfaceDoubleClick(QMouseEvent* event)
{
    const QPoint at(qRound(event->position().x()) * px(), qRound(event->position().y()) * py());
    const SurfaceHit hit = hitAt(at);
    m_pressed = hit;
    if (event->button() != Qt::LeftButton) {
        surfaceMousePress(event);
        return;
    }
    m_dblClicked = true;
    if (hit.kind == SurfaceHit::Kind::Value || hit.kind == SurfaceHit::Kind::Picture)
        Lbl_Value_DblClick(hit.index);
}

Qt::CursorShape Grid::surfaceCursor() const
{
    return m_cursor;
}

// ---- cells and row markers

void Grid::Lbl_Value_MouseDown(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y)
{
    if (Button == 1) {
        m_pressX = X;
        m_pressShift = Shift;
        const qint32 VR = m_state.ShownRowCount;
        const qint32 VC = m_state.ShownColumnCount;
        // A row is dragged from its marker or from any of its cells.
        const bool onRow = Index >= 1 && Index <= VR * (1 + VC);
        const bool query = m_recordset != nullptr && m_recordset->EditStatus() == Enum_EditStatus::E_Query;
        if (onRow && m_dragOutMode == 1 && m_recordset != nullptr && !query) {
            if (m_rowDragState == 0) {
                m_rowDragState = 2;
                m_dragIndex = Index;
                m_dragPressedAt = QPoint(X / px(), Y / py());
            }
        } else {
            m_rowDragState = 0;
        }
    } else if (Button == 2) {
        SetGridFocus();
        ShowGridMenu();
    }
}

void Grid::Lbl_Value_MouseMove(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    // The pointer over a cell: an arrow on cells that change by click, an I-beam on text, a pointing
    // hand over a link's text.
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = m_state.ShownColumnCount;
    if (m_recordset != nullptr && VC > 0 && Index > VR && Index <= VR * (1 + VC)) {
        const qint32 place = (Index - VR - 1) % VC + m_state.FirstColumn;
        const auto title = GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.value(place - 1)));
        datasource::ClsFields* field = displayedField(place);
        if (title && field != nullptr) {
            if (title->Jump.isEmpty()) {
                switch (field->FieldType) {
                case Enum_FieldType::F_Boolean:
                case Enum_FieldType::F_Other:
                case Enum_FieldType::F_Locked:
                case Enum_FieldType::F_MultiMode: m_cursor = Qt::ArrowCursor; break;
                default: m_cursor = Qt::IBeamCursor; break;
                }
            } else {
                const GridElement* label = m_lblValue.find(Index);
                const QString caption = label != nullptr ? label->Caption : QString();
                const qint32 w = textWidth(caption, gridFont());
                m_cursor = X > px() && X < w + px() && !caption.isEmpty() ? Qt::PointingHandCursor : Qt::IBeamCursor;
            }
        }
    }
    if (Button == 1 && m_rowDragState == 2) {
        // From a cell the pointer goes the drag distance first: a click that moves a little stays a
        // click. The marker drags at once.
        const bool marker = m_dragIndex >= 1 && m_dragIndex <= VR;
        if (!marker && (QPoint(X / px(), Y / py()) - m_dragPressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_rowDragState = 1;
        if (Save())
            return;
        // The row dragged is the one the drop is about: it becomes current before the drag starts.
        const qint32 row = marker ? m_state.TopRow + m_dragIndex - 1
                                  : (VC > 0 ? (m_dragIndex - VR - 1) / VC + m_state.TopRow : 0);
        if (m_recordset != nullptr && row >= 1 && row <= m_recordset->Rows() && row != m_recordset->AbsolutePosition()) {
            m_recordset->setAbsolutePosition(row);
            if (m_recordset->AbsolutePosition() != row) {
                m_rowDragState = 0;
                return;
            }
        }
        startRowDrag();
    }
}

void Grid::Lbl_Value_MouseUp(qint32 Index)
{
    Q_UNUSED(Index);
    m_rowDragState = 0;
}

void Grid::Lbl_Value_DblClick(qint32 Index)
{
    Q_UNUSED(Index);
    if (m_recordset != nullptr && m_recordset->EditStatus() == Enum_EditStatus::E_Query)
        return;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->DblClick();
}

void Grid::SelectRow(qint32 Row, qint32 Shift)
{
    datasource::ClsRecordset* rs = m_recordset;
    if (!m_multiSelect) {
        (void)rs->SysSetMutliSelectRows(true, Row, Enum_SelectRow::None);
        return;
    }
    switch (Shift) {
    case 0:
    case 4: (void)rs->SysSetMutliSelectRows(true, Row, Enum_SelectRow::None); break;
    case 1: (void)rs->SysSetMutliSelectRows(true, Row, Enum_SelectRow::Shift); break;
    case 2:
    case 6: (void)rs->SysSetMutliSelectRows(!rs->GetSelectRow(Row), Row, Enum_SelectRow::Ctrl); break;
    case 3:
    case 5:
    case 7:
        // Shift with Ctrl or Alt: the data source takes no such option and keeps the selection.
        (void)rs->SysSetMutliSelectRows(true, Row, static_cast<Enum_SelectRow>(Shift));
        break;
    default: break;
    }
}

// The type action on the current cell: Boolean cells toggle (a query criterion cycles through "",
// "1" and "0"), multi-mode cells take the host's next value.
void Grid::cellTypeAction(datasource::ClsFields& field, bool query)
{
    datasource::ClsRecordset* rs = m_recordset;
    if (field.FieldType == Enum_FieldType::F_MultiMode) {
        multiModeChange(field);
        return;
    }
    if (field.FieldType != Enum_FieldType::F_Boolean)
        return;
    const qv::Variant value = field.GetValue(0);
    if (query) {
        const QString criterion = value.isMissing() ? QString() : value.displayText();
        const QString next = criterion == QLatin1String("1")   ? QStringLiteral("0")
                             : criterion == QLatin1String("0") ? QString()
                                                               : QStringLiteral("1");
        (void)rs->Modify(m_state.DisplayColumns.value(m_state.CurrentColumn - 1), qv::Variant::fromString(next), 0);
        return;
    }
    const bool off = value.isMissing() || qv::compare(value, qv::Variant::fromLong(0)) == qv::CompareResult::Equal;
    (void)rs->Modify(field.Name, qv::Variant::fromInteger(off ? 1 : 0), 0);
}

void Grid::Lbl_Value_Click(qint32 Index)
{
    qint32 step = 0;
    auto fail = [&](quint32 number) {
        showGridError(QStringLiteral("Lbl_Value_Click ") + QString::number(step), gridError(number));
    };
    if (Save_FieldValue() != 0)
        return;
    datasource::ClsRecordset* rs = m_recordset;
    if (rs == nullptr)
        return;
    if (rs->EditStatus() == Enum_EditStatus::E_Query) {
        queryClick(Index, step);
        return;
    }
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = m_state.ShownColumnCount;
    if (Index < 1 || Index > VR * (1 + VC))
        return;
    if (Index <= VR) {
        const qint32 row = m_state.TopRow + Index - 1;
        step = 1;
        SelectRow(row, m_pressShift);
        step = 2;
        rs->setAbsolutePosition(row);
        return;
    }
    const qint32 row = (Index - VR - 1) / VC + m_state.TopRow;
    const qint32 column = (Index - VR - 1) % VC + m_state.FirstColumn;
    if (row == rs->AbsolutePosition())
        TxtValueHide();
    step = 1;
    const qint32 last = qint32(m_state.DisplayColumns.size());
    if (m_state.CurrentColumn > last)
        m_state.CurrentColumn = last;
    const auto mayChange = [&](const datasource::ClsFields& field) {
        const Enum_EditStatus status = rs->EditStatus();
        const bool rights = m_editModify || (m_editAddNew && status == Enum_EditStatus::E_AddNew)
                         || (m_editCopy && status == Enum_EditStatus::E_Copy);
        return field.Edit && rs->GetEdit(0) && rights;
    };
    const bool wasCurrent = column == m_state.CurrentColumn && row == rs->AbsolutePosition();
    if (wasCurrent) {
        datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
        if (field == nullptr)
            return fail(griderr::ObjectNotSet);
        if (mayChange(*field)) {
            step = 2;
            cellTypeAction(*field, false);
        }
    }
    step = 3;
    m_state.CurrentColumn = column;
    SelectRow(row, m_pressShift);
    if (row != rs->AbsolutePosition()) {
        if (rs->UpdateRecord() != Enum_EditRecord::E_Succeed)
            return;
        rs->setAbsolutePosition(row);
    }
    // A multi-mode cell is a picture that changes when clicked (a check box): it has no editor for
    // a first click to open, so the click that makes it current changes it too.
    if (!wasCurrent) {
        datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
        if (field != nullptr && field->FieldType == Enum_FieldType::F_MultiMode && mayChange(*field)) {
            step = 2;
            multiModeChange(*field);
        }
    }
    step = 4;
    if (m_lblValue.count() <= 1)
        return;
    const QString name = m_state.DisplayColumns.value(m_state.CurrentColumn - 1);
    const auto title = GridTitles().Item(qv::Variant::fromString(name));
    if (!title)
        return fail(griderr::ObjectNotSet);
    if (Index < m_lblValue.count() && !title->Jump.isMissing()) {
        QFont font = gridFont();
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        const GridElement* label = m_lblValue.find(Index);
        const QString caption = label != nullptr ? label->Caption : QString();
        const qint32 w = textWidth(caption, font);
        if (m_pressX > px() && !caption.isEmpty() && w + px() > m_pressX) {
            bool cancel = false;
            {
                KeyHookSuspension suspended;
                for (GridListener* l : QList<GridListener*>(m_listeners))
                    l->Jump(name, title->Jump, cancel);
            }
            if (cancel)
                return;
        }
    }
    step = 5;
    ShowCurrentColumn(false);
    step = 7;
    const GridElement* cell = m_lblValue.find(currentCellIndex());
    if (cell == nullptr || cell->Index <= 0) {
        m_shpFocus.Visible = false;
    } else {
        m_shpFocus.Rect = cell->Rect;
        bringToFront(m_shpFocus);
    }
    step = 8;
    if (!editorVisible())
        TxtValueShow(false);
    m_shpFocus.Visible = !editorVisible() && cell != nullptr && cell->Index > 0;
    step = 9;
    Display_AbsolutePosition();
}

// In query mode one click on a cell of the query row acts on it; row markers do nothing, and no row
// is selected or moved to.
void Grid::queryClick(qint32 Index, qint32& step)
{
    datasource::ClsRecordset* rs = m_recordset;
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = m_state.ShownColumnCount;
    if (VC <= 0 || Index <= VR || Index > VR * (1 + VC))
        return;
    const qint32 row = (Index - VR - 1) / VC + m_state.TopRow;
    const qint32 column = (Index - VR - 1) % VC + m_state.FirstColumn;
    TxtValueHide();
    step = 1;
    m_state.CurrentColumn = column;
    if (row == rs->AbsolutePosition() && m_editModify) {
        step = 2;
        if (datasource::ClsFields* field = displayedField(column)) {
            cellTypeAction(*field, true);
        } else {
            showGridError(QStringLiteral("Lbl_Value_Click ") + QString::number(step), gridError(griderr::ObjectNotSet));
            return;
        }
    }
    step = 3;
    Display_AbsolutePosition();
    step = 4;
    ShowCurrentColumn(false);
    const GridElement* cell = m_lblValue.find(currentCellIndex());
    if (cell != nullptr && cell->Index > 0) {
        m_shpFocus.Rect = cell->Rect;
        bringToFront(m_shpFocus);
    }
    step = 7;
    if (!editorVisible())
        TxtValueShow(false);
    step = 8;
    m_shpFocus.Visible = !editorVisible() && cell != nullptr && cell->Index > 0;
    m_surface->update();
}

} // namespace qv::grid
