// The picture canvas and the pipeline funnel drawn on it: shapes, rotated text, polygons and their
// hit test, the funnel's geometry, its fill cases, the stage list, the texts' places and the golden
// pictures of the slices.
#include "chartcanvas.h"
#include "controlfixture.h"
#include "controlharness.h"
#include "fontmap.h"
#include "olecolor.h"
#include "pipelinefunnel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::charts {
namespace {

using testing::ControlTestScope;

// Takes pixels, not twips, and rounds down, so a fractional position such as 181.42 reads pixel
// 181, the one that contains it. Callers pass points inside the picture.
QColor at(const ChartCanvas& c, double x, double y)
{
    return c.image().pixelColor(int(std::floor(x)), int(std::floor(y)));
}

// The literals in these tests are OLE colours with red in the lowest byte, so 0x0000FF is red and
// 0xFF0000 blue. Expected values go through this conversion because a pixel is read back as a
// QColor.
QColor ole(quint32 colour)
{
    return qv::ui::oleToColor(colour);
}

// Whether a pixel next to (x, y) has the colour (aliased curves may pass a pixel off).
bool near(const ChartCanvas& c, double x, double y, const QColor& colour)
{
    // Looks at the nine pixels around the point and wants an exact match, so a blended shade next
    // to the curve does not count.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (at(c, x + dx, y + dy) == colour)
                return true;
    return false;
}

// The design picture: 9330 x 2715 twips at 15 twips per pixel.
ChartCanvas designCanvas()
{
    ChartCanvas c;
    // The canvas is sized in whole pixels: 9330 / 15 = 622 and 2715 / 15 = 181.
    c.resizePixels(QSize(622, 181));
    return c;
}

// Finds the first entry, in printing order, whose whole text matches, leading spaces included. The
// result points at the list's entry, not at a copy, so read it before the canvas prints or clears
// again. Null means the text was not printed, which several tests expect.
const ChartCanvas::PrintedText* printedText(const ChartCanvas& c, const QString& text)
{
    for (const auto& p : c.printed())
        if (p.text == text)
            return &p;
    return nullptr;
}

TEST(ChartCanvasTest, PolygonFillAndHitTest)
{
    ChartCanvas c;
    c.BackColor = 0xFFFFFF;
    c.resizePixels(QSize(40, 40));
    // The slanted side runs along x + y = 40, so (10, 10) lies inside and (30, 30) beyond it.
    const QList<QPoint> triangle = {{5, 5}, {35, 5}, {5, 35}};
    EXPECT_EQ(FillPolygon(c, triangle, 3, 0x0000FF), 0);
    EXPECT_EQ(at(c, 10, 10), ole(0x0000FF));
    EXPECT_EQ(at(c, 30, 30), ole(0xFFFFFF));

    // QImage shares its pixels until one side writes, so this keeps the picture as it is now even
    // if a later call paints on the canvas.
    const QImage before = c.image();
    EXPECT_EQ(FillPolygon(c, {}, 3, 0x00FF00), -1) << "no vertices";
    EXPECT_EQ(FillPolygon(c, triangle, 4, 0x00FF00), -1) << "fewer vertices than the count";
    EXPECT_EQ(c.image(), before) << "nothing drawn";

    struct Case {
        QPoint p;
        int count;
        bool inside;
    };
    // The last two cases reuse the inside point (10, 10), so the count alone decides them: two
    // vertices enclose nothing, and four are more than the list holds.
    for (const Case& k : {Case{{10, 10}, 3, true}, Case{{30, 30}, 3, false}, Case{{0, 0}, 3, false},
                          Case{{10, 10}, 2, false}, Case{{10, 10}, 4, false}}) {
        EXPECT_EQ(IsPointInPolygon(triangle, k.count, k.p.x(), k.p.y()), k.inside) << k.p.x() << "," << k.p.y();
    }
    // Odd-even: the inner square of a doubly wound outline is outside.
    const QList<QPoint> twice = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20},
                                 {10, 10}};
    // The bridge from (0, 0) to (10, 10) is run a second time by the closing edge and cancels out.
    // Right of (5, 5) one more edge is crossed, x = 30, which is odd; right of (15, 15) there are
    // two, x = 20 and x = 30, which is even. Counting windings instead would give 2 there and call
    // the point inside.
    EXPECT_TRUE(IsPointInPolygon(twice, 10, 5, 5));
    EXPECT_FALSE(IsPointInPolygon(twice, 10, 15, 15));
}

TEST(ChartCanvasTest, EllipsesArcsAndPies)
{
    ChartCanvas c;
    c.BackColor = 0xFFFFFF;
    c.resizePixels(QSize(100, 100));
    // Aspect 12: 36 pixels high, 3 wide either side of the centre.
    c.FillColor = 0x00FF00;
    // Drawing takes twips and the checks below take pixels, hence the factor 15 in the calls and
    // none in the probes.
    c.Circle(20 * 15, 50 * 15, 36 * 15, 0, 12);
    EXPECT_EQ(at(c, 20, 50), ole(0x00FF00));
    EXPECT_EQ(at(c, 20, 20), ole(0x00FF00)) << "vertical semi-axis is the radius";
    // Pixel 26 is six to the right of the centre: outside the 3 that the aspect leaves, but well
    // inside an undistorted circle of 36.
    EXPECT_EQ(at(c, 26, 50), ole(0xFFFFFF)) << "horizontal semi-axis is radius / 12";

    // A closed pie (both angles negative): the lower right quarter, filled.
    c.FillColor = 0x0000FF;
    // Angles run counter-clockwise from the right: 4.712 is 270 degrees and 6.283 a full turn,
    // which on screen is the quarter below and right of the centre. The three probes lie 6 pixels
    // from the centre both ways, one in that quarter and two in its neighbours.
    c.Arc(70 * 15, 50 * 15, 20 * 15, 0, -4.7123889, -6.2831852);
    EXPECT_EQ(at(c, 76, 56), ole(0x0000FF));
    EXPECT_EQ(at(c, 64, 56), ole(0xFFFFFF));
    EXPECT_EQ(at(c, 76, 44), ole(0xFFFFFF));
    // An open arc is not filled.
    c.FillColor = 0xFF0000;
    // From 90 to 180 degrees, the upper left quarter, which the pie left untouched. The probe at
    // (64, 44) would turn blue if the arc were closed and filled.
    c.Arc(70 * 15, 50 * 15, 20 * 15, 0, 1.5707963, 3.1415926);
    EXPECT_EQ(at(c, 64, 44), ole(0xFFFFFF));
    // 20 * cos 45 degrees is 14.14, so both points lie on the full circle, and only the one within
    // the arc's angles may carry its line. near() absorbs the rounding.
    EXPECT_TRUE(near(c, 70 - 14.14, 50 - 14.14, ole(0))) << "the arc passes 135 degrees";
    EXPECT_FALSE(near(c, 70 + 14.14, 50 - 14.14, ole(0))) << "but not 45";

    // A box by offsets from the position, filled and outlined; the position ends at its far corner.
    c.CurrentX = 10 * 15;
    c.CurrentY = 80 * 15;
    c.FillColor = 0x00FFFF;
    // From the position (150, 1200) twips the box covers pixels 10 to 20 across and 80 to 90 down.
    // The probe at x = 15 reads the fill, the one at x = 10 the outline.
    c.BoxRelative(0, 0, 10 * 15, 10 * 15, 0);
    EXPECT_EQ(at(c, 15, 85), ole(0x00FFFF));
    EXPECT_EQ(at(c, 10, 85), ole(0));
    EXPECT_DOUBLE_EQ(c.CurrentX, 20 * 15);
    EXPECT_DOUBLE_EQ(c.CurrentY, 90 * 15);

    // Clearing paints the background over the ellipse drawn first and takes the horizontal
    // position from 300 back to 0.
    c.Cls();
    EXPECT_EQ(at(c, 20, 50), ole(0xFFFFFF));
    EXPECT_DOUBLE_EQ(c.CurrentX, 0);
    EXPECT_TRUE(c.printed().isEmpty());
}

TEST(ChartCanvasTest, PrintMovesOneLineDownAndRotatedTextReadsUpwards)
{
    ChartCanvas c;
    c.BackColor = 0xFFFFFF;
    c.ForeColor = 0;
    // The fractional size and the bold weight both matter below: rotated text must drop the
    // fraction but keep the weight, and ordinary printing must keep 8.25.
    QFont font = qv::ui::mapFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    c.setFont(font);
    c.resizePixels(QSize(200, 200));
    // In twips; this is also the step by which Print moves down.
    const double line = c.TextHeight(QString());
    EXPECT_GT(line, 0);
    EXPECT_EQ(line, c.TextHeight(QStringLiteral("Wg"))) << "an empty text is one line high";
    EXPECT_GT(c.TextWidth(QStringLiteral("WWW")), c.TextWidth(QStringLiteral("W")));

    c.CurrentX = 300;
    c.CurrentY = 150;
    // Printing ends at the left edge of the next line, so x goes from 300 to 0 and not back to
    // where the text began.
    c.Print(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(c.CurrentX, 0);
    EXPECT_DOUBLE_EQ(c.CurrentY, 150 + line);

    // Without clearing, the A printed above would stay in the list and its ink would be counted
    // below the scan.
    c.Cls();
    c.CurrentX = 100 * 15;
    c.CurrentY = 150 * 15;
    PrintRotatedText(c, QStringLiteral("WWWWWW"), 90);
    ASSERT_EQ(c.printed().size(), 1);
    const auto& p = c.printed().first();
    EXPECT_EQ(p.angle, 90);
    EXPECT_EQ(p.font.pointSizeF(), 8) << "whole points";
    EXPECT_TRUE(p.font.bold()) << "the weight of the canvas font";
    // Compared through the font map, because the font holds the mapped family and not the name
    // that was asked for.
    EXPECT_EQ(p.font.families().value(0), qv::ui::mappedFamilies(QStringLiteral("Times New Roman")).value(0));
    // Reading upwards from the position: ink above it and to its right, none below or left.
    int above = 0, elsewhere = 0;
    // Sorts the dark pixels by whether they lie above y = 150 and from x = 100 on. The lightness
    // limit lets the faint edges of smoothed glyphs go uncounted.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.image().pixelColor(x, y).lightness() < 128)
                (y < 150 && x >= 100 ? above : elsewhere)++;
    // A floor and not an exact count, since the amount of ink depends on the font in use.
    EXPECT_GT(above, 20);
    EXPECT_EQ(elsewhere, 0);

    c.Print(QStringLiteral("B"));
    EXPECT_EQ(c.printed().last().font.families(), c.font().families()) << "the canvas prints in its own font again";
    EXPECT_EQ(c.printed().last().font.pointSizeF(), 8.25);
    EXPECT_EQ(GetWndRect(nullptr), QRect(0, 0, 0, 0));
}

TEST(PipelineFunnelTest, GeometryOfTheDesignPicture)
{
    // The size goes in as twips and the result comes out in pixels. The expected figures are 622 *
    // 7/24 and 622 * 23/24 for the two ends, 181 * 4/9 for the centre line, and 181 / 3 and 181 /
    // 15 for the radii.
    const FunnelGeometry g = funnelGeometry(9330, 2715, 15, 15);
    EXPECT_NEAR(g.x1, 181.41667, 1e-3);
    EXPECT_NEAR(g.y1, 80.44444, 1e-3);
    EXPECT_NEAR(g.r1, 60.33333, 1e-3);
    EXPECT_NEAR(g.x2, 596.08333, 1e-3);
    EXPECT_NEAR(g.y2, 80.44444, 1e-3);
    EXPECT_NEAR(g.r2, 12.06667, 1e-3);
    struct Case {
        int k;
        SliceEnds ends;
    };
    // The length is cut into equal parts of 414.66667 / 4 = 103.66667 pixels, and the radius falls
    // by 48.26667 / 4 = 12.06667 per slice. Each slice's right end is the next one's left end, so
    // there is no gap or step between neighbours.
    for (const Case& c : {Case{1, {181.41667f, 285.08333f, 60.33333f, 48.26667f}},
                          Case{2, {285.08333f, 388.75f, 48.26667f, 36.2f}},
                          Case{3, {388.75f, 492.41667f, 36.2f, 24.13333f}},
                          Case{4, {492.41667f, 596.08333f, 24.13333f, 12.06667f}}}) {
        const SliceEnds s = sliceEnds(g, c.k, 4);
        EXPECT_NEAR(s.xL, c.ends.xL, 1e-3) << c.k;
        EXPECT_NEAR(s.xR, c.ends.xR, 1e-3) << c.k;
        EXPECT_NEAR(s.rL, c.ends.rL, 1e-3) << c.k;
        EXPECT_NEAR(s.rR, c.ends.rR, 1e-3) << c.k;
    }
    // With a single slice the ends must equal the funnel's own without rounding error, so these
    // checks allow no tolerance.
    const SliceEnds one = sliceEnds(g, 1, 1);
    EXPECT_EQ(one.xL, g.x1);
    EXPECT_EQ(one.xR, g.x2);
    EXPECT_EQ(one.rL, g.r1);
    EXPECT_EQ(one.rR, g.r2);
}

TEST(PipelineFunnelTest, StageFromPoint)
{
    // The size is in twips, the points in pixels. For the point near the top edge: at x = 540
    // slice 4 has narrowed from 24.13 to about 18.6, so its upper edge is at about 80.44 - 18.6 =
    // 61.8 and y = 62 is just inside.
    struct Case {
        const char* what;
        int x, y;
        // Rows count from 1, which leaves 0 free to mean no stage.
        qint32 row;
    };
    // Four stages: slice k shows row 5 - k.
    for (const Case& c : {Case{"slice 1 (the mouth's)", 230, 80, 4}, Case{"slice 2", 340, 80, 3},
                          Case{"slice 3", 440, 80, 2}, Case{"slice 4 (the narrow end's)", 540, 80, 1},
                          Case{"slice 4 near its top edge", 540, 62, 1},
                          Case{"between the centre and the right tip of slice 1's narrow end", 287, 80, 0},
                          Case{"on the mouth", 183, 80, 0}, Case{"left of the funnel", 100, 80, 0},
                          Case{"above the funnel", 540, 20, 0}, Case{"right of the narrow end", 600, 80, 0}})
        EXPECT_EQ(stageAt(9330, 2715, 15, 15, 4, c.x, c.y), c.row) << c.what;
    EXPECT_EQ(stageAt(9330, 2715, 15, 15, 0, 230, 80), 0) << "no rows";

    ControlTestScope scope;
    // StageFromPoint takes the size from the canvas and the number of stages from the recordset,
    // so with four rows it must agree with stageAt above.
    const ChartCanvas c = designCanvas();
    EXPECT_EQ(StageFromPoint(c, nullptr, 230, 80), 0) << "no data source";
    qv::datasource::ClsRecordset rs;
    fixture::fillPipeline(rs, {0.1, 0.2, 0.3, 0.4});
    EXPECT_EQ(StageFromPoint(c, &rs, 230, 80), 4);
}

TEST(PipelineFunnelTest, FillCases)
{
    struct Case {
        // The share is a height in the left end, which is 20 high. 0.2 gives 4, below the narrow
        // end; 0.3 gives 6, its lower edge; 0.4 gives 8; 0.5 gives 10, the centre line; 0.6 gives
        // 12; 0.7 gives 14, its upper edge; 0.9 gives 18, above it; 1 gives 20, full. Shares of 0
        // or less are empty, and those above 1 count as full.
        float v;
        char fill;
    };
    // rL 10, rR 4: the narrow end spans 6 to 14 above the bottom of the left end.
    for (const Case& c : {Case{-1, '0'}, Case{0, '0'}, Case{0.2f, 'a'}, Case{0.3f, 'b'}, Case{0.4f, 'c'},
                          Case{0.5f, 'd'}, Case{0.6f, 'e'}, Case{0.7f, 'f'}, Case{0.9f, 'g'}, Case{1, 'h'},
                          Case{1.5f, 'h'}})
        EXPECT_EQ(fillCase(10, 4, c.v), c.fill) << c.v;
    // The square root of 25 - 9 is 4, whichever of the two lengths comes first.
    EXPECT_FLOAT_EQ(HalfChord(3, 5), 4);
    EXPECT_FLOAT_EQ(HalfChord(5, 3), 4);
}

TEST(PipelineFunnelTest, StageLabelsSpreadOrStack)
{
    ChartCanvas c = designCanvas();
    ASSERT_EQ(c.heightTwips(), 2715);
    EXPECT_EQ(PrintStageLabels(c, {"4-D", "3-C", "2-B", "1-A"}), 0);
    ASSERT_EQ(c.printed().size(), 4);
    // The step is (2715 - 900) / 4 = 453.75 twips, starting at 450.
    const double spread[] = {450, 903.75, 1357.5, 1811.25};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(c.printed()[k].x, 150);
        EXPECT_DOUBLE_EQ(c.printed()[k].y, spread[k]);
    }

    ChartCanvas small;
    // 70 pixels are 1050 twips, so the spread step would be (1050 - 900) / 4 = 37.5 twips, far
    // less than a line. The labels then follow one another by line height instead.
    small.resizePixels(QSize(200, 70));
    // The step is rounded to whole twips, so the expected height has to be rounded too or the
    // exact comparison fails further down the list.
    const double h = std::nearbyint(small.TextHeight(QStringLiteral(" ")));
    EXPECT_EQ(PrintStageLabels(small, {"a", "b", "c", "d"}), 0);
    ASSERT_EQ(small.printed().size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(small.printed()[k].y, 450 + k * h) << "one under the other, past the bottom";
}

// Draws the funnel on the design canvas while being constructed and keeps the canvas, the data and
// the outcome together, so that a test can change a value and draw again on the same picture.
struct Drawn {
    ChartCanvas canvas = designCanvas();
    qv::datasource::ClsRecordset rs;
    // Kept for the test to assert on, because a gtest ASSERT cannot be used in a constructor.
    Status status;

    Drawn(const QList<double>& percents, int show, const QString& title = QStringLiteral("Solution Selling"))
    {
        fixture::fillPipeline(rs, percents);
        PipelineInput in;
        in.recordset = &rs;
        // The position of the measure to draw, as in the control's list; -1 draws no slices.
        in.show = show;
        in.title = title;
        in.titleColor = 0x800000;
        status = DrawPipeline(canvas, in);
    }
};

TEST(PipelineFunnelTest, SlicesFillByTheirShare)
{
    ControlTestScope scope;
    // The values sit on both sides of the colour limits at 0.3 and 1, with an empty and an
    // overfull slice at the ends.
    const QList<double> values = {0, 0.29, 0.3, 0.5, 0.85, 1, 1.5};
    Drawn d(values, 0);
    ASSERT_TRUE(d.status);
    const qint32 n = qint32(values.size());
    const FunnelGeometry g = funnelGeometry(9330, 2715, 15, 15);
    struct Case {
        double v;
        quint32 bottom; // just above the slice's bottom edge, mid-slice
        quint32 top;    // just below its top edge
        const char* percent;
    };
    // 0.29 takes the colour for below and 0.3 already the one for within. Only from 1 on is the
    // top of the slice coloured. 1.5 fills no more than 1 does, yet its label keeps the true 150%.
    const Case cases[] = {{0, 0xFFFFFF, 0xFFFFFF, "0%"},       {0.29, kBelowColor, 0xFFFFFF, "29%"},
                          {0.3, kWithinColor, 0xFFFFFF, "30%"}, {0.5, kWithinColor, 0xFFFFFF, "50%"},
                          {0.85, kWithinColor, 0xFFFFFF, "85%"}, {1, kMetColor, kMetColor, "100%"},
                          {1.5, kMetColor, kMetColor, "150%"}};
    for (qint32 row = 1; row <= n; ++row) {
        const Case& c = cases[row - 1];
        // Row 1 is slice 7 at the narrow end, row 7 is slice 1 at the mouth.
        const SliceEnds s = sliceEnds(g, n - row + 1, n);
        const double x = (s.xL + s.xR) / 2;
        // The radius halfway along is the mean of both ends; the probes stay 3 pixels inside it to
        // miss the outline.
        const double half = (s.rL + s.rR) / 2;
        EXPECT_EQ(at(d.canvas, x, g.y1 + half - 3), ole(c.bottom)) << c.v;
        EXPECT_EQ(at(d.canvas, x, g.y1 - half + 3), ole(c.top)) << c.v;
        const auto* p = printedText(d.canvas, QString::fromLatin1(c.percent));
        ASSERT_NE(p, nullptr) << c.percent;
        EXPECT_DOUBLE_EQ(p->x, (s.xL + s.xR) / 2 * 15.0) << "above its slice";
        EXPECT_LT(p->y, (g.y1 - s.rL) * 15.0);
    }
    // Half filled: exactly to the centre line.
    const SliceEnds half = sliceEnds(g, n - 4 + 1, n);
    EXPECT_EQ(at(d.canvas, (half.xL + half.xR) / 2, g.y1 + 2), ole(kWithinColor));
    EXPECT_EQ(at(d.canvas, (half.xL + half.xR) / 2, g.y1 - 2), ole(0xFFFFFF));
    // Slice 1 belongs to row 7 and is filled in full, so grey here shows that the mouth is painted
    // after it.
    EXPECT_EQ(at(d.canvas, g.x1, g.y1), ole(0xD0D0D0)) << "the grey mouth over the slices";
    testing::expectGolden(d.canvas.image(), QStringLiteral("pipeline-slices-en.png"));
}

TEST(PipelineFunnelTest, TextsAndTheirPlaces)
{
    const double H = 2715;
    const double W = 9330;
    {
        ControlTestScope scope;
        Drawn d({0.2, 0.45, 0.85, 1.2}, 0);
        ASSERT_TRUE(d.status);
        const auto* title = printedText(d.canvas, QStringLiteral("Solution Selling"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->font.bold());
        EXPECT_DOUBLE_EQ(title->y, 45);
        const auto* heading = printedText(d.canvas, QStringLiteral("Sales Stage"));
        ASSERT_NE(heading, nullptr);
        // Seven ninths of 2715 is 2111.67. The English heading stands one text height lower, the
        // Chinese one below just 45 twips lower.
        EXPECT_DOUBLE_EQ(heading->y, H * 7 / 9 + d.canvas.TextHeight(QStringLiteral("Sales Stage")));
        EXPECT_EQ(heading->color, 0x800000u);
        const auto* axis = printedText(d.canvas, QStringLiteral("% of Revenue Quota"));
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->angle, 90);
        // W / 5 is 1866 twips; the rotated label starts one line height to the right of that.
        EXPECT_DOUBLE_EQ(axis->x, W / 5 + d.canvas.TextHeight(QString()));
        for (const char* legend : {" Met or Exceeded", " Quota Within 30% of Quota", " More than 30% below Quota"})
            EXPECT_NE(printedText(d.canvas, QString::fromLatin1(legend)), nullptr) << legend;
        // The stage list runs from the last row down to the first, the first row's slice being
        // at the narrow end.
        QStringList stages;
        // 150 twips is the left edge at which the stage list is printed, which picks its entries
        // out of the other texts. They come in printing order, from the top down.
        for (const auto& p : d.canvas.printed())
            if (p.x == 150)
                stages << p.text;
        EXPECT_EQ(stages, (QStringList{"4-Negotiate", "3-Propose", "2-Qualify", "1-Prospect"}));
        testing::expectGolden(d.canvas.image(), QStringLiteral("pipeline-en.png"));
    }
    {
        // The first scope has ended with its block, so the two languages do not overlap. Measure 1
        // also changes the label of the axis.
        ControlTestScope scope(qv::text::Language::Chinese);
        Drawn d({0.2, 0.45, 0.85, 1.2}, 1);
        ASSERT_TRUE(d.status);
        const auto* heading = printedText(d.canvas, QStringLiteral("销售阶段"));
        ASSERT_NE(heading, nullptr);
        EXPECT_DOUBLE_EQ(heading->y, H * 7 / 9 + 3 * 15) << "3 pixels below seven ninths";
        const auto* axis = printedText(d.canvas, QStringLiteral("预测值百分比%"));
        ASSERT_NE(axis, nullptr);
        EXPECT_NE(printedText(d.canvas, QStringLiteral(" 达到或超过配额")), nullptr);
        testing::expectGolden(d.canvas.image(), QStringLiteral("pipeline-zh.png"));
    }
}

TEST(PipelineFunnelTest, LegendEntriesNeverRunIntoEachOther)
{
    struct Case {
        const char* name;
        qv::text::Language language;
        int widthPixels;
        bool quarters; // the entries keep their places at a quarter, a half and three quarters
    };
    const Case cases[] = {
        {"design width", qv::text::Language::English, 622, false},
        {"design width in Chinese", qv::text::Language::Chinese, 622, true},
        {"twice the design width", qv::text::Language::English, 1244, true},
        {"narrow", qv::text::Language::English, 300, false},
    };
    for (const Case& c : cases) {
        ControlTestScope scope(c.language);
        qv::datasource::ClsRecordset rs;
        fixture::fillPipeline(rs, {0.2, 0.45, 0.85, 1.2});
        ChartCanvas canvas;
        canvas.resizePixels(QSize(c.widthPixels, 181));
        PipelineInput in;
        in.recordset = &rs;
        in.show = 0;
        in.title = QStringLiteral("Solution Selling");
        ASSERT_TRUE(DrawPipeline(canvas, in)) << c.name;
        const double W = canvas.widthTwips();
        const double h = canvas.TextHeight(QStringLiteral(" "));
        // Worked out again from the same canvas, width and line height, to be compared with what
        // was really printed.
        const LegendPlaces legend = legendPlaces(canvas, W, h);
        // The right edge of the entry before, in twips; 0 before the first one.
        double end = 0;
        for (int i = 0; i < 3; ++i) {
            const auto* printed = printedText(canvas, legend.texts[i]);
            ASSERT_NE(printed, nullptr) << c.name << " " << i;
            // The box takes up one line height, so the text starts that far right of the entry's
            // left edge.
            EXPECT_DOUBLE_EQ(printed->x, legend.lefts[i] + h) << c.name << ": the text stands beside its box";
            EXPECT_GE(legend.lefts[i], end) << c.name << ": entry " << i << " begins after the one before ends";
            EXPECT_GT(legend.lefts[i], W / 5) << c.name << ": right of the vertical axis";
            end = printed->x + canvas.TextWidth(printed->text);
        }
        EXPECT_LE(end, W) << c.name;
        if (c.quarters) {
            EXPECT_EQ(legend.lefts[0], W / 4) << c.name;
            EXPECT_EQ(legend.lefts[1], W / 2) << c.name;
            EXPECT_EQ(legend.lefts[2], W * 3 / 4) << c.name;
        }
        // Only the 300 pixel case shortens the middle entry. The lookup above used this same text,
        // so the shortened form is what reached the picture.
        EXPECT_EQ(legend.texts[1].endsWith(QStringLiteral("...")), c.widthPixels < 400) << c.name;
    }
}

TEST(PipelineFunnelTest, OneRowNoMeasureAndNoRows)
{
    ControlTestScope scope;
    {
        Drawn d({0.6}, 0);
        ASSERT_TRUE(d.status);
        const FunnelGeometry g = funnelGeometry(9330, 2715, 15, 15);
        // Halfway along, at x = 388.75, the radius is 36.2. A share of 0.6 fills past the centre
        // line, so 10 pixels below it is coloured.
        EXPECT_EQ(at(d.canvas, (g.x1 + g.x2) / 2, g.y1 + 10), ole(kWithinColor)) << "one slice, mouth to narrow end";
        testing::expectGolden(d.canvas.image(), QStringLiteral("pipeline-onerow-en.png"));
    }
    {
        // No measure chosen: legend, axes, title, heading and stage list; no slice, no axis label.
        Drawn d({0.2, 0.45, 0.85, 1.2}, -1);
        ASSERT_TRUE(d.status);
        EXPECT_EQ(printedText(d.canvas, QStringLiteral("% of Revenue Quota")), nullptr);
        EXPECT_EQ(printedText(d.canvas, QStringLiteral("20%")), nullptr);
        EXPECT_NE(printedText(d.canvas, QStringLiteral("Sales Stage")), nullptr);
        EXPECT_NE(printedText(d.canvas, QStringLiteral("1-Prospect")), nullptr);
        const FunnelGeometry g = funnelGeometry(9330, 2715, 15, 15);
        // With four slices x = 400 would fall in slice 3, which runs from 388.75 to 492.42. Pixel
        // (610, 100) lies beyond the narrow end at 596 and gives the background to compare with.
        EXPECT_EQ(at(d.canvas, 400, g.y1), d.canvas.image().pixelColor(610, 100)) << "no slice drawn";
        testing::expectGolden(d.canvas.image(), QStringLiteral("pipeline-noshow-en.png"));
    }
    {
        ChartCanvas c = designCanvas();
        c.FillColor = 0;
        // A black disc around pixel (200, 66) gives the next call something to clear; (0, 0) lies
        // outside it.
        c.Circle(3000, 1000, 600, 0);
        PipelineInput in;
        EXPECT_TRUE(DrawPipeline(c, in)) << "no data source";
        EXPECT_TRUE(c.printed().isEmpty());
        EXPECT_EQ(c.image().pixelColor(200, 66), c.image().pixelColor(0, 0)) << "cleared";
        qv::datasource::ClsRecordset empty;
        // A recordset without rows counts as success too, and again no text is printed.
        fixture::fillPipeline(empty, {});
        in.recordset = &empty;
        EXPECT_TRUE(DrawPipeline(c, in));
        EXPECT_TRUE(c.printed().isEmpty());
    }
}

TEST(PipelineFunnelTest, AValueThatIsNoNumberEndsTheDrawing)
{
    ControlTestScope scope;
    Drawn d({0.2, 0.45}, 0);
    // The narrow end (row 1) is drawn first, then row 2 fails.
    d.rs.Item(QStringLiteral("Percent"))->SetValue(Variant::fromString(QStringLiteral("n/a")), 2);
    PipelineInput in;
    in.recordset = &d.rs;
    // The first drawing had printed the stage list. That it is missing afterwards shows that this
    // call clears the picture first and stops at row 2, before it comes to the list.
    const Status s = DrawPipeline(d.canvas, in);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, qv::err::TypeMismatch);
    EXPECT_NE(printedText(d.canvas, QStringLiteral("20%")), nullptr) << "what was drawn before stays";
    EXPECT_EQ(printedText(d.canvas, QStringLiteral("1-Prospect")), nullptr);
}

} // namespace
} // namespace qv::charts
