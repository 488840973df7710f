// Positions follow the twips arithmetic of the controls' layout: the pointer is turned into twips of
// the control with the screen's twips per pixel and rounded half to even, and the label opens to the
// left of or above the pointer where it would cross the chart area's right or bottom edge.
#include "chartlabelbinding.h"

#include "chartconstants.h"
#include "chartregistry.h"
#include "valuelabel.h"

#include <QCursor>
#include <QMouseEvent>

#include <cmath>

namespace qv::charts {

namespace {

double twipsPerPixelX(const QWidget* w)
{
    return 1440.0 / (w && w->logicalDpiX() > 0 ? w->logicalDpiX() : 96);
}

double twipsPerPixelY(const QWidget* w)
{
    return 1440.0 / (w && w->logicalDpiY() > 0 ? w->logicalDpiY() : 96);
}

double roundHalfEven(double v)
{
    return std::nearbyint(v);
}

const QString kPoint = QStringLiteral("WCPoint");

} // namespace

ChartLabelBinding::ChartLabelBinding(QWidget* control, ChartView* view, ValueLabel* label, const QString& chartClass)
    : QObject(control), m_control(control), m_view(view), m_label(label), m_class(chartClass)
{
    ChartRegistry::instance().created(*this);
    if (m_view) {
        m_view->addListener(this);
        m_view->installEventFilter(this);
    }
    if (m_control) {
        m_control->installEventFilter(this);
        if (m_control->isVisible())
            ChartRegistry::instance().shown(*this);
    }
}

ChartLabelBinding::~ChartLabelBinding()
{
    if (m_view)
        m_view->removeListener(this);
    ChartRegistry::instance().ended(*this);
}

void ChartLabelBinding::setAxisTitles(const QString& valueAxisTitle, const QString& categoryAxisTitle)
{
    m_valueTitle = valueAxisTitle;
    m_categoryTitle = categoryAxisTitle;
}

QString ChartLabelBinding::defaultPointText(const ChartElement& point, const QString& categoryAxisTitle,
                                            const QString& valueAxisTitle)
{
    const ChartConstants c;
    return categoryAxisTitle + QLatin1Char(':') + point.GetValue(c.chDimSeriesNames).displayText()
        + point.GetValue(c.chDimCategories).displayText() + QLatin1Char('\n') + valueAxisTitle + QLatin1Char(':')
        + point.GetValue(c.chDimValues).displayText();
}

void ChartLabelBinding::UpdateValueLabel(int x, int y)
{
    if (!m_view)
        return;
    const ChartElement element = m_view->elementAt(x, y);
    QString text;
    QString hovered;
    switch (element.kind()) {
    case ChartElement::Kind::Point:
        text = m_pointText ? m_pointText(element) : defaultPointText(element, m_categoryTitle, m_valueTitle);
        hovered = kPoint;
        break;
    case ChartElement::Kind::Legend:
        text = QStringLiteral("Legend has %1 entries").arg(element.LegendEntries().Count());
        hovered = QStringLiteral("WCLegend");
        break;
    case ChartElement::Kind::LegendEntry:
        // A pie's entries are its slices: an entry past the series names no series, and says nothing.
        if (const Chart* chart = m_view->space().firstChart()) {
            if (const ChartSeries* s = chart->series(element.Index()))
                text = QStringLiteral("Series Caption=%1, Series Name=%2").arg(s->Caption(), s->Name());
        }
        hovered = QStringLiteral("WCLegendEntry");
        break;
    default:
        hovered = QStringLiteral("Point");
        break;
    }
    ChartRegistry::instance().setHoveredElement(hovered);
    if (m_label)
        m_label->setCaption(text);
}

QRectF ChartLabelBinding::chartAreaTwips() const
{
    if (!m_control || !m_view)
        return {};
    const QPoint at = m_view->mapTo(m_control.data(), QPoint(0, 0));
    const double px = twipsPerPixelX(m_control);
    const double py = twipsPerPixelY(m_control);
    return QRectF(at.x() * px, at.y() * py, m_view->width() * px, m_view->height() * py);
}

bool ChartLabelBinding::ShowValueLabel(const QPoint& pointer)
{
    if (!m_control || !m_label)
        return false;
    const QPoint origin = m_control->mapToGlobal(QPoint(0, 0));
    double x = roundHalfEven(twipsPerPixelX(m_control) * (pointer.x() - origin.x()));
    double y = roundHalfEven(twipsPerPixelY(m_control) * (pointer.y() - origin.y()));
    const QRectF area = chartAreaTwips();
    const ValueLabelGeometry box = m_label->labelGeometry();
    if (area.left() + area.width() - box.boxWidth < x)
        x -= box.boxWidth;
    if (area.top() + area.height() - box.boxHeight < y)
        y -= box.boxHeight;
    if (ChartRegistry::instance().HoveredElement() != kPoint) {
        m_label->hide();
        return false;
    }
    if (m_hasFocus) {
        m_label->moveTo(x, y);
        m_label->show();
        m_label->raise();
    }
    return true;
}

bool ChartLabelBinding::ShowValueLabel()
{
    return ShowValueLabel(QCursor::pos());
}

bool ChartLabelBinding::IsCursorInChart(const QPoint& pointer) const
{
    if (!m_control || !m_view)
        return false;
    const QPoint origin = m_control->mapToGlobal(QPoint(0, 0));
    const QRectF area = chartAreaTwips();
    const double px = twipsPerPixelX(m_control);
    const double py = twipsPerPixelY(m_control);
    const double top = roundHalfEven(area.top() / py + origin.y());
    const double left = roundHalfEven(area.left() / px + origin.x());
    const double right = roundHalfEven(area.width() / px + left);
    const double bottom = roundHalfEven(area.height() / py + top);
    return left < pointer.x() && pointer.x() < right && top < pointer.y() && pointer.y() < bottom;
}

bool ChartLabelBinding::IsCursorInChart() const
{
    return IsCursorInChart(QCursor::pos());
}

bool ChartLabelBinding::filterRightPress(const QPoint& local, const QPoint& global)
{
    ChartRegistry& registry = ChartRegistry::instance();
    ChartLabelBinding* current = registry.CurrentChart(m_class);
    if (!current)
        return false;
    if (current != this) {
        // Another control of the class drives the label; this one only keeps presses from its chart.
        return IsCursorInChart(global);
    }
    // The press point decides, not wherever the pointer was last described.
    UpdateValueLabel(local.x(), local.y());
    if (ShowValueLabel(global))
        return true;
    return IsCursorInChart(global);
}

bool ChartLabelBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control.data()) {
        if (event->type() == QEvent::Show)
            ChartRegistry::instance().shown(*this);
        else if (event->type() == QEvent::Hide)
            ChartRegistry::instance().hidden(*this);
        return false;
    }
    if (watched != m_view.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        return filterRightPress(mouse->position().toPoint(), mouse->globalPosition().toPoint());
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        if (ChartLabelBinding* current = ChartRegistry::instance().CurrentChart(m_class)) {
            ChartRegistry::instance().setHoveredElement({});
            (void)current->ShowValueLabel(mouse->globalPosition().toPoint());
        }
        return false;
    }
    default:
        return false;
    }
}

void ChartLabelBinding::chartMouseMove(ChartView&, const ChartEventInfo& info)
{
    UpdateValueLabel(info.X, info.Y);
}

void ChartLabelBinding::chartMouseDown(ChartView&, const ChartEventInfo& info)
{
    UpdateValueLabel(info.X, info.Y);
}

} // namespace qv::charts
