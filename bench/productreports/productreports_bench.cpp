// The price list window over a running DataHost on its local socket, at 10,000 and 40,000 items in
// 100 product templates, and the product statistics window (by city, all opportunities) over 500
// and 2,000 products, each against SQLite's own C API reading the same rows (the price list's head,
// groups and items; the product list and the sums the window prints) in the same run. The data
// varies as a real base does: names short and long, numbers, models, lines, units and prices
// missing now and then, templates unevenly used, accounts without a city, opportunities of eight
// owners with one to four lines. A build is the whole of what the window does when it loads: the
// reads through the socket, the loaders, every template row and cell, the page sheets and the page
// box. Every figure is the median of Rounds rounds, the window and the raw read alternating. Goals:
// the window's cost per line at the larger size within 1.3x of that at the smaller; the window at
// most 50x the raw read at each size.
// Usage: productreports_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostserver.h"
#include "largeblocks.h"
#include "productreportwindows.h"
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

constexpr int kTemplates = 100;
constexpr int kOwners = 8;

// Products numbered 0 .. count - 1: templates used unevenly, some without number, model or line.
QByteArray productsSql(int count)
{
    return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(count - 1)
        + ") INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNO, F_PRDNAME, F_PRDSPEC, F_PRDTID, F_PRDLINEID) "
          "SELECT printf('P%06d', i), CASE WHEN i % 17 = 0 THEN NULL ELSE printf('PN-%06d', i) END, "
          "'Product ' || i || CASE WHEN i % 5 = 0 THEN ' heavy-duty model with the extended warranty and the "
          "service kit for outdoor sites' ELSE '' END, CASE WHEN i % 3 = 0 THEN NULL ELSE 'M' || (i % 97) END, "
          "printf('T%03d', (i * i + i / 3) % " + QByteArray::number(kTemplates) + "), "
          "CASE WHEN i % 4 = 0 THEN NULL ELSE printf('L%03d', i % 50) END FROM n";
}

// The bench's user (the first administrator) browses products and price lists.
bool grantProductRights(sqlite3* db)
{
    return bench::execRaw(db, "UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF "
                              "FROM SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE "
                              "F_RECTYPEIDX IN (7, 8) AND F_UID = (SELECT MIN(F_UID) FROM TBLUSER)");
}

bool seedTemplates(sqlite3* db)
{
    return grantProductRights(db) && bench::execRaw(db,
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                              + QByteArray::number(kTemplates - 1)
                              + ") INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) SELECT printf('T%03d', i), "
                                "CASE WHEN i = 7 THEN NULL ELSE 'Template ' || i || CASE WHEN i % 6 = 0 THEN "
                                "' for the large installations' ELSE '' END END, CASE WHEN i % 9 = 0 THEN NULL "
                                "WHEN i % 2 = 0 THEN 'pcs' ELSE 'box' END FROM n")
        && bench::execRaw(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                              "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) "
                              "SELECT printf('L%03d', i), printf('T%03d', i), 'Line ' || i FROM n");
}

// One price list of items products, a price now and then missing.
bool seedPriceList(sqlite3* db, int items)
{
    return bench::execRaw(db, "BEGIN") && seedTemplates(db) && bench::execRaw(db, productsSql(items))
        && bench::execRaw(db, "INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_EDATE, F_TDATE, F_PLCURRIDX) SELECT "
                              "'PL1', 'Retail price list for the year', '2027-01-01 00:00:00', NULL, F_CURRIDX "
                              "FROM TURCURRENCY WHERE F_CURRCODE = 'USD'")
        && bench::execRaw(db, "INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) SELECT 'PL1', F_PRDID, CASE "
                              "WHEN rowid % 23 = 0 THEN NULL ELSE (rowid % 4000) * 1.25 + 0.5 END FROM TBLPRODUCT")
        && bench::execRaw(db, "COMMIT");
}

// Opportunities of eight owners on 300 accounts (40 cities, some accounts without an address), one
// to four lines each over products products.
bool seedOpportunities(sqlite3* db, int products)
{
    return bench::execRaw(db, "BEGIN") && seedTemplates(db) && bench::execRaw(db, productsSql(products))
        && bench::execRaw(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                  + QByteArray::number(kOwners)
                                  + ") INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                    "SELECT 1000 + i, 'BENCH', 'owner' || i, 'Owner ' || i, (SELECT F_TEAMID FROM TBLUSER "
                                    "WHERE F_UID = (SELECT MIN(F_UID) FROM TBLUSER)) FROM n")
        && bench::execRaw(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                              "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%03d', i), "
                              "'Account ' || i FROM n")
        && bench::execRaw(db, "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY, F_ADDRPROVINCE) "
                              "SELECT 'AD' || F_ACCID, F_ACCID, 1, CASE WHEN rowid % 11 = 0 THEN NULL ELSE 'City ' "
                              "|| (rowid % 40) END, 'Province ' || (rowid % 12) FROM TBLACCOUNT WHERE F_ACCID LIKE "
                              "'A%' AND rowid % 7 <> 0")
        && bench::execRaw(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                  + QByteArray::number(products * 2 - 1)
                                  + ") INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) SELECT printf('O%06d', "
                                    "i), 'Opportunity ' || i, printf('A%03d', (i * 13) % 300) FROM n")
        && bench::execRaw(db, "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, "
                              "CASE WHEN rowid % 3 = 0 THEN (SELECT MIN(F_UID) FROM TBLUSER) ELSE 1001 + rowid % "
                              + QByteArray::number(kOwners) + " END, 1 FROM TBLOPPORTUNITY")
        && bench::execRaw(db, "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 3) "
                              "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) SELECT O.F_OPPID || '-' "
                              "|| k.j, O.F_OPPID, printf('P%06d', (O.rowid * 3 + k.j * 7) % " + QByteArray::number(products)
                              + "), 1 + (O.rowid + k.j) % 9 FROM TBLOPPORTUNITY AS O CROSS JOIN k WHERE k.j <= O.rowid % 4")
        && bench::execRaw(db, "COMMIT");
}

// The price list in SQLite's own terms: the head, the groups, the items.
bench::RawRead rawPriceList(sqlite3* db)
{
    static const QByteArray from =
        " FROM TBLPRICEITEM AS I INNER JOIN TBLPRICELIST AS L ON L.F_PLID = I.F_PLID LEFT JOIN TBLPRODUCT AS P ON "
        "P.F_PRDID = I.F_PRDID LEFT JOIN TBLPRDTMPLT AS T ON T.F_PRDTID = P.F_PRDTID LEFT JOIN TBLPRDLINE AS PL ON "
        "PL.F_PRDLINEID = P.F_PRDLINEID LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = L.F_PLCURRIDX WHERE "
        "L.F_ABANDONED = 0 AND I.F_PLID = 'PL1'";
    bench::RawRead head = bench::rawRead(db, "SELECT F_PLNAME, F_EDATE, F_TDATE FROM TBLPRICELIST WHERE F_PLID = 'PL1'");
    bench::RawRead groups =
        bench::rawRead(db, "SELECT T.F_PRDTNAME, COUNT(*)" + from + " GROUP BY T.F_PRDTNAME ORDER BY T.F_PRDTNAME");
    bench::RawRead detail = bench::rawRead(db, "SELECT I.F_PLID, I.F_PRDID, P.F_PRDNO, P.F_PRDNAME, P.F_PRDSPEC, "
                                               "PL.F_PRDLINEDESCRIPT, T.F_PRDTNAME, T.F_UNIT, I.F_CATPRICE, C.F_CURRSIGN"
                                                   + from + " ORDER BY T.F_PRDTNAME, P.F_PRDNO");
    detail.checksum += groups.checksum + head.checksum;
    return detail;
}

// The product statistics in SQLite's own terms: the product list and the sums by city.
bench::RawRead rawStatistics(sqlite3* db, qint64& lines)
{
    bench::RawRead products = bench::rawRead(db, "SELECT DISTINCT F_PRDID, F_PRDNO, F_PRDNAME, F_PRDSPEC, "
                                                 "PRDTMPLT_NAME, PRDLINE_DESCRIPT FROM VW_R_PRODUCT WHERE ACL_ISPRIMARY = 1 "
                                                 "ORDER BY F_PRDNO");
    bench::RawRead sums = bench::rawRead(db, "SELECT PRD_CITY, SUM(PRD_COUNT) AS PRDCOUNT, F_PRDID FROM VW_R_PRODUCT "
                                             "WHERE ACL_ISPRIMARY = 1 GROUP BY F_PRDID, PRD_CITY ORDER BY F_PRDID, PRDCOUNT DESC");
    lines = sums.rows;
    sums.checksum += products.checksum;
    return sums;
}

struct Size {
    int size = 0;   // items, or products
    qint64 lines = 0;
    double windowMs = 0;
    double rawMs = 0;
    int pages = 0;
};

int measurePriceList(int items, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare([items](db::Connection& c) {
        return seedPriceList(c.handle(), items) ? Status{}
                                                : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
    });
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    sqlite3* raw = bench.raw();
    reports::ReportState& state = reports::reportState();
    bench::RoundTimes times;
    const int failed = bench::timeRawAndWindow(
        rounds,
        [&] {
            const bench::RawRead r = rawPriceList(raw);
            return r.rows == items ? 0 : bench::fail("raw price list", QString::number(r.rows));
        },
        [&] {
            state.ReportDataCenter = &bench.session();
            state.ReportName = QStringLiteral("PriceItemByProductTemplate");
            state.FrameName = QStringLiteral("PricePriceList");
            state.ReportCondition = QStringLiteral("PL1");
            state.ReportSortOrder = QStringLiteral("PRD_NO");
            reports::PriceListWindow w;
            w.load();
            out.pages = w.pageBox().count();
            if (w.DetailOffset != items)
                return bench::fail("price list window",
                                   QString::number(w.DetailOffset) + u' ' + w.displayBook().CellText(1, 1));
            return 0;
        },
        times);
    if (failed != 0)
        return failed;
    out.size = items;
    out.lines = items;
    out.windowMs = times.windowMs;
    out.rawMs = times.rawMs;
    return 0;
}

int measureStatistics(int products, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare([products](db::Connection& c) {
        return seedOpportunities(c.handle(), products)
            ? Status{}
            : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
    });
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    sqlite3* raw = bench.raw();
    reports::ReportState& state = reports::reportState();
    bench::RoundTimes times;
    qint64 lines = 0;
    const int failed = bench::timeRawAndWindow(
        rounds,
        [&] {
            lines = 0;
            (void)rawStatistics(raw, lines);
            return 0;
        },
        [&] {
            state.ReportDataCenter = &bench.session();
            state.ReportOpenMode = reports::Enum_PrdReportMode::E_AllPrdReport;
            state.ReportCondition.clear();
            reports::ProductStatisticsWindow w(QStringLiteral("PRD_CITY"));
            w.load();
            out.pages = w.pageBox().count();
            // Each product with sums lays five heading rows and its lines under the title row.
            const qint64 laid = reports::reportState().CurrentRow - 1;
            if (w.Queries.size() != 2 || laid <= lines)
                return bench::fail("statistics window", QString::number(laid) + u' ' + w.displayBook().CellText(1, 1));
            return 0;
        },
        times);
    if (failed != 0)
        return failed;
    out.lines = lines;
    out.size = products;
    out.windowMs = times.windowMs;
    out.rawMs = times.rawMs;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "productreports");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size smallList;
    Size largeList;
    Size smallStats;
    Size largeStats;
    if (measurePriceList(10'000, rounds, smallList) != 0 || measurePriceList(40'000, rounds, largeList) != 0
        || measureStatistics(500, rounds, smallStats) != 0 || measureStatistics(2'000, rounds, largeStats) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return bench::fail("a window showed a box", recorded->records().first().request.text);
    for (const Size& s : {smallList, largeList})
        std::printf("price list of %6d items in %d templates: window %.1f ms (%.2f us/line, %d pages), raw read "
                    "%.1f ms (%.3f us/row), window / raw %.1f\n",
                    s.size, kTemplates, s.windowMs, s.windowMs * 1000 / double(s.lines), s.pages, s.rawMs,
                    s.rawMs * 1000 / double(s.lines), s.windowMs / s.rawMs);
    for (const Size& s : {smallStats, largeStats})
        std::printf("product statistics of %5d products (%lld lines): window %.1f ms (%.2f us/line, %d pages), raw "
                    "read %.1f ms, window / raw %.1f\n",
                    s.size, static_cast<long long>(s.lines), s.windowMs, s.windowMs * 1000 / double(s.lines), s.pages,
                    s.rawMs, s.windowMs / s.rawMs);
    const auto growth = [](const Size& small, const Size& large) {
        return (large.windowMs / double(large.lines)) / (small.windowMs / double(small.lines));
    };
    const double listGrowth = growth(smallList, largeList);
    const double statsGrowth = growth(smallStats, largeStats);
    goals.add(QStringLiteral("price list window, cost per line 40,000 / 10,000"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(listGrowth, 0, 'f', 2), listGrowth, 1.3);
    goals.add(QStringLiteral("product statistics window, cost per line 2,000 / 500 products"), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(statsGrowth, 0, 'f', 2), statsGrowth, 1.3);
    for (const Size& s : {smallList, largeList})
        goals.add(QStringLiteral("price list window of %1 / raw SQLite read").arg(s.size), QStringLiteral("50x"),
                  QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1), s.windowMs / s.rawMs, 50);
    for (const Size& s : {smallStats, largeStats})
        goals.add(QStringLiteral("product statistics window of %1 products / raw SQLite read").arg(s.size),
                  QStringLiteral("50x"), QStringLiteral("%1x").arg(s.windowMs / s.rawMs, 0, 'f', 1),
                  s.windowMs / s.rawMs, 50);
    goals.print();
    return 0;
}
