// The steps run in the order the controls have always relied on (legend, type, titles, data), so a
// failure part-way leaves the same partial chart that callers report and keep.
#include "chartdrawing.h"

namespace qv::charts {

std::optional<int> fieldChartType(int listIndex)
{
    static constexpr int kTypes[] = {charttype::ClusteredColumn, charttype::StackedColumn, charttype::ClusteredBar,
                                     charttype::StackedBar, charttype::Pie};
    // The list index is not the type number: index 2 gives ClusteredBar, which is 3, while -1 or 5
    // gives none.
    if (listIndex < 0 || listIndex >= int(std::size(kTypes)))
        return std::nullopt;
    return kTypes[listIndex];
}

QList<int> fieldChartTypeTexts()
{
    // These must stay in step with kTypes above: the third number, 106, labels index 2, the
    // clustered bars.
    return {102, 105, 106, 107, 108};
}

void SetChartTitle(Chart& chart, const QString& text, const QString& fontName, double fontSize)
{
    // An empty text only switches the title off; the caption and font set earlier are not touched
    // here.
    if (text.isEmpty()) {
        chart.setHasTitle(false);
        return;
    }
    chart.setHasTitle(true);
    chart.Title().setCaption(text);
    chart.Title().Font().setName(fontName);
    chart.Title().Font().setSize(fontSize);
    chart.Title().Font().setBold(true);
}

void SetAxisTitle(ChartAxis& axis, const QString& text, const QString& fontName, double fontSize)
{
    if (text.isEmpty()) {
        axis.setHasTitle(false);
        return;
    }
    axis.setHasTitle(true);
    axis.Title().setCaption(text);
    axis.Title().Font().setName(fontName);
    axis.Title().Font().setSize(fontSize);
}

Status DrawChart(ChartSpace& space, const QList<Variant>& seriesNames, const QList<Variant>& categories,
                 const QList<QList<Variant>>& values, const ChartLook& look)
{
    const ChartConstants c = space.Constants();
    // Everything drawn before goes first, so a later failure leaves the new partial chart and not
    // the old one.
    space.Clear();
    Chart* chart = space.Charts().Add();
    chart->setHasLegend(true);
    chart->Legend().Font().setName(look.fontName);
    chart->Legend().Font().setSize(look.fontSize);
    if (look.type) {
        if (Status s = chart->setType(*look.type); !s)
            return s;
    }
    SetChartTitle(*chart, look.caption, look.fontName, look.fontSize);
    // Axes gives null for a number that is not a position code; the two codes used here are, so
    // the results can be dereferenced.
    if (!chart->isPie()) {
        SetAxisTitle(*chart->Axes(c.chAxisPositionLeft), look.valueAxisTitle, look.fontName, look.fontSize);
        SetAxisTitle(*chart->Axes(c.chAxisPositionBottom), look.categoryAxisTitle, look.fontName, look.fontSize);
    }
    // The names must come first: they create the series that the loop below fills, and setting
    // them later would drop the values.
    if (Status s = chart->SetData(c.chDimSeriesNames, c.chDataLiteral, seriesNames); !s)
        return s;
    if (Status s = chart->SetData(c.chDimCategories, c.chDataLiteral, categories); !s)
        return s;
    for (ChartSeries* series : chart->SeriesCollection()) {
        // With three names and two value lists, series 0 and 1 are filled and series 2 fails.
        // Surplus value lists are ignored.
        if (series->Index() >= values.size())
            return ErrorInfo::make(err::SubscriptOutOfRange);
        if (Status s = series->SetData(c.chDimValues, c.chDataLiteral, values.at(series->Index())); !s)
            return s;
    }
    return {};
}

} // namespace qv::charts
