// One check of the activity alarm for a busy user, measured in one run against SQLite's own C API
// (run by hand, not a test). The user running the bench carries 10,000 open activities with the
// alarm on: 8,000 single ones from half a year back to half a year ahead at every minute of the
// day, and 2,000 daily series that run for a year and reach today; beside them stand his activities
// without an alarm or completed, and 20,000 activities of nine other users in three teams, with
// names and comments of varied length and Nulls. Each round measures:
//   raw       the SELECTs of the frames "ActivityMyActivity" and "Calendar" under the check's two
//             conditions as DataHost runs them (translated to SQLite), prepared and stepped with the
//             C API, every cell read by its storage class (the baseline)
//   frames    the same two frames opened by name through a running DataHost over its local socket
//   check     MdlProcessAlert::GetNowClsRstAlert of a fresh check (its first minute): the server's
//             clock, the two frames, the window of the minute with a lead of 15 minutes, every series
//             stepped through the repeat rule and the due list made as an in-memory data source
// Figures are medians of the rounds; the goal is the check at most 2 times the raw reads.
// Usage: alarm_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include "mdlprocessalert.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

#include "../framebench.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

constexpr int kAlarmed = 10'000;
constexpr int kSeriesEvery = 5; // every fifth alarmed activity is a daily series: 2,000
constexpr int kQuiet = 3'000;   // the user's activities without an alarm, or completed
constexpr int kOthers = 20'000;
constexpr int kOwners = 10;

// The columns every activity row fills, and the values of row i shared by all three groups. Dates
// count from the local today, as the server's clock does.
const QString kColumns = QStringLiteral(
    "F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_ACTASSTYPEIDX, F_CREATORID, F_ACTESDATE, F_ACTESTIME, "
    "F_ACTEETIME, F_ACTPSTIME, F_ACTPETIME, F_ACTSTATUSIDX, F_ACTPRIORITYIDX, F_CMPLTRATIO, F_ACTCOMPLETED, "
    "F_ACTNEEDALRM, F_ACTALMTIME, F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE, F_ACCID");

// The SELECT list of one group: tag keeps the keys apart, owner, day (days from today), minute (of
// the day), completed, alarm and repeat are SQL expressions over i.
QString group(const QString& tag, int count, const QString& owner, const QString& day, const QString& minute,
              const QString& completed, const QString& alarm, const QString& repeat)
{
    return QString(QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {COUNT}), "
               "r(i, d, m, rep) AS (SELECT i, {DAY}, {MINUTE}, {REPEAT} FROM n) "
               "INSERT INTO TBLACTIVITY ({COLUMNS}) "
               "SELECT printf('{TAG}%07d-5B2C-4D3E-9F40-%012d', i, i * 7919), "
               "CASE i % 5 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || (i % 2000) "
               "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || (i % 9) "
               "WHEN 3 THEN 'Review' ELSE 'Send the samples' END, "
               "CASE i % 6 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN 'Visit' WHEN 3 THEN NULL "
               "WHEN 4 THEN 'E-mail' ELSE 'To-do' END, "
               "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 'Short note' "
               "ELSE 'A longer comment on what was agreed, who comes, and what to bring along, number ' || i END, "
               "{OWNER}, 1, {OWNER}, "
               "datetime(date('now', 'localtime'), d || ' days'), "
               "datetime('1899-12-30 00:00:00', '+' || m || ' minutes'), "
               "CASE WHEN i % 9 = 0 THEN NULL ELSE datetime('1899-12-30 00:00:00', '+' || min(m + 30 + i % 4 * 15, 1439) || ' minutes') END, "
               "datetime(date('now', 'localtime'), d || ' days', '+' || m || ' minutes'), "
               "datetime(date('now', 'localtime'), d || ' days', '+' || min(m + 60, 1439) || ' minutes'), "
               "i % 3, i % 3 + 1, (i % 5) * 0.25, {COMPLETED}, {ALARM}, "
               "CASE WHEN {ALARM} THEN datetime(date('now', 'localtime'), d || ' days', '+' || max(m - 15, 0) || ' minutes') END, "
               "rep, CASE WHEN rep THEN 1 END, "
               "CASE WHEN rep THEN datetime(date('now', 'localtime'), (d + 365) || ' days') END, "
               "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 500 + 1) END FROM r"))
        .replace(QStringLiteral("{COUNT}"), QString::number(count))
        .replace(QStringLiteral("{TAG}"), tag)
        .replace(QStringLiteral("{OWNER}"), owner)
        .replace(QStringLiteral("{DAY}"), day)
        .replace(QStringLiteral("{MINUTE}"), minute)
        .replace(QStringLiteral("{COMPLETED}"), completed)
        .replace(QStringLiteral("{ALARM}"), alarm)
        .replace(QStringLiteral("{REPEAT}"), repeat)
        .replace(QStringLiteral("{COLUMNS}"), kColumns);
}

Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < %1) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given' || i, (i - 1) / 4 + 1 FROM u")
            .arg(kOwners),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Customer ' || (i * 37 % 100003) FROM n"),
        // The user's alarmed activities: a series began up to half a year ago and runs a year, at a
        // time that leaves no minute of the day without one; a single one lies up to half a year
        // either side of today.
        group(QStringLiteral("A"), kAlarmed, QStringLiteral("1"),
              QStringLiteral("CASE WHEN i % %1 = 0 THEN -(i % 180) ELSE i * 13 % 361 - 180 END").arg(kSeriesEvery),
              QStringLiteral("CASE WHEN i % %1 = 0 THEN i / %1 * 37 % 1440 ELSE i * 37 % 1440 END").arg(kSeriesEvery),
              QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("CASE WHEN i % %1 = 0 THEN 1 ELSE 0 END").arg(kSeriesEvery)),
        // His others: without an alarm, or done.
        group(QStringLiteral("Q"), kQuiet, QStringLiteral("1"), QStringLiteral("i * 7 % 361 - 180"),
              QStringLiteral("i * 41 % 1440"), QStringLiteral("CASE WHEN i % 2 = 0 THEN 1 ELSE 0 END"),
              QStringLiteral("CASE WHEN i % 2 = 0 THEN 1 ELSE 0 END"), QStringLiteral("CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END")),
        // Other users' activities, half of them alarmed, one in twenty a series.
        group(QStringLiteral("O"), kOthers, QStringLiteral("i % %1 + 2").arg(kOwners - 1), QStringLiteral("i * 11 % 361 - 180"),
              QStringLiteral("i * 29 % 1440"), QStringLiteral("CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END"),
              QStringLiteral("CASE WHEN i % 2 = 0 THEN 1 ELSE 0 END"), QStringLiteral("CASE WHEN i % 20 = 0 THEN 1 ELSE 0 END")),
        QStringLiteral("ANALYZE"),
    };
    for (const QString& sql : statements) {
        auto done = db.execute(sql);
        if (!done.ok())
            return done.error();
    }
    return {};
}

// The check's reads through the bench's session: the same two calls the client's session makes.
class BenchAlarmSource final : public alerts::AlarmSource {
public:
    explicit BenchAlarmSource(proxy::DataCenter& session) : m_session(session) {}
    [[nodiscard]] qint32 userId() const override { return 1; }
    [[nodiscard]] Result<Recordset> openFrame(const QString& frame, const QString& condition) override
    {
        Recordset rows;
        if (m_session.OpenRecordset(rows, frame, QString(), condition, QString(), QString()) < 0)
            return m_session.ErrInfo().error();
        return rows;
    }
    [[nodiscard]] Result<double> serverTime() override
    {
        const Variant now = m_session.SysDateTime();
        return now.isMissing() ? Result<double>(m_session.ErrInfo().error()) : now.toDate();
    }

private:
    proxy::DataCenter& m_session;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed, true))
        return failed;
    auto alarmed = bench.local().queryValue(QStringLiteral(
        "SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTORID = 1 AND F_ACTNEEDALRM <> 0 AND F_ACTCOMPLETED = 0"));
    auto series = bench.local().queryValue(QStringLiteral(
        "SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTORID = 1 AND F_ACTNEEDALRM <> 0 AND F_ACTCOMPLETED = 0 AND F_ACTNEEDREPT <> 0"));
    auto all = bench.local().queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY"));
    std::printf("seeded %s activities; the user's open alarmed ones %s, %s of them daily series, in %.1f s\n",
                all.ok() ? qPrintable(all.value().displayText()) : "?", alarmed.ok() ? qPrintable(alarmed.value().displayText()) : "?",
                series.ok() ? qPrintable(series.value().displayText()) : "?", bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    const QString singleFrame = QString::fromLatin1(alerts::MdlProcessAlert::kSingleFrame);
    const QString seriesFrame = QString::fromLatin1(alerts::MdlProcessAlert::kSeriesFrame);
    const QString singleCondition = alerts::MdlProcessAlert::singleCondition(1);
    const QString seriesCondition = alerts::MdlProcessAlert::seriesCondition(1);
    const auto single = bench.frame(singleFrame);
    const auto repeating = bench.frame(seriesFrame);
    if (!single || !repeating)
        return fail("frames");
    const QByteArray singleSql = bench.sqlOf(*single, {}, singleCondition);
    const QByteArray seriesSql = bench.sqlOf(*repeating, {}, seriesCondition);
    if (args.showSql)
        std::printf("%s:\n%s\n\n%s:\n%s\n\n", qPrintable(singleFrame), singleSql.constData(), qPrintable(seriesFrame),
                    seriesSql.constData());

    BenchAlarmSource source(bench.session());
    std::vector<double> rawTimes, frameTimes, checkTimes;
    qint64 rawRows = 0;
    qint64 hostRows = 0;
    qint64 due = 0;
    for (int r = 0; r < args.rounds; ++r) {
        rawTimes.push_back(millis([&] {
            rawRows = bench::rawRead(bench.raw(), singleSql).rows + bench::rawRead(bench.raw(), seriesSql).rows;
        }));
        frameTimes.push_back(millis([&] {
            auto a = source.openFrame(singleFrame, singleCondition);
            auto b = source.openFrame(seriesFrame, seriesCondition);
            if (!a.ok() || !b.ok())
                std::exit(fail("frames through DataHost", (a.ok() ? b.error() : a.error()).description));
            hostRows = a.value().recordCount() + b.value().recordCount();
        }));
        if (hostRows != rawRows || rawRows != kAlarmed) {
            std::fprintf(stderr, "DataHost answered %lld rows, raw %lld, seeded %d\n", static_cast<long long>(hostRows),
                         static_cast<long long>(rawRows), kAlarmed);
            return 1;
        }
        // A fresh check examines the current server minute.
        alerts::MdlProcessAlert check(source, [] { return QTime(0, 15); },
                                      [](const QString& title, const ErrorInfo& error) {
                                          std::exit(fail(qPrintable(title), error.description));
                                      });
        std::unique_ptr<datasource::ClsRecordset> list;
        checkTimes.push_back(millis([&] { list = check.GetNowClsRstAlert(); }));
        if (!list)
            return fail("check", QStringLiteral("no due list"));
        due = list->SFRecordset.recordCount();
    }
    const double rawMs = median(rawTimes), frameMs = median(frameTimes), checkMs = median(checkTimes);
    std::printf("rounds %d (medians), %lld rows read, %lld due in the last check's minute\n\n", args.rounds,
                static_cast<long long>(rawRows), static_cast<long long>(due));
    std::printf("%-28s %10.1f ms\n", "raw (both SELECTs)", rawMs);
    std::printf("%-28s %10.1f ms  %6.2fx raw\n", "frames through DataHost", frameMs, frameMs / rawMs);
    std::printf("%-28s %10.1f ms  %6.2fx raw   (goal at most 2x)\n", "alarm check", checkMs, checkMs / rawMs);
    return 0;
}
