// Opening "My Opportunities" on a large database, measured in one run against SQLite's own C API
// (run by hand, not a test): 100,000 opportunities in the list of the user running the bench (9 in
// 10 his own, the others owned by one of 19 colleagues in four teams and shared with him), on 10,000
// accounts, each member with a forecast, most with a sales method and stage, some with a lead source
// and an address. Each round:
//   raw       the own-opportunities frame's SELECT (101) as DataHost runs it, in the screen's order, stepped with
//             sqlite3_step and every cell read by its storage class (the baseline)
//   screen    the own-opportunities screen made afresh and loaded: the opportunity controller opens
//             scope 1 (the frame through a running DataHost over its local socket, the rows into the
//             data source), the grid and the sheet are bound and laid out, and the window's first
//             paint is rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 1.3x at most).
// Usage: opportunitiesscreen_bench [rounds]   (default 7, at least 5; everything lives in a
// temporary folder; the local definitions are the build's Base.idb)
#include "clsopportunity.h"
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

constexpr int kOpportunities = 100'000;
constexpr int kAccounts = 10'000;
constexpr int kOwners = 20;

// Users 2..20 join the administrator (user 1) as owners, five to a team. Nine opportunities in ten
// are the administrator's; the others belong to a colleague and are shared with him. Every member
// has a forecast in euro or dollars; names and descriptions vary in length, some columns are Null.
// The own company gets the euro.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, "
                       "F_EMAIL, F_TEAMID) SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given', "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 'owner' || i || '@example.com' END, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                       "(1, 'Direct sales', 1), (2, 'Partner sales', 0), (3, 'Tender', 0)"),
        QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 15) "
                       "INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                       "SELECT i, CASE WHEN i <= 6 THEN 1 WHEN i <= 10 THEN 2 ELSE 3 END, i, "
                       "CASE i % 5 WHEN 0 THEN 'Qualification' WHEN 1 THEN 'Needs analysis' WHEN 2 THEN 'Proposal' "
                       "WHEN 3 THEN 'Negotiation' ELSE 'Close' END || ' ' || i FROM s"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTEL, F_ACCTYPE, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'+86 21 ' || (5550000 + i), CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' END, "
                       "1 FROM n"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY) "
                       "SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, 'No. ' || rowid || ' Harbour Road', "
                       "'City ' || (rowid % 97) FROM TBLACCOUNT"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {OPPORTUNITIES}) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPDESCRIPT, F_ACCID, F_OPPADDRID, "
                       "F_OPPCURRIDX, F_OPPCLSDATE, F_OPPPRIOR, F_SMETHODIDX, F_SSTAGEIDX, F_CLUESRCIDX, F_CREATORID) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 104729, i), "
                       "'Opportunity ' || i || substr(' for the new plant and its second phase', 1, i % 40), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Customer wants ' || (i % 17 + 1) || ' units; ' || "
                       "substr('delivery before the end of the quarter, service contract to follow', 1, i % 70) END, "
                       "printf('%08X-4A1B-4C2D-8E3F-%012d', (i % {ACCOUNTS} + 1) * 7919, i % {ACCOUNTS} + 1), "
                       "CASE WHEN i % 2 = 0 THEN 'P' || substr(printf('%08X-4A1B-4C2D-8E3F-%012d', "
                       "(i % {ACCOUNTS} + 1) * 7919, i % {ACCOUNTS} + 1), 2) END, "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = CASE WHEN i % 4 = 0 THEN 'USD' ELSE 'EUR' END), "
                       "date('2024-01-01', '+' || (i % 730) || ' days'), i % 7 = 0, "
                       "CASE WHEN i % 10 = 9 THEN NULL ELSE i % 3 + 1 END, "
                       "CASE WHEN i % 10 = 9 THEN NULL WHEN i % 3 = 0 THEN i % 6 + 1 WHEN i % 3 = 1 THEN i % 4 + 7 "
                       "ELSE i % 5 + 11 END, CASE WHEN i % 5 = 0 THEN NULL ELSE i % 6 + 1 END, "
                       "CASE WHEN i % 10 = 0 THEN i % ({OWNERS} - 1) + 2 ELSE 1 END FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 FROM TBLOPPORTUNITY"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, 1, 0 FROM TBLOPPORTUNITY "
                       "WHERE F_CREATORID <> 1"),
        QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SHARED = 1 WHERE F_CREATORID <> 1"),
        QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCSIGNAL, F_OFCTIME, F_OFCCURRIDX, F_OFCREVENUE, "
                       "F_OFCEXRATE, F_OFCPRBBLT) SELECT L.F_RECID, L.F_UID, O.rowid % 3 <> 0, O.F_OPPCLSDATE, "
                       "O.F_OPPCURRIDX, CASE WHEN O.rowid % 13 = 0 THEN NULL ELSE (O.rowid % 500 + 1) * 250.25 END, "
                       "CASE WHEN O.rowid % 4 = 0 THEN 7.1 ELSE 7.8 END, (O.rowid % 10) * 10 "
                       "FROM TBLACL AS L INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = L.F_RECID"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACCOUNTS", kAccounts}, {"OPPORTUNITIES", kOpportunities}});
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
    std::printf("seeded %d opportunities in the user's list on %d accounts in %.1f s\n", kOpportunities, kAccounts,
                bench.seedSeconds());

    ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    // The screen opens its list sorted by the opportunity's name.
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("OpportunityMyOpportunity"),
                                           QStringLiteral("F_OPPNAME"));
    if (sql.isEmpty())
        return fail("frame");
    opportunities::ClsOpportunity controller;
    const accounts::FrmAccountsList::Kind kind = *accounts::FrmAccountsList::kindOf(QStringLiteral("FrmOpportunitiesMyOpportunities"));
    ListScreenBench::Figures figures;
    if (screen.time(bench, sql, rounds, kind, controller, [&] { return controller.OpportunityRecordset.Rows(); }, figures) != 0)
        return 1;
    ListScreenBench::print(rounds, "MyOpportunities", figures);
    return 0;
}
