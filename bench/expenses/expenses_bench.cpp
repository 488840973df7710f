// The expense lists on a large database, measured in one run against SQLite's own C API (run by
// hand, not a test): 100,000 expense reports of 20 users in four teams (the user running the bench
// is one of them), five items each (500,000) of every expense type, some in a foreign currency with
// a rate, some with a main contact, a hotel item of every fifth report with its nights, totals kept
// by the database as the rows go in. Each round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), prepared and stepped with the C API, every cell read by its
//             storage class (the baseline)
//   datahost  the frame opened by name through a running DataHost over its local socket
// for ExpenseAllExpenseReport (every report not discarded, about 98,000 rows in one read) and
// ExpenseExpenseDetail (the items of one report, five rows, read for 1,000 reports one after
// another as the items screen reads them). Figures are medians of the rounds; the ratio is
// datahost / raw.
// Usage: expenses_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include <QCoreApplication>

#include <cstdio>
#include <vector>

#include "../framebench.h"

using namespace qv;

namespace {

using qv::bench::median;
using qv::bench::fail;
using qv::bench::millis;

constexpr int kReports = 100'000;
constexpr int kItemsEach = 5;
constexpr int kOwners = 20;
constexpr int kDetailReads = 1'000;

// Report keys are made from their number, so that the items' reads can name them.
QString reportKey(int i)
{
    return QStringLiteral("%1-4A1B-4C2D-8E3F-%2").arg(uint(i) * 7919u, 8, 16, QLatin1Char('0')).toUpper().arg(i, 12, 10, QLatin1Char('0'));
}

// Users 2..20 join the administrator (user 1), five to a team (teams 1..4). Reports carry titles and
// descriptions of varied length, an account for two in three, a charge number for most, a cash
// advance for some, every fiftieth discarded and every seventh submitted; items every expense type,
// a foreign currency with its rate for one in four, a main contact for one in five; the first item
// of every fifth report is a hotel item with two or three nights.
Status seed(db::Connection& db)
{
    const QStringList statements{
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
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {REPORTS}) "
                       "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPREQID, F_CREATORID, F_EPTITLE, F_EPSDATE, F_EPEDATE, "
                       "F_EPDESCRIPT, F_ACCID, F_CNTCTID, F_ORGCHARGENO, F_EPADVCURRIDX, F_EPADVCURREXRT, F_EPADVPAID, "
                       "F_EPTTCURRIDX, F_FRGNCURRIDX, F_FRGNEXRATE, F_ABANDONED, F_AUDITSTIDX) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'EP' || (i % {OWNERS} + 1) || '-' || printf('%03d', i), "
                       "i % {OWNERS} + 1, i % {OWNERS} + 1, "
                       "CASE i % 4 WHEN 0 THEN 'Trip ' || i WHEN 1 THEN 'Customer visit to Customer ' || (i % 2000) "
                       "WHEN 2 THEN 'Trade fair and the partner meetings around it, week ' || (i % 52) ELSE 'Training' END, "
                       "date('2021-01-01', '+' || (i % 1000) || ' days'), date('2021-01-01', '+' || (i % 1000 + i % 9) || ' days'), "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Travel for the account, with a description of some length ' || i END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 2000 + 1) END, "
                       "CASE WHEN i % 4 = 0 THEN printf('K%07d', i % 5000 + 1) END, "
                       "CASE WHEN i % 10 = 0 THEN NULL ELSE 'CH-' || (i % 700) END, "
                       "CASE WHEN i % 6 = 0 THEN 1 END, CASE WHEN i % 6 = 0 THEN 1.0 END, CASE WHEN i % 6 = 0 THEN 200 + i % 300 END, "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), "
                       "CASE WHEN i % 4 = 1 THEN (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD') END, "
                       "CASE WHEN i % 4 = 1 THEN 0.92 END, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END "
                       "FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ITEMS}) "
                       "INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIDESCRIPT, F_EPISDATE, F_EPIEDATE, F_EPITYPEIDX, "
                       "F_EPIORGCURRIDX, F_EPIAMOUNT, F_EPIEXRATE, F_EPIPAYMIDX, F_ORGCHARGENO, F_EPIESTABLISH, F_EPICITY, F_CREATORID) "
                       "SELECT printf('I%07d-%d', (i - 1) / {EACH} + 1, (i - 1) % {EACH}), "
                       "printf('%08X-4A1B-4C2D-8E3F-%012d', ((i - 1) / {EACH} + 1) * 7919, (i - 1) / {EACH} + 1), "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE 'Item ' || i || CASE WHEN i % 3 = 0 THEN ' with a longer note on what it was for' ELSE '' END END, "
                       "date('2021-01-01', '+' || (i % 1000) || ' days'), date('2021-01-01', '+' || (i % 1000 + 1) || ' days'), "
                       "CASE WHEN (i - 1) % {EACH} = 0 AND ((i - 1) / {EACH}) % 5 = 0 THEN 9 ELSE i % 8 + 1 END, "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = CASE WHEN i % 4 = 0 THEN 'USD' ELSE 'EUR' END), "
                       "(i % 400) + 0.5, CASE WHEN i % 4 = 0 THEN 0.92 END, i % 5 + 1, "
                       "CASE WHEN i % 10 = 0 THEN NULL ELSE 'CH-' || (i % 700) END, 'Establishment ' || (i % 3000), "
                       "CASE WHEN i % 7 = 0 THEN NULL ELSE 'City ' || (i % 97) END, ((i - 1) / {EACH} + 1) % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLEPIVSCNTCT (F_EPIID, F_CNTCTID, F_ISPRIMARY) "
                       "SELECT F_EPIID, printf('K%07d', rowid % 5000 + 1), 1 FROM TBLEXPNSITEM WHERE rowid % 5 = 2"),
        QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_HEPIDATE, F_ROOMRATE, F_ROOMTAX, F_BREAKFAST, F_MISC) "
                       "SELECT 'H' || n.k || '-' || I.F_EPIID, I.F_EPIID, date(I.F_EPISDATE, '+' || n.k || ' days'), "
                       "80 + I.rowid % 120, 8.5, CASE WHEN n.k = 2 THEN NULL ELSE 12 END, NULL "
                       "FROM TBLEXPNSITEM AS I JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) AS n "
                       "ON n.k < 2 + I.rowid % 2 WHERE I.F_EPITYPEIDX = 9"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"REPORTS", kReports}, {"ITEMS", kReports * kItemsEach}, {"EACH", kItemsEach}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    auto nights = bench.local().queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLHOTELEPI"));
    std::printf("seeded %d reports, %d items, %s nights, %d owners in %.1f s (totals kept by the database)\n", kReports,
                kReports * kItemsEach, nights.ok() ? qPrintable(nights.value().displayText()) : "?", kOwners,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-26s %9s %10s %10s %7s\n", args.rounds, "frame", "rows", "raw ms", "datahost", "ratio");

    // All reports in one read.
    {
        const bench::FrameFigures f = bench.measure(QStringLiteral("ExpenseAllExpenseReport"), args);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   %d columns, %.1f MB on the wire\n", "ExpenseAllExpenseReport",
                    static_cast<long long>(f.rows), f.rawMs, f.hostMs, f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
    }

    // The items of 1,000 reports, one read each, as the items screen follows the current report.
    {
        const QString name = QStringLiteral("ExpenseExpenseDetail");
        std::vector<QString> masters;
        for (int k = 0; k < kDetailReads; ++k)
            masters.push_back(reportKey(1 + k * (kReports / kDetailReads)));
        const bench::FrameFigures f = bench.measureDetails(name, masters, args);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   %d reads of one report's items\n", qPrintable(name),
                    static_cast<long long>(f.rows), f.rawMs, f.hostMs, f.hostMs / f.rawMs, kDetailReads);
    }
    return 0;
}
