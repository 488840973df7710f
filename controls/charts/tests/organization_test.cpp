// The organisation chart control: the deferred Jump, the switch button, rebuilds on data source
// events and on show, column names taking effect at the next rebuild, the menu and its check marks,
// the colour dispatch, stored properties, the layout of the viewport and scroll bars, scrolling,
// and the zoom items with Zoom to Fit and thumbnail mode.
#include "controlharness.h"
#include "orgharness.h"

#include "chartpropertybag.h"
#include "charttexts.h"
#include "clsfields.h"
#include "orgviewport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include <gtest/gtest.h>

using namespace qv::charts;
using namespace qv::charts::testing;
using qv::Variant;

namespace {

// The viewport point (pixels) on the middle of box index's name.
QPoint namePoint(const Organization& chart, qint32 index)
{
    // Boxes are numbered from 1 for the callers, while the vector counts from 0. There is no range
    // check, so the chart must have been built with at least that many boxes.
    const OrgElement& b = chart.layout().boxes[size_t(index - 1)];
    // The name's rectangle is relative to its box and the box to the canvas, so the three offsets
    // add up to a place in the viewport. The sum is in twips and becomes pixels only in the
    // division below.
    const QPointF t = chart.canvasRect().topLeft() + b.rect().topLeft() + b.nameLabel().rect.center();
    return QPoint(int(t.x() / chart.px()), int(t.y() / chart.py()));
}

struct JumpLog {
    QStringList calls;
    void attach(Organization& chart)
    {
        // The handler keeps a pointer to this log, so the log has to stay in place for as long as
        // a Jump can be raised.
        QObject::connect(&chart, &Organization::Jump, &chart,
                         [this](const QString& field, const Variant& value, bool& cancel) {
                             // The suffix shows the type of the value handed over: an id stored as
                             // the number 12 is logged as "ID=12 text" when the Jump passes it as
                             // a string.
                             calls.append(field + QLatin1Char('=') + value.displayText()
                                          + (value.type() == qv::VarType::String ? QStringLiteral(" text") : QString()));
                             cancel = true; // a host's Cancel changes nothing
                         });
    }
};

// A shown chart over a manager with three reports whose ids are numbers.
struct ShownChart {
    // Declared before the chart, so it is destroyed after the chart that is bound to it.
    qv::datasource::ClsRecordset rs;
    Organization chart;
    explicit ShownChart(QSize size = QSize(661, 400))
    {
        fillPeople(rs, {{Variant::fromLong(10), Variant(), "Margaret", "Holloway", "Chief", "1", Variant()},
                        {Variant::fromLong(11), Variant::fromLong(10), "Daniel", "Okafor", "Sales", "2", Variant()},
                        {Variant::fromLong(12), Variant::fromLong(10), "Priya", "Raman", "Finance", "3", Variant()},
                        {Variant::fromLong(13), Variant::fromLong(10), "Tomas", "Lind", "Research", "4", Variant()}});
        // The column names are set before the chart is shown, because showing builds the boxes and
        // a name set later would wait for the next rebuild.
        nameColumns(chart);
        chart.setChartRecordset(&rs);
        chart.resize(size);
        chart.show();
        // Lets the show and resize events run, so callers find the boxes and the layout ready.
        QApplication::processEvents();
    }
};

// Whether the Jump timer's tick, if one was due, has come and gone (within a bound no busy machine
// reaches): a Jump it raises is then in the log, and one it did not raise never will be.
bool tickPassed(const Organization& chart)
{
    // If no timer was started the condition holds at once, so a check that a click raises nothing
    // costs no waiting. The 30000 milliseconds are only an upper limit.
    return QTest::qWaitFor([&chart] { return !chart.jumpTimer()->isActive(); }, 30000);
}

} // namespace

TEST(OrganizationTest, TwoNameClicksWithinTheTimerRaiseOneJumpForTheSecondBox)
{
    ControlTestScope scope;
    ShownChart s;
    // The clicks below index the boxes, so their number is settled first.
    ASSERT_EQ(s.chart.layout().boxes.size(), 4u);
    JumpLog log;
    log.attach(s.chart);
    // Both clicks fall before the event loop can run the tick, so the second takes the place of
    // the first. Box 2 carries id 12, which is the third row: boxes are not numbered in row order.
    QTest::mouseClick(s.chart.viewport(), Qt::LeftButton, {}, namePoint(s.chart, 1));
    QTest::mouseClick(s.chart.viewport(), Qt::LeftButton, {}, namePoint(s.chart, 2));
    EXPECT_TRUE(log.calls.isEmpty()) << "deferred to the timer";
    EXPECT_TRUE(s.chart.jumpTimer()->isActive());
    // Each check waits for the timer's tick to have passed, however late a busy machine runs it.
    EXPECT_TRUE(tickPassed(s.chart));
    EXPECT_EQ(log.calls, QStringList{"ID=12 text"});
    EXPECT_FALSE(s.chart.jumpTimer()->isActive());

    // A click beside the name, or a right click on it, is no Jump.
    QTest::mouseClick(s.chart.viewport(), Qt::LeftButton, {},
                      namePoint(s.chart, 3) + QPoint(0, int(s.chart.layout().box.height / 15 / 2)));
    // Half a box height below the name's middle is outside the name. The log still has its one
    // entry from before.
    EXPECT_TRUE(tickPassed(s.chart));
    EXPECT_EQ(log.calls.size(), 1);

    // A rebuild between the click and the tick unloads the box: nothing is raised.
    QTest::mouseClick(s.chart.viewport(), Qt::LeftButton, {}, namePoint(s.chart, 3));
    // Rebuilding replaces the boxes while the timer is still pending, so the tick must not raise a
    // Jump for a box that is gone.
    s.chart.DisplayChartInit();
    EXPECT_TRUE(tickPassed(s.chart));
    EXPECT_EQ(log.calls.size(), 1);

    // Thumbnail mode hides the names: no Jump.
    s.chart.chooseZoom(0);
    // The zoom rebuilt the layout, so the box is fetched again. The click goes to the middle of
    // the box, as there is no visible name to aim at.
    const OrgElement& b = s.chart.layout().boxes[0];
    const QPointF centre = s.chart.canvasRect().topLeft() + b.rect().center();
    QTest::mouseClick(s.chart.viewport(), Qt::LeftButton, {}, QPoint(int(centre.x() / 15), int(centre.y() / 15)));
    EXPECT_TRUE(tickPassed(s.chart));
    EXPECT_EQ(log.calls.size(), 1);
}

TEST(OrganizationTest, RebuildsOnTheFourDataSourceEventsAndOnShowOnly)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    fillPeople(rs, {person("1", Variant())});
    // The chart stays hidden until the end, so the rebuilds counted in the loop come from the
    // events and not from showing.
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    EXPECT_TRUE(chart.layout().boxes.empty()) << "binding draws nothing";

    using L = qv::datasource::ClsRecordsetListener;
    struct Case {
        const char* name;
        // Events are called through the listener interface, one at a time, so each one's effect
        // can be told from the others'.
        void (L::*event)();
        bool rebuilds;
    };
    const Case cases[] = {{"DataSourceInit", &L::DataSourceInit, true},
                          {"DataSourceRefresh", &L::DataSourceRefresh, true},
                          {"ExecuteQueryAfter", &L::ExecuteQueryAfter, true},
                          {"UpdateRecordAfter", &L::UpdateRecordAfter, true},
                          {"UserEvent", &L::UserEvent, false}};
    // Each case has one person more than the last, so a rebuild shows in the number of boxes: 2,
    // 3, 4 and 5 for the first four events. At UserEvent there are 6 people but still 5 boxes.
    int people = 1;
    for (const Case& c : cases) {
        ++people;
        QList<PersonRow> rows;
        for (int i = 0; i < people; ++i)
            rows.append(person(QByteArray::number(i).constData(), Variant()));
        // Filling the recordset must not rebuild the chart by itself, or the UserEvent case would
        // find 6 boxes.
        fillPeople(rs, rows);
        (static_cast<L&>(chart).*c.event)();
        EXPECT_EQ(chart.layout().boxes.size() == size_t(people), c.rebuilds) << c.name;
    }
    // A column-name change shows at the next rebuild only.
    chart.setF_FirstName(QStringLiteral("Job"));
    // The box still reads the old column, as it keeps the name it was built with.
    EXPECT_EQ(chart.layout().boxes[0].F_FirstName(), QStringLiteral("First"));
    // Showing takes in both changes that were waiting: the sixth person and the new column name.
    chart.show();
    QApplication::processEvents();
    EXPECT_EQ(chart.layout().boxes.size(), size_t(people)) << "shown: rebuilt";
    EXPECT_EQ(chart.layout().boxes[0].F_FirstName(), QStringLiteral("Job"));
}

TEST(OrganizationTest, EnableSwitchIsATruthValueAsText)
{
    ControlTestScope scope;
    Organization chart;
    QSignalSpy switched(&chart, &Organization::SwitchCommand);
    struct Case {
        const char* value;
        bool visible;
        const char* reads;
    };
    // Words and numbers are both accepted, and what is read back is always True or False: "-1"
    // reads as True and "0" as False.
    for (const Case& c : {Case{"False", false, "False"}, Case{"-1", true, "True"}, Case{"0", false, "False"},
                          Case{"True", true, "True"}}) {
        EXPECT_TRUE(chart.setEnableSwitch(QString::fromLatin1(c.value)).ok()) << c.value;
        // The chart is never shown, so isVisible() would be false for its button in every case;
        // isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!chart.switchButton()->isHidden(), c.visible) << c.value;
        EXPECT_EQ(chart.EnableSwitch(), QString::fromLatin1(c.reads)) << c.value;
    }
    // Text that is no truth value gives an error and leaves the setting of the last case, True, in
    // place.
    const qv::Status bad = chart.setEnableSwitch(QStringLiteral("maybe"));
    EXPECT_EQ(bad.error().number, qv::err::TypeMismatch);
    EXPECT_EQ(chart.EnableSwitch(), QStringLiteral("True")) << "unchanged";
    // Setting the property raised no switch; only the click below does.
    EXPECT_EQ(switched.count(), 0);
    chart.switchButton()->click();
    EXPECT_EQ(switched.count(), 1);

    // Stored False leaves the button visible and raises nothing; nothing stored clicks it once.
    ASSERT_TRUE(chart.setEnableSwitch(QStringLiteral("False")).ok());
    chart.setF_MainID(QStringLiteral("F_CONTACTID"));
    ChartPropertyBag bag;
    chart.WriteProperties(bag);
    // The fallback is true, so an entry that cannot be read as a truth value fails here and does
    // not pass for False.
    EXPECT_EQ(bag.stored(QStringLiteral("EnableSwitch")).toBoolean().valueOr(true), false);
    Organization back;
    // The spy is attached before the properties are read, because the reading itself can click the
    // button.
    QSignalSpy backSwitched(&back, &Organization::SwitchCommand);
    back.ReadProperties(bag);
    EXPECT_FALSE(back.switchButton()->isHidden());
    EXPECT_EQ(back.EnableSwitch(), QStringLiteral("True"));
    EXPECT_EQ(backSwitched.count(), 0);
    EXPECT_EQ(back.F_MainID(), QStringLiteral("F_CONTACTID"));
    Organization fresh;
    QSignalSpy freshSwitched(&fresh, &Organization::SwitchCommand);
    fresh.ReadProperties(ChartPropertyBag());
    EXPECT_EQ(freshSwitched.count(), 1);
}

TEST(OrganizationTest, MenuTextsAndTheZoomCheckMarks)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        // The scope comes before the chart, since the menu takes its texts in the language then
        // set.
        ControlTestScope scope(language);
        Organization chart;
        const QList<QAction*> top = chart.popupMenu()->actions();
        ASSERT_EQ(top.size(), 3);
        EXPECT_EQ(top[0]->text(), chartText(700));
        EXPECT_EQ(top[1]->text(), chartText(701));
        EXPECT_EQ(top[2]->text(), chartText(702));
        ASSERT_NE(top[2]->menu(), nullptr);
        QStringList sub;
        for (QAction* a : top[2]->menu()->actions())
            sub.append(a->text());
        QStringList expected;
        // Texts 703 to 710 are the eight zoom items in menu order. Comparing whole lists also
        // catches a missing, extra or misplaced entry.
        for (int n = 703; n <= 710; ++n)
            expected.append(chartText(n));
        EXPECT_EQ(sub, expected);
        EXPECT_EQ(chart.ZoomPercent(), 100);
        EXPECT_EQ(chart.checkedZoom(), 100);
    }
    ControlTestScope scope(qv::text::Language::Chinese);
    EXPECT_EQ(chartText(709), QStringLiteral("实际大小 100%(&F)"));
    // The second scope is opened while the Chinese one still lives, and the later one decides the
    // language from here on.
    ControlTestScope english;
    EXPECT_EQ(chartText(700), QStringLiteral("&Thumbnail Mode"));
    EXPECT_EQ(chartText(710), QStringLiteral("Zoom to Fi&t"));

    Organization chart;
    int checks = 0;
    // These are the eight zoom items and the thumbnail item: 0 stands for thumbnail mode, -1 for
    // Zoom to Fit, and the others are percentages.
    for (int item : {0, 10, 25, 33, 50, 66, 75, 100, -1}) {
        chart.zoomAction(item)->trigger();
        EXPECT_EQ(chart.checkedZoom(), item);
        checks = 0;
        // The marks of all nine are counted, so an old mark left standing is caught as well as a
        // missing one.
        for (int other : {0, 10, 25, 33, 50, 66, 75, 100, -1})
            checks += chart.zoomAction(other)->isChecked() ? 1 : 0;
        EXPECT_EQ(checks, 1) << item;
    }
    // Choosing the checked item again keeps its mark and rebuilds.
    qv::datasource::ClsRecordset rs;
    fillPeople(rs, {person("1", Variant())});
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    chart.zoomAction(50)->trigger();
    // The cell is changed without any event, so the new name can only appear if the second choice
    // of 50 rebuilds the boxes.
    rs.Item(QStringLiteral("First"))->SetValue(text("Again"), 1);
    chart.zoomAction(50)->trigger();
    EXPECT_EQ(chart.checkedZoom(), 50);
    EXPECT_EQ(chart.layout().boxes[0].F_FirstName(), QStringLiteral("Again"));
}

TEST(OrganizationTest, ColoursReachEveryBox)
{
    ControlTestScope scope;
    ShownChart s;
    Organization& chart = s.chart;
    // Three different colours are used, so one sent to the wrong part of a box would be noticed.
    chart.setColor_Hyper_Link(0x0000FF);
    chart.setColor_Title_Text(0x00FF00);
    chart.setColor_Background(0xFF0000);
    // The template box is checked along with the first and last boxes.
    for (const OrgElement* b : {&chart.templateBox(), &chart.layout().boxes[0], &chart.layout().boxes[3]}) {
        EXPECT_EQ(b->Color_Hyper_Link(), 0x0000FFu);
        EXPECT_EQ(b->Color_Title_Text(), 0x00FF00u);
        EXPECT_EQ(b->Color_Background(), 0xFF0000u);
    }
    // The background colour goes further than the boxes: the viewport and the canvas inside it
    // take it too.
    EXPECT_EQ(chart.viewport()->backColor(), 0xFF0000u);
    EXPECT_EQ(chart.viewport()->canvasBackColor(), 0xFF0000u);

    // Reading stored properties recolours titles and backgrounds, not the names.
    ChartPropertyBag bag;
    chart.WriteProperties(bag);
    Organization back;
    back.ReadProperties(bag);
    // The link colour itself is read back, but the template box keeps 0xCC6633, unlike the other
    // two colours, which reach it.
    EXPECT_EQ(back.hyperLinkColor(), 0x0000FFu);
    EXPECT_EQ(back.templateBox().Color_Hyper_Link(), 0xCC6633u);
    EXPECT_EQ(back.templateBox().Color_Title_Text(), 0x00FF00u);
    EXPECT_EQ(back.templateBox().Color_Background(), 0xFF0000u);
}

TEST(OrganizationTest, ViewportScrollBarsAndScrolling)
{
    ControlTestScope scope;
    ShownChart s;
    Organization& chart = s.chart;
    // The canvas is measured in twips and widgets in pixels, at 15 twips to the pixel, hence the
    // factor 15 in the comparisons below.
    const QRectF canvas = chart.canvasRect();
    ASSERT_GT(canvas.width(), 0);
    // The tree fits: no scroll bars, the canvas centred in the viewport.
    ASSERT_LT(canvas.width(), chart.viewport()->width() * 15);
    EXPECT_TRUE(chart.horizontalBar()->isHidden());
    EXPECT_TRUE(chart.verticalBar()->isHidden());
    // What is left over in width is split evenly. A viewport of 651 pixels is 9765 twips, so a
    // canvas of 6000 would start at 3765 / 2 = 1882.5.
    EXPECT_DOUBLE_EQ(canvas.left(), (chart.viewport()->width() * 15 - canvas.width()) / 2);
    const QLabel* cap = chart.captionLabel();
    const int capBottom = cap->y() + cap->height();
    // The viewport keeps 5 pixels free on either side, starts 3 below the caption and ends 7 above
    // the bottom edge, since 3 + 7 make up the 10 taken from the height.
    EXPECT_EQ(chart.viewport()->geometry(), QRect(5, capBottom + 3, 661 - 10, 400 - capBottom - 10));
    EXPECT_EQ(chart.switchButton()->pos(), QPoint(cap->x() + cap->width() + 10, 4));

    // The narrowest control the canvas fits across (equality fits) shows no horizontal bar; one
    // pixel less shows it.
    const int fits = int(std::ceil((canvas.width() + 154) / 15));
    // The 154 twips are the 150 of the two side margins and 4 more. A canvas of 3000 needs 3154 /
    // 15, rounded up to 211 pixels; that leaves a viewport of 201 pixels or 3015 twips, and one
    // pixel less gives 3000, which no longer does.
    chart.resize(fits, 400);
    QApplication::processEvents();
    EXPECT_TRUE(chart.horizontalBar()->isHidden());
    chart.resize(fits - 1, 400);
    QApplication::processEvents();
    EXPECT_FALSE(chart.horizontalBar()->isHidden());
    EXPECT_TRUE(chart.verticalBar()->isHidden());
    EXPECT_EQ(chart.horizontalBar()->geometry().top(), chart.viewport()->geometry().bottom() + 1);
    EXPECT_EQ(chart.horizontalBar()->width(), chart.viewport()->width());

    // Narrow and low: both bars; scrolling to the end puts the canvas's right edge at the
    // viewport's, and one page step is the whole canvas.
    chart.resize(200, 150);
    QApplication::processEvents();
    QScrollBar* h = chart.horizontalBar();
    QScrollBar* v = chart.verticalBar();
    ASSERT_FALSE(h->isHidden());
    ASSERT_FALSE(v->isHidden());
    // Once the canvas is larger than the viewport it is no longer centred but starts at the
    // corner, and the bars move it from there.
    EXPECT_EQ(chart.canvasRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(h->pageStep(), qRound(canvas.width() / 15));
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    const QRectF moved = chart.canvasRect();
    // The bars move by whole pixels, so the edges may miss each other by half a pixel, 7.5 twips.
    // The tiny addition absorbs floating point rounding.
    EXPECT_NEAR(moved.right(), chart.viewport()->width() * 15, 7.5 + 1e-9);
    EXPECT_NEAR(moved.bottom(), chart.viewport()->height() * 15, 7.5 + 1e-9);
    EXPECT_EQ(h->focusPolicy(), Qt::NoFocus);

    // 100 pixels or less either way: not laid out.
    const QRect before = chart.viewport()->geometry();
    // The width is exactly 100, the largest that is still left alone, while the height would do.
    // The viewport has to keep its old geometry.
    chart.resize(100, 300);
    QApplication::processEvents();
    EXPECT_EQ(chart.viewport()->geometry(), before);
}

// Each box shows its whole frame wherever the centred canvas falls: down the box's left margin
// (inside the frame, clear of the texts) the frame's top and bottom rows are dark, at every size.
TEST(OrganizationTest, EveryBoxShowsItsTopAndBottomBorderWhereverTheCanvasIsCentred)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    // One person gives one box, so the dark rows found below belong to a single frame.
    fillPeople(rs, {{Variant::fromLong(10), Variant(), "Ann", "Lee", "", "0755 1234", Variant()}});
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    chart.resize(661, 400);
    chart.show();
    QApplication::processEvents();
    // One pixel more in width or height shifts the centred canvas by half a pixel. Four sizes each
    // way therefore put the box's edges at both whole and half pixels.
    for (int w = 661; w <= 664; ++w) {
        for (int h = 400; h <= 403; ++h) {
            chart.resize(w, h);
            QApplication::processEvents();
            const QImage shown = chart.viewport()->grab().toImage();
            const OrgElement& box = chart.layout().boxes[0];
            const QRectF r = box.rect().translated(chart.canvasRect().topLeft());
            // Two pixels in from the left edge is past the frame's side line and still short of
            // the texts, so only the top and bottom lines can be dark in this column.
            const int x = int(std::nearbyint(r.left() / chart.px())) + 2;
            // The search reaches a pixel beyond the box at both ends, so a line drawn one row too
            // far out is still found; the loop then keeps it inside the picture.
            const int top = int(std::floor(r.top() / chart.py())) - 1;
            const int bottom = int(std::ceil(r.bottom() / chart.py())) + 1;
            QList<int> dark;
            for (int y = std::max(0, top); y <= bottom && y < shown.height(); ++y)
                if (qGray(shown.pixel(x, y)) < 100)
                    dark.append(y);
            ASSERT_EQ(dark.size(), 2) << w << "x" << h << ": the frame's rows down the margin";
            // The first and last dark rows must span the box's height: at 15 twips to the pixel a
            // box of 600 twips takes 40 rows.
            EXPECT_EQ(dark.last() - dark.first() + 1, int(std::nearbyint(r.height() / chart.py()))) << w << "x" << h;
        }
    }
}

TEST(OrganizationTest, ZoomToFitPicksTheLargestFactorThatFits)
{
    ControlTestScope scope;
    {
        ShownChart s(QSize(900, 500));
        s.chart.chooseZoom(-1);
        EXPECT_EQ(s.chart.ZoomPercent(), 100) << "the tree fits at 100";
        EXPECT_EQ(s.chart.checkedZoom(), -1) << "the mark stays on Zoom to Fit";
        // A rebuild later keeps the factor picked.
        s.chart.resize(200, 200);
        // The user event does not rebuild and the refresh after it does. Neither looks for a new
        // factor, although the control is now much smaller.
        s.rs.CallUserEvent();
        static_cast<qv::datasource::ClsRecordsetListener&>(s.chart).DataSourceRefresh();
        EXPECT_EQ(s.chart.ZoomPercent(), 100);
    }
    {
        // Forty people side by side fit at no factor: 10 with scroll bars.
        ShownChart s(QSize(400, 300));
        QList<PersonRow> many;
        for (int i = 0; i < 40; ++i)
            many.append(person(QByteArray::number(i).constData(), Variant(), "Bartholomew", "Featherstonehaugh"));
        fillPeople(s.rs, many);
        // The rows were changed without a rebuild, so choosing the zoom is what brings the forty
        // people in.
        s.chart.chooseZoom(-1);
        EXPECT_EQ(s.chart.ZoomPercent(), 10);
        EXPECT_EQ(s.chart.layout().boxes.size(), 40u);
        EXPECT_FALSE(s.chart.horizontalBar()->isHidden());
    }
    {
        // A tree that fits at some factor between.
        ShownChart s(QSize(661, 300));
        QList<PersonRow> some;
        for (int i = 0; i < 6; ++i)
            some.append(person(QByteArray::number(i).constData(), Variant(), "Bartholomew", "Featherstonehaugh"));
        fillPeople(s.rs, some);
        s.chart.chooseZoom(-1);
        // The factor is only held between the limits: below 100, as the tree is too wide at full
        // size, and above 10, as it does not need the lowest one. The canvas must then truly fit
        // across.
        const int z = s.chart.ZoomPercent();
        EXPECT_LT(z, 100);
        EXPECT_GT(z, 10);
        EXPECT_LT(s.chart.canvasRect().width(), s.chart.viewport()->width() * 15);
        EXPECT_TRUE(s.chart.horizontalBar()->isHidden());
    }
    {
        // No rows: 100 as soon as the viewport is larger than 300 twips both ways.
        struct Case {
            QSize viewport;
            int zoom;
        };
        // At 15 twips to the pixel 20 pixels are exactly 300, which is not larger than 300, so
        // either side at 20 gives 10. With 21 pixels, 315 twips, both ways the answer is 100.
        for (const Case& c : {Case{QSize(20, 400), 10}, Case{QSize(400, 20), 10}, Case{QSize(21, 21), 100}}) {
            qv::datasource::ClsRecordset rs;
            fillPeople(rs, {});
            Organization chart;
            nameColumns(chart);
            chart.setChartRecordset(&rs);
            chart.resize(100, 100); // too small to be laid out: the viewport keeps its size
            // The viewport is sized directly, as the control's own layout could not bring it to
            // such measures.
            chart.viewport()->resize(c.viewport);
            chart.chooseZoom(-1);
            EXPECT_EQ(chart.ZoomPercent(), c.zoom) << c.viewport.width() << "x" << c.viewport.height();
        }
    }
}

TEST(OrganizationTest, ThumbnailModeLastsUntilAnotherZoomIsChosen)
{
    ControlTestScope scope;
    ShownChart s;
    // The width at 100 percent is kept to check that leaving thumbnail mode restores it exactly.
    const double fullWidth = s.chart.layout().box.width;
    s.chart.zoomAction(0)->trigger();
    // Thumbnail boxes have a fixed width of 300 twips, whatever the names in them.
    EXPECT_EQ(s.chart.layout().box.width, 300);
    static_cast<qv::datasource::ClsRecordsetListener&>(s.chart).DataSourceInit();
    EXPECT_EQ(s.chart.ZoomPercent(), 0);
    EXPECT_EQ(s.chart.layout().box.width, 300) << "a data source event rebuilds in thumbnail mode";
    s.chart.zoomAction(100)->trigger();
    EXPECT_EQ(s.chart.layout().box.width, fullWidth);
    EXPECT_TRUE(s.chart.layout().boxes[0].nameLabel().visible);
    s.chart.zoomAction(50)->trigger();
    EXPECT_LT(s.chart.layout().box.width, fullWidth);
    // The font shrinks along with the box.
    EXPECT_EQ(s.chart.layout().boxes[0].FontSize(), 4.0f);
}

TEST(OrganizationTest, CopyAndPrintDrawTheWholeCanvas)
{
    ControlTestScope scope;
    // The control is made too small for the tree, so a copy of only the visible part would have
    // the wrong size.
    ShownChart s(QSize(200, 150));
    const QImage picture = s.chart.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(s.chart.CopyAsBitmap().ok());
    const QImage copied = QApplication::clipboard()->image();
    const QRectF c = s.chart.canvasRect();
    EXPECT_EQ(copied.size(), QSize(qRound(c.width() / 15), qRound(c.height() / 15))) << "scrolled-out parts included";
    // The last box's frame is in the copy although the viewport shows only its corner.
    const OrgElement& last = s.chart.layout().boxes[2];
    // The last pixel inside the frame is start plus size less one, with both rounded separately: a
    // left edge of 1500 and a width of 1200 twips give 100 + 80 - 1 = 179.
    const QPoint corner(qRound(last.rect().left() / 15) + qRound(last.rect().width() / 15) - 1,
                        qRound(last.rect().top() / 15) + qRound(last.rect().height() / 15) - 1);
    EXPECT_EQ(copied.pixelColor(corner), QColor(Qt::black));
    // The copy is written to disk for viewing only when the variable names a folder; the checks do
    // not depend on it.
    if (!qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR"))
        copied.save(QDir(qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR")).filePath(QStringLiteral("org-copy.png")));
}

TEST(OrganizationTest, RightPressesOnBoxesViewportAndCanvasAndAnyPressOnTheCaptionOpenTheMenu)
{
    ControlTestScope scope;
    ShownChart s;
    Organization& chart = s.chart;
    chart.activateWindow();
    // Whether the menu is visible is checked right after each press, so the window has to be
    // active before the first one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
    QMenu* menu = chart.popupMenu();
    const OrgElement& box = chart.layout().boxes[0];
    const QPointF boxCentre = (chart.canvasRect().topLeft() + box.rect().center()) / 15;
    // Three pixels inside the canvas's corner lies on the canvas but outside the boxes, unlike the
    // next case at (2, 2), which is on the viewport beside the centred canvas.
    const QPointF canvasCorner = chart.canvasRect().topLeft() / 15 + QPointF(3, 3);
    struct Case {
        const char* name;
        QWidget* widget;
        QPoint at;
        Qt::MouseButton button;
        bool opens;
    };
    const Case cases[] = {
        {"right on a box", chart.viewport(), boxCentre.toPoint(), Qt::RightButton, true},
        {"right on the canvas", chart.viewport(), canvasCorner.toPoint(), Qt::RightButton, true},
        {"right on the bare viewport", chart.viewport(), QPoint(2, 2), Qt::RightButton, true},
        {"left on the bare viewport", chart.viewport(), QPoint(2, 2), Qt::LeftButton, false},
        {"left on a box", chart.viewport(), boxCentre.toPoint(), Qt::LeftButton, false},
        {"left on the caption", chart.captionLabel(), QPoint(5, 5), Qt::LeftButton, true},
    };
    for (const Case& c : cases) {
        // A menu left open by the case before would pass for one opened by this press.
        menu->hide();
        QTest::mousePress(c.widget, c.button, {}, c.at);
        EXPECT_EQ(menu->isVisible(), c.opens) << c.name;
        // An open popup would take the mouse for itself, so it is closed before the release that
        // ends the press.
        menu->hide();
        QTest::mouseRelease(c.widget, c.button, {}, c.at);
    }
}

TEST(OrganizationTest, PrintsTheWholeCanvas)
{
    ControlTestScope scope;
    ShownChart s(QSize(200, 150));
    // The PDF goes into a temporary folder that is removed with this object, and printing to a
    // file needs no printer on the machine.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    // The result tests as false on this good run: the file is written and nothing is reported, so
    // false must not be read as a failure.
    EXPECT_FALSE(s.chart.printOn(printer));
    // The size is only a lower bound, enough to tell a drawn page from an empty or missing file,
    // whose size would be 0.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 1000);
    EXPECT_TRUE(scope.port->records().isEmpty());
}
