// The painted side of a calendar view: the labels and the focus frame, the day cells at their
// rectangles, and the mouse and drags routed to the cell under the pointer (coordinates handed on in
// twips in the cell). A press keeps its cell until the release, as a captured mouse would.
#include "calendarview.h"
#include "calendarmouse.h"

#include "olecolor.h"
#include "twipsscale.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace qv::calendar {

namespace {

// All geometry of the cells and labels is in twips, while Qt events and painting are in pixels;
// every conversion between the two here goes through this one scale.
const qv::ui::TwipsScale kSurfaceScale;

// The position is rounded to a whole pixel before the conversion, so the twips come in steps of
// one pixel.
QPoint twipsOf(const QPointF& pixels)
{
    return kSurfaceScale.toTwips(pixels.toPoint());
}

} // namespace

// Searches from the highest index down, the reverse of the paint order, so where cells overlap the
// one painted last answers. Index 0 is left out here as it is in paintEvent: with 3 entries the
// loop visits 2 and then 1, and with one entry or none it ends at once with null.
EveryDay* CalendarView::cellAt(QPoint twips) const
{
    for (size_t i = m_cells.size(); i-- > 1;) {
        EveryDay* c = m_cells[i].get();
        if (c->Visible() && c->rect().contains(twips))
            return c;
    }
    return nullptr;
}

void CalendarView::resizeEvent(QResizeEvent*)
{
    (void)layoutView();
}

bool CalendarView::layoutView()
{
    // The caption band and the focus frame span the view.
    const int width = kSurfaceScale.toTwipsX(this->width());
    m_captionSpace.rect.setWidth(width);
    m_caption.rect.setWidth(width);
    m_shape.rect = QRect(0, 0, width, kSurfaceScale.toTwipsY(height()));
    return false;
}

// The fill covers the whole rectangle in pixels and comes before the text; a transparent label
// leaves what is already painted behind it.
void CalendarView::paintLabel(QPainter& painter, const CalendarLabel& label) const
{
    if (!label.visible)
        return;
    const QRect area = kSurfaceScale.toPixels(label.rect);
    if (!label.transparent)
        painter.fillRect(area, qv::ui::oleToColor(label.backColor, palette()));
    painter.setFont(label.font);
    painter.setPen(qv::ui::oleToColor(label.foreColor, palette()));
    painter.drawText(area, int(label.alignment) | Qt::TextSingleLine, label.caption);
}

// The order is the stacking order: labels first, then the cells from index 1, and the frame last
// so that no cell covers it.
void CalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::ui::oleToColor(m_backColor, palette()));
    paintLabel(painter, m_captionSpace);
    paintLabel(painter, m_caption);
    paintLabel(painter, m_dateLabel);
    for (size_t i = 1; i < m_weekLabels.size(); ++i)
        paintLabel(painter, m_weekLabels[i]);
    for (size_t i = 1; i < m_cells.size(); ++i)
        m_cells[i]->paint(painter, QPoint());
    painter.setPen(QPen(qv::ui::oleToColor(m_shape.borderColor, palette()), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and centred on its line, so the rectangle is drawn one pixel inside
    // the widget; on the outer edge itself half of the line would be cut off.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

// A press outside the cells stores null, and with it the moves and the release that follow reach
// no cell either.
void CalendarView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = twipsOf(event->position());
    m_pressedCell = cellAt(at);
    if (!m_pressedCell)
        return;
    const QPoint local = at - m_pressedCell->rect().topLeft();
    m_pressedCell->mousePress(buttonOf(event->button()), shiftOf(event->modifiers()), float(local.x()), float(local.y()));
}

void CalendarView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = twipsOf(event->position());
    const qint16 buttons = buttonsOf(event->buttons());
    // With a button held the move belongs to the pressed cell, even when the pointer has left it;
    // the local position can then be negative or larger than the cell. Without a button the cell
    // under the pointer gets it.
    EveryDay* target = buttons != 0 ? m_pressedCell : cellAt(at);
    if (!target)
        return;
    const QPoint local = at - target->rect().topLeft();
    target->mouseMove(buttons, shiftOf(event->modifiers()), float(local.x()), float(local.y()));
}

void CalendarView::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed cell is cleared before the release is handed on, so code run by the cell's
    // release handler already finds no press under way.
    EveryDay* target = std::exchange(m_pressedCell, nullptr);
    if (!target)
        return;
    const QPoint local = twipsOf(event->position()) - target->rect().topLeft();
    target->mouseRelease(buttonOf(event->button()), shiftOf(event->modifiers()), float(local.x()), float(local.y()));
}

// Finds its cell by position and leaves m_pressedCell alone, so the release that ends the double
// click finds none and is dropped.
void CalendarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = twipsOf(event->position());
    if (EveryDay* target = cellAt(at)) {
        const QPoint local = at - target->rect().topLeft();
        target->doubleClick(float(local.x()), float(local.y()));
    }
}

void CalendarView::dragEnterEvent(QDragEnterEvent* event)
{
    if (isRowDragData(event->mimeData()))
        event->acceptProposedAction();
}

// Qt reports enter and leave for the whole view only; the change from cell to cell is worked out
// here. The old cell is told to leave before the new one is asked. A cell that refuses the data is
// not kept, so it is asked again at the next move over it.
void CalendarView::dragMoveEvent(QDragMoveEvent* event)
{
    EveryDay* over = cellAt(twipsOf(event->position()));
    if (over != m_dragCell) {
        if (m_dragCell)
            m_dragCell->dragLeave();
        m_dragCell = over && over->dragEnter(event->mimeData()) ? over : nullptr;
    }
    if (m_dragCell)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CalendarView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (EveryDay* left = std::exchange(m_dragCell, nullptr))
        left->dragLeave();
}

void CalendarView::dropEvent(QDropEvent* event)
{
    EveryDay* target = std::exchange(m_dragCell, nullptr);
    if (!target)
        return;
    event->acceptProposedAction();
    target->drop(event->mimeData());
}

// The drag object takes ownership of data. exec returns only when the drag has ended, and events,
// drops on this view among them, are handled meanwhile.
Qt::DropAction CalendarView::startDrag(QMimeData* data, Qt::DropActions allowed)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    return drag->exec(allowed, Qt::CopyAction);
}

// ---- what the surface answers for its cells

void CalendarView::markPicture(bool repeat, QPixmap& Picture, qint32& Width, qint32& Height) const
{
    // The size is taken from the picture just assigned and converted to twips; a null pixmap gives
    // 0 by 0.
    Picture = repeat ? m_repeatPicture : m_alarmPicture;
    Width = kSurfaceScale.toTwipsX(Picture.width());
    Height = kSurfaceScale.toTwipsY(Picture.height());
}

void CalendarView::GetRepeatPicture(EveryDay&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    markPicture(true, Picture, Width, Height);
}

void CalendarView::GetAlarmPicture(EveryDay&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    markPicture(false, Picture, Width, Height);
}

void CalendarView::GetUpPicture(EveryDay&, QPixmap& Picture)
{
    Picture = m_upPicture;
}

void CalendarView::GetDownPicture(EveryDay&, QPixmap& Picture)
{
    Picture = m_downPicture;
}

// The cell that had the focus gives it up before the new one is recorded. A cell that asks again
// while it holds the focus is not sent a focus loss.
void CalendarView::FocusRequested(EveryDay& focused)
{
    if (m_focusCell && m_focusCell != &focused)
        m_focusCell->keyboardFocusOut();
    m_focusCell = &focused;
    setFocus(Qt::MouseFocusReason);
}

void CalendarView::Repaint(EveryDay&)
{
    update();
}

} // namespace qv::calendar
