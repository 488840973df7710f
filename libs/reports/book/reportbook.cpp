// Every put validates first and changes the sheet only when all its arguments hold, so a refused
// call leaves the book as it was. Handles come from one counter and a table of live books; they are
// never reused while the program runs, so a stale handle cannot name another book.
#include "reportbook.h"

#include "bookerrors.h"
#include "bookfilewriter.h"
#include "bookpainter.h"
#include "booktemplate.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace qv::reports {

namespace {

// The table is built at the first call, so a book created while other statics are still being set
// up finds it ready. It does not own the books: each enters itself in its constructor and leaves
// in its destructor.
QHash<qint32, ReportBook*>& liveBooks()
{
    static QHash<qint32, ReportBook*> s_books;
    return s_books;
}

qint32 s_nextHandle = 0x5100;

// Rows and columns count from 1, and both limits are themselves allowed. Callers that have only a
// row or only a column pass 1 for the other.
Status checkCell(qint32 row, qint32 col)
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns)
        return bookError(BookError::CellOutside, {QString::number(row), QString::number(col)});
    return {};
}

Status checkRange(const CellRange& r)
{
    if (!r.isValid())
        return bookError(BookError::BadRange, {QString::number(r.row1), QString::number(r.col1),
                                               QString::number(r.row2), QString::number(r.col2)});
    return {};
}

Status badValue(const QString& value, const char* what)
{
    return bookError(BookError::BadValue, {value, QString::fromLatin1(what)});
}

} // namespace

// A new book starts with one sheet, so the calls that work on the current sheet have one from the
// beginning. The handle is taken from the counter before the book is entered under it.
ReportBook::ReportBook(QObject* parent) : QObject(parent), m_handle(s_nextHandle++)
{
    m_sheets.push_back(std::make_unique<BookSheet>(QStringLiteral("Sheet1")));
    liveBooks().insert(m_handle, this);
}

ReportBook::~ReportBook()
{
    liveBooks().remove(m_handle);
}

// The pointer is borrowed and good only while that book lives. An unknown handle, or that of a
// destroyed book, gives nullptr, which CopyRange turns into an error.
const ReportBook* ReportBook::fromHandle(qint32 handle)
{
    return liveBooks().value(handle, nullptr);
}

QString ReportBook::CellText(qint32 row, qint32 col) const
{
    return currentSheet().text(row, col);
}

Status ReportBook::setCellText(qint32 row, qint32 col, const QString& text)
{
    if (Status s = checkCell(row, col); !s)
        return s;
    sheet().setText(row, col, text);
    emit changed();
    return {};
}

Status ReportBook::setCellNumber(qint32 row, qint32 col, const QString& text, double value,
                                 const QString& numberFormat)
{
    if (Status s = checkCell(row, col); !s)
        return s;
    // Infinity and NaN cannot be kept as a number, so the cell takes the text alone; setCellText
    // then sends the signal.
    if (!std::isfinite(value))
        return setCellText(row, col, text);
    sheet().setNumber(row, col, text, value, numberFormat);
    emit changed();
    return {};
}

// The sign stands in quotes so that a number format takes it as literal text: the sign kr gives
// "kr"#,##0.00, and an empty sign leaves the plain format.
QString ReportBook::amountFormatCode(const QString& sign)
{
    if (sign.isEmpty())
        return QStringLiteral("#,##0.00");
    // A quote cannot stand inside the quoted text; no currency sign has one.
    QString quoted = sign;
    quoted.remove(u'"');
    return u'"' + quoted + QStringLiteral("\"#,##0.00");
}

// The column only ever grows, so calling this for one cell after another ends with the width of
// the longest text.
Status ReportBook::WidenColumnToText(qint32 row, qint32 col)
{
    if (Status s = checkCell(row, col); !s)
        return s;
    const BookSheet& sheet = currentSheet();
    const QString text = sheet.text(row, col);
    // The text of a merged cell has more than this one column to stand in, so it does not widen
    // it.
    if (text.isEmpty() || sheet.mergeAt(row, col))
        return {};
    // The painter draws a twip a pixel: the text's advance in twips, its padding both sides.
    const double need = QFontMetricsF(BookPainter::cellFont(sheet.style(row, col))).horizontalAdvance(text)
        + 2 * BookPainter::kPadX;
    // Whole twips, and units whose (rounded-down) twips still hold them.
    const qint64 twips = qint64(std::ceil(need));
    // The division rounds up, because turning units back into twips rounds down. Were a standard
    // character 120 twips, 1000 twips would need 2134 units; 2133 would give back only 999.
    const qint64 units = (twips * 256 + kStandardCharTwips - 1) / kStandardCharTwips;
    if (units <= sheet.columnWidth(col))
        return {};
    // The width stops at the maximum, so a very long text can still be wider than its column.
    return setColumnWidth(col, qint32(std::min<qint64>(units, kMaxColumnWidth)));
}

// Day 0 is 30 December 1899, the usual base of spreadsheet serials: 1 March 1900 gives 61, and
// dates before the base come out negative.
double ReportBook::daySerial(const QDate& date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

Status ReportBook::setCellDate(qint32 row, qint32 col, const QDate& date, const QString& text)
{
    // An invalid date has no serial, so the cell keeps just the text it was given.
    if (!date.isValid())
        return setCellText(row, col, text);
    return setCellNumber(row, col, text, daySerial(date), QStringLiteral("yyyy-mm-dd"));
}

qint32 ReportBook::RowHeight(qint32 row) const
{
    return currentSheet().rowHeight(row);
}

Status ReportBook::setRowHeight(qint32 row, qint32 twips)
{
    if (Status s = checkCell(row, 1); !s)
        return s;
    if (twips < 0 || twips > kMaxRowHeight)
        return badValue(QString::number(twips), "RowHeight");
    // Nothing changes and no signal goes out when the row already has this height as its own. A
    // row that merely shows the same height by default still goes on, so that it keeps the value
    // if the default differs later.
    if (row <= sheet().rowCount() && sheet().rowHeight(row) == twips && sheet().hasOwnRowHeight(row))
        return {};
    sheet().setRowHeight(row, twips);
    emit changed();
    return {};
}

qint32 ReportBook::ColumnWidth(qint32 col) const
{
    return currentSheet().columnWidth(col);
}

Status ReportBook::setColumnWidth(qint32 col, qint32 units)
{
    if (Status s = checkCell(1, col); !s)
        return s;
    if (units < 0 || units > kMaxColumnWidth)
        return badValue(QString::number(units), "ColumnWidth");
    // The same shortcut as for rows spares a signal for each column when CopyBookRange applies the
    // same template widths again and again.
    if (col <= sheet().columnCount() && sheet().columnWidth(col) == units && sheet().hasOwnColumnWidth(col))
        return {};
    sheet().setColumnWidth(col, units);
    emit changed();
    return {};
}

// The formatting calls have no range of their own and work on what is selected here. Selecting
// sends no changed signal, and a refused range leaves the former selection standing.
Status ReportBook::SelectRange(qint32 row1, qint32 col1, qint32 row2, qint32 col2)
{
    const CellRange r{row1, col1, row2, col2};
    if (Status s = checkRange(r); !s)
        return s;
    sheet().setSelection(r);
    return {};
}

CellRange ReportBook::Selection() const
{
    return currentSheet().selection();
}

Status ReportBook::formatSelection(const std::function<void(BookStyle&)>& change)
{
    const CellRange r = currentSheet().selection();
    // The product is taken in 64 bits, since rows times columns of a large selection can pass 32
    // bits. The limit is tested before any style is touched.
    const qint64 cells = qint64(r.rows()) * r.columns();
    if (cells > kMaxFormatCells)
        return bookError(BookError::TooManyCells, {QString::number(cells)});
    sheet().modifyStyles(r, change);
    emit changed();
    return {};
}

Status ReportBook::FillPattern(int pattern, quint32 foreground, quint32 background)
{
    if (pattern < 0 || pattern > kMaxFillPattern)
        return badValue(QString::number(pattern), "FillPattern");
    // Colours are 24-bit values. The error shows the offending one in hexadecimal, the foreground
    // first when both are too large.
    if (foreground > 0xFFFFFFu || background > 0xFFFFFFu)
        return badValue(QString::number(foreground > 0xFFFFFFu ? foreground : background, 16), "FillPattern");
    return formatSelection([&](BookStyle& s) {
        s.fillPattern = pattern;
        s.fillForeground = foreground;
        s.fillBackground = background;
    });
}

Status ReportBook::setFontColor(quint32 color)
{
    if (color > 0xFFFFFFu)
        return badValue(QString::number(color, 16), "FontColor");
    return formatSelection([&](BookStyle& s) { s.fontColor = color; });
}

quint32 ReportBook::FontColor() const
{
    // A selection can hold several colours; the answer is that of its top left cell. FontName
    // reads the same cell.
    const CellRange& r = currentSheet().selection();
    return currentSheet().style(r.row1, r.col1).fontColor;
}

Status ReportBook::setFontName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return badValue(name, "FontName");
    return formatSelection([&](BookStyle& s) { s.fontName = name; });
}

Status ReportBook::setSelectionTopBorder(LineStyle style, quint32 color)
{
    if (color > 0xFFFFFFu)
        return badValue(QString::number(color, 16), "BorderColor");
    return formatSelection([&](BookStyle& s) { s.setBorder(Side::Top, BookBorder{style, color}); });
}

QString ReportBook::FontName() const
{
    const CellRange& r = currentSheet().selection();
    return currentSheet().style(r.row1, r.col1).fontName;
}

Status ReportBook::AddPageBreak(qint32 row)
{
    if (Status s = checkCell(row, 1); !s)
        return s;
    sheet().addPageBreak(row);
    emit changed();
    return {};
}

// All checks come before the first write, so a refused copy leaves the destination unchanged.
// Cells and merges are copied, but row heights and column widths are not; CopyBookRange adds
// those.
Status ReportBook::CopyRange(qint32 row1, qint32 col1, qint32 row2, qint32 col2, qint32 sourceHandle,
                             qint32 srcRow1, qint32 srcCol1, qint32 srcRow2, qint32 srcCol2)
{
    const CellRange dst{row1, col1, row2, col2};
    const CellRange src{srcRow1, srcCol1, srcRow2, srcCol2};
    if (Status s = checkRange(dst); !s)
        return s;
    if (Status s = checkRange(src); !s)
        return s;
    // The source is not repeated or cut to fit, so both spans must agree. The loops below rely on
    // it.
    if (dst.rows() != src.rows() || dst.columns() != src.columns())
        return bookError(BookError::RangeSizes);
    const ReportBook* source = fromHandle(sourceHandle);
    if (!source)
        return bookError(BookError::UnknownHandle, {QString::number(sourceHandle)});
    // The source is whatever sheet is current in that book, so its owner must have chosen the
    // right one before the call. The handle may also name this very book.
    const BookSheet& from = source->currentSheet();
    BookSheet& to = sheet();

    // The merges are collected before any are removed: on a single sheet the next step could
    // delete the very ones to be copied.
    std::vector<CellRange> merges;
    for (const CellRange& m : from.mergesIntersecting(src)) {
        // A merge that reaches outside the source range is not carried over. The others move by
        // the offset between the ranges: copying rows 3 to 6 to row 20 adds 17, so a merge in row
        // 4 lands in row 21.
        if (m.isInside(src))
            merges.push_back(m.translated(dst.row1 - src.row1, dst.col1 - src.col1));
    }
    // Old merges touching the destination go before the new ones are added, so the two cannot
    // overlap.
    to.removeMergesIntersecting(dst);
    // The sheets are compared by address. Two different sheets share no cells, so each cell can be
    // copied directly without a buffer.
    if (&from != &to) {
        for (qint32 r = 0; r < src.rows(); ++r) {
            to.reserveRow(dst.row1 + r, dst.col2);
            for (qint32 c = 0; c < src.columns(); ++c) {
                const BookCell* cell = from.cellAt(src.row1 + r, src.col1 + c);
                // A missing source cell is written as an empty one, so that old content in the
                // destination does not show through.
                to.setCell(dst.row1 + r, dst.col1 + c, cell ? *cell : BookCell{});
            }
        }
    } else {
        // Within one sheet the source may overlap the destination: read it all before writing.
        std::vector<BookCell> cells;
        cells.reserve(std::size_t(qint64(src.rows()) * src.columns()));
        for (qint32 r = src.row1; r <= src.row2; ++r) {
            for (qint32 c = src.col1; c <= src.col2; ++c) {
                const BookCell* cell = from.cellAt(r, c);
                cells.push_back(cell ? *cell : BookCell{});
            }
        }
        // The buffer was filled row by row and is emptied in the same order. As the spans are
        // equal, the iterator ends exactly at its end, and each cell can be moved out since it is
        // used once.
        auto it = cells.begin();
        for (qint32 r = dst.row1; r <= dst.row2; ++r) {
            for (qint32 c = dst.col1; c <= dst.col2; ++c)
                to.setCell(r, c, std::move(*it++));
        }
    }
    for (const CellRange& m : merges)
        to.addMerge(m);
    // One signal covers the whole copy, so listeners see the cells and merges together.
    emit changed();
    return {};
}

Status ReportBook::setSheet(int number)
{
    if (number < 1 || number > SheetCount())
        return bookError(BookError::NoSheet, {QString::number(number)});
    // Callers count sheets from 1, while m_current is an index from 0.
    m_current = number - 1;
    emit changed();
    return {};
}

Status ReportBook::InsertSheets(int position, int count)
{
    // One past the last sheet is allowed and appends.
    if (position < 1 || position > SheetCount() + 1)
        return bookError(BookError::NoSheet, {QString::number(position)});
    // The free places are compared with count, as adding a huge count to SheetCount() could
    // overflow.
    if (count < 0 || count > kMaxSheets - SheetCount())
        return badValue(QString::number(count), "InsertSheets");
    for (int i = 0; i < count; ++i) {
        // Adding i places each new sheet behind the one before it, so their names run in order:
        // two sheets at position 2 become Sheet2 and Sheet3.
        m_sheets.insert(m_sheets.begin() + position - 1 + i,
                        std::make_unique<BookSheet>(QStringLiteral("Sheet%1").arg(position + i)));
    }
    // The current sheet stays the same sheet.
    if (m_current >= position - 1)
        m_current += count;
    emit changed();
    return {};
}

qint32 ReportBook::RowCount() const
{
    return currentSheet().rowCount();
}

Status ReportBook::setRowCount(qint32 rows)
{
    if (rows < 0 || rows > kMaxRows)
        return badValue(QString::number(rows), "RowCount");
    sheet().setRowCount(rows);
    emit changed();
    return {};
}

qint32 ReportBook::ColumnCount() const
{
    return currentSheet().columnCount();
}

Status ReportBook::setColumnCount(qint32 columns)
{
    if (columns < 0 || columns > kMaxColumns)
        return badValue(QString::number(columns), "ColumnCount");
    sheet().setColumnCount(columns);
    emit changed();
    return {};
}

int ReportBook::Zoom() const
{
    return currentSheet().zoom();
}

Status ReportBook::setZoom(double percent)
{
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // as well. The limits apply to the value before it is rounded to a whole percent.
    if (!(percent >= kMinZoom && percent <= kMaxZoom))
        return badValue(QString::number(percent), "Zoom");
    sheet().setZoom(int(std::lround(percent)));
    emit changed();
    return {};
}

Status ReportBook::SetActiveCell(qint32 row, qint32 col)
{
    if (Status s = checkCell(row, col); !s)
        return s;
    sheet().setActiveCell(row, col);
    return {};
}

qint32 ReportBook::ActiveRow() const
{
    // The active cell is stored as a point with the column in x and the row in y.
    return currentSheet().activeCell().y();
}

qint32 ReportBook::ActiveColumn() const
{
    return currentSheet().activeCell().x();
}

// The book only asks; bringing the cell into sight is up to whoever is connected to the signal.
void ReportBook::ShowActiveCell()
{
    emit showActiveCellRequested();
}

// With keepLarger a row can only grow: if the text needs 300 and the row has 400, it stays at 400;
// without it the row shrinks to 300.
Status ReportBook::AutoFitRowHeights(qint32 row1, qint32 col1, qint32 row2, qint32 col2, bool keepLarger)
{
    const CellRange r{row1, col1, row2, col2};
    if (Status s = checkRange(r); !s)
        return s;
    BookSheet& sh = sheet();
    // Callers may pass a range far larger than the content. Stopping at the used rows here, and at
    // the last cell of each row below, keeps the loops short.
    const qint32 lastRow = std::min(row2, sh.rowCount());
    for (qint32 row = row1; row <= lastRow; ++row) {
        qint64 needed = 0;
        const qint32 lastCol = std::min(col2, sh.lastCellColumn(row));
        for (qint32 col = col1; col <= lastCol; ++col) {
            const BookCell* cell = sh.cellAt(row, col);
            if (!cell || cell->text.isEmpty())
                continue;
            qint64 width = columnWidthTwips(sh.columnWidth(col));
            if (const auto m = sh.mergeAt(row, col)) {
                // A merge over several rows shares its height out; only a one-row merge sizes its row.
                if (m->rows() > 1 || m->col1 != col)
                    continue;
                // The text has the whole width of the merge, including columns beyond col2, so the
                // sum starts again from its first column.
                width = 0;
                for (qint32 c = m->col1; c <= m->col2; ++c)
                    width += columnWidthTwips(sh.columnWidth(c));
            }
            needed = std::max(needed, BookPainter::textHeightTwips(sh.style(row, col), cell->text, width));
        }
        // A row without text to measure keeps its height and does not collapse to 0.
        if (needed == 0)
            continue;
        const qint32 h = qint32(std::min<qint64>(needed, kMaxRowHeight));
        // The height goes straight to the sheet, not through the book's own setter, so the whole
        // range sends one changed signal at the end.
        if (!keepLarger || h > sh.rowHeight(row))
            sh.setRowHeight(row, h);
    }
    emit changed();
    return {};
}

BookPageSetup ReportBook::PageSetup() const
{
    return currentSheet().pageSetup();
}

Status ReportBook::ApplyPageSetup(const BookPageSetup& setup)
{
    if (!isKnownPaperSize(setup.PaperSize))
        return badValue(QString::number(setup.PaperSize), "PaperSize");
    // An enum variable can hold any number cast into it, so the two known values are tested by
    // name.
    if (setup.orientation != Orientation::Portrait && setup.orientation != Orientation::Landscape)
        return badValue(QString::number(int(setup.orientation)), "Orientation");
    // All four margins are tested before the sheet takes any part of the setup, so it is applied
    // as a whole or not at all.
    for (qint32 m : {setup.marginLeft, setup.marginRight, setup.marginTop, setup.marginBottom}) {
        if (m < 0 || m > 14400)
            return badValue(QString::number(m), "Margin");
    }
    sheet().setPageSetup(setup);
    emit changed();
    return {};
}

Status ReportBook::ReadBookFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return bookError(BookError::FileUnreadable, {path, file.errorString()});
    if (file.size() > kMaxBookFileBytes)
        return bookError(BookError::FileUnreadable, {path, bookText(107, {QString::number(kMaxBookFileBytes)})});
    // The read has its own limit because the file may grow after the size was asked; memory use
    // stays bounded either way.
    const QByteArray content = file.read(kMaxBookFileBytes + 1);
    // A read that breaks off still returns the bytes it got, so the error state must be asked, or
    // a cut-off file would be parsed as a whole one.
    if (file.error() != QFileDevice::NoError)
        return bookError(BookError::FileUnreadable, {path, file.errorString()});
    return readBookText(content, path);
}

Status ReportBook::readBookText(const QByteArray& content, const QString& name)
{
    // The content is parsed completely before the book is touched, so a faulty file leaves the old
    // sheets in place.
    auto parsed = parseBookText(content, name);
    if (!parsed)
        return parsed.error();
    m_sheets = std::move(*parsed.value());
    // The old index could lie past the end of the new list. The old sheets are destroyed by the
    // assignment above, so references to them must not be kept across this call; the book's handle
    // stays the same.
    m_current = 0;
    emit changed();
    return {};
}

Status ReportBook::WriteFile(const QString& path, int type) const
{
    return writeBookFile(*this, path, type);
}

} // namespace qv::reports
