// Months of one user's calendar through the calendar controller, measured in one run against
// SQLite's own C API (run by hand, not a test). 100,000 appointments in all: five users in two teams
// have 18,000 each over ten years (2017 to 2026), and the user running the bench (user 1) also has
// 10,000 in June 2022 alone (a month as full as the calendar is asked to carry) and 300 series, half
// daily and half weekly, each running one to twelve months. Names and comments of varied length,
// Nulls, work loads for some, links to accounts for some. Each round reads the weeks of a month (the
// monthly screen's scope 3), the full one (June 2022: 30 May to 4 July) and an ordinary one (June
// 2019):
//   raw         the "Calendar" frame's SELECT (list 1203) as DataHost runs it, with the calendar's
//               condition for that period and user, prepared and stepped with the C API, every cell
//               read by its storage class (the baseline)
//   lean        the same SELECT by bench::LeanRawRead (no mutexes, prepared once): the stricter limit
//   controller  ClsCalendar's refresh for a new calendar date: the fetch through a running DataHost,
//               the expansion of every series into its occurrences, the sort, the data source's rows
//               and the work loads as text
// Figures are medians of the rounds; the ratios are controller / raw and controller / lean (the goal:
// at most 1.3 against each). Under callgrind the last round's phases are counted (see bench::counted).
// Usage: calendar_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECT)
#include <QApplication>

#include <cstdio>
#include <vector>

#include "../framebench.h"

#include "calendarperiod.h"
#include "clscalendar.h"
#include "datevalue.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "popupservices.h"
#include "recordcontroller.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

constexpr int kOwners = 5;
constexpr int kAppointments = 18'000; // per owner, over the ten years
constexpr int kFullMonth = 10'000;    // the bench user's in June 2022
constexpr int kSeries = 300;          // the bench user's

Status seed(db::Connection& db)
{
    const QStringList statements{
        // The own company keeps its accounts in a currency, as a client's login expects.
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, "
                       "CASE WHEN i % 3 = 0 THEN '' ELSE 'Given' || i END, i % 2 + 1 FROM u"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Customer ' || (i * 37 % 1009) FROM n"),
        // Singles: every owner's appointments spread over the ten years (3,652 days).
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ALL}) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_CREATORID, "
                       "F_ACTASSTYPEIDX, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTPETIME, F_ACTSTATUSIDX, "
                       "F_ACTNEEDREPT, F_ACTPLANLOAD, F_ACTREALLOAD, F_ACCID) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 7919, i), "
                       "CASE i % 4 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || (i % 500) "
                       "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || (i % 9) ELSE 'Review' END, "
                       "CASE i % 5 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN NULL WHEN 3 THEN 'Visit' ELSE 'To-do' END, "
                       "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 'Short note' "
                       "ELSE 'A longer comment on what was agreed, who comes, and what to bring along, number ' || i END, "
                       "i % {OWNERS} + 1, i % {OWNERS} + 1, 1, "
                       "date('2017-01-01', '+' || (i * 7 % 3652) || ' days'), "
                       "datetime('1899-12-30 07:00:00', '+' || (i % 40 * 15) || ' minutes'), "
                       "datetime('1899-12-30 07:00:00', '+' || (i % 40 * 15 + 15 + i % 8 * 15) || ' minutes'), "
                       "datetime('2017-01-01', '+' || (i * 7 % 3652) || ' days', '+17 hours'), i % 3, 0, "
                       "CASE WHEN i % 2 = 0 THEN 30 + i % 8 * 30 END, CASE WHEN i % 5 = 2 THEN i % 8 * 60 END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 500 + 1) END FROM n"),
        // The bench user's full month: June 2022, from early morning to late evening, a few all day.
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {FULL}) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_CREATORID, "
                       "F_ACTASSTYPEIDX, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTPETIME, F_ACTSTATUSIDX, "
                       "F_ACTNEEDREPT, F_ACTPLANLOAD, F_ACTREALLOAD, F_ACCID) "
                       "SELECT printf('F%07X-6C3D-4E5F-8A9B-%012d', i * 15485863 % 268435455, i), "
                       "CASE i % 6 WHEN 0 THEN 'Call back ' || (i % 700) WHEN 1 THEN 'Visit the plant of customer ' || (i % 500) "
                       "WHEN 2 THEN 'Demo' WHEN 3 THEN 'Lunch with the buyer and the technical manager, bring the samples' "
                       "WHEN 4 THEN 'Review ' || i ELSE 'Send the offer' END, "
                       "CASE i % 4 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN NULL ELSE 'Visit' END, "
                       "CASE WHEN i % 5 < 2 THEN NULL WHEN i % 5 = 2 THEN 'Agreed' "
                       "ELSE 'Who comes, what was promised, and the questions still open: ' || substr('price, delivery, "
                       "service contract, training of the operators, spare parts', 1, 10 + i % 60) END, "
                       "1, CASE WHEN i % 10 = 0 THEN i % {OWNERS} + 1 ELSE 1 END, 1, "
                       "date('2022-06-01', '+' || (i % 30) || ' days'), "
                       "datetime('1899-12-30 06:00:00', '+' || (i * 7 % 60 * 15) || ' minutes'), "
                       "datetime('1899-12-30 06:00:00', '+' || (i * 7 % 60 * 15 + 15 + i % 6 * 15) || ' minutes'), "
                       "datetime('2022-06-01', '+' || (i % 30) || ' days', '+18 hours'), i % 3, 0, "
                       "CASE WHEN i % 2 = 0 THEN 15 + i % 6 * 15 END, CASE WHEN i % 7 = 3 THEN i % 6 * 15 END, "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE printf('A%07d', i % 500 + 1) END FROM n"),
        // The bench user's series: daily (odd) and weekly (even), one to twelve months long.
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {SERIES}) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_CREATORID, "
                       "F_ACTASSTYPEIDX, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTNEEDREPT, F_ACTREPTIDX, "
                       "F_ACTREPTEDATE, F_ACTPLANLOAD) "
                       "SELECT printf('S%07X-5B2C-4D3E-9F40-%012d', i * 104729, i), "
                       "CASE WHEN i % 2 = 1 THEN 'Daily stand-up ' || i ELSE 'Weekly review of the pipeline with the team ' || i END, "
                       "'Meeting', CASE WHEN i % 4 = 0 THEN NULL ELSE 'Room ' || (i % 12) END, 1, 1, 1, "
                       "date('2017-01-01', '+' || (i * 12 % 3652) || ' days'), "
                       "datetime('1899-12-30 08:00:00', '+' || (i % 20 * 15) || ' minutes'), "
                       "datetime('1899-12-30 08:30:00', '+' || (i % 20 * 15) || ' minutes'), 1, 2 - i % 2, "
                       "date('2017-01-01', '+' || (i * 12 % 3652 + 30 + i % 12 * 30) || ' days'), "
                       "CASE WHEN i % 3 = 0 THEN 30 END FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ALL", kOwners * kAppointments}, {"FULL", kFullMonth}, {"SERIES", kSeries}});
}

Variant dayValue(const QDate& date)
{
    return Variant::fromDate(dates::fromDateTime(date, QTime(0, 0)).value());
}

} // namespace

int main(int argc, char** argv)
{
    // The data source and the rules need an application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed, true))
        return failed;
    std::printf("seeded %d appointments of %d owners, %d more in the user's June 2022 and %d series in %.1f s\n",
                kOwners * kAppointments, kOwners, kFullMonth, kSeries, bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    // The client's own field definitions and a session of the bench user.
    Result<Recordset> fields = localdb::readViewFields(QStringLiteral(QUORVEL_LOCALDB_FILE));
    if (!fields.ok())
        return fail("view fields", fields.error().description);
    popups::setViewFields(&fields.value());
    auto connection = bench.connect();
    if (!connection)
        return 1;
    client::MdlDataCenter session(std::move(connection));
    if (session.DCenterLogin() != 0)
        return fail("client login", session.ServerStageError().description);
    records::RecordServices services;
    services.dataCenter = &session;
    records::setRecordServices(services);
    client::OtherSetup setup;
    setup.AppointmentStartDayTime = QTime(8, 30);
    setup.AppointmentEndDayTime = QTime(17, 30);
    setup.AppointmentDuration = QTime(1, 0);

    calendar::ClsCalendar cal;
    cal.setWorkingDefaults(&setup);
    const auto frame = bench.frame(QStringLiteral("Calendar"));
    if (!frame)
        return fail("frame", QStringLiteral("Calendar"));
    std::printf("rounds %d (medians), load average %s\n\n%-22s %9s %9s %10s %12s %7s %10s %7s\n", args.rounds,
                qPrintable(bench::loadAverage()), "read", "fetched", "shown", "raw ms", "controller", "ratio", "lean ms",
                "/lean");
    for (const auto& [month, name] : {std::pair{QDate(2022, 6, 15), "full month (3)"}, std::pair{QDate(2019, 6, 15), "ordinary month (3)"}}) {
        const calendar::CalendarPeriod period = *calendar::periodOf(3, month);
        const QString condition = calendar::fetchCondition(period, session.UserID);
        const QByteArray sql = bench.sqlOf(*frame, {}, condition);
        if (args.showSql)
            std::printf("Calendar:\n%s\n\n", sql.constData());
        cal.setCalendarDate(dayValue(month));
        if (cal.MyOpenRecordset(3) != 0)
            return fail("open the month");
        // The same SELECT by bench::LeanRawRead (no mutexes, prepared once): the stricter limit.
        bench::LeanRawRead lean(bench.file().toUtf8(), sql, [](sqlite3* db) { return sql::registerFunctions(db).ok(); });
        if (!lean.ok())
            return 1;
        std::vector<double> rawTimes, leanTimes, controllerTimes;
        qint64 rawRows = 0, leanRows = 0;
        qint32 shownRows = 0;
        for (int r = 0; r < args.rounds; ++r) {
            // The last round's instructions, when run under callgrind (see bench::counted).
            const bool last = r == args.rounds - 1;
            leanTimes.push_back(millis([&] { bench::counted("lean", last, [&] { leanRows = lean.read().rows; }); }));
            rawTimes.push_back(millis([&] { bench::counted("raw", last, [&] { rawRows = bench::rawRead(bench.raw(), sql).rows; }); }));
            // Another day of the same month: the same period fetched and expanded again.
            controllerTimes.push_back(millis([&] {
                bench::counted("controller", last, [&] { cal.setCalendarDate(dayValue(month.addDays(r % 2 ? 1 : -1))); });
            }));
            shownRows = cal.CalendarRecordset.Rows();
            if (rawRows == 0 || leanRows != rawRows || shownRows < rawRows)
                return fail("rows", QStringLiteral("raw %1, lean %2, shown %3").arg(rawRows).arg(leanRows).arg(shownRows));
        }
        const double rawMs = median(rawTimes), leanMs = median(leanTimes), controllerMs = median(controllerTimes);
        std::printf("%-22s %9lld %9d %10.2f %12.2f %6.2fx %10.2f %6.2fx\n", name, static_cast<long long>(rawRows),
                    shownRows, rawMs, controllerMs, controllerMs / rawMs, leanMs, controllerMs / leanMs);
        std::fflush(stdout);
        cal.MyCloseRecordset();
    }
    std::printf("load average at end: %s\n", qPrintable(bench::loadAverage()));
    records::setRecordServices({});
    popups::setViewFields(nullptr);
    return 0;
}
