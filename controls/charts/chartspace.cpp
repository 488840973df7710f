// The space keeps its charts in order of adding; Clear drops them all at once and announces it once.
#include "chartspace.h"

namespace qv::charts {

Chart* ChartCollection::Add()
{
    m_charts.push_back(std::make_unique<Chart>(m_space));
    m_space->notifyChanged();
    return m_charts.back().get();
}

Chart* ChartCollection::operator()(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_charts[size_t(index)].get();
}

ChartSpace::ChartSpace() : m_charts(this) {}

void ChartSpace::Clear()
{
    m_charts.m_charts.clear();
    notifyChanged();
}

void ChartSpace::notifyChanged()
{
    ++m_revision;
    if (m_handler)
        m_handler();
}

} // namespace qv::charts
