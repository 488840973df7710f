// One pass from the outside in: title on top, legend on its side, axis titles and labels, then the
// plot gets what is left. Bars leave a gap between category groups so the groups read apart; a pie
// starts at twelve o'clock and runs clockwise; a smooth line passes through every point.
#include "chartlayout.h"

#include "chartspace.h"
#include "fontmap.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace qv::charts {

namespace {

constexpr double kPad = 6.0;
constexpr double kMarker = 7.0;
constexpr double kMarkerHit = 11.0;

QFont fontOf(const ChartFont& f, double dpi)
{
    QFont font = qv::ui::mapFont(f.Name(), f.Size(), f.Bold());
    // Pixel sizes make one layout fit the screen, a picture and a scaled printer page alike.
    font.setPixelSize(std::max(1, int(std::lround(f.Size() * dpi / 72.0))));
    return font;
}

std::optional<double> numberOf(const Variant& v)
{
    if (v.isMissing())
        return std::nullopt;
    const Result<double> d = v.toDouble();
    if (!d.ok() || !std::isfinite(d.value()))
        return std::nullopt;
    return d.value();
}

QString tickText(double v)
{
    return Variant::fromDouble(v).displayText();
}

// A path through the points that bends smoothly (each piece a cubic whose tangents follow the
// neighbouring points), so a smooth line never misses a data point.
QPainterPath smoothPath(const QList<QPointF>& pts)
{
    QPainterPath path;
    if (pts.isEmpty())
        return path;
    path.moveTo(pts.first());
    for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
        const QPointF p0 = i > 0 ? pts[i - 1] : pts[i];
        const QPointF p1 = pts[i];
        const QPointF p2 = pts[i + 1];
        const QPointF p3 = i + 2 < pts.size() ? pts[i + 2] : p2;
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

struct ValueRange {
    double low = 0;
    double high = 0;
    bool whole = true; // every value a whole number (counts): the axis steps by whole numbers
};

ValueRange rangeOf(const Chart& chart)
{
    ValueRange r;
    const int categories = chart.categoryCount();
    for (int c = 0; c < categories; ++c) {
        double positive = 0;
        double negative = 0;
        for (int s = 0; s < chart.seriesCount(); ++s) {
            const auto v = numberOf(chart.value(s, c));
            if (!v)
                continue;
            if (*v != std::floor(*v))
                r.whole = false;
            if (chart.isStacked()) {
                (*v >= 0 ? positive : negative) += *v;
            } else {
                r.low = std::min(r.low, *v);
                r.high = std::max(r.high, *v);
            }
        }
        if (chart.isStacked()) {
            r.low = std::min(r.low, negative);
            r.high = std::max(r.high, positive);
        }
    }
    return r;
}

QString elided(const QFont& font, const QString& text, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(width, 1.0));
}

void layoutLegend(ChartLayout& out, const Chart& chart, QRectF& area, double dpi)
{
    const int n = chart.legendEntryCount();
    if (!chart.HasLegend() || n <= 0)
        return;
    out.legendFont = fontOf(chart.Legend().Font(), dpi);
    const QFontMetricsF fm(out.legendFont);
    const double lineH = fm.height();
    const double sw = std::round(lineH * 0.7);
    const double inner = 4.0;
    QList<QString> captions;
    QList<double> widths;
    for (int i = 0; i < n; ++i) {
        QString caption = chart.isPie() ? chart.category(i).displayText() : chart.series(i)->Caption();
        captions.append(caption);
        widths.append(sw + 4 + fm.horizontalAdvance(caption));
    }
    const int pos = chart.Legend().Position();
    const bool sideways = pos == legendposition::Left || pos == legendposition::Right;
    QList<QPointF> origins;
    QSizeF box;
    if (sideways) {
        double w = *std::max_element(widths.begin(), widths.end());
        w = std::min(w, area.width() * 0.4);
        for (int i = 0; i < n; ++i)
            origins.append(QPointF(inner, inner + i * (lineH + 2)));
        box = QSizeF(w + 2 * inner, n * (lineH + 2) - 2 + 2 * inner);
    } else {
        const double maxRow = area.width() - 2 * inner;
        double x = 0;
        double y = 0;
        double widest = 0;
        for (int i = 0; i < n; ++i) {
            widths[i] = std::min(widths[i], maxRow);
            if (x > 0 && x + widths[i] > maxRow) {
                x = 0;
                y += lineH + 2;
            }
            origins.append(QPointF(inner + x, inner + y));
            x += widths[i] + 12;
            widest = std::max(widest, x - 12);
        }
        box = QSizeF(widest + 2 * inner, y + lineH + 2 * inner);
    }
    box.setHeight(std::min(box.height(), area.height()));
    QPointF at;
    switch (pos) {
    case legendposition::Left:
        at = QPointF(area.left(), area.center().y() - box.height() / 2);
        area.setLeft(area.left() + box.width() + kPad);
        break;
    case legendposition::Top:
        at = QPointF(area.center().x() - box.width() / 2, area.top());
        area.setTop(area.top() + box.height() + kPad);
        break;
    case legendposition::Bottom:
        at = QPointF(area.center().x() - box.width() / 2, area.bottom() - box.height());
        area.setBottom(area.bottom() - box.height() - kPad);
        break;
    default:
        at = QPointF(area.right() - box.width(), area.center().y() - box.height() / 2);
        area.setRight(area.right() - box.width() - kPad);
        break;
    }
    out.legendBox = QRectF(at, box).toAlignedRect();
    for (int i = 0; i < n; ++i) {
        LaidLegendEntry e;
        const QPointF o = out.legendBox.topLeft() + origins[i];
        if (o.y() + lineH > out.legendBox.bottom())
            break;  // entries that do not fit are left out rather than drawn over the chart
        const double textW = std::min(widths[i], out.legendBox.width() - 2 * inner) - sw - 4;
        e.swatch = QRectF(o.x(), o.y() + (lineH - sw) / 2, sw, sw);
        e.caption.rect = QRectF(o.x() + sw + 4, o.y(), std::max(textW, 0.0), lineH);
        e.caption.text = elided(out.legendFont, captions[i], textW);
        e.caption.align = Qt::AlignLeft | Qt::AlignVCenter;
        e.area = QRectF(o.x(), o.y(), sw + 4 + std::max(textW, 0.0), lineH);
        e.color = seriesColor(i);
        out.legendEntries.append(e);
    }
}

void layoutPie(ChartLayout& out, const Chart& chart, const QRectF& area)
{
    const double d = std::max(std::min(area.width(), area.height()) - 4, 1.0);
    out.plot = QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    out.pie = true;
    if (chart.seriesCount() == 0)
        return;
    // A pie shows the first series; negative and missing values take no share.
    double total = 0;
    const int n = chart.categoryCount();
    for (int c = 0; c < n; ++c)
        total += std::max(numberOf(chart.value(0, c)).value_or(0.0), 0.0);
    if (!(total > 0))
        return;
    double start = 90.0;
    for (int c = 0; c < n; ++c) {
        const double v = std::max(numberOf(chart.value(0, c)).value_or(0.0), 0.0);
        if (!(v > 0))
            continue;
        const double span = 360.0 * v / total;
        LaidPoint p;
        p.series = 0;
        p.category = c;
        p.color = seriesColor(c);
        p.shape.moveTo(out.plot.center());
        p.shape.arcTo(out.plot, start, -span);
        p.shape.closeSubpath();
        out.points.append(p);
        start -= span;
    }
}

void layoutAxes(ChartLayout& out, const Chart& chart, QRectF area, double dpi)
{
    const bool horizontal = chart.isHorizontal();
    const ValueRange range = rangeOf(chart);
    out.scale = scaleFor(range.low, range.high, 6, range.whole);
    out.labelFont = fontOf(chart.Legend().Font(), dpi);
    const QFontMetricsF lfm(out.labelFont);
    const QList<double> ticks = out.scale.ticks();
    double labelW = 0;
    for (double t : ticks)
        labelW = std::max(labelW, lfm.horizontalAdvance(tickText(t)));
    const int n = std::max(chart.categoryCount(), 1);

    // Titles first: a value title stands beside the values, a category title beside the categories.
    const ChartAxis& va = chart.valueAxis();
    const ChartAxis& ca = chart.categoryAxis();
    const bool hasValueTitle = va.HasTitle() && !va.Title().Caption().isEmpty();
    const bool hasCategoryTitle = ca.HasTitle() && !ca.Title().Caption().isEmpty();
    out.valueTitleFont = fontOf(va.Title().Font(), dpi);
    out.categoryTitleFont = fontOf(ca.Title().Font(), dpi);
    const double vth = hasValueTitle ? QFontMetricsF(out.valueTitleFont).height() : 0;
    const double cth = hasCategoryTitle ? QFontMetricsF(out.categoryTitleFont).height() : 0;
    const double leftTitleH = horizontal ? cth : vth;
    const double bottomTitleH = horizontal ? vth : cth;

    double categoryLabelW = 0;
    for (int c = 0; c < n; ++c)
        categoryLabelW = std::max(categoryLabelW, lfm.horizontalAdvance(chart.category(c).displayText()));
    const double leftLabelsW = horizontal ? std::min(categoryLabelW, area.width() * 0.3) : labelW;
    const double left = area.left() + (leftTitleH > 0 ? leftTitleH + 4 : 0) + leftLabelsW + 6;
    const double bottom = area.bottom() - (bottomTitleH > 0 ? bottomTitleH + 4 : 0) - lfm.height() - 4;
    const double top = area.top() + lfm.height() / 2;
    const double right = area.right() - (horizontal ? labelW / 2 : 2);
    out.plot = QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
    const QRectF& p = out.plot;

    if (leftTitleH > 0) {
        LaidText t;
        t.vertical = true;
        t.text = horizontal ? ca.Title().Caption() : va.Title().Caption();
        t.rect = QRectF(area.left(), p.top(), leftTitleH, p.height());
        (horizontal ? out.categoryTitle : out.valueTitle) = t;
    }
    if (bottomTitleH > 0) {
        LaidText t;
        t.text = horizontal ? va.Title().Caption() : ca.Title().Caption();
        const QFont& f = horizontal ? out.valueTitleFont : out.categoryTitleFont;
        const double w = std::min(QFontMetricsF(f).horizontalAdvance(t.text) + 2, area.width());
        t.rect = QRectF(p.center().x() - w / 2, area.bottom() - bottomTitleH, w, bottomTitleH);
        t.text = elided(f, t.text, area.width());
        (horizontal ? out.valueTitle : out.categoryTitle) = t;
    }

    // Value labels and gridlines.
    for (double t : ticks) {
        const double f = out.scale.fraction(t);
        LaidText label;
        label.text = tickText(t);
        if (horizontal) {
            const double x = p.left() + f * p.width();
            out.gridlines.append(QLineF(x, p.top(), x, p.bottom()));
            label.rect = QRectF(x - labelW / 2 - 2, p.bottom() + 4, labelW + 4, lfm.height());
        } else {
            const double y = p.bottom() - f * p.height();
            out.gridlines.append(QLineF(p.left(), y, p.right(), y));
            label.rect = QRectF(p.left() - 6 - labelW, y - lfm.height() / 2, labelW, lfm.height());
            label.align = Qt::AlignRight | Qt::AlignVCenter;
        }
        out.valueLabels.append(label);
    }
    const double zeroF = out.scale.fraction(0);
    if (horizontal) {
        out.valueAxisArea = QRectF(p.left() - labelW / 2, p.bottom(), p.width() + labelW, lfm.height() + 4);
        out.categoryAxisArea = QRectF(p.left() - 6 - leftLabelsW, p.top(), leftLabelsW + 6, p.height());
        const double x0 = p.left() + zeroF * p.width();
        out.axisLines = {QLineF(x0, p.top(), x0, p.bottom()), QLineF(p.left(), p.bottom(), p.right(), p.bottom())};
    } else {
        out.valueAxisArea = QRectF(p.left() - 6 - labelW, p.top() - lfm.height() / 2, labelW + 6, p.height() + lfm.height());
        out.categoryAxisArea = QRectF(p.left(), p.bottom(), p.width(), lfm.height() + 4);
        const double y0 = p.bottom() - zeroF * p.height();
        out.axisLines = {QLineF(p.left(), p.top(), p.left(), p.bottom()), QLineF(p.left(), y0, p.right(), y0)};
    }

    // Category labels, one per group.
    const double group = (horizontal ? p.height() : p.width()) / n;
    for (int c = 0; c < n; ++c) {
        LaidText label;
        if (horizontal) {
            label.rect = QRectF(p.left() - 6 - leftLabelsW, p.top() + c * group, leftLabelsW, group);
            label.text = elided(out.labelFont, chart.category(c).displayText(), leftLabelsW);
            label.align = Qt::AlignRight | Qt::AlignVCenter;
        } else {
            label.rect = QRectF(p.left() + c * group, p.bottom() + 4, group, lfm.height());
            label.text = elided(out.labelFont, chart.category(c).displayText(), group - 2);
        }
        out.categoryLabels.append(label);
    }

    // Data points.
    const int series = chart.seriesCount();
    const auto along = [&](double v) {  // a value's place on the value axis
        const double f = out.scale.fraction(v);
        return horizontal ? p.left() + f * p.width() : p.bottom() - f * p.height();
    };
    if (chart.isLine()) {
        for (int s = 0; s < series; ++s) {
            QList<QList<QPointF>> runs(1);
            for (int c = 0; c < n; ++c) {
                const auto v = numberOf(chart.value(s, c));
                if (!v) {
                    runs.append(QList<QPointF>());  // a missing value breaks the line
                    continue;
                }
                const QPointF at(p.left() + (c + 0.5) * group, along(*v));
                runs.last().append(at);
                LaidPoint pt;
                pt.series = s;
                pt.category = c;
                pt.color = seriesColor(s);
                pt.shape.addRect(QRectF(at.x() - kMarker / 2, at.y() - kMarker / 2, kMarker, kMarker));
                out.points.append(pt);
            }
            QPainterPath line;
            for (const auto& run : runs) {
                if (run.isEmpty())
                    continue;
                if (chart.Type() == charttype::SmoothLine) {
                    line.addPath(smoothPath(run));
                } else {
                    line.moveTo(run.first());
                    for (qsizetype i = 1; i < run.size(); ++i)
                        line.lineTo(run[i]);
                }
            }
            out.seriesLines.append(line);
            out.seriesLineColors.append(seriesColor(s));
        }
        return;
    }
    const bool stacked = chart.isStacked();
    for (int c = 0; c < n; ++c) {
        double positive = 0;
        double negative = 0;
        for (int s = 0; s < series; ++s) {
            const auto v = numberOf(chart.value(s, c));
            if (!v)
                continue;
            double from = 0;
            double to = *v;
            double offset = 0;
            double thickness = 0;
            if (stacked) {
                double& base = *v >= 0 ? positive : negative;
                from = base;
                to = base + *v;
                base = to;
                offset = group * 0.2;
                thickness = group * 0.6;
            } else {
                thickness = group * 0.7 / std::max(series, 1);
                offset = group * 0.15 + s * thickness;
            }
            const double a = along(from);
            const double b = along(to);
            QRectF bar = horizontal
                ? QRectF(QPointF(std::min(a, b), p.top() + c * group + offset), QSizeF(std::fabs(b - a), thickness))
                : QRectF(QPointF(p.left() + c * group + offset, std::min(a, b)), QSizeF(thickness, std::fabs(b - a)));
            LaidPoint pt;
            pt.series = s;
            pt.category = c;
            pt.color = seriesColor(s);
            pt.shape.addRect(bar);
            out.points.append(pt);
        }
    }
}

} // namespace

QColor seriesColor(int index)
{
    static const QColor kColors[] = {
        QColor(0x33, 0x66, 0xCC), QColor(0xDC, 0x39, 0x12), QColor(0xFF, 0x99, 0x00), QColor(0x10, 0x96, 0x18),
        QColor(0x99, 0x00, 0x99), QColor(0x00, 0x99, 0xC6), QColor(0xDD, 0x44, 0x77), QColor(0x66, 0xAA, 0x00),
        QColor(0xB8, 0x2E, 0x2E), QColor(0x31, 0x63, 0x95), QColor(0x99, 0x44, 0x99), QColor(0x22, 0xAA, 0x99),
    };
    constexpr int count = int(sizeof(kColors) / sizeof(kColors[0]));
    return kColors[((index % count) + count) % count];
}

ChartLayout layoutChart(const ChartSpace& space, const QRectF& bounds, double dpi)
{
    ChartLayout out;
    out.bounds = bounds;
    const Chart* chart = space.firstChart();
    if (!chart)
        return out;
    out.hasChart = true;
    if (!(dpi > 0))
        dpi = 96.0;
    QRectF area = bounds.adjusted(kPad, kPad, -kPad, -kPad);
    if (chart->HasTitle() && !chart->Title().Caption().isEmpty()) {
        out.titleFont = fontOf(chart->Title().Font(), dpi);
        const QFontMetricsF fm(out.titleFont);
        const QString text = elided(out.titleFont, chart->Title().Caption(), area.width());
        const double w = fm.horizontalAdvance(text) + 2;
        out.title = LaidText{QRectF(area.center().x() - w / 2, area.top(), w, fm.height()), text, false};
        area.setTop(area.top() + fm.height() + kPad);
    }
    layoutLegend(out, *chart, area, dpi);
    if (chart->isPie())
        layoutPie(out, *chart, area);
    else
        layoutAxes(out, *chart, area, dpi);
    return out;
}

ChartElement ChartLayout::elementAt(const QPointF& pos, const ChartSpace& space) const
{
    const Chart* chart = space.firstChart();
    if (!hasChart || !chart || !bounds.contains(pos))
        return ChartElement::other(ChartElement::Kind::ChartSpace);
    // Topmost first: points are drawn in order, so the last drawn wins.
    for (qsizetype i = points.size() - 1; i >= 0; --i) {
        const LaidPoint& p = points[i];
        bool hit = p.shape.contains(pos);
        if (!hit && chart->isLine()) {
            const QPointF c = p.shape.boundingRect().center();
            hit = QRectF(c.x() - kMarkerHit / 2, c.y() - kMarkerHit / 2, kMarkerHit, kMarkerHit).contains(pos);
        }
        if (hit) {
            const ChartSeries* s = chart->series(p.series);
            return ChartElement::point(p.series, p.category, s ? s->nameValue() : Variant(), chart->category(p.category),
                                       chart->value(p.series, p.category));
        }
    }
    for (qsizetype i = 0; i < legendEntries.size(); ++i) {
        if (legendEntries[i].area.contains(pos))
            return ChartElement::legendEntry(int(i));
    }
    if (!legendBox.isEmpty() && legendBox.contains(pos))
        return ChartElement::legend(chart->legendEntryCount());
    for (const auto* t : {&title, &valueTitle, &categoryTitle}) {
        if (*t && (*t)->rect.contains(pos))
            return ChartElement::other(ChartElement::Kind::Title);
    }
    if (!pie && (valueAxisArea.contains(pos) || categoryAxisArea.contains(pos)))
        return ChartElement::other(ChartElement::Kind::Axis);
    if (plot.contains(pos))
        return ChartElement::other(ChartElement::Kind::PlotArea);
    return ChartElement::other(ChartElement::Kind::ChartSpace);
}

} // namespace qv::charts
