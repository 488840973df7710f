// The product and price-list lists on a large database, measured in one run against SQLite's own C
// API (run by hand, not a test): 100,000 products (one in ten a competitor's, named by one of 500
// competitor accounts) of 400 templates with 1,200 lines, 1,000 price lists of 100 items each
// (100,000 items) with a quantity discount on every fourth item. Each round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), prepared and stepped with the C API, every cell read by its
//             storage class (the baseline)
//   datahost  the frame opened by name through a running DataHost over its local socket
// for ProductAllProduct (every product with its template, unit, line and company in one read),
// ProductOwnProduct and ProductCompetitorProduct, PricePriceList (every price list) and
// PricePriceDetail (the items of one price list, read for 200 price lists one after another as the
// items grid follows the current list). Figures are medians of the rounds; the ratio is
// datahost / raw.
// Usage: products_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include <QCoreApplication>

#include <cstdio>
#include <vector>

#include "../framebench.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

constexpr int kProducts = 100'000;
constexpr int kPriceLists = 1'000;
constexpr int kItemsEach = 100;
constexpr int kDetailReads = 200;

QString priceListKey(int i)
{
    return QStringLiteral("PL%1").arg(i, 6, 10, QLatin1Char('0'));
}

Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('R%07d', i), 'Rival ' || (i * 37 % 1009) FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1, 1 FROM TBLACCOUNT WHERE F_ACCID LIKE 'R%'"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) SELECT printf('T%05d', i), 'Type ' || i, "
                       "CASE i % 4 WHEN 0 THEN 'pcs' WHEN 1 THEN 'set' WHEN 2 THEN 'box' ELSE 'kg' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                       "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) SELECT printf('L%05d', i), "
                       "printf('T%05d', i % 400 + 1), 'Line ' || i || CASE WHEN i % 3 = 0 THEN ' for heavy duty' ELSE '' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {PRODUCTS}) "
                       "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDSPEC, F_PRDNO, F_PRDTID, F_PRDLINEID, F_DESCRIPT, "
                       "F_ISCOMPETITOR, F_ACCID, F_ISEFFECTIVE) "
                       "SELECT printf('P%07d', i), 'Product ' || (i * 7919 % 100003) || CASE i % 5 WHEN 0 THEN ' heavy' ELSE '' END, "
                       "'M-' || (i % 997), printf('NO%06d', i), printf('T%05d', i % 400 + 1), "
                       "CASE WHEN i % 6 = 0 THEN NULL ELSE printf('L%05d', i % 1200 + 1) END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'A product description of some length, number ' || i END, "
                       "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 10 = 0 THEN printf('R%07d', i % 500 + 1) END, "
                       "CASE WHEN i % 40 = 0 THEN 0 ELSE 1 END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {LISTS}) "
                       "INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_EDATE, F_TDATE, F_PLCURRIDX, F_PLCURREXRT, F_CREATORID, "
                       "F_AUDITSTIDX) SELECT printf('PL%06d', i), 'Price list ' || i, date('2024-01-01', '+' || (i % 365) || ' days'), "
                       "date('2025-01-01', '+' || (i % 365) || ' days'), (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = "
                       "'EUR'), 1, 1, i % 3 FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {LISTS} * {EACH} - 1) "
                       "INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE, F_LOWPRICE) "
                       "SELECT printf('PL%06d', i / {EACH} + 1), printf('P%07d', (i * 31) % {PRODUCTS} + 1), 10 + i % 900, "
                       "8 + i % 700 FROM n"),
        QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE) "
                       "SELECT 'D' || rowid, F_PLID, F_PRDID, 10, 99, F_CATPRICE * 0.9 FROM TBLPRICEITEM WHERE rowid % 4 = 0"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements,
                          {{"PRODUCTS", kProducts}, {"LISTS", kPriceLists}, {"EACH", kItemsEach}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d products, %d price lists with %d items each in %.1f s\n", kProducts, kPriceLists, kItemsEach,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-26s %9s %10s %10s %7s\n", args.rounds, "frame", "rows", "raw ms", "datahost",
                "ratio");
    for (const char* name : {"ProductAllProduct", "ProductOwnProduct", "ProductCompetitorProduct", "PricePriceList"}) {
        const bench::FrameFigures f = bench.measure(QString::fromLatin1(name), args);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   %d columns, %.1f MB on the wire\n", name,
                    static_cast<long long>(f.rows), f.rawMs, f.hostMs, f.hostMs / f.rawMs, f.columns,
                    double(f.wireBytes) / 1e6);
    }

    // The items of 200 price lists, one read each, as the items grid follows the current list.
    {
        const QString name = QStringLiteral("PricePriceDetail");
        std::vector<QString> masters;
        for (int k = 0; k < kDetailReads; ++k)
            masters.push_back(priceListKey(1 + k * (kPriceLists / kDetailReads)));
        const bench::FrameFigures f = bench.measureDetails(name, masters, args);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   %d reads of one price list's items\n", qPrintable(name),
                    static_cast<long long>(f.rows), f.rawMs, f.hostMs, f.hostMs / f.rawMs, kDetailReads);
    }
    return 0;
}
