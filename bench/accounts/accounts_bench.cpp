// The account lists on a large database, measured in one run against SQLite's own C API (run by
// hand, not a test): 100,000 accounts, each with a primary and a second address and a primary
// industry, owned by 20 users in four teams (the user running the bench is one of them). Each
// round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), stepped with sqlite3_step and every cell read by its storage
//             class (the baseline)
//   server    the same SELECT read by the data server's statement layer into a recordset, in process
//   datahost  the frame opened by name through a running DataHost over its local socket
// for AccountAllAccount (every account, 100,000 rows) and AccountMyAccount (the user's own, 5,000
// rows). Figures are medians of the rounds; the ratios are server / raw and datahost / raw. The run
// ends with the goal's row for the performance notes (every account through DataHost against the
// raw read of the same run, at most 1.3x) and the load average at its start and end.
// Usage: accounts_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

#include "../framebench.h"

using namespace qv;

namespace {

constexpr int kAccounts = 100'000;
constexpr int kOwners = 20;

// Users 2..20 join the administrator (user 1) as owners, five to a team (teams 1..4); every account
// has its owner row, a primary and a second address and a primary industry.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCFAX, F_ACCURL, "
                       "F_ACCTYPE, F_ACCSTATUS, F_ACCCURRIDX, F_ACCDESCRIPT, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'CU' || i, '+86 21 ' || (5550000 + i), '+86 21 ' || (6660000 + i), "
                       "'https://customer' || i || '.example.com', "
                       "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE 'Partner' END, 'Active', "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), "
                       "'An account of some length for row ' || i, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                       "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
                       "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
                       "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY) "
                       "SELECT 'S' || substr(F_ACCID, 2), F_ACCID, 0, 'Warehouse ' || rowid, 'City ' || (rowid % 89) "
                       "FROM TBLACCOUNT"),
        QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) "
                       "SELECT F_ACCID, rowid % 21 + 1, 1 FROM TBLACCOUNT"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACCOUNTS", kAccounts}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::GoalReport goals("accounts");
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d accounts, %d addresses, %d owners in %.1f s\n", kAccounts, 2 * kAccounts, kOwners,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-22s %8s %10s %10s %10s %7s %7s\n", args.rounds, "frame", "rows", "raw ms",
                "server", "datahost", "server", "ratio");
    for (const char* name : {"AccountAllAccount", "AccountMyAccount"}) {
        const bench::FrameFigures f = bench.measure(QString::fromLatin1(name), args, true);
        std::printf("%-22s %8lld %10.1f %10.1f %10.1f %6.2fx %6.2fx   %d columns, %.1f MB on the wire\n", name,
                    static_cast<long long>(f.rows), f.rawMs, f.inProcessMs, f.hostMs, f.inProcessMs / f.rawMs,
                    f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
        if (QByteArray(name) == "AccountAllAccount")
            goals.add(QStringLiteral("All Accounts, %1 accounts x %2 columns, through DataHost / raw read")
                          .arg(QLocale(QLocale::English).toString(f.rows))
                          .arg(f.columns),
                      bench::msText(f.rawMs), bench::msText(f.hostMs), f.hostMs / f.rawMs, 1.3);
    }
    goals.print();
    return 0;
}
