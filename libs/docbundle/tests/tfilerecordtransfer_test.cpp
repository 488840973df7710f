// Chunked transfers: the blocks and progress events for files of several sizes, aborts from the
// progress handlers, failures in the middle, and the names and folder of downloaded files.
#include "docbundle/tfilerecord.h"

#include "docbundle/tglobalproperties.h"
#include "fakebundleserver.h"
#include "recordinglistener.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace qv::docbundle {
namespace {

using testing::FakeBundleServer;
using testing::RecordingListener;

// The listener is attached to the fixture's own record only; tests that make further records get
// no events from them unless they attach one.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGlobalProperties::setG_DataCenter(server);
        TGlobalProperties::setDownloadFolder(folder());
        record.setListener(&listener);
    }
    void TearDown() override { TGlobalProperties::setG_DataCenter(nullptr); }

    QString folder() const { return dir.filePath("downloads"); }
    // The path depends on the size alone, so a second call with the same size writes the same
    // bytes to the same file. The pattern repeats every 7 bytes and 4096 is 7 * 585 + 1, so the
    // second block starts with 1 and not 0: swapped or repeated blocks change the content.
    QString localFile(qint32 size)
    {
        const QString path = dir.filePath(QStringLiteral("upload%1.bin").arg(size));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray data(size, Qt::Uninitialized);
        for (qint32 i = 0; i < size; ++i)
            data[i] = static_cast<char>(i % 7);
        file.write(data);
        return path;
    }
    QStringList saves() const { return server->callsStartingWith("Save "); }
    // Also empty when the folder has not been created yet.
    QStringList downloadedFiles() const { return QDir(folder()).entryList(QDir::Files); }

    QTemporaryDir dir;
    std::shared_ptr<FakeBundleServer> server = std::make_shared<FakeBundleServer>();
    TFileRecord record;
    RecordingListener listener;
};

// One file size with the block calls and the percentages expected in each direction.
struct SizeCase {
    qint32 size;
    QStringList saves;
    QList<qint32> uploadEvents;
    QList<qint32> downloadEvents;
};

class TransferSizeTest : public TransferTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TransferSizeTest, UploadsInBlocksWithProgress)
{
    const SizeCase& c = GetParam();
    ASSERT_TRUE(record.CreateFromLocalFile(localFile(c.size)).ok());
    ASSERT_TRUE(record.SaveToDB().value());
    EXPECT_EQ(saves(), c.saves);
    EXPECT_EQ(listener.uploads, c.uploadEvents);
    // The saving is submitted exactly once for every size, also for the empty file that sends no
    // block.
    EXPECT_EQ(server->callsStartingWith("SubmitSaving").size(), 1);
    // A finished save clears LocalFilePath, so the file is then written again with the same
    // pattern to compare against.
    QFile original(record.LocalFilePath().isEmpty() ? localFile(c.size) : record.LocalFilePath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(server->files[record.FileID()].data, original.readAll());
    EXPECT_EQ(server->files[record.FileID()].size, c.size);
}

TEST_P(TransferSizeTest, DownloadsInBlocksWithProgress)
{
    const SizeCase& c = GetParam();
    ASSERT_TRUE(record.CreateFromDBRecord(server->store("Plan", "doc", c.size)).ok());
    QString local;
    ASSERT_TRUE(record.Download(local).value());
    EXPECT_EQ(listener.downloads, c.downloadEvents);
    // The folder is new in each test, so the plain name is free and gets no number.
    EXPECT_EQ(local, folder() + "/Plan.doc");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), server->files[record.FileID()].data);
    // One InitLoading opens the whole download and fixes the block size; it names the row that
    // holds the bytes.
    EXPECT_EQ(server->callsStartingWith("InitLoading"), QStringList{"InitLoading TBLFILE " + record.FileID() + " F_FDATA 4096"});
}

// For 10000 bytes the blocks are 4096, 4096 and 1808, and the percentages are rounded: 40.96 gives
// 41 and 81.92 gives 82. The directions differ at the ends: an upload of 8192 bytes reports 100
// twice and a download once, and an empty upload reports 0 and 100 but an empty download only 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TransferSizeTest,
    ::testing::Values(SizeCase{0, {}, {0, 100}, {0}}, SizeCase{1000, {"Save 1000"}, {0, 100}, {0, 100}},
                      SizeCase{8192, {"Save 4096", "Save 4096"}, {0, 50, 100, 100}, {0, 50, 100}},
                      SizeCase{10000, {"Save 4096", "Save 4096", "Save 1808"}, {0, 41, 82, 100}, {0, 41, 82, 100}}),
    [](const auto& info) { return std::to_string(info.param.size) + "Bytes"; });

TEST_F(TransferTest, AbortFromTheDownloadHandlerLeavesNoFile)
{
    ASSERT_TRUE(record.CreateFromDBRecord(server->store("Plan", "doc", 10000)).ok());
    // Events count from 0, so event 1 is the 41 that follows the first block. The abort takes
    // effect before the second block, which is why one Load is expected.
    listener.actAtEvent = 1;
    listener.action = [this] { record.AbortDownloading(); };
    // Starts with a text so that the check below proves the abort empties it.
    QString local = "before";
    const auto done = record.Download(local);
    ASSERT_TRUE(done.ok());
    // An abort is no error: the result is ok and its value is false.
    EXPECT_FALSE(done.value());
    EXPECT_EQ(local, "");
    EXPECT_EQ(listener.downloads, (QList<qint32>{0, 41}));
    EXPECT_EQ(server->callsStartingWith("Load").size(), 1);
    EXPECT_EQ(server->callsStartingWith("AbortLoading").size(), 1);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(TransferTest, AbortAfterTheLastBlockComesTooLate)
{
    ASSERT_TRUE(record.CreateFromDBRecord(server->store("Plan", "doc", 1000)).ok());
    // The 1000 bytes fit in one block, so event 1 is already the 100. No block is left to stop and
    // the file is kept.
    listener.actAtEvent = 1;
    listener.action = [this] { record.AbortDownloading(); };
    QString local;
    EXPECT_TRUE(record.Download(local).value());
    EXPECT_TRUE(QFileInfo::exists(local));
}

// Unlike a download, an upload can still be aborted at its last event, because the saving has not
// been submitted by then.
TEST_F(TransferTest, AbortFromAnyUploadEventKeepsTheRecordAndLeavesNoRow)
{
    // Events of a 10,000-byte upload: 0, 41, 82, 100; abort from each one in turn.
    for (int event = 0; event < 4; ++event) {
        SCOPED_TRACE(event);
        // The counts below must cover this round only.
        server->log.clear();
        TFileRecord r;
        RecordingListener l;
        r.setListener(&l);
        l.actAtEvent = event;
        l.action = [&r] { r.AbortUploading(); };
        ASSERT_TRUE(r.CreateFromLocalFile(localFile(10000)).ok());
        const auto saved = r.SaveToDB();
        ASSERT_TRUE(saved.ok());
        EXPECT_FALSE(saved.value());
        EXPECT_TRUE(r.NeedUpload());
        EXPECT_TRUE(r.IsNew());
        // SaveToDB inserts the row before it uploads, so after an abort it has to delete that row
        // again.
        EXPECT_FALSE(server->files.contains(r.FileID()));
        EXPECT_EQ(server->callsStartingWith("SubmitSaving").size(), 0);
        // The next save starts over and stores the whole file.
        r.setListener(nullptr);
        // With the listener removed nothing aborts this time; the kept flags make the save insert
        // the row anew and upload from the first block.
        ASSERT_TRUE(r.SaveToDB().value());
        EXPECT_EQ(server->files[r.FileID()].size, 10000);
    }
}

TEST_F(TransferTest, AbortsWithoutATransferCallNothing)
{
    record.AbortDownloading();
    record.AbortUploading();
    EXPECT_TRUE(server->log.isEmpty());
}

TEST_F(TransferTest, ServerErrorInTheMiddleOfADownloadDeletesThePartialFile)
{
    ASSERT_TRUE(record.CreateFromDBRecord(server->store("Plan", "doc", 10000)).ok());
    // The first block arrives and the second fails, so there is a partly written file to remove.
    server->failFrom["Load"] = 2;
    QString local;
    const auto done = record.Download(local);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().number, 0x80040E21u);
    EXPECT_EQ(done.error().source, "QUORVEL Sales System - Data Server");
    // A failure leaves the name empty, as an abort does, but is reported as an error instead of
    // false.
    EXPECT_EQ(local, "");
    EXPECT_TRUE(downloadedFiles().isEmpty());
    EXPECT_EQ(server->callsStartingWith("AbortLoading").size(), 1);
}

TEST_F(TransferTest, ServerErrorInTheMiddleOfAnUploadAbortsTheSaving)
{
    ASSERT_TRUE(record.CreateFromLocalFile(localFile(10000)).ok());
    // The first block is accepted and the second refused, so the server has an open saving that
    // must be aborted.
    server->failFrom["Save"] = 2;
    const auto saved = record.SaveToDB();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().description, "server says no");
    EXPECT_EQ(server->callsStartingWith("AbortSaving").size(), 1);
    EXPECT_TRUE(record.NeedUpload());
}

TEST_F(TransferTest, DownloadNamesCountUpFromTheTrailingNumber)
{
    struct Case {
        QString name;
        QStringList files;
    };
    // A name without a number is used plain and then counts from 1. With a number, counting goes
    // on from it: Plan7 is followed by Plan8. The number is read as a value, so A007 loses its
    // zeros from the first file on.
    for (const Case& c : {Case{"Plan", {"Plan.doc", "Plan1.doc", "Plan2.doc"}},
                          Case{"Plan7", {"Plan7.doc", "Plan8.doc", "Plan9.doc"}},
                          Case{"A007", {"A7.doc", "A8.doc", "A9.doc"}}}) {
        SCOPED_TRACE(c.name.toStdString());
        TFileRecord r;
        ASSERT_TRUE(r.CreateFromDBRecord(server->store(c.name, "doc", 10)).ok());
        // The same record is downloaded three times; each download makes a new file and none is
        // overwritten.
        for (const QString& expected : c.files) {
            QString local;
            ASSERT_TRUE(r.Download(local).value());
            EXPECT_EQ(local, folder() + "/" + expected);
        }
        // Empties the folder so that the names of the next case depend on that case alone.
        for (const QString& file : downloadedFiles())
            QFile::remove(folder() + "/" + file);
    }
}

TEST_F(TransferTest, StoredNamesCannotLeaveThePrivateFolder)
{
    // Both the name and the type carry path separators, since both become part of the local file
    // name.
    ASSERT_TRUE(record.CreateFromDBRecord(server->store("../../escape", "/x", 10)).ok());
    QString local;
    ASSERT_TRUE(record.Download(local).value());
    EXPECT_EQ(QFileInfo(local).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    // Neither the group nor other users may read the downloaded files' folder.
    EXPECT_EQ(QFileInfo(folder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(TransferTest, UnsavedLocalRecordAnswersItsOwnFileAndEmptyRecordNothing)
{
    QString local = "kept";
    // An empty record gives false and leaves the name as it was, whereas an aborted download
    // empties it.
    EXPECT_FALSE(record.Download(local).value());
    EXPECT_EQ(local, "kept");
    const QString path = localFile(10);
    ASSERT_TRUE(record.CreateFromLocalFile(path).ok());
    // The bytes were never stored, so the answer is the original path itself; nothing is
    // transferred and no event is raised.
    EXPECT_TRUE(record.Download(local).value());
    EXPECT_EQ(local, path);
    EXPECT_TRUE(listener.downloads.isEmpty());
}

TEST_F(TransferTest, CopyWaitingForItsBytesDownloadsFromItsSource)
{
    const QString key = server->store("Plan", "doc", 10);
    ASSERT_TRUE(record.CreateFromDBRecord(key).ok());
    TFileRecord copy;
    ASSERT_TRUE(copy.CreateFromObject(record).ok());
    QString local;
    ASSERT_TRUE(copy.Download(local).value());
    // The copy has no row under its own key before it is saved, so its DataFileID still names the
    // source's row and the bytes are loaded from there.
    EXPECT_EQ(server->callsStartingWith("InitLoading"), QStringList{"InitLoading TBLFILE " + key + " F_FDATA 4096"});
}

} // namespace
} // namespace qv::docbundle
