// Divisions that the formulas round down are floored (sizes can go negative on a tiny view, where a
// plain integer division would round toward zero); the free height is rounded half to even.
#include "calendarlayout.h"

#include <algorithm>
#include <cmath>

namespace qv::calendar::layout {

namespace {

// Rounds toward minus infinity: floorDiv(-100, 30) is -4, where integer division gives -3. b must
// not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    return qint64(std::floor(double(a) / double(b)));
}

// 2.5 gives 2 and 3.5 gives 4. Both callers pass whole-number sums, which come back unchanged.
int halfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

} // namespace

HeaderBand headerBand(const Metrics& m, const HeaderInput& in)
{
    const int b = m.border;
    HeaderBand band;
    band.caption = QRect(0, 3 * b * m.py, in.captionTextWidth, in.captionTextHeight + 3 * b * m.py);
    band.captionSpace = QRect(0, 0, band.caption.width(), 3 * b * m.py);
    // Divided as a double: a border of 1 gives half a pixel, 7.5 twips at 15 per pixel, which the
    // QRectF keeps.
    const double half = b / 2.0;
    band.frame = QRectF(half * m.px, half * m.py, in.view.width() - half * m.px, in.view.height() - half * m.py);
    band.switchButton = QPoint(band.caption.left() + band.caption.width() + 10 * m.px, 2 * b * m.py);
    // Uses top plus height because QRect::bottom() is one less. With the default metrics and a
    // text height of 300 the caption starts at 90 and is 390 high, so the second row starts at
    // 570.
    const int secondRow = band.caption.top() + band.caption.height() + 3 * b * m.py;
    band.usersList = QPoint(6 * b * m.px, secondRow);
    band.dateLabel = QPoint(qRound((in.view.width() - in.dateLabel.width()) / 2.0), band.caption.top() + 3 * b * m.py);
    // The right side is laid out from the edge inwards, so the button must be placed before the
    // picker. In a view 12000 wide, a button of 900 goes to 10920 and a picker of 1500 to 9330.
    band.todayButton = QPoint(in.view.width() - 6 * b * m.px - in.todayButton.width(), secondRow);
    band.datePicker = QPoint(band.todayButton.x() - 3 * b * m.px - in.datePicker.width(), secondRow);
    return band;
}

QRect listGridRect(const Metrics& m, QSize view, const QRect& caption, int usersListHeight)
{
    const int b = m.border;
    const int width = std::max(0, view.width() - 2 * b * m.px);
    // Below the header's second row (user list, date picker, Today), where the day cells start, so
    // that the grid's own caption strip stays clear of it.
    const int top = caption.top() + caption.height() + 3 * b * m.py + usersListHeight + 3 * b * m.py;
    const int height = std::max(0, view.height() - top - 3 * b * m.py);
    return QRect(b * m.px, top, width, height);
}

DayGrid monthGrid(const Metrics& m, QSize view, int captionHeight, int usersListHeight, int weekLabelHeight, int days)
{
    const int b = m.border;
    DayGrid grid;
    // Rounded down so that each of the six columns is a whole number of pixels. At 15 twips per
    // pixel and a border of 2, a view 10000 wide leaves 9820, cut to 9810: columns of 1635 and a
    // left edge of 95.
    grid.width = int(floorDiv(view.width() - 6 * b * m.px, 6 * m.px) * 6 * m.px);
    grid.column = grid.width / 6;
    // days must be whole weeks, since rows is a divisor below; monthDays answers 28, 35 or 42,
    // which makes 4 to 6 rows.
    if (days >= 1) {
        const int rows = days / 7;
        const int free = halfEven(view.height()
                                  - (3 * b * m.py + captionHeight + 3 * b * m.py + usersListHeight + 3 * b * m.py
                                     + weekLabelHeight + 6 * b * m.py));
        // Counts whole pixels per half row, so that Saturday and Sunday can split a row evenly.
        // With 7000 free and 5 rows, half is 46, the height 6900 and the row height 1380, or 690
        // for each half.
        const qint64 half = floorDiv(free, qint64(rows) * 2 * m.py);
        grid.height = int(half * rows * 2 * m.py);
        grid.rowHeight = grid.height / rows;
    } else {
        // A height of 1 keeps fits() true for a wide enough grid without cells; the row height
        // stays 0.
        grid.height = 1;
    }
    grid.left = int(floorDiv(view.width() - grid.width, 2));
    return grid;
}

DayGrid weekGrid(const Metrics& m, QSize view, int captionHeight, int usersListHeight, bool hasCells)
{
    const int b = m.border;
    DayGrid grid;
    grid.width = int(floorDiv(view.width() - 6 * b * m.px, 2 * m.px) * 2 * m.px);
    grid.column = grid.width / 2;
    if (hasCells) {
        const int free =
            halfEven(view.height() - (3 * b * m.py + captionHeight + 3 * b * m.py + usersListHeight + 6 * b * m.py));
        // Three rows of two halves make the 6. The free height has no weekday label taken off,
        // unlike in monthGrid.
        const qint64 half = floorDiv(free, 6 * m.py);
        grid.height = int(half * 6 * m.py);
        grid.rowHeight = grid.height / 3;
    } else {
        grid.height = 1;
    }
    grid.left = int(floorDiv(view.width() - grid.width, 2));
    return grid;
}

QRect monthCellRect(const Metrics& m, const DayGrid& grid, int top, int k)
{
    // The remainder picks the column and the quotient the week, but Sunday is a multiple of 7 and
    // already counts into the next week. Day 14 gives c 0 and w 2 yet belongs to the second row,
    // hence the w - 1 in the last return.
    const int c = k % 7;
    const int w = k / 7;
    const int width = grid.column + m.px;
    if (c >= 1 && c <= 5)
        return QRect(grid.left + (c - 1) * grid.column, top + w * grid.rowHeight, width, grid.rowHeight + m.py);
    const int halfHeight = grid.rowHeight / 2 + m.py;
    if (c == 6)
        return QRect(grid.left + 5 * grid.column, top + w * grid.rowHeight, width, halfHeight);
    return QRect(grid.left + 5 * grid.column, top + (w - 1) * grid.rowHeight + grid.rowHeight / 2, width, halfHeight);
}

QRect weekCellRect(const Metrics& m, const DayGrid& grid, int top, int k)
{
    const int w = k / 2;
    const int width = grid.column + m.px;
    const int halfHeight = grid.rowHeight / 2 + m.py;
    // The weekend is tested before the odd and even split, or day 7 would land in a fourth row on
    // the left. Days 6 and 7 both have w 3 and share the third row; days 2 and 4 have w 1 and 2
    // and go to rows one and two.
    if (k == 6)
        return QRect(grid.left + grid.column, top + (w - 1) * grid.rowHeight, width, halfHeight);
    if (k == 7)
        return QRect(grid.left + grid.column, top + (w - 1) * grid.rowHeight + grid.rowHeight / 2, width, halfHeight);
    if (k % 2 == 1)
        return QRect(grid.left, top + w * grid.rowHeight, width, grid.rowHeight + m.py);
    return QRect(grid.left + grid.column, top + (w - 1) * grid.rowHeight, width, grid.rowHeight + m.py);
}

ShownDays monthDays(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // dayOfWeek runs from Monday 1 to Sunday 7. A 31-day month that starts on a Sunday goes back 6
    // days and, ending on a Tuesday, forward 5, which makes 42 days.
    const QDate start = first.addDays(1 - first.dayOfWeek());
    const QDate end = last.addDays(7 - last.dayOfWeek());
    return {start, int(start.daysTo(end)) + 1};
}

ShownDays weekDays(const QDate& day)
{
    return {day.addDays(1 - day.dayOfWeek()), 7};
}

quint32 dimmedColor(quint32 color)
{
    // Read as signed, so a system colour is negative. For 0x8000000A flooring makes blue -32768
    // and leaves green 0 and red 10, and all three clamp to 0. An ordinary 0x993300 becomes
    // 0x791300.
    const qint64 value = qint32(color);
    const qint64 blue = floorDiv(value, 65536);
    const qint64 green = floorDiv(value - blue * 65536, 256);
    const qint64 red = value - blue * 65536 - green * 256;
    const auto lower = [](qint64 channel) { return std::max<qint64>(0, channel - 32); };
    return quint32(lower(green) * 256 + lower(blue) * 65536 + lower(red));
}

} // namespace qv::calendar::layout
