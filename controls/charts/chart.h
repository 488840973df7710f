// One chart of the chart space: its type, title, axes, legend, series names, categories and
// series. SetData of the series names makes one series per name (a name given alone makes one);
// SetData of the categories sets the points each series has. A series holding fewer values than
// there are categories has missing points, which are not drawn.
#pragma once

#include "chartconstants.h"
#include "chartparts.h"

#include <memory>
#include <vector>

namespace qv::charts {

class Chart {
public:
    explicit Chart(ChartSpace* space);
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // One of the charttype numbers; a new chart is a clustered column chart.
    [[nodiscard]] int Type() const { return m_type; }
    // Fails with error 5 for a number that is not a chart type, keeping the type.
    [[nodiscard]] Status setType(int type);
    [[nodiscard]] bool isPie() const { return m_type == charttype::Pie; }
    [[nodiscard]] bool isHorizontal() const { return m_type == charttype::ClusteredBar || m_type == charttype::StackedBar; }
    [[nodiscard]] bool isStacked() const { return m_type == charttype::StackedColumn || m_type == charttype::StackedBar; }
    [[nodiscard]] bool isLine() const { return m_type == charttype::Line || m_type == charttype::SmoothLine; }

    [[nodiscard]] bool HasTitle() const { return m_hasTitle; }
    void setHasTitle(bool hasTitle);
    [[nodiscard]] ChartTitle& Title() { return m_title; }
    [[nodiscard]] const ChartTitle& Title() const { return m_title; }

    // The axis at a position code of the constants object; null for any other number.
    [[nodiscard]] ChartAxis* Axes(int position);
    [[nodiscard]] const ChartAxis* Axes(int position) const;
    [[nodiscard]] const ChartAxis& valueAxis() const { return m_valueAxis; }
    [[nodiscard]] const ChartAxis& categoryAxis() const { return m_categoryAxis; }

    [[nodiscard]] bool HasLegend() const { return m_hasLegend; }
    void setHasLegend(bool hasLegend);
    [[nodiscard]] ChartLegend& Legend() { return m_legend; }
    [[nodiscard]] const ChartLegend& Legend() const { return m_legend; }
    // Entries the legend shows: the categories of a pie, the series of any other chart.
    [[nodiscard]] int legendEntryCount() const;

    // Series names or categories with literal data; error 5 for another dimension or data kind.
    // New series names replace every series (their values are dropped).
    [[nodiscard]] Status SetData(int dimension, int dataKind, const QList<Variant>& data);
    [[nodiscard]] Status SetData(int dimension, int dataKind, const Variant& data);

    [[nodiscard]] QList<ChartSeries*> SeriesCollection() const;
    [[nodiscard]] int seriesCount() const { return int(m_series.size()); }
    // The series with that index; null when there is none.
    [[nodiscard]] ChartSeries* series(int index) const;
    [[nodiscard]] const QList<Variant>& categories() const { return m_categories; }
    // Points per series: the categories given, else the longest series.
    [[nodiscard]] int categoryCount() const;
    // The category of a point (Empty past the categories given).
    [[nodiscard]] Variant category(int index) const;
    // The value of a point; Empty when the series holds none there.
    [[nodiscard]] Variant value(int series, int category) const;

private:
    ChartSpace* m_space;
    int m_type = charttype::ClusteredColumn;
    bool m_hasTitle = false;
    ChartTitle m_title;
    ChartAxis m_valueAxis;
    ChartAxis m_categoryAxis;
    bool m_hasLegend = false;
    ChartLegend m_legend;
    QList<Variant> m_categories;
    std::vector<std::unique_ptr<ChartSeries>> m_series;
};

} // namespace qv::charts
