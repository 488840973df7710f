// One sheet of a report book: cells (text and style), merged ranges, column widths in 1/256 of a
// standard-font character, row heights in twips, row page breaks, page setup and its view (zoom,
// selection, active cell). Rows are kept densely from row 1 to the last row that holds a cell and
// each row densely to its last cell, which suits reports: written top to bottom, a dozen or so columns.
// The sheet checks nothing: ReportBook validates coordinates and values before it calls in.
#pragma once

#include "bookpagesetup.h"
#include "bookrange.h"
#include "bookstyle.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace qv::reports {

// A cell shows its text on screen, in print and in HTML. An amount, a date or a percentage also keeps
// its value and the workbook number format that shows it (a date as its day serial, 1 = 1900-01-01),
// so a spreadsheet reads a number, not the text.
struct BookCell {
    QString text;
    std::shared_ptr<const BookStyle> style; // null: the default style
    std::optional<double> number;
    QString numberFormat;                   // workbook format code, e.g. #,##0.00 or yyyy-mm-dd

    [[nodiscard]] bool isBlank() const { return text.isEmpty() && !style && !number; }
};

// One character of the standard font is 7 pixels at 96 dpi, 105 twips; a column width of 256 units
// is that wide.
inline constexpr int kStandardCharTwips = 105;
inline constexpr qint32 kDefaultColumnWidth = 2304; // nine characters
inline constexpr qint32 kDefaultRowHeight = 255;    // twips
inline constexpr qint32 kMaxRowHeight = 32767;      // twips
inline constexpr qint32 kMaxColumnWidth = 65535;    // 1/256 character

// Twips of a column width in 1/256 of a standard-font character.
[[nodiscard]] constexpr qint64 columnWidthTwips(qint64 units) { return units * kStandardCharTwips / 256; }

class BookSheet {
public:
    explicit BookSheet(QString name = {}) : m_name(std::move(name)) {}

    [[nodiscard]] const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Extents: the last row and column of the sheet. Writing a cell, a height or a width beyond them
    // grows them; setting them lower drops whatever lies beyond.
    [[nodiscard]] qint32 rowCount() const { return m_rowCount; }
    [[nodiscard]] qint32 columnCount() const { return m_columnCount; }
    void setRowCount(qint32 rows);
    void setColumnCount(qint32 columns);

    // The cell, or null when it was never written.
    [[nodiscard]] const BookCell* cellAt(qint32 row, qint32 col) const;
    [[nodiscard]] QString text(qint32 row, qint32 col) const;
    [[nodiscard]] const BookStyle& style(qint32 row, qint32 col) const;
    [[nodiscard]] std::shared_ptr<const BookStyle> styleRef(qint32 row, qint32 col) const;
    // The text alone: a value the cell kept is dropped.
    void setText(qint32 row, qint32 col, const QString& text);
    // The text shown and the value with its workbook number format.
    void setNumber(qint32 row, qint32 col, const QString& text, double value, const QString& numberFormat);
    void setStyle(qint32 row, qint32 col, std::shared_ptr<const BookStyle> style);
    void setCell(qint32 row, qint32 col, BookCell cell);
    // Changes the style of every cell of range through change; cells of one look keep sharing one
    // style afterwards.
    void modifyStyles(const CellRange& range, const std::function<void(BookStyle&)>& change);
    // Makes room for columns cells in row (a hint; nothing is written).
    void reserveRow(qint32 row, qint32 columns);
    // The last column of row that holds a cell; 0 when none.
    [[nodiscard]] qint32 lastCellColumn(qint32 row) const;

    [[nodiscard]] qint32 rowHeight(qint32 row) const;
    void setRowHeight(qint32 row, qint32 twips);
    [[nodiscard]] qint32 columnWidth(qint32 col) const;
    // Whether the row or column has a size of its own (not the standard one).
    [[nodiscard]] bool hasOwnRowHeight(qint32 row) const
    {
        return row >= 1 && row <= qint32(m_heights.size()) && m_heights[std::size_t(row - 1)] >= 0;
    }
    [[nodiscard]] bool hasOwnColumnWidth(qint32 col) const
    {
        return col >= 1 && col <= qint32(m_widths.size()) && m_widths[std::size_t(col - 1)] >= 0;
    }
    void setColumnWidth(qint32 col, qint32 units);
    [[nodiscard]] qint32 defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(qint32 twips) { m_defaultRowHeight = twips; }
    [[nodiscard]] qint32 defaultColumnWidth() const { return m_defaultColumnWidth; }
    void setDefaultColumnWidth(qint32 units) { m_defaultColumnWidth = units; }

    // Merged ranges. addMerge drops the merges that the new one overlaps.
    void addMerge(const CellRange& range);
    void removeMergesIntersecting(const CellRange& range);
    [[nodiscard]] std::vector<CellRange> mergesIntersecting(const CellRange& range) const;
    [[nodiscard]] std::optional<CellRange> mergeAt(qint32 row, qint32 col) const;
    [[nodiscard]] qsizetype mergeCount() const;

    // Rows at which a printed page begins.
    void addPageBreak(qint32 row) { m_pageBreaks.insert(row); grow(row, 0); }
    void removePageBreak(qint32 row) { m_pageBreaks.erase(row); }
    [[nodiscard]] const std::set<qint32>& pageBreaks() const { return m_pageBreaks; }

    [[nodiscard]] const BookPageSetup& pageSetup() const { return m_pageSetup; }
    void setPageSetup(const BookPageSetup& setup) { m_pageSetup = setup; }

    // View state.
    [[nodiscard]] int zoom() const { return m_zoom; }
    void setZoom(int percent) { m_zoom = percent; }
    [[nodiscard]] const CellRange& selection() const { return m_selection; }
    void setSelection(const CellRange& range) { m_selection = range; }
    [[nodiscard]] QPoint activeCell() const { return m_activeCell; } // x column, y row
    void setActiveCell(qint32 row, qint32 col) { m_activeCell = QPoint(col, row); }

private:
    BookCell& cellRef(qint32 row, qint32 col);
    void grow(qint32 row, qint32 col);

    QString m_name;
    std::vector<std::vector<BookCell>> m_rows; // index row - 1
    std::vector<qint32> m_heights;             // index row - 1; -1: default
    std::vector<qint32> m_widths;              // index col - 1; -1: default
    std::map<qint32, std::vector<CellRange>> m_merges; // by first row
    qint32 m_tallestMerge = 1;                 // rows of the tallest merge ever added
    std::set<qint32> m_pageBreaks;
    BookPageSetup m_pageSetup;
    qint32 m_rowCount = 0;
    qint32 m_columnCount = 0;
    qint32 m_defaultRowHeight = kDefaultRowHeight;
    qint32 m_defaultColumnWidth = kDefaultColumnWidth;
    int m_zoom = 100;
    CellRange m_selection;
    QPoint m_activeCell{1, 1};
};

} // namespace qv::reports
