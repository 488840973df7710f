// What lies at one point of a drawn chart: a data point (with its series name, category and value as
// they were when the chart was drawn), the legend (with its entry count), one legend entry (with its
// index), a title, an axis, the plot area or the bare chart space. typeName() is the name the chart
// controls test: "WCPoint", "WCLegend" and "WCLegendEntry" for the three they act on.
#pragma once

#include "chartparts.h"
#include "variant.h"

#include <QString>

namespace qv::charts {

class ChartElement {
public:
    enum class Kind { ChartSpace, PlotArea, Title, Axis, Legend, LegendEntry, Point };

    ChartElement() = default;
    [[nodiscard]] static ChartElement point(int series, int category, Variant seriesName, Variant categoryValue,
                                            Variant value);
    [[nodiscard]] static ChartElement legend(int entryCount);
    [[nodiscard]] static ChartElement legendEntry(int index);
    [[nodiscard]] static ChartElement other(Kind kind);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QString typeName() const;

    // A data point's value for a dimension code of the constants object (series names, categories,
    // values); Empty for another code or another kind of element.
    [[nodiscard]] Variant GetValue(int dimension) const;
    [[nodiscard]] int seriesIndex() const { return m_series; }
    [[nodiscard]] int categoryIndex() const { return m_category; }
    // The legend's entries (a count of 0 for other elements).
    [[nodiscard]] ChartLegendEntries LegendEntries() const { return ChartLegendEntries(m_entryCount); }
    // A legend entry's position from 0 (-1 for other elements).
    [[nodiscard]] int Index() const { return m_index; }

    friend bool operator==(const ChartElement&, const ChartElement&) = default;

private:
    Kind m_kind = Kind::ChartSpace;
    int m_series = -1;
    int m_category = -1;
    int m_index = -1;
    int m_entryCount = 0;
    Variant m_seriesName;
    Variant m_categoryValue;
    Variant m_value;
};

} // namespace qv::charts
