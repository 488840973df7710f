// Opening "My Accounts" on a large database, measured in one run against SQLite's own C API (run
// by hand, not a test): 100,000 accounts of the user running the bench, each with a primary and a
// second address and a primary industry. Each round:
//   raw       the own-accounts frame's SELECT as DataHost runs it, in the order the screen asks for
//             (by the short name), stepped with sqlite3_step and every cell read by its storage
//             class (the baseline)
//   screen    the own-accounts screen made afresh and loaded: the account controller opens scope 1
//             (the frame through a running DataHost over its local socket, the rows into the data
//             source), the grid and the sheet are bound and laid out, and the window's first paint
//             is rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 1.5x at most). The run
// ends with the goal's row for the performance notes and the load average at its start and end.
// Usage: accountsscreen_bench [rounds]   (default 7, at least 5; everything lives in a temporary
// folder; the local definitions are the build's Base.idb)
#include "clsaccount.h"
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
using qv::bench::millis;

constexpr int kAccounts = 100'000;

// Every account belongs to the administrator (user 1, the user running the bench) and has a
// primary and a second address and a primary industry; the own company gets the euro.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCFAX, F_ACCURL, "
                       "F_ACCTYPE, F_ACCSTATUS, F_ACCCURRIDX, F_ACCDESCRIPT, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'CU' || i, '+86 21 ' || (5550000 + i), '+86 21 ' || (6660000 + i), "
                       "'https://customer' || i || '.example.com', "
                       "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE 'Partner' END, 'Active', "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), "
                       "'An account of some length for row ' || i, 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID = 1"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                       "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
                       "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
                       "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT WHERE F_CREATORID = 1"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY) "
                       "SELECT 'S' || substr(F_ACCID, 2), F_ACCID, 0, 'Warehouse ' || rowid, 'City ' || (rowid % 89) "
                       "FROM TBLACCOUNT WHERE F_CREATORID = 1"),
        QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) "
                       "SELECT F_ACCID, rowid % 21 + 1, 1 FROM TBLACCOUNT WHERE F_CREATORID = 1"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"ACCOUNTS", kAccounts}});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    bench::GoalReport goals("accountsscreen");
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d accounts of the user, %d addresses in %.1f s\n", kAccounts, 2 * kAccounts, bench.seedSeconds());

    ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    // The screen opens its list sorted by the short name (the grid's first column).
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("AccountMyAccount"), QStringLiteral("F_ACCSNAME Asc"));
    if (sql.isEmpty())
        return fail("frame");
    accounts::ClsAccount controller;
    const accounts::FrmAccountsList::Kind kind = accounts::FrmAccountsList::kinds().at(0);
    ListScreenBench::Figures figures;
    if (screen.time(bench, sql, rounds, kind, controller, [&] { return controller.AccountRecordset.Rows(); }, figures) != 0)
        return 1;
    ListScreenBench::print(rounds, "MyAccounts", figures);
    goals.add(QStringLiteral("My Accounts screen open over 100,000 accounts / raw frame read in the screen's order"), bench::msText(figures.rawMs),
              bench::msText(figures.screenMs), figures.screenMs / figures.rawMs, 1.5);
    goals.print();
    return 0;
}
