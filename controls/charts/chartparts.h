// The small parts of one chart in the chart model: fonts, titles, the two axes, the legend and the
// series. Each part tells its chart space when it changes, so a view redraws after any change made
// through the model. Members keep the names the chart controls call them by.
#pragma once

#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

namespace qv::charts {

class Chart;
class ChartSpace;

namespace detail {
// Tells space (when there is one) that something it holds changed.
void notifyChanged(ChartSpace* space);
// Error 5 for a code or number the model does not take; what names it.
[[nodiscard]] ErrorInfo invalidArgument(const QString& what);
} // namespace detail

class ChartFont {
public:
    explicit ChartFont(ChartSpace* space, double size = 9.0) : m_space(space), m_size(size) {}

    [[nodiscard]] QString Name() const { return m_name; }
    void setName(const QString& name);
    // Points; 0 or less keeps the size (a font has a size).
    [[nodiscard]] double Size() const { return m_size; }
    void setSize(double size);
    [[nodiscard]] bool Bold() const { return m_bold; }
    void setBold(bool bold);

private:
    ChartSpace* m_space;
    QString m_name = QStringLiteral("MS Sans Serif");
    double m_size;
    bool m_bold = false;
};

class ChartTitle {
public:
    ChartTitle(ChartSpace* space, double fontSize) : m_space(space), m_font(space, fontSize) {}

    [[nodiscard]] QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    [[nodiscard]] ChartFont& Font() { return m_font; }
    [[nodiscard]] const ChartFont& Font() const { return m_font; }

private:
    ChartSpace* m_space;
    QString m_caption;
    ChartFont m_font;
};

// One axis, addressed by the position it has in a column chart: the value axis at the left, the
// category axis at the bottom. In horizontal bar charts both turn with the chart and keep their
// titles, so a value-axis title stays beside the values.
class ChartAxis {
public:
    explicit ChartAxis(ChartSpace* space) : m_space(space), m_title(space, 9.0) {}

    [[nodiscard]] bool HasTitle() const { return m_hasTitle; }
    void setHasTitle(bool hasTitle);
    [[nodiscard]] ChartTitle& Title() { return m_title; }
    [[nodiscard]] const ChartTitle& Title() const { return m_title; }

private:
    ChartSpace* m_space;
    bool m_hasTitle = false;
    ChartTitle m_title;
};

// The legend's entries: one per series, or one per category (slice) in a pie.
class ChartLegendEntries {
public:
    explicit ChartLegendEntries(int count) : m_count(count) {}
    [[nodiscard]] int Count() const { return m_count; }

private:
    int m_count;
};

class ChartLegend {
public:
    ChartLegend(ChartSpace* space, const Chart* chart) : m_space(space), m_chart(chart), m_font(space, 8.0) {}

    [[nodiscard]] ChartFont& Font() { return m_font; }
    [[nodiscard]] const ChartFont& Font() const { return m_font; }
    // One of the legendposition codes; the legend stands at the right until told otherwise.
    [[nodiscard]] int Position() const { return m_position; }
    // Fails with error 5 for a number that is not a position, leaving the legend where it was.
    [[nodiscard]] Status setPosition(int position);
    [[nodiscard]] ChartLegendEntries LegendEntries() const;

private:
    ChartSpace* m_space;
    const Chart* m_chart;
    ChartFont m_font;
    int m_position = 3;
};

class ChartSeries {
public:
    ChartSeries(ChartSpace* space, int index, Variant name);

    // Position in the chart's series collection, from 0.
    [[nodiscard]] int Index() const { return m_index; }
    // The text shown for the series: its name as given, in text form.
    [[nodiscard]] QString Caption() const;
    // The series' own name in the chart, "Series" and its number from 1.
    [[nodiscard]] QString Name() const;
    // The name as it was given (a point answers it for the series-name dimension).
    [[nodiscard]] const Variant& nameValue() const { return m_nameValue; }

    // Values of the series, one per category (one value stands for a chart of one category).
    // Only the values dimension with literal data is accepted; error 5 otherwise.
    [[nodiscard]] Status SetData(int dimension, int dataKind, const QList<Variant>& values);
    [[nodiscard]] Status SetData(int dimension, int dataKind, const Variant& value);
    [[nodiscard]] const QList<Variant>& values() const { return m_values; }

private:
    ChartSpace* m_space;
    int m_index;
    Variant m_nameValue;
    QList<Variant> m_values;
};

} // namespace qv::charts
