// The layout is remade lazily when the model or the size changed, so a hit test right after a change
// answers for the chart the user is about to see. Listeners may remove themselves while being told.
#include "chartview.h"

#include "chartpainter.h"
#include "twipsscale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

namespace qv::charts {

namespace {
constexpr double kLayoutDpi = 96.0;
constexpr int kDotsPerMeter96 = 3780;  // 96 dpi, so a picture measures as the screen does
} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_space.setChangeHandler([this] { update(); });
}

ChartView::~ChartView()
{
    m_space.setChangeHandler({});
}

int ChartView::Left() const
{
    return qv::ui::TwipsScale::forDevice(this).toTwipsX(x());
}

int ChartView::Top() const
{
    return qv::ui::TwipsScale::forDevice(this).toTwipsY(y());
}

int ChartView::Width() const
{
    return qv::ui::TwipsScale::forDevice(this).toTwipsX(width());
}

int ChartView::Height() const
{
    return qv::ui::TwipsScale::forDevice(this).toTwipsY(height());
}

void ChartView::setHeight(int twips)
{
    resize(width(), qv::ui::TwipsScale::forDevice(this).toPixelsY(twips));
}

void ChartView::Move(int left, int top, int width, int height)
{
    const auto scale = qv::ui::TwipsScale::forDevice(this);
    setGeometry(scale.toPixels(QRect(left, top, width, height)));
}

const ChartLayout& ChartView::currentLayout() const
{
    if (m_layoutRevision != m_space.revision() || m_layoutSize != size()) {
        m_layout = layoutChart(m_space, QRectF(QPointF(0, 0), QSizeF(size())), logicalDpiY());
        m_layoutRevision = m_space.revision();
        m_layoutSize = size();
    }
    return m_layout;
}

ChartElement ChartView::elementAt(int x, int y) const
{
    // A pixel is hit at its centre, so the last pixel of a bar belongs to the bar.
    return currentLayout().elementAt(QPointF(x + 0.5, y + 0.5), m_space);
}

void ChartView::render(QPainter& painter, const QRectF& bounds) const
{
    paintChart(painter, layoutChart(m_space, bounds, kLayoutDpi));
}

QImage ChartView::toImage(QSize size) const
{
    if (size.isEmpty())
        size = this->size();
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

Status ChartView::print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return ErrorInfo::make(482, QStringLiteral("Printer error."));
    // The chart keeps its size on screen: screen pixels become printer dots in proportion.
    const double sx = printer.logicalDpiX() / double(logicalDpiX());
    const double sy = printer.logicalDpiY() / double(logicalDpiY());
    painter.scale(sx, sy);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    return {};
}

void ChartView::addListener(ChartViewListener* listener)
{
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void ChartView::removeListener(ChartViewListener* listener)
{
    m_listeners.removeAll(listener);
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintChart(painter, currentLayout());
}

void ChartView::raise(bool press, const ChartEventInfo& info)
{
    const QList<ChartViewListener*> listeners = m_listeners;
    for (ChartViewListener* l : listeners) {
        if (!m_listeners.contains(l))
            continue;
        if (press)
            l->chartMouseDown(*this, info);
        else
            l->chartMouseMove(*this, info);
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    raise(false, {at.x(), at.y(), Qt::NoButton});
    QWidget::mouseMoveEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    raise(true, {at.x(), at.y(), event->button()});
    QWidget::mousePressEvent(event);
}

} // namespace qv::charts
