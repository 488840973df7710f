// Series are rebuilt from the names on every SetData of the series names, as the controls always set
// the names first and the values of each series after.
#include "chart.h"

#include "chartspace.h"

#include <algorithm>

namespace qv::charts {

Chart::Chart(ChartSpace* space)
    : m_space(space), m_title(space, 12.0), m_valueAxis(space), m_categoryAxis(space), m_legend(space, this)
{
    m_title.Font().setBold(true);
}

// An unknown type is refused before anything changes, so the chart keeps its present type; setting
// the present type again notifies no one.
Status Chart::setType(int type)
{
    if (!isKnownChartType(type))
        return detail::invalidArgument(QStringLiteral("chart type %1").arg(type));
    if (type != m_type) {
        m_type = type;
        detail::notifyChanged(m_space);
    }
    return {};
}

void Chart::setHasTitle(bool hasTitle)
{
    if (hasTitle == m_hasTitle)
        return;
    m_hasTitle = hasTitle;
    detail::notifyChanged(m_space);
}

// The pointers lead to members of the chart and last as long as it does. Any position other than
// left or bottom gives null, which the caller must test for.
ChartAxis* Chart::Axes(int position)
{
    const ChartConstants c;
    if (position == c.chAxisPositionLeft)
        return &m_valueAxis;
    if (position == c.chAxisPositionBottom)
        return &m_categoryAxis;
    return nullptr;
}

const ChartAxis* Chart::Axes(int position) const
{
    // Borrows the other overload, which changes nothing, and the result is const again on return.
    return const_cast<Chart*>(this)->Axes(position);
}

void Chart::setHasLegend(bool hasLegend)
{
    if (hasLegend == m_hasLegend)
        return;
    m_hasLegend = hasLegend;
    detail::notifyChanged(m_space);
}

int Chart::legendEntryCount() const
{
    // A pie has an entry for each category, the other types one for each series.
    return isPie() ? categoryCount() : seriesCount();
}

Status Chart::SetData(int dimension, int dataKind, const QList<Variant>& data)
{
    const ChartConstants c;
    if (dataKind != c.chDataLiteral)
        return detail::invalidArgument(QStringLiteral("data kind %1").arg(dataKind));
    if (dimension == c.chDimSeriesNames) {
        // Destroys the old series with their values: pointers from series() or SeriesCollection()
        // no longer hold, and values must be set again. Categories are kept.
        m_series.clear();
        for (int i = 0; i < data.size(); ++i)
            m_series.push_back(std::make_unique<ChartSeries>(m_space, i, data.at(i)));
    } else if (dimension == c.chDimCategories) {
        m_categories = data;
    } else {
        return detail::invalidArgument(QStringLiteral("dimension %1 of a chart").arg(dimension));
    }
    detail::notifyChanged(m_space);
    return {};
}

Status Chart::SetData(int dimension, int dataKind, const Variant& data)
{
    return SetData(dimension, dataKind, QList<Variant>{data});
}

QList<ChartSeries*> Chart::SeriesCollection() const
{
    QList<ChartSeries*> all;
    all.reserve(qsizetype(m_series.size()));
    for (const auto& s : m_series)
        all.append(s.get());
    return all;
}

ChartSeries* Chart::series(int index) const
{
    if (index < 0 || index >= seriesCount())
        return nullptr;
    // The chart keeps ownership; the pointer lasts until the series names are next set.
    return m_series[size_t(index)].get();
}

int Chart::categoryCount() const
{
    // Categories, once set, decide alone: 3 of them with 5 values in a series count as 3. Without
    // them the longest series decides, and no series gives 0.
    if (!m_categories.isEmpty())
        return int(m_categories.size());
    qsizetype longest = 0;
    for (const auto& s : m_series)
        longest = std::max(longest, s->values().size());
    return int(longest);
}

Variant Chart::category(int index) const
{
    return index >= 0 && index < m_categories.size() ? m_categories.at(index) : Variant();
}

Variant Chart::value(int series, int category) const
{
    // The parameter hides the method of the same name, hence this->.
    const ChartSeries* s = this->series(series);
    // Series may differ in length, so a category beyond a shorter one's values gives an empty
    // Variant.
    if (!s || category < 0 || category >= s->values().size())
        return {};
    return s->values().at(category);
}

} // namespace qv::charts
