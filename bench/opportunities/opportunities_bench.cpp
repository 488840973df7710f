// The opportunity lists on a large database, measured in one run against SQLite's own C API (run by
// hand, not a test): 100,000 opportunities of 20 owners in four teams (the user running the bench is
// one of them) on 10,000 accounts, a tenth of them shared with a second member, each member with
// a forecast, most with a sales method and stage, some with a lead source and an address. Each
// round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), stepped with sqlite3_step and every cell read by its storage
//             class (the baseline)
//   server    the same SELECT read by the data server's statement layer into a recordset, in process
//   datahost  the frame opened by name through a running DataHost over its local socket
// for OpportunityAllOpportunity (103: every opportunity, 100,000 rows) and OpportunityMyOpportunity
// (101: the user's own and those shared with him). Figures are medians of the rounds; the ratios are
// server / raw and datahost / raw.
// Usage: opportunities_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include <QCoreApplication>

#include <cstdio>

#include "../framebench.h"

using namespace qv;

namespace {

constexpr int kOpportunities = 100'000;
constexpr int kAccounts = 10'000;
constexpr int kOwners = 20;

// Users 2..20 join the administrator (user 1) as owners, five to a team (teams 1..4). Three sales
// methods of four to six stages, six lead sources; an opportunity's owner is its creator, every
// tenth is shared with the next user, and every member has a forecast in euro or dollars.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, "
                       "F_EMAIL, F_OFFICEFAX, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given', "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 'owner' || i || '@example.com' END, "
                       "CASE WHEN i % 3 = 0 THEN '+86 21 ' || (7770000 + i) END, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_SMETHODDESCRIPT, F_ISPRIMARY) VALUES "
                       "(1, 'Direct sales', 'Our own sales force from the first call to the contract', 1), "
                       "(2, 'Partner sales', NULL, 0), (3, 'Tender', 'Public and private tenders', 0)"),
        QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 15) "
                       "INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME, F_SSTAGEDESCRIPT) "
                       "SELECT i, CASE WHEN i <= 6 THEN 1 WHEN i <= 10 THEN 2 ELSE 3 END, i, "
                       "CASE i % 5 WHEN 0 THEN 'Qualification' WHEN 1 THEN 'Needs analysis' WHEN 2 THEN 'Proposal' "
                       "WHEN 3 THEN 'Negotiation' ELSE 'Close' END || ' ' || i, "
                       "CASE WHEN i % 2 = 0 THEN 'What the stage asks for, step ' || i END FROM s"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTEL, F_ACCFAX, F_ACCTYPE, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'+86 21 ' || (5550000 + i), CASE WHEN i % 5 = 0 THEN NULL ELSE '+86 21 ' || (6660000 + i) END, "
                       "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE NULL END, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                       "F_POSTALCODE, F_ADDRCOUNTRY, F_ADDRSITE) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
                       "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
                       "printf('%06d', rowid % 999999), 'China', CASE WHEN rowid % 4 = 0 THEN 'Site ' || rowid END "
                       "FROM TBLACCOUNT"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {OPPORTUNITIES}) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPDESCRIPT, F_ACCID, F_OPPADDRID, "
                       "F_OPPCURRIDX, F_OPPCLSDATE, F_OPPPRIOR, F_SMETHODIDX, F_SSTAGEIDX, F_CLUESRCIDX, "
                       "F_OCLSRDESCRIPT, F_CREATORID) "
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
                       "ELSE i % 5 + 11 END, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE i % 6 + 1 END, "
                       "CASE WHEN i % 11 = 0 THEN 'Lost: price' END, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 "
                       "FROM TBLOPPORTUNITY"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID % {OWNERS} + 1, 0 "
                       "FROM TBLOPPORTUNITY WHERE rowid % 10 = 0"),
        QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SHARED = 1 WHERE rowid % 10 = 0"),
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
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d opportunities of %d owners on %d accounts in %.1f s\n", kOpportunities, kOwners, kAccounts,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-26s %8s %10s %10s %10s %7s %7s\n", args.rounds, "frame", "rows", "raw ms",
                "server", "datahost", "server", "ratio");
    for (const char* name : {"OpportunityAllOpportunity", "OpportunityMyOpportunity"}) {
        const bench::FrameFigures f = bench.measure(QString::fromLatin1(name), args, true);
        std::printf("%-26s %8lld %10.1f %10.1f %10.1f %6.2fx %6.2fx   %d columns, %.1f MB on the wire\n", name,
                    static_cast<long long>(f.rows), f.rawMs, f.inProcessMs, f.hostMs, f.inProcessMs / f.rawMs,
                    f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
    }
    return 0;
}
