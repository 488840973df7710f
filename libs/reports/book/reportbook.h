// ReportBook: the workbook behind every report window (style book, work book and display book). It
// offers the operations the report code calls, by their names: cell texts, row heights, column
// widths, the selection and its fill, font colour and font name, row page breaks, range copies
// between books named by handle, sheets, extents, zoom, the active cell, fitting row heights, page
// setup and reading a book file. Operations on cells act on the current sheet (Sheet).
//
// Bad arguments (a row 0, a range turned round, a zoom of 1000) answer an error and change nothing;
// getters answer the default for a cell outside the sheet. The book lives on the user-interface
// thread; its handle is valid while it lives.
#pragma once

#include "bookpagesetup.h"
#include "bookrange.h"
#include "booksheet.h"
#include "result.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace qv::reports {

inline constexpr int kMinZoom = 10;
inline constexpr int kMaxZoom = 400;

class ReportBook : public QObject {
    Q_OBJECT
public:
    explicit ReportBook(QObject* parent = nullptr);
    ~ReportBook() override;

    // Cell text of the current sheet.
    [[nodiscard]] QString CellText(qint32 row, qint32 col) const;
    [[nodiscard]] Status setCellText(qint32 row, qint32 col, const QString& text);
    // A typed cell: text is what the report shows; a workbook gets value in numberFormat.
    [[nodiscard]] Status setCellNumber(qint32 row, qint32 col, const QString& text, double value,
                                       const QString& numberFormat);
    // A date shown as text, typed as a day in yyyy-mm-dd; an invalid date leaves the text alone.
    [[nodiscard]] Status setCellDate(qint32 row, qint32 col, const QDate& date, const QString& text);
    // Widens col (never narrows it) so that the text of (row, col) fits on one line in its font, as
    // it is shown and printed; a merged or empty cell changes nothing.
    [[nodiscard]] Status WidenColumnToText(qint32 row, qint32 col);
    // The workbook format of an amount in #,##0.00 after its currency sign (quoted literal text; none
    // when empty).
    [[nodiscard]] static QString amountFormatCode(const QString& sign);
    // The day serial of a workbook date (1899-12-30 is 0).
    [[nodiscard]] static double daySerial(const QDate& date);

    // Row height in twips (0 to 32767) and column width in 1/256 of a standard-font character
    // (0 to 65535).
    [[nodiscard]] qint32 RowHeight(qint32 row) const;
    [[nodiscard]] Status setRowHeight(qint32 row, qint32 twips);
    [[nodiscard]] qint32 ColumnWidth(qint32 col) const;
    [[nodiscard]] Status setColumnWidth(qint32 col, qint32 units);

    // The range that FillPattern, setFontColor and setFontName change.
    [[nodiscard]] Status SelectRange(qint32 row1, qint32 col1, qint32 row2, qint32 col2);
    [[nodiscard]] CellRange Selection() const;
    // Fill of the selection: pattern 0 (none) to 18, 1 solid; colours are OLE colour numbers.
    [[nodiscard]] Status FillPattern(int pattern, quint32 foreground, quint32 background);
    // Text colour and font of the selection; the getters answer those of its first cell.
    [[nodiscard]] Status setFontColor(quint32 color);
    [[nodiscard]] quint32 FontColor() const;
    [[nodiscard]] Status setFontName(const QString& name);
    [[nodiscard]] QString FontName() const;
    [[nodiscard]] Status setSelectionFontName(const QString& name) { return setFontName(name); }
    // The top border of every cell of the selection (a rule over a row); the other sides stay.
    [[nodiscard]] Status setSelectionTopBorder(LineStyle style, quint32 color);

    // A printed page starts at row.
    [[nodiscard]] Status AddPageBreak(qint32 row);
    [[nodiscard]] Status InsertRowPageBreak(qint32 row) { return AddPageBreak(row); }

    // The handle that names this book as the source of CopyRange.
    [[nodiscard]] qint32 BookHandle() const { return m_handle; }
    // Copies texts, styles and merged ranges of the source book's current sheet (named by handle;
    // this book's own handle copies within it) into the destination range of the current sheet.
    // Both ranges must be of one size; merges that lie wholly inside the source range are copied and
    // merges that touch the destination range are dropped first.
    [[nodiscard]] Status CopyRange(qint32 row1, qint32 col1, qint32 row2, qint32 col2, qint32 sourceHandle,
                                   qint32 srcRow1, qint32 srcCol1, qint32 srcRow2, qint32 srcCol2);

    // Sheets, numbered from 1.
    [[nodiscard]] int Sheet() const { return m_current + 1; }
    [[nodiscard]] Status setSheet(int number);
    [[nodiscard]] int SheetCount() const { return int(m_sheets.size()); }
    // Adds count empty sheets before sheet position (SheetCount() + 1 appends).
    [[nodiscard]] Status InsertSheets(int position, int count);

    // Extents of the current sheet; a put makes rows or columns up to it exist and drops what lies
    // beyond.
    [[nodiscard]] qint32 RowCount() const;
    [[nodiscard]] Status setRowCount(qint32 rows);
    [[nodiscard]] qint32 ColumnCount() const;
    [[nodiscard]] Status setColumnCount(qint32 columns);

    // Zoom of the current sheet in percent, 10 to 400; the getter answers the whole percent in force.
    [[nodiscard]] int Zoom() const;
    [[nodiscard]] Status setZoom(double percent);
    [[nodiscard]] int ViewScale() const { return Zoom(); }
    [[nodiscard]] Status setViewScale(double percent) { return setZoom(percent); }

    [[nodiscard]] Status SetActiveCell(qint32 row, qint32 col);
    [[nodiscard]] qint32 ActiveRow() const;
    [[nodiscard]] qint32 ActiveColumn() const;
    // Asks the views of the book to bring the active cell into view.
    void ShowActiveCell();

    // Rows row1 to row2 take the height their texts in columns col1 to col2 need (wrapped texts
    // over their column or merged width, in their fonts). keepLarger leaves rows that are higher
    // already as they are. Rows without text keep their height.
    [[nodiscard]] Status AutoFitRowHeights(qint32 row1, qint32 col1, qint32 row2, qint32 col2, bool keepLarger);
    [[nodiscard]] Status AutoFitRows(qint32 row1, qint32 col1, qint32 row2, qint32 col2, bool keepLarger)
    {
        return AutoFitRowHeights(row1, col1, row2, col2, keepLarger);
    }

    // Page setup of the current sheet: a copy to change, then applied.
    [[nodiscard]] BookPageSetup PageSetup() const;
    [[nodiscard]] Status ApplyPageSetup(const BookPageSetup& setup);

    // Replaces the whole book by the book file at path (the format of this folder's README); on any
    // fault the book stays as it was and the error says the file, the line and what is wrong.
    [[nodiscard]] Status ReadBookFile(const QString& path);
    // Writes the whole book to path: type 11 a spreadsheet workbook (.xlsx), 9 an HTML page
    // (bookfilewriter.h). An existing file is replaced only by a complete new one.
    [[nodiscard]] Status WriteFile(const QString& path, int type) const;
    // The same from the text of a book file; name stands for the file in messages.
    [[nodiscard]] Status readBookText(const QByteArray& content, const QString& name);

    // Read access for painting, printing and tests.
    [[nodiscard]] const BookSheet& currentSheet() const { return *m_sheets[std::size_t(m_current)]; }
    [[nodiscard]] const BookSheet& sheetAt(int number) const { return *m_sheets[std::size_t(number - 1)]; }

    // The live book with handle; null when none.
    [[nodiscard]] static const ReportBook* fromHandle(qint32 handle);

signals:
    // The content or the view state changed; views repaint.
    void changed();
    // ShowActiveCell was called.
    void showActiveCellRequested();

private:
    [[nodiscard]] BookSheet& sheet() { return *m_sheets[std::size_t(m_current)]; }
    [[nodiscard]] Status formatSelection(const std::function<void(BookStyle&)>& change);

    std::vector<std::unique_ptr<BookSheet>> m_sheets;
    int m_current = 0;
    qint32 m_handle = 0;
};

} // namespace qv::reports
