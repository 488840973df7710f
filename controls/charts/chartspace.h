// The chart model the chart controls draw through: a chart space holding charts (the controls use
// one), with the constants object, Clear and Charts.Add. A ChartView shows it; every change made
// through the model is announced to the one change handler, which the view uses to redraw.
// Pointers to charts and their parts stay valid until Clear or the end of the space.
#pragma once

#include "chart.h"
#include "chartconstants.h"

#include <functional>
#include <memory>
#include <vector>

namespace qv::charts {

class ChartSpace;

class ChartCollection {
public:
    explicit ChartCollection(ChartSpace* space) : m_space(space) {}

    // Adds a chart and answers it; the first chart added after Clear is item 0.
    Chart* Add();
    [[nodiscard]] int Count() const { return int(m_charts.size()); }
    // The chart at index; null when there is none.
    [[nodiscard]] Chart* operator()(int index) const;

private:
    friend class ChartSpace;
    ChartSpace* m_space;
    std::vector<std::unique_ptr<Chart>> m_charts;
};

class ChartSpace {
public:
    ChartSpace();
    ChartSpace(const ChartSpace&) = delete;
    ChartSpace& operator=(const ChartSpace&) = delete;

    [[nodiscard]] ChartConstants Constants() const { return {}; }
    // Removes every chart.
    void Clear();
    [[nodiscard]] ChartCollection& Charts() { return m_charts; }
    [[nodiscard]] const ChartCollection& Charts() const { return m_charts; }
    // The chart that is drawn: the first one, or null.
    [[nodiscard]] const Chart* firstChart() const { return m_charts(0); }

    // Called after every change (one handler; an empty function removes it).
    void setChangeHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // Counts changes, so a view can tell whether its last layout is still current.
    [[nodiscard]] quint64 revision() const { return m_revision; }
    void notifyChanged();

private:
    ChartCollection m_charts;
    std::function<void()> m_handler;
    quint64 m_revision = 0;
};

} // namespace qv::charts
