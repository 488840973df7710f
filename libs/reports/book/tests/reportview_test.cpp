// The display book: a three-page list report laid out with the drawing helpers from the fixture
// style book, cut into one sheet a page as a report window does, and shown in ReportView at 50, 100
// and 200 % in English and Chinese. With QUORVEL_SCREENSHOT_DIR set, the pages are also written there
// as PNG files (three pages side by side per language and zoom) for a look.
#include "bookfixture.h"
#include "bookpainter.h"
#include "mdldrawtable.h"
#include "mdlreportstyle.h"
#include "recordingmessageboxport.h"
#include "reportview.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace qv::reports {
namespace {

// Builds a 38-record report in a cell book and checks how ReportView paints and scrolls it.
// buildReport lays all rows out in one work book with the help of a painted style book, then cuts
// them at the recorded page breaks into the sheets of the display book. The tests let it fill the
// view's own book, set sheet and zoom through that book, and judge grabbed images and scroll bar
// values. Sheet and zoom stay set between grabs, so a check must first select the sheet it looks
// at.
constexpr qint32 kColumns = 6;
// In twips: at 15 twips a pixel this makes the 400 pixels that the zoom test expects at 100 %.
constexpr qint32 kPageHeight = 6000;

struct Texts {
    QStringList groups;
    QString account;
    QString stage;
};

// Lays the report out in work and copies its pages into display, one sheet a page.
int buildReport(const QString& language, ReportBook& display)
{
    ReportBook style;
    // The checks in this helper are EXPECT, since gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(style.ReadBookFile(testing::dataPath(QStringLiteral("stylebook.%1.vts").arg(language))).ok());
    ReportState state;
    // These style rows are painted before the first append, because each append below is handed
    // this style book.
    EXPECT_TRUE(mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, kColumns).ok());
    EXPECT_TRUE(mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, kColumns).ok());
    EXPECT_TRUE(mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, kColumns).ok());

    const bool zh = language == u"zh";
    const Texts t = zh ? Texts{{QStringLiteral("华东区"), QStringLiteral("华北区"), QStringLiteral("华南区")},
                               QStringLiteral("上海精密仪器有限公司"), QStringLiteral("谈判")}
                       : Texts{{QStringLiteral("East"), QStringLiteral("North"), QStringLiteral("South")},
                               QStringLiteral("Harbour Instruments Ltd"), QStringLiteral("Negotiation")};
    ReportBook work;
    state.beginReport(kPageHeight);
    // Each entry is the first row of a page, and the first page starts at row 1.
    state.PageBreaks.append(1);
    qint32 lastCol = kColumns;
    auto append = [&](const char* code) {
        mdlDrawTable::AppendStyledRow(state, QString::fromLatin1(code), work, style, state.CurrentRow, lastCol);
    };
    append("000");
    int record = 0;
    const int sizes[] = {14, 14, 10};
    for (int g = 0; g < 3; ++g) {
        append("100");
        // The heading text goes into the row above CurrentRow, while the record rows further down
        // are filled at CurrentRow itself and the row is then advanced by hand.
        EXPECT_TRUE(work.setCellText(state.CurrentRow - 1, 2, t.groups[g]).ok());
        append("110");
        for (int i = 1; i <= sizes[g]; ++i) {
            ++record;
            // The record number runs on through the groups, so the alternation does not restart:
            // the second group begins with record 15 and code 120.
            append(record % 2 ? "120" : "121");
            const qint32 r = state.CurrentRow;
            EXPECT_TRUE(work.setCellText(r, 1, (zh ? QStringLiteral("商机 %1") : QStringLiteral("Opportunity %1")).arg(record)).ok());
            EXPECT_TRUE(work.setCellText(r, 2, t.account).ok());
            EXPECT_TRUE(work.setCellText(r, 3, t.stage).ok());
            // The month cycles with the record number: record 1 gives 2024-02-15, record 11 gives
            // 2024-12-15 and record 12 gives 2024-01-15.
            EXPECT_TRUE(work.setCellText(r, 4, QStringLiteral("2024-%1-15").arg(record % 12 + 1, 2, 10, QLatin1Char('0'))).ok());
            EXPECT_TRUE(work.setCellText(r, 5, QStringLiteral("¥%1.00").arg(QLocale(QLocale::English).toString(record * 12500))).ok());
            EXPECT_TRUE(work.setCellText(r, 6, zh ? QStringLiteral("王小明") : QStringLiteral("J. Smith")).ok());
            ++state.CurrentRow;
            // True only once a group's last record is written, so the row appended next already
            // finds it set.
            state.LastRecordWritten = i == sizes[g];
        }
    }
    append("112");
    EXPECT_TRUE(work.setCellText(state.CurrentRow, 5, QStringLiteral("¥4,875,000.00")).ok());
    EXPECT_TRUE(work.setCellText(state.CurrentRow + 1, 5, QString::number(record)).ok());
    state.CurrentRow += 2;

    // One sheet a page, every page as high as the page height.
    state.PageBreaks.append(state.CurrentRow);
    // The closing entry is the row after the last one, so three pages have four entries; the two
    // sheets beyond the first are inserted below.
    const auto count = qint32(state.PageBreaks.size());
    if (count > 2) {
        EXPECT_TRUE(display.InsertSheets(2, count - 2).ok());
    }
    for (qint32 i = 1; i < count; ++i) {
        EXPECT_TRUE(display.setSheet(i).ok());
        // Page i runs from its own break to the row before the next one: breaks 1 and 21 would
        // give 20 rows, 1 to 20.
        const qint32 first = state.PageBreaks[i - 1];
        const qint32 rows = state.PageBreaks[i] - first;
        EXPECT_TRUE(display.setColumnCount(kColumns).ok());
        EXPECT_TRUE(display.setRowCount(rows).ok());
        mdlDrawTable::CopyBookRange(display, work, 1, 1, rows, kColumns, work.BookHandle(), first, 1, first + rows - 1,
                                    kColumns);
        const qint64 sum = mdlDrawTable::SumRowHeights(1, rows, display);
        // A filler row takes up what is left of the page, so rows adding up to 5400 get one more
        // of 600. The height check in the zoom test depends on it. A page that is already too high
        // gets no filler.
        if (sum <= kPageHeight) {
            EXPECT_TRUE(display.setRowCount(rows + 1).ok());
            EXPECT_TRUE(display.setRowHeight(rows + 1, qint32(kPageHeight - sum)).ok());
        }
    }
    EXPECT_TRUE(display.setSheet(1).ok());
    return count - 1;
}

QImage grabPage(ReportView& view, int page, int zoom)
{
    // Sheet and zoom come first because contentSize is read after them; resizing the view to that
    // size lets one grab hold the whole page. Both settings remain in the book afterwards.
    EXPECT_TRUE(view.book().setSheet(page).ok());
    EXPECT_TRUE(view.book().setZoom(zoom).ok());
    view.resize(view.contentSize());
    return view.grab().toImage();
}

int darkPixels(const QImage& image, const QRect& area)
{
    // A pixel counts when red, green and blue are all below 110, so text counts but the light
    // title fill with its 192 in red and green does not. QRect's bottom and right are inclusive,
    // and the area must lie inside the image.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 110 && c.green() < 110 && c.blue() < 110;
        }
    }
    return n;
}

TEST(ReportView, ShowsTheThreePageReportAtEachZoom)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    // Installed before the report is built, so that the empty record list checked below shows that
    // building it raised no message box.
    ui::ScopedMessageBoxPort scoped(port);
    const QString shots = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("zh")}) {
        ReportView view;
        ASSERT_EQ(buildReport(language, view.book()), 3) << language.toStdString();
        EXPECT_TRUE(port->records().isEmpty());
        QSize size100;
        for (const int zoom : {50, 100, 200}) {
            QList<QImage> pages;
            for (int page = 1; page <= 3; ++page)
                pages << grabPage(view, page, zoom);
            // Page 1's image, which the checks below measure.
            const QImage& first = pages.front();
            const double k = first.width() / (view.contentSize().width() / double(view.devicePixelRatio()));
            if (zoom == 100)
                size100 = first.size();
            // Every page is one page height high: 6000 twips, 400 pixels at 100 %.
            EXPECT_NEAR(first.height() / k, 400.0 * zoom / 100, 2) << zoom;
            // The title row's fill, the column titles' bar and the title's text.
            ASSERT_TRUE(view.book().setSheet(1).ok());
            // The grabs left the book on sheet 3, so sheet 1 is selected again before the painter
            // takes the current sheet.
            const BookPainter painter(view.book().currentSheet());
            EXPECT_EQ(first.pixelColor(int(4 * k), int(4 * k)), QColor(0xC0, 0xC0, 0xFF)) << zoom;
            // At 100 % and a k of 1 a twip is 1/15 pixel, which makes the 450 twips of the title
            // row about 30 pixels.
            const double pxPerTwip = k * zoom / 100.0 / 15.0;
            // Cell rectangles are in twips and are scaled to pixels for the sample, which is taken
            // 4 pixels inside the cell's corner.
            const QRectF bar = painter.cellRect(CellRange{1, 1, 10, kColumns}, 3, 1);
            EXPECT_EQ(first.pixelColor(int(bar.left() * pxPerTwip + 4 * k), int(bar.top() * pxPerTwip + 4 * k)),
                      QColor(0x80, 0x80, 0xFF))
                << zoom;
            const int titleHeight = int(450 * pxPerTwip);
            // The least number of dark pixels grows with the zoom: more than 10, 20 and 40 at 50,
            // 100 and 200 %.
            EXPECT_GT(darkPixels(first, QRect(0, 0, first.width(), titleHeight)), 10 * zoom / 50) << zoom;
            if (!shots.isEmpty()) {
                const int gap = 20;
                QImage sheet(pages[0].width() * 3 + gap * 4, pages[0].height() + gap * 2, QImage::Format_RGB32);
                sheet.fill(QColor(0x80, 0x80, 0x80));
                QPainter p(&sheet);
                for (int i = 0; i < 3; ++i)
                    p.drawImage(gap + i * (pages[0].width() + gap), gap, pages[i]);
                // The painter must let go of the image before it is saved.
                p.end();
                QDir().mkpath(shots);
                sheet.save(QDir(shots).filePath(QStringLiteral("reportview-%1-%2.png").arg(language).arg(zoom)));
            }
        }
        // 50 % and 200 % are half and twice 100 %.
        const QSize s50 = grabPage(view, 1, 50).size();
        const QSize s200 = grabPage(view, 1, 200).size();
        // Page sizes are rounded to whole pixels at each zoom, hence the tolerance.
        EXPECT_NEAR(s50.width() * 2, size100.width(), 3);
        EXPECT_NEAR(s200.width(), size100.width() * 2, 3);
    }
}

// Scrolled, the view draws only the rows it shows: what it shows is the same as the part of the
// whole page it covers.
TEST(ReportView, AScrolledViewShowsThatPartOfTheWholePage)
{
    ReportView view;
    ASSERT_EQ(buildReport(QStringLiteral("en"), view.book()), 3);
    ASSERT_TRUE(view.book().setZoom(100).ok());
    view.resize(view.contentSize());
    // The reference image is taken while the view is as large as the page, before it is shrunk to
    // a small window.
    const QImage whole = view.grab().toImage();
    view.resize(220, 130);
    view.show();
    for (const QPoint scroll : {QPoint(0, 0), QPoint(0, 97), QPoint(35, 211), QPoint(60, 270)}) {
        view.horizontalScrollBar()->setValue(scroll.x());
        view.verticalScrollBar()->setValue(scroll.y());
        // Read back from the bars, because a scroll bar clamps a value that lies outside its
        // range.
        const QPoint at(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
        const QImage part = view.viewport()->grab().toImage();
        const double k = part.devicePixelRatio();
        const QImage expected = whole.copy(QRect(QPoint(int(at.x() * k), int(at.y() * k)), part.size()));
        // Both images are brought to one format, so that only the colours are compared.
        EXPECT_EQ(part.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
            << at.x() << "," << at.y();
    }
}

TEST(ReportView, ShowActiveCellScrollsItIntoView)
{
    ReportView view;
    ASSERT_EQ(buildReport(QStringLiteral("en"), view.book()), 3);
    ASSERT_TRUE(view.book().setZoom(200).ok());
    // At 200 % the page is about 800 pixels high, far more than this window, so cell (20, 6)
    // starts out of sight.
    view.resize(300, 200);
    view.show();
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    ASSERT_TRUE(view.book().SetActiveCell(20, 6).ok());
    view.book().ShowActiveCell();
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    EXPECT_GT(view.horizontalScrollBar()->value(), 0);
    ASSERT_TRUE(view.book().SetActiveCell(1, 1).ok());
    view.book().ShowActiveCell();
    // Going back to the first cell must bring the view up to the top again, not just keep
    // scrolling down.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace qv::reports
