// What every db::Database does, on both back-ends: statements with parameters and their counts,
// transactions (levels, the scoped guard with its savepoints, a transaction ended underneath its
// owner), the command time-out, the answer limit, and the statements that carry client text: reads
// that change nothing, inserts that answer their rows' keys, and a SELECT * over a table with a
// withheld column. What only one back-end has (SQLite's authorizer, files and pragmas; PostgreSQL's
// logins, roles and statement cache) is tested beside that back-end.
#include "backends.h"

#include "db/dberrors.h"
#include "db/dialectstatements.h"
#include "db/filedata.h"
#include "db/storedprocedures.h"
#include "db/transaction.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::db::Transaction;

namespace {

// The fixture of the tests below, instantiated once for each back-end type. It holds no
// connection: a test opens its own and passes it to these static helpers. The fixture is a
// template, so its members are dependent names and a test body must reach them through this->, or
// the name does not resolve.
template<class B>
class BackendTest : public ::testing::Test
{
protected:
    // Runs a statement that is expected to succeed, with its text in the failure message.
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper alone: the
    // calling test goes on with its next line.
    static void run(db::Database &db, const QString &sql, const QList<Variant> &parameters = {})
    {
        auto r = db.execute(sql, parameters);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.error().description.toStdString();
    }
    // Counts a table's rows, and answers -1 when the value does not convert to a whole number. No
    // COUNT gives -1, so such a case fails the caller's comparison instead of passing for an empty
    // table.
    static qint32 count(db::Database &db, const QString &table = QStringLiteral("T"))
    {
        return db.queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).value().toLong().valueOr(-1);
    }
    // Adds one row to T without naming columns, so it suits the tests whose T has N as its single
    // column. The value goes in as a parameter, and the row joins whatever transaction the
    // connection has open.
    static void insert(db::Database &db, int n)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (?1)"), {Variant::fromLong(n)}).ok());
    }
    // Reads a cell as display text, so that a numeric key and a string key can be joined into one
    // expected string.
    static QString text(const Recordset &rows, int row, int column) { return rows.value(row, column).displayText(); }
};

// Binds the fixture to the list of back-ends and must stand before the first TYPED_TEST. A
// back-end added to that list runs through all the tests here, with TypeParam naming it inside a
// test body.
TYPED_TEST_SUITE(BackendTest, qv::testing::Backends, qv::testing::BackendNames);

} // namespace

TYPED_TEST(BackendTest, ExecuteBindsParametersAndCountsChangedRows)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (K VARCHAR(10), N INT)"));
    // The keys become k'0, k'1 and k'2. The quote would break a statement that had its values
    // pasted into the text, so these inserts succeed only if the values travel as parameters.
    for (int i = 0; i < 3; ++i)
        this->run(*c, QStringLiteral("INSERT INTO T VALUES (?1, ?2)"),
                  {Variant::fromString(QStringLiteral("k'%1").arg(i)), Variant::fromLong(i)});
    // N holds 0, 1 and 2, so the condition picks two rows, which become 11 and 12. The row with 0
    // stays, which tells a count of changed rows from a count of the table's rows.
    auto changed = c->execute(QStringLiteral("UPDATE T SET N = N + 10 WHERE N >= ?1"), {Variant::fromLong(1)});
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(changed.value(), 2);
    EXPECT_EQ(c->execute(QStringLiteral("SELECT * FROM T")).value(), 0); // a read changes nothing
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT K FROM T WHERE N = 12")).value(), Variant::fromString(QStringLiteral("k'2")));
    // No row has N = 99. A query for one value then still succeeds and answers Null, so a caller
    // can't tell a missing row from a stored Null by this call.
    EXPECT_TRUE(c->queryValue(QStringLiteral("SELECT K FROM T WHERE N = 99")).value().isNull());
}

TYPED_TEST(BackendTest, RefusesMissingParametersAndSecondStatements)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    // The statement names ?1 but gets no value. It must fail rather than store a Null in its
    // place, which the count at the end would show as a row.
    auto missing = c->execute(QStringLiteral("INSERT INTO T VALUES (?1)"));
    ASSERT_FALSE(missing.ok());
    // The INSERT alone would be valid, so the refusal must cover the text as a whole. Running the
    // first statement and then stopping at the second would leave a row behind.
    auto two = c->execute(QStringLiteral("INSERT INTO T VALUES (1); DROP TABLE T"));
    ASSERT_FALSE(two.ok());
    // The error number is compared for SQLite alone; for the other back-end the test asks just
    // that both calls fail. TypeParam::kind is a compile-time constant, so the branch is dropped
    // from the other instantiation.
    if constexpr (TypeParam::kind == db::Backend::Sqlite) {
        EXPECT_EQ(missing.error().number, db::err::BadArgument);
        EXPECT_EQ(two.error().number, db::err::BadArgument);
    }
    // The table's presence shows that the DROP did not run, and the count of 0 that neither INSERT
    // left a row.
    EXPECT_TRUE(c->catalogue().findTable(QStringLiteral("T")).value().has_value());
    EXPECT_EQ(this->count(*c), 0);
}

TYPED_TEST(BackendTest, LevelsNestAndOnlyTheOutermostCommits)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    // The generation identifies the outermost transaction: the checks below expect it to stay the
    // same while levels come and go, and to differ once the transaction has ended. Code that
    // remembers it can thus notice an end it did not cause.
    const quint64 generation = c->transactionGeneration();
    ASSERT_TRUE(c->beginTransaction().ok());
    ASSERT_TRUE(c->beginTransaction().ok());
    EXPECT_EQ(c->transactionCount(), 2);
    this->insert(*c, 1);
    // With two levels open, this commit lowers the count from 2 to 1 and makes nothing permanent.
    // The row written on the inner level is still lost with the rollback that follows.
    ASSERT_TRUE(c->commitTransaction().ok());
    EXPECT_EQ(c->transactionCount(), 1);
    EXPECT_EQ(c->transactionGeneration(), generation);
    ASSERT_TRUE(c->rollbackTransaction().ok()); // rolls back every level
    EXPECT_EQ(c->transactionCount(), 0);
    EXPECT_NE(c->transactionGeneration(), generation);
    EXPECT_EQ(this->count(*c), 0);
    // With no level open, both calls must answer NoTransaction and not succeed silently, so a
    // caller whose begins and ends don't match learns of it.
    EXPECT_EQ(c->commitTransaction().error().number, db::err::NoTransaction);
    EXPECT_EQ(c->rollbackTransaction().error().number, db::err::NoTransaction);
}

TYPED_TEST(BackendTest, TheGuardRollsBackWhenLeftAndANestedOneUndoesOnlyItsOwnWork)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    {
        // Nothing commits this guard, so its destructor rolls back at the closing brace. The count
        // must come after the block, since the row is still visible to the connection while the
        // guard lives.
        Transaction tx(*c);
        ASSERT_TRUE(tx.ok());
        this->insert(*c, 1);
    }
    EXPECT_EQ(this->count(*c), 0);
    EXPECT_EQ(c->transactionCount(), 0);

    ASSERT_TRUE(c->beginTransaction().ok());
    this->insert(*c, 1);
    {
        // A level is already open here, so the guard reports itself nested. Leaving it uncommitted
        // must undo row 2 and keep row 1, which a plain rollback of the transaction would lose
        // too.
        Transaction inner(*c);
        ASSERT_TRUE(inner.ok()) << inner.error().description.toStdString();
        EXPECT_TRUE(inner.isNested());
        this->insert(*c, 2);
    }
    // Read inside the outer transaction, which is still open: row 1 is there and row 2 is gone.
    EXPECT_EQ(this->count(*c), 1);
    {
        // The other way out of a nested guard: a commit keeps row 3 as part of the outer
        // transaction, and the destructor must then leave it alone.
        Transaction inner(*c);
        this->insert(*c, 3);
        ASSERT_TRUE(inner.commit().ok());
        EXPECT_FALSE(inner.commit().ok()); // a second commit has nothing to commit
    }
    EXPECT_EQ(c->transactionCount(), 1); // the outer transaction is still its owner's
    ASSERT_TRUE(c->commitTransaction().ok());
    // Rows 1 and 3 remain. Row 2 went with the first inner guard.
    EXPECT_EQ(this->count(*c), 2);
}

TYPED_TEST(BackendTest, AGuardNoticesThatItsTransactionWasEndedUnderneath)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    Transaction tx(*c);
    this->insert(*c, 1);
    // Ends the transaction on the connection itself, without the guard's knowledge. Row 1 is lost
    // here.
    ASSERT_TRUE(c->rollbackTransaction().ok());
    this->insert(*c, 2); // no transaction: not part of the guard's
    // A success here would tell the caller that row 1 was saved, so the guard must fail with
    // NoTransaction even though the connection is in working order.
    auto committed = tx.commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.error().number, db::err::NoTransaction);
    // The one row is 2, which was written outside a transaction and stands on its own. It also
    // shows that the failed commit did not undo later work.
    EXPECT_EQ(this->count(*c), 1);
}

TYPED_TEST(BackendTest, StatementsFailAfterTheTransactionVanishedUntilRolledBack)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    ASSERT_TRUE(c->beginTransaction().ok());
    this->insert(*c, 1);
    const quint64 generation = c->transactionGeneration();
    // A COMMIT behind the connection's back ends the database's transaction while the caller still counts one.
    ASSERT_TRUE(c->execute(QStringLiteral("COMMIT")).ok());
    // Without the refusal this INSERT would be saved at once, outside any transaction, while its
    // caller still believes that a rollback can undo it.
    auto next = c->execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.error().number, db::err::TransactionAborted);
    EXPECT_TRUE(c->isTransactionAborted());
    // A commit can't clear the aborted state, because the work it would vouch for is no longer in
    // one transaction. The rollback after it is the way back to a usable connection.
    EXPECT_EQ(c->commitTransaction().error().number, db::err::TransactionAborted);
    ASSERT_TRUE(c->rollbackTransaction().ok());
    EXPECT_FALSE(c->isTransactionAborted());
    EXPECT_NE(c->transactionGeneration(), generation);
    this->insert(*c, 3);
    // Row 1 was saved by the raw COMMIT and row 3 was written after the rollback. Row 2 was
    // refused, so the count is 2.
    EXPECT_EQ(this->count(*c), 2);
}

TYPED_TEST(BackendTest, TheCommandTimeOutStopsALongStatementAndKeepsTheConnection)
{
    QV_OPEN_BACKEND(c, TypeParam);
    ASSERT_TRUE(c->setCommandTimeout(1).ok());
    EXPECT_EQ(c->commandTimeout(), 1);
    // The back-end supplies its own long-running statement, as the two dialects have no common
    // one. The next query runs on the same connection, with the limit still set, and so shows that
    // the stop cost one statement and not the session.
    auto endless = c->query(TypeParam::longStatement(1));
    ASSERT_FALSE(endless.ok());
    EXPECT_TRUE(c->queryValue(QStringLiteral("SELECT 1")).ok());
    ASSERT_TRUE(c->setCommandTimeout(0).ok());
    EXPECT_EQ(c->commandTimeout(), 0);
}

TYPED_TEST(BackendTest, AReadFailsOnceItsAnswerPassesTheLimit)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT, S VARCHAR(100))"));
    const QString filler = QString(100, u'x');
    // One transaction around the 2,000 inserts spares a commit for each of them, which would make
    // the set-up much slower.
    ASSERT_TRUE(c->beginTransaction().ok());
    for (int i = 0; i < 2000; ++i)
        this->run(*c, QStringLiteral("INSERT INTO T VALUES (?1, ?2)"), {Variant::fromLong(i), Variant::fromString(filler)});
    ASSERT_TRUE(c->commitTransaction().ok());
    // 2,000 rows carry 2,000 * (9 + 9 + 100) = 236,000 bytes of cells.
    c->setAnswerLimit(250'000);
    EXPECT_EQ(c->answerLimit(), 250'000);
    auto fits = c->query(QStringLiteral("SELECT N, S FROM T"));
    ASSERT_TRUE(fits.ok()) << fits.error().description.toStdString();
    EXPECT_EQ(fits.value().recordCount(), 2000);
    // The same rows now pass the limit: at 118 bytes a row, 1,694 rows make 199,892 bytes and the
    // next one 200,010. The read must fail as a whole rather than answer the rows that fitted.
    c->setAnswerLimit(200'000);
    auto large = c->query(QStringLiteral("SELECT N, S FROM T"));
    ASSERT_FALSE(large.ok());
    EXPECT_TRUE(large.error().description.contains(QStringLiteral("limit"))) << large.error().description.toStdString();
    // Inside a transaction too, which stays usable.
    ASSERT_TRUE(c->beginTransaction().ok());
    // After an error PostgreSQL refuses further statements in a transaction until a rollback, at
    // least to a savepoint. The count that follows therefore checks that the refused read was
    // contained; its own answer is one small cell.
    EXPECT_FALSE(c->query(QStringLiteral("SELECT N, S FROM T")).ok());
    EXPECT_EQ(this->count(*c), 2000);
    ASSERT_TRUE(c->rollbackTransaction().ok());
}

TYPED_TEST(BackendTest, ClientReadsChangeNothingAndLeaveTheCallersTransactionUsable)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE T (N INT)"));
    this->insert(*c, 1);
    const db::ReadPolicy none;
    auto read = c->queryReadOnly(QStringLiteral("SELECT N FROM T"), none);
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    EXPECT_EQ(read.value().recordCount(), 1);
    // Each write is tried twice, with no transaction open and within the caller's. A refusal must
    // hold in both, and in the second case must not undo or block the caller's own rows 7 and 8.
    for (const char *write : {"INSERT INTO T VALUES (2)", "DELETE FROM T", "UPDATE T SET N = 5"}) {
        EXPECT_FALSE(c->queryReadOnly(QString::fromLatin1(write), none).ok()) << write;
        ASSERT_TRUE(c->beginTransaction().ok());
        this->insert(*c, 7);
        EXPECT_FALSE(c->queryReadOnly(QString::fromLatin1(write), none).ok()) << write;
        // The caller's transaction goes on with its own work.
        this->insert(*c, 8);
        ASSERT_TRUE(c->commitTransaction().ok());
        // Removes rows 7 and 8, so that the next round starts from the single row with N = 1
        // again.
        this->run(*c, QStringLiteral("DELETE FROM T WHERE N > 1"));
    }
    // The first row has outlived all rounds. Had the DELETE gone through, it would be missing; had
    // the UPDATE, it would hold 5 and the clean-up would have removed it.
    EXPECT_EQ(this->count(*c), 1);
}

TYPED_TEST(BackendTest, ClientInsertsAnswerTheKeysOfTheRowsTheyWrote)
{
    QV_OPEN_BACKEND(c, TypeParam);
    const bool sqlite = TypeParam::kind == db::Backend::Sqlite;
    // Both tables number their rows themselves, each in its dialect: SQLite fills an INTEGER
    // PRIMARY KEY that is left out, while PostgreSQL needs an identity column.
    this->run(*c, sqlite ? QStringLiteral("CREATE TABLE AUTO (F_ID INTEGER PRIMARY KEY, F_NAME VARCHAR(20))")
                         : QStringLiteral("CREATE TABLE AUTO (F_ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                          "F_NAME VARCHAR(20))"));
    this->run(*c, QStringLiteral("CREATE TABLE PAIR (F_UID INT NOT NULL, F_NAME VARCHAR(20) NOT NULL, F_V INT, "
                                 "PRIMARY KEY (F_UID, F_NAME))"));
    const db::ReadPolicy none;
    struct Case {
        const char *insert;
        const char *table;
        QStringList key;
        QString expected; // the key values of the row, joined by '|'
    };
    // The first two cases leave the key to the database, which starts at 1 in a new table, so the
    // answer can't come from the statement's text. The third has a key of two columns and a
    // doubled quote, which must come back as the single one that was stored.
    const Case cases[] = {
        {"INSERT INTO AUTO (F_NAME) VALUES ('a')", "AUTO", {QStringLiteral("F_ID")}, QStringLiteral("1")},
        {"INSERT INTO AUTO (F_NAME) VALUES ('b')", "AUTO", {QStringLiteral("F_ID")}, QStringLiteral("2")},
        {"INSERT INTO PAIR (F_UID, F_NAME, F_V) VALUES (5, 'it''s', 1)", "PAIR",
         {QStringLiteral("F_UID"), QStringLiteral("F_NAME")}, QStringLiteral("5|it's")},
    };
    for (const Case &k : cases) {
        auto rows = db::DialectStatements::insertClient(*c, QString::fromLatin1(k.insert), none,
                                                        {QString::fromLatin1(k.table), db::WriteTarget::Action::Insert}, k.key);
        ASSERT_TRUE(rows.ok()) << k.insert << ": " << rows.error().description.toStdString();
        ASSERT_EQ(rows.value().recordCount(), 1) << k.insert;
        // Joins the answered fields in their order, so the comparison also checks that they follow
        // the order of the requested key and that no further column is answered.
        QStringList values;
        for (int f = 0; f < rows.value().fieldCount(); ++f)
            values << this->text(rows.value(), 0, f);
        EXPECT_EQ(values.join(u'|'), k.expected) << k.insert;
    }
    // A failed insert answers its failure and writes nothing, inside a transaction too (which goes on).
    ASSERT_TRUE(c->beginTransaction().ok());
    // The key (5, it's) is already in PAIR, so the primary key refuses this row. The insert after
    // it belongs to the same transaction and must still work.
    EXPECT_FALSE(db::DialectStatements::insertClient(*c, QStringLiteral("INSERT INTO PAIR (F_UID, F_NAME) VALUES (5, 'it''s')"),
                                                     none, {QStringLiteral("PAIR"), db::WriteTarget::Action::Insert},
                                                     {QStringLiteral("F_UID")})
                     .ok());
    this->run(*c, QStringLiteral("INSERT INTO PAIR (F_UID, F_NAME) VALUES (6, 'x')"));
    ASSERT_TRUE(c->commitTransaction().ok());
    EXPECT_EQ(this->count(*c, QStringLiteral("PAIR")), 2);
    // Only an insert answers rows.
    EXPECT_FALSE(c->insertClient(QStringLiteral("DELETE FROM PAIR"), none, {QStringLiteral("PAIR"), db::WriteTarget::Action::Delete},
                                 {QStringLiteral("F_UID")})
                     .ok());
    // The rows (5, it's) and (6, x) are still there, so the DELETE was refused before it took
    // effect and not merely denied an answer.
    EXPECT_EQ(this->count(*c, QStringLiteral("PAIR")), 2);
}

TYPED_TEST(BackendTest, AClientsSelectStarLeavesOutTheColumnsItMayNotRead)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, QStringLiteral("CREATE TABLE TBLUSER (F_UID INT PRIMARY KEY, F_ULOGINNAME VARCHAR(30), "
                                 "F_ULOGINPSWD VARCHAR(100))"));
    this->run(*c, QStringLiteral("CREATE TABLE TBLTEAM (F_TEAMID INT PRIMARY KEY, F_TEAMNAME VARCHAR(30))"));
    this->run(*c, QStringLiteral("INSERT INTO TBLUSER VALUES (1, 'ann', 'hash')"));
    this->run(*c, QStringLiteral("INSERT INTO TBLTEAM VALUES (1, 'north')"));
    db::ReadPolicy policy;
    // Hides one column of one table. The selects below never name it, so they must succeed with
    // the column left out, not fail.
    policy.hideColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD"));
    struct Case {
        const char *select;
        const char *columns;
    };
    // The star appears bare, behind an alias, over a join, beside a named column, in a derived
    // table and inside EXISTS. In the join the other table's columns must keep their places, and
    // TBLTEAM alone, with nothing hidden, must come back whole.
    const Case cases[] = {
        {"SELECT * FROM TBLUSER", "F_UID,F_ULOGINNAME"},
        {"SELECT U.* FROM TBLUSER U", "F_UID,F_ULOGINNAME"},
        {"SELECT * FROM TBLTEAM T JOIN TBLUSER U ON U.F_UID = T.F_TEAMID", "F_TEAMID,F_TEAMNAME,F_UID,F_ULOGINNAME"},
        {"SELECT T.*, U.F_UID AS X FROM TBLTEAM T JOIN TBLUSER U ON U.F_UID = T.F_TEAMID", "F_TEAMID,F_TEAMNAME,X"},
        {"SELECT * FROM (SELECT * FROM TBLUSER) D", "F_UID,F_ULOGINNAME"},
        {"SELECT * FROM TBLUSER WHERE EXISTS (SELECT * FROM TBLUSER V WHERE V.F_UID = 1)", "F_UID,F_ULOGINNAME"},
        {"SELECT * FROM TBLTEAM", "F_TEAMID,F_TEAMNAME"},
    };
    for (const Case &k : cases) {
        auto rows = db::DialectStatements::queryReadOnly(*c, QString::fromLatin1(k.select), policy);
        ASSERT_TRUE(rows.ok()) << k.select << ": " << rows.error().description.toStdString();
        // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so the
        // names are compared in upper case.
        QStringList names;
        for (int f = 0; f < rows.value().fieldCount(); ++f)
            names << rows.value().field(f).name.toUpper();
        EXPECT_EQ(names.join(u','), QString::fromLatin1(k.columns)) << k.select;
        // Both tables hold one row, with the same id 1, so the joins give exactly one row as well.
        // Leaving out a column must not change the number of rows.
        EXPECT_EQ(rows.value().recordCount(), 1) << k.select;
    }
}

TYPED_TEST(BackendTest, FileBytesAreAppendedAndCopiedExactly)
{
    QV_OPEN_BACKEND(c, TypeParam);
    this->run(*c, TypeParam::kind == db::Backend::Sqlite
                      ? QStringLiteral("CREATE TABLE TBLFILE (F_FILEID VARCHAR(36) PRIMARY KEY, F_FDATA IMAGE, F_FSIZE INT)")
                      : QStringLiteral("CREATE TABLE TBLFILE (F_FILEID VARCHAR(36) PRIMARY KEY, F_FDATA bytea, F_FSIZE INT)"));
    // Both rows start with Null data and size. Appending to A must treat Null as empty, and B is
    // there because duplicate() needs an existing row to copy into.
    this->run(*c, QStringLiteral("INSERT INTO TBLFILE (F_FILEID) VALUES ('A'), ('B')"));
    // Every byte value, a NUL and a backslash among them, in two blocks; the first one starts from NULL.
    QByteArray first;
    for (int b = 0; b < 256; ++b)
        first.append(char(b));
    // Seven bytes: a backslash, x, 0, 0, a quote, the written NUL and the literal's own
    // terminator. The length is given because a NUL would otherwise end the text; the start looks
    // like PostgreSQL's hex form of bytea and must be stored as plain bytes.
    const QByteArray second("\\x00'\0", 7);
    ASSERT_TRUE(db::FileData::append(*c, QStringLiteral("tblfile"), QStringLiteral("F_FILEID"), QStringLiteral("A"),
                                     QStringLiteral("F_FDATA"), first)
                    .ok());
    // Appends the second block through the procedure's name instead of FileData, so both ways in
    // must add to the same value. The table was named in lower case before and in upper case here.
    auto appended = db::StoredProcedures::call(*c, QStringLiteral("spAppendLongData"),
                                               {Variant::fromString(QStringLiteral("TBLFILE")),
                                                Variant::fromString(QStringLiteral("F_FILEID")),
                                                Variant::fromString(QStringLiteral("A")),
                                                Variant::fromString(QStringLiteral("F_FDATA")), Variant::fromBinary(second)});
    ASSERT_TRUE(appended.ok()) << appended.error().description.toStdString();
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = 'A'")).value().binary(), first + second);
    ASSERT_TRUE(db::FileData::duplicate(*c, QStringLiteral("A"), QStringLiteral("B")).ok());
    auto copy = c->query(QStringLiteral("SELECT F_FDATA, F_FSIZE FROM TBLFILE WHERE F_FILEID = 'B'"));
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.value().value(0, 0).binary(), first + second);
    // The test never writes F_FSIZE itself. The copy must hold the byte count of both blocks, 256
    // + 7 = 263.
    EXPECT_EQ(copy.value().value(0, 1).toLong().valueOr(-1), 263);
    // Unknown rows, columns and a column that holds no bytes are refused.
    EXPECT_EQ(db::FileData::append(*c, QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID"), QStringLiteral("Z"),
                                   QStringLiteral("F_FDATA"), first)
                  .error()
                  .number,
              db::err::NotFound);
    // F_FSIZE exists but is an integer column, so the refusal must come from its type and not from
    // a missing name.
    EXPECT_FALSE(db::FileData::append(*c, QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID"), QStringLiteral("A"),
                                      QStringLiteral("F_FSIZE"), first)
                     .ok());
    EXPECT_FALSE(db::FileData::duplicate(*c, QStringLiteral("A"), QStringLiteral("Z")).ok());
}
