// The revenue analysis and the account profit windows built over a running DataHost on its local
// socket, at 20,000 opportunities on 5,000 accounts and at a quarter of that, against SQLite's own C
// API reading the rows of "OpportunityAllOpportunity" (the frame's SELECT as DataHost builds it) in
// the same run. The data looks like a real base's: 20 owners in four teams, a tenth of the
// opportunities shared with a second member, names and descriptions of varied length, missing
// forecasts, addresses and account types, certain and uncertain forecasts, products with and without
// a cost, expense reports on some opportunities. A build is the whole of what the window does when it
// loads: the own company, the statistic or SELECT through the socket, the sort, the loader, every
// template row and cell, the page sheets and the page box. Both list every account ("100"). Every
// figure is the median of the rounds, the windows and the raw read alternating.
// Goals: each window at most 50x the raw read at each size; its cost per opportunity at 20,000
// within 1.3x of that at 5,000.
// Usage: revenuereports_bench [rounds]   (default 5, at least 5; everything lives in a temporary folder)
#include "largeblocks.h"
#include "reportstate.h"
#include "revenuereportwindows.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

#include "../framebench.h"
#include "../windowbench.h"

namespace {

using namespace qv;

constexpr int kOwners = 20;

Status seed(db::Connection& db, int opportunities)
{
    const int accounts = opportunities / 4;
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("UPDATE TBLTEAM SET F_PTEAMID = 1 WHERE F_TEAMID IN (2, 3)"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || substr('abcdefghij', 1, i % 10), "
                       "CASE WHEN i % 5 = 0 THEN '' ELSE 'Given' END, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTYPE, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003) || "
                       "substr(' Industrial Holdings and Trading Company of the Eastern Provinces', 1, i % 67), "
                       "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE NULL END, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                       "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
                       "'No. ' || rowid || substr(' Harbour Road, Building 7, Floor 12', 1, rowid % 36), "
                       "'City ' || (rowid % 97), CASE WHEN rowid % 6 = 0 THEN NULL ELSE 'Province ' || (rowid % 31) END, "
                       "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT WHERE F_ACCID LIKE '%-4A1B-4C2D-8E3F-%' "
                       "AND CAST(substr(F_ACCID, 25) AS INTEGER) % 9 <> 0"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {OPPORTUNITIES}) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPDESCRIPT, F_ACCID, F_OPPADDRID, "
                       "F_OPPCLSDATE, F_CREATORID) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 104729, i), "
                       "'Opportunity ' || i || substr(' for the new plant and its second phase', 1, i % 40), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Customer wants ' || (i % 17 + 1) || ' units' END, "
                       "printf('%08X-4A1B-4C2D-8E3F-%012d', (i * 13 % {ACCOUNTS} + 1) * 7919, i * 13 % {ACCOUNTS} + 1), "
                       "CASE WHEN i % 2 = 0 AND (i * 13 % {ACCOUNTS} + 1) % 9 <> 0 THEN 'P' || substr(printf('%08X-4A1B-4C2D-8E3F-%012d', "
                       "(i * 13 % {ACCOUNTS} + 1) * 7919, i * 13 % {ACCOUNTS} + 1), 2) END, "
                       "date('2024-01-01', '+' || (i % 730) || ' days'), i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 FROM TBLOPPORTUNITY"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID % {OWNERS} + 1, 0 "
                       "FROM TBLOPPORTUNITY WHERE rowid % 10 = 0"),
        // A forecast for every member: a quarter certain, some without a revenue, a third in another
        // currency.
        QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCEXRATE, F_OFCPRBBLT) "
                       "SELECT L.F_RECID, L.F_UID, CASE WHEN O.rowid % 13 = 0 THEN NULL ELSE (O.rowid % 500 + 1) * 250.25 END, "
                       "CASE WHEN O.rowid % 3 = 0 THEN 7.1 END, CASE WHEN O.rowid % 4 = 0 THEN 100 ELSE (O.rowid % 10) * 10 END "
                       "FROM TBLACL AS L INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = L.F_RECID"),
        QStringLiteral("WITH RECURSIVE p(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM p WHERE i < 200) "
                       "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDCOST) SELECT 'PRD' || i, 'Product ' || i || "
                       "substr(' with its mounting kit', 1, i % 22), CASE WHEN i % 7 = 0 THEN NULL ELSE i * 3.5 END FROM p"),
        QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) SELECT 'L' || rowid, F_OPPID, "
                       "'PRD' || (rowid % 200 + 1), rowid % 5 + 1 FROM TBLOPPORTUNITY WHERE rowid % 3 <> 0"),
        QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) SELECT 'M' || rowid, F_OPPID, "
                       "'PRD' || (rowid % 199 + 2), 1 FROM TBLOPPORTUNITY WHERE rowid % 5 = 0"),
        QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_OPPID, F_CREATORID) SELECT 'E' || rowid, "
                       "CASE WHEN rowid % 9 = 0 THEN NULL ELSE 'EP-' || rowid END, 'Visit ' || rowid, F_OPPID, F_CREATORID "
                       "FROM TBLOPPORTUNITY WHERE rowid % 4 = 1"),
        QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE, F_CREATORID) "
                       "SELECT 'I' || rowid, F_EPID, 1, CASE WHEN rowid % 11 = 0 THEN NULL ELSE 40 + rowid % 300 END, "
                       "'2025-05-01', F_CREATORID FROM TBLEXPNSRPT"),
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD') "
                       "WHERE F_ACCID IN (SELECT F_ACCID FROM TBLSYSINFO)"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACCOUNTS", accounts}, {"OPPORTUNITIES", opportunities}});
}

struct Size {
    int opportunities = 0;
    qint64 rawRows = 0;
    double rawMs = 0;
    double revenueMs = 0;
    double profitMs = 0;
    int revenueLines = 0;
    int profitLines = 0;
};

template <class Make>
double build(Make make, int& lines)
{
    QElapsedTimer timer;
    timer.start();
    {
        auto window = make();
        window->load();
        lines = int(reports::reportState().ReportRecords.size());
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

int measure(int opportunities, int rounds, Size& out, const ui::RecordingMessageBoxPort& boxes)
{
    bench::FrameBench bench;
    if (bench.prepare([opportunities](db::Connection& c) { return seed(c, opportunities); }) != 0 || bench.serve() != 0)
        return 1;
    const auto frame = bench.frame(QStringLiteral("OpportunityAllOpportunity"));
    if (!frame)
        return bench::fail("frame", QStringLiteral("OpportunityAllOpportunity"));
    const QByteArray rawSql = bench.sqlOf(*frame);
    reports::ReportState& state = reports::reportState();
    std::vector<double> raw, revenue, profit;
    for (int round = 0; round < rounds + 1; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bench::RawRead r = bench::rawRead(bench.raw(), rawSql);
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        out.rawRows = r.rows;

        state.ReportDataCenter = &bench.session();
        state.ReportName = QStringLiteral("RevenueAnalize");
        state.FrameName = QStringLiteral("OpportunityAllOpportunity");
        state.ReportGroupTitle = QStringLiteral("100");
        state.ReportCondition.clear();
        state.ReportUserID = 0;
        const double revenueMs =
            build([] { return std::make_unique<reports::RevenueAnalysisWindow>(QStringLiteral("Account")); }, out.revenueLines);

        // Closing a report window drops the report's DataCenter, as the entry's next call sets it again.
        state.ReportDataCenter = &bench.session();
        state.ReportName = QStringLiteral("AccountProfit");
        state.FrameName = QStringLiteral("AccountAllAccount");
        state.ReportGroupTitle = QStringLiteral("Account profit");
        state.ReportUserID = 100;
        const double profitMs = build([] { return std::make_unique<reports::AccountProfitWindow>(); }, out.profitLines);
        if (!boxes.records().isEmpty())
            return bench::fail("a window showed a box", boxes.records().first().request.text);
        if (round == 0)
            continue; // warm-up
        raw.push_back(rawMs);
        revenue.push_back(revenueMs);
        profit.push_back(profitMs);
    }
    if (out.revenueLines == 0 || out.profitLines == 0)
        return bench::fail("windows", QStringLiteral("no lines: revenue %1, profit %2").arg(out.revenueLines).arg(out.profitLines));
    out.opportunities = opportunities;
    out.rawMs = bench::median(raw);
    out.revenueMs = bench::median(revenue);
    out.profitMs = bench::median(profit);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "revenuereports");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size small;
    Size large;
    if (measure(5'000, rounds, small, *recorded) != 0 || measure(20'000, rounds, large, *recorded) != 0)
        return 1;
    std::printf("rounds %d (medians)\n", rounds);
    for (const Size& s : {small, large})
        std::printf("%6d opportunities on %d accounts: raw read of OpportunityAllOpportunity %.1f ms (%lld rows); "
                    "revenue analysis %.1f ms (%d lines, %.1fx); account profit %.1f ms (%d lines, %.1fx)\n",
                    s.opportunities, s.opportunities / 4, s.rawMs, static_cast<long long>(s.rawRows), s.revenueMs,
                    s.revenueLines, s.revenueMs / s.rawMs, s.profitMs, s.profitLines, s.profitMs / s.rawMs);
    const double revenueGrowth = (large.revenueMs / large.opportunities) / (small.revenueMs / small.opportunities);
    const double profitGrowth = (large.profitMs / large.opportunities) / (small.profitMs / small.opportunities);
    goals.add(QStringLiteral("revenue analysis, cost per opportunity 20,000 / 5,000"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(revenueGrowth, 0, 'f', 2), revenueGrowth, 1.3);
    goals.add(QStringLiteral("account profit, cost per opportunity 20,000 / 5,000"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(profitGrowth, 0, 'f', 2), profitGrowth, 1.3);
    for (const Size& s : {small, large}) {
        goals.add(QStringLiteral("revenue analysis of %1 / raw read").arg(s.opportunities), QStringLiteral("50x"),
                  QStringLiteral("%1x").arg(s.revenueMs / s.rawMs, 0, 'f', 1), s.revenueMs / s.rawMs, 50);
        goals.add(QStringLiteral("account profit of %1 / raw read").arg(s.opportunities), QStringLiteral("50x"),
                  QStringLiteral("%1x").arg(s.profitMs / s.rawMs, 0, 'f', 1), s.profitMs / s.rawMs, 50);
    }
    goals.print();
    return 0;
}
