// The local database build step and the ViewFields reader: order by Ordinal, typed cells, and a
// failed build that leaves no file behind.
#include "localdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The rows of the test's own views ("Earlier", "Later"), in the order read; the shipped views of the
// folder come along in the same table.
QList<int> testRowsOf(const qv::Recordset& rs)
{
    // These are row indexes into the recordset, not values. They keep the order of reading, which
    // the ordering test depends on.
    QList<int> rows;
    const int view = rs.fieldIndex(u"ViewName");
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString name = rs.value(row, view).displayText();
        if (name == QLatin1String("Earlier") || name == QLatin1String("Later"))
            rows << row;
    }
    return rows;
}

// The shipped SQL files come first and the test's file last, so the table exists when the test
// rows are inserted. The shipped texts are therefore applied in each build that uses this list.
QStringList withTestRows(const QString& rowsFile)
{
    QStringList files = qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR));
    files.append(QStringLiteral(QUORVEL_LOCALDB_TEST_DATA "/") + rowsFile);
    return files;
}

TEST(LocalDatabase, TableFilesComeBeforeTheirRowFiles)
{
    QTemporaryDir dir;
    // The names are given out of order, and notes.txt shows that other extensions are left out.
    // Empty files are enough, since only the listing is tested.
    for (const char* name : {"viewfields_zz.sql", "viewfields.sql", "viewfields_aa.sql", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList files = qv::localdb::sqlFilesOf(dir.path());
    EXPECT_EQ(files, (QStringList{dir.filePath(QStringLiteral("viewfields.sql")), dir.filePath(QStringLiteral("viewfields_aa.sql")),
                                  dir.filePath(QStringLiteral("viewfields_zz.sql"))}));
}

TEST(LocalDatabase, ReadsViewFieldsByViewAndOrdinalWhateverTheStorageOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(qv::localdb::buildLocalDatabase(path, withTestRows(QStringLiteral("viewfields_unordered.sql"))).ok());

    const qv::Result<qv::Recordset> table = qv::localdb::readViewFields(path);
    ASSERT_TRUE(table.ok()) << table.error().description.toStdString();
    const qv::Recordset& rs = table.value();
    const QList<int> rows = testRowsOf(rs);
    // Asserted, not just expected, because the lines below index rows[0] to rows[2].
    ASSERT_EQ(rows.size(), 3);
    const int name = rs.fieldIndex(u"Name");
    EXPECT_EQ(rs.value(rows[0], name), qv::Variant::fromString(QStringLiteral("Only")));
    // Ordinal decides within a view, so "First" must come before "Second" even though the file
    // stores its rows unordered.
    EXPECT_EQ(rs.value(rows[1], name), qv::Variant::fromString(QStringLiteral("First")));
    EXPECT_EQ(rs.value(rows[2], name), qv::Variant::fromString(QStringLiteral("Second")));
    // An INTEGER cell arrives as a Long, and the NULL cell checked next must stay Null rather than
    // become an empty string.
    EXPECT_EQ(rs.value(rows[0], rs.fieldIndex(u"DefinedSize")), qv::Variant::fromLong(4));
    EXPECT_TRUE(rs.value(rows[0], rs.fieldIndex(u"SymbolName")).isNull());
}

TEST(LocalDatabase, RefusesTwoFieldsOfOneViewWithTheSameName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    const qv::Status built = qv::localdb::buildLocalDatabase(path, withTestRows(QStringLiteral("viewfields_duplicate.sql")));
    EXPECT_FALSE(built.ok());
    // The file name gets into the message because applyFiles passes it to execute as the context.
    EXPECT_TRUE(built.error().description.contains(QLatin1String("viewfields_duplicate.sql")));
    // Neither the target nor the working file may remain: the target is not touched before the
    // build succeeds, and buildLocalDatabase removes the working file on failure.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".building")));
}

TEST(LocalDatabase, AFailedRebuildKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(qv::localdb::buildLocalDatabase(path, withTestRows(QStringLiteral("viewfields_unordered.sql"))).ok());
    // This build fails while the SQL is applied, before the old file is removed. The three rows
    // read afterwards show that the first database is still whole.
    EXPECT_FALSE(qv::localdb::buildLocalDatabase(path, withTestRows(QStringLiteral("viewfields_duplicate.sql"))).ok());
    const qv::Result<qv::Recordset> table = qv::localdb::readViewFields(path);
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(testRowsOf(table.value()).size(), 3);
}

// The file is shipped and read by every user: no WAL files beside it, readable when its folder is
// not writable, and the umask's mode rather than the owner's alone.
TEST(LocalDatabase, TheBuiltFileIsReadFromAReadOnlyFolderByAnyUser)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    // The umask is fixed so the result does not depend on who runs the test: 022 takes write
    // permission from group and others but leaves them read. It applies to the whole process, so
    // it is put back before the first assertion can leave the test.
    const mode_t before = ::umask(022);
    const qv::Status built = qv::localdb::buildLocalDatabase(path, withTestRows(QStringLiteral("viewfields_unordered.sql")));
    ::umask(before);
    ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    EXPECT_TRUE(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Twenty bytes reach just far enough for the two version bytes at offsets 18 and 19.
    const QByteArray header = file.read(20);
    ASSERT_EQ(header.size(), 20);
    // The file format's read and write versions: 1 is the rollback journal, 2 would be WAL.
    EXPECT_EQ(header.at(18), 1);
    EXPECT_EQ(header.at(19), 1);

    // With read and search permission only, no file can be created beside the database, as a WAL
    // reader may need to do. Write permission is restored before the next assertion, so the
    // temporary folder can be removed even if reading failed.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const qv::Result<qv::Recordset> table = qv::localdb::readViewFields(path);
    (void)QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(table.ok()) << table.error().description.toStdString();
    EXPECT_EQ(testRowsOf(table.value()).size(), 3);
}

TEST(LocalDatabase, ReadingAMissingFileIsAnError)
{
    QTemporaryDir dir;
    const qv::Result<qv::Recordset> table = qv::localdb::readViewFields(dir.filePath(QStringLiteral("none.idb")));
    EXPECT_FALSE(table.ok());
    // SQLite can create a missing file on opening; this shows that the reading path does not.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.idb"))));
}

} // namespace
