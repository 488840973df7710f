// Printing a report book: every sheet, cut into pages at its row breaks (and, where the rows between
// two breaks are taller than the paper, at the last row that fits), on the paper, orientation and
// margins of the sheet's page setup, with the header and footer codes expanded on every page. A sheet
// wider than the paper is scaled down to its width rather than cut off. The same code makes PDF files
// (a QPrinter with an output file).
#pragma once

#include "bookpagesetup.h"
#include "result.h"

#include <QDateTime>
#include <QString>

class QPrinter;

namespace qv::reports {

class ReportBook;

// One header or footer, split into its left, centre and right parts with the codes expanded: "&L",
// "&C", "&R" begin a part (text before any of them is centred), "&nn" sets the font size in points of
// the part, "&D" and "&T" give the date and time, "&P" the page number, "&N" the number of pages and
// "&&" one ampersand; other codes ("&B", "&I", ...) are dropped.
struct PageMarginText {
    QString left;
    QString center;
    QString right;
    double leftSize = 10;
    double centerSize = 10;
    double rightSize = 10;

    friend bool operator==(const PageMarginText&, const PageMarginText&) = default;
};

[[nodiscard]] PageMarginText expandMarginCodes(const QString& codes, int page, int pages, const QDateTime& when);

// The page size of a paper code (1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5, 13 B5); A4 for any other code.
[[nodiscard]] int qtPageSizeId(int paperCode);

// Prints the whole book on printer (its page layout is set from the book). when stands for the time of
// printing in "&D" and "&T".
[[nodiscard]] Status printBook(const ReportBook& book, QPrinter& printer, const QDateTime& when = QDateTime::currentDateTime());

} // namespace qv::reports
