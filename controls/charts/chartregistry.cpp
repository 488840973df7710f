// The class name is the key, so controls of one class share a current control and those of other
// classes never disturb it.
#include "chartregistry.h"

#include "chartlabelbinding.h"

namespace qv::charts {

ChartRegistry& ChartRegistry::instance()
{
    static ChartRegistry registry;
    return registry;
}

ChartLabelBinding* ChartRegistry::CurrentChart(const QString& chartClass) const
{
    const auto it = m_classes.constFind(chartClass);
    return it == m_classes.cend() ? nullptr : it->current.data();
}

int ChartRegistry::LiveCount(const QString& chartClass) const
{
    return m_classes.value(chartClass).liveCount;
}

void ChartRegistry::created(ChartLabelBinding& chart)
{
    ++m_classes[chart.chartClass()].liveCount;
}

void ChartRegistry::shown(ChartLabelBinding& chart)
{
    m_classes[chart.chartClass()].current = &chart;
}

void ChartRegistry::hidden(ChartLabelBinding& chart)
{
    m_classes[chart.chartClass()].current = nullptr;
}

void ChartRegistry::ended(ChartLabelBinding& chart)
{
    ClassState& state = m_classes[chart.chartClass()];
    state.current = nullptr;
    if (state.liveCount > 0)
        --state.liveCount;
}

} // namespace qv::charts
