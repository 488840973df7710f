// The task transfer on a large set, measured by hand (not a test): N activities of the program's user
// (and a quarter as many of three other owners, which the transfer does not read) against N VTODOs in
// a folder store, 4/5 of them the same tasks, synchronised both ways with the system winning: the
// matched VTODOs rewritten from their activities, the others added on each side. Subjects run from
// one word to a long sentence; types, starts, companies and percentages are Null for some rows. The
// rounds, timings and goal rows are bench/syncbench.h's.
// Usage: synctasks_bench [rounds [N]]   (default 5 rounds, N 5,000; everything in a temporary folder)
#include "../syncbench.h"
#include "icalitem.h"
#include "syntask.h"

using namespace qv;

namespace {

// The subject, type, company and start day of task i, the same on both sides for the matching ones.
QString subjectOf(int i)
{
    switch (i % 4) {
    case 0: return QStringLiteral("Call %1").arg(i);
    case 1: return QStringLiteral("Visit Customer %1").arg(i);
    case 2: return QStringLiteral("Prepare the proposal and the price list for the meeting, part %1").arg(i);
    default: return QStringLiteral("Send the samples %1").arg(i);
    }
}

Status seedTasks(db::Connection& db, int n)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < 4) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given' || i, 1 FROM u"),
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 500) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Customer ' || i FROM k"),
        // The user's activities: the subject as subjectOf(i), a type but for one in four, a start
        // but for one in five, a company for two in three.
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < {N}) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID, F_ACTTYPE, F_ACTPSTIME, F_ACTPETIME, "
                       "F_ACTSTATUSIDX, F_CMPLTRATIO, F_ACTPRIORITYIDX, F_ACTNEEDALRM, F_ACTPLANLOAD, F_ACCID, F_ACTCOMMENT) "
                       "SELECT printf('T%07d-5B2C-4D3E-9F40-000000000000', i), "
                       "CASE i % 4 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || i "
                       "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || i "
                       "ELSE 'Send the samples ' || i END, 1, 1, "
                       "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN 'Visit' WHEN 2 THEN 'Meeting' ELSE 'Call' END, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE datetime('2026-01-01 09:00:00', '+' || (i % 300) || ' days') END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE datetime('2026-01-02 17:00:00', '+' || (i % 300) || ' days') END, "
                       "i % 3, CASE WHEN i % 2 = 0 THEN NULL ELSE (i % 10) / 10.0 END, i % 3 + 1, i % 7 = 0, "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 30 * (i % 8) END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 500 + 1) END, "
                       "CASE WHEN i % 2 = 0 THEN NULL ELSE 'A note on what was agreed, number ' || i END FROM k"),
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < {N} / 4) "
                       "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID, F_ACTTYPE) "
                       "SELECT printf('O%07d-5B2C-4D3E-9F40-000000000000', i), 'Their task ' || i, i % 3 + 2, i % 3 + 2, 'Call' FROM k"),
        QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish, "
                       "TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption, "
                       "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) "
                       "VALUES (1, 20, 'Task', 'task', 'Task', 'T', 1, 3, 'each', 'Outlook', '', 4, 0, 0, 0, 0)"),
        QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) "
                       "VALUES (1, 20, 'Bench\\Tasks', 1)"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"N", n}});
}

bool writeTasks(const QString& folder, int n)
{
    if (!QDir().mkpath(folder)) return false;
    const int matching = n * 4 / 5;
    static const char* const types[] = {"", "Visit", "Meeting", "Call"};
    for (int i = 1; i <= n; ++i) {
        sync::ICalItem item;
        item.kind = sync::ICalKind::Task;
        item.uid = QStringLiteral("task-%1").arg(i);
        const bool same = i <= matching;
        item.summary = same ? subjectOf(i) : QStringLiteral("From the phone %1").arg(i);
        if (*types[i % 4]) item.categories = {QString::fromLatin1(types[i % 4])};
        if (same && i % 3 != 0) item.company = QStringLiteral("Customer %1").arg(i % 500 + 1);
        if (i % 5 != 0) item.start = QDateTime(QDate(2026, 1, 1).addDays(i % 300), QTime(15, 0));
        item.percentComplete = i % 2 == 0 ? -1 : (i * 7) % 100;
        item.priority = i % 3 == 0 ? 0 : 5;
        if (i % 6 == 0) item.description = QStringLiteral("Written on the phone, with a longer text to read, number %1").arg(i);
        QFile f(folder + QStringLiteral("/task-%1.ics").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(sync::writeICalItem(item)) < 0) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::SyncBenchCase c;
    c.bench = "synctasks";
    c.name = QStringLiteral("task transfer");
    c.type = QStringLiteral("Task");
    c.frame = QStringLiteral("ActivityMyActivity");
    c.collection = QStringLiteral("Tasks");
    c.files = QStringLiteral("*.ics");
    c.seed = seedTasks;
    c.items = writeTasks;
    c.run = [](sync::FrmSynchronizeItem& window, qint32* failed) { return sync::SynTask(window, failed); };
    c.rowsAfter = [](int n) { return n + n / 5; }; // the new VTODOs became activities
    c.rawFunctions = true; // the activity frame's duration column
    return bench::runSyncBench(c, argc, argv);
}
