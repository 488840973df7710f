// Which part of the data the grid body shows: the displayed columns in display order, how many
// record rows fit and which record is first, and the settings of both scroll bars. The rules are
// functions of the layout measures that the painting supplies (heights and widths in twips), so
// they hold whatever draws the grid.
#pragma once

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "gridlayoutstate.h"

#include "clsrecordset.h"
#include "result.h"

namespace qv::grid {

// Renumbers every title's Order 1..n by an exchange sort on Order (not stable: titles A, B, C with
// orders 2, 2, 1 become 3, 2, 1) and rebuilds DisplayColumns from the visible titles in that order.
// Without a data source, or with no visible title, DisplayColumns is emptied and no Order changes.
void SortDisplayColumns(GridLayoutState& state, const ClsGridTitles& titles, bool hasDataSource);

// Whether the grid has a command bar: some user command goes there (style 1 or 2).
[[nodiscard]] bool hasCommandBar(const ClsGridUserCommands& commands);

// The measures the record rows are fitted by (twips; py the vertical twips per pixel).
struct RowMeasures {
    qint32 controlHeight = 0;
    qint32 captionBand = 0;       // height of the caption band
    qint32 headerText = 0;        // one line of the header font
    qint32 horizontalBar = 0;
    qint32 userCommandButton = 0; // counted only with a command bar
    qint32 rowText = 0;           // one line of the cell font
    qint32 captionBorderWidth = 0;
    qint32 py = 15;
    bool commandBar = false;
    bool enableSum = false;       // the sum row takes two rows' room
};

// Rows that fit: Int((height - fixed part) / row pitch), rounded down; two fewer with the sum row.
// A row pitch of 0 or less is an error (11).
[[nodiscard]] qv::Result<qint32> rowsThatFit(const RowMeasures& measures);

// Sets ShownRowCount, TopRow (the current record always visible, the last record ending the last
// row) and the vertical bar (Max = Rows, LargeChange = rows that fit, Value = the current record),
// for fit rows. Query mode shows one row. Nothing without a data source.
void setupVslRow(GridLayoutState& state, datasource::ClsRecordset* dataSource, qint32 fit);

// What the vertical bar does when its value changes: the record at value becomes the one selected
// row (under single selection) and the current record.
void vslRowChanged(datasource::ClsRecordset& dataSource, qint32 value);

// The measures the columns are fitted by (twips; px the horizontal twips per pixel).
struct ColumnMeasures {
    qint32 headerHeight = 0; // height of the corner cell, also the width of the row-marker column
    qint32 surfaceWidth = 0;
    qint32 px = 15;
};

// Sets the horizontal bar: disabled without a data source, fields or displayed columns; otherwise
// Min 1, Max the larger of FirstColumn and the first place from which all later columns fit, Value
// FirstColumn. A displayed column without a title shows the grid's box "Setup_Hsl_Col".
void setupHslCol(GridLayoutState& state, datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                 const ColumnMeasures& measures);

} // namespace qv::grid
