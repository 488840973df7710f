// The picture is resized with the widget and keeps what was drawn where it still fits; the host
// repaints it whenever it lays its buttons out.
#include "drawnbutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv::columnbar {

DrawnButton::DrawnButton(QWidget* parent) : QWidget(parent), m_picture(1, 1)
{
    setMouseTracking(true);
    m_picture.fill(m_backColor);
}

void DrawnButton::setBackColor(const QColor& color)
{
    m_backColor = color;
    cls();
    update();
}

void DrawnButton::cls()
{
    m_picture.fill(m_backColor);
}

void DrawnButton::drawLine(int x1, int y1, int x2, int y2, const QColor& color, int mode)
{
    QPainter p(&m_picture);
    p.setPen(color);
    switch (mode) {
    case 0:
        p.drawLine(x1, y1, x2, y2);
        break;
    case 1:
        // the outline's right and bottom edges lie on the last pixel inside the corners given
        p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        break;
    case 2:
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
        break;
    default:
        break;
    }
}

bool DrawnButton::fillPolygon(const QPolygon& points, const QColor& color)
{
    if (points.size() < 3)
        return true;
    QPainter p(&m_picture);
    p.setPen(color);
    p.setBrush(color);
    p.drawPolygon(points, Qt::OddEvenFill);
    return false;
}

void DrawnButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void DrawnButton::resizeEvent(QResizeEvent*)
{
    QPixmap next(qMax(1, width()), qMax(1, height()));
    next.fill(m_backColor);
    QPainter p(&next);
    p.drawPixmap(0, 0, m_picture);
    p.end();
    m_picture = next;
}

void DrawnButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void DrawnButton::mouseReleaseEvent(QMouseEvent* event)
{
    // One click per press and release over the button; holding it down repeats nothing.
    const bool hit = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (hit)
        emit clicked();
}

void DrawnButton::mouseMoveEvent(QMouseEvent*)
{
    emit mouseMoved();
}

} // namespace qv::columnbar
