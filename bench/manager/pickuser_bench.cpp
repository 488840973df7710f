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

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

// The picker saves nothing here: an administrator session is not needed.
class NoAdmin final : public manager::users::UserAdminPort {
public:
    qint32 Domains(QList<manager::users::NTDomain>&) override { return -1; }
    qint32 DomainUsers(const QString&, bool, QList<manager::users::NTAccount>&) override { return -1; }
    qint32 UserStatus(const QString&, const QString&, bool&) override { return -1; }
    std::shared_ptr<manager::users::SysUsersPort> Users() override { return nullptr; }
    ErrorInfo errInfo() override { return ErrorInfo{quint32(-1), QStringLiteral("bench"), QStringLiteral("none")}; }
};

constexpr int kUsers = 20'000;

// Users 2.. of ten teams, each led by one of the first 50 users; the first administrator keeps his row.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                       "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) SELECT i, 'Team ' || i || ' of the ' || "
                       "CASE i % 3 WHEN 0 THEN 'north' WHEN 1 THEN 'south-east region' ELSE 'west' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < {USERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, F_TEAMID, F_LEADERID, "
                       "F_USURNAME, F_UGIVENNAME, F_NICKNAME, F_UPREFIX, F_OFFICETEL, F_OFFICEFAX, F_MOBILETEL, "
                       "F_HOMETEL, F_EMAIL, F_ADDRESS, F_SPOUSENAME, F_UNO, F_UJOBTITLE, F_UDUTY, F_BIRTHDAY, "
                       "F_ANNUAL, F_EMPLOYEDTIME, F_CREATORID, F_CREATTIME, F_MRMPSNID, F_MRMTIME, F_MDFCOUNT) "
                       "SELECT i, 'SALES', printf('user%05d', i * 7 % 20011), 'User ' || i, "
                       "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, i % 10 + 1, CASE WHEN i > 50 THEN i % 49 + 2 END, "
                       "'Surname' || substr('abcdefghij', 1, i % 10), 'Given' || (i % 311), "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 'Nick ' || (i % 53) END, "
                       "CASE i % 3 WHEN 0 THEN 'Mr' WHEN 1 THEN 'Ms' END, '+86 21 ' || (5550000 + i), "
                       "CASE WHEN i % 5 = 0 THEN '+86 21 ' || (6660000 + i) END, '+86 139 ' || (10000000 + i), "
                       "CASE WHEN i % 7 = 0 THEN NULL ELSE '+86 21 ' || (7770000 + i) END, "
                       "'user' || i || '@example.com', "
                       "CASE WHEN i % 6 = 0 THEN NULL ELSE 'No. ' || i || ' ' || substr('Harbour Road, Garden Lane, "
                       "Riverside Avenue', 1 + i % 20, 12 + i % 17) END, "
                       "CASE WHEN i % 3 = 0 THEN 'Spouse ' || i END, printf('%05d', i), "
                       "CASE i % 4 WHEN 0 THEN 'Sales representative' WHEN 1 THEN 'Regional sales manager' "
                       "WHEN 2 THEN 'Engineer' END, "
                       "CASE WHEN i % 8 = 0 THEN NULL ELSE 'Looks after the accounts of district ' || (i % 97) || "
                       "substr(' and the key customers that came with the last reorganisation', 1, i % 60) END, "
                       "date('1960-01-01', '+' || (i * 13 % 14000) || ' days'), "
                       "CASE WHEN i % 9 = 0 THEN date('1990-01-01', '+' || (i % 9000) || ' days') END, "
                       "date('2000-01-01', '+' || (i % 9000) || ' days'), 1, "
                       "datetime('2020-01-01', '+' || (i % 1500) || ' days'), (i % 5) + 1, "
                       "datetime('2024-01-01', '+' || (i % 86400) || ' minutes'), i % 23 FROM n"),
        QStringLiteral("ANALYZE"),
    };
    for (QString sql : statements) {
        sql.replace(QStringLiteral("{USERS}"), QString::number(kUsers));
        auto done = db.execute(sql);
        if (!done.ok())
            return done.error();
    }
    return {};
}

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
    NoAdmin admin;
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
                manager::users::PickUserSession{*data, admin, rights.get(), navigation, {}, nullptr});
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
