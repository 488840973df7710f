// What one grid keeps about the part of its data it shows: the displayed columns in display order,
// the first shown column and record, how many of each are laid out, the current column, and the
// settings of its two scroll bars. The display order and the scroll-bar rules write it; the layout
// and painting read it and push the bar settings into the bars.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::grid {

// A scroll bar's settings. The range is 32-bit, so a bar reaches every record of a long list.
struct ScrollBarState {
    bool Enabled = false;
    qint32 Min = 1;
    qint32 Max = 1;
    qint32 Value = 1;
    qint32 LargeChange = 1;

    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

struct GridLayoutState {
    // Field names of the visible titles in display order; place k (from 1) is DisplayColumns[k - 1].
    QStringList DisplayColumns;
    qint32 FirstColumn = 1;      // place of the leftmost shown column; the horizontal bar's value
    qint32 ShownColumnCount = 0; // columns laid out from FirstColumn
    qint32 CurrentColumn = 1;    // place of the current cell's column
    qint32 TopRow = 1;           // record position (from 1) shown in the first row
    qint32 ShownRowCount = 0;    // record rows laid out; 1 in query mode
    qint16 EditorIndex = 0;      // the in-cell editor in use: 0 one line, 1 several
    bool HasFocus = false;
    ScrollBarState Vsl_Row;      // the vertical bar: records
    ScrollBarState Hsl_Col;      // the horizontal bar: columns

    // Whether the current cell's column is among the shown ones.
    [[nodiscard]] bool currentColumnShown() const
    {
        return FirstColumn <= CurrentColumn && CurrentColumn < FirstColumn + ShownColumnCount;
    }
};

} // namespace qv::grid
