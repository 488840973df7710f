// A rectangle of cells, rows and columns counted from 1, both ends included. Rows and columns are
// 32-bit throughout the report book, so reports far past row 32,767 address their rows.
#pragma once

#include <QtGlobal>

namespace qv::reports {

// The largest sheet the book keeps: a row and column count that spreadsheet files can also hold.
inline constexpr qint32 kMaxRows = 1048576;
inline constexpr qint32 kMaxColumns = 16384;
inline constexpr int kMaxSheets = 256;
// One format changes at most this many cells (a guard against formatting a whole sheet).
inline constexpr qint64 kMaxFormatCells = qint64(1) << 22;

struct CellRange {
    qint32 row1 = 1;
    qint32 col1 = 1;
    qint32 row2 = 1;
    qint32 col2 = 1;

    [[nodiscard]] qint32 rows() const { return row2 - row1 + 1; }
    [[nodiscard]] qint32 columns() const { return col2 - col1 + 1; }
    [[nodiscard]] bool contains(qint32 row, qint32 col) const
    {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    [[nodiscard]] bool intersects(const CellRange& o) const
    {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
    [[nodiscard]] bool isInside(const CellRange& o) const
    {
        return row1 >= o.row1 && row2 <= o.row2 && col1 >= o.col1 && col2 <= o.col2;
    }
    // Ordered, non-empty and within the largest sheet.
    [[nodiscard]] bool isValid() const
    {
        return row1 >= 1 && col1 >= 1 && row1 <= row2 && col1 <= col2 && row2 <= kMaxRows && col2 <= kMaxColumns;
    }
    [[nodiscard]] CellRange translated(qint32 dRows, qint32 dCols) const
    {
        return {row1 + dRows, col1 + dCols, row2 + dRows, col2 + dCols};
    }

    friend bool operator==(const CellRange&, const CellRange&) = default;
};

} // namespace qv::reports
