// Right-button presses and releases as the user makes them, with a log of who received each: the
// chart view (the press reached the chart) or a plain widget beside the charts. The value label and
// the current chart of each class follow showing, hiding and ending the controls.
#include "chartharness.h"
#include "chartregistry.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

using testing::TestChart;

// Logs the presses a widget or a chart view receives.
class PressLog : public QObject, public ChartViewListener {
public:
    QStringList entries;

    // The name travels with the widget as a dynamic property, so one log can serve several widgets
    // and the filter can look up who was pressed.
    void watch(QWidget* widget, const QString& name)
    {
        widget->setProperty("logName", name);
        widget->installEventFilter(this);
    }
    void chartMouseMove(ChartView&, const ChartEventInfo&) override {}
    // Called by the view for a press it passes on to its listeners. A press that is held back from
    // the chart leaves no entry, and the tests rely on that difference.
    void chartMouseDown(ChartView& view, const ChartEventInfo&) override
    {
        entries << QStringLiteral("%1 got the press").arg(view.property("logName").toString());
    }

protected:
    // Returning false lets the event go on to the widget, so watching changes nothing in how it is
    // handled.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Chart views are left out because they report through the listener. Logging their raw
        // events as well would count presses that the chart did not get.
        if (event->type() == QEvent::MouseButtonPress && !dynamic_cast<ChartView*>(watched))
            entries << QStringLiteral("%1 got the press").arg(watched->property("logName").toString());
        return false;
    }
};

class ChartEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Wide enough for two charts side by side: they start at 0 and 610 and are 600 wide, so
        // the second ends at 1210, and the outside strip begins at 1220.
        m_window.resize(1300, 500);
        m_outside = new QWidget(&m_window);
        m_outside->setGeometry(1220, 0, 80, 500);
        m_log.watch(m_outside, QStringLiteral("outside"));
    }
    // Call this before showAll, since a child widget added to a window already on screen stays
    // hidden until it is shown itself. The fixture owns the TestChart; the returned pointer is
    // good until its entry in m_charts is reset.
    TestChart* add(const QString& chartClass, const QString& name, int left)
    {
        auto* chart = new TestChart(&m_window, chartClass, QRect(left, 0, 600, 400), QRect(20, 40, 560, 340));
        chart->view->setProperty("logName", name);
        chart->view->addListener(&m_log);
        chart->draw(charttype::ClusteredColumn);
        m_charts.emplace_back(chart);
        return chart;
    }
    void showAll()
    {
        m_window.show();
        // In a helper a failed ASSERT returns from the helper and not from the test that called
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Press and release are separate so that a test can look at the label while the button is
    // down. Each press needs its release, or the button state leaks into the next step.
    static void rightPress(QWidget* w, QPoint at) { QTest::mousePress(w, Qt::RightButton, {}, at); }
    static void rightRelease(QWidget* w, QPoint at) { QTest::mouseRelease(w, Qt::RightButton, {}, at); }

    QWidget m_window;
    QWidget* m_outside = nullptr;
    PressLog m_log;
    // Declared last and so destroyed first, while the window that parents the controls still
    // exists.
    std::vector<std::unique_ptr<TestChart>> m_charts;
};

TEST_F(ChartEventsTest, RightPressOverAPointShowsTheLabelOnlyWithTheFocusAndNeverReachesTheChart)
{
    TestChart* chart = add(QStringLiteral("AccountType"), QStringLiteral("chart"), 0);
    showAll();
    const QPoint bar = chart->pointPixel(0, 0);
    // A spot 20 pixels in from the right edge, used as a place with no data point under it.
    const QPoint background(chart->view->width() - 20, 60);
    struct Step {
        const char* name;
        bool focus;
        QPoint at;
        bool labelShown;
    };
    const Step steps[] = {
        {"point of a focused chart", true, bar, true},
        {"point of an unfocused chart", false, bar, false},
        {"plot background of a focused chart", true, background, false},
    };
    for (const Step& s : steps) {
        m_log.entries.clear();
        chart->binding->setHasFocus(s.focus);
        // The pointer last rested on the background: the press point decides, not that.
        QTest::mouseMove(chart->view, background);
        rightPress(chart->view, s.at);
        EXPECT_EQ(chart->label->isVisible(), s.labelShown) << s.name;
        // The log is empty in all three steps, so the right press is held back from the chart even
        // when no label appears.
        EXPECT_TRUE(m_log.entries.isEmpty()) << s.name << ": " << qPrintable(m_log.entries.join(u';'));
        if (s.labelShown) {
            EXPECT_EQ(chart->label->caption(), QStringLiteral("Type:NorthCustomer\nNumber of Accounts:12"));
            // The label is placed relative to the control, not the view, so the press point is
            // mapped up first. Its position counts 15 units to the pixel: a press at (100, 50) in
            // the control gives (1500, 750).
            const QPoint at = chart->view->mapTo(chart->control, s.at);
            EXPECT_EQ(chart->label->position(), QPointF(at.x() * 15.0, at.y() * 15.0));
            // A picture of the open label only on request, so a normal run leaves no files behind.
            if (const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR"); !dir.isEmpty())
                chart->control->grab().save(QDir(dir).filePath(QStringLiteral("chart-valuelabel.png")));
        }
        rightRelease(chart->view, s.at);
        EXPECT_FALSE(chart->label->isVisible()) << s.name << ": the release hides the label";
        // The release also clears the hovered element, although the pointer has not moved off the
        // bar.
        EXPECT_TRUE(ChartRegistry::instance().HoveredElement().isEmpty()) << s.name;
    }
    // The left button is the chart's own.
    m_log.entries.clear();
    // The click sends a press and a release, and the log takes presses, hence exactly one entry.
    QTest::mouseClick(chart->view, Qt::LeftButton, {}, bar);
    EXPECT_EQ(m_log.entries, QStringList{QStringLiteral("chart got the press")});
}

TEST_F(ChartEventsTest, MovesWhileTheButtonIsHeldChangeTheOpenLabelInPlace)
{
    TestChart* chart = add(QStringLiteral("AccountType"), QStringLiteral("chart"), 0);
    showAll();
    chart->binding->setHasFocus(true);
    rightPress(chart->view, chart->pointPixel(0, 0));
    ASSERT_TRUE(chart->label->isVisible());
    // Kept to show that later moves change the text but not the place: the pointer goes to another
    // bar, and the label must still be at this position.
    const QPointF openedAt = chart->label->position();
    QTest::mouseMove(chart->view, chart->pointPixel(1, 1));
    EXPECT_TRUE(chart->label->isVisible());
    EXPECT_EQ(chart->label->caption(), QStringLiteral("Type:SouthProspect\nNumber of Accounts:11"));
    EXPECT_EQ(chart->label->position(), openedAt) << "the box stays where it opened";
    // The label goes away while the button is still down, without waiting for the release.
    QTest::mouseMove(chart->view, QPoint(chart->view->width() - 20, 60));
    EXPECT_FALSE(chart->label->isVisible()) << "an empty spot empties the text and hides the box";
    rightRelease(chart->view, QPoint(chart->view->width() - 20, 60));
}

TEST_F(ChartEventsTest, PressesOutsideEveryChartReachTheirWindow)
{
    TestChart* chart = add(QStringLiteral("AccountType"), QStringLiteral("chart"), 0);
    showAll();
    chart->binding->setHasFocus(true);
    // Straight from a data point to a window beside the chart: that press is not a press on the point.
    QTest::mouseMove(chart->view, chart->pointPixel(0, 0));
    // The case depends on this state: the registry must still name a data point when the press
    // lands elsewhere. Without it the test would pass for the wrong reason.
    ASSERT_EQ(ChartRegistry::instance().HoveredElement(), QStringLiteral("WCPoint"));
    // Sent straight to the outside widget with no move in between, so nothing in the test resets
    // the hovered point first.
    rightPress(m_outside, QPoint(10, 10));
    rightRelease(m_outside, QPoint(10, 10));
    EXPECT_EQ(m_log.entries, QStringList{QStringLiteral("outside got the press")});
    EXPECT_FALSE(chart->label->isVisible());
}

TEST_F(ChartEventsTest, EachClassKeepsItsOwnCurrentChart)
{
    TestChart* type = add(QStringLiteral("AccountType"), QStringLiteral("type"), 0);
    TestChart* source = add(QStringLiteral("Source"), QStringLiteral("source"), 610);
    showAll();
    ChartRegistry& registry = ChartRegistry::instance();
    EXPECT_EQ(registry.CurrentChart(QStringLiteral("AccountType")), type->binding);
    EXPECT_EQ(registry.CurrentChart(QStringLiteral("Source")), source->binding);
    EXPECT_EQ(registry.LiveCount(QStringLiteral("AccountType")), 1);
    EXPECT_EQ(registry.LiveCount(QStringLiteral("Source")), 1);

    // Both charts have the focus flag, so the focus cannot be what keeps the label of the other
    // class hidden.
    type->binding->setHasFocus(true);
    source->binding->setHasFocus(true);
    rightPress(source->view, source->pointPixel(1, 2));
    EXPECT_TRUE(source->label->isVisible());
    EXPECT_FALSE(type->label->isVisible());
    rightRelease(source->view, source->pointPixel(1, 2));
    EXPECT_FALSE(source->label->isVisible());

    // Ending the source control leaves the other class as it was.
    QWidget* sourceControl = source->control;
    // The control pointer is saved first because the TestChart that holds it goes away here. The
    // TestChart is dropped before its control is deleted, and back() is the source chart because
    // it was added last. An empty pointer stays in the vector.
    m_charts.back().reset();
    delete sourceControl;
    EXPECT_EQ(registry.LiveCount(QStringLiteral("Source")), 0);
    // With its last control gone, a class has no current chart, and asking for it gives null.
    EXPECT_EQ(registry.CurrentChart(QStringLiteral("Source")), nullptr);
    EXPECT_EQ(registry.CurrentChart(QStringLiteral("AccountType")), type->binding);
    rightPress(type->view, type->pointPixel(0, 0));
    EXPECT_TRUE(type->label->isVisible());
    rightRelease(type->view, type->pointPixel(0, 0));
}

TEST_F(ChartEventsTest, HidingOneControlOfAClassStopsThatClasssLabel)
{
    TestChart* first = add(QStringLiteral("AccountType"), QStringLiteral("first"), 0);
    TestChart* second = add(QStringLiteral("AccountType"), QStringLiteral("second"), 610);
    showAll();
    ChartRegistry& registry = ChartRegistry::instance();
    // Both controls count as live, yet the class has a single current chart, and that is the one
    // which can show a label.
    EXPECT_EQ(registry.LiveCount(QStringLiteral("AccountType")), 2);
    first->binding->setHasFocus(true);
    second->binding->setHasFocus(true);

    // Shown last drives the label; a press on the other is kept from its chart and shows nothing.
    first->control->hide();
    // Hiding and showing makes the first chart the latest one shown, and so the current one,
    // whatever order the window showed them in.
    first->control->show();
    ASSERT_EQ(registry.CurrentChart(QStringLiteral("AccountType")), first->binding);
    rightPress(second->view, second->pointPixel(0, 0));
    EXPECT_FALSE(second->label->isVisible());
    EXPECT_FALSE(first->label->isVisible());
    // The press is held back although the pressed chart is not the current one; it is enough that
    // the class has a current chart.
    EXPECT_TRUE(m_log.entries.isEmpty());
    rightRelease(second->view, second->pointPixel(0, 0));

    // Hiding either leaves the class without a current chart: presses pass to the chart, no label.
    second->control->hide();
    // The second control was not the current one, and hiding it still clears the entry. The first
    // chart is not chosen again even though it is visible.
    EXPECT_EQ(registry.CurrentChart(QStringLiteral("AccountType")), nullptr);
    rightPress(first->view, first->pointPixel(0, 0));
    EXPECT_FALSE(first->label->isVisible());
    // The log was not cleared since the start of the test, so this exact match also confirms that
    // the earlier press on the second chart was not logged.
    EXPECT_EQ(m_log.entries, QStringList{QStringLiteral("first got the press")});
    rightRelease(first->view, first->pointPixel(0, 0));

    // Showing a control makes its class current again, which brings the label back without any
    // other call.
    second->control->show();
    rightPress(second->view, second->pointPixel(0, 0));
    EXPECT_TRUE(second->label->isVisible());
    rightRelease(second->view, second->pointPixel(0, 0));
}

} // namespace
} // namespace qv::charts
