// Setters announce only real changes, so redrawing follows what the user would see change.
#include "chartparts.h"

#include "chart.h"
#include "chartspace.h"

namespace qv::charts {

namespace detail {
// Parts may be built without a space; their setters then change the value and tell no one.
void notifyChanged(ChartSpace* space)
{
    if (space)
        space->notifyChanged();
}

ErrorInfo invalidArgument(const QString& what)
{
    return ErrorInfo::make(5, QStringLiteral("Invalid procedure call or argument: %1").arg(what));
}
} // namespace detail

void ChartFont::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    detail::notifyChanged(m_space);
}

void ChartFont::setSize(double size)
{
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(size > 0) || size == m_size)
        return;
    m_size = size;
    detail::notifyChanged(m_space);
}

void ChartFont::setBold(bool bold)
{
    if (bold == m_bold)
        return;
    m_bold = bold;
    detail::notifyChanged(m_space);
}

void ChartTitle::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    detail::notifyChanged(m_space);
}

// Only the flag changes; the title keeps its caption and font, so switching it off and on again
// brings back the same title.
void ChartAxis::setHasTitle(bool hasTitle)
{
    if (hasTitle == m_hasTitle)
        return;
    m_hasTitle = hasTitle;
    detail::notifyChanged(m_space);
}

Status ChartLegend::setPosition(int position)
{
    // A plain range test, which relies on the position codes running without gaps from Top to
    // Bottom.
    if (position < legendposition::Top || position > legendposition::Bottom)
        return detail::invalidArgument(QStringLiteral("legend position %1").arg(position));
    // Setting the present position again succeeds without a redraw.
    if (position != m_position) {
        m_position = position;
        detail::notifyChanged(m_space);
    }
    return {};
}

ChartLegendEntries ChartLegend::LegendEntries() const
{
    // The count is taken now and copied into the result, so an object kept by the caller does not
    // follow later changes to the chart. A legend without a chart has no entries.
    return ChartLegendEntries(m_chart ? m_chart->legendEntryCount() : 0);
}

ChartSeries::ChartSeries(ChartSpace* space, int index, Variant name)
    : m_space(space), m_index(index), m_nameValue(std::move(name))
{
}

QString ChartSeries::Caption() const
{
    return m_nameValue.displayText();
}

QString ChartSeries::Name() const
{
    // Built from the index alone, whatever name was given: index 0 reads "Series1".
    return QStringLiteral("Series%1").arg(m_index + 1);
}

// Both codes are checked before anything is stored, so a refused call leaves the old values in
// place. An accepted list replaces the old one whole and is announced without comparing the two.
Status ChartSeries::SetData(int dimension, int dataKind, const QList<Variant>& values)
{
    const ChartConstants c;
    if (dimension != c.chDimValues)
        return detail::invalidArgument(QStringLiteral("dimension %1 of a series").arg(dimension));
    if (dataKind != c.chDataLiteral)
        return detail::invalidArgument(QStringLiteral("data kind %1").arg(dataKind));
    m_values = values;
    detail::notifyChanged(m_space);
    return {};
}

Status ChartSeries::SetData(int dimension, int dataKind, const Variant& value)
{
    // The explicit list selects the other overload; passing value itself would call this one again
    // without end.
    return SetData(dimension, dataKind, QList<Variant>{value});
}

} // namespace qv::charts
