// Merges are indexed by their first row: a lookup scans the rows from (first row - tallest merge) on,
// so appending rows to a long report never walks all the merges written before.
#include "booksheet.h"

#include <QHash>

#include <algorithm>

namespace qv::reports {

// Only ever enlarges the counts; passing 0 for one of them leaves it as it is.
void BookSheet::grow(qint32 row, qint32 col)
{
    m_rowCount = std::max(m_rowCount, row);
    m_columnCount = std::max(m_columnCount, col);
}

// Shrinking discards the cells, heights and breaks past the new end, so rows added again later
// start empty and at the default height. Growing only raises the count and stores nothing.
void BookSheet::setRowCount(qint32 rows)
{
    rows = std::max(rows, 0);
    if (rows < m_rowCount) {
        if (qsizetype(m_rows.size()) > rows)
            m_rows.resize(std::size_t(rows));
        if (qsizetype(m_heights.size()) > rows)
            m_heights.resize(std::size_t(rows));
        // A break at the last remaining row stays; only those after it go.
        m_pageBreaks.erase(m_pageBreaks.upper_bound(rows), m_pageBreaks.end());
        // A merge that crosses the new end is removed whole, not shortened: cutting to 10 rows
        // drops a merge over rows 9 to 12.
        removeMergesIntersecting(CellRange{rows + 1, 1, kMaxRows, kMaxColumns});
    }
    m_rowCount = rows;
}

// The counterpart of setRowCount. Rows are stored with different lengths, so each one is cut only
// if it is longer than the new count.
void BookSheet::setColumnCount(qint32 columns)
{
    columns = std::max(columns, 0);
    if (columns < m_columnCount) {
        for (auto& r : m_rows) {
            if (qsizetype(r.size()) > columns)
                r.resize(std::size_t(columns));
        }
        if (qsizetype(m_widths.size()) > columns)
            m_widths.resize(std::size_t(columns));
        removeMergesIntersecting(CellRange{1, columns + 1, kMaxRows, kMaxColumns});
    }
    m_columnCount = columns;
}

// Null means that nothing was ever stored there, which is normal even inside the sheet's row and
// column counts. The pointer goes stale once the row or the list of rows is resized.
const BookCell* BookSheet::cellAt(qint32 row, qint32 col) const
{
    if (row < 1 || col < 1 || row > qint32(m_rows.size()))
        return nullptr;
    const auto& r = m_rows[std::size_t(row - 1)];
    if (col > qint32(r.size()))
        return nullptr;
    return &r[std::size_t(col - 1)];
}

QString BookSheet::text(qint32 row, qint32 col) const
{
    const BookCell* c = cellAt(row, col);
    return c ? c->text : QString();
}

// The reference belongs to the cell's shared style, so don't hold it across a change to that cell.
const BookStyle& BookSheet::style(qint32 row, qint32 col) const
{
    const BookCell* c = cellAt(row, col);
    return c && c->style ? *c->style : defaultBookStyle();
}

std::shared_ptr<const BookStyle> BookSheet::styleRef(qint32 row, qint32 col) const
{
    const BookCell* c = cellAt(row, col);
    return c ? c->style : nullptr;
}

// Creates the cell if needed, along with the empty cells before it, and raises the counts. Row and
// column must be at least 1, as they aren't checked. Use the reference before the next call, which
// may move the cells.
BookCell& BookSheet::cellRef(qint32 row, qint32 col)
{
    if (qint32(m_rows.size()) < row)
        m_rows.resize(std::size_t(row));
    auto& r = m_rows[std::size_t(row - 1)];
    if (qint32(r.size()) < col)
        r.resize(std::size_t(col));
    grow(row, col);
    return r[std::size_t(col - 1)];
}

// Drops the number and its format, so that an earlier value can't remain behind the new text. The
// style stays.
void BookSheet::setText(qint32 row, qint32 col, const QString& text)
{
    BookCell& cell = cellRef(row, col);
    cell.text = text;
    cell.number.reset();
    cell.numberFormat.clear();
}

void BookSheet::setNumber(qint32 row, qint32 col, const QString& text, double value, const QString& numberFormat)
{
    BookCell& cell = cellRef(row, col);
    cell.text = text;
    cell.number = value;
    cell.numberFormat = numberFormat;
}

void BookSheet::setStyle(qint32 row, qint32 col, std::shared_ptr<const BookStyle> style)
{
    // The default look is kept as "no style", so equal cells compare and copy alike.
    if (style && *style == defaultBookStyle())
        style.reset();
    cellRef(row, col).style = std::move(style);
}

void BookSheet::setCell(qint32 row, qint32 col, BookCell cell)
{
    if (cell.style && *cell.style == defaultBookStyle())
        cell.style.reset();
    cellRef(row, col) = std::move(cell);
}

// change runs once for each distinct style object, and the cells that shared the old style share
// the new one. It should therefore depend only on the style it is given. Every cell of the range
// is created, so the sheet may grow.
void BookSheet::modifyStyles(const CellRange& range, const std::function<void(BookStyle&)>& change)
{
    QHash<const BookStyle*, std::shared_ptr<const BookStyle>> changed;
    for (qint32 row = range.row1; row <= range.row2; ++row) {
        for (qint32 col = range.col1; col <= range.col2; ++col) {
            BookCell& cell = cellRef(row, col);
            const BookStyle* old = cell.style.get();
            // Cells without a style have a null pointer here, which serves as the key for the
            // default look.
            auto it = changed.find(old);
            if (it == changed.end()) {
                BookStyle s = old ? *old : defaultBookStyle();
                change(s);
                std::shared_ptr<const BookStyle> made;
                if (!(s == defaultBookStyle()))
                    made = std::make_shared<const BookStyle>(std::move(s));
                it = changed.insert(old, made);
            }
            cell.style = it.value();
        }
    }
}

// Sets aside capacity only: lastCellColumn and the row and column counts stay as they were.
void BookSheet::reserveRow(qint32 row, qint32 columns)
{
    if (qint32(m_rows.size()) < row)
        m_rows.resize(std::size_t(row));
    m_rows[std::size_t(row - 1)].reserve(std::size_t(columns));
}

// Counts stored cells, with or without text, and gives 0 for a row that has none.
qint32 BookSheet::lastCellColumn(qint32 row) const
{
    if (row < 1 || row > qint32(m_rows.size()))
        return 0;
    return qint32(m_rows[std::size_t(row - 1)].size());
}

// A negative entry means "not set" and gives the default, while 0 is a real height.
qint32 BookSheet::rowHeight(qint32 row) const
{
    if (row >= 1 && row <= qint32(m_heights.size())) {
        const qint32 h = m_heights[std::size_t(row - 1)];
        if (h >= 0)
            return h;
    }
    return m_defaultRowHeight;
}

void BookSheet::setRowHeight(qint32 row, qint32 twips)
{
    // Rows skipped on the way are filled with -1 and so keep following the default height.
    if (qint32(m_heights.size()) < row)
        m_heights.resize(std::size_t(row), -1);
    m_heights[std::size_t(row - 1)] = twips;
    grow(row, 0);
}

// Follows the same rule as rowHeight, but the result is in column units, which the painter
// converts to twips.
qint32 BookSheet::columnWidth(qint32 col) const
{
    if (col >= 1 && col <= qint32(m_widths.size())) {
        const qint32 w = m_widths[std::size_t(col - 1)];
        if (w >= 0)
            return w;
    }
    return m_defaultColumnWidth;
}

void BookSheet::setColumnWidth(qint32 col, qint32 units)
{
    if (qint32(m_widths.size()) < col)
        m_widths.resize(std::size_t(col), -1);
    m_widths[std::size_t(col - 1)] = units;
    grow(0, col);
}

void BookSheet::addMerge(const CellRange& range)
{
    // Merges that overlap the new one are removed first. This keeps merges apart from each other,
    // and mergeAt relies on it when it takes the first match.
    removeMergesIntersecting(range);
    m_merges[range.row1].push_back(range);
    m_tallestMerge = std::max(m_tallestMerge, range.rows());
    grow(range.row2, range.col2);
}

void BookSheet::removeMergesIntersecting(const CellRange& range)
{
    // With a tallest merge of 5 rows and a range from row 10, the search starts at row 6, the
    // earliest first row from which a merge can still reach row 10. The tallest height isn't
    // lowered when merges go, which only makes the search start earlier.
    auto it = m_merges.lower_bound(std::max(1, range.row1 - m_tallestMerge + 1));
    while (it != m_merges.end() && it->first <= range.row2) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const CellRange& m) { return m.intersects(range); }),
                   list.end());
        // Rows left without merges are taken out of the map, and erase returns the next entry to
        // go on with.
        it = list.empty() ? m_merges.erase(it) : std::next(it);
    }
}

std::vector<CellRange> BookSheet::mergesIntersecting(const CellRange& range) const
{
    std::vector<CellRange> out;
    for (auto it = m_merges.lower_bound(std::max(1, range.row1 - m_tallestMerge + 1));
         it != m_merges.end() && it->first <= range.row2; ++it) {
        for (const CellRange& m : it->second) {
            if (m.intersects(range))
                out.push_back(m);
        }
    }
    return out;
}

std::optional<CellRange> BookSheet::mergeAt(qint32 row, qint32 col) const
{
    const auto found = mergesIntersecting(CellRange{row, col, row, col});
    if (found.empty())
        return std::nullopt;
    return found.front();
}

qsizetype BookSheet::mergeCount() const
{
    qsizetype n = 0;
    for (const auto& [row, list] : m_merges)
        n += qsizetype(list.size());
    return n;
}

} // namespace qv::reports
