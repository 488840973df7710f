// Opening files, detached reads with their field types, the statement cache, the time-out inside the
// dialect's functions, the measured answer limit and the busy wait (what both back-ends do is in
// platform/pgdb/tests/backend_test.cpp).
#include "columnvalues.h"
#include "connection.h"
#include "statementcache.h"

#include "value/datevalue.h"
#include "timescale.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace qv;
using qv::db::Connection;

namespace {

std::unique_ptr<Connection> openMemory()
{
    Connection::Options options;
    options.path = QStringLiteral(":memory:");
    auto connection = Connection::open(options);
    EXPECT_TRUE(connection.ok()) << connection.error().description.toStdString();
    return connection.ok() ? std::move(connection).value() : nullptr;
}

std::unique_ptr<Connection> openFile(const QString &path, bool create = true)
{
    Connection::Options options;
    options.path = path;
    options.create = create;
    auto connection = Connection::open(options);
    return connection.ok() ? std::move(connection).value() : nullptr;
}

} // namespace

TEST(Connection, RefusesAMissingFileUnlessAskedToCreateIt)
{
    QTemporaryDir dir;
    Connection::Options options;
    options.path = dir.filePath(QStringLiteral("absent.db"));
    auto refused = Connection::open(options);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, db::err::NotFound);
    EXPECT_FALSE(QFile::exists(options.path));

    options.create = true;
    auto created = Connection::open(options);
    ASSERT_TRUE(created.ok()) << created.error().description.toStdString();
    EXPECT_TRUE(QFile::exists(options.path));
}

// The database, its WAL and its shared memory are the owner's alone, whatever the umask; a file
// that already exists keeps its mode.
TEST(Connection, CreatesTheDatabaseAndItsJournalsOwnerOnly)
{
    QTemporaryDir dir;
    const auto modeOf = [](const QString &file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    for (const mode_t mask : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE(mask);
        const mode_t old = ::umask(mask);
        const QString path = dir.filePath(QStringLiteral("sales%1.db").arg(mask));
        auto c = openFile(path);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->execute(QStringLiteral("CREATE TABLE T (A)")).ok());
        ::umask(old);
        for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
    }
    const QString shared = dir.filePath(QStringLiteral("shared.db"));
    QFile(shared).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(shared).constData(), 0640);
    ASSERT_NE(openFile(shared), nullptr);
    EXPECT_EQ(modeOf(shared), 0640);
}

TEST(Connection, OpensFilesInWalModeWithForeignKeysAndBusyTimeout)
{
    QTemporaryDir dir;
    Connection::Options options;
    options.path = dir.filePath(QStringLiteral("sales.db"));
    options.create = true;
    options.busyTimeoutMs = 1234;
    auto connection = std::move(Connection::open(options)).value();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->queryValue(QStringLiteral("PRAGMA journal_mode")).value().displayText(), QStringLiteral("wal"));
    EXPECT_EQ(connection->queryValue(QStringLiteral("PRAGMA foreign_keys")).value(), Variant::fromLong(1));
    EXPECT_EQ(connection->busyTimeout(), 1234);

    ASSERT_TRUE(connection->executeScript(QStringLiteral(
        "CREATE TABLE P (ID INT PRIMARY KEY); CREATE TABLE C (PID INT REFERENCES P (ID));")).ok());
    auto orphan = connection->execute(QStringLiteral("INSERT INTO C VALUES (7)"));
    ASSERT_FALSE(orphan.ok());
    EXPECT_EQ(db::engineCode(orphan.error()), 787); // SQLITE_CONSTRAINT_FOREIGNKEY
}

TEST(Connection, ReadsFieldsAsTheirDeclaredTypes)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
        "CREATE TABLE T (F_ID VARCHAR(36) NOT NULL PRIMARY KEY, F_WHEN DATETIME, F_AMOUNT MONEY, F_FLAG BIT,"
        " F_SMALL SMALLINT, F_COUNT INT NOT NULL, F_RATE FLOAT, F_NOTE TEXT, F_DATA BLOB);"
        "INSERT INTO T VALUES ('A', '2024-02-29 13:45:00', 12.3456, 1, 7, 3000000000, 0.5, 'x', x'00ff');"
        "INSERT INTO T VALUES ('B', NULL, 5, 0, NULL, 1, NULL, NULL, NULL);")).ok());
    auto read = c->query(QStringLiteral("SELECT * FROM T ORDER BY F_ID"));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    const Recordset &rs = read.value();
    ASSERT_EQ(rs.fieldCount(), 9);
    const QList<VarType> types{VarType::String, VarType::Date, VarType::Currency, VarType::Boolean, VarType::Integer,
                               VarType::Long, VarType::Double, VarType::String, VarType::Binary};
    for (int i = 0; i < types.size(); ++i)
        EXPECT_EQ(rs.field(i).type, types.at(i)) << rs.field(i).name.toStdString();
    EXPECT_EQ(rs.field(0).definedSize, 36);
    EXPECT_FALSE(rs.field(0).nullable);
    EXPECT_FALSE(rs.field(5).nullable);
    EXPECT_TRUE(rs.field(1).nullable);

    EXPECT_EQ(rs.value(0, 1), Variant::fromDate(dates::fromIsoText(QStringLiteral("2024-02-29 13:45:00")).value()));
    EXPECT_EQ(rs.value(0, 2), Variant::fromCurrency(Currency::fromScaled(123456)));
    EXPECT_EQ(rs.value(0, 3), Variant::fromBoolean(true));
    EXPECT_EQ(rs.value(0, 4), Variant::fromInteger(7));
    EXPECT_EQ(rs.value(0, 5), Variant::fromDouble(3000000000.0)); // beyond 32 bits: kept, not cut
    EXPECT_EQ(rs.value(0, 8), Variant::fromBinary(QByteArray("\x00\xff", 2)));
    EXPECT_EQ(rs.value(1, 1), Variant::null());
    EXPECT_EQ(rs.value(1, 2), Variant::fromCurrency(Currency::fromLong(5)));
    EXPECT_EQ(rs.value(1, 3), Variant::fromBoolean(false));
}

// Cells the read appends in its own loop fall back to the general way when they are not what their
// column declares: a text that is not well-formed UTF-8 is mended, a date column's text that is no
// date is kept as text, a whole number past 32 bits is a double, a whole number in a FLOAT column a
// double.
TEST(Connection, CellsOutsideTheirColumnsKindTakeTheGeneralWay)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
        "CREATE TABLE T (F_AT INT, F_NAME VARCHAR(20), F_WHEN DATETIME, F_COUNT INT, F_RATE FLOAT);"
        "INSERT INTO T VALUES (1, CAST(x'41ff42' AS TEXT), 'soon', 5000000000, 2);"
        "INSERT INTO T VALUES (2, 42, '2024-02-30 10:00:00', -5, 0.25);"
        "INSERT INTO T VALUES (3, 'ok', '2024-02-29', 7, NULL);")).ok());
    auto read = c->query(QStringLiteral("SELECT F_NAME, F_WHEN, F_COUNT, F_RATE FROM T ORDER BY F_AT"));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    const Recordset &rs = read.value();
    EXPECT_EQ(rs.value(0, 0), Variant::fromString(QStringLiteral("A\uFFFDB")));
    EXPECT_EQ(rs.value(0, 1), Variant::fromString(QStringLiteral("soon")));
    EXPECT_EQ(rs.value(0, 2), Variant::fromDouble(5000000000.0));
    EXPECT_EQ(rs.value(0, 3), Variant::fromDouble(2.0));
    EXPECT_EQ(rs.value(1, 0), Variant::fromString(QStringLiteral("42"))); // the column's text affinity
    EXPECT_EQ(rs.value(1, 1), Variant::fromString(QStringLiteral("2024-02-30 10:00:00")));
    EXPECT_EQ(rs.value(1, 2), Variant::fromLong(-5));
    EXPECT_EQ(rs.value(2, 0), Variant::fromString(QStringLiteral("ok")));
    EXPECT_EQ(rs.value(2, 1), Variant::fromDate(dates::fromIsoText(QStringLiteral("2024-02-29")).value()));
    EXPECT_EQ(rs.value(2, 3), Variant::null());
}

// Money, flags, small numbers and dates are appended in the read's own loop; every stored form of them
// reads as the general way (typedValue of the stored value) makes it, of the same kind: ties and the
// range's ends of money, money stored whole, flags other than 0 and 1, small numbers past their range,
// dates before day zero, of other forms and impossible ones.
TEST(Connection, TypedCellsOfTheLoopReadAsTheGeneralWayMakesThem)
{
    struct Case {
        const char *literal;
        const char *column;
        Variant stored;
    };
    const QList<Case> cases = {
        {"0.00005", "F_MONEY", Variant::fromDouble(0.00005)},
        {"-0.00015", "F_MONEY", Variant::fromDouble(-0.00015)},
        {"1.23445", "F_MONEY", Variant::fromDouble(1.23445)},
        {"-0.0", "F_MONEY", Variant::fromDouble(-0.0)},
        {"922337203685477.5", "F_MONEY", Variant::fromDouble(922337203685477.5)},
        {"1e300", "F_MONEY", Variant::fromDouble(1e300)},
        {"12", "F_MONEY", Variant::fromLong(12)},
        {"-9000000000", "F_MONEY", Variant::fromDouble(-9000000000.0)},
        {"2000000000000000", "F_MONEY", Variant::fromDouble(2000000000000000.0)},
        {"'12.5 each'", "F_MONEY", Variant::fromString(QStringLiteral("12.5 each"))},
        {"0", "F_FLAG", Variant::fromLong(0)},
        {"-1", "F_FLAG", Variant::fromLong(-1)},
        {"2", "F_FLAG", Variant::fromLong(2)},
        {"0.5", "F_FLAG", Variant::fromDouble(0.5)},
        {"32767", "F_SMALL", Variant::fromLong(32767)},
        {"-32768", "F_SMALL", Variant::fromLong(-32768)},
        {"32768", "F_SMALL", Variant::fromLong(32768)},
        {"'1899-12-29 06:00:00'", "F_WHEN", Variant::fromString(QStringLiteral("1899-12-29 06:00:00"))},
        {"'0100-01-01'", "F_WHEN", Variant::fromString(QStringLiteral("0100-01-01"))},
        {"'9999-12-31 23:59:59'", "F_WHEN", Variant::fromString(QStringLiteral("9999-12-31 23:59:59"))},
        {"'0099-12-31 23:59:59'", "F_WHEN", Variant::fromString(QStringLiteral("0099-12-31 23:59:59"))},
        {"'2024-2-9 10:00'", "F_WHEN", Variant::fromString(QStringLiteral("2024-2-9 10:00"))},
        {"'02/29/2024 10:00:00'", "F_WHEN", Variant::fromString(QStringLiteral("02/29/2024 10:00:00"))},
        {"'2023-02-29'", "F_WHEN", Variant::fromString(QStringLiteral("2023-02-29"))},
        {"'2024-02-29 23:59:60'", "F_WHEN", Variant::fromString(QStringLiteral("2024-02-29 23:59:60"))},
        {"45000.25", "F_WHEN", Variant::fromDouble(45000.25)},
    };
    auto c = openMemory();
    for (const Case &k : cases) {
        ASSERT_TRUE(c->executeScript(QStringLiteral("DROP TABLE IF EXISTS T;"
                                                    "CREATE TABLE T (F_MONEY MONEY, F_FLAG BIT, F_SMALL SMALLINT, F_WHEN DATETIME);"
                                                    "INSERT INTO T (%1) VALUES (%2);")
                                         .arg(QLatin1String(k.column), QLatin1String(k.literal)))
                        .ok())
            << k.literal;
        auto read = c->query(QStringLiteral("SELECT %1 FROM T").arg(QLatin1String(k.column)));
        ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
        const Variant got = read.value().value(0, 0);
        const Variant expected = db::typedValue(k.stored, read.value().field(0).type);
        EXPECT_EQ(got.type(), expected.type()) << k.column << " " << k.literal;
        EXPECT_EQ(got, expected) << k.column << " " << k.literal;
    }
}

// A kept statement's next read starts at the size of its last answer; a longer or a shorter one
// after it reads every cell as it is and holds no more than its own.
TEST(Connection, ReadsAKeptStatementAgainWithMoreOrFewerRows)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
        "CREATE TABLE T (F_AT INT, F_NAME VARCHAR(40), F_WHEN DATETIME);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO T SELECT i, 'name ' || i || substr('xxxxxxxxxxxxxxxxxxxx', 1, i % 20), "
        "date('2020-01-01', '+' || i || ' days') FROM n;")).ok());
    const QString sql = QStringLiteral("SELECT F_AT, F_NAME, F_WHEN FROM T WHERE F_AT <= ?1 ORDER BY F_AT");
    for (const int rows : {1000, 10, 3000, 0, 1000}) {
        auto read = c->query(sql, {Variant::fromLong(rows)});
        ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
        const Recordset &rs = read.value();
        ASSERT_EQ(rs.recordCount(), rows);
        for (const int row : {0, rows / 2, rows - 1}) {
            if (row < 0 || row >= rows)
                continue;
            const int i = row + 1;
            EXPECT_EQ(rs.value(row, 0), Variant::fromLong(i)) << rows;
            EXPECT_EQ(rs.value(row, 1).toString().value(),
                      QStringLiteral("name %1").arg(i) + QString(i % 20, QLatin1Char('x'))) << rows;
            EXPECT_EQ(rs.value(row, 2), Variant::fromDate(dates::fromDateTime(QDate(2020, 1, 1).addDays(i), QTime()).value()))
                << rows;
        }
        EXPECT_LE(rs.byteSize(), qint64(rows) * 64 + 4096) << rows;
    }
}

// Small whole-number columns take their own kind up to the ends of their range; a value past it
// (SQLite keeps whatever it is given) is kept as the number it is, not cut.
TEST(Connection, ReadsSmallWholeNumbersWithinTheirRange)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
        "CREATE TABLE T (F_AT INT, F_TINY TINYINT, F_SMALL SMALLINT);"
        "INSERT INTO T VALUES (1, 0, -32768); INSERT INTO T VALUES (2, 255, 32767);"
        "INSERT INTO T VALUES (3, 256, 32768); INSERT INTO T VALUES (4, -1, 5000000000);"
        "INSERT INTO T VALUES (5, 2.5, 'x');")).ok());
    auto read = c->query(QStringLiteral("SELECT F_TINY, F_SMALL FROM T ORDER BY F_AT"));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    const Recordset &rs = read.value();
    const Variant expected[][2] = {
        {Variant::fromByte(0), Variant::fromInteger(-32768)},
        {Variant::fromByte(255), Variant::fromInteger(32767)},
        {Variant::fromLong(256), Variant::fromLong(32768)},
        {Variant::fromLong(-1), Variant::fromDouble(5000000000.0)},
        {Variant::fromDouble(2.5), Variant::fromString(QStringLiteral("x"))},
    };
    ASSERT_EQ(rs.recordCount(), 5);
    for (int row = 0; row < 5; ++row)
        for (int field = 0; field < 2; ++field)
            EXPECT_EQ(rs.value(row, field), expected[row][field]) << row << " " << field;
}

TEST(Connection, ExpressionColumnsTakeTheirTypeFromTheirValues)
{
    auto c = openMemory();
    auto read = c->query(QStringLiteral(
        "SELECT 1 AS A, 1.5 AS B, 'x' AS C, NULL AS D, X'01' AS E UNION ALL SELECT 2.5, 2, 'y', NULL, NULL"));
    ASSERT_TRUE(read.ok());
    const Recordset &rs = read.value();
    EXPECT_EQ(rs.field(0).type, VarType::Double); // whole and real numbers mixed
    EXPECT_EQ(rs.field(1).type, VarType::Double);
    EXPECT_EQ(rs.field(2).type, VarType::String);
    EXPECT_EQ(rs.field(3).type, VarType::String); // nothing but NULL
    EXPECT_EQ(rs.field(4).type, VarType::Binary);
    EXPECT_EQ(rs.value(0, 0), Variant::fromDouble(1));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST(Connection, DetachedRecordsetOutlivesItsConnection)
{
    Recordset kept;
    {
        auto c = openMemory();
        kept = c->query(QStringLiteral("SELECT 'still here' AS T")).value();
    }
    EXPECT_EQ(kept.value(0, 0), Variant::fromString(QStringLiteral("still here")));
}

TEST(Connection, BindsDatesAsIsoTextAndReadsThemBack)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral("CREATE TABLE T (D DATETIME, M MONEY, B BIT)")).ok());
    const double day = dates::fromIsoText(QStringLiteral("2023-01-31 08:30:15")).value();
    const double timeOnly = dates::fromIsoText(QStringLiteral("17:05:00")).value();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO T VALUES (?1, ?2, ?3)"),
                           {Variant::fromDate(day), Variant::fromCurrency(Currency::fromScaled(-15)),
                            Variant::fromBoolean(true)}).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO T VALUES (?1, NULL, NULL)"), {Variant::fromDate(timeOnly)}).ok());
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT D FROM T WHERE B = 1")).value(), Variant::fromDate(day));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT typeof(D) || ':' || D FROM T WHERE B = 1")).value(),
              Variant::fromString(QStringLiteral("text:2023-01-31 08:30:15")));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT D FROM T WHERE B IS NULL")).value().displayText(),
              QStringLiteral("17:05:00"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT CAST(D AS TEXT) FROM T WHERE B IS NULL")).value().displayText(),
              QStringLiteral("1899-12-30 17:05:00"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT M FROM T WHERE B = 1")).value(),
              Variant::fromCurrency(Currency::fromScaled(-15)));
}

TEST(Connection, BindsTextsAsTheirUtf8)
{
    // Texts of ASCII alone, of other characters and of both, one after the other into the same
    // kept statements: each reads back as itself, as text of its UTF-8 length.
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral("CREATE TABLE T (N INT, S VARCHAR(100))")).ok());
    const QString texts[] = {
        QStringLiteral("DH-1-2"), QString::fromUtf8("caf\xc3\xa9"), QString(), QStringLiteral(""),
        QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 and ASCII"), QString::fromUtf8("\xf0\x9f\x98\x80"),
        QStringLiteral("tab\tand\nlines\x7f"), QString(QStringLiteral("a\0b").constData(), 3), QString(5000, u'x'),
        QString(3, QChar(0x80)),
    };
    int n = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO T VALUES (?1, ?2)"), {Variant::fromLong(n), Variant::fromString(text)}).ok());
        auto read = c->query(QStringLiteral("SELECT S, typeof(S), length(CAST(S AS BLOB)) FROM T WHERE N = ?1"), {Variant::fromLong(n)});
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().value(0, 0).displayText(), text);
        EXPECT_EQ(read.value().value(0, 1).displayText(), QStringLiteral("text"));
        EXPECT_EQ(read.value().value(0, 2).toLong().value(), text.toUtf8().size());
        ++n;
    }
}

// A text asked for again is the same statement whether it is the same string or another of the same
// characters; one whose characters changed in place under the same address is the statement it now reads.
TEST(Connection, FindsKeptStatementsByTheirTextNotTheirStorage)
{
    auto c = openMemory();
    const QString text = QStringLiteral("SELECT 10 + ?1");
    const qint64 before = c->statementCache().hits();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->queryValue(text, {Variant::fromLong(i)}).value().toLong().value(), 10 + i);
        EXPECT_EQ(c->queryValue(QStringLiteral("SELECT 10 + ") + QStringLiteral("?1"), {Variant::fromLong(i)}).value().toLong().value(), 10 + i);
    }
    EXPECT_EQ(c->statementCache().hits() - before, 5);
    QChar characters[] = {u'S', u'E', u'L', u'E', u'C', u'T', u' ', u'1'};
    for (const char16_t digit : {u'1', u'2', u'1', u'3'}) {
        characters[7] = QChar(digit);
        const QString borrowed = QString::fromRawData(characters, 8);
        EXPECT_EQ(c->queryValue(borrowed).value().toLong().value(), digit - u'0');
    }
}

// A statement back in the cache holds no large value of its last use; small ones it may keep, and
// every use binds its own.
TEST(Connection, KeptStatementsLetLargeBoundValuesGo)
{
    auto c = openMemory();
    const QString read = QStringLiteral("SELECT length(?1)");
    ASSERT_TRUE(c->queryValue(read, {Variant::fromString(QStringLiteral("warm"))}).ok());
    const sqlite3_int64 before = sqlite3_memory_used();
    EXPECT_EQ(c->queryValue(read, {Variant::fromString(QString(1 << 20, u'x'))}).value().toLong().value(), 1 << 20);
    EXPECT_LT(sqlite3_memory_used() - before, 256 * 1024);
    EXPECT_EQ(c->queryValue(read, {Variant::fromString(QStringLiteral("abc"))}).value().toLong().value(), 3);
    EXPECT_EQ(c->queryValue(read, {Variant()}).value(), Variant::null());
}

// The cache keeps one idle statement a text, up to its capacity, dropping the least recently given
// back; a second copy leased while the first was out is finalized when it comes back.
TEST(StatementCache, KeepsOneIdleStatementATextUpToItsCapacity)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        db::StatementCache cache(db, 2);
        const QString a = QStringLiteral("SELECT 1"), b = QStringLiteral("SELECT 2"), c = QStringLiteral("SELECT 3");
        {
            auto first = cache.acquire(a);
            auto second = cache.acquire(a);
            ASSERT_TRUE(first.ok() && second.ok());
            EXPECT_NE(first.value().handle(), second.value().handle());
        }
        EXPECT_EQ(cache.idleCount(), 1);
        for (const QString &text : {b, a, c})
            ASSERT_TRUE(cache.acquire(text).ok());
        EXPECT_EQ(cache.idleCount(), 2);
        const qint64 hits = cache.hits();
        ASSERT_TRUE(cache.acquire(a).ok()); // kept: given back after b
        ASSERT_TRUE(cache.acquire(b).ok()); // dropped for c
        EXPECT_EQ(cache.hits() - hits, 1);
        db::StatementCache none(db, 0);
        ASSERT_TRUE(none.acquire(a).ok());
        EXPECT_EQ(none.idleCount(), 0);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK); // nothing left unfinalized
}

// Statements run in turn come back whether they wait among the last given back or in the table
// behind them, and each is finalized once.
TEST(StatementCache, StatementsRunInTurnComeBackWhereverTheyWait)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        db::StatementCache cache(db, 64);
        QStringList texts;
        for (int i = 0; i < 8; ++i)
            texts << QStringLiteral("SELECT %1").arg(i);
        for (const int inTurn : {2, 8}) {
            std::vector<sqlite3_stmt *> handles;
            const qint64 hits = cache.hits();
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < inTurn; ++i) {
                    auto lease = cache.acquire(QString(texts.at(i))); // equal text, storage of its own
                    ASSERT_TRUE(lease.ok());
                    if (round == 0)
                        handles.push_back(lease.value().handle());
                    else
                        EXPECT_EQ(lease.value().handle(), handles[size_t(i)]) << inTurn << " " << i;
                }
            }
            EXPECT_EQ(cache.hits() - hits, inTurn == 2 ? 2 * 2 : 2 + 2 * 8) << inTurn; // the first two were kept before
        }
        EXPECT_EQ(cache.idleCount(), 8);
        {
            auto first = cache.acquire(texts.at(0));
            auto second = cache.acquire(texts.at(0));
            ASSERT_TRUE(first.ok() && second.ok());
        }
        EXPECT_EQ(cache.idleCount(), 8);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

TEST(Connection, ReusesCachedStatements)
{
    auto c = openMemory();
    const qint64 before = c->statementCache().hits();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(c->queryValue(QStringLiteral("SELECT ?1 + 1"), {Variant::fromLong(i)}).ok());
    EXPECT_EQ(c->statementCache().hits() - before, 4);
}

#ifdef QUORVEL_DB_HAS_SQL
TEST(Connection, TheTimeOutStopsTheDialectsLikeInsideOneLongComparison)
{
    auto c = openMemory();
    ASSERT_TRUE(c->setCommandTimeout(1).ok());
    // Each value takes the matcher minutes on its own: the progress handler never gets a turn.
    const QString value = QString(1'000'000, u'a');
    const QString pattern = u'%' + QString(20'000, u'a') + u'b';
    QElapsedTimer clock;
    clock.start();
    auto slow = c->queryValue(QStringLiteral("SELECT qv_like(?1, ?2)"),
                              {Variant::fromString(value), Variant::fromString(pattern)});
    ASSERT_FALSE(slow.ok());
    EXPECT_TRUE(slow.error().description.contains(QStringLiteral("time-out"))) << slow.error().description.toStdString();
    EXPECT_LT(clock.elapsed(), qv::testing::scaledMs(10'000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT qv_like('abc', '%b%')")).value().toLong().valueOr(-1), 1);
}
#endif

TEST(Connection, AReadStopsCollectingOnceItsAnswerPassesTheLimit)
{
    auto c = openMemory();
    c->setAnswerLimit(1'000'000);
    const QString rows = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                        "SELECT x, printf('%0100d', x) FROM n");
    auto large = c->query(rows.arg(1'000'000));
    ASSERT_FALSE(large.ok());
    EXPECT_TRUE(large.error().description.contains(QStringLiteral("limit"))) << large.error().description.toStdString();
    auto small = c->query(rows.arg(100));
    ASSERT_TRUE(small.ok()) << small.error().description.toStdString();
    EXPECT_EQ(small.value().recordCount(), 100);

    // The limit is measured as the answer travels (a kind byte and a word per cell, then the text):
    // 10,000 rows carry 1,180,000 bytes of cells, so they fit a 1,200,000-byte limit but not 1,150,000.
    const QString tenThousand = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                               "WHERE x < 10000) SELECT x, printf('%0100d', x) FROM n");
    c->setAnswerLimit(1'200'000);
    auto fits = c->query(tenThousand);
    ASSERT_TRUE(fits.ok()) << fits.error().description.toStdString();
    EXPECT_EQ(fits.value().recordCount(), 10'000);
    EXPECT_LE(fits.value().serializedSize(), 1'200'000);
    c->setAnswerLimit(1'150'000);
    EXPECT_FALSE(c->query(tenThousand).ok());
}

TEST(Connection, WaitsForAnotherWritersLockUpToTheBusyTimeout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lock.db"));
    auto first = openFile(path);
    auto second = openFile(path, false);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->executeScript(QStringLiteral("CREATE TABLE T (N INT)")).ok());
    second->setBusyTimeout(50);
    ASSERT_TRUE(first->beginTransaction().ok());
    auto blocked = second->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(db::engineCode(blocked.error()) & 0xff, 5); // SQLITE_BUSY
    ASSERT_TRUE(first->commitTransaction().ok());
    EXPECT_TRUE(second->execute(QStringLiteral("INSERT INTO T VALUES (1)")).ok());
}

// A client insert answers the named columns of exactly the rows it wrote itself: one row, several,
// none, a table named by rowid, and not the rows its triggers add to the same table.
TEST(Connection, AClientInsertAnswersTheColumnsOfTheRowsItWroteItself)
{
    auto c = openMemory();
    ASSERT_TRUE(c->execute(QStringLiteral("CREATE TABLE T (F_ID TEXT PRIMARY KEY, F_N INTEGER)")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("CREATE TABLE PLAIN (F_N INTEGER)")).ok());
    // An echo row for every row with F_N = 7, written by a trigger into the same table.
    ASSERT_TRUE(c->execute(QStringLiteral("CREATE TRIGGER ECHO AFTER INSERT ON T WHEN NEW.F_N = 7 BEGIN "
                                          "INSERT INTO T VALUES (NEW.F_ID || '-echo', 0); END"))
                    .ok());
    const db::ReadPolicy policy;
    const auto keys = [&](const QString &sql, const QString &table = QStringLiteral("T"),
                          const QString &column = QStringLiteral("F_ID")) {
        auto rows = c->insertClient(sql, policy, {table, db::WriteTarget::Action::Insert}, {column});
        if (!rows.ok())
            return QStringLiteral("refused: ") + rows.error().description;
        QStringList out;
        for (int r = 0; r < rows.value().recordCount(); ++r)
            out << rows.value().value(r, 0).displayText();
        out.sort();
        return rows.value().fieldCount() == 1 ? out.join(u',') : QStringLiteral("fields %1").arg(rows.value().fieldCount());
    };
    EXPECT_EQ(keys(QStringLiteral("INSERT INTO T VALUES ('a', 1)")), QStringLiteral("a"));
    EXPECT_EQ(keys(QStringLiteral("INSERT INTO T VALUES ('b', 7)")), QStringLiteral("b"));
    EXPECT_EQ(keys(QStringLiteral("INSERT INTO T VALUES ('c', 2), ('d', 3)")), QStringLiteral("c,d"));
    EXPECT_EQ(keys(QStringLiteral("INSERT INTO T SELECT 'x', 1 WHERE 0")), QString());
    EXPECT_EQ(keys(QStringLiteral("INSERT INTO PLAIN VALUES (5), (6)"), QStringLiteral("PLAIN"), QStringLiteral("ROWID")),
              QStringLiteral("1,2"));
    // Two rows of which one fires the echo: which three rows are the statement's own is not told.
    EXPECT_TRUE(keys(QStringLiteral("INSERT INTO T VALUES ('e', 7), ('f', 1)")).startsWith(QStringLiteral("refused: ")));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT group_concat(F_ID) FROM T WHERE F_ID LIKE '%-echo'")).value().displayText(),
              QStringLiteral("b-echo,e-echo"));
    // A failing insert answers its failure and leaves the rows as they were.
    EXPECT_TRUE(keys(QStringLiteral("INSERT INTO T VALUES ('a', 1)")).startsWith(QStringLiteral("refused: ")));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT COUNT(*) FROM T WHERE F_ID = 'a'")).value().toLong().valueOr(0), 1);
    // Only an insert answers rows.
    EXPECT_FALSE(c->insertClient(QStringLiteral("DELETE FROM T"), policy, {QStringLiteral("T"), db::WriteTarget::Action::Update},
                                 {QStringLiteral("F_ID")})
                     .ok());
}

// What a kept statement's result columns are is worked out once, and again, on the very read that
// finds it, after a schema change made SQLite prepare the statement again.
TEST(Connection, AKeptStatementsFieldsFollowTheSchema)
{
    auto c = openMemory();
    ASSERT_TRUE(c->execute(QStringLiteral("CREATE TABLE T (F_A INTEGER NOT NULL)")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO T VALUES (1)")).ok());
    const QString read = QStringLiteral("SELECT * FROM T");
    const auto fields = [&] {
        auto rows = c->query(read);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (const FieldInfo &field : rows.value().fields())
            out << field.name + (field.nullable ? QStringLiteral("?") : QString());
        return out.join(u',');
    };
    EXPECT_EQ(fields(), QStringLiteral("F_A"));
    EXPECT_EQ(fields(), QStringLiteral("F_A"));
    ASSERT_TRUE(c->execute(QStringLiteral("ALTER TABLE T RENAME COLUMN F_A TO F_B")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("ALTER TABLE T ADD COLUMN F_C TEXT")).ok());
    EXPECT_EQ(fields(), QStringLiteral("F_B,F_C?"));
    EXPECT_EQ(fields(), QStringLiteral("F_B,F_C?"));
}

namespace {

// Keeps the parts a client read hands on; refuses the part at refuseAt.
class KeptParts final : public db::RowParts {
public:
    explicit KeptParts(qint64 bytes, int refuseAt = -1) : m_bytes(bytes), m_refuseAt(refuseAt) {}
    [[nodiscard]] qint64 partBytes() const override { return m_bytes; }
    [[nodiscard]] Status take(const Recordset &part) override
    {
        if (int(parts.size()) == m_refuseAt)
            return db::layerError(db::err::BadArgument, QStringLiteral("the client went away"));
        parts.push_back(part);
        return {};
    }
    // The parts and the rest as one recordset.
    [[nodiscard]] Recordset joined(const Recordset &rest) const
    {
        if (parts.empty())
            return rest;
        Recordset all = parts.front();
        for (size_t p = 1; p < parts.size(); ++p)
            EXPECT_TRUE(all.appendRows(parts[p]).ok());
        EXPECT_TRUE(all.appendRows(rest).ok());
        return all;
    }
    std::vector<Recordset> parts;

private:
    qint64 m_bytes;
    int m_refuseAt;
};

} // namespace

// A client read may hand its rows on in parts as it reads them: the parts and the rest are the rows
// a read in one piece answers, whatever the parts' size, with Nulls before a column's first value and
// kinds that change from part to part; a column whose type comes from its values is never split.
TEST(Connection, AReadInPartsAnswersWhatAReadInOnePieceDoes)
{
    auto c = openMemory();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
                    "CREATE TABLE T (F_ID INTEGER PRIMARY KEY, F_NAME VARCHAR(40), F_WHEN DATETIME, F_MONEY MONEY, "
                    "F_FLAG BIT, F_SMALL SMALLINT, F_RATE FLOAT, F_NOTE TEXT);"
                    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
                    "INSERT INTO T SELECT x, CASE WHEN x > 700 THEN printf('name %d ü', x) END, "
                    "CASE WHEN x % 5 <> 0 THEN printf('2024-%02d-%02d 10:30:00', x % 12 + 1, x % 28 + 1) END, "
                    "CASE WHEN x % 7 <> 0 THEN x * 1.25 END, x % 2, x % 300, CASE WHEN x > 1500 THEN x / 3.0 END, "
                    "CASE WHEN x % 400 = 0 THEN 12 WHEN x % 3 = 0 THEN '' ELSE substr('long note text', 1, x % 14) END "
                    "FROM n;"))
                    .ok());
    const db::ReadPolicy policy;
    const QString select = QStringLiteral("SELECT * FROM T ORDER BY F_ID");
    auto whole = c->query(select);
    ASSERT_TRUE(whole.ok()) << whole.error().description.toStdString();
    ASSERT_EQ(whole.value().recordCount(), 2000);
    struct Case {
        qint64 partBytes;
        bool split;
    };
    for (const Case k : {Case{1, true}, Case{333, true}, Case{5'000, true}, Case{1'000'000'000, false}}) {
        KeptParts parts(k.partBytes);
        auto rest = c->queryReadOnly(select, policy, {}, &parts);
        ASSERT_TRUE(rest.ok()) << rest.error().description.toStdString();
        EXPECT_EQ(!parts.parts.empty(), k.split) << k.partBytes;
        EXPECT_EQ(parts.joined(rest.value()), whole.value()) << k.partBytes;
    }
    // The same statement read whole afterwards holds all of its rows again.
    auto again = c->query(select);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), whole.value());

    KeptParts untyped(1);
    auto computed = c->queryReadOnly(QStringLiteral("SELECT F_ID, F_ID * 2 FROM T"), policy, {}, &untyped);
    ASSERT_TRUE(computed.ok());
    EXPECT_TRUE(untyped.parts.empty());
    EXPECT_EQ(computed.value().recordCount(), 2000);

    // A part refused, or an answer past its limit after parts went, ends the read with the reason.
    KeptParts refusing(1000, 2);
    auto refused = c->queryReadOnly(select, policy, {}, &refusing);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().description.contains(QStringLiteral("went away")));
    EXPECT_EQ(refusing.parts.size(), 2u);
    c->setAnswerLimit(60'000);
    KeptParts limited(2'000);
    auto tooLarge = c->queryReadOnly(select, policy, {}, &limited);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_TRUE(tooLarge.error().description.contains(QStringLiteral("limit")));
    EXPECT_FALSE(limited.parts.empty());
}
