// Reads of the database layer on PostgreSQL next to SQLite, each against its own C API, in one run
// (run by hand, not a test). Every figure is the median of the rounds; the stages of a round run one
// after the other on the same rows:
//   sqlite raw   sqlite3_prepare/step/column_* over every cell of the query
//   sqlite layer db::Connection::query reading the query into a recordset
//   pg raw       libpq's PQexec over every cell (its value and length, text results)
//   pg layer     pg::PgConnection::query reading the query into a recordset (row by row, typed)
// on the read benchmark's table (20 columns: 6 texts of real length, 4 whole numbers, 2 doubles,
// 3 money, 3 dates, a flag, a lock column, about 5% Null) with 10,000 and 100,000 rows, and the
// 100,000-row query ordered by F_NAME, F_ID. PostgreSQL is a private server on a Unix socket started
// for the run (as `postgres` when run as root), SQLite a file in the same temporary folder.
// Usage: pgread_bench [rounds]   (default 7)
#include "pgtestserver.h"

#include "db/connection.h"
#include "pgdb/pgconnection.h"

#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include "../benchsupport.h"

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

// The same rows in PostgreSQL's types (the schema's money is numeric(19,4), BIT the domain qv_bit).
QString postgresFill(int rows)
{
    return QStringLiteral(
               "CREATE TABLE \"TBLBENCH%1\" (\"F_ID\" varchar(36), \"F_NAME\" varchar(60), \"F_CITY\" varchar(30), "
               "\"F_PHONE\" varchar(20), \"F_MAIL\" varchar(60), \"F_NOTE\" varchar(200), \"F_QTY\" integer, "
               "\"F_RANK\" integer, \"F_TYPE\" smallint, \"F_STATE\" integer, \"F_RATE\" double precision, "
               "\"F_SHARE\" double precision, \"F_PRICE\" numeric(19,4), \"F_COST\" numeric(19,4), "
               "\"F_TOTAL\" numeric(19,4), \"F_CREATED\" timestamp(3), \"F_DUE\" timestamp(3), \"F_DONE\" timestamp(3), "
               "\"F_FLAG\" qv_bit, \"F_LOCKED\" integer);"
               "INSERT INTO \"TBLBENCH%1\" SELECT lpad(upper(to_hex(i * 7919)), 8, '0') || '-4A1B-4C2D-8E3F-' || "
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
               "ANALYZE \"TBLBENCH%1\";")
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

struct Figures {
    double sqliteRaw = 0, sqliteLayer = 0, pgRaw = 0, pgLayer = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    pg::testing::PgTestServer *server = pg::testing::PgTestServer::shared();
    if (!server)
        return fail("PostgreSQL server", pg::testing::PgTestServer::reason());
    auto name = server->createDatabase(QStringLiteral("pgread"));
    if (!name.ok())
        return fail("database", name.error().description);
    auto opened = pg::PgConnection::open(server->options(name.value()));
    if (!opened.ok())
        return fail("PostgreSQL connection", opened.error().description);
    pg::PgConnection &pgdb = *opened.value();
    if (Status s = pgdb.executeScript(QStringLiteral("CREATE DOMAIN qv_bit AS smallint CHECK (VALUE IN (0, 1));")); !s.ok())
        return fail("domain", s.error().description);

    QTemporaryDir dir;
    db::Connection::Options options;
    options.path = dir.filePath(QStringLiteral("bench.db"));
    options.create = true;
    auto sqliteOpened = db::Connection::open(options);
    if (!sqliteOpened.ok())
        return fail("SQLite connection", sqliteOpened.error().description);
    db::Connection &sqlitedb = *sqliteOpened.value();

    const QByteArray pgHost = server->socketFolder().toUtf8();
    const QByteArray pgPort = QByteArray::number(server->port());
    const QByteArray pgName = name.value().toUtf8();
    const QByteArray pgUser = pg::testing::PgTestServer::superUser().toUtf8();
    const QByteArray pgPassword = pg::testing::PgTestServer::superPassword().toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *values[] = {pgHost.constData(), pgPort.constData(), pgName.constData(), pgUser.constData(),
                            pgPassword.constData(), nullptr};
    PGconn *raw = PQconnectdbParams(keys, values, 0);
    if (PQstatus(raw) != CONNECTION_OK)
        return fail("libpq connection", QString::fromUtf8(PQerrorMessage(raw)));

    std::printf("| query | rows | sqlite raw ms | sqlite layer ms | pg raw ms | pg layer ms | sqlite layer / raw | "
                "pg layer / raw | pg layer / sqlite layer |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const int rows : {10000, 100000}) {
        if (Status s = sqlitedb.executeScript(sqliteFill(rows)); !s.ok())
            return fail("SQLite table", s.error().description);
        if (Status s = pgdb.executeScript(postgresFill(rows)); !s.ok())
            return fail("PostgreSQL table", s.error().description);
        for (const bool ordered : {false, true}) {
            if (ordered && rows != 100000)
                continue;
            const QString order = ordered ? QStringLiteral(" ORDER BY F_NAME, F_ID") : QString();
            const QString sqliteSql = QStringLiteral("SELECT * FROM TBLBENCH%1").arg(rows) + order;
            const QString pgSql = QStringLiteral("SELECT * FROM \"TBLBENCH%1\"").arg(rows)
                                  + (ordered ? QStringLiteral(" ORDER BY \"F_NAME\", \"F_ID\"") : QString());
            std::vector<double> a, b, c, d;
            int held = 0;
            for (int round = 0; round < rounds; ++round) {
                a.push_back(millis([&] { held += sqliteRaw(sqlitedb.handle(), sqliteSql.toUtf8()) > 0; }));
                b.push_back(millis([&] { held += sqlitedb.query(sqliteSql).value().recordCount() == rows; }));
                c.push_back(millis([&] { held += postgresRaw(raw, pgSql.toUtf8()) > 0; }));
                d.push_back(millis([&] {
                    auto r = pgdb.query(pgSql);
                    held += r.ok() && r.value().recordCount() == rows;
                }));
            }
            if (held != rounds * 4)
                return fail("reads", QStringLiteral("a read answered the wrong rows"));
            const Figures f{median(a), median(b), median(c), median(d)};
            std::printf("| %s | %d | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |\n",
                        ordered ? "ORDER BY F_NAME, F_ID" : "whole table", rows, f.sqliteRaw, f.sqliteLayer, f.pgRaw,
                        f.pgLayer, f.sqliteLayer / f.sqliteRaw, f.pgLayer / f.pgRaw, f.pgLayer / f.sqliteLayer);
            std::fflush(stdout);
        }
    }
    PQfinish(raw);
    return 0;
}
