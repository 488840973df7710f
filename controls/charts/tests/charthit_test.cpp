// Hit testing on the fixture: every bar, slice and line marker answers its own point with the
// series, category and value drawn there (and the picture shows that series' colour there); the
// legend, its entries, the plot, an axis and a title answer what the controls expect.
#include "chartharness.h"
#include "chartregistry.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

using testing::TestChart;

// Goes through the binding and then reads the registry singleton. The update has to come first, or
// the registry would still hold the answer for the spot asked before. The same call also settles
// the chart's value label, so a caller can check the caption right afterwards.
QString hoveredAt(TestChart& chart, const QPoint& px)
{
    chart.binding->UpdateValueLabel(px.x(), px.y());
    return ChartRegistry::instance().HoveredElement();
}

// Each channel may be off by at most 39 of 255; alpha is not compared.
bool sameColour(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// One chart is redrawn for each type. A pixel is picked from the laid-out shape, then the hit
// test, the picture and the hover path are all asked about that same pixel.
TEST(ChartHitTest, EveryDrawnPointAnswersItsSeriesCategoryAndValue)
{
    const ChartConstants c;
    QWidget host;
    TestChart chart(&host, QStringLiteral("HitTest"));
    for (const auto& t : fixture::fixtureTypes()) {
        SCOPED_TRACE(t.word);
        chart.draw(t.type);
        const auto f = fixture::chartFixture(t.type, qv::text::Language::English);
        const QImage picture = chart.view->toImage();
        // A pie draws the first series only, so it has 1 * 4 = 4 points; the other types have 3 *
        // 4 = 12.
        const int series = t.type == charttype::Pie ? 1 : 3;
        EXPECT_EQ(chart.view->currentLayout().points.size(), series * 4);
        for (int s = 0; s < series; ++s) {
            for (int k = 0; k < 4; ++k) {
                const QPoint px = chart.pointPixel(s, k);
                // (-1, -1) means the point was not laid out, or no pixel with two spare pixels on
                // each side was found in its shape. That margin keeps the colour check below off
                // the blended edges.
                ASSERT_NE(px, QPoint(-1, -1)) << "series " << s << " category " << k;
                const ChartElement e = chart.view->elementAt(px.x(), px.y());
                ASSERT_EQ(e.typeName(), QStringLiteral("WCPoint")) << "series " << s << " category " << k;
                EXPECT_EQ(e.GetValue(c.chDimSeriesNames), f.seriesNames[s]);
                EXPECT_EQ(e.GetValue(c.chDimCategories), f.categories[k]);
                EXPECT_EQ(e.GetValue(c.chDimValues), f.values[s][k]);
                // A pie is coloured by category, the others by series: slice 2 expects
                // seriesColor(2), and so does each bar of series 2, whatever its category.
                const QColor expected = seriesColor(t.type == charttype::Pie ? k : s);
                EXPECT_TRUE(sameColour(picture.pixelColor(px), expected))
                    << "the picture shows " << qPrintable(picture.pixelColor(px).name()) << " at the point, not "
                    << qPrintable(expected.name());
                EXPECT_EQ(hoveredAt(chart, px), QStringLiteral("WCPoint"));
            }
        }
    }
}

TEST(ChartHitTest, ColumnsStandInOrderAndInProportion)
{
    QWidget host;
    TestChart chart(&host, QStringLiteral("HitTest"));
    chart.draw(charttype::ClusteredColumn);
    ASSERT_EQ(chart.view->currentLayout().points.size(), 12);
    // Reads the layout afresh on each call, so it also serves the second drawing below. A missing
    // bar gives an empty rectangle, and two of those would pass the near comparisons, hence the
    // count check first.
    const auto rectOf = [&](int s, int k) {
        for (const LaidPoint& p : chart.view->currentLayout().points)
            if (p.series == s && p.category == k)
                return p.shape.boundingRect();
        return QRectF();
    };
    // Groups go left to right by category, series left to right inside a group.
    EXPECT_LT(rectOf(2, 0).right(), rectOf(0, 1).left());
    // The 0.01 lets neighbouring bars of a group touch.
    EXPECT_LT(rectOf(0, 1).right(), rectOf(1, 1).left() + 0.01);
    // Heights follow the values (12 against 6) on one baseline.
    EXPECT_NEAR(rectOf(0, 0).height(), 2 * rectOf(2, 0).height(), 0.01);
    // Pixel y grows downwards, so bottom() is the baseline; comparing the first category with the
    // last shows that the groups share it.
    EXPECT_NEAR(rectOf(0, 0).bottom(), rectOf(2, 3).bottom(), 0.01);

    chart.draw(charttype::StackedColumn);
    // One stack per category: the series sit on each other.
    EXPECT_NEAR(rectOf(0, 0).top(), rectOf(1, 0).bottom(), 0.01);
    EXPECT_NEAR(rectOf(0, 0).left(), rectOf(2, 0).left(), 0.01);
}

TEST(ChartHitTest, LegendTitlesAxesAndPlotAnswerTheirKinds)
{
    QWidget host;
    TestChart chart(&host, QStringLiteral("HitTest"));
    for (const int type : {charttype::ClusteredColumn, charttype::ClusteredBar, charttype::Line, charttype::Pie}) {
        SCOPED_TRACE(type);
        chart.draw(type);
        const ChartLayout& layout = chart.view->currentLayout();
        // A pie's legend lists the four categories, the others list the three series.
        const int entries = type == charttype::Pie ? 4 : 3;
        ASSERT_EQ(layout.legendEntries.size(), entries);
        for (int i = 0; i < entries; ++i) {
            const QPoint px = layout.legendEntries[i].area.center().toPoint();
            const ChartElement e = chart.view->elementAt(px.x(), px.y());
            EXPECT_EQ(e.typeName(), QStringLiteral("WCLegendEntry"));
            EXPECT_EQ(e.Index(), i);
        }
        // Two pixels in from the corner is still in the box but clear of the entries, so the
        // legend itself has to answer.
        const QPoint inBox = (layout.legendBox.bottomRight() - QPointF(2, 2)).toPoint();
        const ChartElement legend = chart.view->elementAt(inBox.x(), inBox.y());
        EXPECT_EQ(legend.typeName(), QStringLiteral("WCLegend"));
        EXPECT_EQ(legend.LegendEntries().Count(), entries);

        struct Spot {
            const char* name;
            QPoint px;
        };
        // The view is 340 high, so the empty corner is pixel (2, 337).
        QList<Spot> spots = {{"title", layout.title->rect.center().toPoint()},
                             {"empty corner", QPoint(2, chart.view->height() - 3)}};
        if (type == charttype::Pie) {
            spots.append({"plot corner", (layout.plot.topLeft() + QPointF(2, 2)).toPoint()});
        } else {
            // Axis labels and the value title are read only for types with axes; last() and
            // first() need a list that is not empty.
            spots.append({"plot background", (layout.plot.topRight() + QPointF(-3, 3)).toPoint()});
            spots.append({"value axis labels", layout.valueLabels.last().rect.center().toPoint()});
            spots.append({"category axis labels", layout.categoryLabels.first().rect.center().toPoint()});
            spots.append({"value axis title", layout.valueTitle->rect.center().toPoint()});
        }
        for (const Spot& s : spots) {
            EXPECT_NE(chart.view->elementAt(s.px.x(), s.px.y()).kind(), ChartElement::Kind::Point) << s.name;
            // Off the data points the registry answers "Point", while over one it answers
            // "WCPoint". This call also updates the label, so it must precede the caption check.
            EXPECT_EQ(hoveredAt(chart, s.px), QStringLiteral("Point")) << s.name;
            EXPECT_TRUE(chart.label->caption().isEmpty()) << s.name;
        }
    }
}

TEST(ChartHitTest, AnEmptySpaceHasNothingToHit)
{
    QWidget host;
    TestChart chart(&host, QStringLiteral("HitTest"));
    chart.view->space().Clear();
    // With no chart left, the hit test falls back to the space itself, and hovering answers as it
    // does beside a point.
    EXPECT_EQ(chart.view->elementAt(100, 100).kind(), ChartElement::Kind::ChartSpace);
    EXPECT_EQ(hoveredAt(chart, QPoint(100, 100)), QStringLiteral("Point"));
}

} // namespace
} // namespace qv::charts
