// The value label: its text over each kind of element, its size from the text, where it opens beside
// the pointer near the chart area's edges, and when the pointer counts as inside the chart.
#include "chartharness.h"
#include "chartregistry.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

using testing::TestChart;

// Checks the value label from its bare size computation up to its opening beside a pointer on the
// screen. The first tests work on a lone label and on texts composed by UpdateValueLabel from
// pixels of the current layout. The later ones share a fixture that sets caption, focus and
// hovered element directly, then call ShowValueLabel with screen pixels. The hovered element lives
// in the ChartRegistry instance, outside the chart under test, so it must be set before each use.
// Label sizes and positions are in twips, pointers in pixels, with 15 twips to a pixel.
TEST(ValueLabelTest, BoxFollowsItsText)
{
    // The width is 1000 + 150 = 1150 and the height 195 * 1.5 = 292.5. The text starts 75 from the
    // left and, centred vertically, at 146.25 - 97.5 = 48.75.
    EXPECT_EQ(valueLabelGeometry(1000, 195), (ValueLabelGeometry{1150, 292.5, 75, 48.75}));

    ValueLabel label;
    label.setCaption(QStringLiteral("Type:Customer\nNumber of Accounts:12"));
    EXPECT_TRUE(label.isHidden()) << "a new text does not show the box";
    const ValueLabelGeometry g = label.labelGeometry();
    EXPECT_EQ(g, valueLabelGeometry(label.textSize().width(), label.textSize().height()));
    // A single line would measure about one font height, so more than one and a half shows that
    // the line break counted. The factor 15 turns pixels into twips at 96 DPI.
    EXPECT_GT(label.textSize().height(), 1.5 * QFontMetrics(label.font()).height() * 15 - 1) << "two lines";
    // Shown first, because a label that is already hidden could not prove that the empty text
    // hides it.
    label.show();
    label.setCaption(QString());
    EXPECT_TRUE(label.isHidden()) << "an empty text hides the box at once";
}

TEST(ValueLabelTest, TextsOfPointsLegendAndEntries)
{
    QWidget host;
    TestChart chart(&host, QStringLiteral("LabelTexts"));
    // The shape a field chart draws: one series per value, one empty category.
    ChartLook look;
    look.type = charttype::ClusteredColumn;
    look.fontName = QStringLiteral("MS Sans Serif");
    // Each inner list holds one series' values, so Customer has 12 and Prospect 3 in the single
    // category.
    ASSERT_TRUE(DrawChart(chart.view->space(),
                          {Variant::fromString(QStringLiteral("Customer")), Variant::fromString(QStringLiteral("Prospect"))},
                          {Variant::fromString(QString())}, {{Variant::fromLong(12)}, {Variant::fromLong(3)}}, look)
                    .ok());
    const QPoint bar = chart.pointPixel(0, 0);
    chart.binding->UpdateValueLabel(bar.x(), bar.y());
    EXPECT_EQ(chart.label->caption(), QStringLiteral("Type:Customer\nNumber of Accounts:12"));

    const ChartLayout& layout = chart.view->currentLayout();
    // Two pixels in from the corner hits the legend box itself and none of its entries.
    const QPoint box = (layout.legendBox.bottomRight() - QPointF(2, 2)).toPoint();
    chart.binding->UpdateValueLabel(box.x(), box.y());
    EXPECT_EQ(chart.label->caption(), QStringLiteral("Legend has 2 entries"));
    EXPECT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("WCLegend"));

    const QPoint entry = layout.legendEntries[1].area.center().toPoint();
    chart.binding->UpdateValueLabel(entry.x(), entry.y());
    // The index 1 is zero-based while the series name counts from one, hence Series2.
    EXPECT_EQ(chart.label->caption(), QStringLiteral("Series Caption=Prospect, Series Name=Series2"));
    EXPECT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("WCLegendEntry"));

    // A control with its own wording plugs it in; legend texts stay.
    chart.binding->setPointText([](const ChartElement& p) {
        // The source is read from the series dimension because this chart has one series per value
        // and an empty category.
        return QStringLiteral("Source:%1\r\nValue:%2").arg(p.GetValue(ChartConstants().chDimSeriesNames).displayText(),
                                                           p.GetValue(ChartConstants().chDimValues).displayText());
    });
    // The new wording shows only once the label is updated again. Its CR LF stays in the caption;
    // ValueLabel turns it into a plain line break just for measuring and painting.
    chart.binding->UpdateValueLabel(bar.x(), bar.y());
    EXPECT_EQ(chart.label->caption(), QStringLiteral("Source:Customer\r\nValue:12"));

    // A pie's legend entries are slices: past the one series an entry names nothing.
    chart.draw(charttype::Pie);
    // The layout is fetched again after the pie is drawn. The fourth entry is still reported as a
    // legend entry, but its index 3 has no series to match.
    const QPoint slice = chart.view->currentLayout().legendEntries[3].area.center().toPoint();
    chart.binding->UpdateValueLabel(slice.x(), slice.y());
    EXPECT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("WCLegendEntry"));
    EXPECT_TRUE(chart.label->caption().isEmpty());
}

// Puts a chart in an exposed window with everything ShowValueLabel asks for already in place, so
// that a test changes just the condition it is about.
class ShowValueLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(700, 500);
        // The first rectangle places the control in the window, the second the chart area in the
        // control. The 20, 40, 560 and 340 come back in the expected positions and edges of the
        // tests.
        m_chart = std::make_unique<TestChart>(&m_window, QStringLiteral("Placing"), QRect(10, 10, 600, 400),
                                              QRect(20, 40, 560, 340));
        m_chart->draw(charttype::ClusteredColumn);
        m_window.show();
        // The tests turn view pixels into screen pixels, so the window must be on the screen
        // first. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_chart->label->setCaption(QStringLiteral("Type:Customer\nNumber of Accounts:12"));
        m_chart->binding->setHasFocus(true);
        // Set by hand instead of by pointing, so a test may use a pixel with no bar under it. It
        // is set for every test because an earlier one may have left another kind behind.
        ChartRegistry::instance().setHoveredElement(QStringLiteral("WCPoint"));
    }
    // A pixel of the chart area (view pixels) on the screen.
    [[nodiscard]] QPoint screen(int x, int y) const { return m_chart->view->mapToGlobal(QPoint(x, y)); }

    QWidget m_window;
    // Declared after the window and so destroyed before it, while the window handed to it still
    // exists.
    std::unique_ptr<TestChart> m_chart;
};

TEST_F(ShowValueLabelTest, OpensBesideThePointerAndTurnsAtTheEdges)
{
    const ValueLabelGeometry box = m_chart->label->labelGeometry();
    // The box size in whole pixels, raised by one so that the cut-off fraction is covered: 1150
    // twips are 76.67 pixels and give 77.
    const int boxW = int(box.boxWidth / 15) + 1;
    const int boxH = int(box.boxHeight / 15) + 1;
    struct Case {
        const char* name;
        QPoint atView;   // pointer in view pixels
        bool left;       // opens to the left of the pointer
        bool above;      // opens above it
    };
    // The area is 560 by 340 pixels. A box 77 wide gets its pointer at 560 - 77 + 5 = 488, which
    // leaves 72 pixels, 5 too few, so it must turn left. The corner case leaves 5 pixels both ways
    // and turns in both directions.
    const Case cases[] = {
        {"middle", QPoint(100, 100), false, false},
        {"near the right edge", QPoint(560 - boxW + 5, 100), true, false},
        {"near the bottom edge", QPoint(100, 340 - boxH + 5), false, true},
        {"near the lower right corner", QPoint(555, 335), true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_chart->binding->ShowValueLabel(screen(c.atView.x(), c.atView.y()))) << c.name;
        EXPECT_TRUE(m_chart->label->isVisible()) << c.name;
        // The pointer in twips of the control: the view stands at (20, 40) in it.
        const double x = (c.atView.x() + 20) * 15.0;
        const double y = (c.atView.y() + 40) * 15.0;
        // For the middle case x is (100 + 20) * 15 = 1800 and y is 2100. A turned box ends at the
        // pointer instead of starting there. The comparison can be this strict because the label
        // keeps its position unrounded.
        EXPECT_DOUBLE_EQ(m_chart->label->position().x(), c.left ? x - box.boxWidth : x) << c.name;
        EXPECT_DOUBLE_EQ(m_chart->label->position().y(), c.above ? y - box.boxHeight : y) << c.name;
    }
}

TEST_F(ShowValueLabelTest, ShowsOnlyOverAPointOfAFocusedControl)
{
    m_chart->binding->setHasFocus(false);
    // The answer tells whether a point is hovered; the focus decides only whether the label is
    // shown.
    EXPECT_TRUE(m_chart->binding->ShowValueLabel(screen(100, 100))) << "a point answers True without the focus";
    EXPECT_FALSE(m_chart->label->isVisible());

    m_chart->binding->setHasFocus(true);
    ASSERT_TRUE(m_chart->binding->ShowValueLabel(screen(100, 100)));
    ASSERT_TRUE(m_chart->label->isVisible());
    // The kind must match exactly: Point without its prefix is refused like the legend kinds and
    // the empty name.
    for (const char* kind : {"Point", "WCLegend", "WCLegendEntry", ""}) {
        ChartRegistry::instance().setHoveredElement(QString::fromLatin1(kind));
        // Shown again before each call, so that the hidden label afterwards is the work of
        // ShowValueLabel and not left from the previous kind.
        m_chart->label->show();
        EXPECT_FALSE(m_chart->binding->ShowValueLabel(screen(100, 100))) << kind;
        EXPECT_FALSE(m_chart->label->isVisible()) << kind;
    }
}

TEST_F(ShowValueLabelTest, CursorIsInTheChartOnlyStrictlyInside)
{
    struct Case {
        const char* name;
        QPoint atView;
        bool inside;
    };
    // Both borders are outside on each axis: x counts from 1 to 559 and y from 1 to 339, with the
    // other coordinate kept well inside so that one edge is tested at a time.
    const Case cases[] = {
        {"left edge", QPoint(0, 100), false},         {"one pixel in from the left", QPoint(1, 100), true},
        {"top edge", QPoint(100, 0), false},          {"one pixel in from the top", QPoint(100, 1), true},
        {"right edge", QPoint(560, 100), false},      {"one pixel in from the right", QPoint(559, 100), true},
        {"bottom edge", QPoint(100, 340), false},     {"one pixel in from the bottom", QPoint(100, 339), true},
        {"outside", QPoint(-30, -30), false},         {"middle", QPoint(280, 170), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_chart->binding->IsCursorInChart(screen(c.atView.x(), c.atView.y())), c.inside) << c.name;
}

} // namespace
} // namespace qv::charts
