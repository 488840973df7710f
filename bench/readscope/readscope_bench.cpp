// The cost of the read scope on the account frames (run by hand, not a test): 100,000 accounts of
// 20 owners in 4 teams, each with its owner's row on the access list, every tenth shared with a
// second user, a primary address on most. Each figure is the median of the rounds; per frame:
//   raw       sqlite3_prepare/step/column_* over every cell of the frame's select as SQLite text,
//             with the user's id and team put in but without the scope's rule (the baseline)
//   unscoped  the data server's statement layer reading the frame's select in process, no rule
//   scoped    the same with the user's read scope put in (the rule as a scoped source)
//   datahost  the frame opened through a running DataHost over its local socket (OpenRecordset)
// The user of the "My Accounts" and "My Team's Accounts" rows holds the own and team ranges (the
// rule reads the access list for each account); the "All Accounts" user holds the all range (no
// rule). The goal: scoped at most 1.2x raw.
// Usage: readscope_bench [rounds]   (default 5; everything lives in a temporary folder)
#include "datahostoptions.h"
#include "datahostserver.h"
#include "framequery.h"
#include "readscope.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "proxy/datacenter.h"
#include "rpcclient.h"
#include "sql/renderer.h"
#include "clientguard.h"
#include "tdbuser.h"
#include "tframeinfo.h"
#include "tobservator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "../benchdatabase.h"
#include "../benchsupport.h"

using namespace qv;
using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

namespace {

constexpr int kAccounts = 100'000;
constexpr int kOwners = 20;

// Users 2..20 beside the first administrator (user 1, the account that runs the program), in teams
// 1..4 (user 1 in team 1), then the accounts, their owners, shares and addresses.
QStringList population()
{
    return {
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'seller' || i, 'Seller ' || i, 'Surname' || i, 1 + (i % 4) FROM n")
            .arg(kOwners),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCFAX, F_ACCURL, F_ACCTYPE, "
            "F_ACCSTATUS, F_ACCDESCRIPT) "
            "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
            "'Customer company of some length number ' || i, '+86 21 ' || (5550000 + i), "
            "CASE WHEN i % 20 = 0 THEN NULL ELSE '+86 21 ' || (6660000 + i) END, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE 'https://www.example' || i || '.com' END, "
            "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE 'Partner' END, 'Active', "
            "CASE WHEN i % 4 = 0 THEN NULL ELSE 'A description written by the account''s owner, row ' || i END FROM n")
            .arg(kAccounts),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1 + (rowid % %1), 1 FROM TBLACCOUNT "
                       "WHERE F_ACCID NOT IN (SELECT F_ACCID FROM TBLSYSINFO)")
            .arg(kOwners),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1 + ((rowid + 7) % %1), 0 FROM "
                       "TBLACCOUNT WHERE rowid % 10 = 0 AND F_ACCID NOT IN (SELECT F_ACCID FROM TBLSYSINFO)")
            .arg(kOwners),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_POSTALCODE) "
                       "SELECT 'AD-' || F_ACCID, F_ACCID, 1, rowid || ' Long Street', 'City ' || (rowid % 97), "
                       "CASE WHEN rowid % 20 = 5 THEN NULL ELSE '2000' || (rowid % 90) END FROM TBLACCOUNT WHERE rowid % 8 <> 0"),
    };
}

struct RawRead {
    qint64 rows = 0;
    qint64 checksum = 0;
};

RawRead rawRead(sqlite3* db, const QByteArray& sql)
{
    RawRead out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return out;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++out.rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: out.checksum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: out.checksum += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: out.checksum += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

Status setWord(db::Connection& db, qint32 word)
{
    auto done = db.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = ?1, F_RRECAUTH = 0 WHERE F_UID = 1 AND "
                                          "F_RECTYPEIDX = 1"),
                           {Variant::fromLong(word)});
    return done.ok() ? Status() : Status(done.error());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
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
    for (const QString& sql : population()) {
        if (auto done = local.execute(sql); !done.ok())
            return fail("population", done.error().description);
    }
    (void)local.execute(QStringLiteral("ANALYZE"));
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.value().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("raw connection");

    auto observator = std::make_shared<observa::TObservator>();
    datahost::DataHostServer server([observator] { return observator; });
    if (Status s = server.start(options, file.value()); !s.ok())
        return fail("server", s.error().description);

    struct Case {
        const char* title;
        const char* frame;
        qint32 word;
    };
    const Case cases[] = {
        {"My Accounts", "AccountMyAccount", 0x107},
        {"My Team's Accounts", "AccountMyTeamAccount", 0x107},
        {"All Accounts", "AccountAllAccount", 0x10107},
    };
    std::printf("rounds %d (medians); %d accounts of %d owners\n\n", rounds, kAccounts, kOwners);
    std::printf("%-20s %7s %9s %9s %9s %9s   %s\n", "frame", "rows", "raw ms", "unscoped", "scoped", "datahost",
                "ratios to raw (unscoped, scoped, datahost)");
    for (const Case& k : cases) {
        if (Status s = setWord(local, k.word); !s.ok())
            return fail("rights", s.error().description);
        auto row = local.query(QStringLiteral("SELECT F_QI_Select_Source, F_QI_InnerCondition FROM SYSTBLQUERYINFO WHERE "
                                              "F_QINAME = ?1"),
                               {Variant::fromString(QString::fromLatin1(k.frame))});
        if (!row.ok() || row.value().recordCount() != 1)
            return fail("frame", QString::fromLatin1(k.frame));
        observa::TFrameInfo info;
        info.Select_Source = row.value().value(0, 0).displayText();
        info.InnerCondition = row.value().value(0, 1).displayText();
        const QString text = datahost::FrameQuery::build(info, 1, 1, {}, {}, {}, {});
        auto sqliteText = db::DialectStatements::translate(local, text);
        if (!sqliteText.ok())
            return fail("translation", sqliteText.error().description);
        const QByteArray rawSql = sqliteText.value().toUtf8();

        observa::TDBUserFields fields;
        fields.UID = 1;
        fields.TEAMID = 1;
        fields.RecordAuthorities[0].SumAuth = k.word;
        const observa::TDBUser user(fields);
        auto scope = datahost::ReadScope::load(local, user, false);
        if (!scope.ok())
            return fail("read scope", scope.error().description);
        const datahost::ReadScope* rules = scope.value().get();
        const sql::RowFilter filter{[rules](const QString& table) { return rules->rule(table); }, {}, 0,
                                    [rules](const QString& table) { return rules->hanging(table); }, {}};

        auto client = std::make_shared<rpc::RpcClient>();
        if (Status s = client->connectLocal(server.socketPath()); !s.ok())
            return fail("connect", s.error().description);
        auto made = proxy::DataCenter::create(client);
        if (!made.ok())
            return fail("session", made.error().description);
        proxy::DataCenter& session = *made.value();
        if (session.Login() != 0)
            return fail("login", session.ErrInfo().error().description);

        std::vector<double> rawTimes, unscoped, scoped, remote;
        qint64 rows = -1;
        for (int r = 0; r < rounds; ++r) {
            RawRead check;
            rawTimes.push_back(millis([&] { check = rawRead(raw, rawSql); }));
            rows = check.rows;
            unscoped.push_back(millis([&] {
                auto rs = db::DialectStatements::queryReadOnly(local, text, datahost::ClientGuard::readPolicy());
                if (!rs.ok() || rs.value().recordCount() != check.rows)
                    std::exit(fail("unscoped read", rs.ok() ? QString::number(rs.value().recordCount()) : rs.error().description));
            }));
            scoped.push_back(millis([&] {
                auto rs = db::DialectStatements::queryReadOnly(local, text, datahost::ClientGuard::readPolicy(), &filter);
                if (!rs.ok() || rs.value().recordCount() != check.rows)
                    std::exit(fail("scoped read", rs.ok() ? QString::number(rs.value().recordCount()) : rs.error().description));
            }));
            remote.push_back(millis([&] {
                Recordset rs;
                if (session.OpenRecordset(rs, QString::fromLatin1(k.frame)) != 0 || rs.recordCount() != check.rows)
                    std::exit(fail("DataHost read", session.ErrInfo().error().description));
            }));
        }
        const double base = median(rawTimes);
        std::printf("%-20s %7lld %9.1f %9.1f %9.1f %9.1f   %.2f  %.2f  %.2f\n", k.title, static_cast<long long>(rows), base,
                    median(unscoped), median(scoped), median(remote), median(unscoped) / base, median(scoped) / base,
                    median(remote) / base);
    }
    sqlite3_close(raw);
    return 0;
}
