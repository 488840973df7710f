// Opening "My Expense Reports" on a large database, measured in one run against SQLite's own C API
// (run by hand, not a test): 100,000 expense reports of the user running the bench and 10,000 of 19
// colleagues in four teams (not in his list), on 2,000 accounts and 5,000 contacts, with titles and
// descriptions of varied length, some Nulls, cash advances, foreign currencies and every audit state.
// Each round:
//   raw       the own-reports frame's SELECT (1501) as DataHost runs it, in the screen's order, stepped with sqlite3_step
//             and every cell read by its storage class (the baseline)
//   screen    the own expense reports screen made afresh and loaded: the report controller opens
//             scope 1 (the frame through a running DataHost over its local socket, the rows into the
//             data source), the grid with its audit-state pictures and the sheet are bound and laid
//             out, and the window's first paint is rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 1.3x at most).
// Usage: expensesscreen_bench [rounds]   (default 7, at least 5; everything lives in a temporary
// folder; the local definitions are the build's Base.idb)
#include "clsexpense.h"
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

constexpr int kReports = 100'000;
constexpr int kOthers = 10'000;
constexpr int kOwners = 20;

// Users 2..20 join the administrator (user 1), five to a team. The administrator's reports are the
// list; every colleague has a few of his own.
Status seed(db::Connection& db)
{
    const QStringList statements{
        // The own company's currency (the login asks for it).
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given' || i, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Customer ' || (i * 37 % 100003) FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) SELECT printf('K%07d', i), "
                       "'Surname' || (i % 911), CASE WHEN i % 10 = 0 THEN NULL ELSE 'Given' || (i % 313) END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ALL}) "
                       "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPREQID, F_CREATORID, F_EPTITLE, F_EPSDATE, F_EPEDATE, "
                       "F_EPDESCRIPT, F_ACCID, F_CNTCTID, F_ORGCHARGENO, F_EPADVCURRIDX, F_EPADVCURREXRT, F_EPADVPAID, "
                       "F_EPTTCURRIDX, F_EPTTAMOUNT, F_EPPAYAMOUNT, F_FRGNCURRIDX, F_FRGNEXRATE, F_AUDITSTIDX) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'EP' || printf('%06d', i), "
                       "CASE WHEN i <= {REPORTS} THEN 1 ELSE i % ({OWNERS} - 1) + 2 END, "
                       "CASE WHEN i <= {REPORTS} THEN 1 ELSE i % ({OWNERS} - 1) + 2 END, "
                       "CASE i % 4 WHEN 0 THEN 'Trip ' || i WHEN 1 THEN 'Customer visit to Customer ' || (i % 2000) "
                       "WHEN 2 THEN 'Trade fair and the partner meetings around it, week ' || (i % 52) ELSE 'Training' END, "
                       "date('2021-01-01', '+' || (i % 1000) || ' days'), date('2021-01-01', '+' || (i % 1000 + i % 9) || ' days'), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Travel for the account, with a description of some length ' || i END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 2000 + 1) END, "
                       "CASE WHEN i % 4 = 0 THEN printf('K%07d', i % 5000 + 1) END, "
                       "CASE WHEN i % 10 = 0 THEN NULL ELSE 'CH-' || (i % 700) END, "
                       "CASE WHEN i % 6 = 0 THEN 1 END, CASE WHEN i % 6 = 0 THEN 1.0 END, CASE WHEN i % 6 = 0 THEN 200 + i % 300 END, "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), (i % 900) * 12.5, (i % 700) * 10.25, "
                       "CASE WHEN i % 4 = 1 THEN (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD') END, "
                       "CASE WHEN i % 4 = 1 THEN 0.92 END, i % 4 FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"REPORTS", kReports}, {"ALL", kReports + kOthers}});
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
    std::printf("seeded %d expense reports in the user's list and %d of colleagues in %.1f s\n", kReports, kOthers,
                bench.seedSeconds());

    ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    // The screen opens its list sorted by the report's number, latest first.
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("ExpenseMyExpenseReport"),
                                           QStringLiteral("F_EPNO DESC"));
    if (sql.isEmpty())
        return fail("frame");
    expenses::ClsExpense controller;
    const accounts::FrmAccountsList::Kind kind = *accounts::FrmAccountsList::kindOf(QStringLiteral("FrmExpensesMyExpense"));
    ListScreenBench::Figures figures;
    if (screen.time(bench, sql, rounds, kind, controller, [&] { return controller.ExpensesRecordset.Rows(); }, figures) != 0)
        return 1;
    ListScreenBench::print(rounds, "MyExpenseReports", figures);
    return 0;
}
