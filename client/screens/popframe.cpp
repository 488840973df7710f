// The form's outer rectangle is its frame geometry, which is its geometry for the borderless
// pop-ups; a form with a frame is moved and sized by its outer rectangle all the same. Twips are
// rounded halves to even, as the screen framework rounds everywhere.
#include "popframe.h"

#include "olecolor.h"
#include "twipsscale.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace qv::screens {

namespace {

ui::TwipsScale scaleOf(const QWidget* form)
{
    return ui::TwipsScale::forDevice(form);
}

qint32 roundTwips(double value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(value));
}

// The outer rectangle of form in twips (screen position, outer size).
QRect outerTwips(const QWidget* form)
{
    const ui::TwipsScale s = scaleOf(form);
    const QRect frame = form->frameGeometry();
    return {frame.x() * s.twipsPerPixelX(), frame.y() * s.twipsPerPixelY(), frame.width() * s.twipsPerPixelX(),
            frame.height() * s.twipsPerPixelY()};
}

// Gives form the outer rectangle r (twips), in one move.
void setOuterTwips(QWidget* form, const QRect& r)
{
    const ui::TwipsScale s = scaleOf(form);
    const QRect frame = form->frameGeometry();
    const QRect inner = form->geometry();
    // The frame's thickness on each side, in pixels; all four are zero for a borderless form.
    // setGeometry takes the rectangle without the frame, so these are taken off the outer one
    // below.
    const int left = inner.x() - frame.x();
    const int top = inner.y() - frame.y();
    const int right = frame.right() - inner.right();
    const int bottom = frame.bottom() - inner.bottom();
    const QRect outer(s.toPixelsX(r.x()), s.toPixelsY(r.y()), s.toPixelsX(r.width()), s.toPixelsY(r.height()));
    form->setGeometry(outer.adjusted(left, top, -right, -bottom));
}

void writeDeclared(QObject* target, const char* name, qint32 value)
{
    // setProperty with an undeclared name would add a dynamic property that nothing draws, so such
    // names are skipped. A null target is accepted, which lets a form lack some of the lines.
    if (target && target->metaObject()->indexOfProperty(name) >= 0)
        (void)target->setProperty(name, value);
}

} // namespace

PopLine::PopLine(const QString& name, quint32 oleColor, QWidget* form) : QWidget(form), m_color(oleColor)
{
    setObjectName(name);
    // Mouse events over the line go to the form beneath, so the line does not block the border
    // band where resizing starts.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
    // Shown with the form, also when the form is already on screen.
    setVisible(true);
}

// Each setter places the line at once, so the four coordinates can be set in any order; in
// between, the line may briefly have a mixed geometry.
void PopLine::setX1(qint32 twips)
{
    m_x1 = twips;
    place();
}

void PopLine::setY1(qint32 twips)
{
    m_y1 = twips;
    place();
}

void PopLine::setX2(qint32 twips)
{
    m_x2 = twips;
    place();
}

void PopLine::setY2(qint32 twips)
{
    m_y2 = twips;
    place();
}

void PopLine::setBorderColor(quint32 oleColor)
{
    m_color = oleColor;
    update();
}

// Light lines at top and left and dark ones at bottom and right make the form look raised. The
// form owns them as children, and SetPopFrmBorder later finds them by these names to give them
// their coordinates. Call it once per form: a second set would share the names, and the lookup
// returns one child per name.
void PopLine::addRaisedEdge(QWidget* form)
{
    new PopLine(QStringLiteral("Lin_Top"), 0x00FFFFFFu, form);
    new PopLine(QStringLiteral("Lin_Left"), 0x00FFFFFFu, form);
    new PopLine(QStringLiteral("Lin_Down"), 0x00000000u, form);
    new PopLine(QStringLiteral("Lin_Right"), 0x00000000u, form);
}

// A line covers the pixels from its first to its last point, one pixel thick.
void PopLine::place()
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(parentWidget());
    const int px = s.twipsPerPixelX();
    const int py = s.twipsPerPixelY();
    // Taking the smaller value first allows end points in either order. At 15 twips per pixel, X1
    // = 0 and X2 = 2985 become pixels 0 and 199, hence a width of 200 with the + 1 below.
    const int x1 = std::min(m_x1, m_x2) / px;
    const int x2 = std::max(m_x1, m_x2) / px;
    const int y1 = std::min(m_y1, m_y2) / py;
    const int y2 = std::max(m_y1, m_y2) / py;
    setGeometry(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    raise();
}

void PopLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::oleToColor(m_color, palette()));
}

// Works from the form's current inner size, so it has to run again after each resize. The far
// lines sit one pixel inside: a form 200 pixels wide at 15 twips per pixel has w = 3000 and its
// right line at 2985, the last visible pixel column.
void SetPopFrmBorder(QWidget* form)
{
    if (!form)
        return;
    const ui::TwipsScale s = scaleOf(form);
    const qint32 px = s.twipsPerPixelX();
    const qint32 py = s.twipsPerPixelY();
    const qint32 l = 0;
    const qint32 t = 0;
    const qint32 w = form->width() * px;
    const qint32 h = form->height() * py;
    struct Line {
        const char* name;
        qint32 x1, y1, x2, y2;
    };
    const Line lines[] = {
        {"Lin_Top", l, t, w - px, t},
        {"Lin_Down", l, h - py, w - px, h - py},
        {"Lin_Left", l, t, l, h - py},
        {"Lin_Right", w - px, t, w - px, h - py},
    };
    for (const Line& line : lines) {
        // Direct children only, so that equally named lines of a nested widget are left alone.
        QObject* child = form->findChild<QObject*>(QLatin1String(line.name), Qt::FindDirectChildrenOnly);
        writeDeclared(child, "X1", line.x1);
        writeDeclared(child, "Y1", line.y1);
        writeDeclared(child, "X2", line.x2);
        writeDeclared(child, "Y2", line.y2);
    }
}

void FitControlInForm(QWidget* form, QWidget* control)
{
    if (!form || !control)
        return;
    const ui::TwipsScale s = scaleOf(form);
    // Three pixels stay free on every side, which keeps the border lines uncovered: a form 200
    // pixels wide gives a control at 3 with width 194. Forms under six pixels give size 0 instead
    // of a negative one.
    const qint32 mx = 3 * s.twipsPerPixelX();
    const qint32 my = 3 * s.twipsPerPixelY();
    const qint32 w = form->width() * s.twipsPerPixelX();
    const qint32 h = form->height() * s.twipsPerPixelY();
    control->setGeometry(s.toPixelsX(mx), s.toPixelsY(my), std::max(0, s.toPixelsX(w - 2 * mx)),
                         std::max(0, s.toPixelsY(h - 2 * my)));
}

int GetBorderPosition(const QWidget* form, float x, float y)
{
    if (!form)
        return EdgeNone;
    const ui::TwipsScale s = scaleOf(form);
    // The band that counts as border is ten pixels deep; x and y are twips from the form's top
    // left corner. At 15 twips per pixel, x = 149 is on the left edge and x = 150 is not.
    const double bx = 10 * s.twipsPerPixelX();
    const double by = 10 * s.twipsPerPixelY();
    const QRect outer = outerTwips(form);
    const double w = outer.width();
    const double h = outer.height();
    // Corners come first, because a point in a corner also meets the tests of both its edges.
    if (x < bx && y < by)
        return EdgeTopLeft;
    if (x > w - bx && y < by)
        return EdgeTopRight;
    if (x > w - bx && y > h - by)
        return EdgeBottomRight;
    if (x < bx && y > h - by)
        return EdgeBottomLeft;
    if (x < bx)
        return EdgeLeft;
    if (y < by)
        return EdgeTop;
    if (x > w - bx)
        return EdgeRight;
    if (y > h - by)
        return EdgeBottom;
    return EdgeNone;
}

Qt::CursorShape borderCursor(int edge)
{
    switch (edge) {
    case EdgeLeft:
    case EdgeRight: return Qt::SizeHorCursor;
    case EdgeTop:
    case EdgeBottom: return Qt::SizeVerCursor;
    case EdgeTopLeft:
    case EdgeBottomRight: return Qt::SizeFDiagCursor;
    case EdgeTopRight:
    case EdgeBottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

void SetBorderMousePointer(QWidget* form, float x, float y)
{
    if (form)
        form->setCursor(borderCursor(GetBorderPosition(form, x, y)));
}

// x and y are the pointer relative to the form, sx and sy the point the drag is measured from.
// Dragging the left or top edge moves the form's origin along with the pointer, so that point
// stays valid; at the right or bottom edge the origin stands still, and the point must advance or
// the same distance would be added again at the next move.
void ResizePopFrm(QWidget* form, int edge, float x, float y, float& sx, float& sy)
{
    if (!form || edge < EdgeLeft || edge > EdgeBottomLeft)
        return;
    const ui::TwipsScale s = scaleOf(form);
    const double minW = 30 * s.twipsPerPixelX();
    const double minH = 30 * s.twipsPerPixelY();
    const double dx = double(x) - sx;
    const double dy = double(y) - sy;
    const QRect outer = outerTwips(form);
    double left = outer.x();
    double top = outer.y();
    double width = outer.width();
    double height = outer.height();

    if (edge == EdgeLeft || edge == EdgeTopLeft || edge == EdgeBottomLeft) {
        const double w = width - dx;
        // At the minimum the opposite edge stays put. With left 3000, width 900, minimum 450 and
        // dx 600, the new width would be 300, so left becomes 3450 and the right edge remains at
        // 3900.
        if (w < minW) {
            left = left + width - minW;
            width = minW;
        } else {
            left = left + dx;
            width = w;
        }
    }
    if (edge == EdgeTopLeft || edge == EdgeTop || edge == EdgeTopRight) {
        const double h = height - dy;
        if (h < minH) {
            top = top + height - minH;
            height = minH;
        } else {
            top = top + dy;
            height = h;
        }
    }
    if (edge == EdgeTopRight || edge == EdgeRight || edge == EdgeBottomRight) {
        width = std::max(width + dx, minW);
        sx = x;
    }
    if (edge == EdgeBottomRight || edge == EdgeBottom || edge == EdgeBottomLeft) {
        height = std::max(height + dy, minH);
        sy = y;
    }
    setOuterTwips(form, QRect(roundTwips(left), roundTwips(top), roundTwips(width), roundTwips(height)));
}

QPoint popFramePosition(const PopRect& anchor, qint32 w, qint32 h, const QRect& screen)
{
    const qint32 sw = screen.width();
    const qint32 sh = screen.height();
    // A zero anchor means there is no field to open at, so the pop-up is centred.
    if (anchor.isZero())
        return {screen.x() + roundTwips((sw - w) / 2.0), screen.y() + roundTwips((sh - h) / 2.0)};
    // The rule works on the screen's own coordinates.
    const qint32 al = anchor.Left - screen.x();
    const qint32 ar = anchor.Right - screen.x();
    const qint32 at = anchor.Top - screen.y();
    const qint32 ab = anchor.Bottom - screen.y();
    // Right edges are aligned by default; left edges are used when that would start off screen and
    // the width fits. With the anchor from 300 to 1200 and w = 3000, 1200 - 3000 is negative, so
    // left is 300.
    qint32 left = (ar - w < 0 && al + w <= sw) ? al : ar - w;
    // Below the anchor by default, above it when the bottom would overflow and there is room. On a
    // screen 16200 high, with the anchor from 15000 to 15300 and h = 2400, 17700 is too low, so
    // top is 12600.
    qint32 top = (ab + h > sh && at - h >= 0) ? at - h : ab;
    // Reached with an overflow only when neither side has room; the pop-up then slides up and may
    // cover its anchor.
    if (top + h > sh)
        top = sh - h;
    if (left < 0)
        left = 0;
    // A pop-up taller than the room under its anchor would otherwise open above the screen.
    if (top < 0)
        top = 0;
    return {screen.x() + left, screen.y() + top};
}

QPoint GetPopFrmPosition(const QWidget* form)
{
    if (!form)
        return {};
    const PopRect anchor = MdlProcessForm::PopAnchorRect;
    QScreen* screen = nullptr;
    if (anchor.isZero()) {
        if (const QWidget* main = MdlProcessForm::mainWindow())
            screen = main->screen();
    } else {
        // The anchor is in twips of the screen it lies on; the primary screen's scale finds it.
        const ui::TwipsScale primary = ui::TwipsScale::forDevice(nullptr);
        // The centre decides when the anchor spans two screens. screenAt gives null for a point on
        // no screen, and the fallbacks below take over.
        const QPoint centre(primary.toPixelsX((anchor.Left + anchor.Right) / 2),
                            primary.toPixelsY((anchor.Top + anchor.Bottom) / 2));
        screen = QGuiApplication::screenAt(centre);
    }
    if (!screen)
        screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect area;
    if (screen) {
        // The scale comes from the chosen screen, as the form may still be on another one.
        const ui::TwipsScale s(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
        const QRect pixels = screen->availableGeometry();
        area = QRect(pixels.x() * s.twipsPerPixelX(), pixels.y() * s.twipsPerPixelY(),
                     pixels.width() * s.twipsPerPixelX(), pixels.height() * s.twipsPerPixelY());
    }
    // The form must have its final size by now, since the position depends on it.
    const QRect outer = outerTwips(form);
    return popFramePosition(anchor, outer.width(), outer.height(), area);
}

void movePopFrm(QWidget* form, const QPoint& twips)
{
    if (!form)
        return;
    const ui::TwipsScale s = scaleOf(form);
    // For a window, move places the outer frame, so no frame thickness is taken off as in
    // setOuterTwips.
    form->move(s.toPixelsX(twips.x()), s.toPixelsY(twips.y()));
}

} // namespace qv::screens
