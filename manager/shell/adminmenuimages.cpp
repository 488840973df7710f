// Simple shapes (pages, arrows, scissors, tree nodes) in a few colours, so no image files are
// shipped; the tags are item names, so a picture follows its item whatever the caption says.
#include "adminmenuimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace qv::manager {

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 50);
const QColor kRed(200, 30, 30);
const QColor kGold(220, 170, 20);

// Runs one drawing function on a blank 16 x 16 canvas and wraps the result as an icon. Shapes
// therefore use pixel coordinates from 0 to 16 with y growing downwards.
QIcon drawn(const Draw& draw)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it must be cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    // Painting has to finish before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

// Callers pass half coordinates such as 2.5 so that the one-pixel outline falls on whole pixels
// and stays sharp under antialiasing. The white fill hides whatever was drawn below it.
void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// x is the left edge for both directions. The shape is 6 wide, runs from y 3 to 13 and has its tip
// at y 8, so right with x = 8 covers 8 to 14.
void triangle(QPainter& p, bool right, qreal x, const QColor& colour)
{
    QPainterPath path;
    if (right) {
        path.moveTo(x, 3);
        path.lineTo(x + 6, 8);
        path.lineTo(x, 13);
    } else {
        path.moveTo(x + 6, 3);
        path.lineTo(x, 8);
        path.lineTo(x + 6, 13);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Shares the triangle's height, 3 to 13, so the two line up. In the first-record picture the bar
// covers x 3 to 5 and the triangle starts at 6.
void bar(QPainter& p, qreal x)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(x, 3, 2, 10));
}

// half is the reach from the centre along each axis; the round caps add about one pixel more.
void cross(QPainter& p, QPointF c, qreal half)
{
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// The flat caps end the strokes exactly at half, so a plus at 11.5 with half 3.5 stops at 15,
// inside the canvas.
void plus(QPainter& p, QPointF c, qreal half)
{
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
    p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
}

// Draws a curved arrow mirrored about x = 8 by dir. Forward starts at (4, 12) and ends at (12, 8);
// backward starts at (12, 12) and ends at (4, 8).
void turn(QPainter& p, bool forward)
{
    QPainterPath path;
    const qreal dir = forward ? 1 : -1;
    path.moveTo(8 - 4 * dir, 12);
    path.cubicTo(8 - 5 * dir, 5, 8 + 4 * dir, 4, 8 + 4 * dir, 8);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The head is centred on the end of the curve, from x 9 to 15 when forward, and points down to
    // y 11. It is filled without a pen so that its outline does not thicken it.
    QPainterPath head;
    head.moveTo(8 + 4 * dir - 3, 7);
    head.lineTo(8 + 4 * dir + 3, 7);
    head.lineTo(8 + 4 * dir, 11);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(head);
}

void node(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawRect(r);
}

// Maps a list position to its drawing. The order of the pictures is a contract with the tag arrays
// in adminMenuImages: moving one here without its tag puts the wrong picture on an item. The list
// is built on the first call and kept, so the returned reference stays valid.
const Draw& pictureFor(int position)
{
    static const std::vector<Draw> pictures = {
        // new record
        [](QPainter& p) { page(p, QRectF(2.5, 1.5, 9, 12)); plus(p, QPointF(11.5, 11.5), 3.5); },
        // copy record
        [](QPainter& p) { page(p, QRectF(1.5, 1.5, 8, 10)); page(p, QRectF(6.5, 4.5, 8, 10)); },
        // back
        [](QPainter& p) { triangle(p, false, 2, kGreen); p.fillRect(QRectF(8, 6, 6, 4), kGreen); },
        // forward
        [](QPainter& p) { triangle(p, true, 8, kGreen); p.fillRect(QRectF(2, 6, 6, 4), kGreen); },
        // first record
        [](QPainter& p) { bar(p, 3); triangle(p, false, 6, kBlue); },
        // previous record
        [](QPainter& p) { triangle(p, false, 5, kBlue); },
        // next record
        [](QPainter& p) { triangle(p, true, 5, kBlue); },
        // last record
        [](QPainter& p) { triangle(p, true, 4, kBlue); bar(p, 11); },
        // cut
        [](QPainter& p) {
            p.setPen(QPen(kInk, 1.4));
            p.drawLine(QPointF(5, 1), QPointF(10, 10));
            p.drawLine(QPointF(11, 1), QPointF(6, 10));
            // The handles are left unfilled so that they appear as rings.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kRed, 1.4));
            p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
            p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
        },
        // copy
        [](QPainter& p) {
            page(p, QRectF(1.5, 1.5, 8, 10));
            // The second page comes later because it must cover the overlapping corner of the
            // first.
            page(p, QRectF(6.5, 4.5, 8, 10));
            p.setPen(QPen(kBlue, 1));
            // Gives three text lines, at y 7.5, 9.5 and 11.5, all within the front page.
            for (int y = 7; y <= 12; y += 2)
                p.drawLine(QPointF(8.5, y + 0.5), QPointF(12.5, y + 0.5));
        },
        // paste
        [](QPainter& p) {
            // Painted from back to front: the board, its clip, then the sheet lying over the lower
            // right corner.
            p.setPen(QPen(kInk, 1));
            p.setBrush(kGold);
            p.drawRect(QRectF(2.5, 2.5, 9, 12));
            p.setBrush(kInk);
            p.drawRect(QRectF(5, 1, 4, 3));
            page(p, QRectF(7.5, 6.5, 7, 8));
        },
        // undo
        [](QPainter& p) { turn(p, false); },
        // redo
        [](QPainter& p) { turn(p, true); },
        // delete record
        [](QPainter& p) { page(p, QRectF(2.5, 1.5, 9, 12)); cross(p, QPointF(11, 11), 3); },
        // the check glyph
        [](QPainter& p) {
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF points[] = {QPointF(4, 8), QPointF(7, 11), QPointF(12, 4.5)};
            p.drawPolyline(points, 3);
        },
        // new sibling node
        [](QPainter& p) {
            // The connecting lines go first so that the upper node covers the end that starts
            // inside it.
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
            p.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
            node(p, QRectF(1.5, 1.5, 4, 4), kGold);
            node(p, QRectF(7.5, 10.5, 4, 4), kGold);
            plus(p, QPointF(12, 5), 3);
        },
        // delete node
        [](QPainter& p) { node(p, QRectF(2.5, 2.5, 7, 7), kGold); cross(p, QPointF(11, 11), 3); },
        // rename
        [](QPainter& p) {
            node(p, QRectF(1.5, 4.5, 13, 7), kPaper);
            p.setPen(QPen(kBlue, 1.5));
            p.drawLine(QPointF(4, 6.5), QPointF(4, 9.5));
            p.drawLine(QPointF(6, 8), QPointF(11, 8));
        },
        // new child node
        [](QPainter& p) {
            // Differs from the sibling picture in the lower node, which is green and sits 3 pixels
            // higher.
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(3.5, 4), QPointF(3.5, 9.5));
            p.drawLine(QPointF(3.5, 9.5), QPointF(7, 9.5));
            node(p, QRectF(1.5, 1.5, 4, 4), kGold);
            node(p, QRectF(7.5, 7.5, 4, 4), kGreen);
            plus(p, QPointF(12.5, 3.5), 2.5);
        },
        // help topic
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(8, 8), 7, 7);
            // Text is drawn with the pen, which was switched off for the disc, so it has to be set
            // again here.
            p.setPen(QPen(kPaper));
            QFont font = p.font();
            // A pixel size keeps the glyph fitting the 16-pixel canvas whatever the screen's
            // resolution.
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        },
    };
    // Positions 0..27 are pairs, 28 the glyph, 29..38 pairs again.
    const int picture = position < kCheckGlyphImage ? position / 2
                        : position == kCheckGlyphImage ? 14
                                                       : 15 + (position - 29) / 2;
    // Positions 0 and 1 give picture 0, 27 gives 13, 28 gives 14, 29 and 30 give 15, and 38 gives
    // 19, the last. Position 39 would give 20, where at throws instead of reading past the end.
    return pictures.at(size_t(picture));
}

} // namespace

// Draws and adds the images in position order, so both positions of a pair get the same tag and an
// equal picture: 0 and 1 are both "mnu_AddNewRecord".
menu::MenuImageList adminMenuImages()
{
    // The item each pair of positions belongs to; Back and Forward have no item on this window.
    static const char* const tags[] = {
        "mnu_AddNewRecord", "mnu_CopyRecord", "mnu_Back", "mnu_Forward", "mnu_FirstRecord",
        "mnu_PrevRecord", "mnu_NextRecord", "mnu_LastRecord", "mnu_Cut", "mnu_Copy", "mnu_Paste",
        "mnu_Undo", "mnu_Redo", "mnu_DelRecord",
    };
    // Five names for positions 29 to 38, in the order of the pictures after the check glyph. A new
    // name needs its picture there and two more in kMenuImageCount.
    static const char* const nodeTags[] = {
        "Mnu_AddAuditNode", "Mnu_DeleteAuditNode", "Mnu_RenameAuditNode", "Mnu_AddChildAuditNode", "mnu_Index",
    };
    menu::MenuImageList images;
    for (int position = 0; position < kMenuImageCount; ++position) {
        QString tag;
        if (position < kCheckGlyphImage)
            tag = QString::fromLatin1(tags[position / 2]);
        else if (position == kCheckGlyphImage)
            tag = QStringLiteral("#check");
        else
            tag = QString::fromLatin1(nodeTags[(position - 29) / 2]);
        (void)images.add(tag, drawn(pictureFor(position)));
    }
    return images;
}

} // namespace qv::manager
