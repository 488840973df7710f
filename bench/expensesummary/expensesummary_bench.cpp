// The expense summary window (expense reports by account) built over a running DataHost on its local
// socket, at 10,000 and 40,000 expense reports in 200 accounts (varied titles and items, some
// numbers and amounts missing), against SQLite's own C API reading the same rows (the group select
// and the detail select with the summed amounts the window prints) in the same run. A build is the whole of what
// the window does when it loads: GetReport through the socket, the loader, every template row and
// cell with its sums read back, the page sheets and the page box. Every figure is the median of
// Rounds rounds, the window and the raw read alternating. Goals: the window's cost per line at
// 40,000 within 1.3x of that at 10,000; the window at most 50x the raw read at each size.
// Usage: expensesummary_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostserver.h"
#include "expensereportwindows.h"
#include "largeblocks.h"
#include "reportstate.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

#include "../framebench.h"
#include "../windowbench.h"

namespace {

using namespace qv;

constexpr int kAccounts = 200;

// The reports of one size, written by the database's first user (the one the bench logs in as).
bool seed(sqlite3* db, int reports)
{
    if (!qv::bench::execRaw(db, "BEGIN"))
        return false;
    for (int a = 0; a < kAccounts; ++a)
        if (!qv::bench::execRaw(db, QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC%1', 'Account %1')")
                          .arg(a, 3, 10, QChar(u'0'))
                          .toUtf8()))
            return false;
    // Varied as a real base is: titles short and long, accounts unevenly used, a report without a
    // number now and then, reports with one to three items and some amounts missing. The amounts are
    // set, so the totals triggers keep the reports' sums as a real base does.
    for (int i = 0; i < reports; ++i) {
        const QByteArray id = QStringLiteral("E%1").arg(i, 6, 10, QChar(u'0')).toUtf8();
        const QByteArray account = QByteArray::number((i * 7 + i / 13) % kAccounts).rightJustified(3, '0');
        const QByteArray number = i % 9 == 0 ? QByteArray("NULL") : "'EP-" + id + "'";
        const QByteArray title = "Customer visit " + id
            + (i % 4 == 0 ? QByteArray(" to go over the second-quarter price list, the service contract and the "
                                       "delivery terms with the buyer")
                          : QByteArray());
        QByteArray items = "('" + id + "M', '" + id + "', 2, " + QByteArray::number(8 + i % 23) + ".5, '2027-05-01')";
        if (i % 3 != 0)
            items += ", ('" + id + "T', '" + id + "', 1, " + QByteArray::number(180 + i % 400) + ", '2027-05-01')";
        if (i % 2 == 0)
            items += ", ('" + id + "F', '" + id + "', 5, " + (i % 7 == 0 ? QByteArray("NULL") : QByteArray::number(i % 97))
                + ", '2027-05-02')";
        if (!qv::bench::execRaw(db, "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_ACCID, F_CREATORID, F_EPTTCURRIDX) "
                                    "SELECT '" + id + "', " + number + ", '" + title + "', 'ACC" + account
                                        + "', (SELECT MIN(F_UID) FROM TBLUSER), F_CURRIDX FROM TURCURRENCY WHERE "
                                          "F_CURRCODE = 'USD'")
            || !qv::bench::execRaw(db, "INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE) "
                                       "VALUES " + items))
            return false;
    }
    return qv::bench::execRaw(db, "COMMIT");
}

// The same rows in SQLite's own terms: the groups, then the detail with the summed amounts.
bench::RawRead rawReport(sqlite3* db)
{
    static const QByteArray from =
        " FROM TBLEXPNSRPT AS R LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = R.F_ACCID LEFT JOIN TURCURRENCY AS TC ON "
        "TC.F_CURRIDX = R.F_EPTTCURRIDX LEFT JOIN (SELECT I.F_EPID, "
        "SUM(CASE WHEN Y.F_EPIRPTTYPEIDX IN (2, 3, 4, 8) THEN I.F_EPIAMOUNT * ifnull(I.F_EPIEXRATE, 1) ELSE 0 END) AS "
        "Meals, SUM(CASE WHEN Y.F_EPIRPTTYPEIDX = 9 THEN I.F_EPIAMOUNT * ifnull(I.F_EPIEXRATE, 1) ELSE 0 END) AS "
        "Lodgings, SUM(CASE WHEN Y.F_EPIRPTTYPEIDX IN (1, 6, 7, 10) THEN I.F_EPIAMOUNT * ifnull(I.F_EPIEXRATE, 1) "
        "ELSE 0 END) AS Travel, SUM(CASE WHEN Y.F_EPIRPTTYPEIDX IN (1, 2, 3, 4, 6, 7, 8, 9, 10) THEN 0 ELSE "
        "I.F_EPIAMOUNT * ifnull(I.F_EPIEXRATE, 1) END) AS Other, SUM(I.F_EPIAMOUNT * ifnull(I.F_EPIEXRATE, 1)) AS "
        "Total FROM TBLEXPNSITEM AS I LEFT JOIN TUREXPNSTYPE AS Y ON Y.F_EPITYPEIDX = I.F_EPITYPEIDX GROUP BY "
        "I.F_EPID) AS S ON S.F_EPID = R.F_EPID WHERE R.F_CREATORID = (SELECT MIN(F_UID) FROM TBLUSER) AND "
        "R.F_ABANDONED = 0";
    bench::RawRead groups =
        bench::rawRead(db, "SELECT A.F_ACCSNAME, COUNT(*)" + from + " GROUP BY A.F_ACCSNAME ORDER BY A.F_ACCSNAME");
    bench::RawRead detail = bench::rawRead(db, "SELECT R.F_EPID, R.F_EPNO, R.F_EPTITLE, S.Meals, S.Lodgings, S.Travel, "
                                               "S.Other, S.Total, TC.F_CURRSIGN"
                                                   + from + " ORDER BY A.F_ACCSNAME");
    detail.checksum += groups.checksum;
    return detail;
}

struct Size {
    int rows = 0;
    double windowMs = 0;
    double rawMs = 0;
    int pages = 0;
};

int measure(int rows, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare([rows](db::Connection& c) {
        return seed(c.handle(), rows) ? Status{} : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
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
        const bench::RawRead r = rawReport(raw);
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        if (r.rows != rows)
            return qv::bench::fail("raw read", QString::number(r.rows));
        state.ReportDataCenter = &session;
        state.ReportName = QStringLiteral("ExpenseSummaryByAccount");
        state.FrameName = QStringLiteral("ExpenseMyExpenseReport");
        state.ReportGroupTitle = QStringLiteral("By Account");
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        timer.restart();
        {
            reports::ExpenseSummaryWindow w;
            w.load();
            out.pages = w.pageBox().count();
            if (w.DetailOffset != rows)
                return qv::bench::fail("window", QString::number(w.DetailOffset));
        }
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        if (round == 0)
            continue; // warm-up
        rawTimes.push_back(rawMs);
        window.push_back(windowMs);
    }
    out.rows = rows;
    out.windowMs = bench::median(window);
    out.rawMs = bench::median(rawTimes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "expensesummary");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size small;
    Size large;
    if (measure(10'000, rounds, small) != 0 || measure(40'000, rounds, large) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return qv::bench::fail("the window showed a box", recorded->records().first().request.text);
    for (const Size& s : {small, large})
        std::printf("%6d expense reports in %d accounts: window %.1f ms (%.2f us/line, %d pages), raw read %.1f ms "
                    "(%.3f us/row), window / raw %.1f\n",
                    s.rows, kAccounts, s.windowMs, s.windowMs * 1000 / s.rows, s.pages, s.rawMs, s.rawMs * 1000 / s.rows,
                    s.windowMs / s.rawMs);
    const double growth = (large.windowMs / large.rows) / (small.windowMs / small.rows);
    goals.add(QStringLiteral("expense summary window, cost per line 40,000 / 10,000"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    for (const Size& s : {small, large})
        goals.add(QStringLiteral("expense summary window of %1 / raw SQLite read").arg(s.rows), QStringLiteral("50x"),
                  QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1), s.windowMs / s.rawMs, 50);
    goals.print();
    return 0;
}
