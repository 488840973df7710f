// The named codes of the chart model: where an axis stands, which dimension of a chart SetData fills
// and how the data is given, and the chart-type numbers the controls set. Callers take the codes from
// ChartSpace::Constants() by name, as the chart controls always have, so the numbers here are ours.
#pragma once

namespace qv::charts {

// Chart-type numbers that the controls pass to Chart::setType().
namespace charttype {
inline constexpr int ClusteredColumn = 0;
inline constexpr int StackedColumn = 1;
inline constexpr int ClusteredBar = 3;
inline constexpr int StackedBar = 4;
inline constexpr int Line = 9;
inline constexpr int SmoothLine = 15;
inline constexpr int Pie = 20;
} // namespace charttype

// True for the numbers above.
[[nodiscard]] constexpr bool isKnownChartType(int type)
{
    switch (type) {
    case charttype::ClusteredColumn:
    case charttype::StackedColumn:
    case charttype::ClusteredBar:
    case charttype::StackedBar:
    case charttype::Line:
    case charttype::SmoothLine:
    case charttype::Pie:
        return true;
    default:
        return false;
    }
}

// Legend positions (Legend::Position()).
namespace legendposition {
inline constexpr int Top = 1;
inline constexpr int Left = 2;
inline constexpr int Right = 3;
inline constexpr int Bottom = 4;
} // namespace legendposition

// The constants object of the chart space: the six codes the controls use, by their names.
struct ChartConstants {
    int chAxisPositionLeft = 101;
    int chAxisPositionBottom = 102;
    int chDimSeriesNames = 201;
    int chDimCategories = 202;
    int chDimValues = 203;
    int chDataLiteral = 301;
};

} // namespace qv::charts
