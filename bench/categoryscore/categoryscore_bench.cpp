// The category scoring window (accounts by category, "AccountCategory") built over a running DataHost
// on its local socket, at 2,000 and 8,000 accounts rated in 10 categories each, against SQLite's own
// C API reading the same detail rows (the category, coefficient, value, score, earned score and
// comment of every rating, in the report's order) in the same run. The accounts belong to twenty
// owners in four teams; names and comments vary in length, some ratings have no value (no score)
// and many no comment. A build is the whole of what the window does when it loads: GetReport through
// the socket, the loader per group, every template row and cell, the page sheets and the page box.
// Every figure is the median of Rounds rounds, the window and the raw read alternating. Goals: the
// window's cost per detail line at 8,000 within 1.3x of that at 2,000; the window at most 50x the raw
// read at each size.
// Usage: categoryscore_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostserver.h"
#include "largeblocks.h"
#include "paymentsurveywindows.h"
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

constexpr int kCategories = 10;
constexpr int kOwners = 20;

// The accounts of one size with their ratings; the administrator (user 1) reads every one.
Status seed(db::Connection& db, int accounts)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given', (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < {CATEGORIES}) "
                       "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, F_CATCOEFFICIENT, "
                       "F_CATCOMMENTS) SELECT 'CAT' || i, 1, 1, CASE i % 3 WHEN 0 THEN 'Size ' || i WHEN 1 THEN "
                       "'Purchasing power and payment history ' || i ELSE 'Loyalty ' || i END, 2, 0.5 + i * 0.25, "
                       "NULL FROM c"),
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < {CATEGORIES}), "
                       "v(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM v WHERE j < 4) "
                       "INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE, F_CATVSCORE) "
                       "SELECT 'CAT' || i || '-' || j, 'CAT' || i, CASE j WHEN 1 THEN 'Low' WHEN 2 THEN 'Medium' "
                       "WHEN 3 THEN 'High' ELSE 'Exceptional, confirmed by the account manager' END, "
                       "CASE WHEN j = 4 THEN NULL ELSE j * 1.5 END FROM c CROSS JOIN v"),
        QStringLiteral("WITH RECURSIVE a(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM a WHERE i < {ACCOUNTS} - 1) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT 'ACC' || substr('00000' || i, -6), "
                       "CASE i % 4 WHEN 0 THEN 'Account ' || i WHEN 1 THEN 'Shanghai Precision Instruments Trading "
                       "Company ' || i WHEN 2 THEN 'Nord ' || i ELSE 'Hansen & Partner Maschinenbau ' || i END FROM a"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, "
                       "1 + CAST(substr(F_ACCID, 4) AS INTEGER) % {OWNERS}, 1 FROM TBLACCOUNT WHERE F_ACCID LIKE 'ACC0%'"),
        QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS) "
                       "SELECT A.F_ACCID, C.F_CATID, C.F_CATID || '-' || (1 + (CAST(substr(A.F_ACCID, 4) AS INTEGER) + "
                       "CAST(substr(C.F_CATID, 4) AS INTEGER)) % 4), "
                       "CASE (CAST(substr(A.F_ACCID, 4) AS INTEGER) + CAST(substr(C.F_CATID, 4) AS INTEGER)) % 5 "
                       "WHEN 0 THEN 'Met the buyer twice this quarter' WHEN 1 THEN 'ok' "
                       "WHEN 2 THEN 'Reference customer for the new product line; visit the plant again before the "
                       "renewal' ELSE NULL END "
                       "FROM TBLACCOUNT AS A CROSS JOIN TBLCATEGORY AS C WHERE A.F_ACCID LIKE 'ACC0%'"),
    };
    return bench::runSeed(db, statements,
                          {{"OWNERS", kOwners}, {"CATEGORIES", kCategories}, {"ACCOUNTS", accounts}});
}

// The same detail rows in SQLite's own terms, in the report's order.
bench::RawRead rawReport(sqlite3* db)
{
    return bench::rawRead(db,
                          "SELECT C.F_CATNAME, C.F_CATCOEFFICIENT, V.F_CATVALUE, V.F_CATVSCORE, "
                          "C.F_CATCOEFFICIENT * V.F_CATVSCORE, R.F_COMMENTS FROM TBLACCOUNT AS A "
                          "JOIN TBLACL AS L ON L.F_RECID = A.F_ACCID AND L.F_ISPRIMARY = 1 "
                          "JOIN TBLRECCAT AS R ON R.F_HOSTRECID = A.F_ACCID "
                          "LEFT JOIN TBLCATEGORY AS C ON C.F_CATID = R.F_CATID "
                          "LEFT JOIN TBLCATVALUE AS V ON V.F_CVID = R.F_CVID "
                          "ORDER BY A.F_ACCSNAME, A.F_ACCID");
}

struct Size {
    int accounts = 0;
    int lines = 0;
    double windowMs = 0;
    double rawMs = 0;
    int pages = 0;
};

int measure(int accounts, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare([accounts](db::Connection& c) { return seed(c, accounts); });
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    sqlite3* raw = bench.raw();
    proxy::DataCenter& session = bench.session();
    const int lines = accounts * kCategories;

    reports::ReportState& state = reports::reportState();
    bench::RoundTimes times;
    const int failed = bench::timeRawAndWindow(
        rounds,
        [&] {
            const bench::RawRead r = rawReport(raw);
            return r.rows == lines ? 0 : qv::bench::fail("raw read", QString::number(r.rows));
        },
        [&] {
            state.ReportDataCenter = &session;
            state.ReportName = QStringLiteral("AccountCategory");
            state.FrameName = QStringLiteral("AccountAllAccount");
            state.ReportGroupTitle = QStringLiteral("Accounts by category");
            state.ReportCondition.clear();
            state.ReportSortOrder.clear();
            state.ReportType = 1;
            reports::PaymentSurveyWindow w(reports::PaymentSurveyKind::CategoryScore);
            w.load();
            out.pages = w.pageBox().count();
            if (w.DetailOffset != lines || w.headingRows().size() != accounts)
                return qv::bench::fail("window", QString::number(w.DetailOffset));
            return 0;
        },
        times);
    if (failed != 0)
        return failed;
    out.accounts = accounts;
    out.lines = lines;
    out.windowMs = times.windowMs;
    out.rawMs = times.rawMs;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "categoryscore");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size small;
    Size large;
    if (measure(2'000, rounds, small) != 0 || measure(8'000, rounds, large) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return qv::bench::fail("the window showed a box", recorded->records().first().request.text);
    for (const Size& s : {small, large})
        std::printf("%5d accounts, %6d ratings: window %.1f ms (%.2f us/line, %d pages), raw read %.1f ms "
                    "(%.3f us/line), window / raw %.1f\n",
                    s.accounts, s.lines, s.windowMs, s.windowMs * 1000 / s.lines, s.pages, s.rawMs,
                    s.rawMs * 1000 / s.lines, s.windowMs / s.rawMs);
    const double growth = (large.windowMs / large.lines) / (small.windowMs / small.lines);
    goals.add(QStringLiteral("category scoring window, cost per line 8,000 / 2,000 accounts"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    for (const Size& s : {small, large})
        goals.add(QStringLiteral("category scoring window of %1 accounts / raw SQLite read").arg(s.accounts),
                  QStringLiteral("50x"), QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1),
                  s.windowMs / s.rawMs, 50);
    goals.print();
    return 0;
}
