// Client reads under the authorizer: reading is allowed, everything else refused with a clear reason;
// denied tables and columns fail the statement, hidden columns read as NULL, views give no way around.
#include "connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qv;
using qv::db::Connection;
using qv::db::ReadPolicy;

namespace {

// Runs SQL on an in-memory SQLite database through the connection's policy-checked calls and
// compares the outcome with what the policy permits. SetUp gives each test its own connection and
// a policy that denies one table and one column; tests that expect NULL instead of a refusal build
// a policy of their own. queryReadOnly takes a policy and executeClient a policy with a
// WriteTarget, while query, queryValue and execute take neither and show the real state of the
// data. The later tests repeat one text under several policies, targets and schemas, so that kept
// statements come into play.
class ReadAuthorizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Connection::Options options;
        options.path = QStringLiteral(":memory:");
        // The result is turned into an rvalue so that the unique_ptr can be moved out of it; it
        // cannot be copied.
        c = std::move(Connection::open(options)).value();
        // F_ULOGINPSWD is the third column, which a later test reads at index 2. The view renames
        // it to P, so a check on result names alone would miss it.
        ASSERT_TRUE(c->executeScript(QStringLiteral(
            "CREATE TABLE TBLUSER (F_UID INT PRIMARY KEY, F_UNAME VARCHAR(64), F_ULOGINPSWD VARCHAR(128));"
            "INSERT INTO TBLUSER VALUES (1, 'Ann', 'hash-1');"
            "CREATE TABLE TBLSECRET (F_X INT); INSERT INTO TBLSECRET VALUES (1);"
            "CREATE VIEW VW_USER AS SELECT F_UID, F_UNAME, F_ULOGINPSWD AS P FROM TBLUSER;")).ok());
        // Lower case here, upper case in the CREATE TABLE: the denial has to match whatever the
        // spelling.
        policy.denyTable(QStringLiteral("tblsecret"));
        policy.denyColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD"));
    }

    std::unique_ptr<Connection> c;
    ReadPolicy policy;
};

} // namespace

TEST_F(ReadAuthorizerTest, AllowsPlainReads)
{
    // The call to UPPER shows that functions pass too: 'Ann' comes back as 'ANN' in row 0, column
    // 1.
    auto rows = c->queryReadOnly(QStringLiteral("SELECT F_UID, UPPER(F_UNAME) FROM TBLUSER WHERE F_UID = ?1"), policy,
                                 {Variant::fromLong(1)});
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    EXPECT_EQ(rows.value().value(0, 1), Variant::fromString(QStringLiteral("ANN")));
}

TEST_F(ReadAuthorizerTest, RefusesEverythingButReading)
{
    const char *statements[] = {
        "INSERT INTO TBLUSER (F_UID, F_UNAME) VALUES (2, 'Bob')",
        "UPDATE TBLUSER SET F_UNAME = 'x'",
        "DELETE FROM TBLUSER",
        "DROP TABLE TBLUSER",
        "CREATE TABLE X (A INT)",
        "PRAGMA writable_schema = 1",
        "ATTACH DATABASE '/tmp/x.db' AS x",
        "BEGIN",
        "SELECT * FROM pragma_database_list",
    };
    for (const char *sql : statements) {
        auto result = c->queryReadOnly(QString::fromLatin1(sql), policy);
        EXPECT_FALSE(result.ok()) << sql;
        EXPECT_FALSE(result.error().description.isEmpty()) << sql;
    }
    // Looks at the data, not only at the errors: a stored 'Bob' would give 2, a completed DELETE
    // 0, and after a DROP the count itself would fail.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).value(), Variant::fromLong(1));
}

TEST_F(ReadAuthorizerTest, DeniedColumnFailsTheStatementWithItsName)
{
    // Each text reaches the column by another route: by name, through the star, in the WHERE
    // clause alone, under the view's alias, and in a subquery whose outer SELECT drops it. The
    // message must name the base table and column each time, even for P.
    const char *statements[] = {
        "SELECT F_ULOGINPSWD FROM TBLUSER",
        "SELECT * FROM TBLUSER",
        "SELECT F_UID FROM TBLUSER WHERE F_ULOGINPSWD LIKE 'h%'",
        "SELECT P FROM VW_USER",
        "SELECT F_UID FROM (SELECT F_UID, F_ULOGINPSWD FROM TBLUSER)",
    };
    for (const char *sql : statements) {
        auto result = c->queryReadOnly(QString::fromLatin1(sql), policy);
        ASSERT_FALSE(result.ok()) << sql;
        EXPECT_EQ(result.error().description, QStringLiteral("Reading TBLUSER.F_ULOGINPSWD is not allowed.")) << sql;
    }
}

TEST_F(ReadAuthorizerTest, DeniedTableIsRefusedWhole)
{
    // COUNT(*) names no column, so the table itself has to be refused. The message spells it as
    // the schema does, not as the policy did.
    auto result = c->queryReadOnly(QStringLiteral("SELECT COUNT(*) FROM TBLSECRET"), policy);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().description, QStringLiteral("Reading the table TBLSECRET is not allowed."));
}

TEST_F(ReadAuthorizerTest, HiddenColumnReadsAsNull)
{
    ReadPolicy hiding;
    hiding.hideColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD"));
    auto all = c->queryReadOnly(QStringLiteral("SELECT * FROM TBLUSER"), hiding);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value().value(0, 2), Variant::null());
    // The comparison sees NULL, and NULL = 'hash-1' is not true, so the row drops out and the
    // count is 0. With the real value it would be 1, and a client could test guesses without ever
    // selecting the column.
    auto probe = c->queryReadOnly(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_ULOGINPSWD = 'hash-1'"), hiding);
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe.value().value(0, 0), Variant::fromLong(0));
}

TEST_F(ReadAuthorizerTest, CatalogueViewsStayReadable)
{
    auto rows = c->queryReadOnly(QStringLiteral("SELECT name FROM syscolumns WHERE id = OBJECT_ID('TBLUSER') ORDER BY colid"),
                                 policy);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    // The denial covers the column's values, not its entry in the catalogue: F_ULOGINPSWD is
    // counted among the three.
    EXPECT_EQ(rows.value().recordCount(), 3);
}

TEST_F(ReadAuthorizerTest, AuthorizerIsGoneAfterTheRead)
{
    // The refused call comes first, so the authorizer must also be lifted when a statement fails.
    // Were it still in force, the same DELETE through execute would be refused.
    ASSERT_FALSE(c->queryReadOnly(QStringLiteral("DELETE FROM TBLSECRET"), policy).ok());
    EXPECT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLSECRET")).ok());
    EXPECT_TRUE(c->query(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER")).ok());
}

// A client statement is prepared once for its text, policy and target; what the authorizer decided
// for one policy or target never serves another.
TEST_F(ReadAuthorizerTest, KeptStatementsServeOnlyTheirOwnPolicyAndTarget)
{
    const QString read = QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = ?1");
    const ReadPolicy open;
    ReadPolicy hiding;
    hiding.hideColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD"));
    // The second round meets statements that the first may have kept, with the other two policies
    // used in between; a statement kept by text alone would give one policy another's answer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto plain = c->queryReadOnly(read, open, {Variant::fromLong(1)});
        ASSERT_TRUE(plain.ok());
        EXPECT_EQ(plain.value().value(0, 0), Variant::fromString(QStringLiteral("hash-1")));
        auto denied = c->queryReadOnly(read, policy, {Variant::fromLong(1)});
        ASSERT_FALSE(denied.ok());
        EXPECT_EQ(denied.error().description, QStringLiteral("Reading TBLUSER.F_ULOGINPSWD is not allowed."));
        auto hidden = c->queryReadOnly(read, hiding, {Variant::fromLong(1)});
        ASSERT_TRUE(hidden.ok());
        EXPECT_EQ(hidden.value().value(0, 0), Variant::null());
    }
    // An equal policy built elsewhere is the same policy.
    ReadPolicy copy;
    copy.hideColumn(QStringLiteral("tbluser"), QStringLiteral("f_uloginpswd"));
    // Only the difference counts, since the rounds above may have scored hits already. One hit
    // means that the lower-case copy found the statement kept for the hiding policy.
    const qint64 before = c->statementCache().hits();
    auto again = c->queryReadOnly(read, copy, {Variant::fromLong(1)});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().value(0, 0), Variant::null());
    EXPECT_EQ(c->statementCache().hits() - before, 1);

    const QString change = QStringLiteral("UPDATE TBLUSER SET F_UNAME = ?1 WHERE F_UID = 1");
    // The two targets differ in the action alone, so the table name is not enough to tell kept
    // statements apart.
    const db::WriteTarget update{QStringLiteral("TBLUSER"), db::WriteTarget::Action::Update};
    const db::WriteTarget insert{QStringLiteral("TBLUSER"), db::WriteTarget::Action::Insert};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto done = c->executeClient(change, policy, update, {Variant::fromString(QStringLiteral("Bea"))});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
        EXPECT_EQ(done.value(), 1);
        auto refused = c->executeClient(change, policy, insert, {Variant::fromString(QStringLiteral("Cy"))});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().description, QStringLiteral("Changing the table TBLUSER is not allowed here."));
    }
    // 'Cy' here would mean that a refused write had still reached the row.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT F_UNAME FROM TBLUSER")).value(), Variant::fromString(QStringLiteral("Bea")));
}

// The same text written for another table is judged for that table, however the writes alternate.
TEST_F(ReadAuthorizerTest, KeptClientStatementsServeOnlyTheTableTheyWereJudgedFor)
{
    const QString change = QStringLiteral("UPDATE TBLUSER SET F_UNAME = ?1 WHERE F_UID = 1");
    const db::WriteTarget users{QStringLiteral("TBLUSER"), db::WriteTarget::Action::Update};
    const db::WriteTarget lowerCase{QStringLiteral("tbluser"), db::WriteTarget::Action::Update};
    // The text still updates TBLUSER; only the declared target differs, and the refusal names the
    // table the statement would change.
    const db::WriteTarget other{QStringLiteral("TBLSECRET"), db::WriteTarget::Action::Update};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A new name each round, N0 to N2, so a value left from the round before cannot pass for
        // this one's write.
        const QString name = QStringLiteral("N%1").arg(round);
        // Rounds 0 and 2 use the upper-case target, round 1 the lower-case one; both must be
        // allowed.
        auto done = c->executeClient(change, policy, round % 2 ? lowerCase : users, {Variant::fromString(name)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
        auto refused = c->executeClient(change, policy, other, {Variant::fromString(QStringLiteral("X"))});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().description, QStringLiteral("Changing the table TBLUSER is not allowed here."));
        EXPECT_EQ(c->queryValue(QStringLiteral("SELECT F_UNAME FROM TBLUSER")).value(), Variant::fromString(name));
    }
}

// Kept statements stay compiled across client statements: neither the client's own nor the server's
// are prepared again while the schema stays as it is.
TEST_F(ReadAuthorizerTest, ClientStatementsLeaveKeptStatementsCompiled)
{
    const QString own = QStringLiteral("SELECT F_UNAME FROM TBLUSER WHERE F_UID = ?1");
    const QString read = QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_UNAME = ?1");
    const QString change = QStringLiteral("UPDATE TBLUSER SET F_UNAME = ?1 WHERE F_UID = 1");
    const db::WriteTarget update{QStringLiteral("TBLUSER"), db::WriteTarget::Action::Update};
    // SQLite expires a connection's prepared statements when an authorizer is installed, and
    // counts the new preparation when the statement next runs. It therefore takes repeated rounds
    // to show.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(c->query(own, {Variant::fromLong(1)}).ok());
        ASSERT_TRUE(c->queryReadOnly(read, policy, {Variant::fromString(QStringLiteral("Ann"))}).ok());
        ASSERT_TRUE(c->executeClient(change, policy, update, {Variant::fromString(QStringLiteral("Ann"))}).ok());
    }
    int statements = 0;
    // Walks all statements open on the connection, the server's own included. The final 0 reads
    // the counter without resetting it.
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(c->handle(), nullptr); stmt; stmt = sqlite3_next_stmt(c->handle(), stmt)) {
        ++statements;
        EXPECT_EQ(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0), 0) << sqlite3_sql(stmt);
    }
    // Without kept statements the loop would check nothing and still pass; the three texts above
    // must at least be there.
    EXPECT_GE(statements, 3);
}

// A kept client statement that a schema change makes SQLite prepare again is judged again, under its
// own policy: a column that is denied once it exists is refused in the statement kept from before.
TEST_F(ReadAuthorizerTest, KeptClientStatementIsJudgedAgainAfterASchemaChange)
{
    // The column does not exist yet, so the first read passes under the same policy that later
    // refuses it.
    ReadPolicy later;
    later.denyColumn(QStringLiteral("TBLUSER"), QStringLiteral("F_TOKEN"));
    // SQLite expands the star when it prepares the statement, so the unchanged text takes in
    // F_TOKEN once the table has been altered.
    const QString read = QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = ?1");
    ASSERT_TRUE(c->queryReadOnly(read, later, {Variant::fromLong(1)}).ok());
    ASSERT_TRUE(c->executeScript(QStringLiteral("ALTER TABLE TBLUSER ADD COLUMN F_TOKEN VARCHAR(20);"
                                                "UPDATE TBLUSER SET F_TOKEN = 'secret';"))
                    .ok());
    auto again = c->queryReadOnly(read, later, {Variant::fromLong(1)});
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().description, QStringLiteral("Reading TBLUSER.F_TOKEN is not allowed."));
    // The refusal belongs to the client's policy: a plain query on the same connection still reads
    // the new column.
    EXPECT_TRUE(c->query(QStringLiteral("SELECT F_TOKEN FROM TBLUSER")).ok());
}
