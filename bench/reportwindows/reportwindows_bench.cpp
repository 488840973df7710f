// The opportunity list window (opportunities by city) built over a running DataHost on its local
// socket, at 10,000 and 40,000 opportunities in 500 cities, against SQLite's own C API reading the
// same rows (the group select and the detail select with the columns the window prints) in the same
// run. A build is the whole of what the window does when it loads: GetReport through the socket,
// the loader, every template row and cell, the page sheets and the page box. Every figure is the
// median of Rounds rounds, the window and the raw read alternating. Goals: the window's cost per
// row at 40,000 within 1.3x of that at 10,000; at 10,000 the window at most 50x the raw read.
// Usage: reportwindows_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostserver.h"
#include "largeblocks.h"
#include "listreportwindows.h"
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

constexpr int kCities = 500;

// The rows of one size, owned by the database's first user (the one the bench logs in as).
bool seed(sqlite3* db, int rows)
{
    if (!qv::bench::execRaw(db, "BEGIN")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme Trading')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Standard', 1)")
        || !qv::bench::execRaw(db, "INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                     "(1, 1, 1, 'Qualify'), (2, 1, 2, 'Propose'), (3, 1, 3, 'Close')"))
        return false;
    for (int c = 0; c < kCities; ++c)
        if (!qv::bench::execRaw(db, QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRCITY) VALUES ('A%1', 'ACC1', "
                                     "'City %1')")
                          .arg(c, 3, 10, QChar(u'0'))
                          .toUtf8()))
            return false;
    for (int i = 0; i < rows; ++i) {
        const QByteArray id = QStringLiteral("O%1").arg(i, 6, 10, QChar(u'0')).toUtf8();
        if (!qv::bench::execRaw(db, "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPADDRID, F_SSTAGEIDX, F_OPPDESCRIPT, "
                      "F_OPPCLSDATE) VALUES ('"
                          + id + "', 'Opportunity " + id + "', 'ACC1', 'A"
                          + QByteArray::number(i % kCities).rightJustified(3, '0') + "', "
                          + QByteArray::number(i % 3 + 1) + ", 'Follow-up on the quotation', '2027-05-01')")
            || !qv::bench::execRaw(db, "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT '" + id
                             + "', MIN(F_UID), 1 FROM TBLUSER"))
            return false;
    }
    return qv::bench::execRaw(db, "COMMIT");
}

// The same rows in SQLite's own terms: the groups, then the detail with the printed columns.
bench::RawRead rawReport(sqlite3* db)
{
    static const QByteArray from =
        " FROM TBLOPPORTUNITY AS O JOIN TBLACL AS L ON L.F_RECID = O.F_OPPID AND L.F_UID = (SELECT MIN(F_UID) FROM "
        "TBLUSER) LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = O.F_ACCID LEFT JOIN TBLADDRESS AS D ON D.F_ADDRID = "
        "O.F_OPPADDRID LEFT JOIN TBLSALESTAGE AS S ON S.F_SSTAGEIDX = O.F_SSTAGEIDX";
    bench::RawRead groups = bench::rawRead(db, "SELECT D.F_ADDRCITY, COUNT(*)" + from
                                                   + " GROUP BY D.F_ADDRCITY ORDER BY D.F_ADDRCITY");
    bench::RawRead detail = bench::rawRead(db, "SELECT O.F_OPPNAME, A.F_ACCSNAME, O.F_OPPCLSDATE, S.F_SSTAGEORDER, "
                                               "S.F_SSTAGENAME, O.F_OPPDESCRIPT"
                                                   + from + " ORDER BY D.F_ADDRCITY");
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
        state.ReportName = QStringLiteral("OpportunityByCity");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        state.ReportGroupTitle = QStringLiteral("By City");
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        timer.restart();
        {
            reports::ListReportWindow w(reports::opportunityListDesign());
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
    bench::WindowBench run(argc, argv, "reportwindows");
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
        std::printf("%6d opportunities in %d cities: window %.1f ms (%.2f us/row, %d pages), raw read %.1f ms "
                    "(%.3f us/row), window / raw %.1f\n",
                    s.rows, kCities, s.windowMs, s.windowMs * 1000 / s.rows, s.pages, s.rawMs, s.rawMs * 1000 / s.rows,
                    s.windowMs / s.rawMs);
    const double growth = (large.windowMs / large.rows) / (small.windowMs / small.rows);
    goals.add(QStringLiteral("opportunity list window, cost per row 40,000 / 10,000"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    goals.add(QStringLiteral("opportunity list window of 10,000 / raw SQLite read"), QStringLiteral("50x"),
              QStringLiteral("%1x").arg(small.windowMs / small.rawMs, 0, 'f', 1), small.windowMs / small.rawMs, 50);
    goals.print();
    return 0;
}
