// The rows one write chose, named by their key values: the condition's text for single and composite
// keys, NULL keys and values that have no literal; and on both back-ends, the rows a condition chose
// and a client insert wrote are exactly the rows the server's own statements then reach.
#include "backends.h"
#include "rowkeys.h"

#include "db/dialectstatements.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::datahost;

namespace {

// Checks the text that keyCondition makes from a set of key rows, then puts that text to work in
// real statements. The first test needs no database: rowsOf builds the rows in memory and the
// result is compared letter for letter. The typed tests run on each back-end, where rowKeyOf finds
// a table's key columns, and chosen or a client insert supplies the key values. The resulting
// condition goes into a DELETE or UPDATE. The F_N values or a row count then show which rows it
// reached.
Recordset rowsOf(const QStringList &names, const QList<QList<Variant>> &rows)
{
    // Each field takes the type of its first value that is not Null.
    QList<FieldInfo> fields;
    for (int c = 0; c < names.size(); ++c) {
        // Long stands when a column has no value to judge by, as in the "no rows" case.
        VarType type = VarType::Long;
        for (const QList<Variant> &row : rows) {
            if (!row.at(c).isMissing()) {
                type = row.at(c).type();
                break;
            }
        }
        fields.append(FieldInfo{names.at(c), type, 0, true});
    }
    Recordset set(fields);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    for (const QList<Variant> &row : rows)
        EXPECT_TRUE(set.appendRow(row).ok());
    return set;
}

} // namespace

TEST(RowKeys, TheConditionNamesExactlyTheKeysGiven)
{
    const RowKey single{QStringLiteral("T"), {QStringLiteral("F_ID")}};
    // Values are matched to key columns by position, not by name: the "two columns" rows call
    // their fields A and B, yet the text says F_UID and F_NAME.
    const RowKey pair{QStringLiteral("T"), {QStringLiteral("F_UID"), QStringLiteral("F_NAME")}};
    const QString oneId = QStringLiteral("F_ID");
    struct Case {
        const char *what;
        RowKey key;
        Recordset rows;
        const char *expected; // empty: refused
    };
    // No rows must give a condition that is false for every row, not blank text. SQL's IN does not
    // match NULL, so a NULL key needs its own IS NULL term. 5e12 is whole and is written out in
    // digits, while 1.5 is refused. The last case has one field for a key of two columns.
    const Case cases[] = {
        {"no rows", single, rowsOf({oneId}, {}), "( 1 = 0 )"},
        {"numbers", single, rowsOf({oneId}, {{Variant::fromLong(3)}, {Variant::fromLong(-4)}}), "( T.F_ID IN ( 3, -4 ) )"},
        {"texts are quoted", single, rowsOf({oneId}, {{Variant::fromString(QStringLiteral("a'b"))}}),
         "( T.F_ID IN ( 'a''b' ) )"},
        {"a NULL key", single, rowsOf({oneId}, {{Variant::null()}, {Variant::fromLong(1)}}),
         "( T.F_ID IN ( 1 ) OR T.F_ID IS NULL )"},
        {"a 64-bit key read as a double", single, rowsOf({oneId}, {{Variant::fromDouble(5e12)}}),
         "( T.F_ID IN ( 5000000000000 ) )"},
        {"a fraction", single, rowsOf({oneId}, {{Variant::fromDouble(1.5)}}), ""},
        {"a date", single, rowsOf({oneId}, {{Variant::fromDate(1000.0)}}), ""},
        {"two columns", pair,
         rowsOf({QStringLiteral("A"), QStringLiteral("B")},
                {{Variant::fromLong(5), Variant::fromString(QStringLiteral("x"))}, {Variant::fromLong(6), Variant::null()}}),
         "( ( T.F_UID = 5 AND T.F_NAME = 'x' ) OR ( T.F_UID = 6 AND T.F_NAME IS NULL ) )"},
        {"rows without their key", pair, rowsOf({oneId}, {{Variant::fromLong(1)}}), ""},
    };
    for (const Case &k : cases) {
        auto condition = keyCondition(k.key, k.rows);
        // The message calls value() only if the expectation fails, which is just when a value
        // exists.
        if (QByteArray(k.expected).isEmpty()) {
            EXPECT_FALSE(condition.ok()) << k.what << ": " << condition.value().toStdString();
            continue;
        }
        ASSERT_TRUE(condition.ok()) << k.what << ": " << condition.error().description.toStdString();
        EXPECT_EQ(condition.value(), QString::fromLatin1(k.expected)) << k.what;
    }
}

namespace {

// The helpers are static and take the database as an argument, so the fixture holds no state; the
// tests see the back-end as TypeParam.
template<class B>
class RowKeysOn : public ::testing::Test
{
protected:
    // The SQL goes to execute as it stands, without DialectStatements, so its text must suit both
    // back-ends.
    static void run(db::Database &db, const QString &sql)
    {
        auto r = db.execute(sql);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.error().description.toStdString();
    }
    static void makeTables(db::Database &db)
    {
        run(db, QStringLiteral("CREATE TABLE ONEKEY (F_ID VARCHAR(36) NOT NULL PRIMARY KEY, F_N INT)"));
        run(db, QStringLiteral("CREATE TABLE TWOKEYS (F_UID INT NOT NULL, F_NAME VARCHAR(20) NOT NULL, F_N INT, "
                               "PRIMARY KEY (F_UID, F_NAME))"));
        run(db, QStringLiteral("CREATE TABLE NOKEY (F_N INT)"));
        for (int i = 1; i <= 6; ++i) {
            // The doubled quote stores k'1, k'2 and so on, so a condition on this table works only
            // if the quote in the key is escaped again.
            run(db, QStringLiteral("INSERT INTO ONEKEY VALUES ('k''%1', %1)").arg(i));
            // F_UID is 1 for odd rows and 0 for even ones, so it repeats, and a row is told apart
            // only by both key columns together.
            run(db, QStringLiteral("INSERT INTO TWOKEYS VALUES (%1, 'n%2', %3)").arg(i % 2).arg(i).arg(i));
            run(db, QStringLiteral("INSERT INTO NOKEY VALUES (%1)").arg(i));
        }
    }
    // The key values of the rows of `table` that meet `condition`, read in the dialect.
    static Result<QString> chosen(db::Database &db, const RowKey &key, const QString &condition)
    {
        // The columns are selected in the key's order, since keyCondition pairs them by position.
        QStringList columns;
        for (const QString &column : key.columns)
            columns << key.table + u'.' + column;
        auto rows = db::DialectStatements::query(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                                         + QStringLiteral(" FROM ") + key.table + QStringLiteral(" WHERE ")
                                                         + condition);
        if (!rows.ok())
            return rows.error();
        return keyCondition(key, rows.value());
    }
    static QString remaining(db::Database &db, const QString &table)
    {
        auto rows = db.query(QStringLiteral("SELECT F_N FROM ") + table + QStringLiteral(" ORDER BY F_N"));
        EXPECT_TRUE(rows.ok());
        QStringList values;
        // A failed EXPECT does not stop the function, so the loop tests rows.ok() again before
        // reading value(); a failed query gives an empty text.
        for (int r = 0; rows.ok() && r < rows.value().recordCount(); ++r)
            values << rows.value().value(r, 0).displayText();
        return values.join(u',');
    }
};

TYPED_TEST_SUITE(RowKeysOn, qv::testing::Backends, qv::testing::BackendNames);

} // namespace

TYPED_TEST(RowKeysOn, ChosenRowsAreReachedByTheServersStatementsAndTheDialect)
{
    QV_OPEN_BACKEND(db, TypeParam);
    // The test body belongs to a template derived from the fixture, so inherited names need this->
    // to be found.
    this->makeTables(*db);
    // The lower-case name must find the table too, and the column must still come back as F_ID.
    auto one = rowKeyOf(*db, QStringLiteral("onekey"));
    ASSERT_TRUE(one.ok()) << one.error().description.toStdString();
    EXPECT_EQ(one.value().columns, QStringList{QStringLiteral("F_ID")});
    auto two = rowKeyOf(*db, QStringLiteral("TWOKEYS"));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(two.value().columns, (QStringList{QStringLiteral("F_UID"), QStringLiteral("F_NAME")}));

    // The server's own statement (the back-end's SQL) and a dialect statement reach the same rows.
    auto firstTwo = this->chosen(*db, one.value(), QStringLiteral("F_N <= 2"));
    ASSERT_TRUE(firstTwo.ok()) << firstTwo.error().description.toStdString();
    // The condition qualifies columns with the table's name, so the statement must not give the
    // table an alias.
    this->run(*db, QStringLiteral("DELETE FROM ONEKEY WHERE ") + firstTwo.value());
    EXPECT_EQ(this->remaining(*db, QStringLiteral("ONEKEY")), QStringLiteral("3,4,5,6"));
    // Rows 1, 3 and 5 have F_UID 1 and F_N > 1 drops the first, so two rows go and 1,2,4,6 stay.
    auto odd = this->chosen(*db, two.value(), QStringLiteral("F_UID = 1 AND F_N > 1"));
    ASSERT_TRUE(odd.ok()) << odd.error().description.toStdString();
    auto dialect = db::DialectStatements::execute(*db, QStringLiteral("DELETE FROM TWOKEYS WHERE ") + odd.value());
    ASSERT_TRUE(dialect.ok()) << dialect.error().description.toStdString();
    EXPECT_EQ(dialect.value(), 2);
    EXPECT_EQ(this->remaining(*db, QStringLiteral("TWOKEYS")), QStringLiteral("1,2,4,6"));
    // No row has F_N above 100; the condition must still be valid SQL, and the DELETE must leave
    // the table as it was.
    auto none = this->chosen(*db, two.value(), QStringLiteral("F_N > 100"));
    ASSERT_TRUE(none.ok());
    this->run(*db, QStringLiteral("DELETE FROM TWOKEYS WHERE ") + none.value());
    EXPECT_EQ(this->remaining(*db, QStringLiteral("TWOKEYS")), QStringLiteral("1,2,4,6"));

    // A table without a key: SQLite names its rows by rowid; PostgreSQL has no stable name for them.
    auto keyless = rowKeyOf(*db, QStringLiteral("NOKEY"));
    if constexpr (TypeParam::kind == db::Backend::Sqlite) {
        ASSERT_TRUE(keyless.ok());
        auto last = this->chosen(*db, keyless.value(), QStringLiteral("F_N = 6"));
        ASSERT_TRUE(last.ok()) << last.error().description.toStdString();
        this->run(*db, QStringLiteral("DELETE FROM NOKEY WHERE ") + last.value());
        EXPECT_EQ(this->remaining(*db, QStringLiteral("NOKEY")), QStringLiteral("1,2,3,4,5"));
    } else {
        ASSERT_FALSE(keyless.ok());
        EXPECT_TRUE(keyless.error().description.contains(QStringLiteral("no primary key")));
    }
}

TYPED_TEST(RowKeysOn, AClientInsertIsNamedByTheKeyItGot)
{
    QV_OPEN_BACKEND(db, TypeParam);
    this->makeTables(*db);
    const db::ReadPolicy none;
    for (const char *table : {"ONEKEY", "TWOKEYS"}) {
        auto key = rowKeyOf(*db, QString::fromLatin1(table));
        ASSERT_TRUE(key.ok());
        // Neither 'new' nor (1, 'n9') is among the keys makeTables wrote, so the inserts do not
        // collide.
        const QString insert = QString::fromLatin1(table) == QStringLiteral("ONEKEY")
                                   ? QStringLiteral("INSERT INTO ONEKEY (F_ID, F_N) VALUES ('new', 70)")
                                   : QStringLiteral("INSERT INTO TWOKEYS (F_UID, F_NAME, F_N) VALUES (1, 'n9', 70)");
        // Passing the key's columns makes the insert answer with the new row's key values, in the
        // form keyCondition takes.
        auto inserted = db::DialectStatements::insertClient(*db, insert, none, {QString::fromLatin1(table),
                                                                                db::WriteTarget::Action::Insert},
                                                            key.value().columns);
        ASSERT_TRUE(inserted.ok()) << table << ": " << inserted.error().description.toStdString();
        auto condition = keyCondition(key.value(), inserted.value());
        ASSERT_TRUE(condition.ok());
        this->run(*db, QStringLiteral("UPDATE ") + QString::fromLatin1(table) + QStringLiteral(" SET F_N = 71 WHERE ")
                           + condition.value());
        // makeTables writes F_N from 1 to 6, so 71 can come only from this UPDATE. A count of 0
        // means the condition missed the new row, more than 1 that it reached others; -1 makes a
        // missing count fail.
        EXPECT_EQ(db->queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)
                                 + QStringLiteral(" WHERE F_N = 71"))
                      .value()
                      .toLong()
                      .valueOr(-1),
                  1)
            << table;
    }
}
