// The opportunity detail window built over a running DataHost on its local socket for one
// opportunity with 500 and with 2,000 activities (and two of each other list), against SQLite's own
// C API reading the rows of the frame OpportunityActivity for that opportunity, as DataHost builds its
// SELECT, in the same run. A build is the whole of what the window does when it loads: GetReport and
// the five OpenRecordset calls through the socket, the loaders, every template row and cell, the
// fitted heights, the page breaks, the page sheets and the page box. Every figure is the median of
// Rounds rounds, the window and the raw read alternating. Goals: the window's cost per activity at
// 2,000 within 1.3x of that at 500; the window at most 50x the raw read of the activities.
// Usage: opportunitydetail_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "largeblocks.h"
#include "opportunitydetailwindow.h"
#include "reportstate.h"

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

// One opportunity of the database's first user (the one the bench logs in as) with its lists.
bool seed(sqlite3* db, int activities)
{
    if (!qv::bench::execRaw(db, "BEGIN")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme Trading'), ('R1', 'Rival "
                     "One'), ('R2', 'Rival Two')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPDESCRIPT) VALUES ('O1', 'Harbour "
                     "cranes', 'ACC1', 'Two cranes for the east quay')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT 'O1', MIN(F_UID), 1 FROM TBLUSER")
        || !qv::bench::execRaw(db, "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES ('C1', 'ACC1', "
                     "'Smith', 'Ann'), ('C2', 'ACC1', 'Jones', 'Bo')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT K, MIN(F_UID), 1 FROM TBLUSER, (SELECT "
                     "'C1' AS K UNION ALL SELECT 'C2') GROUP BY K")
        || !qv::bench::execRaw(db, "INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('O1', 'C1'), ('O1', 'C2')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID, F_CPTTRANKIDX, F_DESCRIPT) VALUES ('O1', 'R1', 1, "
                     "'Cheaper'), ('O1', 'R2', 2, NULL)")
        || !qv::bench::execRaw(db, "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE) VALUES ('N1', 'O1', 1, 'First'), "
                     "('N2', 'O1', 1, 'Second')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDSPEC) VALUES ('P1', 'Crane', 'QC-40'), ('P2', "
                     "'Spreader', 'SP-2')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('V1', 'O1', 'P1', 2), "
                     "('V2', 'O1', 'P2', 4)"))
        return false;
    for (int i = 0; i < activities; ++i) {
        const QByteArray id = QByteArray::number(i).rightJustified(6, '0');
        if (!qv::bench::execRaw(db, "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_OPPID, F_CNTCTID, F_ACTTYPE) SELECT "
                      "'A" + id + "', 'Follow-up call on the quotation " + id + "', MIN(F_UID), 'O1', '"
                          + (i % 2 ? "C1" : "C2") + "', 'Call' FROM TBLUSER"))
            return false;
    }
    return qv::bench::execRaw(db, "COMMIT");
}

struct Size {
    int rows = 0;
    double windowMs = 0;
    double rawMs = 0;
    double hostMs = 0; // the activity frame alone through DataHost
    int pages = 0;
};

int measure(int rows, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare(
        [rows](db::Connection& c) {
            return seed(c.handle(), rows) ? Status{}
                                          : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
        },
        true);
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    const std::optional<observa::TFrameInfo> frame = bench.frame(QStringLiteral("OpportunityActivity"));
    if (!frame)
        return qv::bench::fail("frame OpportunityActivity");
    const QByteArray rawSql = bench.sqlOf(*frame, QStringLiteral("O1"));
    sqlite3* raw = bench.raw();
    proxy::DataCenter& session = bench.session();

    reports::ReportState& state = reports::reportState();
    std::vector<double> window;
    std::vector<double> rawTimes;
    std::vector<double> hostTimes;
    for (int round = 0; round < rounds + 1; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bench::RawRead r = bench::rawRead(raw, rawSql);
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        if (r.rows != rows)
            return qv::bench::fail("raw read", QString::number(r.rows));
        timer.restart();
        {
            Recordset activities;
            if (session.OpenRecordset(activities, QStringLiteral("OpportunityActivity"), QStringLiteral("O1")) != 0
                || activities.recordCount() != rows)
                return qv::bench::fail("DataHost read", session.ErrInfo().Description());
        }
        const double hostMs = double(timer.nsecsElapsed()) / 1e6;
        state.ReportDataCenter = &session;
        state.ReportName = QStringLiteral("OpportunityList");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        state.ReportCondition = QStringLiteral("O1");
        state.ReportType = 5;
        timer.restart();
        {
            reports::OpportunityDetailWindow w;
            w.load();
            out.pages = w.pageBox().count();
            // The title, the opportunity line and the field block, five sections of five heading rows,
            // the records, and on every later page the heading and the activities' heading again.
            if (state.CurrentRow < 16 + 25 + rows + 8)
                return qv::bench::fail("window", QString::number(state.CurrentRow));
        }
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        if (round == 0)
            continue; // warm-up
        rawTimes.push_back(rawMs);
        hostTimes.push_back(hostMs);
        window.push_back(windowMs);
    }
    out.rows = rows;
    out.windowMs = bench::median(window);
    out.rawMs = bench::median(rawTimes);
    out.hostMs = bench::median(hostTimes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "opportunitydetail");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size small;
    Size large;
    if (measure(500, rounds, small) != 0 || measure(2'000, rounds, large) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return qv::bench::fail("the window showed a box", recorded->records().first().request.text);
    for (const Size& s : {small, large})
        std::printf("%5d activities: window %.1f ms (%.2f us/row, %d pages), raw read %.2f ms (%.3f us/row), "
                    "window / raw %.1f; the activity frame alone through DataHost %.1f ms (%.2f us/row)\n",
                    s.rows, s.windowMs, s.windowMs * 1000 / s.rows, s.pages, s.rawMs, s.rawMs * 1000 / s.rows,
                    s.windowMs / s.rawMs, s.hostMs, s.hostMs * 1000 / s.rows);
    const double growth = (large.windowMs / large.rows) / (small.windowMs / small.rows);
    goals.add(QStringLiteral("opportunity detail window, cost per activity 2,000 / 500"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    for (const Size& s : {small, large})
        goals.add(QStringLiteral("opportunity detail window of %1 activities / raw SQLite read").arg(s.rows),
                  QStringLiteral("50x"), QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1),
                  s.windowMs / s.rawMs, 50);
    goals.print();
    return 0;
}
