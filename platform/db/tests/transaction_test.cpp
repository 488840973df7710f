// Transaction levels as the server counts them, the guard's commit and rollback, savepoints inside an
// open transaction, and a transaction that the database ended underneath its owner.
#include "connection.h"
#include "transaction.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::db::Connection;
using qv::db::Transaction;

namespace {

class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Connection::Options options;
        options.path = QStringLiteral(":memory:");
        c = std::move(Connection::open(options)).value();
        ASSERT_TRUE(c->executeScript(QStringLiteral("CREATE TABLE T (N INT)")).ok());
    }
    qint32 count() { return c->queryValue(QStringLiteral("SELECT COUNT(*) FROM T")).value().toLong().value(); }
    void insert(int n) { ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO T VALUES (?1)"), {Variant::fromLong(n)}).ok()); }

    std::unique_ptr<Connection> c;
};

} // namespace

TEST_F(TransactionTest, LevelsNestAndOnlyTheOutermostCommits)
{
    ASSERT_TRUE(c->beginTransaction().ok());
    ASSERT_TRUE(c->beginTransaction().ok());
    EXPECT_EQ(c->transactionCount(), 2);
    insert(1);
    ASSERT_TRUE(c->commitTransaction().ok());
    EXPECT_EQ(c->transactionCount(), 1);
    ASSERT_TRUE(c->rollbackTransaction().ok()); // rolls back every level
    EXPECT_EQ(c->transactionCount(), 0);
    EXPECT_EQ(count(), 0);
}

TEST_F(TransactionTest, CommitOrRollbackWithoutTransactionIsAnError)
{
    EXPECT_EQ(c->commitTransaction().error().number, db::err::NoTransaction);
    EXPECT_EQ(c->rollbackTransaction().error().number, db::err::NoTransaction);
}

TEST_F(TransactionTest, GuardRollsBackWhenLeftWithoutCommit)
{
    {
        Transaction tx(*c);
        ASSERT_TRUE(tx.ok());
        insert(1);
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(c->transactionCount(), 0);
    {
        Transaction tx(*c);
        insert(2);
        ASSERT_TRUE(tx.commit().ok());
        EXPECT_FALSE(tx.commit().ok()); // a second commit has nothing to commit
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, NestedGuardUndoesOnlyItsOwnWork)
{
    ASSERT_TRUE(c->beginTransaction().ok());
    insert(1);
    {
        Transaction inner(*c);
        ASSERT_TRUE(inner.ok());
        EXPECT_TRUE(inner.isNested());
        insert(2);
    }
    EXPECT_EQ(count(), 1);
    {
        Transaction inner(*c);
        insert(3);
        ASSERT_TRUE(inner.commit().ok());
    }
    EXPECT_EQ(c->transactionCount(), 1); // the outer transaction is still its owner's
    ASSERT_TRUE(c->commitTransaction().ok());
    EXPECT_EQ(count(), 2);
}

TEST_F(TransactionTest, GuardNoticesThatItsTransactionWasEndedUnderneath)
{
    Transaction tx(*c);
    insert(1);
    ASSERT_TRUE(c->rollbackTransaction().ok());
    insert(2); // autocommit: not part of the guard's transaction
    auto committed = tx.commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.error().number, db::err::NoTransaction);
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, StatementsFailAfterTheTransactionVanishedUntilRolledBack)
{
    ASSERT_TRUE(c->beginTransaction().ok());
    insert(1);
    // A COMMIT behind the connection's back ends SQLite's transaction while the caller still counts one.
    ASSERT_TRUE(c->execute(QStringLiteral("COMMIT")).ok());
    auto next = c->execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.error().number, db::err::TransactionAborted);
    EXPECT_TRUE(c->isTransactionAborted());
    EXPECT_EQ(c->commitTransaction().error().number, db::err::TransactionAborted);
    ASSERT_TRUE(c->rollbackTransaction().ok());
    EXPECT_FALSE(c->isTransactionAborted());
    insert(3);
    EXPECT_EQ(count(), 2);
}
