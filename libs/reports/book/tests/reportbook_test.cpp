// The book operations: what a put keeps, what a bad argument is refused with, how a range copy
// carries texts, styles and merges between books and within one, sheets, extents and zoom.
#include "bookerrors.h"
#include "bookfixture.h"
#include "bookpainter.h"
#include "reportbook.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>

namespace qv::reports {
namespace {

using testing::bookFromText;

TEST(ReportBook, PutsAndGetsCellsHeightsAndWidths)
{
    ReportBook book;
    // A single cell far down sets the extents: the row and column counts become 40000 and 3,
    // although nothing above or to the left is filled. The row just above it still answers the
    // default height.
    ASSERT_TRUE(book.setCellText(40000, 3, QStringLiteral("far down")).ok());
    ASSERT_TRUE(book.setRowHeight(40000, 500).ok());
    ASSERT_TRUE(book.setColumnWidth(3, 4096).ok());
    EXPECT_EQ(book.CellText(40000, 3), QStringLiteral("far down"));
    EXPECT_EQ(book.RowHeight(40000), 500);
    EXPECT_EQ(book.RowHeight(39999), kDefaultRowHeight);
    EXPECT_EQ(book.ColumnWidth(3), 4096);
    EXPECT_EQ(book.ColumnWidth(2), kDefaultColumnWidth);
    EXPECT_EQ(book.RowCount(), 40000);
    EXPECT_EQ(book.ColumnCount(), 3);
    EXPECT_EQ(book.CellText(0, 0), QString()); // outside answers empty, no failure
}

// The column grows to the text's width plus the padding on both sides and does not shrink. That
// makes the call repeatable for several headings of a column in any order, as the widest one
// decides.
TEST(ReportBook, AHeadingWiderThanItsColumnWidensItAndNothingElseDoes)
{
    ReportBook book;
    ASSERT_TRUE(book.setColumnWidth(2, 1000).ok());
    ASSERT_TRUE(book.setCellText(1, 2, QStringLiteral("Probability of closing")).ok());
    ASSERT_TRUE(book.WidenColumnToText(1, 2).ok());
    const qint32 widened = book.ColumnWidth(2);
    EXPECT_GT(widened, 1000);
    // The text now fits the column with the painter's padding.
    const double need = QFontMetricsF(BookPainter::cellFont(book.currentSheet().style(1, 2)))
                            .horizontalAdvance(QStringLiteral("Probability of closing"))
        + 2 * BookPainter::kPadX;
    // Column widths have their own unit, so the width is converted to twips before it is compared
    // with the measured text.
    EXPECT_GE(double(columnWidthTwips(widened)), need);
    // Again, a short text or an empty cell: the width stays.
    ASSERT_TRUE(book.WidenColumnToText(1, 2).ok());
    EXPECT_EQ(book.ColumnWidth(2), widened);
    ASSERT_TRUE(book.setCellText(2, 3, QStringLiteral("ab")).ok());
    const qint32 before = book.ColumnWidth(3);
    ASSERT_TRUE(book.WidenColumnToText(2, 3).ok());
    ASSERT_TRUE(book.WidenColumnToText(5, 4).ok());
    EXPECT_EQ(book.ColumnWidth(3), before);
    // Column 4 was not touched and has the default width, the same that column 3 had before the
    // call. An empty cell must leave it so.
    EXPECT_EQ(book.ColumnWidth(4), before);
    // Row 0 is refused here, where reading the text of such a cell just answers an empty one.
    EXPECT_FALSE(book.WidenColumnToText(0, 1).ok());
}

TEST(BookPainter, ACaptionWithoutRoomIsDrawnSmallerDownToHalfItsSize)
{
    BookStyle style;
    style.bold = true;
    const QString caption = QStringLiteral("Cash Advanced");
    const QFont full = BookPainter::cellFont(style);
    const double advance = QFontMetricsF(full).horizontalAdvance(caption);
    struct Case {
        // Room is for the text alone. The call adds the padding of both sides, because fittedFont
        // takes the width of the whole cell.
        const char* name;
        double room; // twips for the text, without padding
        bool smaller;
    };
    // Three quarters of the needed width can be met by a smaller font. A tenth cannot, since the
    // font stops at half its size, and the caption then stays wider than its cell.
    for (const Case& c : {Case{"room enough", advance + 10, false}, Case{"three quarters", advance * 0.75, true},
                          Case{"a tenth", advance * 0.1, true}}) {
        const QFont f = BookPainter::fittedFont(style, caption, c.room + 2 * BookPainter::kPadX);
        EXPECT_EQ(f.pixelSize() < full.pixelSize(), c.smaller) << c.name;
        EXPECT_GE(f.pixelSize(), full.pixelSize() / 2) << c.name;
        // Below half the needed width the floor on the size wins, so the text is not expected to
        // fit and just the floor is checked. The 2 percent leaves room for text widths that do not
        // shrink exactly in step with the font size.
        if (c.smaller && c.room >= advance / 2) {
            EXPECT_LE(QFontMetricsF(f).horizontalAdvance(caption), c.room * 1.02) << c.name;
        }
    }
    // A wrapped caption is fitted by its longest word.
    style.wrap = true;
    // The cell is one twip wider than the word Advanced, so the caption breaks between its two
    // words and can keep its full size. Fitted as one line, it would have been made smaller.
    const QFont wrapped = BookPainter::fittedFont(style, QStringLiteral("Cash Advanced"),
                                                  QFontMetricsF(full).horizontalAdvance(QStringLiteral("Advanced"))
                                                      + 2 * BookPainter::kPadX + 1);
    EXPECT_EQ(wrapped.pixelSize(), full.pixelSize());
    // Wrapped over more lines than the cell is tall: smaller, so that its lines stay inside.
    const double narrow = QFontMetricsF(full).horizontalAdvance(QStringLiteral("Advanced")) + 2 * BookPainter::kPadX + 1;
    // At this width the caption needs two lines. A height of 1.2 lines forces a smaller font,
    // while a height of three lines leaves it alone, which shows that the height and not the width
    // caused the change.
    const double oneLine = QFontMetricsF(full).height() + 2 * BookPainter::kPadY;
    const QFont lower = BookPainter::fittedFont(style, QStringLiteral("Cash Advanced"), narrow, oneLine * 1.2);
    EXPECT_LT(lower.pixelSize(), full.pixelSize());
    EXPECT_GE(lower.pixelSize(), full.pixelSize() / 2);
    EXPECT_EQ(BookPainter::fittedFont(style, QStringLiteral("Cash Advanced"), narrow, oneLine * 3).pixelSize(),
              full.pixelSize());
}

TEST(ReportBook, RefusesBadArgumentsAndKeepsTheBook)
{
    // One refused call with the error it must give. The call is a function on the book, so that a
    // case can prepare what it needs first, as the last one does with its selection.
    struct Case {
        const char* name;
        std::function<Status(ReportBook&)> call;
        BookError expected;
    };
    // Values lie just outside their limits: 32768, 65536, 9.9 and 401. With one sheet, new ones
    // may go in at 1 or 2, so 3 is the first position refused. Inserting kMaxSheets goes one over
    // the limit, because the book already has a sheet. Selecting the whole sheet is allowed;
    // formatting it is what is refused.
    const std::vector<Case> cases = {
        {"row 0", [](ReportBook& b) { return b.setCellText(0, 1, QStringLiteral("x")); }, BookError::CellOutside},
        {"column past the last", [](ReportBook& b) { return b.setCellText(1, kMaxColumns + 1, {}); }, BookError::CellOutside},
        {"negative height", [](ReportBook& b) { return b.setRowHeight(1, -1); }, BookError::BadValue},
        {"height over 32767", [](ReportBook& b) { return b.setRowHeight(1, 32768); }, BookError::BadValue},
        {"width over 65535", [](ReportBook& b) { return b.setColumnWidth(1, 65536); }, BookError::BadValue},
        {"range turned round", [](ReportBook& b) { return b.SelectRange(5, 1, 4, 1); }, BookError::BadRange},
        {"fill pattern 19", [](ReportBook& b) { return b.FillPattern(19, 0, 0); }, BookError::BadValue},
        {"colour above 0xFFFFFF", [](ReportBook& b) { return b.setFontColor(0x80000005u); }, BookError::BadValue},
        {"empty font name", [](ReportBook& b) { return b.setFontName(QStringLiteral(" ")); }, BookError::BadValue},
        {"zoom 9.9", [](ReportBook& b) { return b.setZoom(9.9); }, BookError::BadValue},
        {"zoom 401", [](ReportBook& b) { return b.setZoom(401); }, BookError::BadValue},
        {"sheet 2 of 1", [](ReportBook& b) { return b.setSheet(2); }, BookError::NoSheet},
        {"sheets inserted at 3", [](ReportBook& b) { return b.InsertSheets(3, 1); }, BookError::NoSheet},
        {"too many sheets", [](ReportBook& b) { return b.InsertSheets(1, kMaxSheets); }, BookError::BadValue},
        {"paper 77", [](ReportBook& b) { auto s = b.PageSetup(); s.PaperSize = 77; return b.ApplyPageSetup(s); }, BookError::BadValue},
        {"whole sheet formatted",
         [](ReportBook& b) { (void)b.SelectRange(1, 1, kMaxRows, kMaxColumns); return b.FillPattern(1, 0, 0); },
         BookError::TooManyCells},
    };
    for (const Case& c : cases) {
        // A new book for each case keeps one refusal from covering up the traces of another.
        ReportBook book;
        ASSERT_TRUE(book.setCellText(1, 1, QStringLiteral("kept")).ok());
        const Status s = c.call(book);
        EXPECT_EQ(s.error().number, kBookErrorBase + quint32(c.expected)) << c.name;
        EXPECT_EQ(s.error().source, QStringLiteral("ReportBook")) << c.name;
        EXPECT_FALSE(s.error().description.isEmpty()) << c.name;
        EXPECT_EQ(book.CellText(1, 1), QStringLiteral("kept")) << c.name;
        EXPECT_EQ(book.SheetCount(), 1) << c.name;
        // A format that was refused midway would show here, as cell 1 1 is the selection's start
        // in the whole-sheet case.
        EXPECT_EQ(book.currentSheet().style(1, 1), defaultBookStyle()) << c.name;
    }
}

TEST(ReportBook, FormatsTheSelectionOnly)
{
    ReportBook book;
    // The format calls below take no range and work on this selection. Each changes its own
    // attributes and leaves those set before it, so fill, text colour and font name add up on the
    // same cells.
    ASSERT_TRUE(book.SelectRange(2, 2, 3, 4).ok());
    ASSERT_TRUE(book.FillPattern(1, 0xFFC0C0, 240).ok());
    ASSERT_TRUE(book.setFontColor(0x0000FF).ok());
    ASSERT_TRUE(book.setSelectionFontName(QStringLiteral("宋体")).ok());
    const BookSheet& sh = book.currentSheet();
    EXPECT_EQ(sh.style(3, 4).fillPattern, 1);
    EXPECT_EQ(sh.style(3, 4).fillForeground, 0xFFC0C0u);
    EXPECT_EQ(sh.style(3, 4).fillBackground, 240u);
    EXPECT_EQ(sh.style(2, 2).fontColor, 0x0000FFu);
    EXPECT_EQ(book.FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(book.FontColor(), 0x0000FFu);
    EXPECT_EQ(sh.style(1, 2), defaultBookStyle());
    EXPECT_EQ(sh.style(2, 5), defaultBookStyle());
    // Cells of one look share one style.
    EXPECT_EQ(sh.styleRef(2, 2).get(), sh.styleRef(3, 4).get());
}

TEST(ReportBook, CopyRangeCarriesTextsStylesAndMergesBetweenBooks)
{
    // Cells 6 3 and 6 4 get a style but no text, and are merged, so the copy also has to handle
    // formatted empty cells.
    auto style = bookFromText(QStringLiteral(
        "style bar bold color 0xFFFFFF fill 1 0xFF8080 0xF0 align center\n"
        "sheet \"s\"\n"
        "cell 6 1 \"Name\" bar\ncell 6 2 \"Amount\" bar\nformat 6 3 6 4 bar\nmerge 6 3 6 4\n"
        "merge 5 1 6 1\n" // crosses the copied rows: not copied
        "height 6 400\nwidth 2 4000\n"));
    ReportBook work;
    // Old content at the target must be replaced, not kept beside the copied cells.
    ASSERT_TRUE(work.setCellText(40, 1, QStringLiteral("old")).ok());
    ASSERT_TRUE(work.CopyRange(40, 1, 40, 4, style->BookHandle(), 6, 1, 6, 4).ok());
    EXPECT_EQ(work.CellText(40, 1), QStringLiteral("Name"));
    EXPECT_EQ(work.CellText(40, 2), QStringLiteral("Amount"));
    const BookStyle& s = work.currentSheet().style(40, 2);
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.fontColor, 0xFFFFFFu);
    EXPECT_EQ(s.fillForeground, 0xFF8080u);
    EXPECT_EQ(s.hAlign, HAlign::Center);
    ASSERT_TRUE(work.currentSheet().mergeAt(40, 4).has_value());
    // The merge moves with its rows, from 6 3 6 4 to 40 3 40 4. The one from 5 1 to 6 1 lies
    // partly outside the source range, and carrying it over would have merged row 39 into the
    // copy.
    EXPECT_EQ(*work.currentSheet().mergeAt(40, 4), (CellRange{40, 3, 40, 4}));
    EXPECT_FALSE(work.currentSheet().mergeAt(40, 1).has_value());
    // Widths and heights are the helpers' business, not the range copy's.
    EXPECT_EQ(work.RowHeight(40), kDefaultRowHeight);
    EXPECT_EQ(work.ColumnWidth(2), kDefaultColumnWidth);
}

// Source rows 1 to 3 and target rows 2 to 4 overlap. Copied cell by cell from the top, "a" would
// overwrite "b" before that was read, and all three target rows would end up as "a".
TEST(ReportBook, CopyRangeWithinOneSheetReadsTheSourceFirst)
{
    auto book = bookFromText(QStringLiteral("sheet \"s\"\ncell 1 1 \"a\"\ncell 2 1 \"b\"\ncell 3 1 \"c\"\nmerge 4 1 4 2\n"));
    ASSERT_TRUE(book->CopyRange(2, 1, 4, 1, book->BookHandle(), 1, 1, 3, 1).ok());
    EXPECT_EQ(book->CellText(2, 1), QStringLiteral("a"));
    EXPECT_EQ(book->CellText(3, 1), QStringLiteral("b"));
    EXPECT_EQ(book->CellText(4, 1), QStringLiteral("c"));
    // The target covers just column 1 of the old merge 4 1 4 2. The merge goes as a whole and is
    // not cut down to its other cell.
    EXPECT_FALSE(book->currentSheet().mergeAt(4, 2).has_value()); // the destination's old merge is gone
}

TEST(ReportBook, CopyRangeRefusals)
{
    ReportBook book;
    EXPECT_EQ(book.CopyRange(1, 1, 1, 2, book.BookHandle(), 1, 1, 1, 3).error().number,
              kBookErrorBase + quint32(BookError::RangeSizes));
    // The handle outlives its book on purpose: the inner block ends the book's life. Handles are
    // looked up and not followed as pointers, so a stale one gives an error or a null and no
    // access to a deleted book.
    qint32 gone = 0;
    {
        ReportBook temporary;
        gone = temporary.BookHandle();
    }
    EXPECT_EQ(book.CopyRange(1, 1, 1, 1, gone, 1, 1, 1, 1).error().number,
              kBookErrorBase + quint32(BookError::UnknownHandle));
    EXPECT_EQ(ReportBook::fromHandle(gone), nullptr);
    // Columns 0 to 1 and 1 to 2 are both two wide, so the sizes agree and the refusal can come
    // only from column 0.
    EXPECT_EQ(book.CopyRange(1, 0, 1, 1, book.BookHandle(), 1, 1, 1, 2).error().number,
              kBookErrorBase + quint32(BookError::BadRange));
}

TEST(ReportBook, SheetsAreInsertedAndTheCurrentOneStays)
{
    ReportBook book;
    ASSERT_TRUE(book.setCellText(1, 1, QStringLiteral("first")).ok());
    // As a report with four pages makes its display book: one sheet a page.
    ASSERT_TRUE(book.InsertSheets(2, 3).ok());
    EXPECT_EQ(book.SheetCount(), 4);
    EXPECT_EQ(book.Sheet(), 1);
    ASSERT_TRUE(book.setSheet(3).ok());
    EXPECT_EQ(book.CellText(1, 1), QString());
    ASSERT_TRUE(book.setZoom(150).ok());
    // Inserting in front moves the later sheets up by one. The current sheet keeps its content and
    // zoom while its number goes from 3 to 4, so a sheet number noted before an insert may name
    // another sheet afterwards.
    ASSERT_TRUE(book.InsertSheets(1, 1).ok());
    EXPECT_EQ(book.Sheet(), 4); // still the sheet that was current
    EXPECT_EQ(book.Zoom(), 150);
    ASSERT_TRUE(book.setSheet(2).ok());
    EXPECT_EQ(book.CellText(1, 1), QStringLiteral("first"));
    // Zoom belongs to the sheet: the 150 stayed with sheet 4.
    EXPECT_EQ(book.Zoom(), 100);
}

TEST(ReportBook, ExtentsGrowAndAPutDropsWhatLiesBeyond)
{
    auto book = bookFromText(QStringLiteral("sheet \"s\"\ncell 5 5 \"x\"\nmerge 4 4 5 5\nbreak 5\n"));
    // One row above the last used one: a new empty row whose height can be set.
    ASSERT_TRUE(book->setRowCount(6).ok());
    ASSERT_TRUE(book->setRowHeight(6, 1234).ok());
    EXPECT_EQ(book->RowCount(), 6);
    EXPECT_EQ(book->RowHeight(6), 1234);
    // Lowering the count deletes. Row 5 goes with its cell and its page break, and the merge from
    // row 4 to row 5 is removed as a whole, not shortened to row 4.
    ASSERT_TRUE(book->setRowCount(4).ok());
    EXPECT_EQ(book->CellText(5, 5), QString());
    EXPECT_EQ(book->currentSheet().mergeCount(), 0);
    EXPECT_TRUE(book->currentSheet().pageBreaks().empty());
    ASSERT_TRUE(book->setColumnCount(3).ok());
    EXPECT_EQ(book->ColumnCount(), 3);
}

// Fractions are accepted but rounded to the nearest percent, so 74.6 reads back as 75 and 33.4 as
// 33. Code that writes a scale and compares it with what it reads must allow for that. The ends of
// the range, 10 and 400, are valid.
TEST(ReportBook, ZoomIsReadBackAsTheWholePercentInForce)
{
    struct Case {
        double put;
        int read;
    };
    for (const Case c : {Case{10, 10}, Case{400, 400}, Case{125, 125}, Case{74.6, 75}, Case{33.4, 33}}) {
        ReportBook book;
        ASSERT_TRUE(book.setViewScale(c.put).ok()) << c.put;
        EXPECT_EQ(book.ViewScale(), c.read) << c.put;
    }
}

TEST(ReportBook, ActiveCellAndItsShowRequest)
{
    ReportBook book;
    QSignalSpy shown(&book, &ReportBook::showActiveCellRequested);
    ASSERT_TRUE(book.SetActiveCell(30, 2).ok());
    book.ShowActiveCell();
    EXPECT_EQ(book.ActiveRow(), 30);
    EXPECT_EQ(book.ActiveColumn(), 2);
    // Counted after both calls, so the single signal belongs to ShowActiveCell. Setting the active
    // cell alone asks no view to scroll.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(book.SetActiveCell(0, 1).ok());
}

TEST(ReportBook, AutoFitRowsFitsWrappedTextAndLeavesEmptyRows)
{
    auto book = bookFromText(QStringLiteral(
        "style w font \"Arial\" size 10 wrap\nsheet \"s\"\nwidth 1 2560\nheight 1-3 600\n"
        "cell 1 1 \"one\" w\n"
        "cell 2 1 \"a text long enough to wrap over several lines of a narrow column\" w\n"));
    // With false as the last argument a row may shrink to its text, as row 1 does from 600. With
    // true, further down, a row already higher than its text keeps its height.
    ASSERT_TRUE(book->AutoFitRows(1, 1, 3, 1, false).ok());
    const qint32 one = book->RowHeight(1);
    EXPECT_LT(one, 600);               // shrinks to one line
    // Compared with the measured single line and not with a fixed number, since line heights
    // depend on the fonts of the machine.
    EXPECT_GT(book->RowHeight(2), 2 * one); // several lines
    EXPECT_EQ(book->RowHeight(3), 600); // no text: unchanged
    ASSERT_TRUE(book->setRowHeight(1, 900).ok());
    ASSERT_TRUE(book->AutoFitRowHeights(1, 1, 1, 1, true).ok());
    EXPECT_EQ(book->RowHeight(1), 900); // kept, being larger
}

TEST(ReportBook, PageSetupIsAppliedAsACopy)
{
    ReportBook book;
    BookPageSetup s = book.PageSetup();
    EXPECT_EQ(s.PaperSize, 9);
    s.orientation = Orientation::Landscape;
    s.Footer = QStringLiteral(" &L &09 Report Date  &D &T  &R &09 Page &P       Total Page &N   ");
    // PageSetup hands out a copy, so the changes above are not in the book until ApplyPageSetup.
    // The footer's spaces must come through unchanged too, which the comparison after applying
    // covers.
    EXPECT_NE(book.PageSetup(), s);
    ASSERT_TRUE(book.ApplyPageSetup(s).ok());
    EXPECT_EQ(book.PageSetup(), s);
}

// Both calls fill the same ordered set of the current sheet. A break may be set far below the used
// rows, but row 0 is refused.
TEST(ReportBook, PageBreaksByEitherName)
{
    ReportBook book;
    ASSERT_TRUE(book.AddPageBreak(40).ok());
    ASSERT_TRUE(book.InsertRowPageBreak(40000).ok());
    EXPECT_EQ(book.currentSheet().pageBreaks(), (std::set<qint32>{40, 40000}));
    EXPECT_FALSE(book.AddPageBreak(0).ok());
}

} // namespace
} // namespace qv::reports
