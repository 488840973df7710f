// Plain shapes in a few colours, so the pictures read at 16 pixels on light and dark rows alike.
#include "mergeicons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace qv::wordmerge {

namespace {

const QColor kInk(0x33, 0x33, 0x33);
const QColor kBlue(0x2B, 0x5C, 0xB8);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kFolder(0xE8, 0xB8, 0x4A);

void page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    // With a one-pixel pen, drawRect reaches one pixel beyond the given size: this outline spans x
    // 3 to 13 and y 1 to 14, inside the 16-pixel canvas. The other outlines count the same way.
    p.drawRect(3, 1, 10, 13);
    p.setPen(kBlue);
    p.drawLine(5, 5, 11, 5);
    p.drawLine(5, 8, 11, 8);
    p.drawLine(5, 11, 9, 11);
}

void checkBox(QPainter& p, bool checked)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
    if (!checked)
        return;
    QPen pen(kGreen, 2);
    p.setPen(pen);
    p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
}

void folder(QPainter& p, bool open)
{
    p.setPen(kInk);
    p.setBrush(kFolder.darker(115));
    p.drawRect(1, 3, 6, 2);
    p.drawRect(1, 4, 13, 10);
    // The front flap is drawn last, in the lighter folder colour, over the darker body; a closed
    // folder shows just the tab and body.
    if (open) {
        p.setBrush(kFolder);
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
    }
}

void grid(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(QColor(0xDD, 0xE8, 0xF8));
    p.drawRect(1, 2, 13, 11);
    // The header band fills x 2 to 13 and y 3 to 5, inside the outline; the lines come afterwards
    // so that the column lines cross the band.
    p.fillRect(2, 3, 12, 3, kBlue);
    p.drawLine(1, 6, 14, 6);
    p.drawLine(1, 9, 14, 9);
    p.drawLine(5, 2, 5, 13);
    p.drawLine(10, 2, 10, 13);
}

void list(QPainter& p)
{
    p.setPen(kBlue);
    p.setBrush(kBlue);
    for (int y : {3, 8, 13}) {
        p.drawRect(1, y - 1, 2, 2);
        p.setPen(kInk);
        p.drawLine(5, y, 14, y);
        p.setPen(kBlue);
    }
}

QPixmap draw(const QString& key)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (key == QLatin1String("nodechild"))
        page(p);
    else if (key == QLatin1String("nodechildselect"))
        checkBox(p, true);
    else if (key == QLatin1String("nodechildnoselect"))
        checkBox(p, false);
    else if (key == QLatin1String("nodeparentlist"))
        list(p);
    else if (key == QLatin1String("nodeparentgrid"))
        grid(p);
    else if (key == QLatin1String("nodeparentopen"))
        folder(p, true);
    else if (key == QLatin1String("nodeparentclose"))
        folder(p, false);
    else
        return {};
    return pixmap;
}

} // namespace

QIcon mergeTreeIcon(const QString& key)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QPixmap pixmap = draw(key);
        // An unknown key is cached too, as a null icon, so asking again skips the drawing.
        // Pictures are drawn on first request, since a QPixmap needs a running QGuiApplication.
        it = cache.insert(key, pixmap.isNull() ? QIcon() : QIcon(pixmap));
    }
    return it.value();
}

} // namespace qv::wordmerge
