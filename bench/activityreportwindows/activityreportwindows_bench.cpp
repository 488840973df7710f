// Two activity report windows built over a running DataHost on its local socket, each at a size and
// at a quarter of it, against SQLite's own C API reading the same rows in the same run:
// - the month calendar of May 2003 as the month view shows it (28 April to 8 June, 42 days) with 500
//   (and 125) activities repeating daily all year: 21,000 (5,250) lines; the raw read expands the
//   same series over the same days with a recursive day list;
// - the task list of 10,000 (and 2,500) activities; the raw read selects the printed columns with
//   the same joins.
// A build is the whole of what the window does when it loads: GetReport through the socket, the
// loader (for the calendar the expansion and sort), every template row and cell, the page sheets and
// the page box. Every figure is the median of Rounds rounds, the window and the raw read alternating.
// Goals: per line, the full size within 1.3x of the quarter; the full size at most 50x the raw read.
// Usage: activityreportwindows_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "activityreportwindows.h"
#include "datahostserver.h"
#include "largeblocks.h"
#include "listreportwindows.h"
#include "reportstate.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

#include "../framebench.h"
#include "../windowbench.h"

namespace {

using namespace qv;

constexpr int kMonthDays = 42;
const QByteArray kCalendarCondition =
    "((F_ACTESDATE>='04/28/2003 0:0:0' and F_ACTESDATE<'06/09/2003 0:0:0') or (F_ACTNEEDREPT=1 and "
    "(F_ACTESDATE<'06/09/2003 0:0:0' and F_ACTREPTEDATE>='04/28/2003 0:0:0'))) and F_ACTORID=";

enum class Kind { Calendar, TaskList };

// The activities of one size, carried out by the database's first user (the one the bench logs in as).
bool seed(sqlite3* db, Kind kind, int count)
{
    if (!qv::bench::execRaw(db, "BEGIN") || !qv::bench::execRaw(db, "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme Trading')")
        || !qv::bench::execRaw(db, "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_OFFICETEL) VALUES "
                     "('K1', 'ACC1', 'Ames', 'Ann', '0451-555')"))
        return false;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = "T" + QByteArray::number(i).rightJustified(6, '0');
        const QByteArray sql = kind == Kind::Calendar
            ? "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTCOMMENT, F_ACTTYPE, F_ACTORID, F_CREATORID, "
              "F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE) SELECT '"
                  + id + "', 'Daily round " + id
                  + "', 'Check the line', 'Meeting', MIN(F_UID), MIN(F_UID), '2003-01-01 00:00:00', "
                    "'2003-01-01 09:00:00', '2003-01-01 09:30:00', 1, 1, '2003-12-31 00:00:00' FROM TBLUSER"
            : "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTORID, F_CREATORID, F_ACCID, F_CNTCTID, "
              "F_ACTESDATE, F_ACTPETIME, F_ACTSTATUSIDX, F_ACTPRIORITYIDX) SELECT '"
                  + id + "', 'Follow up on the quotation " + id
                  + "', 'Call', MIN(F_UID), MIN(F_UID), 'ACC1', 'K1', '2003-05-01 00:00:00', '2003-05-02 17:00:00', 1, 2 "
                    "FROM TBLUSER";
        if (!qv::bench::execRaw(db, sql))
            return false;
    }
    return qv::bench::execRaw(db, "COMMIT");
}

// The same lines in SQLite's own terms.
bench::RawRead rawReport(sqlite3* db, Kind kind)
{
    if (kind == Kind::Calendar)
        return bench::rawRead(
            db, "WITH RECURSIVE D(DAY) AS (SELECT '2003-04-28' UNION ALL SELECT date(DAY, '+1 day') FROM D WHERE DAY < "
                "'2003-06-08') SELECT D.DAY, T.F_ACTESTIME, T.F_ACTEETIME, T.F_ACTNAME, T.F_ACTCOMMENT FROM TBLACTIVITY "
                "AS T JOIN D ON D.DAY >= date(T.F_ACTESDATE) AND D.DAY <= date(T.F_ACTREPTEDATE) WHERE T.F_ACTORID = "
                "(SELECT MIN(F_UID) FROM TBLUSER) ORDER BY T.F_ACTID, D.DAY");
    return bench::rawRead(
        db, "SELECT T.F_ACTTYPE, K.F_SURNAME, K.F_GIVENNAME, K.F_OFFICETEL, T.F_ACTPETIME, T.F_ACTCMPLTTIME, "
            "T.F_ACTNAME, O.F_OPPNAME, A.F_ACCSNAME, S.F_ACTSTATUS, P.F_ACTPRIORITY FROM TBLACTIVITY AS T "
            "LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = T.F_CNTCTID LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = "
            "T.F_ACCID LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = T.F_OPPID LEFT JOIN TURACTSTATUS AS S ON "
            "S.F_ACTSTATUSIDX = T.F_ACTSTATUSIDX LEFT JOIN TURACTPRIORITY AS P ON P.F_ACTPRIORITYIDX = "
            "T.F_ACTPRIORITYIDX WHERE T.F_ACTORID = (SELECT MIN(F_UID) FROM TBLUSER)");
}

struct Size {
    int activities = 0;
    qint64 lines = 0;
    double windowMs = 0;
    double rawMs = 0;
    int pages = 0;
};

int measure(Kind kind, int activities, int rounds, Size& out)
{
    bench::FrameBench bench;
    const int prepared = bench.prepare([kind, activities](db::Connection& c) {
        return seed(c.handle(), kind, activities) ? Status{}
                                                  : Status(ErrorInfo::make(1, QStringLiteral("the rows were not written")));
    });
    if (prepared != 0 || bench.serve() != 0)
        return 1;
    sqlite3* raw = bench.raw();
    proxy::DataCenter& session = bench.session();
    const bench::RawRead uid = bench::rawRead(raw, "SELECT MIN(F_UID) FROM TBLUSER");
    const qint64 expected = kind == Kind::Calendar ? qint64(activities) * kMonthDays : activities;

    reports::ReportState& state = reports::reportState();
    std::vector<double> window;
    std::vector<double> rawTimes;
    for (int round = 0; round < rounds + 1; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bench::RawRead r = rawReport(raw, kind);
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        if (r.rows != expected)
            return qv::bench::fail("raw read", QString::number(r.rows));
        state.ReportDataCenter = &session;
        state.ReportGroupTitle.clear();
        if (kind == Kind::Calendar) {
            state.ReportName = QStringLiteral("CalendarList");
            state.FrameName = QStringLiteral("Calendar");
            state.ReportType = 3;
            state.ReportCondition = QString::fromLatin1(kCalendarCondition) + QString::number(uid.checksum);
            state.ReportSortOrder = QStringLiteral("F_ACTESDATE ASC");
            state.ReportBeginDate = QDate(2003, 4, 28);
            state.ReportEndDate = QDate(2003, 6, 9);
        } else {
            state.ReportName = QStringLiteral("ActivityList");
            state.FrameName = QStringLiteral("ActivityMyActivity");
            state.ReportType = 4;
            state.ReportCondition.clear();
            state.ReportSortOrder.clear();
        }
        timer.restart();
        qint64 lines = 0;
        if (kind == Kind::Calendar) {
            reports::CalendarReportWindow w(reports::calendarDesign());
            w.load();
            out.pages = w.pageBox().count();
            lines = w.DetailOffset;
        } else {
            reports::ListReportWindow w(reports::taskListDesign());
            w.load();
            out.pages = w.pageBox().count();
            lines = w.DetailOffset;
        }
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        if (lines != expected)
            return qv::bench::fail("window", QString::number(lines));
        if (round == 0)
            continue; // warm-up
        rawTimes.push_back(rawMs);
        window.push_back(windowMs);
    }
    out.activities = activities;
    out.lines = expected;
    out.windowMs = bench::median(window);
    out.rawMs = bench::median(rawTimes);
    return 0;
}

void printSize(const char* what, const Size& s)
{
    std::printf("%s, %d activities, %lld lines: window %.1f ms (%.2f us/line, %d pages), raw read %.1f ms "
                "(%.3f us/line), window / raw %.1f\n",
                what, s.activities, static_cast<long long>(s.lines), s.windowMs, s.windowMs * 1000 / double(s.lines),
                s.pages, s.rawMs, s.rawMs * 1000 / double(s.lines), s.windowMs / s.rawMs);
    std::fflush(stdout);
}

void addGoals(bench::GoalReport& goals, const QString& name, const Size& quarter, const Size& full)
{
    const double growth = (full.windowMs / double(full.lines)) / (quarter.windowMs / double(quarter.lines));
    goals.add(name + QStringLiteral(", cost per line %1 / %2").arg(full.lines).arg(quarter.lines), QStringLiteral("1.3x"),
              QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, 1.3);
    goals.add(name + QStringLiteral(" of %1 lines / raw SQLite read").arg(full.lines), QStringLiteral("50x"),
              QStringLiteral("%1x").arg(full.windowMs / full.rawMs, 0, 'f', 1), full.windowMs / full.rawMs, 50);
}

} // namespace

int main(int argc, char** argv)
{
    bench::WindowBench run(argc, argv, "activityreportwindows");
    bench::GoalReport& goals = run.goals;
    const int rounds = run.rounds;
    const auto& recorded = run.recorded;
    Size monthQuarter;
    Size month;
    Size tasksQuarter;
    Size tasks;
    if (measure(Kind::Calendar, 125, rounds, monthQuarter) != 0 || measure(Kind::Calendar, 500, rounds, month) != 0
        || measure(Kind::TaskList, 2'500, rounds, tasksQuarter) != 0
        || measure(Kind::TaskList, 10'000, rounds, tasks) != 0)
        return 1;
    if (!recorded->records().isEmpty())
        return qv::bench::fail("the window showed a box", recorded->records().first().request.text);
    printSize("month calendar", monthQuarter);
    printSize("month calendar", month);
    printSize("task list", tasksQuarter);
    printSize("task list", tasks);
    addGoals(goals, QStringLiteral("month calendar window"), monthQuarter, month);
    addGoals(goals, QStringLiteral("task list window"), tasksQuarter, tasks);
    goals.print();
    return 0;
}
