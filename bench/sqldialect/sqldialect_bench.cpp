// Measures what the dialect layer costs on a typical list frame: accounts with their owner from the
// access list and their creator's login name, a text built with '+', ISNULL, a date criterion, a
// LIKE criterion and a sort, over 100,000 accounts. Each round translates the dialect text (parse
// and render, with the catalogue) and runs it to the last row, reading every column; the reference
// round runs the same query written by hand for SQLite. A third figure runs the translation made
// without a catalogue, where '+' and the date literal are decided at run time. Usage:
//   sqldialect_bench [rows] [rounds]
#include "sql/catalogue.h"
#include "sql/sqlitefunctions.h"
#include "sql/sqliterenderer.h"
#include "sql/translate.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The criteria name F_CREATTIME and F_ACCNAME without an alias, which works because only
// TBLACCOUNT has those columns. Adding either name to TBLUSER or TBLACL would make both queries
// ambiguous.
const char* const kDialectQuery =
    "SELECT a.F_ACCID, a.F_ACCNAME, a.F_ACCSNAME + ' (' + a.F_CITY + ')' AS ACC_DISPLAY, a.F_CREATTIME, "
    "u.F_ULOGINNAME AS CREATOR_LOGINNAME, ISNULL(a.F_PHONE, '') AS F_PHONE, acl.F_UID AS PRIM_ID "
    "FROM TBLACCOUNT a WITH (NOLOCK) "
    "INNER JOIN TBLACL acl ON a.F_ACCID = acl.F_RECID AND acl.F_ISPRIMARY = 1 "
    "LEFT JOIN TBLUSER u ON u.F_UID = a.F_CREATORID "
    "WHERE ( a.F_ABANDONED = 0 ) AND ( ([F_CREATTIME]>='01/01/2003') ) AND ( ([F_ACCNAME] LIKE '%a%') ) "
    "ORDER BY a.F_ACCNAME Asc";

// Must stay equal in meaning to kDialectQuery, since it is the base of the printed ratios. Its
// date literal has the form that fill stores, year first with a time, so comparing the texts also
// compares the moments.
const char* const kHandQuery =
    "SELECT a.F_ACCID, a.F_ACCNAME, a.F_ACCSNAME || ' (' || a.F_CITY || ')' AS ACC_DISPLAY, a.F_CREATTIME, "
    "u.F_ULOGINNAME AS CREATOR_LOGINNAME, ifnull(a.F_PHONE, '') AS F_PHONE, acl.F_UID AS PRIM_ID "
    "FROM TBLACCOUNT a "
    "JOIN TBLACL acl ON a.F_ACCID = acl.F_RECID AND acl.F_ISPRIMARY = 1 "
    "LEFT JOIN TBLUSER u ON u.F_UID = a.F_CREATORID "
    "WHERE a.F_ABANDONED = 0 AND F_CREATTIME >= '2003-01-01 00:00:00' AND F_ACCNAME LIKE '%a%' "
    "ORDER BY a.F_ACCNAME";

// Answers from the live schema and keeps no cache: each call runs its own query, so lookups made
// during a translation count towards the translation's time. The connection is borrowed and must
// be open whenever a lookup is made.
class SchemaCatalogue final : public qv::sql::Catalogue {
public:
    explicit SchemaCatalogue(sqlite3* db) : m_db(db) {}
    bool hasTable(const QString& name) const override { return columns(name).has_value(); }
    std::optional<QList<qv::sql::ColumnInfo>> columns(const QString& table) const override
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        QList<qv::sql::ColumnInfo> out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))});
        sqlite3_finalize(stmt);
        // An unknown table gives no rows rather than an error, so an empty list stands for "no
        // such table". hasTable relies on this.
        if (out.isEmpty())
            return std::nullopt;
        return out;
    }

private:
    sqlite3* m_db;
};

bool exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    // Runs every statement in the text, in order, and stops at the first that fails. The message
    // is allocated by SQLite, hence sqlite3_free below.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "SQL failed: %s\n", message ? message : "?");
    sqlite3_free(message);
    return false;
}

void fill(sqlite3* db, int rows)
{
    // The composite key of TBLACL starts with F_RECID, so its index can serve the join from an
    // account to its access row.
    exec(db, "CREATE TABLE TBLUSER (F_UID INT PRIMARY KEY, F_ULOGINNAME VARCHAR(30));"
             "CREATE TABLE TBLACCOUNT (F_ACCID VARCHAR(36) PRIMARY KEY, F_ACCNAME VARCHAR(100), F_ACCSNAME VARCHAR(50),"
             " F_CITY VARCHAR(50), F_PHONE VARCHAR(30), F_CREATTIME DATETIME, F_CREATORID INT, F_ABANDONED BIT);"
             "CREATE TABLE TBLACL (F_RECID VARCHAR(36), F_UID INT, F_ISPRIMARY BIT, PRIMARY KEY (F_RECID, F_UID));");
    // One transaction spans all the inserts; without it each insert would commit on its own.
    exec(db, "BEGIN");
    sqlite3_stmt* user = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TBLUSER VALUES (?1, ?2)", -1, &user, nullptr);
    // Ids 1 to 50 are exactly the range of 1 + i % 50 used for the accounts below, so each account
    // finds its creator in the LEFT JOIN.
    for (int u = 1; u <= 50; ++u) {
        const QByteArray name = QStringLiteral("user%1").arg(u).toUtf8();
        sqlite3_bind_int(user, 1, u);
        sqlite3_bind_text(user, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(user);
        sqlite3_reset(user);
    }
    sqlite3_finalize(user);
    sqlite3_stmt* account = nullptr;
    sqlite3_stmt* acl = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TBLACCOUNT VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &account, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO TBLACL VALUES (?1, ?2, 1)", -1, &acl, nullptr);
    static const char* const words[] = {"North", "Supply", "Trading", "Green", "Ocean", "Light", "Metal", "Union"};
    for (int i = 0; i < rows; ++i) {
        // The row number as eight hex digits keeps the ids unique: row 255 becomes
        // 000000FF-0000-0000-0000-000000000000.
        const QByteArray id = QStringLiteral("%1-0000-0000-0000-000000000000").arg(i, 8, 16, QLatin1Char('0')).toUpper().toUtf8();
        // Row 10 is named "Trading Supply 10". Trading, Ocean and Metal are the words with an "a",
        // so 39 of the 64 word pairs meet the LIKE criterion.
        const QByteArray name =
            QStringLiteral("%1 %2 %3").arg(QLatin1StringView(words[i % 8]), QLatin1StringView(words[(i / 8) % 8])).arg(i).toUtf8();
        const QByteArray shortName = QStringLiteral("%1%2").arg(QLatin1StringView(words[i % 8])).arg(i % 1000).toUtf8();
        const QByteArray city = QLatin1StringView(words[(i / 3) % 8]).toString().toUtf8();
        // Row 14 gives 2003-03-15 10:00:00. The years run from 2001 to 2004, so the date criterion
        // keeps the rows where i % 4 is 2 or 3. Days stop at 28, which is valid in every month.
        const QByteArray created = QStringLiteral("%1-%2-%3 10:00:00")
                                       .arg(2001 + i % 4)
                                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                       .toUtf8();
        sqlite3_bind_text(account, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(account, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(account, 3, shortName.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(account, 4, city.constData(), -1, SQLITE_TRANSIENT);
        // The NULL has to be bound explicitly, because sqlite3_reset keeps old bindings and the
        // previous row's phone would otherwise be stored again. These rows give ISNULL something
        // to replace.
        if (i % 5 == 0)
            sqlite3_bind_null(account, 5);
        else
            sqlite3_bind_text(account, 5, "+86 10 1234 5678", -1, SQLITE_STATIC);
        sqlite3_bind_text(account, 6, created.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(account, 7, 1 + i % 50);
        sqlite3_bind_int(account, 8, i % 20 == 0 ? 1 : 0);
        sqlite3_step(account);
        sqlite3_reset(account);
        // One primary access row per account, so the inner join neither drops nor repeats
        // accounts.
        sqlite3_bind_text(acl, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(acl, 2, 1 + i % 50);
        sqlite3_step(acl);
        sqlite3_reset(acl);
    }
    sqlite3_finalize(account);
    sqlite3_finalize(acl);
    exec(db, "COMMIT");
}

// Keeps the compiler from dropping the column reads.
volatile size_t g_bytesRead = 0;

// Runs one query to its last row, reading every column; answers the number of rows, -1 on failure.
long long runAll(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    // Preparing is part of what the callers time. On failure the statement stays null, so there is
    // nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    long long rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The text must be fetched before its size: this call converts numbers to text, and
            // sqlite3_column_bytes then gives the length of that text.
            sqlite3_column_text(stmt, c);
            bytes += size_t(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    g_bytesRead = g_bytesRead + bytes;
    return rows;
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; for an even count
// it takes the upper middle value, the third smallest of four.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, which is raised to 1 here. The same holds for
    // rounds, so median gets at least one value.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    if (!qv::sql::registerFunctions(db).ok())
        return 1;
    fill(db, rows);
    const SchemaCatalogue catalogue(db);
    const qv::sql::SqliteRenderer renderer;
    const QString dialect = QString::fromLatin1(kDialectQuery);

    // Check once that all three give the same rows.
    const auto typed = qv::sql::translate(dialect, renderer, {&catalogue});
    const auto untyped = qv::sql::translate(dialect, renderer, {});
    if (!typed.ok() || !untyped.ok()) {
        std::fprintf(stderr, "translation failed\n");
        return 1;
    }
    const long long expected = runAll(db, kHandQuery);
    // Agreement means equal row counts. A failed query (-1) or an empty result also ends here: the
    // first account to pass the criteria is i = 2, so fewer than three rows cannot pass.
    if (expected <= 0 || runAll(db, typed.value().toUtf8()) != expected || runAll(db, untyped.value().toUtf8()) != expected) {
        std::fprintf(stderr, "the queries disagree\n");
        return 1;
    }

    std::vector<double> hand, translated, runTime, translateOnly;
    QElapsedTimer timer;
    // The three variants take turns within each round, so a slow spell of the machine is spread
    // over them.
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        runAll(db, kHandQuery);
        hand.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.start();
        const auto sql = qv::sql::translate(dialect, renderer, {&catalogue});
        // A lap reading: the timer keeps running, so the figure in translated below includes this
        // translation time.
        translateOnly.push_back(double(timer.nsecsElapsed()) / 1e6);
        runAll(db, sql.value().toUtf8());
        translated.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.start();
        const auto loose = qv::sql::translate(dialect, renderer, {});
        runAll(db, loose.value().toUtf8());
        runTime.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The hand-written median is the divisor of both ratios: 40 ms by hand and 50 ms translated
    // would print 1.25x.
    const double h = median(hand), t = median(translated), u = median(runTime);
    std::printf("accounts %d, rows answered %lld, median of %d rounds\n", rows, expected, rounds);
    std::printf("hand-written SQLite            %8.1f ms\n", h);
    std::printf("dialect, translated + run      %8.1f ms   (%.2fx; translation alone %.2f ms)\n", t, t / h,
                median(translateOnly));
    std::printf("dialect without catalogue      %8.1f ms   (%.2fx)\n", u, u / h);
    sqlite3_close(db);
    return 0;
}
