// The activity list and a calendar month on a large database, measured in one run against SQLite's
// own C API (run by hand, not a test): 100,000 activities of 20 users in four teams (the user running
// the bench is one of them), over two years, 2,000 of them repeat series (daily to yearly, with an
// end), with names and comments of varied length, Nulls, links to accounts, contacts and
// opportunities for some, every state and priority, and calendar shares among the users. Each round
// reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope and the
//             caller's condition, translated to SQLite), prepared and stepped with the C API, every
//             cell read by its storage class (the baseline)
//   datahost  the frame opened by name through a running DataHost over its local socket
// for ActivityMyActivity (401: the user's to-do list, every activity he carries out, one read) and
// Calendar (1203) with the calendar's month condition (the user's appointments of one month and the
// repeat series that reach into it), read for twelve months one after another. Figures are medians of
// the rounds; the ratio is datahost / raw.
// Usage: activities_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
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

constexpr int kActivities = 100'000;
constexpr int kOwners = 20;
constexpr int kSeries = 2'000;

// Users 2..20 join the administrator (user 1), five to a team (teams 1..4). Activities go round the
// owners, one in twenty assigned or handed over by another user; the day runs over 2025 and 2026, the
// start at quarter hours from 07:00, the length 15 minutes to 3 hours (no end for one in nine); every
// 50th activity repeats (codes 1 to 6) until one to twelve months later. Users share their calendar
// with the next two users, and every fourth user with the administrator.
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
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_OFFICETEL) "
                       "SELECT printf('K%07d', i), printf('A%07d', i % 2000 + 1), 'Surname' || (i % 911), "
                       "CASE WHEN i % 10 = 0 THEN NULL ELSE 'Given' || (i % 313) END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE 'person' || i || '@example.com' END, "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE '+86 10 ' || (6000000 + i) END FROM n"),
        QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (1, 'Direct'), (2, 'Channel')"),
        QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                       "(1, 1, 1, 'Lead'), (2, 1, 2, 'Qualified'), (3, 1, 3, 'Proposal'), (4, 2, 1, 'Contact'), (5, 2, 2, 'Order')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, F_SSTAGEIDX) "
                       "SELECT printf('O%07d', i), 'Deal ' || i || CASE WHEN i % 3 = 0 THEN ' for the new plant' ELSE '' END, "
                       "printf('A%07d', i % 2000 + 1), i % 2 + 1, CASE WHEN i % 2 = 0 THEN i % 3 + 1 ELSE i % 2 + 4 END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACTIVITIES}) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_ACTASSTYPEIDX, "
                       "F_ACTASSPSNID, F_CREATORID, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTPSTIME, F_ACTPETIME, "
                       "F_ACTSTATUSIDX, F_ACTPRIORITYIDX, F_CMPLTRATIO, F_ACTCOMPLETED, F_ACTNEEDALRM, F_ACTALMTIME, "
                       "F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE, F_ACTPLANLOAD, F_ACTREALLOAD, F_ACCID, F_CNTCTID, "
                       "F_OPPID, F_STAGEIDX) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 7919, i), "
                       "CASE i % 5 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || (i % 2000) "
                       "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || (i % 9) "
                       "WHEN 3 THEN 'Review' ELSE 'Send the samples' END, "
                       "CASE i % 6 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN 'Visit' WHEN 3 THEN NULL "
                       "WHEN 4 THEN 'E-mail' ELSE 'To-do' END, "
                       "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 'Short note' "
                       "ELSE 'A longer comment on what was agreed, who comes, and what to bring along, number ' || i END, "
                       "i % {OWNERS} + 1, CASE WHEN i % 20 = 0 THEN 3 WHEN i % 20 = 1 THEN 2 ELSE 1 END, "
                       "CASE WHEN i % 20 = 0 THEN (i + 7) % {OWNERS} + 1 END, "
                       "CASE WHEN i % 20 = 0 THEN (i + 7) % {OWNERS} + 1 ELSE i % {OWNERS} + 1 END, "
                       "datetime('2025-01-01', '+' || (i * 7 % 730) || ' days'), "
                       "datetime('1899-12-30 07:00:00', '+' || (i % 44 * 15) || ' minutes'), "
                       "CASE WHEN i % 9 = 0 THEN NULL ELSE datetime('1899-12-30 07:00:00', '+' || (i % 44 * 15 + 15 + i % 12 * 15) || ' minutes') END, "
                       "datetime('2025-01-01', '+' || (i * 7 % 730) || ' days', '+9 hours'), "
                       "datetime('2025-01-01', '+' || (i * 7 % 730 + i % 5) || ' days', '+17 hours'), "
                       "i % 3, i % 3 + 1, (i % 5) * 0.25, CASE WHEN i % 3 = 2 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 4 = 0 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 4 = 0 THEN datetime('2025-01-01', '+' || (i * 7 % 730) || ' days', '+8 hours') END, "
                       "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 50 = 0 THEN i / 50 % 6 + 1 END, "
                       "CASE WHEN i % 50 = 0 THEN datetime('2025-01-01', '+' || (i * 7 % 730 + 30 + i % 12 * 30) || ' days') END, "
                       "CASE WHEN i % 2 = 0 THEN 30 + i % 8 * 30 END, CASE WHEN i % 6 = 2 THEN i % 8 * 20 END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 2000 + 1) END, "
                       "CASE WHEN i % 4 = 0 THEN printf('K%07d', i % 5000 + 1) END, "
                       "CASE WHEN i % 5 = 0 THEN printf('O%07d', i % 3000 + 1) END, "
                       "CASE WHEN i % 5 = 0 THEN i % 5 + 1 END FROM n"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) "
                       "SELECT i, i % {OWNERS} + 1 FROM u UNION SELECT i, (i + 1) % {OWNERS} + 1 FROM u "
                       "UNION SELECT i, 1 FROM u WHERE i % 4 = 0"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACTIVITIES", kActivities}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    // The translated SELECTs call the dialect's functions (the duration's DATEADD and DATEDIFF), which
    // every connection of the data server has.
    if (const int failed = bench.prepare(seed, true))
        return failed;
    auto series = bench.local().queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNEEDREPT = 1"));
    auto shares = bench.local().queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLCLNDSHARE"));
    std::printf("seeded %d activities of %d owners, %s repeat series, %s calendar shares in %.1f s\n", kActivities, kOwners,
                series.ok() ? qPrintable(series.value().displayText()) : "?", shares.ok() ? qPrintable(shares.value().displayText()) : "?",
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-26s %9s %10s %10s %7s\n", args.rounds, "frame", "rows", "raw ms", "datahost", "ratio");

    // The to-do list in one read.
    {
        const bench::FrameFigures f = bench.measure(QStringLiteral("ActivityMyActivity"), args);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   %d columns, %.1f MB on the wire\n", "ActivityMyActivity",
                    static_cast<long long>(f.rows), f.rawMs, f.hostMs, f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
    }

    // The calendar of each month of 2026, as the monthly screen asks for it: the user's appointments of
    // the month and the series that begin before its end and end after its start.
    {
        const QString name = QStringLiteral("Calendar");
        const auto frame = bench.frame(name);
        if (!frame)
            return fail("frame", name);
        std::vector<QString> conditions;
        std::vector<QByteArray> sqls;
        for (int month = 1; month <= 12; ++month) {
            const QString from = QStringLiteral("%1/01/2026 0:0:0").arg(month, 2, 10, QLatin1Char('0'));
            const QString to = month == 12 ? QStringLiteral("01/01/2027 0:0:0")
                                           : QStringLiteral("%1/01/2026 0:0:0").arg(month + 1, 2, 10, QLatin1Char('0'));
            conditions.push_back(QStringLiteral("F_ACTORID=1 AND ((F_ACTESDATE>='%1' AND F_ACTESDATE<'%2') OR "
                                                "(F_ACTNEEDREPT<>0 AND F_ACTESDATE<'%2' AND F_ACTREPTEDATE>='%1'))")
                                     .arg(from, to));
            sqls.push_back(bench.sqlOf(*frame, {}, conditions.back()));
        }
        if (args.showSql)
            std::printf("%s:\n%s\n\n", qPrintable(name), sqls.front().constData());
        std::vector<double> rawTimes, hostTimes;
        qint64 rows = 0;
        qint64 hostRows = 0;
        for (int r = 0; r < args.rounds; ++r) {
            rows = 0;
            rawTimes.push_back(millis([&] {
                for (const QByteArray& sql : sqls)
                    rows += bench::rawRead(bench.raw(), sql).rows;
            }));
            hostRows = 0;
            hostTimes.push_back(millis([&] {
                for (const QString& condition : conditions) {
                    Recordset rs;
                    if (bench.session().OpenRecordset(rs, name, {}, condition) != 0)
                        std::exit(fail("frame through DataHost", bench.session().ErrInfo().error().description));
                    hostRows += rs.recordCount();
                }
            }));
            if (hostRows != rows || rows == 0) {
                std::fprintf(stderr, "%s: DataHost answered %lld rows, raw %lld\n", qPrintable(name),
                             static_cast<long long>(hostRows), static_cast<long long>(rows));
                return 1;
            }
        }
        const double rawMs = median(rawTimes), hostMs = median(hostTimes);
        std::printf("%-26s %9lld %10.1f %10.1f %6.2fx   12 month reads, %.0f rows a month\n", qPrintable(name),
                    static_cast<long long>(rows), rawMs, hostMs, hostMs / rawMs, double(rows) / 12.0);
    }
    return 0;
}
