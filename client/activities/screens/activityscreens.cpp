/*
 * Draws three small pictures in code and puts them on a grid: one as the boolean picture of the
 * F_ACTOVERDUE column, two as multi-mode pictures with the values 3 and 2. installActivityScreens
 * registers ActivityMarks::give with the record screens under one name. The pictures are painted
 * anew each time give runs, so no state is kept here.
 */
#include "activityscreens.h"

#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "recordscreens.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::activities {

namespace {

const QString kPictures = QStringLiteral("Activity");

QPixmap blank(int w, int h)
{
    QPixmap picture(w, h);
    // A new QPixmap holds undefined pixels, so without this fill the area around a mark could show
    // garbage.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QPixmap ActivityMarks::overdue()
{
    // A red exclamation mark in a small round: past due reads at a glance.
    QPixmap mark = blank(13, 12);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 0, 0), 1));
    p.setBrush(QColor(225, 40, 40));
    // The pen adds half a pixel on each side, so the round spans 0.5 to 12.5 across and 0 to 12
    // down, just inside the 13 by 12 picture.
    p.drawEllipse(QRectF(1, 0.5, 11, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.75, 2.5, 1.5, 4.5));
    p.drawRect(QRectF(5.75, 8, 1.5, 1.5));
    return mark;
}

QPixmap ActivityMarks::assigned()
{
    // A blue arrow pointing down onto a bar: given to the user by someone else.
    QPixmap mark = blank(10, 13);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    p.drawRect(QRectF(3.5, 0.5, 3, 6));
    const QPointF head[] = {{0.5, 6}, {9.5, 6}, {5, 10.5}};
    p.drawPolygon(head, 3);
    // The bar starts one pixel below the arrow's tip (10.5 to 11.5) and ends at 13, the picture's
    // height.
    p.drawRect(QRectF(0.5, 11.5, 9, 1.5));
    return mark;
}

QPixmap ActivityMarks::transferred()
{
    // A green arrow pointing right: handed over from another user.
    QPixmap mark = blank(11, 12);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 140, 60));
    // The shaft ends at 6.5, half a pixel inside the head that starts at 6, so no seam shows.
    p.drawRect(QRectF(0.5, 4.5, 6, 3));
    const QPointF head[] = {{6, 1}, {10.5, 6}, {6, 11}};
    p.drawPolygon(head, 3);
    return mark;
}

void ActivityMarks::give(grid::Grid& grid)
{
    // A grid without this column skips the overdue mark but still gets the two pictures below.
    if (const auto title = grid.GridTitles().Item(Variant::fromString(QStringLiteral("F_ACTOVERDUE"))))
        title->BooleanPicture = overdue();
    (void)grid.GridMultiModePictures().Add(QStringLiteral("ActAssTypeAssigned"), assigned(), Variant::fromInteger(3));
    (void)grid.GridMultiModePictures().Add(QStringLiteral("ActAssTypeTransfered"), transferred(), Variant::fromInteger(2));
}

void installActivityScreens(bool on)
{
    // Switching off passes an empty GridPictures under the same name.
    records::recordscreens::setGridPictures(kPictures, on ? records::recordscreens::GridPictures(&ActivityMarks::give)
                                                           : records::recordscreens::GridPictures());
}

} // namespace qv::activities
