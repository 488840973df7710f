// Text in the system's dialect on a connection: session statements change the connection, other
// statements are translated and run, and their rows come back with the declared types.
#include "connection.h"
#include "dberrors.h"
#include "dialectstatements.h"

#include "sql/parser.h"
#include "sql/plainliterals.h"
#include "value/datevalue.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::db;

namespace {

// Runs statements in the system's dialect against an in-memory SQLite database and checks the
// outcome through plain queries on the same connection. SetUp rebuilds the two tables for each
// test, so the counts and keys a test expects rest on those few rows alone. The first tests go
// through execute, query and queryReadOnly; the later ones turn to client inserts whose translated
// text is kept in an InsertTexts and used again for rows of the same shape. Those later tests
// mostly store a row twice, once by way of the kept text and once written afresh, and compare what
// SQLite then holds. A kept text has to exist before it can be used, so an ordinary insert of the
// shape comes first there.
class DialectStatementsTest : public ::testing::Test
{
protected:
    // A fatal assertion in here keeps the test body from running, so no test works on half-built
    // tables.
    void SetUp() override
    {
        Connection::Options options;
        options.path = QStringLiteral(":memory:");
        c = std::move(Connection::open(options)).value();
        // Later numbers lean on these rows: TBLNOTE has three, B is the only one without a text,
        // and A and B lie a day apart with B at midnight exactly. In TBLFILE only S has data, and
        // its size of 2 matches its two bytes.
        ASSERT_TRUE(c->executeScript(QStringLiteral(
            "CREATE TABLE TBLNOTE (F_NOTEID VARCHAR(36) PRIMARY KEY, F_DATE DATETIME, F_TEXT VARCHAR(50), F_N INT);"
            "INSERT INTO TBLNOTE VALUES ('A', '2003-03-15 10:00:00', 'first', 1), ('B', '2003-03-16 00:00:00', NULL, 2),"
            " ('C', '2003-04-01 08:00:00', 'third', 3);"
            "CREATE TABLE TBLFILE (F_FILEID VARCHAR(36) PRIMARY KEY, F_FSIZE INT NOT NULL DEFAULT 0, F_FDATA BLOB);"
            "INSERT INTO TBLFILE VALUES ('S', 2, x'0102'), ('D', 0, NULL);")).ok());
    }
    // The value of the result is the number of rows changed. The text is read as UTF-8 and copied
    // into a QString, so a pointer into a temporary is good enough for the call.
    Result<qint64> run(const char *text) { return DialectStatements::execute(*c, QString::fromUtf8(text)); }

    std::unique_ptr<Connection> c;
};

} // namespace

TEST_F(DialectStatementsTest, SessionStatementsChangeTheConnection)
{
    ASSERT_TRUE(run("SET LOCK_TIMEOUT 5000").ok());
    EXPECT_EQ(c->busyTimeout(), 5000);
    // A negative timeout means waiting without limit, which the connection holds as the largest
    // int.
    ASSERT_TRUE(run("SET LOCK_TIMEOUT -1").ok());
    EXPECT_EQ(c->busyTimeout(), std::numeric_limits<int>::max());
    ASSERT_TRUE(run("SET ANSI_NULLS OFF").ok());
    EXPECT_FALSE(c->ansiNulls());
}

TEST_F(DialectStatementsTest, TransactionStatementsCountLikeTheServersTrancount)
{
    ASSERT_TRUE(run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION").ok()); // nothing open: nothing done
    ASSERT_TRUE(run("BEGIN TRANSACTION").ok());
    ASSERT_TRUE(run("DELETE TBLNOTE WHERE F_N = 1").ok());
    // One transaction is open at this point, so the condition holds and the rollback brings back
    // the row deleted just above: the count returns to 0 and the table to three rows.
    ASSERT_TRUE(run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION").ok());
    EXPECT_EQ(c->transactionCount(), 0);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE")).value(), Variant::fromLong(3));
    EXPECT_FALSE(run("COMMIT TRANSACTION").ok()); // without IF it is an error to commit nothing
}

TEST_F(DialectStatementsTest, ProceduresRunThroughExec)
{
    // The first argument is the source and the second the target: D starts with size 0 and no
    // data, and has the size 2 of S afterwards.
    ASSERT_TRUE(run("EXEC spDupilcateFileData 'S', 'D'").ok());
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'D'")).value(), Variant::fromLong(2));
    // A procedure that does not exist comes back as an error with its own number, so a caller can
    // tell it from a statement that failed for another reason.
    auto unknown = run("EXEC spNothing");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().number, db::err::NotFound);
}

TEST_F(DialectStatementsTest, TranslatesAndRunsTheDialect)
{
    // Three things of the dialect meet here: the lock hint, + joining texts, and = NULL matching a
    // missing value. Only B has no text, so one row changes and its text becomes 'xB'; under the
    // standard comparison no row would match.
    auto changed = run("UPDATE TBLNOTE WITH( ROWLOCK ) SET F_TEXT = 'x' + F_NOTEID WHERE F_TEXT = NULL");
    ASSERT_TRUE(changed.ok()) << changed.error().description.toStdString();
    EXPECT_EQ(changed.value(), 1);
    // The literal has the month first and its time equals A's to the second, so >= takes in all
    // three rows. In order of date they are A, B, C, and TOP 2 leaves out C.
    auto rows = DialectStatements::query(
        *c, QStringLiteral("SELECT TOP 2 F_NOTEID, F_DATE, F_TEXT FROM TBLNOTE WHERE F_DATE >= '03/15/2003 10:00:00' "
                           "ORDER BY F_DATE"));
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    ASSERT_EQ(rows.value().recordCount(), 2);
    // SQLite has no date type of its own and holds the column as text; the type reported here
    // comes from the declared DATETIME.
    EXPECT_EQ(rows.value().field(1).type, VarType::Date);
    // Arguments are row, then column: row 1 is B and column 2 is F_TEXT, so this reads what the
    // update above wrote.
    EXPECT_EQ(rows.value().value(1, 2), Variant::fromString(QStringLiteral("xB")));
    EXPECT_EQ(rows.value().value(0, 1),
              Variant::fromDate(dates::fromIsoText(QStringLiteral("2003-03-15 10:00:00")).value()));
    // INSERT without INTO and GETDATE() are both dialect forms. The key D is new to TBLNOTE, which
    // makes four rows of three.
    ASSERT_TRUE(run("INSERT TBLNOTE (F_NOTEID, F_DATE, F_N) VALUES ('D', GETDATE(), 4)").ok());
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE")).value(), Variant::fromLong(4));
}

TEST_F(DialectStatementsTest, UntranslatableTextIsRefusedWithTheTranslatorsReason)
{
    // An unknown function, a text that breaks off, and two statements in one text.
    for (const char *text : {"SELECT NOSUCHFUNCTION(1)", "SELECT * FROM", "DELETE TBLNOTE; DROP TABLE TBLNOTE"}) {
        auto refused = run(text);
        ASSERT_FALSE(refused.ok()) << text;
        EXPECT_FALSE(refused.error().description.isEmpty()) << text;
    }
    // The third text opens with a DELETE that would be valid alone. All three rows are still
    // there, so refusing the second statement also keeps the first from taking effect.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE")).value(), Variant::fromLong(3));
}

TEST_F(DialectStatementsTest, ClientReadsRunUnderThePolicy)
{
    ReadPolicy policy;
    policy.denyColumn(QStringLiteral("TBLNOTE"), QStringLiteral("F_TEXT"));
    // The table stays readable as long as the statement does not name the withheld column; the
    // next read names it and is refused with table and column in the message.
    EXPECT_TRUE(DialectStatements::queryReadOnly(*c, QStringLiteral("SELECT F_NOTEID FROM TBLNOTE"), policy).ok());
    auto denied = DialectStatements::queryReadOnly(*c, QStringLiteral("SELECT F_TEXT FROM TBLNOTE"), policy);
    ASSERT_FALSE(denied.ok());
    EXPECT_EQ(denied.error().description, QStringLiteral("Reading TBLNOTE.F_TEXT is not allowed."));
}

// A statement is written from the catalogue as it reads at that call: a * over a table with a withheld
// column names the others, and a column added between two reads is among them in the second.
TEST_F(DialectStatementsTest, EachReadIsWrittenFromTheSchemaAsItIsThen)
{
    ReadPolicy policy;
    policy.denyColumn(QStringLiteral("TBLNOTE"), QStringLiteral("F_TEXT"));
    const QString text = QStringLiteral("SELECT * FROM TBLNOTE WHERE F_DATE >= '03/16/2003' ORDER BY F_NOTEID");
    auto before = DialectStatements::queryReadOnly(*c, text, policy);
    ASSERT_TRUE(before.ok()) << before.error().description.toStdString();
    // Four columns less the withheld F_TEXT. The two rows are B, whose midnight equals the
    // literal, and C.
    EXPECT_EQ(before.value().fieldCount(), 3);
    EXPECT_EQ(before.value().recordCount(), 2);
    // The new column takes the dates of F_DATE, so a filter on either column finds the same rows.
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLNOTE ADD COLUMN F_LATER DATETIME;"
                                                "UPDATE TBLNOTE SET F_LATER = F_DATE")).ok());
    // The very same text and policy as before: only the table has changed, and the star now gives
    // five columns less one.
    auto after = DialectStatements::queryReadOnly(*c, text, policy);
    ASSERT_TRUE(after.ok()) << after.error().description.toStdString();
    ASSERT_EQ(after.value().fieldCount(), 4);
    EXPECT_EQ(after.value().field(3).name, QStringLiteral("F_LATER"));
    // The new column is known as a date: the literal is compared as one.
    auto later = DialectStatements::queryReadOnly(
        *c, QStringLiteral("SELECT F_NOTEID FROM TBLNOTE WHERE F_LATER >= '03/16/2003' ORDER BY F_NOTEID"), policy);
    ASSERT_TRUE(later.ok()) << later.error().description.toStdString();
    // Compared as plain text, '03/16/2003' sorts before each stored '2003-...', and all three rows
    // would match. Two rows, B and C, show that the literal was turned into a stored date first.
    ASSERT_EQ(later.value().recordCount(), 2);
    EXPECT_EQ(later.value().value(0, 0), Variant::fromString(QStringLiteral("B")));
}

// The values of a statement travel as parameters, so the same statement with other values is
// prepared once, for the server's own statements and for client writes alike.
TEST_F(DialectStatementsTest, StatementsWithOtherValuesArePreparedOnce)
{
    // Statements run earlier on the connection may have counted hits too, so only the difference
    // from this point is compared.
    const qint64 start = c->statementCache().hits();
    for (int i = 0; i < 3; ++i) {
        // Both the text and the date change with i, from 'v1' and 04/01/2003 to 'v3' and
        // 04/03/2003. Had either value stayed in the statement's text, each round would have been
        // a new statement.
        auto changed = run(QStringLiteral("UPDATE TBLNOTE SET F_TEXT = 'v%1', F_DATE = '04/0%1/2003' WHERE F_NOTEID = 'A'")
                               .arg(i + 1)
                               .toUtf8()
                               .constData());
        ASSERT_TRUE(changed.ok()) << changed.error().description.toStdString();
    }
    // The first of three runs prepares the statement and the other two find it: 2 hits.
    EXPECT_EQ(c->statementCache().hits() - start, 2);

    const ReadPolicy policy;
    const WriteTarget target{QStringLiteral("TBLNOTE"), WriteTarget::Action::Insert};
    const qint64 before = c->statementCache().hits();
    // The same count for inserts given as client text. Each key is written into the list twice,
    // the second time after a doubled quote that must come back as a single one.
    for (const char *id : {"E", "F", "G"}) {
        auto inserted = DialectStatements::executeClient(
            *c, QStringLiteral("INSERT TBLNOTE (F_NOTEID, F_TEXT, F_N) VALUES ('%1', 'it''s %1', 7)").arg(QLatin1String(id)),
            policy, target);
        ASSERT_TRUE(inserted.ok()) << inserted.error().description.toStdString();
    }
    EXPECT_EQ(c->statementCache().hits() - before, 2);
    auto rows = DialectStatements::query(*c, QStringLiteral("SELECT F_NOTEID, F_TEXT, F_DATE FROM TBLNOTE WHERE F_N = 7 OR "
                                                            "F_NOTEID = 'A' ORDER BY F_NOTEID"));
    ASSERT_TRUE(rows.ok());
    // A, which holds the last round's values, and the three new rows with F_N 7. Ordered by key, A
    // is row 0 and G is row 3.
    ASSERT_EQ(rows.value().recordCount(), 4);
    EXPECT_EQ(rows.value().value(0, 1), Variant::fromString(QStringLiteral("v3")));
    EXPECT_EQ(rows.value().value(0, 2), Variant::fromDate(dates::fromIsoText(QStringLiteral("2003-04-03 00:00:00")).value()));
    EXPECT_EQ(rows.value().value(3, 1), Variant::fromString(QStringLiteral("it's G")));
}

namespace {

// The stored kind and value of each written column of a row, as SQLite holds them.
QString storedRow(Connection &c, const QString &key)
{
    // typeof tells the number 5 from the text '5', and a NULL ("null:") from an empty text
    // ("text:"). IFNULL is needed because joining anything with NULL gives NULL, which would lose
    // the whole line.
    auto rows = c.query(QStringLiteral("SELECT typeof(F_DATE) || ':' || IFNULL(F_DATE, '') || '|' || typeof(F_TEXT) || ':' "
                                       "|| IFNULL(F_TEXT, '') || '|' || typeof(F_N) || ':' || IFNULL(F_N, '') FROM TBLNOTE "
                                       "WHERE F_NOTEID = ?1"),
                        {Variant::fromString(key)});
    // A failed query and a missing key read alike, so callers make sure an insert succeeded before
    // comparing its row with another.
    if (!rows.ok() || rows.value().recordCount() != 1)
        return QStringLiteral("(no row)");
    return rows.value().value(0, 0).toString().valueOr(QString());
}

// Builds an insert of four columns and runs it from its parsed tree. values is SQL text for
// F_DATE, F_TEXT and F_N in that order, quotes included. With texts given, the written text may be
// kept there and used again; with null, the statement is written afresh, which gives the tests
// their yardstick.
Result<qint64> insertRow(Connection &c, const QString &key, const QString &values, InsertTexts *texts)
{
    auto statement = sql::Parser::statement(
        QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_DATE, F_TEXT, F_N) VALUES ('%1', %2)").arg(key, values));
    if (!statement.ok())
        return layerError(db::err::BadArgument, statement.error().text());
    return DialectStatements::executeClient(c, statement.value(), ReadPolicy(), {QStringLiteral("TBLNOTE"), WriteTarget::Action::Insert},
                                            nullptr, texts);
}

} // namespace

TEST_F(DialectStatementsTest, InsertTextsKeptByShapeStoreWhatAFreshTextStores)
{
    // Two value lists of the same form, and whether that form is one whose text is kept.
    struct Case {
        const char *first;
        const char *second;
        bool kept;
    };
    // Quoted texts, NULLs and unsigned whole numbers are kept, up to the 15 digits tried here. A
    // decimal, a sign, a 16-digit number or an expression is not, yet the row must still be stored
    // correctly.
    const Case cases[] = {
        {"'03/15/2003 10:00:00', 'a', 5", "'2004-04-01', 'it''s b', 123456789012345", true},
        {"'', NULL, 7", "'   ', NULL, 0", true},
        {"NULL, 'x', 007", "NULL, 'y', 000000000000009", true},
        {"NULL, NULL, NULL", "NULL, NULL, NULL", true},
        {"NULL, 'x', '12'", "NULL, N'y', 'twelve'", true},
        {"NULL, 'x', 1.5", "NULL, 'y', 2.5", false},
        {"NULL, 'x', -3", "NULL, 'y', -4", false},
        {"NULL, 'x', 1234567890123456", "NULL, 'y', 1234567890123457", false},
        {"NULL, 'a' + 'b', 2", "NULL, 'c' + 'd', 3", false},
    };
    int n = 0;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.first);
        // New for each case, so that the size checked at the end counts this case's shape only.
        InsertTexts texts;
        const QString tag = QString::number(++n);
        int row = 0;
        // The first list writes the text, the second uses it with other values, and the first
        // again shows that nothing of the second stays behind.
        for (const char *values : {each.first, each.second, each.first}) {
            // The row number is raised in the first initialiser and read in the second, which runs
            // after it, so both keys end in the same number: K1-2 and F1-2 are the second list of
            // the first case.
            const QString viaKept = QStringLiteral("K%1-%2").arg(tag).arg(++row), fresh = QStringLiteral("F%1-%2").arg(tag).arg(row);
            auto kept = insertRow(*c, viaKept, QString::fromUtf8(values), &texts);
            ASSERT_TRUE(kept.ok()) << kept.error().description.toStdString();
            ASSERT_TRUE(insertRow(*c, fresh, QString::fromUtf8(values), nullptr).ok());
            EXPECT_EQ(storedRow(*c, viaKept), storedRow(*c, fresh));
        }
        // Three inserts of one shape leave a single entry, not three; a shape that cannot be kept
        // leaves none.
        EXPECT_EQ(texts.size(), each.kept ? 1 : 0);
    }
    // The numbers go in as numbers, dates as stored dates, an empty date as the dialect's first day.
    EXPECT_EQ(storedRow(*c, QStringLiteral("K1-2")), QStringLiteral("text:2004-04-01 00:00:00|text:it's b|integer:123456789012345"));
    // Blanks count as an empty date too: this list gives '   ' for F_DATE.
    EXPECT_EQ(storedRow(*c, QStringLiteral("K2-2")), QStringLiteral("text:1900-01-01 00:00:00|null:|integer:0"));
}

TEST_F(DialectStatementsTest, AKeptInsertTextFollowsTheTableAndRefusesWhatAFreshTextRefuses)
{
    InsertTexts texts;
    // F_TEXT is still a text column here, so something that looks like a date is stored just as it
    // was typed.
    ASSERT_TRUE(insertRow(*c, QStringLiteral("S1"), QStringLiteral("NULL, '03/15/2003', 1"), &texts).ok());
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(storedRow(*c, QStringLiteral("S1")), QStringLiteral("null:|text:03/15/2003|integer:1"));

    // A value that is no date is refused in a date column with the writer's own reason.
    ASSERT_TRUE(insertRow(*c, QStringLiteral("S0"), QStringLiteral("'03/15/2003', 'x', 1"), &texts).ok());
    // The insert before this one kept the shape with a valid date, so the bad value, with 13 as
    // its month, meets a text already written. It must fail exactly as the freshly written
    // statement does, in number and in description.
    auto keptBad = insertRow(*c, QStringLiteral("S2"), QStringLiteral("'13/45/2003', 'x', 1"), &texts);
    auto freshBad = insertRow(*c, QStringLiteral("S3"), QStringLiteral("'13/45/2003', 'x', 1"), nullptr);
    ASSERT_FALSE(keptBad.ok());
    ASSERT_FALSE(freshBad.ok());
    EXPECT_EQ(keptBad.error().number, freshBad.error().number);
    EXPECT_EQ(keptBad.error().description, freshBad.error().description);

    // The text column becomes a date column: the same shape now writes its text as a date.
    ASSERT_TRUE(c->executeScript(QStringLiteral("DROP TABLE TBLNOTE; CREATE TABLE TBLNOTE (F_NOTEID VARCHAR(36) PRIMARY KEY, "
                                                "F_DATE DATETIME, F_TEXT DATETIME, F_N INT);"))
                    .ok());
    // The same shape and values as S1, through the same InsertTexts. Using S1's text unchanged
    // would store '03/15/2003' as it stands; the stored date shows that the table's new
    // declaration was followed.
    ASSERT_TRUE(insertRow(*c, QStringLiteral("S4"), QStringLiteral("NULL, '03/15/2003', 1"), &texts).ok());
    EXPECT_EQ(storedRow(*c, QStringLiteral("S4")), QStringLiteral("null:|text:2003-03-15 00:00:00|integer:1"));
}

TEST_F(DialectStatementsTest, AKeptInsertWithoutItsTreeStoresWhatTheTreeStores)
{
    // A row of literals as the guard gives it (its column names and value trees), run without a
    // statement: nothing before its shape's text is kept, then the same row as the tree would store.
    InsertTexts texts;
    const QStringList columns{QStringLiteral("F_NOTEID"), QStringLiteral("F_DATE"), QStringLiteral("F_TEXT"), QStringLiteral("F_N")};
    const WriteTarget target{QStringLiteral("TBLNOTE"), WriteTarget::Action::Insert};
    // Parses the key and the values into the trees the call takes. The check is an EXPECT because
    // an ASSERT returns without a value and cannot stand in a lambda that returns one.
    const auto row = [](const QString &key, const char *values) {
        auto items = sql::Parser::expressionList(QStringLiteral("'%1', %2").arg(key, QString::fromUtf8(values)), {});
        EXPECT_TRUE(items.ok());
        return std::move(items).value();
    };
    // An empty return means the row was not handled and is left to the caller; it is not an error.
    // Here the shape has no text yet.
    EXPECT_FALSE(DialectStatements::executeKeptInsert(*c, QStringLiteral("TBLNOTE"), columns, row(QStringLiteral("T0"), "'03/15/2003', 'a', 5"),
                                                      ReadPolicy(), target, texts));
    // Goes through the tree, and so keeps the text that the calls below depend on.
    ASSERT_TRUE(insertRow(*c, QStringLiteral("T1"), QStringLiteral("'03/15/2003', 'a', 5"), &texts).ok());
    const char *const cases[] = {"'2004-04-01 10:11:12', 'it''s b', 123456789012345", "'', 'x', 0"};
    int n = 1;
    for (const char *values : cases) {
        const QString kept = QStringLiteral("T%1").arg(++n), tree = QStringLiteral("U%1").arg(n);
        auto done = DialectStatements::executeKeptInsert(*c, QStringLiteral("TBLNOTE"), columns, row(kept, values), ReadPolicy(), target, texts);
        // Two questions in one: whether the kept text took the row at all, and whether the insert
        // then succeeded.
        ASSERT_TRUE(done && done->ok()) << values;
        ASSERT_TRUE(insertRow(*c, tree, QString::fromUtf8(values), nullptr).ok());
        EXPECT_EQ(storedRow(*c, kept), storedRow(*c, tree)) << values;
    }
    // Another shape (a NULL), a value that is no date, an unlisted column count: left to the tree.
    EXPECT_FALSE(DialectStatements::executeKeptInsert(*c, QStringLiteral("TBLNOTE"), columns, row(QStringLiteral("T8"), "NULL, 'a', 5"),
                                                      ReadPolicy(), target, texts));
    // The shape fits, since the date is a quoted text like the others, but its value cannot be
    // converted. The row is handed back instead of failing, and the check at the end shows that
    // nothing was stored for it.
    EXPECT_FALSE(DialectStatements::executeKeptInsert(*c, QStringLiteral("TBLNOTE"), columns, row(QStringLiteral("T9"), "'13/45/2003', 'a', 5"),
                                                      ReadPolicy(), target, texts));
    // Three columns with three values agree with each other but not with the four of the kept
    // shape.
    EXPECT_FALSE(DialectStatements::executeKeptInsert(*c, QStringLiteral("TBLNOTE"), columns.mid(0, 3), row(QStringLiteral("T10"), "'a', 5"),
                                                      ReadPolicy(), target, texts));
    EXPECT_EQ(storedRow(*c, QStringLiteral("T9")), QStringLiteral("(no row)"));
}

TEST_F(DialectStatementsTest, AKeptRowBoundWhereItsLiteralsLieStoresWhatTheTreeStores)
{
    // The client's value list read where it lies and bound without a Variant a value, through the
    // connection's own binding and through the one every back-end has: the rows the tree stores.
    InsertTexts texts;
    const QString table = QStringLiteral("TBLNOTE");
    const QStringList columns{QStringLiteral("F_NOTEID"), QStringLiteral("F_DATE"), QStringLiteral("F_TEXT"), QStringLiteral("F_N")};
    const WriteTarget target{table, WriteTarget::Action::Insert};
    const SchemaCatalogue::OneReading reading(c->catalogue());
    // The table's columns as they are now, handed to each keptRow call so that a kept text can be
    // checked against them.
    const auto against = c->catalogue().columns(table);
    ASSERT_TRUE(against.ok());
    // Collects the literals as the reader meets them; returning true lets it go on to the next.
    const auto literalsOf = [](const QString &text) {
        std::vector<sql::PlainLiteral> out;
        EXPECT_TRUE(sql::readPlainLiterals(text, [&out](const sql::PlainLiteral &l) {
            out.push_back(l);
            return true;
        }));
        return out;
    };
    // The vector of literals ends with this call while row is used after it, so only the text
    // behind the literals has to outlive the row.
    const auto keptRow = [&](const QString &text, KeptRow &row) {
        const auto literals = literalsOf(text);
        return DialectStatements::keptRow(*c, table, columns, literals, against.value(), texts, row);
    };
    {
        KeptRow row;
        EXPECT_FALSE(keptRow(QStringLiteral("'V0', '03/15/2003', 'a', 5"), row)); // nothing of its shape kept yet
    }
    ASSERT_TRUE(insertRow(*c, QStringLiteral("V1"), QStringLiteral("'03/15/2003', 'a', 5"), &texts).ok());
    // A long text before short ones: nothing of one row's bound bytes is left in the next.
    const QString cases[] = {
        QStringLiteral("'2004-04-01 10:11:12', '%1', 123456789012345").arg(QString(48, u'x')),
        QStringLiteral("'', 'it''s ''b''', 0"),
        QStringLiteral("'   ', '', 2147483648"),
        QStringLiteral("'03/16/2003', N'上海 O''Brien Zoë', 7"),
        QStringLiteral("'2003-03-17', 'x'');DROP TABLE TBLNOTE;--', 8"),
    };
    int n = 1;
    for (const QString &values : cases) {
        for (const bool ownBinding : {true, false}) {
            // The number rises for each binding, so every case takes two keys: the second case is
            // V4 through the connection's own binding and V5 through the general one.
            const QString kept = QStringLiteral("V%1").arg(++n), tree = QStringLiteral("W%1").arg(n);
            // The row's values are views of the list's text, which lives as long as they are used.
            const QString list = QStringLiteral("'%1', %2").arg(kept, values);
            KeptRow row;
            ASSERT_TRUE(keptRow(list, row)) << values.toStdString();
            // Naming Database in the second call goes past the connection's override and runs the
            // base version, with the same text and parameters.
            auto done = ownBinding ? c->executeClientViews(row.sql(), ReadPolicy(), target, row.parameters())
                                   : c->Database::executeClientViews(row.sql(), ReadPolicy(), target, row.parameters());
            ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
            ASSERT_TRUE(insertRow(*c, tree, values, nullptr).ok());
            EXPECT_EQ(storedRow(*c, kept), storedRow(*c, tree)) << values.toStdString();
        }
    }
    EXPECT_EQ(storedRow(*c, QStringLiteral("V4")), QStringLiteral("text:1900-01-01 00:00:00|text:it's 'b'|integer:0"));
    // An empty text remains a text and does not turn into NULL, and the number is kept whole.
    EXPECT_EQ(storedRow(*c, QStringLiteral("V6")), QStringLiteral("text:1900-01-01 00:00:00|text:|integer:2147483648"));
    EXPECT_EQ(storedRow(*c, QStringLiteral("V8")), QStringLiteral("text:2003-03-16 00:00:00|text:上海 O'Brien Zoë|integer:7"));
    EXPECT_EQ(storedRow(*c, QStringLiteral("V10")),
              QStringLiteral("text:2003-03-17 00:00:00|text:x');DROP TABLE TBLNOTE;--|integer:8"));
    // Another shape (a NULL), a value that is no date, a number too long to bind, another column
    // count, changed columns: left to the tree.
    const char *const refused[] = {"'R1', NULL, 'a', 5", "'R2', '13/45/2003', 'a', 5", "'R3', '03/15/2003', 'a', 1234567890123456"};
    // keptRow only prepares a row and runs nothing, so these keys never reach the table.
    for (const char *values : refused) {
        KeptRow row;
        EXPECT_FALSE(keptRow(QString::fromUtf8(values), row)) << values;
    }
    KeptRow row;
    // Held in a named variable because the literals read from it point into its text.
    const QString threeValues = QStringLiteral("'R4', '03/15/2003', 'a'");
    const auto three = literalsOf(threeValues);
    EXPECT_FALSE(DialectStatements::keptRow(*c, table, columns.mid(0, 3), three, against.value(), texts, row));
    const QString fourValues = QStringLiteral("'R5', '03/15/2003', 'a', 5");
    const auto four = literalsOf(fourValues);
    // One more column than the text was written for stands for a table changed since; the values
    // alone would have fitted.
    EXPECT_FALSE(DialectStatements::keptRow(*c, table, columns, four, QList<ColumnInfo>(against.value()) << ColumnInfo{}, texts, row));
}

TEST_F(DialectStatementsTest, InsertShapesOfTheSameKindsInTurnKeepTheirOwnTexts)
{
    // Two shapes whose values are of the same kinds, into other columns, one after the other.
    InsertTexts texts;
    // Each list is a key and one quoted text, so the column names are all that tells the two
    // shapes apart.
    const char *const shapes[][2] = {
        {"F_NOTEID, F_TEXT", "'03/15/2003'"},
        {"F_NOTEID, F_DATE", "'03/15/2003'"},
        {"F_NOTEID, F_TEXT", "'plain'"},
        {"F_NOTEID, F_DATE", "'2004-04-01'"},
    };
    // The first round writes each text once and already uses it again for the third and fourth
    // entries; in the second round both are there from the start.
    for (int round = 0; round < 2; ++round) {
        int n = 0;
        for (const auto &shape : shapes) {
            const QString kept = QStringLiteral("A%1-%2").arg(round).arg(++n), fresh = QStringLiteral("B%1-%2").arg(round).arg(n);
            // Runs the same insert with and without the kept texts, under two keys because
            // F_NOTEID is the primary key. The second pair spells out its type, since a bare
            // nullptr would give it another type than the first and the list could not be formed.
            for (const auto &[key, cache] : {std::pair{kept, &texts}, std::pair<QString, InsertTexts *>{fresh, nullptr}}) {
                auto statement = sql::Parser::statement(QStringLiteral("INSERT INTO TBLNOTE (%1) VALUES ('%2', %3)")
                                                            .arg(QString::fromUtf8(shape[0]), key, QString::fromUtf8(shape[1])));
                ASSERT_TRUE(statement.ok());
                auto done = DialectStatements::executeClient(*c, statement.value(), ReadPolicy(),
                                                             {QStringLiteral("TBLNOTE"), WriteTarget::Action::Insert}, nullptr, cache);
                ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
            }
            EXPECT_EQ(storedRow(*c, kept), storedRow(*c, fresh)) << shape[0];
        }
    }
    // Eight inserts through the kept texts, but only two different column lists.
    EXPECT_EQ(texts.size(), 2);
    // Second round, fourth entry. With the other shape's text the value would have landed in
    // F_TEXT as typed; columns the insert does not list stay NULL.
    EXPECT_EQ(storedRow(*c, QStringLiteral("A1-4")), QStringLiteral("text:2004-04-01 00:00:00|null:|null:"));
}
