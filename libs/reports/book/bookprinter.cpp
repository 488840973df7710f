// Pages are worked out before anything is painted, so "&N" knows the number of pages of the whole
// book. The painter works in device pixels with the page's full paper as its area (margins included),
// so the header and footer can stand in the margins.
#include "bookprinter.h"

#include "bookerrors.h"
#include "bookpainter.h"
#include "reportbook.h"

#include "fontmap.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <vector>

namespace qv::reports {

namespace {

// A page refers to its sheet by number, counted from 1 as in sheetAt, and covers whole rows from
// column 1 to the sheet's last column.
struct PrintPage {
    int sheet = 1;
    CellRange range;
};

// Heights are compared unscaled. printBook may shrink a wide page afterwards, which only leaves
// more space below it. With 1000 twips of height and rows of 400, rows 1 and 2 make a page, since
// row 3 would bring it to 1200.
std::vector<PrintPage> cutPages(const ReportBook& book, double contentHeightTwips)
{
    std::vector<PrintPage> pages;
    for (int n = 1; n <= book.SheetCount(); ++n) {
        const BookSheet& sheet = book.sheetAt(n);
        const qint32 rows = sheet.rowCount();
        // A sheet with rows but no columns still gets one column, which keeps its ranges valid.
        const qint32 cols = std::max(1, sheet.columnCount());
        if (rows < 1)
            continue;
        std::vector<qint32> starts{1};
        // A break is the first row of a new page. Row 1 is already a start, and breaks past the
        // last row would give empty pages. Each part ends one row before the next start, so the
        // breaks have to come in ascending order.
        for (qint32 row : sheet.pageBreaks()) {
            if (row > 1 && row <= rows)
                starts.push_back(row);
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const qint32 end = i + 1 < starts.size() ? starts[i + 1] - 1 : rows;
            qint32 first = starts[i];
            double used = 0;
            for (qint32 r = first; r <= end; ++r) {
                const double h = sheet.rowHeight(r);
                // The test r > first lets a row taller than the paper have a page to itself;
                // without it, an empty range would be pushed before that row.
                if (r > first && used + h > contentHeightTwips) {
                    pages.push_back({n, CellRange{first, 1, r - 1, cols}});
                    first = r;
                    used = 0;
                }
                used += h;
            }
            pages.push_back({n, CellRange{first, 1, end, cols}});
        }
    }
    return pages;
}

// The three parts share the whole band and differ only in alignment, so long parts can run into
// each other.
void drawMarginText(QPainter& p, const PageMarginText& text, const QRectF& band, Qt::Alignment vertical)
{
    auto part = [&](const QString& s, double size, Qt::Alignment align) {
        if (s.trimmed().isEmpty())
            return;
        QFont f = ui::mapFont(QStringLiteral("Arial"), size);
        // A size in points makes Qt apply the printer's resolution, as no twip scale is active on
        // the painter here.
        f.setPointSizeF(size);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(band, int(align | vertical) | Qt::TextSingleLine, s);
    };
    part(text.left, text.leftSize, Qt::AlignLeft);
    part(text.center, text.centerSize, Qt::AlignHCenter);
    part(text.right, text.rightSize, Qt::AlignRight);
}

} // namespace

// part and size always point to the same third of the result, and the codes switch both together.
// "&LReport &P/&N" on page 2 of 5 gives the left part "Report 2/5". Returning to a part appends to
// it, and the last size set in a part holds for all of it.
PageMarginText expandMarginCodes(const QString& codes, int page, int pages, const QDateTime& when)
{
    PageMarginText out;
    QString* part = &out.center;
    double* size = &out.centerSize;
    const QLocale locale;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar c = codes.at(i);
        // An ampersand at the very end has no code after it and is kept as text.
        if (c != u'&' || i + 1 >= codes.size()) {
            *part += c;
            continue;
        }
        const QChar code = codes.at(++i);
        if (code.isDigit()) {
            qsizetype j = i;
            // At most three digits belong to the size: "&1234" sets 123 and leaves "4" as text.
            while (j < codes.size() && j < i + 3 && codes.at(j).isDigit())
                ++j;
            const int points = codes.mid(i, j - i).toInt();
            // A size out of bounds is ignored, but its digits are still consumed.
            if (points >= 1 && points <= 409)
                *size = points;
            // Steps back to the last digit, because the loop's own increment moves on from there.
            i = j - 1;
            continue;
        }
        switch (code.toUpper().unicode()) {
        case u'L': part = &out.left; size = &out.leftSize; break;
        case u'C': part = &out.center; size = &out.centerSize; break;
        case u'R': part = &out.right; size = &out.rightSize; break;
        case u'D': *part += locale.toString(when.date(), QLocale::ShortFormat); break;
        case u'T': *part += locale.toString(when.time(), QLocale::ShortFormat); break;
        case u'P': *part += QString::number(page); break;
        case u'N': *part += QString::number(pages); break;
        case u'&': *part += u'&'; break;
        default: break;
        }
    }
    return out;
}

int qtPageSizeId(int paperCode)
{
    switch (paperCode) {
    case 1: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    case 8: return QPageSize::A3;
    case 11: return QPageSize::A5;
    case 13: return QPageSize::JisB5;
    default: return QPageSize::A4;
    }
}

Status printBook(const ReportBook& book, QPrinter& printer, const QDateTime& when)
{
    // One page layout serves the whole book: the first sheet's setup, which the print command sets.
    const BookPageSetup& setup = book.sheetAt(1).pageSetup();
    // Puts the painter's origin at the corner of the paper, so that the margins below are measured
    // from the paper's edge. The layout's own margins are zero for the same reason.
    printer.setFullPage(true);
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(qtPageSizeId(setup.PaperSize))),
                             setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (!printer.setPageLayout(layout))
        return bookError(BookError::PrintFailed, {QStringLiteral("page layout")});

    // The rectangle is already turned for landscape: A4 is 595 by 842 points, so 11900 by 16840
    // twips upright.
    const QSizeF paper = layout.fullRectPoints().size() * 20.0; // twips
    const double contentWidth = paper.width() - setup.marginLeft - setup.marginRight;
    const double contentHeight = paper.height() - setup.marginTop - setup.marginBottom;
    if (contentWidth <= 0 || contentHeight <= 0)
        return bookError(BookError::PrintFailed, {QStringLiteral("margins")});
    const std::vector<PrintPage> pages = cutPages(book, contentHeight);
    // A book without rows counts as success, and the printer isn't even started.
    if (pages.empty())
        return {};

    QPainter p;
    if (!p.begin(&printer))
        return bookError(BookError::PrintFailed, {printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()});
    const double pxPerTwip = printer.resolution() / 1440.0;
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        // begin has already opened the first page, so a new one is asked for only before the
        // second and later pages.
        if (i > 0 && !printer.newPage()) {
            p.end();
            return bookError(BookError::PrintFailed, {QStringLiteral("new page")});
        }
        const PrintPage& page = pages[std::size_t(i)];
        const BookSheet& sheet = book.sheetAt(page.sheet);
        const BookPainter painter(sheet);
        const QSizeF size = painter.rangeSize(page.range);
        // Only shrinks: a sheet 12500 twips wide on 10000 of content gets 0.8, and a narrower one
        // keeps its size. The origin below uses the unscaled factor, so the margins stay true.
        const double scale = size.width() > contentWidth ? contentWidth / size.width() : 1.0;
        painter.paint(p, page.range, QPointF(setup.marginLeft, setup.marginTop) * pxPerTwip, pxPerTwip * scale);

        const double left = setup.marginLeft * pxPerTwip;
        const double width = contentWidth * pxPerTwip;
        const QRectF headerBand(left, 0, width, setup.marginTop * pxPerTwip);
        const QRectF footerBand(left, (paper.height() - setup.marginBottom) * pxPerTwip, width, setup.marginBottom * pxPerTwip);
        drawMarginText(p, expandMarginCodes(setup.Header, i + 1, total, when), headerBand, Qt::AlignVCenter);
        drawMarginText(p, expandMarginCodes(setup.Footer, i + 1, total, when), footerBand, Qt::AlignVCenter);
    }
    // The output is completed in end, so its failure means the print failed even though every page
    // was drawn.
    if (!p.end())
        return bookError(BookError::PrintFailed, {QStringLiteral("end")});
    return {};
}

} // namespace qv::reports
