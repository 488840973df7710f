// The report colours: each painter's fill and text colour, and colours travelling with template rows
// copied into the work book.
#include "bookfixture.h"
#include "mdldrawtable.h"
#include "mdlreportstyle.h"

#include <gtest/gtest.h>

namespace qv::reports {
namespace {

using namespace mdlReportStyle;

TEST(ReportColours, EachPainterFillsAndColoursItsRange)
{
    struct Case {
        const char* name;
        // The painters share one signature, so a plain function pointer lets a single loop run
        // them. The four numbers are first row, first column, last row and last column.
        Status (*paint)(const ReportState&, ReportBook&, qint32, qint32, qint32, qint32);
        quint32 fill;
        quint32 text; // 0x123456: left as it was
    };
    const std::vector<Case> cases = {
        {"title", PaintTitleRange, 0xFFC0C0, 0},
        {"bar", PaintBarRange, 0xFF8080, 0xFFFFFF},
        {"grid", PaintGridRange, 0xE0E0E0, 0x123456},
        {"band", PaintBandRange, 0xFFFFC0, 0x123456},
    };
    ReportState state;
    for (const Case& c : cases) {
        ReportBook book;
        // The selection is made larger than the range painted later, and the odd text colour is
        // put on all of it. A painter that formatted the current selection instead of its own
        // range would colour row 1, and one that touched the text colour without need would lose
        // 0x123456.
        ASSERT_TRUE(book.SelectRange(1, 1, 3, 13).ok());
        ASSERT_TRUE(book.setFontColor(0x123456).ok());
        ASSERT_TRUE(c.paint(state, book, 2, 1, 2, 13).ok()) << c.name;
        const BookStyle& s = book.currentSheet().style(2, 13);
        EXPECT_EQ(s.fillPattern, 1) << c.name;
        EXPECT_EQ(s.fillForeground, c.fill) << c.name;
        EXPECT_EQ(s.fillBackground, 240u) << c.name;
        EXPECT_EQ(s.fontColor, c.text) << c.name;
        EXPECT_EQ(book.currentSheet().style(1, 1).fillPattern, 0) << c.name; // outside the range
        EXPECT_EQ(book.Selection(), (CellRange{2, 1, 2, 13})) << c.name;   // the selection stays on it
    }
}

// Code 000 takes style row 1 and code 110 style row 6, so the bar painted on row 6 is looked for
// on row 2 of the work book.
TEST(ReportColours, CopiedTemplateRowsCarryTheirColours)
{
    auto style = testing::bookFromText(QStringLiteral("sheet \"style\"\ncell 1 1 \"Title\"\ncell 6 1 \"Name\"\n"));
    ReportState state;
    ASSERT_TRUE(PaintTitleRange(state, *style, 1, 1, 1, 13).ok());
    ASSERT_TRUE(PaintBarRange(state, *style, 6, 1, 6, 13).ok());
    ReportBook work;
    state.beginReport(100000);
    qint32 lastCol = 13;
    mdlDrawTable::AppendStyledRow(state, QStringLiteral("000"), work, *style, state.CurrentRow, lastCol);
    mdlDrawTable::AppendStyledRow(state, QStringLiteral("110"), work, *style, state.CurrentRow, lastCol);
    // Column 13 has no text in either row. Its colours arrive only if the copy carries the styles
    // of empty cells out to the last column.
    for (qint32 col : {1, 13}) {
        const BookStyle& title = work.currentSheet().style(1, col);
        EXPECT_EQ(title.fillForeground, 0xFFC0C0u);
        EXPECT_EQ(title.fontColor, 0u);
        const BookStyle& bar = work.currentSheet().style(2, col);
        EXPECT_EQ(bar.fillForeground, 0xFF8080u);
        EXPECT_EQ(bar.fontColor, 0xFFFFFFu);
    }
    EXPECT_EQ(work.CellText(2, 1), QStringLiteral("Name"));
}

// The painters read the colours from the state on each call, so a change applies to the next range
// painted and not to those already done. Assigning a new ReportColours brings the defaults back.
TEST(ReportColours, ACallersColourPaintsUntilTheColoursAreReset)
{
    ReportState state;
    state.colours.TitleBackColor = 0x00FF00;
    ReportBook book;
    ASSERT_TRUE(PaintTitleRange(state, book, 1, 1, 1, 2).ok());
    EXPECT_EQ(book.currentSheet().style(1, 1).fillForeground, 0x00FF00u);
    state.colours = ReportColours{};
    ASSERT_TRUE(PaintTitleRange(state, book, 1, 1, 1, 2).ok());
    EXPECT_EQ(book.currentSheet().style(1, 2).fillForeground, 0xFFC0C0u);
}

TEST(ReportColours, ABadRangeIsAnswered)
{
    ReportState state;
    ReportBook book;
    // The painter hands the refusal back as a status, so the caller must look at it.
    EXPECT_FALSE(PaintBarRange(state, book, 0, 1, 1, 13).ok());
}

} // namespace
} // namespace qv::reports
