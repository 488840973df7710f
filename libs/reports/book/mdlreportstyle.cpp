// Solid fills (pattern 1) show the foreground colour; the background 240 is passed as the painters
// always pass it and does not show.
#include "mdlreportstyle.h"

#include <optional>

namespace qv::reports::mdlReportStyle {

namespace {

constexpr quint32 kPatternBackground = 240;

// The order is fixed, as FillPattern and setFontColor work on the current selection. If
// SelectRange fails, the old selection is still in place, and going on would paint that range
// instead. Without a text colour the font colour is left alone.
Status paint(ReportBook& book, qint32 row1, qint32 col1, qint32 row2, qint32 col2, quint32 fill,
             std::optional<quint32> text)
{
    if (Status s = book.SelectRange(row1, col1, row2, col2); !s)
        return s;
    // The steps are not undone together: when the font colour is refused afterwards, the new fill
    // stays on the range and the caller gets the error.
    if (Status s = book.FillPattern(1, fill, kPatternBackground); !s)
        return s;
    if (text)
        return book.setFontColor(*text);
    return {};
}

} // namespace

Status PaintTitleRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1, qint32 row2, qint32 col2)
{
    return paint(book, row1, col1, row2, col2, state.colours.TitleBackColor, state.colours.TitleTextColor);
}

Status PaintBarRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1, qint32 row2, qint32 col2)
{
    return paint(book, row1, col1, row2, col2, state.colours.BarBackColor, state.colours.BarTextColor);
}

Status PaintGridRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1, qint32 row2, qint32 col2)
{
    // No text colour is passed, so text in the range keeps the colour it had.
    return paint(book, row1, col1, row2, col2, state.colours.GridBackColor, std::nullopt);
}

Status PaintBandRange(const ReportState& state, ReportBook& book, qint32 row1, qint32 col1, qint32 row2, qint32 col2)
{
    return paint(book, row1, col1, row2, col2, state.colours.BandBackColor, std::nullopt);
}

} // namespace qv::reports::mdlReportStyle
