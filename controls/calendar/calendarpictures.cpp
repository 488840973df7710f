// Arrows are 11 x 7 pixels so that they sit inside one box line; the marks are 12 x 12.
#include "calendarpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace qv::calendar {

namespace {

// Both triangles fill rows 1 to 6 and leave row 0 clear, so the up and down arrows sit at the same
// height in a cell.
QPixmap arrow(bool up)
{
    QPixmap picture(11, 7);
    // A new QPixmap holds undefined pixels; it must be cleared before a painter is opened on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x55, 0xBB));
    const QPolygon shape = up ? QPolygon({QPoint(0, 6), QPoint(10, 6), QPoint(5, 1)})
                              : QPolygon({QPoint(0, 1), QPoint(10, 1), QPoint(5, 6)});
    p.drawPolygon(shape);
    return picture;
}

} // namespace

QPixmap upArrowPicture()
{
    return arrow(true);
}

QPixmap downArrowPicture()
{
    return arrow(false);
}

QPixmap repeatPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x80, 0x40), 1.6));
    // Qt counts arc angles in sixteenths of a degree: from 30 degrees over 300 to 330, leaving a
    // 60 degree gap on the right for the arrowhead.
    p.drawArc(QRectF(2, 2, 8, 8), 30 * 16, 300 * 16);
    p.setBrush(QColor(0x00, 0x80, 0x40));
    p.drawPolygon(QPolygonF({QPointF(8.5, 0.5), QPointF(11.5, 3.5), QPointF(7.5, 5)}));
    return picture;
}

QPixmap alarmPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0x30, 0x00), 1.0));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    // The outline climbs from (2, 9) to the top at (6, 2) and falls to (10, 9); closing it draws
    // the flat lower edge.
    QPainterPath bell;
    bell.moveTo(2, 9);
    bell.cubicTo(3, 8, 3, 2, 6, 2);
    bell.cubicTo(9, 2, 9, 8, 10, 9);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(6, 10.2), 1.2, 1.2);
    return picture;
}

QPixmap todayPicture()
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    // A one-pixel pen makes drawRect cover one pixel more than its size, columns 1 to 13 here, so
    // the red band from column 2, 11 wide, stays inside the frame.
    p.drawRect(1, 2, 12, 11);
    p.fillRect(2, 3, 11, 3, QColor(0xBB, 0x22, 0x22));
    p.fillRect(5, 8, 4, 3, QColor(0x22, 0x55, 0xBB));
    return picture;
}

QPixmap switchPicture()
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QColor ink(0x40, 0x40, 0x40);
    // The three rows start at y 2, 6 and 10.
    for (int row = 0; row < 3; ++row) {
        p.fillRect(1, 2 + row * 4, 2, 2, QColor(0x22, 0x55, 0xBB));
        p.fillRect(4, 2 + row * 4, 3, 2, ink);
    }
    p.setPen(ink);
    p.setBrush(Qt::white);
    p.drawRect(8, 1, 5, 11);
    p.drawLine(8, 5, 13, 5);
    p.drawLine(8, 9, 13, 9);
    return picture;
}

} // namespace qv::calendar
