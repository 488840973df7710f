// Plain office colours: white ground, light gridlines under the data, dark axis lines over it, a thin
// darker outline on bars so neighbours of similar colour stay apart.
#include "chartpainter.h"

#include "chartlayout.h"

#include <QPainter>

namespace qv::charts {

namespace {

const QColor kText(0x20, 0x20, 0x20);
const QColor kGrid(0xD8, 0xD8, 0xD8);
const QColor kAxis(0x70, 0x70, 0x70);
const QColor kBorder(0xB0, 0xB0, 0xB0);

// Leaves its font and the text pen set on the painter, so shapes drawn afterwards need their own
// pen. Turned text is always centred; align counts only for level text.
void drawText(QPainter& painter, const LaidText& t, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(kText);
    if (!t.vertical) {
        painter.drawText(t.rect, int(t.align) | Qt::TextSingleLine, t.text);
        return;
    }
    painter.save();
    painter.translate(t.rect.center());
    painter.rotate(-90);
    // With the origin at the box's centre and the axes turned, width and height swap: a box 20
    // wide and 100 high becomes (-50, -10, 100, 20), which covers the same area of the page.
    const QRectF turned(-t.rect.height() / 2, -t.rect.width() / 2, t.rect.height(), t.rect.width());
    painter.drawText(turned, Qt::AlignCenter | Qt::TextSingleLine, t.text);
    painter.restore();
}

} // namespace

// Paints from back to front, so the order of the blocks decides what covers what. The outer save
// and restore hand the painter back with its pen, brush, font and hints unchanged, which the early
// return must do as well.
void paintChart(QPainter& painter, const ChartLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Filled before the chart test, so a space without a chart still shows a white ground.
    painter.fillRect(layout.bounds, Qt::white);
    if (!layout.hasChart) {
        painter.restore();
        return;
    }
    if (layout.title)
        drawText(painter, *layout.title, layout.titleFont);

    if (!layout.pie) {
        painter.setPen(QPen(kGrid, 1));
        for (const QLineF& g : layout.gridlines)
            painter.drawLine(g);
    }
    for (const LaidPoint& p : layout.points) {
        if (layout.pie) {
            // White outlines part neighbouring slices.
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(p.color);
        } else if (!layout.seriesLines.isEmpty()) {
            continue;  // markers go over the lines, below
        } else {
            painter.setPen(QPen(p.color.darker(140), 1));
            painter.setBrush(p.color);
        }
        painter.drawPath(p.shape);
    }
    for (qsizetype i = 0; i < layout.seriesLines.size(); ++i) {
        // Colours are matched to lines by index, so seriesLineColors needs an entry for every
        // series line.
        painter.setPen(QPen(layout.seriesLineColors[i], 2));
        // Without this the brush left from earlier drawing would fill the area an open line path
        // encloses.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(layout.seriesLines[i]);
    }
    // A second pass over the same points, after all lines, so that no series' line crosses
    // another's markers.
    if (!layout.seriesLines.isEmpty()) {
        for (const LaidPoint& p : layout.points) {
            painter.setPen(QPen(p.color.darker(140), 1));
            painter.setBrush(p.color);
            painter.drawPath(p.shape);
        }
    }
    // Axis lines come after the data, so the edge of a bar cannot hide them. A pie has no axes,
    // labels or axis titles to draw.
    if (!layout.pie) {
        painter.setPen(QPen(kAxis, 1));
        for (const QLineF& a : layout.axisLines)
            painter.drawLine(a);
        for (const LaidText& t : layout.valueLabels)
            drawText(painter, t, layout.labelFont);
        for (const LaidText& t : layout.categoryLabels)
            drawText(painter, t, layout.labelFont);
        if (layout.valueTitle)
            drawText(painter, *layout.valueTitle, layout.valueTitleFont);
        if (layout.categoryTitle)
            drawText(painter, *layout.categoryTitle, layout.categoryTitleFont);
    }

    if (!layout.legendBox.isEmpty()) {
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        // A one pixel pen is centred on its path; moving each side in by half a pixel keeps the
        // whole border inside legendBox.
        painter.drawRect(layout.legendBox.adjusted(0.5, 0.5, -0.5, -0.5));
        for (const LaidLegendEntry& e : layout.legendEntries) {
            painter.setPen(QPen(e.color.darker(140), 1));
            painter.setBrush(e.color);
            painter.drawRect(e.swatch);
            drawText(painter, e.caption, layout.legendFont);
        }
    }
    painter.restore();
}

} // namespace qv::charts
