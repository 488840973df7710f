// How the list grid's redisplay scales with the rows of its data source. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/grid/grid_bench [rounds]
// A data source of 20 mixed fields (text, numbers, currencies with their symbol, dates, Booleans,
// a lock column, an automatic number) is filled with 1,000 and with 100,000 rows; a grid of
// 1200 x 800 pixels shows it. Figures are medians of the rounds (at least 5):
//   - Action(0), the full redisplay of one screen, on the first, middle and last page, and the same
//     with the screen painted; 100,000 rows must cost at most 1.2 times 1,000 rows;
//   - a move of the current record inside the screen (marks only) against a full redisplay of that
//     screen: at most 0.2 times;
//   - paging through all 100,000 rows one screen at a time: the mean page of the last 1% of the
//     pages against the first 1%: at most 1.2 times;
//   - one screen painted again with texts of real, varied lengths in its text fields (names,
//     addresses, descriptions, most of them cut at the column's width) against the same screen with
//     short texts that fit: at most 1.2 times; the first paint of such new texts is shown beside it.
// The data source lives in memory: the figures are the grid's own work, no database is read. The run
// ends with the goals' rows for the performance notes and the load average at its start and end.
#include "gridpreviewdata.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../benchsupport.h"

namespace {

using namespace qv::datasource;
using qv::Variant;

constexpr int kFields = qv::grid::preview::kMixedFields;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds of one call.
double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Table {
    ClsRecordset rs;
    std::unique_ptr<qv::grid::Grid> grid;
};

std::unique_ptr<Table> makeTable(qint32 rows)
{
    auto t = std::make_unique<Table>();
    t->grid = std::make_unique<qv::grid::Grid>();
    t->grid->resize(1200, 800);
    t->grid->show();
    QApplication::processEvents();
    qv::grid::preview::fillMixedTable(t->rs, *t->grid, rows);
    t->grid->enterFocus();
    return t;
}

// Makes the screen that starts near record top the shown one.
void showPage(Table& t, qint32 top)
{
    const qint32 rows = t.rs.Rows();
    t.rs.setAbsolutePosition(std::clamp(top, 1, rows));
}

struct PageFigures {
    double action = 0; // ms, Action(0)
    double painted = 0; // ms, Action(0) and the paint of the window
};

// Both tables on the same page, measured in turns so that a change of the machine's load falls on
// both alike; one unmeasured turn first warms the font caches.
std::pair<PageFigures, PageFigures> measurePage(Table& small, Table& large, double where, int rounds)
{
    const auto topOf = [&](const Table& t) { return 1 + qint32(where * (t.rs.Rows() - 1)); };
    showPage(small, topOf(small));
    showPage(large, topOf(large));
    std::vector<double> action[2], painted[2];
    for (int i = 0; i <= rounds; ++i) {
        Table* tables[2] = {&small, &large};
        for (int k = 0; k < 2; ++k) {
            Table& t = *tables[k];
            const double a = timed([&] { t.grid->Action(0); });
            const double p = timed([&] {
                t.grid->Action(0);
                (void)t.grid->grab();
            });
            if (i > 0) {
                action[k].push_back(a);
                painted[k].push_back(p);
            }
        }
    }
    return {{median(action[0]), median(painted[0])}, {median(action[1]), median(painted[1])}};
}

// A text of real length for a cell: names, addresses and descriptions of 5 to about 240 characters,
// some in Chinese, varied by row and field.
QString realText(qint32 row, int field)
{
    const int kind = (row * 7 + field * 3) % 5;
    switch (kind) {
    case 0: return QStringLiteral("Customer company %1").arg(row * 37 % 100003);
    case 1: return QStringLiteral("%1 Long Street, Building %2, Pudong District, Shanghai 2000%3").arg(row).arg(field).arg(row % 90);
    case 2: return QStringLiteral("上海市浦东新区世纪大道%1号 客户公司").arg(row % 997);
    case 3: return QStringLiteral("Ann");
    default:
        return QStringLiteral("A description written by the account's owner about the visit of %1, the offer, "
                              "the next steps agreed with the buyer and the dates of the delivery; ").arg(row)
               .repeated(1 + row % 2);
    }
}

struct TextFigures {
    double shortFirst, realFirst; // the first paint after the texts changed: every cut is new
    double shortAgain, realAgain; // the same screen painted again: the rows are unchanged
};

// The screen painted with short texts and then texts of real length, in turns; each round writes
// texts the grid has not shown before (the numbers in them move on), then paints twice.
TextFigures measureTexts(Table& t, qint32 perScreen, int rounds)
{
    showPage(t, 1);
    std::vector<ClsFields*> texts;
    for (int k = 1; k <= kFields; ++k) {
        ClsFields* f = t.rs.Item(QStringLiteral("F_%1").arg(k, 2, 10, QLatin1Char('0')));
        if (f && f->FieldType == Enum_FieldType::F_Text)
            texts.push_back(f);
    }
    const qint32 last = std::min(t.rs.Rows(), perScreen + 1);
    const auto fill = [&](bool real, int round) {
        // A multiple of five keeps each cell's kind of text.
        const qint32 shift = round * 1000;
        for (size_t k = 0; k < texts.size(); ++k) {
            for (qint32 r = 1; r <= last; ++r)
                (void)texts[k]->SetValue(
                    Variant::fromString(real ? realText(r + shift, int(k)) : QStringLiteral("Text %1").arg(r + shift)), r);
        }
    };
    std::vector<double> first[2], again[2];
    for (int i = 0; i <= rounds; ++i) {
        for (int real = 0; real < 2; ++real) {
            fill(real == 1, i);
            const auto paint = [&] {
                t.grid->Action(0);
                (void)t.grid->grab();
            };
            const double p1 = timed(paint);
            const double p2 = timed(paint);
            if (i > 0) {
                first[real].push_back(p1);
                again[real].push_back(p2);
            }
        }
    }
    return {median(first[0]), median(first[1]), median(again[0]), median(again[1])};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int rounds = std::max(5, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 9);
    // No box may wait for an answer here.
    qv::ui::ScopedMessageBoxPort boxes(std::make_shared<qv::ui::RecordingMessageBoxPort>());

    qv::bench::GoalReport goals("grid");
    std::printf("grid_bench: %d fields, medians of %d rounds, times in ms\n", kFields, rounds);
    bool ok = true;
    auto small = makeTable(1000);
    auto large = makeTable(100000);
    const qint32 perScreen = large->grid->layoutState().ShownRowCount;
    std::printf("rows per screen: %d, columns shown: %d\n", perScreen, large->grid->layoutState().ShownColumnCount);

    std::printf("\n%-8s %12s %12s %8s %14s %14s %8s\n", "page", "Action 1k", "Action 100k", "ratio", "painted 1k",
                "painted 100k", "ratio");
    const struct {
        const char* name;
        double where; // 0 first, 0.5 middle, 1 last
    } pages[] = {{"first", 0}, {"middle", 0.5}, {"last", 1}};
    double fullLarge = 0;
    for (const auto& p : pages) {
        const auto [s, l] = measurePage(*small, *large, p.where, rounds);
        const double ratio = l.action / s.action;
        const double paintedRatio = l.painted / s.painted;
        ok = ok && ratio <= 1.2;
        if (p.where == 0.5)
            fullLarge = l.action;
        std::printf("%-8s %12.3f %12.3f %8.2f %14.3f %14.3f %8.2f\n", p.name, s.action, l.action, ratio, s.painted,
                    l.painted, paintedRatio);
        std::fflush(stdout);
    }

    // A move inside the screen repaints the marks only.
    showPage(*large, 50000);
    const qint32 top = large->grid->layoutState().TopRow;
    std::vector<double> moves;
    for (int i = 0; i < rounds * 10; ++i)
        moves.push_back(timed([&] { large->rs.setAbsolutePosition(top + 1 + i % 2); }));
    const double move = median(moves);
    const double moveRatio = move / fullLarge;
    ok = ok && moveRatio <= 0.2;
    std::printf("\nmove inside the screen: %.4f ms, %.3f of a full redisplay (limit 0.2)\n", move, moveRatio);

    // Paging through every row.
    std::vector<double> firstShares, lastShares;
    for (int round = 0; round < rounds; ++round) {
        large->rs.setAbsolutePosition(1);
        std::vector<double> perPage;
        for (qint32 at = 1; at <= large->rs.Rows(); at += perScreen)
            perPage.push_back(timed([&] { large->rs.setAbsolutePosition(at); }));
        const size_t share = std::max<size_t>(1, perPage.size() / 100);
        double first = 0, last = 0;
        for (size_t i = 0; i < share; ++i) {
            first += perPage[i];
            last += perPage[perPage.size() - 1 - i];
        }
        firstShares.push_back(first / double(share));
        lastShares.push_back(last / double(share));
    }
    const double pageRatio = median(lastShares) / median(firstShares);
    ok = ok && pageRatio <= 1.2;
    std::printf("paging 100k rows: first 1%% %.3f ms/page, last 1%% %.3f ms/page, ratio %.2f (limit 1.2)\n",
                median(firstShares), median(lastShares), pageRatio);
    const TextFigures texts = measureTexts(*small, perScreen, rounds);
    const double textRatio = texts.realAgain / texts.shortAgain;
    ok = ok && textRatio <= 1.2;
    std::printf("screen painted again with texts of real length: %.3f ms, short texts %.3f ms, ratio %.2f (limit 1.2)\n",
                texts.realAgain, texts.shortAgain, textRatio);
    std::printf("first paint of new texts of real length: %.3f ms, short texts %.3f ms, ratio %.2f\n",
                texts.realFirst, texts.shortFirst, texts.realFirst / texts.shortFirst);
    goals.add(QStringLiteral("grid repaint of a page of long, varied texts / of short texts"),
              qv::bench::msText(texts.shortAgain, 2), qv::bench::msText(texts.realAgain, 2), textRatio, 1.2);
    goals.print();
    std::printf("\n%s\n", ok ? "all within their limits" : "SOME FIGURE IS OUT OF ITS LIMIT");
    return ok ? 0 : 1;
}
