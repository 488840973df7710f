// The calendar transfer on a large set, measured by hand (not a test): N calendar rows of the
// program's user (among other users' rows) against N events in a folder store, 4/5 of them the same
// appointments, synchronised both ways with the system winning. Each round makes a fresh database
// and folder and times
//   first     the first run: the matched events rewritten from their rows, the others added on
//             each side (the review accepted at once)
//   second    an unchanged second run (every pair linked, nothing carried)
//   raw       the same run's raw read: "Calendar"'s SELECT for the user stepped with SQLite's C API
//             plus every file of the collection read whole, without store code
// at a quarter of N and at N. Figures are medians of the rounds. The goal rows: the first run per
// entry at N within 1.3x of the quarter's, and the second run at N within 3x of the raw read.
// Usage: synccalendar_bench [rounds [N]]   (default 5 rounds, N 2,000; everything in a temporary folder)
#include <QDir>
#include <QFile>

#include "../syncbench.h"
#include "icalitem.h"
#include "syncalendar.h"

using namespace qv;

namespace {

const QStringList kSubjects{QStringLiteral("Call"), QStringLiteral("Visit to the Hangzhou branch office about the renewal"),
                            QStringLiteral("Quarterly review"), QStringLiteral("拜访客户"),
                            QStringLiteral("Lunch with the purchasing team of a long-standing account, agenda to follow")};

// Row i's start: a day of 2026 and a quarter hour of the working day.
QDate rowDay(int i) { return QDate(2026, 1, 1).addDays(i % 360); }
QTime rowTime(int i) { return QTime(8 + (i / 7) % 9, 15 * (i % 4)); }
QString subject(int i) { return kSubjects.at(i % kSubjects.size()) + QStringLiteral(" #%1").arg(i); }

// Rows i = 1..n of user 1 (types Null for every seventh, an alarm on every third, a weekly series
// every eleventh) and n/2 rows of users 2 and 3.
Status seedRows(db::Connection& db, int n)
{
    QStringList statements{
        QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "VALUES (2, 'BENCH', 'owner2', 'Owner 2', 'Wang', 'Fang', 1), (3, 'BENCH', 'owner3', 'Owner 3', 'Zhao', 'Lei', 1)"),
        QStringLiteral("CREATE TEMP TABLE S (i INTEGER PRIMARY KEY, name TEXT)"),
    };
    QString values;
    for (int i = 1; i <= n + n / 2; ++i) {
        if (!values.isEmpty()) values += u',';
        values += QStringLiteral("(%1,'%2')").arg(i).arg(QString(subject(i)).replace(u'\'', QStringLiteral("''")));
        if (i % 500 == 0 || i == n + n / 2) {
            statements << QStringLiteral("INSERT INTO S (i, name) VALUES ") + values;
            values.clear();
        }
    }
    statements << QStringLiteral(
        "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_CREATORID, F_ACTNAME, F_ACTTYPE, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, "
        "F_ACTNEEDALRM, F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE, F_ACTCOMMENT) "
        "SELECT printf('A%07d-4A1B-4C2D-8E3F-000000000000', i), CASE WHEN i <= {N} THEN 1 ELSE 2 + i % 2 END, 1, name, "
        "CASE WHEN i % 7 = 0 THEN NULL WHEN i % 3 = 0 THEN 'Visit' ELSE 'Call' END, "
        "datetime('2026-01-01', '+' || (i % 360) || ' days'), "
        "printf('1899-12-30 %02d:%02d:00', 8 + (i / 7) % 9, 15 * (i % 4)), printf('1899-12-30 %02d:%02d:00', 9 + (i / 7) % 9, 15 * (i % 4)), "
        "i % 3 = 0, i % 11 = 0, CASE WHEN i % 11 = 0 THEN 2 END, CASE WHEN i % 11 = 0 THEN '2026-12-31 00:00:00' END, "
        "CASE WHEN i % 5 = 0 THEN NULL ELSE substr('Bring the signed contract and the price list; ask about the delivery dates', 1, 10 + i % 60) END "
        "FROM S");
    statements << QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish, "
                                 "TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption, "
                                 "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) "
                                 "VALUES (1, 30, 'Calendar', 'calendar', 'Calendar', 'C', 1, 3, 'each', 'Outlook', '', 4, 0, 0, 0, 0)")
               << QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) "
                                 "VALUES (1, 30, 'Bench\\Calendar', 1)")
               << QStringLiteral("DROP TABLE S") << QStringLiteral("ANALYZE");
    return bench::runSeed(db, statements, {{"N", n}});
}

// Events: the first 4/5 the rows' appointments (same subject and start, no categories), then others.
bool writeEvents(const QString& folder, int n)
{
    if (!QDir().mkpath(folder)) return false;
    const int matching = n * 4 / 5;
    for (int i = 1; i <= n; ++i) {
        sync::ICalItem e;
        e.uid = QStringLiteral("event-%1").arg(i);
        e.summary = i <= matching ? subject(i) : QStringLiteral("Trade fair %1").arg(i);
        e.start = QDateTime(rowDay(i), rowTime(i));
        e.end = e.start.addSecs(60 * (30 + 15 * (i % 5)));
        if (i % 4 == 0) e.description = QStringLiteral("Room %1, second floor").arg(i % 40);
        if (i % 6 == 0) e.alarmMinutesBefore = 15;
        QFile f(folder + QStringLiteral("/event-%1.ics").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(sync::writeICalItem(e)) < 0) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::SyncBenchCase c;
    c.bench = "synccalendar";
    c.name = QStringLiteral("calendar transfer");
    c.type = QStringLiteral("Calendar");
    c.frame = QStringLiteral("Calendar");
    c.collection = QStringLiteral("Calendar");
    c.files = QStringLiteral("*.ics");
    c.seed = seedRows;
    c.items = writeEvents;
    c.run = [](sync::FrmSynchronizeItem& window, qint32* failed) { return sync::SynCalendar(window, failed); };
    c.rowsAfter = [](int n) { return n + n / 5; }; // the events of other appointments became rows
    c.rawFunctions = true; // the frame's duration column calls the dialect's date function
    c.condition = QStringLiteral("F_ACTORID=1");
    c.defaultN = 2000;
    return bench::runSyncBench(c, argc, argv);
}
