// Opening "Products" on a large catalogue, measured in one run against SQLite's own C API (run by
// hand, not a test): 100,000 products, own and competitors' (one in eight), of 40 templates with
// their units and 200 product lines, 2,000 competitor companies, names, models, part numbers and
// descriptions of varied length, some Nulls and some inactive products.
// Each round:
//   raw       the catalogue frame's SELECT (902) as DataHost runs it, in the screen's order, stepped with sqlite3_step
//             and every cell read by its storage class (the baseline)
//   screen    the Products screen made afresh and loaded: the product controller opens its list (the
//             frame through a running DataHost over its local socket, the rows into the data
//             source), the grid and the sheet are bound and laid out, and the window's first paint is
//             rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 1.3x at most, as the
// other list screens').
// Usage: productsscreen_bench [rounds]   (default 7, at least 5; everything lives in a temporary
// folder; the local definitions are the build's Base.idb)
#include "clsproduct.h"
#include "frmaccountslist.h"
#include "recordcontroller.h"

#include "localdatabase.h"
#include "mdldatacenter.h"
#include "popupservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "../framebench.h"
#include "../listscreenbench.h"

using namespace qv;

namespace {

using qv::bench::ListScreenBench;
using qv::bench::fail;

constexpr int kProducts = 100'000;

Status seed(db::Connection& db)
{
    const QStringList statements{
        // The own company's currency (the login asks for it).
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                       "INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) SELECT printf('T%04d', i), "
                       "CASE i % 3 WHEN 0 THEN 'Pumps and fittings ' || i WHEN 1 THEN 'Valves ' || i ELSE 'Service ' || i END, "
                       "CASE i % 4 WHEN 0 THEN 'pcs' WHEN 1 THEN 'set' WHEN 2 THEN 'box' ELSE 'hour' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                       "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) SELECT printf('L%04d', i), "
                       "printf('T%04d', i % 40 + 1), 'Product line ' || i || CASE WHEN i % 5 = 0 THEN ' for industrial customers' ELSE '' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Competitor ' || (i * 37 % 100003) FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {PRODUCTS}) "
                       "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDSPEC, F_PRDNO, F_DESCRIPT, F_ISEFFECTIVE, "
                       "F_ISCOMPETITOR, F_PRDTID, F_PRDLINEID, F_ACCID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), "
                       "CASE i % 4 WHEN 0 THEN 'Pump ' || (i * 31 % 100003) WHEN 1 THEN 'Ball valve DN' || (i % 300) "
                       "WHEN 2 THEN 'Maintenance contract with on-site service, level ' || (i % 9) ELSE 'Hose ' || i END, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE 'M-' || (i % 977) END, 'PN' || printf('%07d', i), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'A product description of some length, with its uses and limits ' || i END, "
                       "CASE WHEN i % 17 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 8 = 0 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 11 = 0 THEN NULL ELSE printf('T%04d', i % 40 + 1) END, "
                       "CASE WHEN i % 7 = 0 THEN NULL ELSE printf('L%04d', i % 200 + 1) END, "
                       "CASE WHEN i % 8 = 0 THEN printf('A%07d', i % 2000 + 1) END FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"PRODUCTS", kProducts}});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d products in %.1f s\n", kProducts, bench.seedSeconds());

    ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    // The screen opens the catalogue sorted by the product's name.
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("ProductAllProduct"), QStringLiteral("F_PRDNAME"));
    if (sql.isEmpty())
        return fail("frame");
    products::ClsProduct controller;
    const accounts::FrmAccountsList::Kind kind = *accounts::FrmAccountsList::kindOf(QStringLiteral("FrmProductsProducts"));
    ListScreenBench::Figures figures;
    if (screen.time(bench, sql, rounds, kind, controller, [&] { return controller.ProductsRecordset.Rows(); }, figures) != 0)
        return 1;
    ListScreenBench::print(rounds, "Products", figures);
    return 0;
}
