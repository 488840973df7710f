// The month and week geometry with chosen measures: the header band, the list grid, the day grids,
// the days shown and the dimmed background.
#include "calendarlayout.h"

#include <gtest/gtest.h>

namespace qv::calendar::layout {
namespace {

TEST(CalendarLayoutTest, MonthGridOfAThirtyFiveDayMonth)
{
    const Metrics m{15, 15, 1};
    const DayGrid grid = monthGrid(m, QSize(9000, 6000), 360, 315, 195, 35);
    EXPECT_EQ(grid.width, 8910);
    EXPECT_EQ(grid.column, 1485);
    EXPECT_EQ(grid.height, 4800);
    EXPECT_EQ(grid.rowHeight, 960);
    EXPECT_EQ(grid.left, 45);
    ASSERT_TRUE(grid.fits());

    const int top = 1000;
    for (int k = 1; k <= 5; ++k) {
        const QRect weekday = monthCellRect(m, grid, top, k);
        EXPECT_EQ(weekday.size(), QSize(1500, 975)) << k;
        EXPECT_EQ(weekday.left(), 45 + (k - 1) * 1485) << k;
        EXPECT_EQ(weekday.top(), top) << k;
    }
    const QRect saturday = monthCellRect(m, grid, top, 6);
    const QRect sunday = monthCellRect(m, grid, top, 7);
    EXPECT_EQ(saturday, QRect(45 + 5 * 1485, top, 1500, 495));
    EXPECT_EQ(sunday, QRect(saturday.left(), top + 480, 1500, 495));
    // The second week starts one row lower; its Sunday is cell 14.
    EXPECT_EQ(monthCellRect(m, grid, top, 8).topLeft(), QPoint(45, top + 960));
    EXPECT_EQ(monthCellRect(m, grid, top, 14).top(), top + 960 + 480);
}

TEST(CalendarLayoutTest, WeekGridPlacesTheWeekInTwoColumns)
{
    const Metrics m{15, 15, 2};
    const DayGrid grid = weekGrid(m, QSize(9000, 6000), 360, 315, true);
    EXPECT_EQ(grid.width, 8820); // floor((9000 - 180) / 2 / 15) * 30
    EXPECT_EQ(grid.column, 4410);
    // free height 6000 - (90 + 360 + 90 + 315 + 180) = 4965; h = floor(4965 / 90) = 55
    EXPECT_EQ(grid.height, 4950);
    EXPECT_EQ(grid.rowHeight, 1650);
    EXPECT_EQ(grid.left, 90);
    const int top = 900;
    const struct {
        int k;
        QRect rect;
    } cases[] = {
        {1, QRect(90, top, 4425, 1665)},
        {2, QRect(90 + 4410, top, 4425, 1665)},
        {3, QRect(90, top + 1650, 4425, 1665)},
        {4, QRect(90 + 4410, top + 1650, 4425, 1665)},
        {5, QRect(90, top + 3300, 4425, 1665)},
        {6, QRect(90 + 4410, top + 3300, 4425, 840)},
        {7, QRect(90 + 4410, top + 3300 + 825, 4425, 840)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weekCellRect(m, grid, top, c.k), c.rect) << c.k;
    EXPECT_EQ(weekGrid(m, QSize(9000, 6000), 360, 315, false).height, 1);
}

TEST(CalendarLayoutTest, OnlyAGridWiderThan1500TwipsIsLaidOut)
{
    const Metrics m{15, 15, 1};
    const struct {
        int viewWidth;
        int gridWidth;
        bool fits;
    } cases[] = {{1600, 1440, false}, {1650, 1530, true}, {60, -90, false}};
    for (const auto& c : cases) {
        const DayGrid grid = monthGrid(m, QSize(c.viewWidth, 6000), 360, 315, 195, 35);
        EXPECT_EQ(grid.width, c.gridWidth) << c.viewWidth;
        EXPECT_EQ(grid.fits(), c.fits) << c.viewWidth;
    }
    // No height left for the rows.
    EXPECT_FALSE(monthGrid(m, QSize(9000, 900), 360, 315, 195, 35).fits());
}

TEST(CalendarLayoutTest, HeaderBandAndListGrid)
{
    const Metrics m{15, 15, 2};
    HeaderInput in;
    in.view = QSize(6000, 4000);
    in.captionTextWidth = 2400;
    in.captionTextHeight = 195;
    in.dateLabel = QSize(1200, 195);
    in.switchButton = QSize(315, 315);
    in.usersList = QSize(1575, 315);
    in.todayButton = QSize(360, 315);
    in.datePicker = QSize(1545, 285);
    const HeaderBand band = headerBand(m, in);
    EXPECT_EQ(band.captionSpace, QRect(0, 0, 2400, 90));
    EXPECT_EQ(band.caption, QRect(0, 90, 2400, 195 + 90));
    EXPECT_EQ(band.frame, QRectF(15, 15, 5985, 3985));
    EXPECT_EQ(band.switchButton, QPoint(2400 + 150, 60));
    EXPECT_EQ(band.usersList, QPoint(180, 90 + 285 + 90));
    EXPECT_EQ(band.dateLabel, QPoint(2400, 180));
    EXPECT_EQ(band.todayButton, QPoint(5460, 465));
    EXPECT_EQ(band.datePicker, QPoint(3825, 465));

    // The grid starts under the second header row, clear of the user list and the date picker.
    const QRect grid = listGridRect(m, in.view, band.caption, 315);
    EXPECT_EQ(grid, QRect(30, 375 + 90 + 315 + 90, 5940, 4000 - 870 - 90));
    EXPECT_GT(grid.top(), band.usersList.y() + in.usersList.height());
    EXPECT_GT(grid.top(), band.datePicker.y() + in.datePicker.height());
    // A very small view gives an empty grid, not a negative one.
    EXPECT_EQ(listGridRect(m, QSize(40, 300), band.caption, 315), QRect(30, 870, 0, 0));
    // A one-pixel border leaves half a pixel at the frame's edges.
    EXPECT_EQ(headerBand(Metrics{15, 15, 1}, in).frame, QRectF(7.5, 7.5, 5992.5, 3992.5));
}

TEST(CalendarLayoutTest, ShownDaysStartOnAMonday)
{
    const struct {
        QDate day;
        QDate start;
        int count;
    } months[] = {
        {QDate(2010, 2, 14), QDate(2010, 2, 1), 28},  // Monday the 1st to Sunday the 28th
        {QDate(2010, 8, 20), QDate(2010, 7, 26), 42}, // Sunday the 1st, 31 days
        {QDate(2024, 3, 5), QDate(2024, 2, 26), 35},
        {QDate(2024, 2, 29), QDate(2024, 1, 29), 35}, // leap day
    };
    for (const auto& c : months) {
        const ShownDays days = monthDays(c.day);
        EXPECT_EQ(days.start, c.start) << c.day.toString().toStdString();
        EXPECT_EQ(days.count, c.count) << c.day.toString().toStdString();
    }
    EXPECT_EQ(weekDays(QDate(2010, 4, 2)).start, QDate(2010, 3, 29));
    EXPECT_EQ(weekDays(QDate(2010, 4, 4)).start, QDate(2010, 3, 29)); // a Sunday ends its week
    EXPECT_EQ(weekDays(QDate(2010, 3, 29)).start, QDate(2010, 3, 29));
}

TEST(CalendarLayoutTest, DimmedBackgrounds)
{
    const struct {
        quint32 color;
        quint32 dimmed;
    } cases[] = {
        {0x00FFFFFF, 0x00DFDFDF},
        {0x00101010, 0},
        {0x00204060, 0x00002040},
        {0x80000005, 0}, // a system colour
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dimmedColor(c.color), c.dimmed) << std::hex << c.color;
}

} // namespace
} // namespace qv::calendar::layout
