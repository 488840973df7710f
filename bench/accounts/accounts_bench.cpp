// The account lists on a large database, measured in one run against SQLite's own C API (run by
// hand, not a test): 100,000 accounts, each with a primary and a second address and a primary
// industry, owned by 20 users in four teams (the user running the bench is one of them). Each
// round reads:
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), stepped with sqlite3_step and every cell read by its storage
//             class (the baseline)
//   server    the same SELECT read by the data server's statement layer into a recordset, in process
//   datahost  the frame opened by name through a running DataHost over its local socket
// for AccountAllAccount (every account, 100,000 rows) and AccountMyAccount (the user's own, 5,000
// rows). Figures are medians of the rounds; the ratios are server / raw and datahost / raw.
// Usage: accounts_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the SELECTs;
// everything lives in a temporary folder)
#include "clientguard.h"
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "framequery.h"
#include "largeblocks.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tframeinfo.h"
#include "tobservator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include "../benchdatabase.h"
#include "../benchsupport.h"
#include "../rawread.h"

using namespace qv;

namespace {

using qv::bench::median;
using qv::bench::fail;
using qv::bench::millis;

constexpr int kAccounts = 100'000;
constexpr int kOwners = 20;

// Users 2..20 join the administrator (user 1) as owners, five to a team (teams 1..4); every account
// has its owner row, a primary and a second address and a primary industry.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ACCOUNTS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCFAX, F_ACCURL, "
                       "F_ACCTYPE, F_ACCSTATUS, F_ACCCURRIDX, F_ACCDESCRIPT, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'CU' || i, '+86 21 ' || (5550000 + i), '+86 21 ' || (6660000 + i), "
                       "'https://customer' || i || '.example.com', "
                       "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE 'Partner' END, 'Active', "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), "
                       "'An account of some length for row ' || i, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                       "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
                       "'No. ' || rowid || ' Harbour Road', 'City ' || (rowid % 97), 'Province ' || (rowid % 31), "
                       "printf('%06d', rowid % 999999), 'China' FROM TBLACCOUNT"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY) "
                       "SELECT 'S' || substr(F_ACCID, 2), F_ACCID, 0, 'Warehouse ' || rowid, 'City ' || (rowid % 89) "
                       "FROM TBLACCOUNT"),
        QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) "
                       "SELECT F_ACCID, rowid % 21 + 1, 1 FROM TBLACCOUNT"),
        QStringLiteral("ANALYZE"),
    };
    for (QString sql : statements) {
        sql.replace(QStringLiteral("{OWNERS}"), QString::number(kOwners))
            .replace(QStringLiteral("{ACCOUNTS}"), QString::number(kAccounts));
        auto done = db.execute(sql);
        if (!done.ok())
            return done.error();
    }
    return {};
}

using bench::RawRead;
using bench::rawRead;

} // namespace

int main(int argc, char** argv)
{
    rpc::keepLargeBlocksOnHeap();
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    const bool showSql = argc > 2 && QByteArray(argv[2]) == "sql";
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    QTemporaryDir home;
    datahost::DataHostOptions options;
    auto file = bench::prepareDatabase(home, options);
    if (!file.ok())
        return fail("first start", file.error().description);

    db::Connection::Options direct;
    direct.path = file.value();
    auto opened = db::Connection::open(direct);
    if (!opened.ok())
        return fail("direct connection", opened.error().description);
    db::Connection& local = *opened.value();
    QElapsedTimer seeding;
    seeding.start();
    if (Status s = seed(local); !s.ok())
        return fail("seed", s.error().description);
    std::printf("seeded %d accounts, %d addresses, %d owners in %.1f s\n", kAccounts, 2 * kAccounts, kOwners,
                double(seeding.elapsed()) / 1000.0);

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.value().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("raw connection");

    auto observator = std::make_shared<observa::TObservator>();
    datahost::DataHostServer server([observator] { return observator; });
    if (Status s = server.start(options, file.value()); !s.ok())
        return fail("server", s.error().description);
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(server.socketPath()); !s.ok())
        return fail("connect", s.error().description);
    auto made = proxy::DataCenter::create(client);
    if (!made.ok())
        return fail("session", made.error().description);
    proxy::DataCenter& session = *made.value();
    if (session.Login() != 0)
        return fail("login", session.ErrInfo().error().description);

    std::printf("rounds %d (medians)\n\n%-22s %8s %10s %10s %10s %7s %7s\n", rounds, "frame", "rows", "raw ms",
                "server", "datahost", "server", "ratio");
    for (const char* name : {"AccountAllAccount", "AccountMyAccount"}) {
        const QString frameName = QString::fromLatin1(name);
        auto row = local.query(QStringLiteral("SELECT F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition "
                                              "FROM SYSTBLQUERYINFO WHERE F_QINAME = ?1"),
                               {Variant::fromString(frameName)});
        if (!row.ok() || row.value().recordCount() != 1)
            return fail("frame", frameName);
        observa::TFrameInfo frame;
        frame.Name = frameName;
        frame.Select_Source = row.value().value(0, 0).displayText().trimmed();
        frame.InnerCondition = row.value().value(0, 1).displayText().trimmed();
        frame.MRIDCondition = row.value().value(0, 2).displayText().trimmed();
        // The administrator is user 1 in team 1, as DataHost puts it into the frame's scope.
        const QString dialect = datahost::FrameQuery::build(frame, 1, 1, {}, {}, {}, {});
        auto translated = db::DialectStatements::translate(local, dialect);
        if (!translated.ok())
            return fail("translate", translated.error().description);
        const QByteArray sql = translated.value().toUtf8();
        if (showSql)
            std::printf("%s:\n%s\n\n", name, sql.constData());

        std::vector<double> rawTimes, serverTimes, hostTimes;
        qint64 rows = 0;
        qint64 wireBytes = 0;
        int columns = 0;
        for (int r = 0; r < rounds; ++r) {
            RawRead read;
            rawTimes.push_back(millis([&] { read = rawRead(raw, sql); }));
            rows = read.rows;
            serverTimes.push_back(millis([&] {
                auto held = db::DialectStatements::queryReadOnly(local, dialect, datahost::ClientGuard::readPolicy());
                if (!held.ok() || held.value().recordCount() != rows)
                    std::exit(fail("read in process", held.ok() ? QString() : held.error().description));
            }));
            Recordset rs;
            hostTimes.push_back(millis([&] {
                if (session.OpenRecordset(rs, frameName) != 0) {
                    std::fprintf(stderr, "frame through DataHost failed: %s\n",
                                 qPrintable(session.ErrInfo().error().description));
                    std::exit(1);
                }
            }));
            wireBytes = rs.serializedSize();
            columns = rs.fieldCount();
            if (rs.recordCount() != rows) {
                std::fprintf(stderr, "%s: DataHost answered %d rows, raw %lld\n", name, rs.recordCount(),
                             static_cast<long long>(rows));
                return 1;
            }
        }
        const double rawMs = median(rawTimes), serverMs = median(serverTimes), hostMs = median(hostTimes);
        std::printf("%-22s %8lld %10.1f %10.1f %10.1f %6.2fx %6.2fx   %d columns, %.1f MB on the wire\n", name,
                    static_cast<long long>(rows), rawMs, serverMs, hostMs, serverMs / rawMs, hostMs / rawMs,
                    columns, double(wireBytes) / 1e6);
    }
    session.Logout();
    server.close();
    sqlite3_close(raw);
    return 0;
}
