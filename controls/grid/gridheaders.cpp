// The header row: a left press on a column header makes that column current and starts a drag; at
// a header's right edge the drag changes the column's width between two black marks, elsewhere it
// moves the header with the pointer and a red mark shows where the column will land. The release
// writes the new width or display order into the column definition, marks it as changed by the user
// and lays the grid out again. Also the one-column sort of the command words.
#include "grid.h"

#include "displayorder.h"
#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include <QAction>

#include <cmath>

namespace qv::grid {

namespace {

// The low byte is red here, the OLE colour order, whereas a QRgb keeps blue there.
constexpr quint32 kMoveMarkColor = 0x000000FFu; // red
// This value is also state: a hover near the right edge stores it in the header, and the next
// press reads it to choose between resizing and moving.
constexpr qint32 kResizePointer = 99;

const QString kResize = QStringLiteral("Resize");
const QString kMove = QStringLiteral("Move");

} // namespace

// Index counts shown headers from 1, and 0 is the corner. With FirstColumn 3, header 2 stands for
// display column 3 + 2 - 1 = 4, so at least 4 display columns must exist.
bool Grid::isColumnHeader(qint32 Index) const
{
    return Index >= 1 && m_state.FirstColumn + Index - 1 <= m_state.DisplayColumns.size();
}

void Grid::Lbl_Field_MouseDown(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    if (Button == 2) {
        SetGridFocus();
        ShowGridMenu();
    }
    if (Index == 0 || !m_state.HasFocus)
        return;
    GridElement* header = m_lblField.find(Index);
    if (header == nullptr)
        return;
    const qint32 PX = px();
    if (Button != 1 || !isColumnHeader(Index)) {
        header->Tag.clear();
        return;
    }
    // Non-zero means the text was refused or the host took the edit over. No drag starts then, and
    // the current column stays the one being edited.
    if (Save_FieldValue() != 0)
        return;
    TxtValueHide();
    header = m_lblField.find(Index); // the commit may have laid the headers out again
    if (header == nullptr)
        return;
    if (header->MousePointer == kResizePointer) {
        header->Tag = kResize;
        const qint32 height = m_surface->height() * py();
        // The left mark lies one pixel outside the header and the right mark starts at its right
        // edge. For a header at 600, 900 wide, with PX 15, the marks stand at 585 and 1500; the
        // release relies on this one-pixel offset.
        m_colLeft.Rect = QRect(header->Rect.x() - PX, 0, PX, height);
        m_colRight.Rect = QRect(header->Rect.x() + header->Rect.width(), 0, PX, height);
        m_colLeft.Visible = m_colRight.Visible = true;
        bringToFront(m_colLeft);
        bringToFront(m_colRight);
    } else {
        bringToFront(*header);
        header->Tag = kMove;
        m_moveCol.BackColor = kMoveMarkColor;
        m_moveCol.Rect = QRect(header->Rect.x() - 2 * PX, header->Rect.y(), 3 * PX, header->Rect.height());
        m_moveCol.Visible = true;
        bringToFront(m_moveCol);
        // X counts from the header's left edge, so this is the grab point that the moves keep
        // under the pointer.
        m_headerDragX = X;
    }
    m_state.CurrentColumn = m_state.FirstColumn + Index - 1;
    m_surface->update();
}

void Grid::Lbl_Field_MouseMove(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    GridElement* header = m_lblField.find(Index);
    if (header == nullptr)
        return;
    const qint32 PX = px();
    auto plain = [&] {
        header->Tag.clear();
        m_colLeft.Visible = m_colRight.Visible = false;
        header->MousePointer = 0;
    };
    if (Button == 0) {
        // The resize zone is the last three pixels: with width 900 and PX 15, X must be above 855.
        if (Index != 0 && isColumnHeader(Index) && X > header->Rect.width() - 3 * PX)
            header->MousePointer = kResizePointer;
        else
            plain();
    } else if (Button != 1) {
        header->MousePointer = 0;
    } else if (header->Tag == kResize) {
        const qint32 p = header->Rect.x() + X;
        // Three pixels from the left mark leaves a column at least two pixels wide, since the
        // release takes one off. The lower limit is tested first, so it wins if the two limits
        // cross.
        const qint32 least = m_colLeft.Rect.x() + 3 * PX;
        const qint32 most = m_surface->width() * PX - PX;
        m_colRight.Rect.moveLeft(p <= least ? least : p >= most ? most : p);
    } else if (header->Tag == kMove) {
        header->MousePointer = 0;
        header->Rect.moveLeft(header->Rect.x() + X - m_headerDragX);
        // The mark goes after the last header that starts at or left of the dragged one.
        const GridElement* at = nullptr;
        // Headers run left to right by index, so the first match from the right is the nearest
        // one. The dragged header is skipped because it would match itself.
        for (qint32 j = m_state.ShownColumnCount; j >= 1; --j) {
            if (j == Index)
                continue;
            const GridElement* other = m_lblField.find(j);
            if (other != nullptr && other->Rect.x() <= header->Rect.x()) {
                at = other;
                break;
            }
        }
        if (at != nullptr) {
            const qint32 right = at->Rect.x() + at->Rect.width();
            // If the header found ends before the dragged one starts, the mark goes at its right
            // edge. If they overlap, the mark goes two pixels before its left edge, which makes
            // the release place the column ahead of it.
            m_moveCol.Rect = QRect(right <= header->Rect.x() ? right : at->Rect.x() - 2 * PX, at->Rect.y(), 3 * PX,
                                   at->Rect.height());
        } else {
            // No other header starts at or left of the dragged one, so the mark goes to the end of
            // the corner, ahead of the first column.
            const GridElement& corner = m_lblField.templ();
            m_moveCol.Rect.moveLeft(corner.Rect.x() + corner.Rect.width() - PX);
        }
        bringToFront(m_moveCol);
    } else {
        plain();
    }
    m_cursor = header->MousePointer == kResizePointer ? Qt::SizeHorCursor : Qt::ArrowCursor;
    m_surface->update();
}

void Grid::Lbl_Field_MouseUp(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    GridElement* header = m_lblField.find(Index);
    if (header == nullptr)
        return;
    const qint32 PX = px();
    // Copied before the clear, because it decides the branch below; clearing first ends the drag
    // on the failing paths too.
    const QString tag = header->Tag;
    header->Tag.clear();
    auto fail = [&] { showGridError(QStringLiteral("Lbl_Field_MouseUp"), gridError(griderr::ObjectNotSet)); };
    if (tag == kResize) {
        header->MousePointer = 0;
        m_colLeft.Visible = m_colRight.Visible = false;
        // DisplayColumns counts from 0, hence the 2: FirstColumn 3 and header 2 give entry 3, the
        // fourth column.
        const auto title = GridTitles().Item(
            qv::Variant::fromString(m_state.DisplayColumns.value(m_state.FirstColumn + Index - 2)));
        if (!title)
            return fail();
        // Undoes the left mark's offset: (1500 - 585 - 15) / 15 = 60 pixels. An untouched edge
        // gives the old width back, so a mere click does not flag the column as changed.
        const double width = double(m_colRight.Rect.x() - m_colLeft.Rect.x() - PX) / PX;
        if (width != double(title->Width)) {
            title->Width = qint16(std::nearbyint(width));
            title->DefaultChange = true;
        }
        Setup_Hsl_Col();
        Action(0);
    } else if (tag == kMove) {
        m_moveCol.Visible = false;
        const qint32 VC = m_state.ShownColumnCount;
        auto titleAt = [&](qint32 place) {
            return GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.value(place - 1)));
        };
        const auto moved = titleAt(m_state.FirstColumn + Index - 1);
        const GridElement* lastShown = m_lblField.find(VC);
        if (!moved || lastShown == nullptr)
            return fail();
        float order = 0;
        if (lastShown->Rect.x() + lastShown->Rect.width() > m_moveCol.Rect.x()) {
            // The dragged header itself is no landmark: dragged far left it would leave the
            // column where it was.
            qint32 after = 0;
            // The strict comparison matches how the mark was placed: a mark at 570 before a header
            // at 600 passes over that header, and a mark at 1500 picks the header starting at 600,
            // not one starting at 1500.
            for (qint32 d = VC; d >= 1; --d) {
                if (d == Index)
                    continue;
                const GridElement* other = m_lblField.find(d);
                if (other != nullptr && other->Rect.x() < m_moveCol.Rect.x()) {
                    after = d;
                    break;
                }
            }
            const auto anchor = titleAt(after != 0 ? m_state.FirstColumn + after - 1 : m_state.FirstColumn);
            if (!anchor)
                return fail();
            // Half a step sorts the column between whole-numbered neighbours: after order 2 it
            // gets 2.5, ahead of 3. With no header left of the mark it goes half a step before the
            // first shown column.
            order = after != 0 ? anchor->Order + 0.5f : anchor->Order - 0.5f;
        } else {
            const auto anchor = titleAt(m_state.FirstColumn + VC - 1);
            if (!anchor)
                return fail();
            order = anchor->Order + 0.5f;
        }
        moved->Order = order;
        moved->DefaultChange = true;
        // The names must be reordered before the layout, since a header finds its column by its
        // place in DisplayColumns.
        SortDisplayColumns(m_state, GridTitles(), m_recordset != nullptr);
        Setup_Hsl_Col();
        Action(0);
    } else {
        header->MousePointer = 0;
        m_colLeft.Visible = m_colRight.Visible = false;
    }
    m_cursor = Qt::ArrowCursor;
    m_surface->setCursor(m_cursor);
    m_surface->update();
}

// Answers true only when there is no recordset or no field to sort by; a disabled sort command and
// a failed save both answer false.
bool Grid::OneColSortOrder(datasource::Enum_Ascending SortOrderMode)
{
    if (!m_mnuSortOrder->isEnabled())
        return false;
    if (Save())
        return false; // the save has told the user why
    datasource::ClsRecordset* rs = m_recordset;
    datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
    if (rs == nullptr || field == nullptr)
        return true;
    // Lives until the return, so it also covers the refresh.
    KeyHookSuspension suspended;
    rs->OrderByField1 = field->Name;
    rs->OrderByAscending1 = SortOrderMode;
    // Clears the lower sort keys, so that an earlier sort by several columns does not go on
    // ordering equal values.
    rs->OrderByField2.clear();
    rs->OrderByField3.clear();
    (void)rs->RefreshDataSource();
    return false;
}

} // namespace qv::grid
