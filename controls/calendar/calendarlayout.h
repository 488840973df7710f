// The geometry of the month and week views as plain functions of their measures, so that every
// formula can be checked with chosen numbers: the header band, the list grid's place, the day grids
// (six columns of weeks, or two columns of a week) and the days they show, and the dimmed background
// of days from another month. Everything is in twips; px and py are the screen's whole twips per
// pixel and border is the frame's border width in pixels.
#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace qv::calendar::layout {

struct Metrics {
    int px = 15;
    int py = 15;
    int border = 2;
};

// What the header band is laid out from.
struct HeaderInput {
    QSize view;
    int captionTextWidth = 0;  // the caption with three blanks on each side
    int captionTextHeight = 0; // the caption alone
    QSize dateLabel;           // the date label sized to its text
    QSize switchButton;
    QSize usersList;
    QSize todayButton;
    QSize datePicker;
};

// The header band: the caption at the left edge under its strip, the mode switch after it, the date
// label centred over the view; the user list below at the left, the date picker and the Today button
// at the right.
struct HeaderBand {
    QRect captionSpace;
    QRect caption;
    QRectF frame; // the focus frame, half a border in from the edges
    QPoint switchButton;
    QPoint usersList;
    QPoint dateLabel;
    QPoint todayButton;
    QPoint datePicker;
};

[[nodiscard]] HeaderBand headerBand(const Metrics& m, const HeaderInput& in);

// The list grid: under the second header row, where the day cells start, one border in from the
// sides and three from the bottom.
// Sizes that come out negative on a very small view are 0.
[[nodiscard]] QRect listGridRect(const Metrics& m, QSize view, const QRect& caption, int usersListHeight);

// A grid of day cells: width W (a whole number of pixels per column), column width C, height H (whole
// half-row pixels), row height RH and the left edge X0 that centres it.
struct DayGrid {
    int width = 0;
    int column = 0;
    int height = 0;
    int rowHeight = 0;
    int left = 0;
    // False when the grid is too narrow (1500 twips or less) or has no height: it is not laid out.
    [[nodiscard]] bool fits() const { return width > 1500 && height >= 1; }
};

// The month grid for days (28, 35 or 42) shown in weeks of six columns under the weekday labels.
[[nodiscard]] DayGrid monthGrid(const Metrics& m, QSize view, int captionHeight, int usersListHeight,
                                int weekLabelHeight, int days);
// The week grid: two columns, three rows; without cells it has no rows to size.
[[nodiscard]] DayGrid weekGrid(const Metrics& m, QSize view, int captionHeight, int usersListHeight, bool hasCells);

// The rectangle of day k (1-based) whose first row starts at top. Every cell is one pixel wider and
// higher than its pitch, so the borders of neighbours overlap. Month: Monday to Friday in columns 1
// to 5, Saturday in the upper and Sunday in the lower half of column 6. Week: Monday, Wednesday and
// Friday on the left, Tuesday and Thursday on the right, the weekend halves under Thursday.
[[nodiscard]] QRect monthCellRect(const Metrics& m, const DayGrid& grid, int top, int k);
[[nodiscard]] QRect weekCellRect(const Metrics& m, const DayGrid& grid, int top, int k);

// The days a view shows: from a Monday, count days (Monday to Sunday).
struct ShownDays {
    QDate start;
    int count = 0;
};
// The whole weeks that hold the month of day (28, 35 or 42 days).
[[nodiscard]] ShownDays monthDays(const QDate& day);
// The Monday to Sunday week of day.
[[nodiscard]] ShownDays weekDays(const QDate& day);

// A background colour one step darker: each channel 32 lower, not below 0. A system colour (a
// negative value) dims to black.
[[nodiscard]] quint32 dimmedColor(quint32 color);

} // namespace qv::calendar::layout
