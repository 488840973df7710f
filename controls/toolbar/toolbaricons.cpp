// Simple line drawings, one per command, so that no picture is taken from anywhere else. The plain
// set is the coloured one turned grey, as toolbars show buttons that are not under the pointer.
#include "toolbaricons.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::toolbar {
namespace {

// Draws each toolbar picture with QPainter on a transparent 16 x 16 pixmap, using small helpers
// for the shapes that several pictures share. toolbarPixmap chooses the drawing, passes numbered
// ones to drawRecordImage and turns the finished picture grey unless the hot look is wanted;
// toolbarIcon calls it twice to fill one QIcon. Most helpers leave their pen and brush set on the
// painter, so a step that follows one must set what it needs. Later shapes cover earlier ones,
// which makes the drawing order part of the picture.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(235, 190, 30);

void page(QPainter& p, QRect r = QRect(3, 1, 9, 13))
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(r);
    // The text lines lie 4 and 7 pixels below the top whatever the size, so a page must be tall
    // enough for both: the clipboard's page, 9 high from y 6, has them at 10 and 13.
    p.drawLine(r.left() + 2, r.top() + 4, r.right() - 2, r.top() + 4);
    p.drawLine(r.left() + 2, r.top() + 7, r.right() - 2, r.top() + 7);
}

// The strokes reach 3 pixels along the axes and 2 on the diagonals, so a spark at (12, 4) spans x
// 9 to 15 and y 1 to 7.
void spark(QPainter& p, QPoint c)
{
    p.setPen(QPen(kYellow, 1.5));
    p.drawLine(c + QPoint(-3, 0), c + QPoint(3, 0));
    p.drawLine(c + QPoint(0, -3), c + QPoint(0, 3));
    p.drawLine(c + QPoint(-2, -2), c + QPoint(2, 2));
    p.drawLine(c + QPoint(-2, 2), c + QPoint(2, -2));
}

// x is the left edge for both directions: the tip is at x when pointing left and at x + 5 when
// pointing right.
void triangle(QPainter& p, bool left, int x)
{
    p.setPen(kBlue);
    p.setBrush(kBlue);
    const QPolygon t = left ? QPolygon({QPoint(x + 5, 3), QPoint(x, 8), QPoint(x + 5, 13)})
                            : QPolygon({QPoint(x, 3), QPoint(x + 5, 8), QPoint(x, 13)});
    p.drawPolygon(t);
}

void bar(QPainter& p, int x)
{
    // fillRect uses neither pen nor brush, so a bar can be drawn before or after a triangle. Its
    // 11 rows from y 3 to 13 match the triangle's height.
    p.fillRect(QRect(x, 3, 2, 11), kBlue);
}

void magnifier(QPainter& p, QColor glass)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(glass);
    p.drawEllipse(QRect(5, 2, 8, 8));
    p.setPen(QPen(kInk, 2.5));
    p.drawLine(6, 9, 2, 14);
}

void letters(QPainter& p, const char* top, const char* bottom)
{
    QFont f = p.font();
    // A size in pixels, not points, keeps the letters within their 8 x 8 cells at any screen
    // resolution.
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kBlue);
    p.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, QString::fromLatin1(top));
    p.setPen(kRed);
    p.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, QString::fromLatin1(bottom));
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(12, 2, 12, 13);
    p.drawLine(9, 10, 12, 13);
    p.drawLine(15, 10, 12, 13);
}

void curvedArrow(QPainter& p, bool left)
{
    p.setPen(QPen(kBlue, 2));
    // drawPath also fills an open curve, as if its ends were joined, so the brush must be off
    // here; it comes back on for the solid head.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The two directions mirror each other by x to 16 - x: the start at 13 becomes 3 and the
    // head's tip at 1 becomes 15.
    if (left) {
        path.moveTo(13, 13);
        path.cubicTo(14, 5, 8, 3, 4, 6);
    } else {
        path.moveTo(3, 13);
        path.cubicTo(2, 5, 8, 3, 12, 6);
    }
    p.drawPath(path);
    p.setBrush(kBlue);
    p.setPen(kBlue);
    if (left)
        p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(6, 2), QPoint(6, 10)}));
    else
        p.drawPolygon(QPolygon({QPoint(15, 6), QPoint(10, 2), QPoint(10, 10)}));
}

void drawRecordImage(QPainter& p, int image)
{
    switch (image) {
    case 1: // a page with a spark
        page(p);
        spark(p, QPoint(12, 4));
        break;
    case 2: // a page with a spark and a copy mark
        page(p, QRect(1, 3, 8, 11));
        // The white fill of the second page hides the overlap, so the first one shows only at the
        // left and below.
        page(p, QRect(5, 1, 8, 11));
        spark(p, QPoint(12, 4));
        break;
    case 3: // a cross
        p.setPen(QPen(kRed, 2.5));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case 4: // a bar and a left-pointing triangle
        bar(p, 3);
        triangle(p, true, 6);
        break;
    case 5:
        triangle(p, true, 5);
        break;
    case 6:
        triangle(p, false, 6);
        break;
    case 7: // a right-pointing triangle and a bar
        triangle(p, false, 4);
        bar(p, 11);
        break;
    case 8: // a magnifying glass with a spark
        magnifier(p, QColor(200, 230, 255));
        spark(p, QPoint(3, 3));
        break;
    case 9: // a magnifying glass over a page
        page(p, QRect(6, 1, 9, 13));
        magnifier(p, QColor(200, 230, 255));
        break;
    case 10:
        letters(p, "A", "Z");
        break;
    case 11:
        letters(p, "Z", "A");
        break;
    case 12: // scissors
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(4, 1, 10, 10);
        p.drawLine(12, 1, 6, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1.5));
        p.drawEllipse(QRect(2, 10, 4, 4));
        p.drawEllipse(QRect(10, 10, 4, 4));
        break;
    case 13: // two pages
        page(p, QRect(1, 1, 8, 10));
        page(p, QRect(6, 5, 8, 10));
        break;
    case 14: // a clipboard with a page
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(QRect(1, 2, 10, 13));
        p.fillRect(QRect(4, 1, 4, 2), kInk);
        page(p, QRect(6, 6, 8, 9));
        break;
    case 15:
        curvedArrow(p, true);
        break;
    case 16:
        curvedArrow(p, false);
        break;
    case 17: // a printer
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(QRect(4, 1, 8, 5));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRect(1, 6, 14, 6));
        // The body left a grey brush behind, so white is set again. The lower sheet begins at y
        // 10, inside the body, and must be drawn after it to lie in front.
        p.setBrush(kPaper);
        p.drawRect(QRect(4, 10, 8, 5));
        p.fillRect(QRect(12, 8, 2, 1), kGreen);
        break;
    case 18: // a letter tray with sparks
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(QRect(2, 5, 10, 7));
        p.drawLine(2, 5, 7, 9);
        p.drawLine(12, 5, 7, 9);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(QRect(1, 12, 13, 3));
        spark(p, QPoint(13, 3));
        break;
    case 19: // binoculars
        p.setPen(kInk);
        p.setBrush(QColor(60, 60, 90));
        p.drawEllipse(QRect(1, 7, 6, 7));
        p.drawEllipse(QRect(9, 7, 6, 7));
        p.drawRect(QRect(3, 2, 3, 6));
        p.drawRect(QRect(10, 2, 3, 6));
        p.drawRect(QRect(6, 5, 4, 3));
        break;
    // The braces give the font variable its own scope; without them the jumps to the later cases
    // would cross its initialisation and not compile.
    case 20: { // a pointer with a question mark
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, 12), QPoint(4, 9), QPoint(6, 14), QPoint(8, 13), QPoint(6, 8), QPoint(10, 8)}));
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlue);
        p.drawText(QRect(8, 0, 8, 12), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 21: // a clock with two opposed arrows
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawEllipse(QRect(3, 3, 10, 10));
        p.drawLine(8, 8, 8, 5);
        p.drawLine(8, 8, 10, 9);
        p.setPen(QPen(kGreen, 1.5));
        p.drawLine(1, 2, 5, 2);
        p.drawLine(1, 2, 3, 0);
        p.drawLine(11, 14, 15, 14);
        p.drawLine(15, 14, 13, 16);
        break;
    case 22: // a page with two circling arrows
        page(p);
        p.setPen(QPen(kGreen, 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree. The arcs run from 30 to 180 and from 210
        // to 360 degrees, which leaves two gaps of 30.
        p.drawArc(QRect(5, 6, 9, 9), 30 * 16, 150 * 16);
        p.drawArc(QRect(5, 6, 9, 9), 210 * 16, 150 * 16);
        p.drawLine(13, 8, 14, 11);
        p.drawLine(6, 13, 5, 10);
        break;
    // An unknown number draws nothing, so the caller gets a fully transparent picture and no
    // error.
    default:
        break;
    }
}

} // namespace

QPixmap toolbarPixmap(ToolbarPicture picture, int image, bool hot)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it must be cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (picture) {
    case ToolbarPicture::RecordImage:
        // Only this picture kind reads the image number, which is why toolbarIcon can default it
        // to 0 for the others.
        drawRecordImage(p, image);
        break;
    case ToolbarPicture::Magnifier:
        magnifier(p, kYellow);
        break;
    case ToolbarPicture::BackArrow:
    case ToolbarPicture::ForwardArrow: {
        const bool back = picture == ToolbarPicture::BackArrow;
        p.setPen(kGreen);
        p.setBrush(kGreen);
        const QPolygon arrow = back ? QPolygon({QPoint(1, 8), QPoint(7, 2), QPoint(7, 5), QPoint(14, 5), QPoint(14, 11), QPoint(7, 11), QPoint(7, 14)})
                                    : QPolygon({QPoint(15, 8), QPoint(9, 2), QPoint(9, 5), QPoint(2, 5), QPoint(2, 11), QPoint(9, 11), QPoint(9, 14)});
        p.drawPolygon(arrow);
        break;
    }
    case ToolbarPicture::Document:
        page(p);
        break;
    }
    // The painter has to release the pixmap before it is returned or converted; its destructor
    // would run too late for that.
    p.end();
    if (hot)
        return pixmap;
    // In this format colours are not multiplied by alpha, so grey can be written next to the old
    // alpha and the smoothed edges stay soft.
    QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            // qGray weighs red, green and blue by 11, 16 and 5 out of 32, so kRed becomes 95 and
            // kYellow 180.
            const int g = qGray(c);
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    }
    return QPixmap::fromImage(grey);
}

QIcon toolbarIcon(ToolbarPicture picture, int image)
{
    QIcon icon;
    icon.addPixmap(toolbarPixmap(picture, image, false), QIcon::Normal);
    // Qt asks for the Active picture when the pointer is over an enabled button. No Disabled
    // picture is added, so Qt derives that look from the Normal one.
    icon.addPixmap(toolbarPixmap(picture, image, true), QIcon::Active);
    return icon;
}

} // namespace qv::toolbar
