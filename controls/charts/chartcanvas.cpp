// Pixels are the twips divided by the canvas's factors, kept fractional until the painter places
// them. Shapes are drawn without smoothing, as the chart's edges have always been hard; the image's
// resolution follows the factors, so a font's points turn into the same pixels as on the screen.
#include "chartcanvas.h"

#include "fontmap.h"
#include "olecolor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace qv::charts {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwoPi = 6.283185307179586;

QColor colour(quint32 ole)
{
    return qv::ui::oleToColor(ole);
}

// The arc of an ellipse from start counter-clockwise by sweep, both in radians.
void addArc(QPainterPath& path, const QRectF& r, double start, double sweep)
{
    // arcTo joins the path's current point to the arc's start, so without this move a stray line
    // would lead into the arc. Both calls take degrees counter-clockwise from the right, so the
    // radians need only scaling.
    path.arcMoveTo(r, start * 360 / kTwoPi);
    path.arcTo(r, start * 360 / kTwoPi, sweep * 360 / kTwoPi);
}

} // namespace

ChartCanvas::ChartCanvas(double twipsPerPixelX, double twipsPerPixelY) : m_px(twipsPerPixelX), m_py(twipsPerPixelY)
{
    m_font = qv::ui::mapFont(QStringLiteral("MS Sans Serif"), 8);
}

void ChartCanvas::resizePixels(QSize size)
{
    // A negative size becomes 0, and a zero width or height gives a null image, which Cls and
    // paintPixels test for. The pixels of a new image are undefined until Cls fills them.
    m_image = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    // At 15 twips per pixel this is 1440 / 15 = 96 dots per inch, and 96 / 0.0254 rounds to 3780
    // dots per metre.
    m_image.setDotsPerMeterX(qRound(kTwipsPerInch / m_px / 0.0254));
    m_image.setDotsPerMeterY(qRound(kTwipsPerInch / m_py / 0.0254));
    Cls();
}

void ChartCanvas::Cls()
{
    if (!m_image.isNull())
        m_image.fill(colour(BackColor));
    CurrentX = 0;
    CurrentY = 0;
    m_printed.clear();
}

void ChartCanvas::paintPixels(const std::function<void(QPainter&)>& draw)
{
    if (m_image.isNull())
        return;
    // The painter ends when this call returns. An image takes one active painter at a time, so
    // draw must not call another drawing method of the same canvas.
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
}

void ChartCanvas::Line(double x1, double y1, double x2, double y2, quint32 color)
{
    paintPixels([&](QPainter& p) {
        p.setPen(QPen(colour(color), 0));
        p.drawLine(QPointF(x1 / m_px, y1 / m_py), QPointF(x2 / m_px, y2 / m_py));
    });
    // The position moves even with a null image, since paintPixels then skips only the drawing.
    CurrentX = x2;
    CurrentY = y2;
}

void ChartCanvas::Box(double x1, double y1, double x2, double y2, quint32 color)
{
    paintPixels([&](QPainter& p) {
        p.setPen(QPen(colour(color), 0));
        p.setBrush(colour(FillColor));
        p.drawRect(QRectF(QPointF(x1 / m_px, y1 / m_py), QPointF(x2 / m_px, y2 / m_py)).normalized());
    });
    CurrentX = x2;
    CurrentY = y2;
}

void ChartCanvas::BoxRelative(double dx1, double dy1, double dx2, double dy2, quint32 color)
{
    // From (300, 150), the offsets 30, 0, 600, 450 give the corners (330, 150) and (930, 600), and
    // the position ends at the second.
    const double x1 = CurrentX + dx1;
    const double y1 = CurrentY + dy1;
    Box(x1, y1, x1 + dx2, y1 + dy2, color);
}

QRectF ChartCanvas::ellipseRect(double x, double y, double radius, double aspect) const
{
    // The radius counts in horizontal units, whichever axis it measures.
    const double r = radius / m_px;
    // At 15 twips per pixel a radius of 1500 gives r = 100. Aspect 2 then makes the semi-axes 50
    // across and 100 down, aspect 0.5 makes them 100 across and 50 down.
    const double rx = aspect > 1 ? r / aspect : r;
    const double ry = aspect > 1 ? r : r * aspect;
    return QRectF(x / m_px - rx, y / m_py - ry, 2 * rx, 2 * ry);
}

void ChartCanvas::Circle(double x, double y, double radius, quint32 color, double aspect)
{
    const QRectF r = ellipseRect(x, y, radius, aspect);
    paintPixels([&](QPainter& p) {
        p.setPen(QPen(colour(color), 0));
        p.setBrush(colour(FillColor));
        p.drawEllipse(r);
    });
    CurrentX = x;
    CurrentY = y;
}

void ChartCanvas::Arc(double x, double y, double radius, quint32 color, double start, double end, double aspect)
{
    // The signs are read before fabs drops them. Zero cannot count as negative, so a radius at the
    // right is asked for with a full turn: start -2 pi and end -pi/2 give a sweep of -3 pi/2,
    // which the step below raises to pi/2.
    const bool fromCentreAtStart = start < 0;
    const bool fromCentreAtEnd = end < 0;
    const double a = std::fabs(start);
    double sweep = std::fabs(end) - a;
    // One turn is enough while both angles lie within a full turn of 0. Equal angles leave a sweep
    // of 0, not a whole ellipse.
    if (sweep < 0)
        sweep += kTwoPi;
    const QRectF r = ellipseRect(x, y, radius, aspect);
    const QPointF centre(x / m_px, y / m_py);
    QPainterPath path;
    addArc(path, r, a, sweep);
    const bool pie = fromCentreAtStart && fromCentreAtEnd;
    paintPixels([&](QPainter& p) {
        p.setPen(QPen(colour(color), 0));
        if (pie) {
            QPainterPath closed;
            closed.moveTo(centre);
            // Starting at the centre, arcTo first draws the radius to the arc's start, and
            // closeSubpath adds the one back.
            closed.arcTo(r, a * 360 / kTwoPi, sweep * 360 / kTwoPi);
            closed.closeSubpath();
            p.setBrush(colour(FillColor));
            p.drawPath(closed);
            return;
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (fromCentreAtStart)
            p.drawLine(centre, path.pointAtPercent(0));
        if (fromCentreAtEnd)
            p.drawLine(centre, path.pointAtPercent(1));
    });
    CurrentX = x;
    CurrentY = y;
}

QFont ChartCanvas::currentFont() const
{
    QFont f = m_font;
    f.setBold(FontBold);
    return f;
}

void ChartCanvas::printWith(const QFont& font, const QString& text, double angle)
{
    if (!m_image.isNull()) {
        QPainter p(&m_image);
        p.setFont(font);
        p.setPen(colour(ForeColor));
        const QFontMetricsF fm(font, &m_image);
        // Moving before turning makes the text's top-left corner the pivot. QPainter turns
        // clockwise for positive angles, hence the minus sign.
        p.translate(CurrentX / m_px, CurrentY / m_py);
        p.rotate(-angle);
        p.drawText(QPointF(0, fm.ascent()), text);
    }
    // The entry must be made before the position moves on. It is made without an image too, so a
    // canvas with no size still records its layout.
    m_printed.append({text, CurrentX, CurrentY, angle, ForeColor, font});
    CurrentX = 0;
    CurrentY += QFontMetrics(font, &m_image).height() * m_py;
}

void ChartCanvas::Print(const QString& text)
{
    printWith(currentFont(), text, 0);
}

double ChartCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(currentFont(), &m_image).horizontalAdvance(text) * m_px;
}

double ChartCanvas::TextHeight(const QString&) const
{
    return QFontMetrics(currentFont(), &m_image).height() * m_py;
}

qint16 FillPolygon(ChartCanvas& canvas, const QList<QPoint>& vertices, int count, quint32 color)
{
    // A count of 0 with vertices present passes this test, draws nothing and returns 0. Vertices
    // are already pixels, so the canvas's factors are not applied.
    if (vertices.isEmpty() || count < 0 || count > vertices.size())
        return -1;
    const QPolygon polygon(vertices.mid(0, count));
    canvas.paintPixels([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(color));
        p.drawPolygon(polygon, Qt::OddEvenFill);
    });
    return 0;
}

bool IsPointInPolygon(const QList<QPoint>& vertices, int count, int x, int y)
{
    if (count < 3 || count > vertices.size())
        return false;
    return QRegion(QPolygon(vertices.mid(0, count)), Qt::OddEvenFill).contains(QPoint(x, y));
}

void PrintRotatedText(ChartCanvas& canvas, const QString& text, float angle)
{
    const QFont own = canvas.font();
    // Whole points, halves to the even neighbour.
    const double points = std::nearbyint(own.pointSizeF());
    // font() returns the stored font without FontBold applied, so the flag is joined in here;
    // underline and strike-out are copied afterwards because mapFont is not given them.
    QFont rotated = qv::ui::mapFont(QStringLiteral("Times New Roman"), points, canvas.FontBold || own.bold(),
                                    own.italic());
    rotated.setUnderline(own.underline());
    rotated.setStrikeOut(own.strikeOut());
    // Tenths of a degree, as the angle is kept.
    canvas.printWith(rotated, text, std::nearbyint(double(angle) * 10) / 10);
}

QRect GetWndRect(const QWidget* window)
{
    if (!window)
        return QRect(0, 0, 0, 0);
    // Both the corner and the size are those of the widget's own area, so a top-level window's
    // frame is not included.
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    return QRect(topLeft, window->size());
}

bool focusIsInside(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background before a paint. That relies on the canvas being as large
    // as the widget, so that its image covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.setFont(font());
    m_canvas.BackColor = 0x80000005u;
    m_canvas.ForeColor = 0x80000008u;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_canvas.image());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The canvas is resized before the signal goes out, so a slot that redraws on resized() finds
    // a cleared image of the new size.
    m_canvas.resizePixels(size());
    Q_EMIT resized();
}

void PictureBox::changeEvent(QEvent* event)
{
    // setFont also resets FontBold to the new font's weight. Texts already printed keep their look
    // until they are drawn again.
    if (event->type() == QEvent::FontChange)
        m_canvas.setFont(font());
    QWidget::changeEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    Q_EMIT mousePressed(event->button(), pos.x() * m_canvas.px(), pos.y() * m_canvas.py());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    Q_EMIT mouseReleased(event->button(), pos.x() * m_canvas.px(), pos.y() * m_canvas.py());
}

} // namespace qv::charts
