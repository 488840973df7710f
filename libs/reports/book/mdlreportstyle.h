// The report colours on a book's ranges: each painter selects the range (rows row1 to row2, columns
// col1 to col2) and fills it solid with one of the state's report colours; the title and bar painters
// also set the text colour. The layout routines paint the style book before they copy its template
// rows, so the colours travel with every copied row. The book's selection stays on the range.
#pragma once

#include "reportbook.h"
#include "reportstate.h"
#include "result.h"

namespace qv::reports::mdlReportStyle {

// Fill TitleBackColor, text TitleTextColor.
[[nodiscard]] Status PaintTitleRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1,
                                     qint32 row2, qint32 col2);
// Fill BarBackColor, text BarTextColor.
[[nodiscard]] Status PaintBarRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1,
                                   qint32 row2, qint32 col2);
// Fill GridBackColor; the text colour stays.
[[nodiscard]] Status PaintGridRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1,
                                    qint32 row2, qint32 col2);
// Fill BandBackColor; the text colour stays.
[[nodiscard]] Status PaintBandRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1,
                                    qint32 row2, qint32 col2);

} // namespace qv::reports::mdlReportStyle
