// Lays out list reports of 10,000 and 20,000 detail rows the way a report window does: each row is a
// detail format copied from the style book by AppendStyledRow (texts, styles, widths, height, page
// check with its repeated heading and titles on every new page), then six texts written into it. The
// baseline writes the same six texts a row into a plain book: no styles, no copies, no page checks.
// Each size runs 11 rounds, interleaved with the baseline in the same run; the medians count.
// Per-row time must stay within 1.3x between the sizes (no work grows with the report) and within 4x
// of the baseline. Usage: reportbook_bench [rounds]
#include "mdldrawtable.h"
#include "mdlreportstyle.h"
#include "reportbook.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace qv::reports;

constexpr qint32 kColumns = 6;

std::unique_ptr<ReportBook> styleBook()
{
    auto book = std::make_unique<ReportBook>();
    QString text = QStringLiteral(
        "QVBOOK 1\n"
        "style title font \"MS Sans Serif\" size 14 bold align center\n"
        "style head font \"MS Sans Serif\" size 9 bold align center border all thin 0x808080\n"
        "style detail font \"MS Sans Serif\" size 9 border bottom thin 0xC0C0C0\n"
        "sheet \"style\"\nwidth 1-6 3072\nheight 1 450\nheight 2-5 285\nheight 6 330\nheight 7-8 255\nheight 9 120\n"
        "cell 1 1 \"Opportunity List\" title\nformat 1 2 1 6 title\nmerge 1 1 1 6\n"
        "format 6 1 6 6 head\nformat 7 1 8 6 detail\n");
    for (int c = 1; c <= kColumns; ++c)
        text += QStringLiteral("cell 6 %1 \"Column %1\" head\n").arg(c);
    if (!book->readBookText(text.toUtf8(), QStringLiteral("bench")).ok())
        std::abort();
    ReportState colours;
    (void)mdlReportStyle::PaintTitleRange(colours, *book, 1, 1, 1, kColumns);
    (void)mdlReportStyle::PaintBarRange(colours, *book, 6, 1, 6, kColumns);
    (void)mdlReportStyle::PaintGridRange(colours, *book, 8, 1, 8, kColumns);
    return book;
}

// The six texts of record i (made before timing, so both runs write the same strings).
std::vector<QString> recordTexts(int rows)
{
    std::vector<QString> texts;
    texts.reserve(std::size_t(rows) * kColumns);
    for (int i = 1; i <= rows; ++i) {
        texts.push_back(QStringLiteral("Opportunity %1").arg(i));
        texts.push_back(QStringLiteral("Harbour Instruments Ltd"));
        texts.push_back(QStringLiteral("Negotiation"));
        texts.push_back(QStringLiteral("2024-%1-15").arg(i % 12 + 1));
        texts.push_back(QStringLiteral("%1.00").arg(i * 125));
        texts.push_back(QStringLiteral("J. Smith"));
    }
    return texts;
}

// Nanoseconds a row.
double styledRun(const std::vector<QString>& texts, int rows, qint64& pages)
{
    auto style = styleBook();
    ReportBook work;
    ReportState state;
    state.beginReport(8500);
    state.PageBreaks.append(1);
    qint32 lastCol = kColumns;
    QElapsedTimer timer;
    timer.start();
    mdlDrawTable::AppendStyledRow(state, QStringLiteral("000"), work, *style, state.CurrentRow, lastCol);
    mdlDrawTable::AppendStyledRow(state, QStringLiteral("110"), work, *style, state.CurrentRow, lastCol);
    const QString odd = QStringLiteral("120");
    const QString even = QStringLiteral("121");
    for (int i = 0; i < rows; ++i) {
        mdlDrawTable::AppendStyledRow(state, i % 2 ? even : odd, work, *style, state.CurrentRow, lastCol);
        for (int c = 0; c < kColumns; ++c)
            (void)work.setCellText(state.CurrentRow, c + 1, texts[std::size_t(i) * kColumns + std::size_t(c)]);
        ++state.CurrentRow;
        state.LastRecordWritten = i + 1 == rows;
    }
    const double ns = double(timer.nsecsElapsed());
    pages = state.PageBreaks.size();
    return ns / rows;
}

double baselineRun(const std::vector<QString>& texts, int rows)
{
    ReportBook work;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < kColumns; ++c)
            (void)work.setCellText(i + 1, c + 1, texts[std::size_t(i) * kColumns + std::size_t(c)]);
    }
    return double(timer.nsecsElapsed()) / rows;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::max(5, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11);
    // A failure would show a box; record it instead and fail the run.
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);

    struct Size {
        int rows;
        std::vector<double> styled;
        std::vector<double> baseline;
        qint64 pages = 0;
    };
    std::vector<Size> sizes{{10000, {}, {}}, {20000, {}, {}}};
    std::vector<std::vector<QString>> texts;
    for (const Size& s : sizes)
        texts.push_back(recordTexts(s.rows));
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            sizes[i].styled.push_back(styledRun(texts[i], sizes[i].rows, sizes[i].pages));
            sizes[i].baseline.push_back(baselineRun(texts[i], sizes[i].rows));
        }
    }
    std::printf("rounds: %d (medians)\n", rounds);
    std::printf("%8s %8s %16s %16s %8s\n", "rows", "pages", "styled ns/row", "baseline ns/row", "ratio");
    bool ok = port->records().isEmpty();
    std::vector<double> perRow;
    for (const Size& s : sizes) {
        const double styled = median(s.styled);
        const double base = median(s.baseline);
        perRow.push_back(styled);
        std::printf("%8d %8lld %16.0f %16.0f %8.2f\n", s.rows, static_cast<long long>(s.pages - 1), styled, base,
                    styled / base);
        ok = ok && styled <= 4 * base;
    }
    const double growth = std::max(perRow[0], perRow[1]) / std::min(perRow[0], perRow[1]);
    std::printf("per-row time, 20,000 rows against 10,000: %.2fx (limit 1.30x)\n", growth);
    ok = ok && growth <= 1.3;
    std::printf("%s\n", ok ? "within limits" : "OUT OF LIMITS");
    return ok ? 0 : 1;
}
