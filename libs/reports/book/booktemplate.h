// Reading the report book file: our own line-based text format for a book's sheets, cells, styles,
// merged ranges, widths, heights, page breaks and page setup: style books and report templates
// (".vts") are UTF-8 text, since a binary spreadsheet cannot be checked or diffed. The reader is
// strict and bounded: the file size, the line length, the number of sheets and every number are
// checked, and a fault names its line; anything else (a binary spreadsheet too) is refused by name.
//
// The first line is exactly "QVBOOK 1"; blank lines and lines starting with # are skipped. Each
// further line is a keyword and its arguments separated by blanks; texts are in double quotes with
// \", \\, \n and \t escapes:
//     style NAME PROPERTIES...        a named style for the lines after it (any sheet)
//     sheet "name"                    starts a sheet; the lines below (but style) belong to it
//     standard-width UNITS            columns without a width of their own (1/256 character)
//     standard-height TWIPS           rows without a height of their own
//     width COL|FIRST-LAST UNITS      height ROW|FIRST-LAST TWIPS
//     cell ROW COL "text" [STYLE]     format ROW1 COL1 ROW2 COL2 STYLE (at most 4,194,304 cells)
//     merge ROW1 COL1 ROW2 COL2       merged ranges may not overlap
//     break ROW                       a printed page begins at ROW
//     rows N, columns N               the sheet's extent is at least that
//     page paper 1|5|8|9|11|13 orientation portrait|landscape margins L T R B (twips)
//          header "codes" footer "codes"
//     zoom 10..400
// Style properties: font "name", size 1..409, bold, italic, underline, color 0xBBGGRR, fill PATTERN
// (0 none, 1 solid, 2..18) FOREGROUND BACKGROUND, align general|left|center|right, valign
// top|center|bottom, wrap, border left|top|right|bottom|all none|thin|medium|dashed|dotted|thick|double
// COLOUR. A style starts from Arial 10, black, no fill, general and bottom alignment, no borders.
// Complete examples: tests/data/stylebook.en.vts and stylebook.zh.vts.
#pragma once

#include "booksheet.h"
#include "result.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace qv::reports {

inline constexpr qsizetype kMaxBookFileBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxBookLineChars = 65536;

using BookSheets = std::vector<std::unique_ptr<BookSheet>>;

// The sheets of a book file's content; name stands for the file in messages.
[[nodiscard]] Result<std::shared_ptr<BookSheets>> parseBookText(const QByteArray& content, const QString& name);

} // namespace qv::reports
