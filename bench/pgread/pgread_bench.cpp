// The read path on PostgreSQL next to SQLite, in one run (run by hand, not a test). Every figure is the
// median of the rounds; in each round the stages of both back-ends run one after the other on the same
// rows, each back-end measured against its own database's C API:
//   raw       SQLite: sqlite3_prepare/step/column_* over every cell; PostgreSQL: libpq's PQexec over
//             every cell (its value and length, text results)
//   layer     the data server's statement layer reading the same query (in the system's dialect) into
//             a recordset, as a client's read runs there (db::DialectStatements::queryReadOnly)
//   datahost  the same query through a running DataHost over its local socket (OpenRecordsetByString):
//             one DataHost serves the SQLite file, another a database on the PostgreSQL server
//   open      a 20-field data source opened on those rows, the owner fetching them through DataHost
// on the read benchmark's table (20 columns: 6 texts of real length, 4 whole numbers, 2 doubles,
// 3 money, 3 dates, a flag, a lock column, about 5% Null) with 10,000 and 100,000 rows, and the
// 100,000-row query ordered by F_NAME, F_ID. A second table sets PostgreSQL's two result forms side by
// side on the 100,000 rows, by kind of column (the texts, the whole numbers, ... and all 20): libpq's
// PQexecParams asking for text and for binary results, and the statement layer's query() on a
// connection that reads text only and on one that takes the binary form (as DataHost's do).
// PostgreSQL is a private server on a Unix socket started
// for the run (as `postgres` when run as root) whose database has the whole server schema; its DataHost
// logs in by peer authentication as the data server does. SQLite is the data server's own first start
// in a temporary folder.
// Usage: pgread_bench [rounds]   (default 7)
#include "calleridentity.h"
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "largeblocks.h"
#include "pgschematool.h"
#include "pgtestserver.h"
#include "temporarypgdatabase.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "db/readpolicy.h"
#include "pgdb/pgconnection.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "registrystore.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "tobservator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include "../benchdatabase.h"
#include "../benchsupport.h"
#include "../readpathtable.h"

using namespace qv;
using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

namespace {

QString sqliteFill(int rows)
{
    return QStringLiteral(
               "CREATE TABLE TBLBENCH%1 (F_ID VARCHAR(36), F_NAME VARCHAR(60), F_CITY VARCHAR(30), F_PHONE VARCHAR(20), "
               "F_MAIL VARCHAR(60), F_NOTE VARCHAR(200), F_QTY INT, F_RANK INT, F_TYPE SMALLINT, F_STATE INT, "
               "F_RATE FLOAT, F_SHARE FLOAT, F_PRICE MONEY, F_COST MONEY, F_TOTAL MONEY, F_CREATED DATETIME, "
               "F_DUE DATETIME, F_DONE DATETIME, F_FLAG BIT, F_LOCKED INT);")
        .arg(rows)
           + bench::mixedRowsFill(QStringLiteral("TBLBENCH%1").arg(rows), rows) + QLatin1Char(';');
}

// The same rows in PostgreSQL's types (the schema's money is numeric(19,4), BIT the domain qv_bit),
// its names unquoted as the schema's are.
QString postgresFill(int rows)
{
    return QStringLiteral(
               "CREATE TABLE TBLBENCH%1 (F_ID varchar(36), F_NAME varchar(60), F_CITY varchar(30), "
               "F_PHONE varchar(20), F_MAIL varchar(60), F_NOTE varchar(200), F_QTY integer, "
               "F_RANK integer, F_TYPE smallint, F_STATE integer, F_RATE double precision, "
               "F_SHARE double precision, F_PRICE numeric(19,4), F_COST numeric(19,4), "
               "F_TOTAL numeric(19,4), F_CREATED timestamp(3), F_DUE timestamp(3), F_DONE timestamp(3), "
               "F_FLAG qv_bit, F_LOCKED integer);"
               "INSERT INTO TBLBENCH%1 SELECT lpad(upper(to_hex(i * 7919)), 8, '0') || '-4A1B-4C2D-8E3F-' || "
               "lpad(i::text, 12, '0'), 'Customer name ' || (i * 37 % 100003), "
               "CASE WHEN i % 20 = 0 THEN NULL ELSE 'City ' || (i % 97) END, '+86 21 ' || (5550000 + i), "
               "'user' || i || '@example.com', "
               "'A note of some length for row ' || i || ', written by the person who took the call', "
               "i % 1000, i % 17, i % 5, CASE WHEN i % 20 = 1 THEN NULL ELSE i % 3 END, i * 0.5, (i % 100) / 100.0, "
               "(i % 5000) + 0.25, CASE WHEN i % 20 = 2 THEN NULL ELSE (i % 300) + 0.5 END, i * 1.25, "
               "TIMESTAMP '2020-01-01' + (i % 1500) * interval '1 day' + (i % 86400) * interval '1 second', "
               "DATE '2021-01-01' + (i % 700), "
               "CASE WHEN i % 20 = 3 THEN NULL ELSE TIMESTAMP '2022-06-01 08:00:00' + i * interval '1 minute' END, "
               "i % 2, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM generate_series(1, %1) i;"
               "ANALYZE TBLBENCH%1;")
        .arg(rows);
}

qint64 sqliteRaw(sqlite3 *db, const QByteArray &sql)
{
    qint64 checksum = 0;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return -1;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                checksum += qint64(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                (void)sqlite3_column_text(stmt, c);
                checksum += sqlite3_column_bytes(stmt, c);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return checksum;
}

qint64 postgresRaw(PGconn *conn, const QByteArray &sql)
{
    PGresult *r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
    }
    qint64 checksum = 0;
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(r, row, c))
                checksum += PQgetlength(r, row, c) + PQgetvalue(r, row, c)[0];
        }
    }
    PQclear(r);
    return checksum;
}

// libpq reading a statement's results in one form (0 text, 1 binary) over every cell, as postgresRaw.
qint64 postgresRawForm(PGconn *conn, const QByteArray &sql, int format)
{
    PGresult *r = PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, format);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
    }
    qint64 checksum = 0;
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(r, row, c))
                checksum += PQgetlength(r, row, c) + PQgetvalue(r, row, c)[0];
        }
    }
    PQclear(r);
    return checksum;
}

// The two result forms by kind of column, on the 100,000-row table (see the opening comment).
int compareForms(PGconn *raw, const schema::testing::TemporaryPgDatabase &database, int rounds)
{
    // Each kind in each form, whichever the connections' default would choose for it.
    pg::ConnectOptions options = database.options();
    // Every round in the form asked for, the first too.
    options.prepareAtFirstUse = true;
    options.resultForm = pg::ConnectOptions::ResultForm::Binary;
    auto binaryOpened = pg::PgConnection::open(options);
    options.resultForm = pg::ConnectOptions::ResultForm::Text;
    auto textOpened = pg::PgConnection::open(options);
    if (!binaryOpened.ok() || !textOpened.ok())
        return fail("PostgreSQL connection", (binaryOpened.ok() ? textOpened.error() : binaryOpened.error()).description);
    pg::PgConnection &binary = *binaryOpened.value();
    pg::PgConnection &text = *textOpened.value();
    QStringList all;
    for (const auto &column : bench::kReadColumns)
        all << QString::fromLatin1(column[0]);
    struct Kind {
        const char *name;
        QString columns;
    };
    const Kind kinds[] = {
        {"6 texts (varchar)", QStringLiteral("F_ID, F_NAME, F_CITY, F_PHONE, F_MAIL, F_NOTE")},
        {"6 whole numbers (integer, smallint, qv_bit)", QStringLiteral("F_QTY, F_RANK, F_TYPE, F_STATE, F_FLAG, F_LOCKED")},
        {"2 doubles (double precision)", QStringLiteral("F_RATE, F_SHARE")},
        {"3 money (numeric(19,4))", QStringLiteral("F_PRICE, F_COST, F_TOTAL")},
        {"3 dates (timestamp(3))", QStringLiteral("F_CREATED, F_DUE, F_DONE")},
        {"all 20", all.join(QStringLiteral(", "))},
    };
    constexpr int rows = 100000;
    std::printf("\nPostgreSQL's result forms, %d rows (medians of %d rounds)\n\n", rows, rounds);
    std::printf("| columns | raw text ms | raw binary ms | layer text ms | layer binary ms | raw binary / text | "
                "layer binary / text |\n|---|---|---|---|---|---|---|\n");
    for (const Kind &kind : kinds) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kind.columns, bench::readTableName(rows));
        const QByteArray utf8 = sql.toUtf8();
        std::vector<double> times[4];
        // The ratios are the medians of each round's own (the load of a busy machine drifts between
        // rounds more than between two reads of one), and the form read first alternates by round.
        std::vector<double> rawRatios;
        std::vector<double> layerRatios;
        pg::PgConnection *layers[] = {&text, &binary};
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < 2; ++i) {
                const int format = round % 2 == 0 ? i : 1 - i;
                times[format].push_back(millis([&] {
                    if (postgresRawForm(raw, utf8, format) < 0)
                        std::exit(fail("raw read", sql));
                }));
            }
            for (int i = 0; i < 2; ++i) {
                const int form = round % 2 == 0 ? i : 1 - i;
                times[2 + form].push_back(millis([&] {
                    auto rs = layers[form]->query(sql);
                    if (!rs.ok() || rs.value().recordCount() != rows || layers[form]->lastResultsInBinary() != (form == 1))
                        std::exit(fail("layer read", rs.ok() ? sql : rs.error().description));
                }));
            }
            rawRatios.push_back(times[1].back() / times[0].back());
            layerRatios.push_back(times[3].back() / times[2].back());
        }
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |\n", kind.name, median(times[0]), median(times[1]),
                    median(times[2]), median(times[3]), median(rawRatios), median(layerRatios));
        std::fflush(stdout);
    }
    return 0;
}

// One back-end as the benchmark drives it: its raw read, its statement layer, and a DataHost serving
// it with one logged-in client session.
struct Backend {
    const char* name = "";
    std::function<qint64(int rows, bool ordered)> raw; // a checksum, negative on failure
    db::Database* layer = nullptr;
    std::unique_ptr<datahost::DataHostServer> server;
    std::shared_ptr<rpc::RpcClient> client;
    std::unique_ptr<proxy::DataCenter> session;
    std::vector<double> times[4]; // raw, layer, datahost, open
};

Status serve(Backend& b, const datahost::DataHostOptions& options, const QString& file)
{
    auto observator = std::make_shared<observa::TObservator>();
    b.server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
    if (Status s = b.server->start(options, file); !s.ok())
        return s;
    b.client = std::make_shared<rpc::RpcClient>();
    if (Status s = b.client->connectLocal(b.server->socketPath()); !s.ok())
        return s;
    auto made = proxy::DataCenter::create(b.client);
    if (!made.ok())
        return made.error();
    b.session = std::move(made).value();
    // The session stays logged in for the whole run: its server keeps the database it loaded at
    // this login, whichever entry is the default afterwards.
    if (b.session->Login() != 0)
        return b.session->ErrInfo().error();
    return {};
}

// The entry of the PostgreSQL database (its schema applied by the server's superuser, as an
// administrator would) and the account running the benchmark as its user: the data server's login
// reaches the database by peer authentication and owns nothing there, so the first start only makes
// the entry the default.
Result<QString> preparePostgres(const pg::testing::PgTestServer& server, db::Database& super, const QString& database,
                                const QTemporaryDir& home, datahost::DataHostOptions& options)
{
    auto added = super.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                              "VALUES (1, ?1, ?2, 'Bench', 1)"),
                               {Variant::fromString(datahost::CallerIdentity::hostDomain()),
                                Variant::fromString(datahost::CallerIdentity::currentLoginName())});
    if (!added.ok())
        return added.error();
    const auto store = registry::RegistryStore::standard();
    config::TGlobalSettings settings(QStringLiteral("bench"), store);
    if (Status s = settings.LoadFromReg(); !s.ok())
        return s.error();
    config::TConnInfo entry(QStringLiteral("bench"), store);
    entry.setDatabase(database);
    entry.setDriver(QStringLiteral("PostgreSQL"));
    entry.setServer(server.socketFolder() + u':' + QString::number(server.port()));
    entry.setServerBaseOS(1);
    entry.setLogFileName(home.filePath(QStringLiteral("postgres.operations.log")));
    if (Status s = entry.SaveToReg(settings); !s.ok())
        return s.error();
    options.entryName = entry.Name();
    options.socketPath = home.filePath(QStringLiteral("run/postgres.socket"));
    return datahost::FirstStart::prepare(options);
}

} // namespace

int main(int argc, char **argv)
{
    rpc::keepLargeBlocksOnHeap();
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    pg::testing::PgTestServer *server = pg::testing::PgTestServer::shared();
    if (!server)
        return fail("PostgreSQL server", pg::testing::PgTestServer::reason());
    schema::testing::TemporaryPgDatabase pgDatabase;
    if (!pgDatabase.ok())
        return fail("PostgreSQL database", pgDatabase.error().description);
    auto pgSuper = pgDatabase.connect();
    if (!pgSuper)
        return fail("PostgreSQL connection", pgDatabase.error().description);

    QTemporaryDir home;
    datahost::DataHostOptions sqliteOptions;
    auto file = bench::prepareDatabase(home, sqliteOptions);
    if (!file.ok())
        return fail("first start", file.error().description);
    db::Connection::Options direct;
    direct.path = file.value();
    auto sqliteOpened = db::Connection::open(direct);
    if (!sqliteOpened.ok())
        return fail("SQLite connection", sqliteOpened.error().description);
    db::Connection &sqlitedb = *sqliteOpened.value();

    const QByteArray pgHost = server->socketFolder().toUtf8();
    const QByteArray pgPort = QByteArray::number(server->port());
    const QByteArray pgName = pgDatabase.name().toUtf8();
    const QByteArray pgUser = pg::testing::PgTestServer::superUser().toUtf8();
    const QByteArray pgPassword = pg::testing::PgTestServer::superPassword().toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *values[] = {pgHost.constData(), pgPort.constData(), pgName.constData(), pgUser.constData(),
                            pgPassword.constData(), nullptr};
    PGconn *raw = PQconnectdbParams(keys, values, 0);
    if (PQstatus(raw) != CONNECTION_OK)
        return fail("libpq connection", QString::fromUtf8(PQerrorMessage(raw)));

    const int sizes[] = {10000, 100000};
    for (const int rows : sizes) {
        if (Status s = sqlitedb.executeScript(sqliteFill(rows)); !s.ok())
            return fail("SQLite table", s.error().description);
        // Read by the data server's login and by clients, as the schema's own tables are.
        const QString grants = QStringLiteral("GRANT SELECT ON %1 TO \"%2\", \"%3\";")
                                   .arg(bench::readTableName(rows), pg::testing::PgTestServer::peerRole(),
                                        schema::PgSchemaTool::clientReadRole());
        if (Status s = pgSuper->executeScript(postgresFill(rows) + grants); !s.ok())
            return fail("PostgreSQL table", s.error().description);
    }

    Backend sqlite;
    sqlite.name = "SQLite";
    sqlite.layer = &sqlitedb;
    sqlite.raw = [&](int rows, bool ordered) {
        return sqliteRaw(sqlitedb.handle(), bench::readSelect(rows, ordered).toUtf8());
    };
    if (Status s = serve(sqlite, sqliteOptions, file.value()); !s.ok())
        return fail("SQLite DataHost", s.error().description);
    datahost::DataHostOptions pgOptions;
    if (auto prepared = preparePostgres(*server, *pgSuper, pgDatabase.name(), home, pgOptions); !prepared.ok())
        return fail("PostgreSQL first start", prepared.error().description);
    Backend postgres;
    postgres.name = "PostgreSQL";
    postgres.layer = pgSuper.get();
    postgres.raw = [&](int rows, bool ordered) {
        // The dialect's SELECT of plain names and ORDER BY is PostgreSQL's own.
        return postgresRaw(raw, bench::readSelect(rows, ordered).toUtf8());
    };
    if (Status s = serve(postgres, pgOptions, QString()); !s.ok())
        return fail("PostgreSQL DataHost", s.error().description);

    std::printf("rounds %d (medians); 20 columns; each back-end against its own raw read\n\n", rounds);
    // "by round": the median of each round's own ratio, which a load drifting between rounds moves less.
    std::printf("| query | rows | back-end | raw ms | layer ms | datahost ms | open ms | layer / raw | datahost / raw | "
                "open / raw | datahost / raw by round |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const int rows : sizes) {
        for (const bool ordered : {false, true}) {
            if (ordered && rows != 100000)
                continue;
            const QString sql = bench::readSelect(rows, ordered);
            for (Backend *b : {&sqlite, &postgres}) {
                for (auto &t : b->times)
                    t.clear();
            }
            for (int round = 0; round < rounds; ++round) {
                for (Backend *b : {&sqlite, &postgres}) {
                    const auto throughDataHost = [&](Recordset &rs) {
                        if (b->session->OpenRecordsetByString(rs, sql) != 0 || rs.recordCount() != rows)
                            std::exit(fail("read through DataHost", b->session->ErrInfo().error().description));
                    };
                    b->times[0].push_back(millis([&] {
                        if (b->raw(rows, ordered) < 0)
                            std::exit(fail("raw read", QString::fromLatin1(b->name)));
                    }));
                    b->times[1].push_back(millis([&] {
                        auto rs = db::DialectStatements::queryReadOnly(*b->layer, sql, db::ReadPolicy());
                        if (!rs.ok() || rs.value().recordCount() != rows)
                            std::exit(fail("layer read", rs.ok() ? QString::fromLatin1(b->name) : rs.error().description));
                    }));
                    b->times[2].push_back(millis([&] {
                        Recordset rs;
                        throughDataHost(rs);
                    }));
                    datasource::ClsRecordset ds;
                    bench::defineReadFields(ds);
                    ds.TableName = bench::readTableName(rows);
                    bench::FetchingOwner owner;
                    owner.fetch = [&] { throughDataHost(ds.SFRecordset); };
                    ds.addListener(&owner);
                    b->times[3].push_back(millis([&] { (void)ds.InitDataSource(); }));
                    if (ds.Rows() != rows) {
                        for (const auto &box : recorded->records())
                            std::fprintf(stderr, "box: %s\n", qPrintable(box.request.text));
                        return fail("data source open", QString::number(ds.Rows()));
                    }
                }
            }
            double datahost[2] = {};
            int k = 0;
            for (Backend *b : {&sqlite, &postgres}) {
                const double base = median(b->times[0]);
                datahost[k++] = median(b->times[2]);
                std::vector<double> byRound;
                for (int round = 0; round < rounds; ++round)
                    byRound.push_back(b->times[2][size_t(round)] / b->times[0][size_t(round)]);
                std::printf("| %s | %d | %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f |\n",
                            ordered ? "ORDER BY F_NAME, F_ID" : "whole table", rows, b->name, base,
                            median(b->times[1]), median(b->times[2]), median(b->times[3]),
                            median(b->times[1]) / base, median(b->times[2]) / base, median(b->times[3]) / base,
                            median(byRound));
            }
            std::printf("|  |  | PostgreSQL / SQLite through DataHost |  |  | %.2f |  |  |  |  |  |\n",
                        datahost[1] / datahost[0]);
            std::fflush(stdout);
        }
    }
    // The forms' differences are small next to the machine's drift: more rounds than the main table.
    const int compared = compareForms(raw, pgDatabase, std::max(rounds, 15));
    PQfinish(raw);
    return compared;
}
