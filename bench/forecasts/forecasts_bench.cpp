// "AllForecast" on the company over a large database, measured in one run against SQLite's own C API
// (run by hand, not a test): 100,000 opportunities of 50 users in five teams, a tenth shared with a
// second member, every member with a forecast (a third not counted, some without a revenue), close
// dates spread over four years around today. The walk of "AllForecast" on the company runs the
// period query of every member (the company, each team, each user) for both value kinds and the
// three period kinds, 336 queries a round:
//   raw       the query translated to SQLite, stepped with sqlite3_step and every cell read (the
//             baseline)
//   datahost  the same query sent as the client sends it, through a running DataHost over its local
//             socket, as the administrator (who reads every opportunity)
// Figures are medians of the rounds, per query kind and for the whole walk; the ratio is datahost /
// raw.
// Usage: forecasts_bench [rounds]   (default 7 rounds, at least 5; everything lives in a temporary
// folder)
#include <QCoreApplication>

#include <cstdio>

#include "../framebench.h"

#include "clsforcasts.h"

using namespace qv;

namespace {

constexpr int kOpportunities = 100'000;
constexpr int kUsers = 50;
constexpr int kTeams = 5;

Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT OR IGNORE INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (1, 'East'), (2, 'North'), "
                       "(3, 'South'), (4, 'West'), (5, 'Central')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {USERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'seller' || i, 'Seller ' || i, 'Surname' || substr('abcdefghij', 1, i % 10 + 1), "
                       "'Given', (i - 1) % {TEAMS} + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {OPPORTUNITIES}) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPCLSDATE, F_CREATORID) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 104729, i), "
                       "'Opportunity ' || i || substr(' for the new plant and its second phase', 1, i % 40), "
                       "date('now', 'start of month', '-' || (i % 1460 - 730) || ' days'), i % {USERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 FROM TBLOPPORTUNITY"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID % {USERS} + 1, 0 "
                       "FROM TBLOPPORTUNITY WHERE rowid % 10 = 0"),
        QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SHARED = 1 WHERE rowid % 10 = 0"),
        QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCSIGNAL, F_OFCTIME, F_OFCREVENUE, F_OFCEXRATE, "
                       "F_OFCPRBBLT) SELECT L.F_RECID, L.F_UID, O.rowid % 3 <> 0, O.F_OPPCLSDATE, "
                       "CASE WHEN O.rowid % 13 = 0 THEN NULL ELSE (O.rowid % 500 + 1) * 250.25 END, "
                       "CASE WHEN O.rowid % 4 = 0 THEN 7.1 ELSE NULL END, (O.rowid % 10) * 10 "
                       "FROM TBLACL AS L INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = L.F_RECID"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"USERS", kUsers}, {"TEAMS", kTeams}, {"OPPORTUNITIES", kOpportunities}});
}

struct Query {
    qint32 member;
    qint32 host;
    qint32 valueKind;
    qint32 periodKind;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed, true))
        return failed;
    std::printf("seeded %d opportunities of %d users in %d teams in %.1f s\n", kOpportunities, kUsers, kTeams,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    // The walk's order: the company, each team followed by its users (no user is without a team).
    QList<QPair<qint32, qint32>> members{{3, -1}};
    for (qint32 team = 1; team <= kTeams; ++team) {
        members.append({2, team});
        for (qint32 uid = 1; uid <= kUsers; ++uid)
            if ((uid == 1 ? 1 : (uid - 1) % kTeams + 1) == team)
                members.append({1, uid});
    }
    QList<Query> queries;
    for (const auto& m : members)
        for (qint32 value = 1; value <= 2; ++value)
            for (qint32 period = 1; period <= 3; ++period)
                queries.append({m.first, m.second, value, period});

    QList<QByteArray> raw;
    QList<QString> sent;
    for (const Query& q : queries) {
        sent.append(forecasts::ClsForcasts::periodQuery(q.member, q.host, q.valueKind, q.periodKind));
        auto translated = db::DialectStatements::translate(bench.local(), sent.last());
        if (!translated.ok()) {
            std::fprintf(stderr, "translate: %s\n", qPrintable(translated.error().description));
            return 1;
        }
        raw.append(translated.value().toUtf8());
    }

    // Per query kind (member kind x value kind x period kind): the summed time of its queries in a
    // round; the medians over the rounds.
    const auto kindOf = [](const Query& q) { return (q.member - 1) * 6 + (q.valueKind - 1) * 3 + (q.periodKind - 1); };
    std::vector<std::vector<double>> rawTimes(18), hostTimes(18);
    std::vector<double> rawWalk, hostWalk;
    for (int r = 0; r < args.rounds; ++r) {
        std::vector<double> rawRound(18, 0), hostRound(18, 0);
        for (int i = 0; i < queries.size(); ++i) {
            bench::RawRead read;
            rawRound[kindOf(queries.at(i))] += bench::millis([&] { read = bench::rawRead(bench.raw(), raw.at(i)); });
            Recordset rs;
            hostRound[kindOf(queries.at(i))] += bench::millis([&] {
                if (bench.session().OpenRecordsetByString(rs, sent.at(i)) != 0) {
                    std::fprintf(stderr, "DataHost: %s\n", qPrintable(bench.session().ErrInfo().error().description));
                    std::exit(1);
                }
            });
            if (rs.recordCount() != read.rows) {
                std::fprintf(stderr, "query %d: DataHost answered %d rows, raw %lld\n", i, rs.recordCount(),
                             static_cast<long long>(read.rows));
                return 1;
            }
        }
        double rawSum = 0, hostSum = 0;
        for (int k = 0; k < 18; ++k) {
            rawTimes[k].push_back(rawRound[k]);
            hostTimes[k].push_back(hostRound[k]);
            rawSum += rawRound[k];
            hostSum += hostRound[k];
        }
        rawWalk.push_back(rawSum);
        hostWalk.push_back(hostSum);
    }

    static const char* memberNames[] = {"user", "team", "company"};
    static const char* valueNames[] = {"value", "count"};
    static const char* periodNames[] = {"month", "quarter", "year"};
    std::printf("rounds %d (medians; a kind's time is the sum of its queries in a round)\n\n%-24s %8s %10s %10s %7s\n",
                args.rounds, "query kind", "queries", "raw ms", "datahost", "ratio");
    for (int k = 0; k < 18; ++k) {
        const int count = int(std::count_if(queries.begin(), queries.end(), [&](const Query& q) { return kindOf(q) == k; }));
        const double rawMs = bench::median(rawTimes[k]);
        const double hostMs = bench::median(hostTimes[k]);
        std::printf("%-7s %-5s %-10s %8d %10.2f %10.2f %6.2fx\n", memberNames[k / 6], valueNames[(k / 3) % 2],
                    periodNames[k % 3], count, rawMs, hostMs, hostMs / rawMs);
    }
    const double rawMs = bench::median(rawWalk);
    const double hostMs = bench::median(hostWalk);
    std::printf("%-24s %8d %10.2f %10.2f %6.2fx\n", "whole walk", int(queries.size()), rawMs, hostMs, hostMs / rawMs);
    return 0;
}
