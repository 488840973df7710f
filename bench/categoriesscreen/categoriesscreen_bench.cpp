// Opening the account category browser on a large database, measured in one run against SQLite's
// own C API (run by hand, not a test): 50,000 accounts of the user running the bench, each with its
// main address, and 100,000 assignments of 40 public account categories of five values each (two
// per account, most with a value, some with a comment). Each round:
//   raw       the records-by-category frame's SELECT (1402, "CategoryAccount") as DataHost runs it
//             for the user, stepped with sqlite3_step and every cell read by its storage class (the
//             baseline)
//   screen    the account browser made afresh and loaded: the records-by-category list opens (the
//             frame through a running DataHost over its local socket, the rows into the data
//             source), grid and sheet are bound and laid out, and the window's first paint is
//             rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 3x at most).
// Usage: categoriesscreen_bench [rounds]   (default 7, at least 5; everything lives in a temporary
// folder; the local definitions are the build's Base.idb)
#include "clscategoriesrecords.h"
#include "frmcategoriesbrowser.h"
#include "recordcontroller.h"

#include "localdatabase.h"
#include "mdldatacenter.h"
#include "popupservices.h"

#include <QApplication>
#include <QPixmap>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../framebench.h"
#include "../listscreenbench.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::millis;

constexpr int kAccounts = 50'000;
constexpr int kCategories = 40;

Status seed(db::Connection& db)
{
    const QStringList statements{
        // The own company's currency, without which nobody logs in.
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
            "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCTYPE, F_ACCSTATUS, F_CREATORID) "
            "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
            "'Customer company ' || i || ' Ltd.', '+86 21 ' || (5550000 + i), "
            "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE NULL END, "
            "CASE i % 4 WHEN 0 THEN 'Active' ELSE NULL END, 1 FROM n"),
        QStringLiteral(
            "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
            "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
            "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
            "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT WHERE F_CREATORID = 1"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID = 1"),
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < {CATEGORIES} - 1) "
                       "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                       "SELECT printf('C%035d', i), 1, 1, 'Category ' || i, 2 FROM c"),
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < {CATEGORIES} - 1), "
                       "v(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM v WHERE j < 4) "
                       "INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) "
                       "SELECT printf('V%030d%05d', c.i, v.j), printf('C%035d', c.i), 'Value ' || v.j "
                       "FROM c CROSS JOIN v"),
        QStringLiteral(
            "INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS) "
            "SELECT A.F_ACCID, printf('C%035d', (A.rowid + k.o) % {CATEGORIES}), "
            "CASE WHEN A.rowid % 6 = 0 THEN NULL ELSE printf('V%030d%05d', (A.rowid + k.o) % {CATEGORIES}, "
            "A.rowid % 5) END, CASE WHEN A.rowid % 4 = 0 THEN 'Seen at the fair, ' || A.rowid END "
            "FROM TBLACCOUNT AS A CROSS JOIN (SELECT 0 AS o UNION ALL SELECT 7) AS k WHERE A.F_CREATORID = 1"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"ACCOUNTS", kAccounts}, {"CATEGORIES", kCategories}});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    bench::GoalReport goals("categoriesscreen");
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d accounts with %d assignments in %.1f s\n", kAccounts, 2 * kAccounts, bench.seedSeconds());

    bench::ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("CategoryAccount"));
    if (sql.isEmpty())
        return fail("frame");
    categories::ClsCategoriesRecords controller(categories::ClsCategoriesRecords::Kind::Account);
    const categories::FrmCategoriesBrowser::Kind* kind =
        categories::FrmCategoriesBrowser::kindOf(QStringLiteral("FrmCategoriesAccount"));
    std::vector<double> rawTimes, screenTimes;
    bench::ListScreenBench::Figures figures;
    for (int r = 0; r < rounds; ++r) {
        rawTimes.push_back(millis([&] {
            const bench::RawRead read = bench::rawRead(bench.raw(), sql);
            figures.rows = read.rows;
            figures.checksum += read.checksum;
        }));
        qint32 shown = 0;
        screenTimes.push_back(millis([&] {
            categories::FrmCategoriesBrowser form(*kind, &controller);
            form.resize(1024, 700);
            if (!form.Load().ok())
                std::exit(fail("screen load"));
            form.show();
            const QPixmap painted = form.grab();
            shown = controller.CategoryRecordset.Rows();
            if (painted.isNull())
                std::exit(fail("first paint"));
            form.Form_Unload();
        }));
        controller.MyCloseRecordset();
        if (shown != figures.rows) {
            std::fprintf(stderr, "the screen listed %d rows, raw %lld\n", shown, static_cast<long long>(figures.rows));
            return 1;
        }
    }
    figures.rawMs = bench::median(rawTimes);
    figures.screenMs = bench::median(screenTimes);
    bench::ListScreenBench::print(rounds, "CategoriesAccount", figures);
    goals.add(QStringLiteral("Account category browser open over 100,000 assignments / raw frame read"),
              bench::msText(figures.rawMs), bench::msText(figures.screenMs), figures.screenMs / figures.rawMs, 3.0);
    goals.print();
    return 0;
}
