// Drawing a chart control's data: DrawChart turns three arrays (series names, categories, values per
// series) into the one chart of a chart space, with legend, type and titles in the control's font.
// A pie has no axis titles. Each element of values belongs to the series of that index and holds one
// value per category (one value for a chart of one category).
#pragma once

#include "chartspace.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::charts {

// What of the control DrawChart uses.
struct ChartLook {
    std::optional<int> type;  // a charttype number; none leaves the type of a new chart
    QString caption;          // chart title; empty gives no title
    QString fontName;
    double fontSize = 8;
    QString valueAxisTitle;
    QString categoryAxisTitle;
};

// The chart type of the field charts' type list: items 0 to 4 are clustered and stacked columns,
// clustered and stacked horizontal bars and a pie; none for anything else (no item selected).
[[nodiscard]] std::optional<int> fieldChartType(int listIndex);
// The text numbers of that list's items, in order.
[[nodiscard]] QList<int> fieldChartTypeTexts();

// Rebuilds space with one chart. Fails (error 9, the chart left as far as it was built) when a
// series has no element in values, and with the model's error for a type that is not a chart type.
[[nodiscard]] Status DrawChart(ChartSpace& space, const QList<Variant>& seriesNames, const QList<Variant>& categories,
                               const QList<QList<Variant>>& values, const ChartLook& look);

// A bold chart title in the font given, or no title for an empty text.
void SetChartTitle(Chart& chart, const QString& text, const QString& fontName, double fontSize);
// An axis title in the font given, or none for an empty text.
void SetAxisTitle(ChartAxis& axis, const QString& text, const QString& fontName, double fontSize);

} // namespace qv::charts
