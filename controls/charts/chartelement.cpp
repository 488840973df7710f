// Elements carry copies of what they name, so an answer stays true after the chart is redrawn.
#include "chartelement.h"

#include "chartconstants.h"

namespace qv::charts {

// The variants are taken by value and moved in, so a caller can hand over temporaries without a
// second copy.
ChartElement ChartElement::point(int series, int category, Variant seriesName, Variant categoryValue, Variant value)
{
    ChartElement e;
    e.m_kind = Kind::Point;
    e.m_series = series;
    e.m_category = category;
    e.m_seriesName = std::move(seriesName);
    e.m_categoryValue = std::move(categoryValue);
    e.m_value = std::move(value);
    return e;
}

ChartElement ChartElement::legend(int entryCount)
{
    ChartElement e;
    e.m_kind = Kind::Legend;
    e.m_entryCount = entryCount;
    return e;
}

ChartElement ChartElement::legendEntry(int index)
{
    ChartElement e;
    e.m_kind = Kind::LegendEntry;
    e.m_index = index;
    return e;
}

// Only the kind is set. Indexes stay -1 and the count 0, so this suits the kinds that carry no
// data of their own.
ChartElement ChartElement::other(Kind kind)
{
    ChartElement e;
    e.m_kind = kind;
    return e;
}

QString ChartElement::typeName() const
{
    // With no default label, a compiler can warn when a new Kind is not handled. ChartSpace leaves
    // the switch for the final return.
    switch (m_kind) {
    case Kind::Point: return QStringLiteral("WCPoint");
    case Kind::Legend: return QStringLiteral("WCLegend");
    case Kind::LegendEntry: return QStringLiteral("WCLegendEntry");
    case Kind::Title: return QStringLiteral("Title");
    case Kind::Axis: return QStringLiteral("Axis");
    case Kind::PlotArea: return QStringLiteral("PlotArea");
    case Kind::ChartSpace: break;
    }
    return QStringLiteral("ChartSpace");
}

Variant ChartElement::GetValue(int dimension) const
{
    if (m_kind != Kind::Point)
        return {};
    // The codes come from a fresh ChartConstants. Its members are not compile-time constants here,
    // so they are compared one by one instead of serving as case labels.
    const ChartConstants c;
    if (dimension == c.chDimSeriesNames)
        return m_seriesName;
    if (dimension == c.chDimCategories)
        return m_categoryValue;
    if (dimension == c.chDimValues)
        return m_value;
    return {};
}

} // namespace qv::charts
