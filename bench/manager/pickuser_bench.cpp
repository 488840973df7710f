// Opening the system manager's user picker (the leader style the users screen's leader cell opens)
// on a large user table, measured in one run against SQLite's own C API (run by hand, not a test):
// the 20,000 users of the users screen's benchmark (several teams and leaders, texts of varied
// length, some columns Null, one user in ten deactivated). Each round:
//   raw       the picker's select of the active users (QueryPickUsersText(1)), stepped with
//             sqlite3_step and every cell read by its storage class (the baseline)
//   picker    the picker made afresh and loaded in its leader style: the same select through a
//             running DataHost over its local socket, the rows into its data source, the grid
//             bound and laid out, and the dialog's first paint (offscreen)
// Figures are medians of the rounds; the ratio is picker / raw (the goal is 2x at most).
// Usage: pickuser_bench [rounds]   (default 7, at least 5; everything lives in a temporary folder)
#include "frmpickuser.h"
#include "useradmin.h"

#include "navigationstate.h"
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
    const std::shared_ptr<manager::RightsPort> rights = data->MyInfo();
    // The picker saves nothing here: no administrator session is needed.
    const auto admin = manager::users::userAdminPortOrNone(nullptr);
    manager::NavigationState navigation;
    navigation.g_UserShowMode = 1;

    const QByteArray sql = manager::users::QueryPickUsersText(1).toUtf8();
    std::vector<double> rawTimes, pickerTimes;
    qint64 rawRows = 0;
    qint64 checksum = 0;
    for (int r = 0; r < args.rounds; ++r) {
        rawTimes.push_back(millis([&] {
            const bench::RawRead read = bench::rawRead(bench.raw(), sql);
            rawRows = read.rows;
            checksum += read.checksum;
        }));
        qint32 shown = 0;
        pickerTimes.push_back(millis([&] {
            manager::users::frmPickUser picker(
                manager::users::PickUserSession{*data, *admin, rights.get(), navigation, {}, nullptr});
            picker.LoadLeaderStyle();
            picker.show();
            const QPixmap painted = picker.grab();
            shown = picker.rsSalePick()->Rows();
            if (painted.isNull())
                std::exit(fail("first paint"));
        }));
        if (shown != rawRows)
            return fail("rows", QStringLiteral("picker %1, raw %2").arg(shown).arg(rawRows));
    }
    const double raw = median(rawTimes);
    const double picker = median(pickerTimes);
    std::printf("user picker (leader style), %lld active users, %d rounds (checksum %lld)\n",
                static_cast<long long>(rawRows), args.rounds, static_cast<long long>(checksum));
    std::printf("  raw SQLite C API  %9.2f ms (median)\n", raw);
    std::printf("  user picker       %9.2f ms (median)\n", picker);
    std::printf("  ratio             %9.2f x   (goal: at most 2x)\n", picker / raw);
    return 0;
}
