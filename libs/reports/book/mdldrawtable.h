// The drawing helpers every report window lays its books out with: appending template rows of the
// style book by style code and breaking pages when the rows outgrow the page height (heading, group
// header and column titles repeated on the new page), copying ranges with their widths and heights,
// adding up row heights, sizing a row for wrapped text, fitting the display book into its window at
// a zoom, filtering the keys of the zoom box and splitting file paths.
//
// The helpers marked "handled" report their own failures: the mouse pointer goes back to the
// default and a message box (through the message-box port) shows the error's description under its
// source; the helper then ends and its caller goes on.
#pragma once

#include "reportbook.h"
#include "reportstate.h"
#include "result.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace qv::reports {
class ReportView;
}

namespace qv::reports::mdlDrawTable {

// Handled. Copies the template rows of code from the style book (columns 1 to lastCol) to the work
// book at row, advances state.CurrentRow by the rows the code adds, then checks the page. Codes:
// "000" heading (style row 1, +1), "010" (3-6, +4), "020" (11-12, +2), "100"-"103" group header lines
// (2-5, +1), "110" column titles (6, +1), "111" subtotal (10, +1), "112" grand total (11-12, in place),
// "120"/"121" detail formats (7/8, in place), "999" separator (9, +1); any other code copies nothing.
void AppendStyledRow(ReportState& state, const QString& code, ReportBook& work, ReportBook& style, qint32 row,
                     qint32& lastCol);

// Handled. When the work book's rows from PageFirstRow to CurrentRow are higher than PageHeight: a
// page break at CurrentRow, which becomes PageFirstRow and joins PageBreaks, the heading "000" there,
// then by code: "120"/"121" the group header ("100"-"103" for report types 1 to 4, else "999"), "110"
// and the same detail format again, unless LastRecordWritten; "100" and "103" a "999"; "101" and "102"
// "999" and "103"; "110" "999" and "110". A page too low for the rows a break writes gets no further
// break while that break is written, so a page height below one heading cannot recurse without end.
void CheckPageBreak(ReportState& state, ReportBook& work, ReportBook& style, const QString& code, qint32& lastCol);

// Handled. CopyRange on dest with the nine values, then each destination column takes the width and
// each destination row the height of the source column or row at the same offset.
void CopyBookRange(ReportBook& dest, const ReportBook& source, qint32 row1, qint32 col1, qint32 row2, qint32 col2,
                   qint32 sourceHandle, qint32 srcRow1, qint32 srcCol1, qint32 srcRow2, qint32 srcCol2);

// Handled. Sum of the heights of rows first to last of the book's current sheet; 0 when last is
// below first.
[[nodiscard]] qint64 SumRowHeights(qint32 first, qint32 last, const ReportBook& book);

// Handled. Height for the text of cell (row, firstCol) wrapped over columns firstCol to lastCol:
// lines = characters / (column widths / 230, at least 1); lines x 180 + 100, or the row's height when
// that is greater. The last argument is not used.
[[nodiscard]] qint32 FitRowHeight(const ReportBook& book, qint32 row, qint32 firstCol, qint32 lastCol,
                                  double unused = 1);

// Handled. The largest of values[0] to values[size - 2], from 0 (the last element is not examined
// and negative values never win).
[[nodiscard]] qint32 GetMaxValue(const QList<qint32>& values);

// The display book's place in its window, in twips: a page of pageWidth x pageHeight pixels at zoom
// (10 more pixels each way when the zoom is not a multiple of 100), centred when the window's inner
// size (in twips) leaves room, else at Left 45 / Top 480 filling the window less 90 / 800 twips.
[[nodiscard]] QRect displayBookPlacement(QSize innerTwips, qint32 pageWidth, qint32 pageHeight, qint32 zoom,
                                         int twipsPerPixelX, int twipsPerPixelY);

// The display book's current sheet takes the work book's column widths, then the display book is
// placed in window by displayBookPlacement at the window's twips per pixel. Failures are answered.
[[nodiscard]] Status FitDisplayBook(QWidget& window, ReportView& display, const ReportBook& work, qint32& pageWidth,
                                    qint32& pageHeight, qint32& zoom);

// Columns 1 to the source's ColumnCount of dest take percent % of the source's widths, rounded to
// the nearest unit, halves to even. Failures are answered.
[[nodiscard]] Status ScaleColumnWidths(ReportBook& dest, const ReportBook& source, qint32 percent);

// keyCode when its character (compared without regard to case) is among allowed, or is backspace
// (8) and allowBackspace; otherwise beep() and 0.
[[nodiscard]] qint32 FilterKeyAscii(const QString& allowed, qint32 keyCode, bool allowBackspace,
                                    const std::function<void()>& beep = {});

// The file name part of path (after the last / or \), and the extension of that name without its
// dot; empty when there is none.
[[nodiscard]] QString GetFileTitle(const QString& path);
[[nodiscard]] QString GetFileExtension(const QString& path);

} // namespace qv::reports::mdlDrawTable
