// The drawing helpers: template rows by style code, the page check with its repeated rows, range
// copies with widths and heights, the sizing helpers, the display book's place, key filtering and
// path splitting; failures reach the user through one box and the caller goes on.
#include "bookfixture.h"
#include "mdldrawtable.h"
#include "recordingmessageboxport.h"
#include "reportview.h"
#include "scopedmessageboxport.h"
#include "twipsscale.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qv::reports {
namespace {

using namespace mdlDrawTable;

// Style rows 1 to 12, each 100 twips high, marked "S1" to "S12" in columns 1 to 3.
std::unique_ptr<ReportBook> markedStyleBook()
{
    // The span 1-12 gives all twelve rows the same height, which lets the page sums below be
    // counted in hundreds.
    QString body = QStringLiteral("sheet \"style\"\nheight 1-12 100\n");
    for (int r = 1; r <= 12; ++r) {
        // The marker %1 stands twice in the text and the first arg call fills both places, the
        // second call fills %2. For r = 7 and c = 2 the line reads: cell 7 2 "S7". Each row thus
        // names its own origin wherever it is copied.
        for (int c = 1; c <= 3; ++c)
            body += QStringLiteral("cell %1 %2 \"S%1\"\n").arg(r).arg(c);
    }
    return testing::bookFromText(body);
}

// The standard height covers rows without any content too, so a test may start at row 40 without
// filling the 39 rows above it.
std::unique_ptr<ReportBook> workBook()
{
    return testing::bookFromText(QStringLiteral("sheet \"work\"\nstandard-height 100\n"));
}

// A style book, a work book and the report state that ties them together, as one call of
// AppendStyledRow needs them. The row to write to lives in the state and moves on through the
// calls, so the order of append calls decides the layout.
struct Layout {
    std::unique_ptr<ReportBook> style = markedStyleBook();
    std::unique_ptr<ReportBook> work = workBook();
    ReportState state;
    qint32 lastCol = 3;

    explicit Layout(qint32 pageHeight)
    {
        // beginReport empties the list of page breaks, so the first page's row 1 has to be added
        // after it. Added before, it would be lost and the list would hold the later pages alone.
        state.beginReport(pageHeight);
        state.PageBreaks.append(1);
    }
    void append(const QString& code) { AppendStyledRow(state, code, *work, *style, state.CurrentRow, lastCol); }
    // "40:S1 41:S9": the text of column 1 of each row from..to.
    QString rows(qint32 from, qint32 to) const
    {
        QStringList out;
        for (qint32 r = from; r <= to; ++r)
            out << QStringLiteral("%1:%2").arg(r).arg(work->CellText(r, 1));
        return out.join(u' ');
    }
};

// The page check sums the rows from the page's first row to the current one and breaks when the
// sum is greater than the page height. At row 40 that is 40 x 100 = 4000: a height of 4000 keeps
// the row on the page, 3999 breaks at row 40. Codes 120 and 121 leave CurrentRow on the copied row
// for the caller to fill, while codes such as 101 advance past it.
TEST(AppendStyledRow, PageCheckExamples)
{
    // The rows text shows what stands where afterwards, and S numbers name the style row it came
    // from. With height 4050, code 101 still fits at row 40, then advances to 41, where 4100 no
    // longer fits. The break at 41 therefore brings the heading S1, the separator S9 and S5 below
    // the copied row, and CurrentRow ends at 44.
    struct Case {
        const char* name;
        const char* code;
        qint32 pageHeight;
        qint32 reportType;
        bool lastRecordWritten;
        const char* rows; // rows 40 to 46 afterwards
        qint32 currentRow;
        QList<qint32> pageBreaks;
    };
    // The work book's rows 1 to 39 are 100 twips high; the code is appended at row 40.
    const std::vector<Case> cases = {
        {"rows exactly as high as the page", "120", 4000, 0, false, "40:S7 41: 42: 43: 44: 45: 46:", 40, {1}},
        {"one twip above the rows", "120", 3999, 0, false, "40:S1 41:S9 42:S6 43:S7 44: 45: 46:", 43, {1, 40}},
        {"group header of report type 3", "120", 3999, 3, false, "40:S1 41:S2 42:S3 43:S4 44:S5 45:S6 46:S7", 46, {1, 40}},
        {"report type 4 too", "121", 3999, 4, false, "40:S1 41:S2 42:S3 43:S4 44:S5 45:S6 46:S8", 46, {1, 40}},
        {"report type 5 gets the separator", "121", 3999, 5, false, "40:S1 41:S9 42:S6 43:S8 44: 45: 46:", 43, {1, 40}},
        {"last record written: heading only", "120", 3999, 3, true, "40:S1 41: 42: 43: 44: 45: 46:", 41, {1, 40}},
        {"101: heading, 999, 103", "101", 4050, 0, false, "40:S3 41:S1 42:S9 43:S5 44: 45: 46:", 44, {1, 41}},
        {"102 as 101", "102", 4050, 0, false, "40:S4 41:S1 42:S9 43:S5 44: 45: 46:", 44, {1, 41}},
        {"100: heading, 999", "100", 4050, 0, false, "40:S2 41:S1 42:S9 43: 44: 45: 46:", 43, {1, 41}},
        {"103: heading, 999", "103", 4050, 0, false, "40:S5 41:S1 42:S9 43: 44: 45: 46:", 43, {1, 41}},
        {"110: heading, 999, 110", "110", 4050, 0, false, "40:S6 41:S1 42:S9 43:S6 44: 45: 46:", 44, {1, 41}},
        {"112 in place, heading over its first row", "112", 3999, 0, false, "40:S1 41:S12 42: 43: 44: 45: 46:", 41, {1, 40}},
        {"010 advances by 4", "010", 100000, 0, false, "40:S3 41:S4 42:S5 43:S6 44: 45: 46:", 44, {1}},
        {"020 advances by 2", "020", 100000, 0, false, "40:S11 41:S12 42: 43: 44: 45: 46:", 42, {1}},
        {"111 advances by 1", "111", 100000, 0, false, "40:S10 41: 42: 43: 44: 45: 46:", 41, {1}},
        {"121 stays", "121", 100000, 0, false, "40:S8 41: 42: 43: 44: 45: 46:", 40, {1}},
        {"unknown code copies nothing", "555", 100000, 0, false, "40: 41: 42: 43: 44: 45: 46:", 40, {1}},
        {"unknown code still checks the page", "555", 3999, 0, false, "40:S1 41: 42: 43: 44: 45: 46:", 41, {1, 40}},
        {"codes are compared exactly", "12", 100000, 0, false, "40: 41: 42: 43: 44: 45: 46:", 40, {1}},
    };
    for (const Case& c : cases) {
        Layout l(c.pageHeight);
        // Jumping to row 40 leaves PageFirstRow at 1, so the empty rows above count as the first
        // page's height.
        l.state.CurrentRow = 40;
        l.state.ReportType = c.reportType;
        // Set before the append, since the flag changes what a break writes: with it the new page
        // gets the heading row alone, and the record row is not placed below it.
        l.state.LastRecordWritten = c.lastRecordWritten;
        l.append(QString::fromLatin1(c.code));
        EXPECT_EQ(l.rows(40, 46), QString::fromLatin1(c.rows)) << c.name;
        EXPECT_EQ(l.state.CurrentRow, c.currentRow) << c.name;
        EXPECT_EQ(l.state.PageBreaks, c.pageBreaks) << c.name;
        // The list starts with the first page's row 1, so a second entry means that the append
        // broke the page. Zero stands for no break in the checks that follow.
        const qint32 breakRow = c.pageBreaks.size() > 1 ? c.pageBreaks.back() : 0;
        EXPECT_EQ(l.state.PageFirstRow, breakRow ? breakRow : 1) << c.name;
        // The sheet holds the forced breaks only. Row 1 is in the state's list as the start of the
        // first page, but must not be in the sheet's set.
        EXPECT_EQ(l.work->currentSheet().pageBreaks(),
                  breakRow ? std::set<qint32>{breakRow} : std::set<qint32>{})
            << c.name;
    }
}

// A row of 100 twips can never fit a page of 50, and neither can the heading of the new page. If
// the rows written by a break were checked for overflow themselves, each break would start another
// one without end. Five appends add five breaks to the starting entry, which makes 6.
TEST(AppendStyledRow, APageLowerThanOneHeadingEndsEachBreakAtItsHeading)
{
    Layout l(50);
    for (int i = 0; i < 5; ++i) {
        l.append(QStringLiteral("120"));
        // Code 120 stays on its row, so the caller moves on, as it would after filling in a
        // record.
        ++l.state.CurrentRow;
    }
    // Each row overflows, and each break writes its rows without breaking again inside itself.
    EXPECT_EQ(l.state.PageBreaks.size(), 6);
    // A loose bound on the rows used. It is there to catch breaks that pile up, not to fix the
    // exact layout.
    EXPECT_LT(l.state.CurrentRow, 40);
}

TEST(AppendStyledRow, AFailedCopyIsShownAndTheRowStillAdvances)
{
    // The port takes the place of the real message box and keeps each request, so that the test
    // can go on and read what the user would have been shown.
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    Layout l(100000);
    // The copy would run from column 1 to column 0, a range turned round. The high page keeps a
    // page break from adding a second copy, and so a second box, to the count.
    l.lastCol = 0; // no columns: the range copy is refused
    l.append(QStringLiteral("000"));
    // The failed row still takes its place, so CurrentRow goes from 1 to 2 as after a good copy.
    EXPECT_EQ(l.state.CurrentRow, 2);
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records()[0].request.title, QStringLiteral("ReportBook"));
    EXPECT_EQ(port->records()[0].request.buttons, ui::MessageButtons::Ok);
    EXPECT_FALSE(port->records()[0].request.text.isEmpty());
}

// The first page holds the heading and titles, 450 + 330 = 780, and 30 records of 255, which makes
// 8430; one more would give 8685. Later pages start with heading, separator and titles, 900 in
// all, and hold 29 records, 8295. Both come to 32 rows, so the pages begin at rows 1, 33, 65 and
// so on.
TEST(AppendStyledRow, AFortyThousandRowReportBreaksEveryPageHeight)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    auto style = testing::bookFromText(QStringLiteral(
        "sheet \"style\"\nheight 1 450\nheight 2-5 285\nheight 6 330\nheight 7-8 255\nheight 9 120\n"
        "cell 1 1 \"heading\"\ncell 6 1 \"titles\"\ncell 9 1 \"sep\"\n"));
    ReportBook work;
    ReportState state;
    state.beginReport(8500);
    state.PageBreaks.append(1);
    qint32 lastCol = 6;
    AppendStyledRow(state, QStringLiteral("000"), work, *style, state.CurrentRow, lastCol);
    AppendStyledRow(state, QStringLiteral("110"), work, *style, state.CurrentRow, lastCol);
    const int records = 40000;
    for (int i = 1; i <= records; ++i) {
        AppendStyledRow(state, i % 2 ? QStringLiteral("120") : QStringLiteral("121"), work, *style, state.CurrentRow,
                        lastCol);
        // Written after the append and at the row the state now names. When the append breaks the
        // page, the record's row has moved below the repeated rows, and a row number taken before
        // the call would hit the heading.
        ASSERT_TRUE(work.setCellText(state.CurrentRow, 1, QString::number(i)).ok());
        ++state.CurrentRow;
        state.LastRecordWritten = i == records;
    }
    // Closes the list with the row after the last record. Each page then ends one row before the
    // next entry, the last page included.
    state.PageBreaks.append(state.CurrentRow);
    EXPECT_TRUE(port->records().isEmpty());
    EXPECT_GT(state.CurrentRow, 40000);
    EXPECT_GT(state.PageBreaks.size(), 1000);
    // The last real page begins at row 44129, so the report runs past the largest signed 16-bit
    // number. The entry after it is the closing one added above.
    EXPECT_GT(state.PageBreaks[state.PageBreaks.size() - 2], 32767);
    for (qsizetype p = 0; p + 1 < state.PageBreaks.size(); ++p) {
        const qint32 first = state.PageBreaks[p];
        const qint32 next = state.PageBreaks[p + 1];
        ASSERT_LE(SumRowHeights(first, next - 1, work), 8500) << "page " << p + 1;
        // Leaves out the last page, which may be partly empty, and whose next entry is the end of
        // the report and not a break.
        if (p + 2 < state.PageBreaks.size()) {
            // Only a full page breaks: the next row would not have fitted.
            ASSERT_GT(SumRowHeights(first, next, work), 8500) << "page " << p + 1;
            ASSERT_EQ(work.CellText(next, 1), QStringLiteral("heading")) << "page " << p + 2;
            ASSERT_EQ(work.CellText(next + 1, 1), QStringLiteral("sep")) << "page " << p + 2;
            ASSERT_EQ(work.CellText(next + 2, 1), QStringLiteral("titles")) << "page " << p + 2;
            ASSERT_TRUE(work.currentSheet().pageBreaks().contains(next));
        }
    }
    // Every record is there once, in order.
    qint32 seen = 0;
    // Heading, separator and titles do not convert to a number and are skipped, so the numbers
    // left over must count up from 1. A record lost, doubled or covered by a heading at a break
    // would upset the count.
    for (qint32 r = 1; r < state.CurrentRow; ++r) {
        bool ok = false;
        const int n = work.CellText(r, 1).toInt(&ok);
        if (ok) {
            ASSERT_EQ(n, ++seen);
        }
    }
    EXPECT_EQ(seen, records);
}

// The state is reused from report to report. A LastRecordWritten left over from the previous one
// would make the next report's breaks write the heading alone, without separator, titles and
// record row. The list of breaks comes back empty, so the caller has to add the first page's row.
TEST(ReportState, BeginReportClearsTheLastRecordOfThePreviousReport)
{
    ReportState state;
    state.LastRecordWritten = true;
    state.PageBreaks = {1, 30, 61};
    state.beginReport(13740);
    EXPECT_FALSE(state.LastRecordWritten);
    EXPECT_EQ(state.PageHeight, 13740);
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_EQ(state.PageFirstRow, 1);
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_EQ(state.ZoomPercent, 100);
    EXPECT_TRUE(state.PageBreaks.isEmpty());
}

TEST(CopyBookRange, CarriesWidthsAndHeightsAndShowsAFailure)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    auto style = testing::bookFromText(QStringLiteral(
        "sheet \"s\"\nwidth 1 1000\nwidth 2 2000\nwidth 3 3000\nheight 6 330\nheight 7 270\n"
        "cell 6 2 \"b\"\nmerge 7 1 7 3\n"));
    ReportBook work;
    // The target range comes first, then the source's handle and range. Rows 6 and 7 land on 10
    // and 11, so the merge 7 1 7 3 must become 11 1 11 3, while the columns keep their numbers and
    // bring their widths along.
    CopyBookRange(work, *style, 10, 1, 11, 3, style->BookHandle(), 6, 1, 7, 3);
    EXPECT_EQ(work.CellText(10, 2), QStringLiteral("b"));
    EXPECT_EQ(work.ColumnWidth(1), 1000);
    EXPECT_EQ(work.ColumnWidth(3), 3000);
    EXPECT_EQ(work.RowHeight(10), 330);
    EXPECT_EQ(work.RowHeight(11), 270);
    EXPECT_EQ(work.currentSheet().mergeAt(11, 2), (std::optional<CellRange>{CellRange{11, 1, 11, 3}}));
    EXPECT_TRUE(port->records().isEmpty());

    ReportBook other;
    // The handle -1 belongs to no book although the style book itself is passed as well. The
    // failed copy must show one box and carry neither text nor width, so that the target is not
    // left with the sizes of cells it did not get.
    CopyBookRange(other, *style, 1, 1, 1, 1, -1, 6, 2, 6, 2);
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records()[0].request.title, QStringLiteral("ReportBook"));
    EXPECT_EQ(other.CellText(1, 1), QString());
    EXPECT_EQ(other.ColumnWidth(1), kDefaultColumnWidth);
}

// Both end rows count, as in 100 + 200 + 300 = 600. The page check relies on that, and rows never
// written add the default height. A range turned round is an empty sum and not an error.
TEST(SumRowHeights, AddsBothEndsAndIsZeroTurnedRound)
{
    auto book = testing::bookFromText(QStringLiteral("sheet \"s\"\nheight 1 100\nheight 2 200\nheight 3 300\n"));
    EXPECT_EQ(SumRowHeights(1, 3, *book), 600);
    EXPECT_EQ(SumRowHeights(2, 2, *book), 200);
    EXPECT_EQ(SumRowHeights(3, 2, *book), 0);
    EXPECT_EQ(SumRowHeights(40000, 40001, *book), 2 * kDefaultRowHeight);
}

TEST(FitRowHeight, LinesOfWrappedText)
{
    // The two widths together are the span for the text. The expected 460 is two lines of 230: ten
    // characters fill a span of 2300, and the five left over from 25 add no height. The result is
    // not lower than the row's present height, as 500 and 255 show, nor lower than 100, as the
    // rows of 90 and 0 show.
    struct Case {
        const char* name;
        qint32 width1;
        qint32 width2;
        int characters;
        qint32 rowHeight;
        qint32 expected;
    };
    const std::vector<Case> cases = {
        {"25 characters over 2300", 1150, 1150, 25, 100, 460},
        {"a higher row stays", 1150, 1150, 25, 500, 500},
        {"9 characters: no full line", 1150, 1150, 9, 90, 100},
        {"9 characters under a higher row", 1150, 1150, 9, 255, 255},
        {"a span under 230 counts one character a line", 100, 100, 5, 0, 1000},
        {"no text", 1150, 1150, 0, 0, 100},
    };
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    for (const Case& c : cases) {
        ReportBook book;
        ASSERT_TRUE(book.setColumnWidth(2, c.width1).ok());
        ASSERT_TRUE(book.setColumnWidth(3, c.width2).ok());
        ASSERT_TRUE(book.setRowHeight(5, c.rowHeight).ok());
        // The text goes into the first column of the span alone. The fit measures it against
        // columns 2 and 3 together.
        ASSERT_TRUE(book.setCellText(5, 2, QString(c.characters, u'x')).ok());
        EXPECT_EQ(FitRowHeight(book, 5, 2, 3, 1), c.expected) << c.name;
    }
    EXPECT_TRUE(port->records().isEmpty());
}

// A caller's list needs a spare element at its end, because the last one is not looked at: 20 is
// ignored and 9 is answered. The search starts from 0, so an empty list, a single element or
// negative values give 0.
TEST(GetMaxValue, LeavesTheLastElementOut)
{
    struct Case {
        QList<qint32> values;
        qint32 expected;
    };
    for (const Case& c : {Case{{5, 9, 2, 20}, 9}, Case{{}, 0}, Case{{7}, 0}, Case{{-5, -3, 0}, 0},
                          Case{{460, 100, 730, 255, 100, 100, 300, 0}, 730}}) {
        EXPECT_EQ(GetMaxValue(c.values), c.expected);
    }
}

TEST(FitDisplayBook, PlacesThePageInTheWindow)
{
    // The window is in twips and the page in pixels, with 15 twips to a pixel. At zoom 125 the
    // width is 950 x 1.25, cut to 1187, plus 10 pixels, so 1197 x 15 = 17955, and the left edge is
    // (30000 - 17955) / 2 = 6022. At 100 and 300 no 10 pixels are added. A page too wide for the
    // window gets its width less 90, and one too high gets its height less 800, placed at 45 and
    // 480.
    struct Case {
        const char* name;
        QSize inner;
        qint32 pageWidth;
        qint32 pageHeight;
        qint32 zoom;
        QRect expected; // twips
    };
    const std::vector<Case> cases = {
        {"zoom 125 centred", {30000, 20000}, 950, 620, 125, {6022, 4112, 17955, 11775}},
        {"zoom 300 wider than the window", {30000, 20000}, 950, 620, 300, {45, 480, 29910, 19200}},
        {"exactly 90 twips to spare is too little", {14340, 20000}, 950, 620, 100, {45, 5350, 14250, 9300}},
        {"portrait page at 50", {20000, 20000}, 650, 920, 50, {7487, 6475, 5025, 7050}},
        {"a window lower than the page", {30000, 9000}, 950, 620, 100, {7875, 480, 14250, 8200}},
    };
    for (const Case& c : cases) {
        const QRect r = displayBookPlacement(c.inner, c.pageWidth, c.pageHeight, c.zoom, 15, 15);
        EXPECT_EQ(r, c.expected) << c.name;
    }
    EXPECT_EQ(displayBookPlacement({30000, 20000}, 950, 620, 125, 15, 15).width(), 1197 * 15);
    // In a window large enough for it, zoom 300 gives the full 2850 pixels, which shows that the
    // 29910 above comes from the window and not from a limit on the zoom.
    EXPECT_EQ(displayBookPlacement({90000, 90000}, 950, 620, 300, 15, 15).width(), 2850 * 15);
}

TEST(FitDisplayBook, TakesTheWorkBookWidthsAndSetsTheGeometry)
{
    QWidget window;
    window.resize(900, 700);
    // The window is the parent and deletes the view, so the bare new needs no delete here.
    auto* display = new ReportView(&window);
    auto work = testing::bookFromText(QStringLiteral("sheet \"w\"\nwidth 1 4096\nwidth 2 1000\ncell 1 3 \"x\"\n"));
    qint32 pageWidth = 650;
    qint32 pageHeight = 920;
    qint32 zoom = 50;
    ASSERT_TRUE(FitDisplayBook(window, *display, *work, pageWidth, pageHeight, zoom).ok());
    EXPECT_EQ(display->book().ColumnWidth(1), 4096);
    EXPECT_EQ(display->book().ColumnWidth(2), 1000);
    // Column 3 holds a text in the work book but no width of its own, so the display book must
    // show the default.
    EXPECT_EQ(display->book().ColumnWidth(3), kDefaultColumnWidth);
    // Twips per pixel depend on the device the test runs on. The expected geometry is therefore
    // worked out with the window's own scale and turned back into pixels.
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(&window);
    const QSize innerTwips(900 * scale.twipsPerPixelX(), 700 * scale.twipsPerPixelY());
    const QRect t = displayBookPlacement(innerTwips, 650, 920, 50, scale.twipsPerPixelX(), scale.twipsPerPixelY());
    EXPECT_EQ(display->geometry(), QRect(t.x() / scale.twipsPerPixelX(), t.y() / scale.twipsPerPixelY(),
                                         t.width() / scale.twipsPerPixelX(), t.height() / scale.twipsPerPixelY()));
    // A number that does not lean on displayBookPlacement: 650 x 0.5 = 325, plus 10 pixels.
    EXPECT_EQ(display->width(), 335);
}

TEST(ScaleColumnWidths, RoundsHalvesToEven)
{
    auto source = testing::bookFromText(QStringLiteral("sheet \"s\"\nwidth 1 1001\nwidth 2 1003\nwidth 3 2000\n"));
    ReportBook dest;
    ASSERT_TRUE(ScaleColumnWidths(dest, *source, 50).ok());
    EXPECT_EQ(dest.ColumnWidth(1), 500); // 500.5 -> 500
    EXPECT_EQ(dest.ColumnWidth(2), 502); // 501.5 -> 502
    EXPECT_EQ(dest.ColumnWidth(3), 1000);
    // At 10000 percent the first column alone would become 100100, above the 65535 a column width
    // may reach.
    EXPECT_FALSE(ScaleColumnWidths(dest, *source, 10000).ok()); // past the widest column
}

// The answer is the key itself or 0, and 0 goes with exactly one beep. Letters match without
// regard to case, but the key comes back as typed: 'B' passes "abc" and stays 'B'. Backspace
// depends on its own flag and not on the list. The key 0x10037 has the low 16 bits of '7', so it
// would slip through if the value were cut before the comparison.
TEST(FilterKeyAscii, PassesAllowedKeysAndBeepsOtherwise)
{
    struct Case {
        const char* allowed;
        qint32 key;
        bool backspace;
        qint32 expected;
    };
    const std::vector<Case> cases = {
        {"0123456789", '7', true, '7'},   {"0123456789", 8, true, 8},     {"0123456789", 'a', true, 0},
        {"0123456789", 13, true, 0},      {"0123456789", 8, false, 0},    {"abc", 'B', false, 'B'},
        {"ABC", 'b', false, 'b'},         {"0123456789", -1, true, 0},    {"0123456789", 0x10037, true, 0},
    };
    for (const Case& c : cases) {
        int beeps = 0;
        EXPECT_EQ(FilterKeyAscii(QString::fromLatin1(c.allowed), c.key, c.backspace, [&] { ++beeps; }), c.expected)
            << c.allowed << " " << c.key;
        EXPECT_EQ(beeps, c.expected == 0 ? 1 : 0) << c.allowed << " " << c.key;
    }
}

// Both slash and backslash separate folders, whatever the platform. One at the end is skipped, so
// /opt/dir/ gives dir. The extension is taken after the last dot of the title, not of the path:
// the dot in Rpt.Template gives README no extension. Its case is kept, and a dot at the end gives
// an empty one.
TEST(FilePath, TitleAndExtension)
{
    struct Case {
        const char* path;
        const char* title;
        const char* extension;
    };
    const std::vector<Case> cases = {
        {"/opt/quorvel/RptTemplate/Quote/Quote.vts", "Quote.vts", "vts"},
        {"/opt/quorvel/Rpt.Template/README", "README", ""},
        {"C:\\Sales\\RptTemplate\\Contract.VTS", "Contract.VTS", "VTS"},
        {"report.tar.gz", "report.tar.gz", "gz"},
        {"name.", "name.", ""},
        {"/opt/dir/", "dir", ""},
        {"", "", ""},
        {"/", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(GetFileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
    }
}

} // namespace
} // namespace qv::reports
