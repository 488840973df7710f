// The accounts by category on a large database, measured in one run against SQLite's own C API (run
// by hand, not a test): 50,000 accounts of 20 owners in four teams (the user running the bench is
// one of them), a tenth of them shared with a second member, each with its main address, and
// 100,000 assignments of 40 public account categories of five values each (two per account, most
// with a value, some with a comment). Each round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), stepped with sqlite3_step and every cell read by its storage
//             class (the baseline)
//   server    the same SELECT read by the data server's statement layer into a recordset, in process
//   datahost  the frame opened by name through a running DataHost over its local socket
// for CategoryAccount (1402: every assignment of every account the user reads, 100,000 rows).
// Figures are medians of the rounds; the ratios are server / raw and datahost / raw.
// Usage: categories_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECT;
// everything lives in a temporary folder)
#include <QCoreApplication>

#include <cstdio>

#include "../framebench.h"

using namespace qv;

namespace {

constexpr int kAccounts = 50'000;
constexpr int kOwners = 20;
constexpr int kCategories = 40;

// Users 2..20 join the administrator (user 1) as owners, five to a team (teams 1..4). An account's
// owner is its creator and every tenth is shared with the next user (the own company, which the
// first start made, is left as it is). Account k carries categories
// k mod 40 and (k + 7) mod 40.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral(
            "WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
            "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
            "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given', (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
            "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCTYPE, F_ACCSTATUS, F_CREATORID) "
            "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
            "'Customer company ' || i || ' Ltd.', '+86 21 ' || (5550000 + i), "
            "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE NULL END, "
            "CASE i % 4 WHEN 0 THEN 'Active' ELSE NULL END, i % {OWNERS} + 1 FROM n"),
        QStringLiteral(
            "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
            "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
            "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
            "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral(
            "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
            "WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID % {OWNERS} + 1, 0 "
                       "FROM TBLACCOUNT WHERE F_CREATORID IS NOT NULL AND rowid % 10 = 0"),
        QStringLiteral("UPDATE TBLACCOUNT SET F_SHARED = 1 WHERE F_CREATORID IS NOT NULL AND rowid % 10 = 0"),
        QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < {CATEGORIES} - 1) "
                       "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, F_CATCOMMENTS) "
                       "SELECT printf('C%035d', i), i % {OWNERS} + 1, 1, 'Category ' || i, 2, "
                       "CASE WHEN i % 2 = 0 THEN 'What the category tells about an account' END FROM c"),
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
            "FROM TBLACCOUNT AS A CROSS JOIN (SELECT 0 AS o UNION ALL SELECT 7) AS k WHERE A.F_CREATORID IS NOT NULL"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACCOUNTS", kAccounts}, {"CATEGORIES", kCategories}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    auto assigned = bench.local().query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT F_HOSTRECID) FROM TBLRECCAT"));
    if (!assigned.ok())
        return 1;
    std::printf("seeded %s assignments on %s accounts of %d owners in %.1f s\n",
                qPrintable(assigned.value().value(0, 0).displayText()),
                qPrintable(assigned.value().value(0, 1).displayText()), kOwners, bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-18s %8s %10s %10s %10s %7s %7s\n", args.rounds, "frame", "rows", "raw ms",
                "server", "datahost", "server", "ratio");
    const bench::FrameFigures f = bench.measure(QStringLiteral("CategoryAccount"), args, true);
    std::printf("%-18s %8lld %10.1f %10.1f %10.1f %6.2fx %6.2fx   %d columns, %.1f MB on the wire\n", "CategoryAccount",
                static_cast<long long>(f.rows), f.rawMs, f.inProcessMs, f.hostMs, f.inProcessMs / f.rawMs,
                f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
    return 0;
}
