// File records: made from local files, rows and other records, saved and deleted, with the calls they
// send to the data server.
#include "docbundle/tfilerecord.h"

#include "docbundle/tglobalproperties.h"
#include "fakebundleserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::docbundle {
namespace {

using testing::FakeBundleServer;

// Every test gets a new fake server, folder and record. TFileRecord holds no server of its own: it
// asks TGlobalProperties::g_DataCenter() in each call that needs one, so the fake has to be
// installed there before a record is used.
class FileRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGlobalProperties::setG_DataCenter(server);
        TGlobalProperties::setDownloadFolder(dir.filePath("downloads"));
    }
    // The global server is static and would outlive the fixture, so it is cleared here to drop its
    // share of this test's fake.
    void TearDown() override { TGlobalProperties::setG_DataCenter(nullptr); }

    // The QFile is closed by its destructor on return, so all bytes are on disk before a record
    // opens the path.
    QString localFile(const QString& name, qint64 size = 10)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return path;
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeBundleServer> server = std::make_shared<FakeBundleServer>();
    TFileRecord record;
};

TEST_F(FileRecordTest, MissingLocalFileLeavesTheRecordEmpty)
{
    // A missing file is answered with success, not with an error; only IsEmpty() tells the caller
    // that nothing was loaded. The path is tested before the server is used, hence the empty log.
    ASSERT_TRUE(record.CreateFromLocalFile(dir.filePath("nothing.doc")).ok());
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_TRUE(server->log.isEmpty());
}

TEST_F(FileRecordTest, LocalFileIsDescribedAndNothingWritten)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile("plan.v2.doc", 1234)).ok());
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_TRUE(record.NeedUpload());
    EXPECT_EQ(record.FileSize(), 1234);
    // The split is at the first dot: "plan.v2.doc" gives the name "plan" and the type "v2.doc",
    // and the title joins them again.
    EXPECT_EQ(record.FileName(), "plan");
    EXPECT_EQ(record.FileType(), "v2.doc");
    EXPECT_EQ(record.FileTitle(), "plan.v2.doc");
    // A new key has 38 characters, which passes the minimum of 36 that loading by key asks for.
    EXPECT_EQ(record.FileID().size(), 38);
    EXPECT_EQ(server->log, QStringList{"NewGUID"});
}

TEST_F(FileRecordTest, FileWithoutExtensionHasATitleEndingInADot)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile("README")).ok());
    EXPECT_EQ(record.FileType(), "");
    // The title puts a dot after the name even when the type is empty.
    EXPECT_EQ(record.FileTitle(), "README.");
}

TEST_F(FileRecordTest, NameAndTypeLimitsAreMeasuredInBytes)
{
    struct Case {
        const char* name;
        QString file;
        quint32 number; // 0: accepted
    };
    // A Chinese character counts two bytes, so 16 of them make 32 and just fit, while 17 make 34
    // and fail. In the last case both parts are too long and the name's error wins because it is
    // tested first.
    const std::vector<Case> cases = {
        {"32 letters", QString(32, 'n') + ".doc", 0},
        {"33 letters", QString(33, 'n') + ".doc", 0x80040007u},
        {"16 Chinese characters", QString(16, QChar(0x6587)) + ".doc", 0},
        {"17 Chinese characters", QString(17, QChar(0x6587)) + ".doc", 0x80040007u},
        {"8 letter type", "t." + QString(8, 'x'), 0},
        {"9 letter type", "t." + QString(9, 'x'), 0x80040008u},
        {"both too long, the name first", QString(33, 'n') + "." + QString(9, 'x'), 0x80040007u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFileRecord r;
        const Status status = r.CreateFromLocalFile(localFile(c.file));
        // An accepted file must give error number 0, so one comparison serves both outcomes.
        EXPECT_EQ(status.error().number, c.number);
        if (c.number != 0) {
            EXPECT_EQ(status.error().source, "Class FileRecord");
            EXPECT_TRUE(r.IsEmpty());
        }
    }
}

TEST_F(FileRecordTest, RowsAreReadByKey)
{
    const QString key = server->store("Offer", "pdf", 77);
    // With 35 characters the key is too short to be looked up: the call succeeds, the record stays
    // as it was and no query is sent.
    ASSERT_TRUE(record.CreateFromDBRecord(key.left(35)).ok());
    EXPECT_TRUE(server->log.isEmpty());

    ASSERT_TRUE(record.CreateFromDBRecord(key).ok());
    EXPECT_EQ(server->log.last(), "Open SELECT F_FILEID, F_FNAME AS FILE__NAME, F_FSIZE AS FILE__SIZE, F_FTYPE AS FILE__TYPE\r\n"
                                  "FROM TBLFILE WITH( NOLOCK )\r\nWHERE F_FILEID = '" + key + "'");
    EXPECT_EQ(record.FileTitle(), "Offer.pdf");
    EXPECT_EQ(record.FileSize(), 77);
    EXPECT_EQ(record.DataFileID(), key);
    EXPECT_FALSE(record.IsDirty());

    // This key is long enough to be queried but has no row, so the record loaded above is emptied;
    // a short key would have left it alone.
    ASSERT_TRUE(record.CreateFromDBRecord(QString(36, 'z')).ok());
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.FileName(), "");
}

TEST_F(FileRecordTest, FieldsWithANullOrShortKeyGiveAnEmptyRecord)
{
    QList<FieldInfo> fields;
    for (const char* name : {"F_FILEID", "FILE__NAME", "FILE__SIZE", "FILE__TYPE"})
        fields.append(FieldInfo{name, VarType::Empty});
    // Both keys fail the length test, which makes the record empty, yet the other columns are
    // still copied: the size is 5 and the Null type becomes empty text.
    for (const Variant& key : {Variant::null(), Variant::fromString("short")}) {
        Recordset row(fields);
        (void)row.appendRow({key, Variant::fromString("n"), Variant::fromLong(5), Variant::null()});
        ASSERT_TRUE(record.LoadFromFields(row).ok());
        EXPECT_TRUE(record.IsEmpty());
        EXPECT_EQ(record.FileSize(), 5);
        EXPECT_EQ(record.FileType(), "");
    }
    // A Null cell is accepted but an absent column is not: this row has only the key, so reading
    // FILE__NAME fails.
    Recordset missing({FieldInfo{"F_FILEID", VarType::Empty}});
    (void)missing.appendRow({Variant::null()});
    EXPECT_FALSE(record.LoadFromFields(missing).ok());
}

TEST_F(FileRecordTest, SavingTwiceInsertsAndUploadsOnce)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile("O'Brien.txt", 5000)).ok());
    // Drops the NewGUID entry so that the insert is the first call in the log.
    server->log.clear();
    ASSERT_TRUE(record.SaveToDB().value());
    ASSERT_FALSE(server->log.isEmpty());
    // Both %1 places take the same key: it stands in the values and is passed again as the last
    // argument. The quote in the name is doubled for SQL.
    EXPECT_EQ(server->log.first(), QStringLiteral("Insert TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES ('%1', 'O''Brien', 'txt') %1")
                                       .arg(record.FileID()));
    EXPECT_EQ(server->files[record.FileID()].name, "O'Brien");
    // The insert carries no size, so the stored 5000 can only come from the upload.
    EXPECT_EQ(server->files[record.FileID()].size, 5000);
    EXPECT_EQ(record.DataFileID(), record.FileID());
    EXPECT_FALSE(record.NeedUpload());
    EXPECT_EQ(record.LocalFilePath(), "");

    server->log.clear();
    // The first save cleared the dirty flag, so this one returns true before it even asks for the
    // server.
    ASSERT_TRUE(record.SaveToDB().value());
    EXPECT_TRUE(server->log.isEmpty());
}

TEST_F(FileRecordTest, CopyOfAStoredFileHasTheServerCopyItsBytes)
{
    const QString key = server->store("Offer", "pdf", 300);
    ASSERT_TRUE(record.CreateFromDBRecord(key).ok());
    TFileRecord copy;
    ASSERT_TRUE(copy.CreateFromObject(record).ok());
    EXPECT_NE(copy.FileID(), key);
    // The source has no upload waiting, so its bytes are already in a row and the server can copy
    // them without a transfer through the client.
    EXPECT_TRUE(copy.NeedDuplicate());
    server->log.clear();
    ASSERT_TRUE(copy.SaveToDB().value());
    ASSERT_EQ(server->log.size(), 2);
    EXPECT_TRUE(server->log[0].startsWith("Insert TBLFILE"));
    EXPECT_EQ(server->log[1], QStringLiteral("Duplicate TBLFILE F_FDATA %1 %2").arg(key, copy.FileID()));
    EXPECT_EQ(server->files[copy.FileID()].data, server->files[key].data);
    EXPECT_FALSE(record.IsDirty());
}

TEST_F(FileRecordTest, CopyOfAnUnsavedLocalFileUploadsThatFile)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile("a.txt", 100)).ok());
    TFileRecord copy;
    ASSERT_TRUE(copy.CreateFromObject(record).ok());
    // The source's bytes are in no row yet, so there is nothing to duplicate; the copy takes over
    // the local path and uploads from it.
    EXPECT_FALSE(copy.NeedDuplicate());
    EXPECT_TRUE(copy.NeedUpload());
    ASSERT_TRUE(copy.SaveToDB().value());
    EXPECT_EQ(server->files[copy.FileID()].size, 100);
}

TEST_F(FileRecordTest, CopyOfAnEmptyRecordStaysEmptyWithAKeyOfItsOwn)
{
    TFileRecord empty;
    TFileRecord copyOfEmpty;
    ASSERT_TRUE(copyOfEmpty.CreateFromObject(empty).ok());
    EXPECT_TRUE(copyOfEmpty.IsEmpty());
    EXPECT_FALSE(copyOfEmpty.IsDirty());
    // The key is requested before the source is looked at, so even an empty copy has one. It is
    // not dirty, so saving it writes nothing.
    EXPECT_FALSE(copyOfEmpty.FileID().isEmpty());
    EXPECT_TRUE(copyOfEmpty.SaveToDB().value());
}

TEST_F(FileRecordTest, FailedInsertKeepsTheFlagsForTheNextSave)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile("a.txt")).ok());
    server->failFrom["Insert"] = 1;
    const auto saved = record.SaveToDB();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().description, "server says no");
    EXPECT_EQ(saved.error().number, 0x80040E21u);
    // SaveToDB clears its flags only after the last step, so a failed insert leaves the record
    // ready for another try.
    EXPECT_TRUE(record.IsNew());
    EXPECT_TRUE(record.NeedUpload());
    server->failFrom.clear();
    EXPECT_TRUE(record.SaveToDB().value());
}

TEST_F(FileRecordTest, DeleteRemovesTheRowOfALoadedRecordOnly)
{
    ASSERT_TRUE(record.Delete().ok());
    EXPECT_TRUE(server->log.isEmpty());
    const QString key = server->store("Offer", "pdf", 1);
    ASSERT_TRUE(record.CreateFromDBRecord(key).ok());
    // The record is emptied only after the server has deleted the row; a failed delete keeps the
    // key, so the second call can still find it.
    server->failFrom["Delete"] = 1;
    EXPECT_FALSE(record.Delete().ok());
    EXPECT_FALSE(record.IsEmpty());
    server->failFrom.clear();
    ASSERT_TRUE(record.Delete().ok());
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_FALSE(server->files.contains(key));
}

TEST_F(FileRecordTest, WithoutAServerCallsFailBeforeSending)
{
    TGlobalProperties::setG_DataCenter(nullptr);
    // The file must exist and the key below must have 36 characters; otherwise both calls would
    // return success before they look for a server.
    EXPECT_EQ(record.CreateFromLocalFile(localFile("a.txt")).error().number, 91u);
    EXPECT_EQ(record.CreateFromDBRecord(QString(36, 'k')).error().number, 91u);
}

// This test does without the fixture, which would install a server first and hold a share that
// spoils the count at the end.
TEST(GlobalProperties, ReleasingTheApplicationObjectReleasesTheServer)
{
    auto server = std::make_shared<FakeBundleServer>();
    {
        TGlobalProperties app;
        EXPECT_EQ(app.g_DataCenter(), nullptr);
        app.setG_DataCenter(server);
        // Set through the object and read through the class: the server is shared state, not a
        // member of app.
        EXPECT_EQ(TGlobalProperties::g_DataCenter(), server);
    }
    EXPECT_EQ(TGlobalProperties::g_DataCenter(), nullptr);
    // Only the local pointer is left, so the global kept no hidden share.
    EXPECT_EQ(server.use_count(), 1);
}

} // namespace
} // namespace qv::docbundle
