// Opening "My To-Do List" on a large database, measured in one run against SQLite's own C API (run
// by hand, not a test): 100,000 activities carried out by the user running the bench (one in ten
// assigned or handed over to him by one of 19 colleagues in four teams), over two years, half with
// total and actual work amounts, names and comments of varied length, Nulls, links to accounts,
// contacts and opportunities for some, every state and priority. Each round:
//   raw       the to-do list frame's SELECT (401) as DataHost runs it, in the screen's order, stepped with
//             sqlite3_step and every cell read by its storage class (the baseline)
//   screen    the to-do list screen made afresh and loaded: the activity controller opens scope 1
//             (the frame through a running DataHost over its local socket, the rows into the data
//             source, the work amounts written as text), the grid gets its marks, grid and sheet are
//             bound and laid out, and the window's first paint is rendered (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 1.3x at most).
// Usage: activitiesscreen_bench [rounds]   (default 7, at least 5; everything lives in a temporary
// folder; the local definitions are the build's Base.idb)
#include "activityscreens.h"
#include "clsactivity.h"
#include "frmaccountslist.h"
#include "recordcontroller.h"

#include "localdatabase.h"
#include "mdldatacenter.h"
#include "othersetup.h"
#include "popupservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "../framebench.h"
#include "../listscreenbench.h"

using namespace qv;

namespace {

using qv::bench::ListScreenBench;
using qv::bench::fail;
using qv::bench::millis;

constexpr int kActivities = 100'000;
constexpr int kOwners = 20;

Status seed(db::Connection& db)
{
    const QStringList statements{
        // The own company's currency: the login asks for it.
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given' || i, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) SELECT printf('A%07d', i), 'Customer ' || (i * 37 % 100003) FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) "
                       "SELECT printf('K%07d', i), printf('A%07d', i % 2000 + 1), 'Surname' || (i % 911), "
                       "CASE WHEN i % 10 = 0 THEN NULL ELSE 'Given' || (i % 313) END FROM n"),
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
                       "F_ACTSTATUSIDX, F_ACTPRIORITYIDX, F_CMPLTRATIO, F_ACTCOMPLETED, F_ACTOVERDUE, F_ACTNEEDALRM, "
                       "F_ACTPLANLOAD, F_ACTREALLOAD, F_ACCID, F_CNTCTID, F_OPPID, F_STAGEIDX) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 7919, i), "
                       "CASE i % 5 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || (i % 2000) "
                       "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || (i % 9) "
                       "WHEN 3 THEN 'Review' ELSE 'Send the samples' END, "
                       "CASE i % 6 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN 'Visit' WHEN 3 THEN NULL "
                       "WHEN 4 THEN 'E-mail' ELSE 'To-do' END, "
                       "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 'Short note' "
                       "ELSE 'A longer comment on what was agreed, who comes, and what to bring along, number ' || i END, "
                       "1, CASE WHEN i % 20 = 0 THEN 3 WHEN i % 20 = 1 THEN 2 ELSE 1 END, "
                       "CASE WHEN i % 20 = 0 THEN i % ({OWNERS} - 1) + 2 END, "
                       "CASE WHEN i % 10 < 2 THEN i % ({OWNERS} - 1) + 2 ELSE 1 END, "
                       "datetime('2025-01-01', '+' || (i * 7 % 730) || ' days'), "
                       "datetime('1899-12-30 07:00:00', '+' || (i % 44 * 15) || ' minutes'), "
                       "CASE WHEN i % 9 = 0 THEN NULL ELSE datetime('1899-12-30 07:00:00', '+' || (i % 44 * 15 + 15 + i % 12 * 15) || ' minutes') END, "
                       "datetime('2025-01-01', '+' || (i * 7 % 730) || ' days', '+9 hours'), "
                       "datetime('2025-01-01', '+' || (i * 7 % 730 + i % 5) || ' days', '+17 hours'), "
                       "i % 3, i % 3 + 1, (i % 5) * 0.25, CASE WHEN i % 3 = 2 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 4 = 0 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 2 = 0 THEN 30 + i % 40 * 30 END, CASE WHEN i % 2 = 0 AND i % 3 <> 0 THEN i % 16 * 15 END, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('A%07d', i % 2000 + 1) END, "
                       "CASE WHEN i % 4 = 0 THEN printf('K%07d', i % 5000 + 1) END, "
                       "CASE WHEN i % 5 = 0 THEN printf('O%07d', i % 3000 + 1) END, "
                       "CASE WHEN i % 5 = 0 THEN i % 5 + 1 END FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ACTIVITIES", kActivities}});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed, true))
        return failed;
    std::printf("seeded %d activities in the user's to-do list in %.1f s\n", kActivities, bench.seedSeconds());

    ListScreenBench screen;
    if (const int failed = screen.start(bench))
        return failed;
    activities::installActivityScreens();
    // The screen opens its list sorted by the planned end, latest first.
    const QByteArray sql = screen.frameSql(bench, QStringLiteral("ActivityMyActivity"),
                                           QStringLiteral("F_ACTPETIME DESC"));
    if (sql.isEmpty())
        return fail("frame");
    client::OtherSetup setup;
    setup.AppointmentStartDayTime = QTime(9, 0);
    setup.AppointmentEndDayTime = QTime(17, 0);
    activities::ClsActivity controller;
    controller.setWorkingDefaults(&setup);
    const accounts::FrmAccountsList::Kind kind = *accounts::FrmAccountsList::kindOf(QStringLiteral("FrmActivitiesMyToDoList"));
    ListScreenBench::Figures figures;
    QString firstWork;
    const auto firstWorkShown = [&] {
        for (qint32 row = 1; row <= controller.ActivityRecordset.Rows() && firstWork.isEmpty(); ++row)
            firstWork = records::RecordController::valueOf(controller.ActivityRecordset, QStringLiteral("F_ACTPLANLOAD"), row)
                            .displayText();
    };
    if (screen.time(bench, sql, rounds, kind, controller, [&] { return controller.ActivityRecordset.Rows(); }, figures, firstWorkShown) != 0)
        return 1;
    ListScreenBench::print(rounds, "MyToDoList", figures, QStringLiteral("first work amount shown \"%1\"").arg(firstWork));
    activities::installActivityScreens(false);
    return 0;
}
