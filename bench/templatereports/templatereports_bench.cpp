// The quote window (a quote printed into the shipped template) built over a running DataHost on its
// local socket, for quotes of 2,700 and 10,800 lines (100 and 400 pages), against SQLite's own C API
// reading the quote's lines as "QuoteDetail" answers them (the lines with their product) in the same
// run. A build is the whole of what the window does when it loads: the template read, the head, the
// own company and the lines through the socket, the loader, every page copied from the template,
// the lines and totals, the page sheets and the page box. Every figure is the median of Rounds
// rounds, the window and the raw read alternating. Goals: the window's time per page at 10,800 lines
// within 1.3x of that at 2,700; at each size the window at most 50x the raw read.
// Usage: templatereports_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostserver.h"
#include "largeblocks.h"
#include "reportstate.h"
#include "rpcclient.h"
#include "templatereportwindows.h"
#include "tobservator.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

#include "../framebench.h"
#include "../windowbench.h"

namespace {

using namespace qv;

// One quote of the database's first user (the one the bench logs in as) with lines lines over 500
// products, stored from the last line to the first.
bool seed(sqlite3* db, int lines)
{
    if (!qv::bench::execRaw(db, "BEGIN")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_BANKNAME, F_BANKNO, F_TAXNO) VALUES ('ACC1', "
                     "'Acme Trading', 'First Bank', 'BA-2', 'TX-1')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLQTLIST (F_QTLID, F_QTLNO, F_ACCID, F_QTLCURRIDX, F_TTPRICE, F_TTVALUE) SELECT "
                     "'Q1', 'Q-1', 'ACC1', F_CURRIDX, 1000000, 990000 FROM TURCURRENCY WHERE F_CURRCODE = 'USD'")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT 'Q1', MIN(F_UID), 1 FROM TBLUSER")
        // The user browses the quotes and accounts of his own range.
        || !qv::bench::execRaw(db, "UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 1 WHERE F_RECTYPEIDX IN (1, 12) AND F_UID = "
                     "(SELECT MIN(F_UID) FROM TBLUSER)"))
        return false;
    for (int p = 0; p < 500; ++p)
        if (!qv::bench::execRaw(db, QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDNO) VALUES ('PR%1', "
                                     "'Product %1 with a longer name', 'P-%1')")
                          .arg(p)
                          .toUtf8()))
            return false;
    for (int i = lines; i >= 1; --i)
        if (!qv::bench::execRaw(db, QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_PRDCOUNT, "
                                     "F_NETPRICE) VALUES ('Q1', 'PR%1', %2, %3, 1234.5)")
                          .arg(i % 500)
                          .arg(i)
                          .arg(i % 7 + 1)
                          .toUtf8()))
            return false;
    return qv::bench::execRaw(db, "COMMIT");
}

// The quote's lines in SQLite's own terms, as the line frame answers them.
bench::RawRead rawLines(sqlite3* db)
{
    return bench::rawRead(db, "SELECT I.*, P.F_PRDNAME AS PRD_NAME, P.F_PRDNO AS PRD_NO, I.F_NETPRICE * I.F_PRDCOUNT "
                              "AS SMALL_TOTAL FROM TBLQTITEM AS I LEFT JOIN TBLPRODUCT AS P ON P.F_PRDID = I.F_PRDID "
                              "WHERE I.F_HOSTRECID = 'Q1' ORDER BY I.F_SEQUENCENO");
}

struct Size {
    int lines = 0;
    double windowMs = 0;
    double rawMs = 0;
    int pages = 0;
};

int measure(int lines, int rounds, Size& out)
{
    bench::FrameBench bench;
    // The window's boxes, in place of the bench's own.
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    const int prepared = bench.prepare([lines](db::Connection& c) {
        return seed(c.handle(), lines) ? Status{} : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
    });
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    sqlite3* raw = bench.raw();
    proxy::DataCenter& session = bench.session();

    reports::ReportState& state = reports::reportState();
    std::vector<double> window;
    std::vector<double> rawTimes;
    for (int round = 0; round < rounds + 1; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bench::RawRead r = rawLines(raw);
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        if (r.rows != lines)
            return qv::bench::fail("raw read", QString::number(r.rows));
        state.ReportDataCenter = &session;
        state.FrameName = QStringLiteral("QuoteMyQuote");
        state.ReportCondition = QStringLiteral("Q1");
        state.ReportGroupTitle = QStringLiteral("Sales Rep");
        state.TemplateFileName = QStringLiteral(QUORVEL_REPORT_TEMPLATES "/en/Quote/Quote.vts");
        timer.restart();
        {
            reports::TemplateReportWindow w(reports::quoteDesign());
            if (Status s = w.prepare(); !s)
                return qv::bench::fail("template", s.error().description);
            w.load();
            out.pages = w.pageBox().count();
            if (state.ReportRecords.size() != lines)
                return qv::bench::fail("window", QString::number(state.ReportRecords.size()) + u' '
                                          + w.displayBook().CellText(1, 1)
                                          + (recorded->records().isEmpty()
                                                 ? QString()
                                                 : recorded->records().first().request.text));
        }
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        if (round == 0)
            continue; // warm-up
        rawTimes.push_back(rawMs);
        window.push_back(windowMs);
    }
    out.lines = lines;
    out.windowMs = bench::median(window);
    out.rawMs = bench::median(rawTimes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "templatereports");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size small;
    Size large;
    if (measure(2'700, rounds, small) != 0 || measure(10'800, rounds, large) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return qv::bench::fail("the window showed a box", recorded->records().first().request.text);
    for (const Size& s : {small, large})
        std::printf("%6d quote lines: window %.1f ms (%d pages, %.3f ms/page), raw read %.2f ms, window / raw %.1f\n",
                    s.lines, s.windowMs, s.pages, s.windowMs / s.pages, s.rawMs, s.windowMs / s.rawMs);
    const double growth = (large.windowMs / large.pages) / (small.windowMs / small.pages);
    goals.add(QStringLiteral("quote window, time per page 10,800 / 2,700 lines"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    for (const Size& s : {small, large})
        goals.add(QStringLiteral("quote window of %1 lines / raw SQLite read of its lines").arg(s.lines),
                  QStringLiteral("50x"), QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1),
                  s.windowMs / s.rawMs, 50);
    goals.print();
    return 0;
}
