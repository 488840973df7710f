// Opening the system manager's users screen on a large user table, measured in one run against
// SQLite's own C API (run by hand, not a test): 20,000 users in several teams under several leaders,
// texts of varied length, some columns Null, one user in ten deactivated. Each round:
//   raw       the screen's select of the active users ("Select * From VW_USER Where F_ISACTIVE=1
//             Order By F_ULOGINNAME ASC"), stepped with sqlite3_step and every cell read by its
//             storage class (the baseline)
//   screen    the users screen made afresh: the user block's rights and fields, the same select
//             through a running DataHost over its local socket, the rows into the data source, the
//             grid and the sheet bound and laid out, and the screen's first paint (offscreen)
// Figures are medians of the rounds; the ratio is screen / raw (the goal is 2x at most).
// Usage: manager_bench [rounds]   (default 7, at least 5; everything lives in a temporary folder)
#include "frmuser.h"
#include "useradmin.h"
#include "userfields.h"

#include "frmglobalmain.h"
#include "sessionproxies.h"

#include "clsrecordset.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <vector>

#include "../framebench.h"
#include "userseed.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;
using qv::bench::kUsers;
using qv::bench::seed;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    std::printf("seeded %d users in %.1f s\n", kUsers, bench.seedSeconds());
    if (const int failed = bench.serve(false))
        return failed;
    auto made = bench.connect();
    if (!made)
        return 1;
    auto data = manager::dataPortOver(std::move(made));
    if (data->Login() != 0)
        return fail("login", data->errInfo().description);

    manager::ManagerSession session;
    session.g_MyInfo = data->MyInfo();
    session.g_DataCenter = std::move(data);
    manager::frmGlobalMain main(std::move(session));
    main.resize(1280, 900);
    const manager::ScreenContext context{main, main.session(), main.navigation(), main.enumTables(), main.clientArea()};

    const QByteArray sql = manager::users::QueryUserListText(1, {}, {}).toUtf8();
    std::vector<double> rawTimes, screenTimes;
    qint64 rawRows = 0;
    qint64 checksum = 0;
    for (int r = 0; r < args.rounds; ++r) {
        rawTimes.push_back(millis([&] {
            const bench::RawRead read = bench::rawRead(bench.raw(), sql);
            rawRows = read.rows;
            checksum += read.checksum;
        }));
        qint32 shown = 0;
        screenTimes.push_back(millis([&] {
            manager::users::frmUser screen(context);
            screen.resize(1200, 800);
            screen.show();
            const QPixmap painted = screen.grab();
            shown = screen.rsSaleUserList()->Rows();
            if (painted.isNull())
                std::exit(fail("first paint"));
        }));
        if (shown != rawRows)
            return fail("rows", QStringLiteral("screen %1, raw %2").arg(shown).arg(rawRows));
    }
    const double raw = median(rawTimes);
    const double screen = median(screenTimes);
    std::printf("users screen, %lld active users, %d rounds (checksum %lld)\n", static_cast<long long>(rawRows),
                args.rounds, static_cast<long long>(checksum));
    std::printf("  raw SQLite C API  %9.2f ms (median)\n", raw);
    std::printf("  users screen      %9.2f ms (median)\n", screen);
    std::printf("  ratio             %9.2f x   (goal: at most 2x)\n", screen / raw);
    return 0;
}
