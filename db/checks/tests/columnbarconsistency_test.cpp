// The column bar's groups and items in the local database and their ids on the server: a title or
// list name that the shell knows must find the same id in SYSTBLHBUTTON and SYSTBLVBUTTON, since
// saved queries and each user's list rows are keyed by those ids.
#include "datahostfixture.h"
#include "localdatabase.h"
#include "localtemplate.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QStringList>

namespace {

using qv::datahost::test::DataHostFixture;

// "id name title-id" lines of a query's three columns, sorted.
QStringList rowsOf(qv::db::Database& connection, const QString& sql)
{
    QStringList lines;
    auto rows = connection.query(sql);
    EXPECT_TRUE(rows.ok()) << sql.toStdString();
    if (!rows.ok())
        return lines;
    const qv::Recordset& rs = rows.value();
    for (int row = 0; row < rs.recordCount(); ++row)
        lines << QStringLiteral("%1 %2 %3")
                     .arg(rs.value(row, 0).displayText(), rs.value(row, 1).displayText(), rs.value(row, 2).displayText());
    lines.sort();
    return lines;
}

TEST(ColumnBarConsistencyTest, ServerIdsMatchTheLocalColumnBar)
{
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    const QString path = QDir(fixture.home()).filePath(QStringLiteral("Base.idb"));
    const qv::Status built =
        qv::schema::testing::LocalTemplate::build(path, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    qv::db::Connection::Options options;
    options.path = path;
    options.readOnly = true;
    auto local = qv::db::Connection::open(options);
    ASSERT_TRUE(local.ok());
    auto server = fixture.connect();
    ASSERT_TRUE(server);

    const QStringList titles = rowsOf(*local.value(), QStringLiteral("SELECT TitleID, TitleName, 0 FROM BarTitle"));
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(rowsOf(*server, QStringLiteral("SELECT F_HBUTTONID, F_HBUTTONNAME, 0 FROM SYSTBLHBUTTON")), titles);

    const QStringList lists = rowsOf(*local.value(), QStringLiteral("SELECT ListID, ListName, TitleID FROM BarList"));
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(rowsOf(*server, QStringLiteral("SELECT F_VBUTTONID, F_VBUTTONNAME, F_HBUTTONID FROM SYSTBLVBUTTON")), lists);
    EXPECT_EQ(rowsOf(*local.value(), QStringLiteral("SELECT ListID, ParentID, 0 FROM BarList")),
              rowsOf(*server, QStringLiteral("SELECT F_VBUTTONID, IFNULL(F_PVBUTTONID, 0), 0 FROM SYSTBLVBUTTON")));
}

// A Go menu item that opens a team's place says the place's name, as the column bar shows it.
TEST(ColumnBarConsistencyTest, TheGoMenuNamesATeamsPlaceAsTheColumnBarDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    const qv::Status built =
        qv::schema::testing::LocalTemplate::build(path, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    qv::db::Connection::Options options;
    options.path = path;
    options.readOnly = true;
    auto local = qv::db::Connection::open(options);
    ASSERT_TRUE(local.ok());
    const QString join = QStringLiteral("FROM SysMainMenu AS M JOIN BarList AS B ON B.ListID = M.ListID "
                                        "WHERE B.ListNameEnglish LIKE 'My Team''s %'");
    EXPECT_GE(rowsOf(*local.value(), QStringLiteral("SELECT M.MenuID, 0, 0 ") + join).size(), 8);
    EXPECT_EQ(rowsOf(*local.value(), QStringLiteral("SELECT M.MenuID, REPLACE(REPLACE(M.DisplayNameEnglish, '&', ''), ' ', '_'), "
                                                    "REPLACE(B.ListNameEnglish, ' ', '_') ")
                                         + join + QStringLiteral(" AND REPLACE(M.DisplayNameEnglish, '&', '') <> B.ListNameEnglish")),
              QStringList());
}

} // namespace
