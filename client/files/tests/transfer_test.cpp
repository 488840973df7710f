// The file store's transfers against a data server running on a fixture database, through the
// session proxy and its FileField: stored sizes around the block size, the progress window's
// percentages, Cancel during an upload and a download, a caller's transaction, a file another
// program holds, a stored file of unknown type, a server refusal, and blocks of a wrong length
// met by the one block loop.
#include "filestesting.h"
#include "mdlfile.h"

#include "docbundle/blocktransfer.h"
#include "docbundle/longdatafield.h"
#include "frmloadsavefile.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "runningdatahost.h"
#include "scopedmessageboxport.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace qv::files {
namespace {

using testing::HoldingProcess;
using testing::pattern;
using testing::readFile;
using testing::ReportedBoxes;
using testing::writeFile;

// Most rows here are stored under this key, and storedSize and storedBytes look only at it, so a
// row put in under another key would not show up in their answers.
const QString kKey = QStringLiteral("5A0F2C11-0000-4000-8000-000000000001");

// Looks at the progress window at every turn of the message loop while a transfer runs: the
// percentage label as it reads (changes only), and an action at the n-th turn.
class WindowWatch {
public:
    // Samples from a timer on the test's own thread, so it sees the window only when the transfer
    // turns the message loop. The timer is a member: when the watch goes out of scope the
    // connection goes with it, and the captured this is not used afterwards.
    WindowWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            other::FrmLoadSaveFile* window = other::FrmLoadSaveFile::current();
            if (!window)
                return;
            // Only both controls hidden count as "hidden"; with one of them still showing, the
            // label's text is recorded.
            const bool hidden = window->Lbl_Completeing()->isHidden() && window->Pgb_Completeing()->isHidden();
            const QString seen = hidden ? QStringLiteral("hidden") : window->Lbl_Completeing()->text();
            // Equal neighbours collapse, so a test need not know how often the loop turned: 0%,
            // 0%, 50% is kept as 0%, 50%.
            if (samples.isEmpty() || samples.last() != seen)
                samples << seen;
            caption = window->windowTitle();
            button = window->Cmd_Abort()->text();
            // Turns are counted only while a window is up and an action is waiting. The exchange
            // empties the member before the call, so an action that turns the loop again cannot
            // run twice.
            if (action && ++m_turns == actAtTurn)
                std::exchange(action, nullptr)(*window);
        });
        // A zero interval fires each time the loop has dealt with its waiting events, which is as
        // close as a watcher gets to every turn.
        m_timer.start(0);
    }

    QStringList samples;
    QString caption;
    QString button;
    std::function<void(other::FrmLoadSaveFile&)> action;
    int actAtTurn = 1;

private:
    QTimer m_timer;
    int m_turns = 0;
};

// Both ends are included: percents(0, 1) gives "Completed  0%" and "Completed  1%". The two blanks
// are part of the label's text and must match it exactly.
QStringList percents(int from, int to)
{
    QStringList out;
    for (int v = from; v <= to; ++v)
        out << QStringLiteral("Completed  %1%").arg(v);
    return out;
}

// Records the blocks the loop saves and the answers of the loads and, when told, spoils every
// answer a download receives.
class BlockSpy final : public docbundle::LongDataField {
public:
    // Each spoiled answer still agrees with its own buffer: Short drops a byte and returns n - 1,
    // Overlong adds one and returns n + 1. What is wrong is the length against the stored file,
    // not the count against the buffer.
    enum class Spoil { None, Short, Empty, Overlong };
    // The two lists are held by reference and belong to the fixture, which therefore has to
    // outlive the spy.
    BlockSpy(std::unique_ptr<docbundle::LongDataField> inner, QList<qint32>& saved, QList<qint32>& loaded, Spoil spoil)
        : m_inner(std::move(inner)), m_saved(saved), m_loaded(loaded), m_spoil(spoil)
    {
    }
    qint32 InitLoading(const QString& t, const QString& r, const QString& f, qint32 b) override
    {
        return m_inner->InitLoading(t, r, f, b);
    }
    // The inner answer is noted before it is spoiled, so the list holds the lengths really
    // delivered. A negative answer passes through unchanged, which keeps a server failure distinct
    // from a spoiled block.
    qint32 Load(QByteArray& buffer) override
    {
        const qint32 n = m_inner->Load(buffer);
        m_loaded << n;
        if (n < 0 || m_spoil == Spoil::None)
            return n;
        switch (m_spoil) {
        case Spoil::Short:
            buffer.chop(1);
            return n - 1;
        case Spoil::Empty:
            buffer.clear();
            return 0;
        default:
            buffer.append('!');
            return n + 1;
        }
    }
    qint32 AbortLoading() override { return m_inner->AbortLoading(); }
    qint32 InitSaving(const QString& t, const QString& r, const QString& f) override { return m_inner->InitSaving(t, r, f); }
    // The length is noted before the block is handed on, so a block the server refuses is counted
    // as well.
    qint32 Save(const QByteArray& buffer, qint32 n) override
    {
        m_saved << n;
        return m_inner->Save(buffer, n);
    }
    qint32 SubmitSaving() override { return m_inner->SubmitSaving(); }
    qint32 AbortSaving() override { return m_inner->AbortSaving(); }
    qint32 Duplicate(const QString& t, const QString& f, const QString& s, const QString& d) override
    {
        return m_inner->Duplicate(t, f, s, d);
    }

private:
    std::unique_ptr<docbundle::LongDataField> m_inner;
    QList<qint32>& m_saved;
    QList<qint32>& m_loaded;
    Spoil m_spoil;
};

// Runs a real session against the fixture host. Transfers go through m_store and the session,
// while rows are prepared and checked over the fixture's own connection, so the checks do not
// depend on the code under test.
class FileTransferTest : public ::testing::Test {
protected:
    // The order matters: the host must be up before it gives a session, and the session logged in
    // before the store uses it. The plain spy goes in last, so every test has its block lengths
    // recorded unless it asks for spoiled ones.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        m_store.setDataCenter(m_session.get());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        spoilBlocks(BlockSpy::Spoil::None);
    }
    void TearDown() override { EXPECT_EQ(other::FrmLoadSaveFile::current(), nullptr) << "every exit unloads the window"; }

    // Sets the wrapper for the transfers that follow. It is called again inside a test to change
    // the spoiling, and the new spies go on adding to the same two lists.
    void spoilBlocks(BlockSpy::Spoil spoil)
    {
        m_store.setFileFieldWrapper([this, spoil](std::unique_ptr<docbundle::LongDataField> inner) {
            return std::make_unique<BlockSpy>(std::move(inner), m_savedBlocks, m_loadedCalls, spoil);
        });
    }
    // F_FSIZE is taken from the data, so size and content agree from the start. A null type is
    // stored as NULL, and so is a null QByteArray, which gives a row of size 0 without content.
    void storeRow(const QVariant& type, const QByteArray& data, const QString& key = kKey)
    {
        db::Database* c = m_host.fixture().connection();
        const auto done = c->execute(
            QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES (?1, 'Offer', ?2, ?3, ?4)"),
            {Variant::fromString(key), type.isNull() ? Variant::null() : Variant::fromString(type.toString()),
             Variant::fromLong(qint32(data.size())), data.isNull() ? Variant::null() : Variant::fromBinary(data)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    // F_FSIZE and F_FDATA as the database holds them (committed): size, or "null".
    QString storedSize()
    {
        // COALESCE turns a missing size into the word null, so a test can tell it from a stored 0.
        return m_host.fixture().scalar(
            QStringLiteral("SELECT COALESCE(CAST(F_FSIZE AS TEXT), 'null') FROM TBLFILE WHERE F_FILEID = '%1'").arg(kKey));
    }
    // A failed query and a NULL content both come back as an empty array, so the size check beside
    // it is what tells an empty file from no content.
    QByteArray storedBytes()
    {
        db::Database* c = m_host.fixture().connection();
        auto value = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(kKey)});
        return value.ok() && !value.value().isMissing() ? value.value().binary() : QByteArray();
    }
    QString localFile(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }
    // Uses EXPECT because the fatal ASSERT macros can only stand in a function returning void.
    QString freshName(const QString& base = QStringLiteral("Offer"))
    {
        QString path;
        EXPECT_EQ(m_store.GetTempFileName(base, QStringLiteral("docx"), path), 0);
        return path;
    }
    // The working folder's files but its owner's lock.
    QStringList workingFiles()
    {
        // Hidden and system files are listed too, so a partial file left under a hidden name would
        // be noticed.
        QStringList names = QDir(m_store.TempFolder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral(".owner"));
        return names;
    }

    // Members are destroyed from the last to the first, and this order relies on it: the store
    // goes before the lists its spies write to, before the session it points at, and the host goes
    // last. m_port likewise has to stand before m_scopedPort, which is built from it.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    QTemporaryDir m_dir;
    QWidget m_form;
    QList<qint32> m_savedBlocks;
    QList<qint32> m_loadedCalls;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedPort{m_port};
    ReportedBoxes m_reported;
    MdlFile m_store;
};

// ---- sizes ------------------------------------------------------------------------------------

struct SizeCase {
    qint32 size;
    QList<qint32> blocks;     // what the upload sends
    // Upload samples are taken after a block is counted and download samples before one, so the
    // same 8192 bytes read 50%, 100% on the way up and 0%, 50% on the way down.
    QStringList saveProgress; // the window while it does
    QStringList loadProgress; // the window before each block of the download
};

// GoogleTest picks this up for its failure messages, which would otherwise dump the structure's
// raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.size << " bytes";
}

class FileTransferSizeTest : public FileTransferTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FileTransferSizeTest, StoresAndFetchesTheBytesInBlocks)
{
    const SizeCase& c = GetParam();
    // The row starts with other content, so the case of 0 bytes proves that the old bytes are
    // replaced and not merely left empty.
    storeRow(QStringLiteral("docx"), QByteArray("earlier content"));
    const QString local = localFile(QStringLiteral("Offer.docx"), pattern(c.size, 3));
    {
        // The inner scope ends this watch before the download starts a new one, so neither records
        // the other's window.
        WindowWatch watch;
        EXPECT_EQ(m_store.SaveFile(kKey, local, &m_form), 0);
        EXPECT_EQ(watch.samples, c.saveProgress);
        // With 0 bytes no sample is expected, and caption and button were then never filled in, so
        // they are checked only after a sighting.
        if (!watch.samples.isEmpty()) {
            EXPECT_EQ(watch.caption, QStringLiteral("Saving"));
            EXPECT_EQ(watch.button, QStringLiteral("Cancel"));
        }
    }
    EXPECT_EQ(m_savedBlocks, c.blocks);
    EXPECT_FALSE(m_session->InTransaction()) << "its own transaction committed";
    EXPECT_EQ(storedSize(), QString::number(c.size));
    EXPECT_EQ(storedBytes(), pattern(c.size, 3));

    QString target = freshName();
    {
        WindowWatch watch;
        EXPECT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
        EXPECT_EQ(watch.samples, c.loadProgress);
    }
    EXPECT_FALSE(m_session->InTransaction()) << "its own transaction rolled back";
    EXPECT_EQ(readFile(target), pattern(c.size, 3));
    EXPECT_EQ(workingFiles(), QStringList{QStringLiteral("Offer.docx")}) << "no partial file is left";
    EXPECT_TRUE(m_reported.boxes.isEmpty()) << m_reported.boxes.join(u'\n').toStdString();
}

// The sizes lie on and around the 4096 byte block. For 4097 the blocks are 4096 and 1; after the
// first, 4096 of 4097 bytes is 99.97 percent, which the download's list has as 99 while the
// upload's list holds 100 alone. For 8192 the halves are exact.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileTransferSizeTest,
    ::testing::Values(SizeCase{0, {}, {}, {}}, SizeCase{100, {100}, percents(100, 100), percents(0, 0)},
                      SizeCase{4096, {4096}, percents(100, 100), percents(0, 0)},
                      SizeCase{4097, {4096, 1}, percents(100, 100), {QStringLiteral("Completed  0%"), QStringLiteral("Completed  99%")}},
                      SizeCase{8192, {4096, 4096}, {QStringLiteral("Completed  50%"), QStringLiteral("Completed  100%")},
                               {QStringLiteral("Completed  0%"), QStringLiteral("Completed  50%")}}),
    [](const auto& info) { return std::to_string(info.param.size) + "Bytes"; });

// 409600 bytes are exactly 100 blocks of 4096, so each block moves the label by one percent and a
// skipped one would leave a gap in the samples.
TEST_F(FileTransferTest, AHundredBlocksShowEveryPercentThenCompleted)
{
    storeRow(QStringLiteral("docx"), QByteArray());
    const QString local = localFile(QStringLiteral("Big.docx"), pattern(409600, 1));
    WindowWatch save;
    ASSERT_EQ(m_store.SaveFile(kKey, local, &m_form), 0);
    // Checked before the download begins, because this watch is still running then and would add
    // the download's percentages to its list.
    EXPECT_EQ(save.samples, percents(1, 100)) << save.samples.join(u',').toStdString();
    EXPECT_EQ(m_savedBlocks.size(), 100);
    EXPECT_EQ(storedBytes(), pattern(409600, 1));

    QString target = freshName();
    WindowWatch load;
    ASSERT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
    EXPECT_EQ(load.samples, percents(0, 99)) << "one percent a block, though a call carries 64 blocks";
    // 64 blocks of 4096 are 262144 bytes; the remaining 147456 are the other 36 blocks, so two
    // calls fetch everything.
    EXPECT_EQ(m_loadedCalls, (QList<qint32>{262144, 147456}));
    EXPECT_EQ(load.caption, QStringLiteral("Loading"));
    EXPECT_EQ(readFile(target), pattern(409600, 1));
}

// A null parent is how a caller asks for a silent transfer. The watch runs through both directions
// and must not find a window once.
TEST_F(FileTransferTest, WithoutAWindowNothingIsShownAndTheBytesStillMove)
{
    storeRow(QStringLiteral("docx"), QByteArray());
    const QString local = localFile(QStringLiteral("Quiet.docx"), pattern(20000, 2));
    WindowWatch watch;
    ASSERT_EQ(m_store.SaveFile(kKey, local, nullptr), 0);
    QString target = freshName();
    ASSERT_EQ(m_store.LoadFile(kKey, target, nullptr), 0);
    EXPECT_TRUE(watch.samples.isEmpty());
    EXPECT_EQ(readFile(target), pattern(20000, 2));
}

// ---- cancel ------------------------------------------------------------------------------------

TEST_F(FileTransferTest, CancelDuringAnUploadKeepsTheEarlierContentAndSize)
{
    storeRow(QStringLiteral("docx"), QByteArray("earlier"));
    const QString local = localFile(QStringLiteral("Big.docx"), pattern(409600, 1));
    WindowWatch watch;
    // By the third turn the window is up and the transfer is under way, yet far from its 100
    // blocks, so the click lands in the middle.
    watch.actAtTurn = 3;
    watch.action = [](other::FrmLoadSaveFile& window) { window.Cmd_Abort()->click(); };
    // A cancelled upload answers 1 and a cancelled download -1. Neither shows a box, since the
    // user asked for it.
    EXPECT_EQ(m_store.SaveFile(kKey, local, &m_form), 1);
    EXPECT_LT(m_savedBlocks.size(), 100);
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_TRUE(m_reported.boxes.isEmpty()) << m_reported.boxes.join(u'\n').toStdString();
    // The 7 is the length of "earlier": size and content must both be the old ones, as a new size
    // over old bytes would break later downloads.
    EXPECT_EQ(storedSize(), QStringLiteral("7"));
    EXPECT_EQ(storedBytes(), QByteArray("earlier"));
    EXPECT_TRUE(m_form.isEnabled());
}

TEST_F(FileTransferTest, CancelDuringADownloadLeavesNoFileAndEmptiesThePath)
{
    storeRow(QStringLiteral("docx"), pattern(409600, 4));
    QString target = freshName();
    // The store remembers the path as well, so the test can see that a cancelled download clears
    // both the caller's variable and the store's copy.
    m_store.setTempFile(target);
    WindowWatch watch;
    watch.actAtTurn = 3;
    watch.action = [](other::FrmLoadSaveFile& window) { window.Cmd_Abort()->click(); };
    EXPECT_EQ(m_store.LoadFile(kKey, target, &m_form), -1);
    EXPECT_TRUE(target.isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(u',').toStdString();
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_TRUE(m_reported.boxes.isEmpty());
}

// ---- transactions and refusals ----------------------------------------------------------------

TEST_F(FileTransferTest, ACallersTransactionIsLeftOpenWhateverTheResult)
{
    storeRow(QStringLiteral("docx"), QByteArray("earlier"));
    // The transaction is open before the store is called, so the store has to join it and may
    // neither commit nor roll back, on success or on failure.
    ASSERT_EQ(m_session->BeginTrans(), 0);
    const QString local = localFile(QStringLiteral("Offer.docx"), pattern(5000));
    EXPECT_EQ(m_store.SaveFile(kKey, local, &m_form), 0);
    EXPECT_TRUE(m_session->InTransaction());
    // Read over the fixture's connection, which sees committed data only; the upload is still
    // private to the session's transaction.
    EXPECT_EQ(storedBytes(), QByteArray("earlier")) << "nothing is committed for the caller";
    // The failing path gets its own check, because a rollback there would throw away the caller's
    // earlier work.
    EXPECT_EQ(m_store.SaveFile(kKey, m_dir.filePath(QStringLiteral("missing.doc")), &m_form), 1);
    EXPECT_TRUE(m_session->InTransaction());
    QString target = freshName();
    EXPECT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
    EXPECT_TRUE(m_session->InTransaction());
    EXPECT_EQ(readFile(target), pattern(5000)) << "the caller's own transaction sees its upload";
    ASSERT_EQ(m_session->RollbackTrans(), 0);
    EXPECT_EQ(storedSize(), QStringLiteral("7"));
    EXPECT_EQ(storedBytes(), QByteArray("earlier"));
}

// Trouble with the local file answers 1, a refusal by the server 2, and each failing call adds one
// box. A failed download answers -1 whatever the cause.
TEST_F(FileTransferTest, FailuresAnswerByTheirKindAndAreReported)
{
    storeRow(QStringLiteral("docx"), QByteArray("earlier"));
    const QString local = localFile(QStringLiteral("Offer.docx"), pattern(5000));

    // No local file.
    EXPECT_EQ(m_store.SaveFile(kKey, m_dir.filePath(QStringLiteral("missing.doc")), &m_form), 1);
    // A file another program holds open.
    {
        // The holder's scope ends before the next call, so the file is free again and the later
        // answers come from the server alone.
        HoldingProcess holder(local);
        EXPECT_EQ(m_store.SaveFile(kKey, local, &m_form), 1);
    }
    // A row the server does not have: its refusal.
    EXPECT_EQ(m_store.SaveFile(QStringLiteral("5A0F2C11-0000-4000-8000-0000000000FF"), local, &m_form), 2);
    // A hostile key is a text, never SQL.
    EXPECT_EQ(m_store.SaveFile(QStringLiteral("x' OR '1'='1"), local, &m_form), 2);
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_EQ(storedSize(), QStringLiteral("7"));
    EXPECT_EQ(storedBytes(), QByteArray("earlier"));
    // Four failing uploads make four boxes; the failing download at the end brings the count to
    // five.
    ASSERT_EQ(m_reported.boxes.size(), 4) << m_reported.boxes.join(u'\n').toStdString();
    EXPECT_TRUE(m_reported.boxes[0].startsWith(QStringLiteral("Error|Error:806|File not found."))) << m_reported.boxes[0].toStdString();
    EXPECT_TRUE(m_reported.boxes[1].startsWith(QStringLiteral("Error|Error:70|"))) << m_reported.boxes[1].toStdString();

    // A row that is not there cannot be fetched: reported, the path emptied, the fresh name gone.
    QString target = freshName();
    EXPECT_EQ(m_store.LoadFile(QStringLiteral("5A0F2C11-0000-4000-8000-0000000000FF"), target, &m_form), -1);
    EXPECT_TRUE(target.isEmpty());
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(m_reported.boxes.size(), 5);
}

TEST_F(FileTransferTest, AFailedDownloadLeavesAFileThatHeldSomethingAsItWas)
{
    storeRow(QStringLiteral("docx"), pattern(9000));
    const QString earlier = localFile(QStringLiteral("Kept.docx"), "the user's own file");
    spoilBlocks(BlockSpy::Spoil::Short);
    // LoadFile empties the path it is given, so it gets a copy and the earlier name stays
    // available for the checks.
    QString target = earlier;
    EXPECT_EQ(m_store.LoadFile(kKey, target, &m_form), -1);
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(readFile(earlier), QByteArray("the user's own file"));
    // Only files are listed, so the runtime folder inside the same directory does not appear,
    // while a partial file beside the target would.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kept.docx")});
}

TEST_F(FileTransferTest, BlocksOfAWrongLengthAreRefusedAndNoFileIsLeft)
{
    storeRow(QStringLiteral("docx"), pattern(9000));
    for (BlockSpy::Spoil spoil : {BlockSpy::Spoil::Short, BlockSpy::Spoil::Empty, BlockSpy::Spoil::Overlong}) {
        spoilBlocks(spoil);
        // Emptied in each round, so the single box expected below belongs to this kind of
        // spoiling.
        m_reported.boxes.clear();
        QString target = freshName();
        // Keeps the name, since LoadFile clears target on failure and the check for a leftover
        // file needs it.
        const QString asked = target;
        EXPECT_EQ(m_store.LoadFile(kKey, target, &m_form), -1) << int(spoil);
        EXPECT_TRUE(target.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(asked));
        EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(u',').toStdString();
        ASSERT_EQ(m_reported.boxes.size(), 1) << int(spoil);
        EXPECT_TRUE(m_reported.boxes[0].contains(QStringLiteral("of a stored file"))) << m_reported.boxes[0].toStdString();
        EXPECT_FALSE(m_session->InTransaction());
    }
}

TEST_F(FileTransferTest, AStoredFileOfUnknownTypeHidesThePercentageAndTheBar)
{
    // The null type is what matters here; the content is ordinary and must arrive whole although
    // no progress is shown.
    storeRow(QVariant(), pattern(40000, 5));
    QString target = freshName();
    WindowWatch watch;
    ASSERT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
    EXPECT_EQ(watch.samples, QStringList{QStringLiteral("hidden")});
    EXPECT_EQ(readFile(target), pattern(40000, 5));
}

TEST_F(FileTransferTest, ARowWithoutContentFetchesAnEmptyFile)
{
    storeRow(QStringLiteral("docx"), QByteArray());
    QString target = freshName();
    // The target already holds text, so a download that wrote nothing and left the file alone
    // would fail the size check.
    writeFile(target, "placeholder");
    ASSERT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(FileTransferTest, ADownloadReplacesALinkAtTheTargetAndNeverWritesThroughIt)
{
    storeRow(QStringLiteral("docx"), pattern(5000, 6));
    const QString outside = localFile(QStringLiteral("outside.txt"), "keep me");
    QString target = m_store.TempFolder + QStringLiteral("/Linked.docx");
    // The link leads out of the working folder. Afterwards the target must be a plain file with
    // the new bytes and the file behind the link must still hold its own text.
    ASSERT_TRUE(QFile::link(outside, target));
    ASSERT_EQ(m_store.LoadFile(kKey, target, &m_form), 0);
    EXPECT_EQ(readFile(outside), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readFile(target), pattern(5000, 6));
}

} // namespace
} // namespace qv::files
