// The checks of the server's rows on a database built on PostgreSQL from the same steps: every frame
// is what its family makes, every list id resolves, and the column bar's ids are the client's.
#include "datachecks.h"
#include "listids.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "pgtestserver.h"
#include "temporarypgdatabase.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qv::datachecks {
namespace {

// Gives each test its own temporary database and an open connection to it. A failed assertion in
// SetUp skips the test body, so the tests use m_server without a null check.
class PostgresChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        (void)server;
        ASSERT_TRUE(m_db.ok()) << m_db.error().description.toStdString();
        m_server = m_db.connect();
        ASSERT_TRUE(m_server);
    }
    // Runs one query for a test. A failure is recorded with the SQL text and an empty recordset
    // comes back, so the test goes on; callers that compare two results must rule out empty ones
    // themselves.
    Recordset read(const QString& sql)
    {
        auto rows = m_server->query(sql);
        EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.error().description.toStdString();
        return rows.ok() ? std::move(rows).value() : Recordset();
    }

    // Members are destroyed in reverse order, so the connection below closes before this database
    // object goes. Keep them in this order.
    schema::testing::TemporaryPgDatabase m_db;
    std::unique_ptr<pg::PgConnection> m_server;
};

// "a b c" lines of a query's three columns, sorted.
QStringList linesOf(const Recordset& rs)
{
    QStringList lines;
    for (int row = 0; row < rs.recordCount(); ++row)
        lines << QStringLiteral("%1 %2 %3")
                     .arg(rs.value(row, 0).displayText(), rs.value(row, 1).displayText(), rs.value(row, 2).displayText());
    // Sorting makes the comparison independent of row order, as the queries compared here have no
    // ORDER BY. The order is textual ("10 x 0" comes before "2 x 0"), which is enough when both
    // sides are sorted alike.
    lines.sort();
    return lines;
}

TEST_F(PostgresChecksTest, EveryFrameIsItsFamilysAndEveryListIdResolves)
{
    const QList<FrameText> frames = frameTexts(
        read(QStringLiteral("SELECT F_QINAME, F_QI_Select_Source, F_QI_InnerCondition FROM SYSTBLQUERYINFO ORDER BY F_QINAME")));
    // The inner join needs a body for each member, while the left join keeps members without a
    // scope, whose condition then reads as Null.
    const QList<FamilyMember> members = familyMembers(read(QStringLiteral(
        "SELECT M.F_QINAME, M.F_QBNAME, B.F_QB_Select_Source, S.F_QS_Condition, M.F_QM_Filter "
        "FROM SYSTBLQUERYMEMBER AS M INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME "
        "LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME ORDER BY M.F_QINAME")));
    // Keeps the drift check from passing on an empty or nearly empty join: at least 61 members
    // must be there.
    ASSERT_GT(members.size(), 60);
    // Comparing the joined text with an empty string makes a failure print the differences
    // themselves.
    EXPECT_EQ(familyDrift(frames, members).join(u'\n').toStdString(), "");

    QSet<QString> names;
    for (const FrameText& f : frames)
        names.insert(f.name);
    QList<qint32> ids;
    for (const client::ListIdEntry& entry : client::ListIds::table()) {
        // Entries of the client's table with an empty frame name are left out of the check.
        if (*entry.frameName != '\0')
            ids << entry.id;
    }
    EXPECT_EQ(unresolvedListIds(ids, [](qint32 id) { return client::ListIds::frameOf(id); }, names,
                                framesAwaitingTheirTables())
                  .join(u'\n')
                  .toStdString(),
              "");
}

TEST_F(PostgresChecksTest, TheColumnBarIdsAreTheClients)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(
        qv::schema::testing::LocalTemplate::build(path, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR))).ok());
    db::Connection::Options options;
    options.path = path;
    options.readOnly = true;
    auto local = db::Connection::open(options);
    ASSERT_TRUE(local.ok());
    const auto localLines = [&](const char* sql) { return linesOf(local.value()->query(QString::fromLatin1(sql)).value()); };

    // linesOf reads three columns, so a constant 0 fills the third where only two are compared.
    const QStringList titles = localLines("SELECT TitleID, TitleName, 0 FROM BarTitle");
    // Without this, two empty tables would count as equal.
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(linesOf(read(QStringLiteral("SELECT F_HBUTTONID, F_HBUTTONNAME, 0 FROM SYSTBLHBUTTON"))), titles);
    EXPECT_EQ(linesOf(read(QStringLiteral("SELECT F_VBUTTONID, F_VBUTTONNAME, F_HBUTTONID FROM SYSTBLVBUTTON"))),
              localLines("SELECT ListID, ListName, TitleID FROM BarList"));
    // A button without a parent is NULL on the server and must be 0 in the local table, hence the
    // COALESCE.
    EXPECT_EQ(linesOf(read(QStringLiteral("SELECT F_VBUTTONID, COALESCE(F_PVBUTTONID, 0), 0 FROM SYSTBLVBUTTON"))),
              localLines("SELECT ListID, ParentID, 0 FROM BarList"));
}

} // namespace
} // namespace qv::datachecks
