// Painting walks the layout once and skips what lies outside the exposed part: a tree of tens of
// thousands of people costs a few hundred thousand rectangle tests per paint, and only the boxes in
// view draw their texts. Boxes are painted at whole pixels so their frames stay sharp.
#include "orgviewport.h"

#include "olecolor.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace qv::charts {

namespace {

// Keeps the fraction, as rounding is left to the callers: with 15 twips to the pixel, 310 twips
// give about 20.67. px and py are divisors and must not be zero.
QPointF pixelPoint(QPointF twips, double px, double py)
{
    return {twips.x() / px, twips.y() / py};
}

} // namespace

void paintOrgCanvas(QPainter& painter, const OrgLayout& layout, const QRectF& exposed, double px, double py,
                    quint32 background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(exposed, qv::ui::oleToColor(background));
    // Two pixels wider than asked, so that an item lying just outside still draws the part of its
    // stroke that reaches in.
    const QRectF reach = exposed.adjusted(-2, -2, 2, 2);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap));
    for (const QLineF& l : layout.connectors) {
        const QPointF a = pixelPoint(l.p1(), px, py);
        const QPointF b = pixelPoint(l.p2(), px, py);
        // An upright or level connector has a rectangle of no width or no height, which
        // QRectF::intersects reports as meeting nothing. Growing it by a pixel gives it an area
        // and covers half the pen's width. It is normalized first, because growing a rectangle of
        // negative width would shrink it.
        if (reach.intersects(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1)))
            painter.drawLine(a, b);
    }
    // The order of the three loops settles overlaps: marks lie over connectors, and boxes over
    // both.
    for (const OrgLayout::Mark& m : layout.marks) {
        const QRectF r(pixelPoint(m.rect.topLeft(), px, py), pixelPoint(m.rect.bottomRight(), px, py));
        if (reach.intersects(r))
            painter.fillRect(r, qv::ui::oleToColor(m.color));
    }
    for (const OrgElement& b : layout.boxes) {
        const QRectF r = b.rect();
        const QPointF origin(std::nearbyint(r.left() / px), std::nearbyint(r.top() / py));
        // The extra pixel allows for the frame at the right and bottom and for the shift of up to
        // half a pixel that rounding the origin brings.
        if (reach.intersects(QRectF(origin, QSizeF(r.width() / px + 1, r.height() / py + 1))))
            b.paint(painter, origin);
    }
    painter.restore();
}

// The layout is held by reference: it must outlive the widget, and a change to it shows only after
// a repaint.
OrgViewport::OrgViewport(const OrgLayout& layout, double px, double py, QWidget* parent)
    : QWidget(parent),
      m_layout(layout),
      m_px(px),
      m_py(py),
      m_viewBack(qv::ui::syscolor::WindowBackground),
      m_canvasBack(qv::ui::syscolor::WindowBackground)
{
    // Qt then erases nothing before a paint, so paintEvent has to cover the whole exposed area
    // itself, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // appear on hovering.
    setMouseTracking(true);
}

void OrgViewport::setCanvasSize(double width, double height)
{
    m_canvas.setSize(QSizeF(width, height));
    update();
}

void OrgViewport::moveCanvas(double left, double top)
{
    m_canvas.moveTo(left, top);
    update();
}

void OrgViewport::setBackColor(quint32 color)
{
    m_viewBack = color;
    update();
}

void OrgViewport::setCanvasBackColor(quint32 color)
{
    m_canvasBack = color;
    update();
}

void OrgViewport::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), qv::ui::oleToColor(m_viewBack));
    // The canvas at whole pixels: a centred canvas lies at half a pixel, where each box's clip
    // would cut its one-pixel top border.
    const QPointF origin(std::nearbyint(m_canvas.left() / m_px), std::nearbyint(m_canvas.top() / m_py));
    const QRectF canvasPx(origin, QSizeF(m_canvas.width() / m_px, m_canvas.height() / m_py));
    const QRectF shown = canvasPx.intersected(QRectF(event->rect()));
    if (shown.isEmpty())
        return;
    p.setClipRect(shown);
    // The clip is set before the translation because shown is in widget pixels; the exposed part
    // is then shifted back into canvas pixels. With a canvas at 160 twips and 15 to the pixel, the
    // origin is 11 and widget pixel 50 is canvas pixel 39.
    p.translate(origin);
    paintOrgCanvas(p, m_layout, shown.translated(-origin), m_px, m_py, m_canvasBack);
}

QPointF OrgViewport::toCanvasTwips(QPoint pos) const
{
    return {pos.x() * m_px - m_canvas.left(), pos.y() * m_py - m_canvas.top()};
}

qint32 OrgViewport::boxAt(QPoint pos) const
{
    const QPointF t = toCanvasTwips(pos);
    // A box part outside the canvas is clipped when painted, so it must not be hit either.
    if (!QRectF(QPointF(0, 0), m_canvas.size()).contains(t))
        return 0;
    // The first visible box in layout order wins.
    for (const OrgElement& b : m_layout.boxes) {
        if (b.Visible && b.rect().contains(t))
            return b.Index;
    }
    return 0;
}

bool OrgViewport::onNameLink(QPoint pos) const
{
    const qint32 index = boxAt(pos);
    if (index < 1)
        return false;
    // Relies on box i carrying Index i + 1.
    const OrgElement& b = m_layout.boxes[size_t(index - 1)];
    return b.onNameLink(toCanvasTwips(pos) - b.rect().topLeft());
}

void OrgViewport::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const qint32 index = boxAt(pos);
    // Remembers the box only for a left press on its link; another press clears it. It is set
    // before the signal, so a slot already finds the new state.
    m_pressedLink = event->button() == Qt::LeftButton && onNameLink(pos) ? index : 0;
    Q_EMIT pressed(event->button(), index, event->globalPosition().toPoint());
}

void OrgViewport::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Taken and cleared on release of whichever button, before nameClicked goes out, so one press
    // yields at most one click.
    const qint32 pressedLink = m_pressedLink;
    m_pressedLink = 0;
    // A click: pressed and released on the same name.
    if (event->button() == Qt::LeftButton && pressedLink > 0 && onNameLink(pos) && boxAt(pos) == pressedLink)
        Q_EMIT nameClicked(pressedLink);
}

void OrgViewport::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(onNameLink(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace qv::charts
