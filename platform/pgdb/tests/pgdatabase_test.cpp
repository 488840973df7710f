// The PostgreSQL connection as the data server sees any database (db::Database): client reads that
// can change nothing and see only what the client role may, the schema catalogue the server's
// reference checks use, and the session settings in the dialect's terms.
#include "pgtestserver.h"

#include "pgdb/pgconnection.h"

#include "db/database.h"
#include "db/dberrors.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::pg;
using qv::pg::testing::PgTestServer;

namespace {

// Gives each test a database of its own with one known row, so tests may commit, create tables or
// change rows without disturbing one another.
class PgDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        m_server = server;
        auto name = server->createDatabase(QStringLiteral("dbase"));
        ASSERT_TRUE(name.ok()) << name.error().description.toStdString();
        m_database = name.value();
        auto opened = PgConnection::open(server->options(m_database));
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        // m_pg owns the connection and m_db only points at it, so m_db is valid for as long as
        // m_pg holds the object. Tests go through m_db to exercise the db::Database interface, not
        // the PostgreSQL class.
        m_pg = std::move(opened).value();
        m_db = m_pg.get();
        run(QStringLiteral("CREATE TABLE tblitem (f_id varchar(36) PRIMARY KEY, f_name varchar(40), f_secret text)"));
        run(QStringLiteral("INSERT INTO tblitem VALUES ('A', 'first', 'hidden')"));
    }

    // The ASSERT here ends only this helper, not the test that called it: after a failed statement
    // the test is marked failed but its next lines still run.
    void run(const QString &sql)
    {
        auto r = m_db->execute(sql);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.error().description.toStdString();
    }

    // The query must succeed, since its result is unwrapped at once; -1, which count(*) cannot
    // yield, stands for an answer that does not convert to a long.
    qint64 count()
    {
        return m_db->queryValue(QStringLiteral("SELECT count(*) FROM tblitem")).value().toLong().valueOr(-1);
    }

    // Kept so that a test can open further connections to the same database with other options.
    PgTestServer *m_server = nullptr;
    QString m_database;
    std::unique_ptr<PgConnection> m_pg;
    db::Database *m_db = nullptr;
};

} // namespace

TEST_F(PgDatabaseTest, ClientReadsChangeNothingAndLeaveTheCallersTransactionUsable)
{
    EXPECT_EQ(m_db->backend(), db::Backend::Postgres);
    const db::ReadPolicy policy;
    // Outside a transaction: a writing statement is refused by the database itself.
    auto write = m_db->queryReadOnly(QStringLiteral("DELETE FROM tblitem RETURNING f_id"), policy);
    // RETURNING makes the DELETE yield rows as a SELECT does, so it cannot be told from a read by
    // the lack of a result set. The row must survive, and the failed read must leave no
    // transaction open.
    ASSERT_FALSE(write.ok());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(m_db->transactionCount(), 0);

    // Inside one: the refusal and a failing read undo only themselves.
    ASSERT_TRUE(m_db->beginTransaction().ok());
    run(QStringLiteral("INSERT INTO tblitem VALUES ('B', 'second', NULL)"));
    // PostgreSQL normally refuses every further statement in a transaction after an error, until a
    // rollback. Both kinds of failure are tried, a forbidden write and a permitted read that fails
    // while running, and neither may leave the caller's transaction in that state.
    EXPECT_FALSE(m_db->queryReadOnly(QStringLiteral("DELETE FROM tblitem RETURNING f_id"), policy).ok());
    EXPECT_FALSE(m_db->queryReadOnly(QStringLiteral("SELECT 1 / 0"), policy).ok());
    EXPECT_FALSE(m_db->isTransactionAborted());
    auto read = m_db->queryReadOnly(QStringLiteral("SELECT f_name FROM tblitem ORDER BY f_id"), policy);
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    EXPECT_EQ(read.value().recordCount(), 2); // sees the transaction's own insert
    // The transaction writes again after the read: the read-only mode ended with the read.
    run(QStringLiteral("INSERT INTO tblitem VALUES ('C', 'third', NULL)"));
    ASSERT_TRUE(m_db->commitTransaction().ok());
    // A from SetUp plus B and C: the refused DELETE removed nothing, and the insert made before
    // the failures was committed with the one made after them.
    EXPECT_EQ(count(), 3);
}

TEST_F(PgDatabaseTest, ClientReadsRunUnderTheClientRole)
{
    // Roles belong to the whole PostgreSQL server, not to one database, so the database name is
    // put in front to keep this one from clashing with another test's.
    const QString role = m_database + QStringLiteral("_reader");
    run(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
    // Without membership, a login that is not a superuser could not switch to the role.
    run(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role));
    // The grant names columns and leaves out f_secret, so the same table gives one read that must
    // pass and one that must fail.
    run(QStringLiteral("GRANT SELECT (f_id, f_name) ON tblitem TO %1").arg(role));
    ConnectOptions options = m_server->options(m_database);
    options.clientRole = role;
    auto opened = PgConnection::open(options);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    // Only a reference: the connection still belongs to the result in opened, which has to outlive
    // client.
    db::Database &client = *opened.value();
    const db::ReadPolicy policy;

    auto allowed = client.queryReadOnly(QStringLiteral("SELECT f_name FROM tblitem"), policy);
    ASSERT_TRUE(allowed.ok()) << allowed.error().description.toStdString();
    EXPECT_EQ(allowed.value().value(0, 0).stringRef(), QStringLiteral("first"));
    auto secret = client.queryReadOnly(QStringLiteral("SELECT f_secret FROM tblitem"), policy);
    ASSERT_FALSE(secret.ok());
    EXPECT_TRUE(secret.error().description.contains(QStringLiteral("permission denied")))
        << secret.error().description.toStdString();
    // The server's own statements still run as the login.
    EXPECT_EQ(client.queryValue(QStringLiteral("SELECT f_secret FROM tblitem")).value().stringRef(),
              QStringLiteral("hidden"));
    // A role that cannot be taken fails the read, never runs it as the login.
    options.clientRole = QStringLiteral("no such role");
    auto wrong = PgConnection::open(options);
    // Opening succeeds even with an unknown role; the failure shows only when a client read has to
    // take it.
    ASSERT_TRUE(wrong.ok());
    EXPECT_FALSE(wrong.value()->queryReadOnly(QStringLiteral("SELECT f_name FROM tblitem"), policy).ok());
    // The failed switch must leave neither an open transaction nor an unusable connection behind.
    EXPECT_EQ(wrong.value()->transactionCount(), 0);
    EXPECT_TRUE(wrong.value()->queryValue(QStringLiteral("SELECT 1")).ok());
}

TEST_F(PgDatabaseTest, TheCatalogueListsTablesColumnsAndReferences)
{
    run(QStringLiteral("CREATE TABLE tblpart (f_partid varchar(36) PRIMARY KEY, "
                       "f_item varchar(36) NOT NULL REFERENCES tblitem (f_id), "
                       "f_spare varchar(36) REFERENCES tblitem (f_id) ON DELETE CASCADE, f_price numeric(19,4), f_when timestamp)"));
    run(QStringLiteral("CREATE VIEW vw_part AS SELECT f_partid FROM tblpart"));
    db::SchemaCatalogue &catalogue = m_db->catalogue();

    // PostgreSQL folds the unquoted name to vw_part, the lookup uses mixed case and the answer is
    // upper case: finding ignores case, reporting does not keep the stored form.
    auto view = catalogue.findTable(QStringLiteral("Vw_Part"));
    ASSERT_TRUE(view.ok());
    ASSERT_TRUE(view.value().has_value());
    EXPECT_EQ(view.value()->name, QStringLiteral("VW_PART"));
    EXPECT_EQ(view.value()->kind, db::ObjectKind::View);
    EXPECT_FALSE(catalogue.findTable(QStringLiteral("pg_class")).value().has_value());

    auto columns = catalogue.columns(QStringLiteral("tblpart"));
    ASSERT_TRUE(columns.ok());
    ASSERT_EQ(columns.value().size(), 5);
    EXPECT_EQ(columns.value().at(0), (db::ColumnInfo{QStringLiteral("F_PARTID"), 1, QStringLiteral("VARCHAR(36)"), false, 1, {}}));
    // Types come back in the dialect's names: numeric(19,4) as MONEY and timestamp as DATETIME.
    EXPECT_EQ(columns.value().at(3).declaredType, QStringLiteral("MONEY"));
    EXPECT_EQ(columns.value().at(4).declaredType, QStringLiteral("DATETIME"));
    EXPECT_FALSE(columns.value().at(1).nullable);
    // Asking for the columns of an unknown table is an error, whereas findTable succeeds with an
    // empty optional.
    EXPECT_EQ(catalogue.columns(QStringLiteral("nothing")).error().number, db::err::NotFound);

    auto referencing = catalogue.referencingColumns(QStringLiteral("TBLITEM"), QStringLiteral("f_id"));
    ASSERT_TRUE(referencing.ok());
    // F_ITEM is NOT NULL without a delete rule, F_SPARE is nullable and cascades, so the flags of
    // the two must differ. The lists are compared in order.
    const QList<db::ReferencingColumn> expected{{QStringLiteral("TBLPART"), QStringLiteral("F_ITEM"), false},
                                                {QStringLiteral("TBLPART"), QStringLiteral("F_SPARE"), true, true}};
    EXPECT_EQ(referencing.value(), expected);
    auto keys = catalogue.foreignKeys(QStringLiteral("tblpart"));
    ASSERT_TRUE(keys.ok());
    ASSERT_EQ(keys.value().size(), 2);
    // Both keys point at the same column of TBLITEM and must still count as two separate
    // constraints.
    EXPECT_NE(keys.value().at(0).constraintId, keys.value().at(1).constraintId);

    // Kept until told: PostgreSQL offers no cheap schema version to follow.
    run(QStringLiteral("CREATE TABLE tbllater (f_id int)"));
    EXPECT_FALSE(catalogue.findTable(QStringLiteral("tbllater")).value().has_value());
    catalogue.invalidate();
    EXPECT_TRUE(catalogue.findTable(QStringLiteral("tbllater")).value().has_value());
}

TEST_F(PgDatabaseTest, LockTimeOutsInTheDialectsTerms)
{
    struct Case {
        int milliseconds;
        const char *setting;
    };
    // SET LOCK_TIMEOUT -1 waits without limit; 0 does not wait (PostgreSQL's 0 would wait for ever).
    for (const Case c : {Case{-1, "0"}, Case{0, "1ms"}, Case{2500, "2500ms"}}) {
        // SHOW gives a time in the largest unit that divides it evenly, so 2500 stays "2500ms"
        // while 2000 would read "2s". A new case should expect that form.
        ASSERT_TRUE(m_db->setLockTimeout(c.milliseconds).ok());
        EXPECT_EQ(m_db->queryValue(QStringLiteral("SHOW lock_timeout")).value().stringRef(), QLatin1String(c.setting))
            << c.milliseconds;
    }
}

TEST(PgPositionalParameters, QuestionMarksBecomeNumberedParametersOutsideQuotesAndComments)
{
    struct Case {
        const char *sql;
        const char *expected;
    };
    const Case cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT ?1, ?2, ?1", "SELECT $1, $2, $1"},
        {"SELECT ?, ?, ?", "SELECT $1, $2, $3"},
        {"SELECT ?3, ?", "SELECT $3, $4"}, // a bare one follows the highest so far, as SQLite numbers it
        {"SELECT $1, $2", "SELECT $1, $2"},
        {"SELECT '?1', 'it''s ?', ?1", "SELECT '?1', 'it''s ?', $1"},
        {"SELECT \"a?\" FROM t WHERE x = ?", "SELECT \"a?\" FROM t WHERE x = $1"},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"SELECT /* a /* nested ? */ still ? */ ?", "SELECT /* a /* nested ? */ still ? */ $1"},
        {"SELECT $q$ ? $q$, ?, $$?$$", "SELECT $q$ ? $q$, $1, $$?$$"},
        {"SELECT 'open ?", "SELECT 'open ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(positionalParameters(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(PgDatabaseTest, TheServersStatementsRunWithTheirOwnParameters)
{
    // Numbers, not places in the text, pick the values: ?2 comes first yet takes "renamed", and ?1
    // takes "A". The quoted '?' is plain text, so two values are enough.
    auto updated = m_db->execute(QStringLiteral("UPDATE tblitem SET f_name = ?2 WHERE f_id = ?1 AND f_name <> '?'"),
                                 {Variant::fromString(QStringLiteral("A")), Variant::fromString(QStringLiteral("renamed"))});
    ASSERT_TRUE(updated.ok()) << updated.error().description.toStdString();
    EXPECT_EQ(updated.value(), 1);
    // Bare marks take the values from left to right: "!" is appended to the name, then "A" selects
    // the row.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT f_name || ? FROM tblitem WHERE f_id = ?"),
                               {Variant::fromString(QStringLiteral("!")), Variant::fromString(QStringLiteral("A"))})
                  .value()
                  .stringRef(),
              QStringLiteral("renamed!"));
}
