// Twips at 96 and 120 dpi, rounding, rectangles that must keep touching, and a device's own dpi.
#include "twipsscale.h"

#include <gtest/gtest.h>

#include <QImage>

#include <limits>

namespace {

using namespace qv::ui;

// Checks the free conversion functions first, one axis at a time, and then TwipsScale, which
// applies them with a separate dpi for each axis. The expected values are worked out by hand from
// 1440 twips to the inch.
TEST(Twips, ConvertsOneAxisAtTheGivenDpi)
{
    struct Case {
        const char* name;
        double dpi;
        int twips;
        int pixels;
    };
    // At 96 dpi, 7 twips are 0.47 pixels and 8 are 0.53, on either side of the half. The 144 dpi
    // row hits it exactly: 315 twips are 31.5 pixels, giving 32.
    const Case cases[] = {
        {"one pixel at 96", 96, 15, 1},
        {"rounds down below half", 96, 7, 0},
        {"rounds up from half", 96, 8, 1},
        {"negative is symmetric", 96, -8, -1},
        {"error box width", 96, 6675, 445},
        {"zero", 96, 0, 0},
        {"one pixel at 120", 120, 12, 1},
        {"fifteen twips at 120", 120, 15, 1},
        {"error box height at 120", 120, 2940, 245},
        {"144 dpi", 144, 315, 32},
        {"no dpi counts as 96", 0, 150, 10},
        {"nan dpi counts as 96", std::numeric_limits<double>::quiet_NaN(), 150, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.name;
}

TEST(Twips, PixelsToTwipsAndTwipsPerPixel)
{
    struct Case {
        double dpi;
        int pixels;
        int twips;
        int perPixel;
    };
    // At 110 dpi a pixel is 13.09 twips: 11 pixels make 144, while 11 times the rounded 13 would
    // make 143.
    const Case cases[] = {
        {96, 1, 15, 15}, {120, 1, 12, 12}, {144, 3, 30, 10}, {72, 2, 40, 20}, {110, 11, 144, 13}, {-5, 2, 30, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pixelsToTwips(c.pixels, c.dpi), c.twips) << c.dpi;
        EXPECT_EQ(twipsPerPixel(c.dpi), c.perPixel) << c.dpi;
    }
}

TEST(TwipsScale, AxesUseTheirOwnDpi)
{
    // Unequal dpi values expose a mix-up of the axes: 1200 twips are 100 pixels across but 80
    // down.
    const TwipsScale scale(120, 96);
    EXPECT_EQ(scale.toPixels(QPoint(1200, 1200)), QPoint(100, 80));
    EXPECT_EQ(scale.toPixels(QSize(120, 150)), QSize(10, 10));
    EXPECT_EQ(scale.toTwips(QPoint(10, 10)), QPoint(120, 150));
    EXPECT_EQ(scale.twipsPerPixelX(), 12);
    EXPECT_EQ(scale.twipsPerPixelY(), 15);
}

TEST(TwipsScale, RectanglesThatTouchInTwipsTouchInPixels)
{
    const TwipsScale scale(120, 120);
    // Three 100-twip cells side by side: 8.33 pixels each.
    const QRect a = scale.toPixels(QRect(0, 0, 100, 100));
    const QRect b = scale.toPixels(QRect(100, 0, 100, 100));
    const QRect c = scale.toPixels(QRect(200, 0, 100, 100));
    // The edges fall on 0, 8, 17 and 25, so the widths are 8, 9 and 8. Rounding each width alone
    // would end at 24.
    EXPECT_EQ(a.x() + a.width(), b.x());
    EXPECT_EQ(b.x() + b.width(), c.x());
    EXPECT_EQ(c.x() + c.width(), 25);

    EXPECT_EQ(TwipsScale().toPixels(QRect(150, 75, 6315, 315)), QRect(10, 5, 421, 21));
    EXPECT_EQ(TwipsScale().toTwips(QRect(10, 5, 421, 21)), QRect(150, 75, 6315, 315));
}

TEST(TwipsScale, TakesTheDpiOfADevice)
{
    EXPECT_EQ(TwipsScale::forDevice(nullptr), TwipsScale(96, 96));

    QImage image(10, 10, QImage::Format_RGB32);
    // 4724 dots per metre times 0.0254 is 119.99, which the image reports as a whole 120.
    image.setDotsPerMeterX(4724); // 120 dpi
    image.setDotsPerMeterY(3780); // 96 dpi
    const TwipsScale scale = TwipsScale::forDevice(&image);
    EXPECT_EQ(scale.toPixelsX(1200), 100);
    EXPECT_EQ(scale.toPixelsY(1200), 80);
}

} // namespace
