// The client's menu icons, drawn in code at 16 x 16 pixels from simple shapes (pages, arrows, a
// magnifier ...), so that no image files have to be shipped or kept in step with the menu table.
#include "menuimagelist.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace qv::menu {

namespace {

using Draw = std::function<void(QPainter&)>;

// Each icon gets a new painter, so pens, brushes and transforms set for one icon can't reach the
// next. The pixmap starts transparent, so the menu's background shows around the shapes. QPixmap
// needs the GUI application object to exist first.
QIcon drawn(const Draw& draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 50);
const QColor kRed(200, 30, 30);
const QColor kGold(220, 170, 20);

// Callers pass edges at half pixels: a pen 1 wide centred on 4.5 covers exactly the column from 4
// to 5 and stays sharp under antialiasing. The ink pen and the fill stay set afterwards, and some
// callers draw their next lines with that pen.
void page(QPainter& p, const QRectF& r, const QColor& fill = kPaper)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

// half is the reach from the centre along each axis: centre 8 with half 4.5 runs from 3.5 to 12.5,
// and the round caps add about 1.1 at each end.
void cross(QPainter& p, const QPointF& c, qreal half, const QColor& color)
{
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// Flat caps end the strokes exactly at half: centre 11 with half 3.5 covers 7.5 to 14.5 and stays
// inside the 16 pixels.
void plus(QPainter& p, const QPointF& c, qreal half, const QColor& color)
{
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
    p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
}

// The left arrow is the right one with x replaced by 16 - x (2 becomes 14, the tip at 14 becomes
// 2). The shaft is 4 high, the head 12, and both are centred on y = 8.
void arrow(QPainter& p, bool right, const QColor& color)
{
    QPainterPath path;
    if (right) {
        path.moveTo(2, 6); path.lineTo(8, 6); path.lineTo(8, 2); path.lineTo(14, 8);
        path.lineTo(8, 14); path.lineTo(8, 10); path.lineTo(2, 10);
    } else {
        path.moveTo(14, 6); path.lineTo(8, 6); path.lineTo(8, 2); path.lineTo(2, 8);
        path.lineTo(8, 14); path.lineTo(8, 10); path.lineTo(14, 10);
    }
    path.closeSubpath();
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(path);
}

void turn(QPainter& p, bool clockwise, const QColor& color)
{
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock, positive
    // counter-clockwise. Clockwise starts at nine o'clock and sweeps 200 degrees over the top,
    // ending 20 degrees below three o'clock; the other direction mirrors this and ends below nine
    // o'clock.
    p.drawArc(QRectF(3, 4, 10, 9), clockwise ? 180 * 16 : 0, clockwise ? -200 * 16 : 200 * 16);
    QPainterPath head;
    // The side of the arc's rectangle (3 to 13) where the sweep ends, so the head, which points
    // down, covers the end of the line.
    const qreal x = clockwise ? 13 : 3;
    head.moveTo(x - 3, 7); head.lineTo(x + 3, 7); head.lineTo(x, 11);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

// left is the left edge whichever way the triangle points. It is 6 wide and 10 high, so left = 5
// fills x from 5 to 11.
void triangle(QPainter& p, qreal left, bool pointsRight, const QColor& color)
{
    QPainterPath path;
    if (pointsRight) {
        path.moveTo(left, 3); path.lineTo(left + 6, 8); path.lineTo(left, 13);
    } else {
        path.moveTo(left + 6, 3); path.lineTo(left, 8); path.lineTo(left + 6, 13);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

void magnifier(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The lens has its centre at (6, 6) and radius 4, so its rim crosses the diagonal near 8.8.
    // The handle starts just beyond, and its thick round cap closes the gap.
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
}

void envelope(QPainter& p)
{
    page(p, QRectF(1.5, 3.5, 13, 9), QColor(250, 245, 220));
    // The flap is drawn with the pen that page left set, so page has to come first. Both lines
    // meet at x = 8, the middle of the envelope.
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
    p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
}

} // namespace

// Every call draws the whole set anew. Within an icon later shapes cover earlier ones, so the
// order of the drawing calls is part of the picture.
MenuImageList defaultMenuImages()
{
    MenuImageList images;
    images.add(QStringLiteral("Mnu_Print"), drawn([](QPainter& p) {
        // Back to front: the sheet going in, the body, then the sheet coming out, which overlaps
        // the body from y = 10.5 to 12.5.
        page(p, QRectF(4.5, 1.5, 7, 5));
        page(p, QRectF(1.5, 6.5, 13, 6), QColor(190, 190, 190));
        page(p, QRectF(4.5, 10.5, 7, 4));
    }));
    images.add(QStringLiteral("Mnu_SendEmail"), drawn([](QPainter& p) { envelope(p); }));
    images.add(QStringLiteral("Mnu_SendFax"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 5.5, 13, 8), QColor(200, 200, 200));
        page(p, QRectF(4.5, 1.5, 7, 6));
        p.drawLine(QPointF(6, 3.5), QPointF(10, 3.5));
    }));
    images.add(QStringLiteral("Mnu_Exit"), drawn([](QPainter& p) {
        page(p, QRectF(2.5, 1.5, 7, 13), QColor(170, 120, 70));
        // Drawn over the door: the tip at x = 14 stands out beyond the door's right edge at 9.5.
        arrow(p, true, kRed);
    }));
    images.add(QStringLiteral("Mnu_Undo"), drawn([](QPainter& p) { turn(p, false, kBlue); }));
    images.add(QStringLiteral("Mnu_Redo"), drawn([](QPainter& p) { turn(p, true, kBlue); }));
    images.add(QStringLiteral("Mnu_Cut"), drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        // The blades cross at x = 8, a little above y = 6.5, and end at y = 10, where the two
        // rings begin.
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1.6));
        p.drawEllipse(QRectF(2, 10, 4.5, 4.5));
        p.drawEllipse(QRectF(9.5, 10, 4.5, 4.5));
    }));
    images.add(QStringLiteral("Mnu_Copy"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 8, 10));
        // The front sheet lies 5 right and 3 down of the first and hides the corner they share.
        page(p, QRectF(6.5, 4.5, 8, 10));
    }));
    images.add(QStringLiteral("Mnu_Paste"), drawn([](QPainter& p) {
        page(p, QRectF(2.5, 2.5, 10, 12), QColor(190, 140, 80));
        page(p, QRectF(5.5, 1.5, 4, 3), QColor(160, 160, 160));
        page(p, QRectF(7.5, 6.5, 7, 8));
    }));
    images.add(QStringLiteral("Mnu_Clear"), drawn([](QPainter& p) { cross(p, QPointF(8, 8), 4.5, kRed); }));
    images.add(QStringLiteral("Mnu_Find"), drawn([](QPainter& p) { magnifier(p); }));
    // Same shape as Mnu_Redo; only the colour tells the two apart.
    images.add(QStringLiteral("Mnu_Refresh"), drawn([](QPainter& p) { turn(p, true, kGreen); }));
    images.add(QStringLiteral("Mnu_Back"), drawn([](QPainter& p) { arrow(p, false, kGreen); }));
    images.add(QStringLiteral("Mnu_Forward"), drawn([](QPainter& p) { arrow(p, true, kGreen); }));
    images.add(QStringLiteral("Mnu_Options"), drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
        // Each line runs through the centre, so four of them, turned by 0, 45, 90 and 135 degrees,
        // give eight teeth. Without save and restore the shifts and turns would add up from one
        // pass to the next.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45 * i);
            p.drawLine(QPointF(-6.5, 0), QPointF(6.5, 0));
            p.restore();
        }
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 180, 180));
        // The disc has radius 4.5 and covers the middle of the lines, which reach 6.5; only their
        // ends remain visible as teeth.
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(6, 6, 4, 4));
    }));
    images.add(QStringLiteral("Mnu_AddNewRecord"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 10, 13));
        plus(p, QPointF(11, 11), 3.5, kGreen);
    }));
    images.add(QStringLiteral("Mnu_CopyRecord"), drawn([](QPainter& p) {
        // The same rectangles as Mnu_Copy, told apart by the blue tint.
        page(p, QRectF(1.5, 1.5, 8, 10), QColor(220, 235, 255));
        page(p, QRectF(6.5, 4.5, 8, 10), QColor(220, 235, 255));
    }));
    images.add(QStringLiteral("Mnu_DeleteRecord"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 10, 13));
        cross(p, QPointF(11, 11), 3, kRed);
    }));
    images.add(QStringLiteral("Mnu_FirstRecord"), drawn([](QPainter& p) {
        // Mnu_LastRecord is the mirror image: the bar at 3 to 5 becomes 11 to 13, the triangle at
        // 6 to 12 becomes 4 to 10. Both leave a gap of one pixel.
        p.fillRect(QRectF(3, 3, 2, 10), kBlue);
        triangle(p, 6, false, kBlue);
    }));
    images.add(QStringLiteral("Mnu_PreviousRecord"), drawn([](QPainter& p) { triangle(p, 5, false, kBlue); }));
    images.add(QStringLiteral("Mnu_NextRecord"), drawn([](QPainter& p) { triangle(p, 5, true, kBlue); }));
    images.add(QStringLiteral("Mnu_LastRecord"), drawn([](QPainter& p) {
        triangle(p, 4, true, kBlue);
        p.fillRect(QRectF(11, 3, 2, 10), kBlue);
    }));
    images.add(QStringLiteral("Mnu_NewQuery"), drawn([](QPainter& p) {
        magnifier(p);
        // The plus covers x from 9 to 15 and y from 1 to 7, so it only touches the lens's right
        // side.
        plus(p, QPointF(12, 4), 3, kGreen);
    }));
    images.add(QStringLiteral("Mnu_ExecuteQuery"), drawn([](QPainter& p) { triangle(p, 4, true, kGreen); }));
    images.add(QStringLiteral("Mnu_SaveQuery"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 1.5, 13, 13), kBlue);
        page(p, QRectF(4.5, 1.5, 7, 5));
        page(p, QRectF(4.5, 9.5, 7, 5), QColor(220, 220, 220));
    }));
    images.add(QStringLiteral("Mnu_HelpContent"), drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        // Text is drawn with the pen, so the NoPen used for the disc has to be replaced or the
        // question mark would not appear.
        p.setPen(kPaper);
        QFont font = p.font();
        font.setBold(true);
        // A size in pixels, not points, keeps the glyph fitting the 14-pixel disc whatever the
        // screen's resolution.
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    }));
    images.add(QStringLiteral("Mnu_Opportunities"), drawn([](QPainter& p) {
        p.setPen(QPen(kGold.darker(150), 1));
        p.setBrush(kGold);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kGold.darker(180), 1.6));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(5.5, 6), QPointF(10.5, 6));
    }));
    images.add(QStringLiteral("Mnu_Accounts"), drawn([](QPainter& p) {
        page(p, QRectF(3.5, 1.5, 9, 13), QColor(180, 190, 210));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // Windows stand at x = 5 and 9 and at y = 3.5, 7 and 10.5; the lowest end at 12.5, above
        // the building's bottom edge at 14.5.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRect(QRectF(5 + col * 4, 3.5 + row * 3.5, 2, 2));
    }));
    images.add(QStringLiteral("Mnu_Contacts"), drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 210, 170));
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
    }));
    images.add(QStringLiteral("Mnu_Activities"), drawn([](QPainter& p) {
        page(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(kGreen, 1.6));
        // The two strokes share the point (6, 6.5), which joins them into one check mark.
        p.drawLine(QPointF(4.5, 5), QPointF(6, 6.5));
        p.drawLine(QPointF(6, 6.5), QPointF(8.5, 3.5));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(5, 10), QPointF(11, 10));
        p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
    }));
    images.add(QStringLiteral("Mnu_Calendar"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 2.5, 13, 12));
        // Painted after the page, whose fill would cover it, and kept inside the page's outline.
        p.fillRect(QRectF(2, 3, 12, 3), kRed);
        p.setPen(QPen(kInk, 1));
        // Lines at x = 5, 8 and 11 split the inside, 2 to 14, into four columns of 3.
        for (int x = 5; x <= 11; x += 3)
            p.drawLine(QPointF(x, 7), QPointF(x, 14));
        p.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
    }));
    images.add(QStringLiteral("Mnu_Expenses"), drawn([](QPainter& p) {
        page(p, QRectF(1.5, 4.5, 13, 8), QColor(180, 220, 170));
        p.setPen(QPen(kGreen.darker(150), 1));
        p.setBrush(Qt::NoBrush);
        // The circle's centre (8, 8.5) is also the centre of the note.
        p.drawEllipse(QRectF(5.5, 6, 5, 5));
    }));
    return images;
}

} // namespace qv::menu
