// Draws a laid-out chart with a QPainter: the same code for the screen, a picture and a printer page.
#pragma once

class QPainter;

namespace qv::charts {

struct ChartLayout;

// Paints layout; the painter's transformation decides the device scale.
void paintChart(QPainter& painter, const ChartLayout& layout);

} // namespace qv::charts
