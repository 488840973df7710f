// Writing a report book to a file: type 11 a spreadsheet workbook (.xlsx), type 9 an HTML page. Both
// carry every sheet with its texts, fonts, fills, alignment, wrapping, borders, merged ranges, column
// widths and row heights; the workbook also its row page breaks and page setup, the HTML page a
// printed page break before each page of the sheet's row breaks.
//
// An existing file is replaced only once the new one is complete, so a failed write leaves it as it was.
#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qv::reports {

class ReportBook;

enum class BookFileType { Html = 9, Workbook = 11 };

// OLE colour 0x00BBGGRR as the 0xRRGGBB of spreadsheet files and style sheets.
[[nodiscard]] constexpr quint32 oleToRgb(quint32 ole)
{
    return ((ole & 0xFFu) << 16) | (ole & 0xFF00u) | ((ole >> 16) & 0xFFu);
}

[[nodiscard]] Status writeBookFile(const ReportBook& book, const QString& path, int type);
[[nodiscard]] Status writeBookWorkbook(const ReportBook& book, const QString& path);
[[nodiscard]] Status writeBookHtml(const ReportBook& book, const QString& path);
// The HTML page of the book (UTF-8).
[[nodiscard]] QByteArray bookHtml(const ReportBook& book);

} // namespace qv::reports
