// The geometry of one drawing of a chart space: where the title, legend, axes, gridlines and every
// data point go inside a rectangle. The painter draws it and the hit test reads it, so what the user
// points at is exactly what was drawn. Units are logical pixels; fonts are sized for the dpi given.
#pragma once

#include "chartelement.h"
#include "valuescale.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>

namespace qv::charts {

class ChartSpace;

struct LaidText {
    QRectF rect;      // where the text is drawn (for a turned text: its box on the page)
    QString text;
    bool vertical = false;  // turned a quarter to the left (a value-axis title beside the values)
    Qt::Alignment align = Qt::AlignCenter;
};

struct LaidLegendEntry {
    QRectF area;      // swatch and text together: the entry
    QRectF swatch;
    LaidText caption;
    QColor color;
};

struct LaidPoint {
    int series = -1;
    int category = -1;
    QPainterPath shape;  // bar, slice or marker as drawn
    QColor color;
};

struct ChartLayout {
    QRectF bounds;
    bool hasChart = false;

    QFont titleFont;
    std::optional<LaidText> title;

    QFont legendFont;
    QRectF legendBox;   // empty: no legend
    QList<LaidLegendEntry> legendEntries;

    QFont labelFont;     // tick and category labels
    QFont valueTitleFont;
    QFont categoryTitleFont;
    std::optional<LaidText> valueTitle;
    std::optional<LaidText> categoryTitle;
    QList<LaidText> valueLabels;
    QList<LaidText> categoryLabels;
    QRectF valueAxisArea;     // labels and axis line of the values
    QRectF categoryAxisArea;  // labels and axis line of the categories
    QList<QLineF> gridlines;
    QList<QLineF> axisLines;
    ValueScale scale;

    QRectF plot;          // the plot area (a pie: the square around its circle)
    bool pie = false;
    QList<LaidPoint> points;      // in drawing order
    QList<QPainterPath> seriesLines;  // line charts: one path per series (empty for others)
    QList<QColor> seriesLineColors;

    // The element at pos (logical pixels); the bare chart space outside everything else.
    [[nodiscard]] ChartElement elementAt(const QPointF& pos, const ChartSpace& space) const;
};

// Lays out the first chart of space in bounds; dpi turns font points into pixels.
[[nodiscard]] ChartLayout layoutChart(const ChartSpace& space, const QRectF& bounds, double dpi = 96.0);

// The colour of series (or of a pie's slice) number index.
[[nodiscard]] QColor seriesColor(int index);

} // namespace qv::charts
