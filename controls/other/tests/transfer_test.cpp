// The file transfer against a data server running on a fixture database, through the session proxy
// and its FileField: stored files of several sizes loaded and saved in blocks with the progress
// window's percentages, aborts during a load and a save, refused and failing server calls, a stored
// file of unknown type, and a caller's own transaction left to the caller.
#include "frmloadsavefile.h"
#include "mdlprocess.h"

#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "runningdatahost.h"
#include "scopedmessageboxport.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace qv::other {
namespace {

using namespace MdlProcess;

// The one row key used throughout. Each test stores at most one row under it, so queries over
// TBLFILE without a key still answer for that row.
const QString kKey = QStringLiteral("7D2B1C40-0000-4000-8000-000000000001");

// The values repeat after 251 bytes, which does not divide the block size of 4096. A second block
// therefore starts at value 4096 % 251 = 80 and not at 0, so blocks that are swapped, repeated or
// lost change the result. The seed shifts the start.
QByteArray pattern(qint32 size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint32 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i + seed) % 251);
    return bytes;
}

// Looks at the progress window at every turn of the message loop while a transfer runs: the
// percentage label as it reads (only changes are kept), and an action at the n-th turn.
class WindowWatch {
public:
    WindowWatch()
    {
        // The window exists only while a transfer runs, so turns without one are neither sampled
        // nor counted. A hidden label is noted as such, because its text would say nothing about
        // what the user sees.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            FrmLoadSaveFile* window = FrmLoadSaveFile::current();
            if (!window)
                return;
            const QString seen = window->Lbl_Completeing()->isHidden() ? QStringLiteral("hidden")
                                                                        : window->Lbl_Completeing()->text();
            if (samples.isEmpty() || samples.last() != seen)
                samples << seen;
            // The action is taken out before it is called. It therefore runs once, and the turns
            // are no longer counted after it.
            if (action && ++m_turns == actAtTurn)
                std::exchange(action, nullptr)(*window);
        });
        // An interval of zero fires whenever the message loop has nothing else to do. Samples thus
        // depend on the transfer running the loop between its blocks; a transfer that never did so
        // would leave the list empty.
        m_timer.start(0);
    }

    QStringList samples;
    std::function<void(FrmLoadSaveFile&)> action;
    int actAtTurn = 1;

private:
    QTimer m_timer;
    int m_turns = 0;
};

// Builds the label texts in the window's own spelling and spacing, so 58 becomes "Completeing
// 58%". The last percent sign is plain text and not a placeholder.
QStringList percents(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << QStringLiteral("Completeing  %1%").arg(v);
    return out;
}

class TransferTest : public ::testing::Test {
protected:
    // The transfer functions take the session and the form from the globals of MdlProcess, so both
    // are set before a test runs. Login answers 0 on success.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        setG_DataCenter(m_session.get());
        setG_ParentForm(&m_form);
    }
    void TearDown() override
    {
        // The globals point at members of this fixture and are reset before those members are
        // destroyed.
        setG_DataCenter(nullptr);
        setG_ParentForm(nullptr);
        EXPECT_EQ(FrmLoadSaveFile::current(), nullptr) << "every exit unloads the window";
    }

    // A stored file row written with the test's own connection; a null type when type is null.
    void storeRow(const QString& name, const QVariant& type, const QByteArray& data)
    {
        db::Database* c = m_host.fixture().connection();
        // The values are bound and not written into the statement, so binary data and quotes pass
        // unchanged. The size column is taken from the data, which keeps the two in step as the
        // percentages require.
        const auto done = c->execute(
            QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES (?1, ?2, ?3, ?4, ?5)"),
            {Variant::fromString(kKey), Variant::fromString(name),
             type.isNull() ? Variant::null() : Variant::fromString(type.toString()), Variant::fromLong(qint32(data.size())),
             Variant::fromBinary(data)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    // Name, type, size and data of the row as the database holds it (committed).
    QString rowText()
    {
        // In SQL, joining text with NULL gives NULL for the whole, so the type and the data are
        // replaced when they are null. The data is written in hex, which lets one text comparison
        // before and after a transfer cover the bytes too.
        return m_host.fixture().scalar(QStringLiteral(
            "SELECT F_FNAME || '|' || COALESCE(F_FTYPE, '<null>') || '|' || F_FSIZE || '|' || COALESCE(hex(F_FDATA), '') "
            "FROM TBLFILE WHERE F_FILEID = '%1'").arg(kKey));
    }
    QByteArray storedBytes()
    {
        db::Database* c = m_host.fixture().connection();
        auto value = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(kKey)});
        // A failed query and a missing value both come back as an empty array, so a comparison
        // with a non-empty pattern fails instead of passing unnoticed.
        return value.ok() && !value.value().isMissing() ? value.value().binary() : QByteArray();
    }
    QString localFile(const QString& name, const QByteArray& bytes)
    {
        // An existing file of that name is overwritten. The QFile is closed as the function
        // returns, so the bytes are written out before the caller hands the path to a transfer.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray readLocal(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList folderEntries(const QString& folder)
    {
        // Hidden files are listed too, so that a leftover working file would be noticed under any
        // name.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Members are destroyed in reverse order, so the session goes before the server it talks to,
    // and the scoped port before the port it uses.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    QWidget m_form;
    QTemporaryDir m_dir;
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort m_scopedPort{m_port};
};

// ---- sizes ----------------------------------------------------------------------------------------

struct SizeCase {
    qint32 size;
    QStringList saveProgress; // one step per full block
    QStringList loadProgress; // one step per block, before it is loaded
};

// GoogleTest finds this by the argument's namespace and uses it to name the parameter in failure
// messages; without it the structure would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.size << " bytes";
}

class TransferSizeTest : public TransferTest, public ::testing::WithParamInterface<SizeCase> {};

// One round trip per size: save over an existing row, compare the stored bytes, then load them
// over an existing local file. Each half has its own watch, so the percentages of the save and of
// the load stay apart.
TEST_P(TransferSizeTest, SavesAndLoadsTheBytesInBlocksWithProgress)
{
    const SizeCase& c = GetParam();
    storeRow(QStringLiteral("old"), QStringLiteral("txt"), QByteArray("abc"));
    // The name has a space, an apostrophe and two dots. It is split at the last dot into "Pic
    // ture's.large" and "JPG", keeps its case, and the apostrophe must survive the way into the
    // database.
    const QString local = localFile(QStringLiteral("Pic ture's.large.JPG"), pattern(c.size, 7));
    {
        WindowWatch watch;
        EXPECT_EQ(SaveFile(kKey, local, &m_form), 0);
        EXPECT_EQ(watch.samples, c.saveProgress);
    }
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_FALSE(m_session->InTransaction()) << "its own transaction committed";
    EXPECT_EQ(storedBytes(), pattern(c.size, 7));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_FNAME || '|' || F_FTYPE || '|' || F_FSIZE FROM TBLFILE")),
              QStringLiteral("Pic ture's.large|JPG|%1").arg(c.size));

    const QString target = m_dir.filePath(QStringLiteral("out/qvrPic.JPG"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("out"))));
    // The target already exists, so the load has to replace it. The folder listing at the end
    // shows that nothing else stays beside it.
    localFile(QStringLiteral("out/qvrPic.JPG"), QByteArray("an earlier picture"));
    {
        WindowWatch watch;
        EXPECT_EQ(LoadFile(kKey, target, &m_form), 0);
        EXPECT_EQ(watch.samples, c.loadProgress);
    }
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_FALSE(m_session->InTransaction()) << "its own transaction rolled back";
    EXPECT_EQ(readLocal(target), pattern(c.size, 7));
    EXPECT_EQ(folderEntries(m_dir.filePath(QStringLiteral("out"))), QStringList{"qvrPic.JPG"});
}

// Sizes around the block of 4096. A save steps after a full block: 4095 has none, and 7000 has one
// at 4096 / 7000 = 58.5, cut to 58. A load steps before each block, so 7000 shows 0 and 58. 12288
// is three full blocks, 33, 66 and 100 when saving, 0, 33 and 66 when loading.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TransferSizeTest,
    ::testing::Values(SizeCase{4095, {}, percents({0})}, SizeCase{4096, percents({100}), percents({0})},
                      SizeCase{7000, percents({58}), percents({0, 58})},
                      SizeCase{12288, percents({33, 66, 100}), percents({0, 33, 66})}),
    [](const auto& info) { return std::to_string(info.param.size) + "Bytes"; });

TEST_F(TransferTest, AnEmptyStoredFileLoadsAsAnEmptyFileAndAnEmptyLocalFileIsNeverStored)
{
    storeRow(QStringLiteral("empty"), QStringLiteral("bin"), QByteArray());
    const QString target = m_dir.filePath(QStringLiteral("empty.bin"));
    EXPECT_EQ(LoadFile(kKey, target, &m_form), 0);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);

    const QString before = rowText();
    // The two directions differ on purpose of the checks here: loading nothing answers 0 and
    // creates the file, saving nothing answers 1 and leaves the row as it was.
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("zero.png"), QByteArray()), &m_form), 1);
    EXPECT_TRUE(m_port->records().isEmpty()) << "nothing shown";
    EXPECT_EQ(rowText(), before) << "the new name, size and type rolled back";
    EXPECT_FALSE(m_session->InTransaction());
}

// ---- aborts and failures ------------------------------------------------------------------------

TEST_F(TransferTest, AnAbortedLoadLeavesNoFileAndShowsNothing)
{
    storeRow(QStringLiteral("big"), QStringLiteral("bmp"), pattern(12288));
    const QString target = m_dir.filePath(QStringLiteral("abort/qvrPic.bmp"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("abort"))));
    WindowWatch watch;
    // The button is pressed at the first turn of the loop that finds the window. The transfer
    // notices it between blocks, so the label never gets past 0 although three blocks are stored.
    // An aborted load answers -1.
    watch.action = [](FrmLoadSaveFile& w) { w.Cmd_Abort()->click(); };
    EXPECT_EQ(LoadFile(kKey, target, &m_form), -1);
    EXPECT_EQ(watch.samples, percents({0})) << "one block loaded, then the abort was seen";
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_TRUE(folderEntries(m_dir.filePath(QStringLiteral("abort"))).isEmpty()) << "no partial file";
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_FALSE(m_session->FileField()->IsLoading()) << "the server's loading ended";
}

TEST_F(TransferTest, AnAbortedSaveRollsTheRowBack)
{
    storeRow(QStringLiteral("old"), QStringLiteral("txt"), QByteArray("abc"));
    const QString before = rowText();
    WindowWatch watch;
    watch.action = [](FrmLoadSaveFile& w) { w.Cmd_Abort()->click(); };
    // The first step of a save comes after its first block, so 33 is the one percentage seen. By
    // then the row's name and part of its data have been changed within the transaction, and the
    // rollback has to restore them all.
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("new.gif"), pattern(12288)), &m_form), 1);
    EXPECT_EQ(watch.samples, percents({33}));
    EXPECT_TRUE(m_port->records().isEmpty()) << "an abort shows nothing";
    EXPECT_EQ(rowText(), before);
    EXPECT_FALSE(m_session->InTransaction());
}

TEST_F(TransferTest, AMissingRowFailsEachWayAndOnlyTheSaveReportsIt)
{
    EXPECT_EQ(LoadFile(kKey, m_dir.filePath(QStringLiteral("none.jpg")), &m_form), -1);
    EXPECT_TRUE(m_port->records().isEmpty()) << "no server error and no run-time error to show";
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.jpg"))));

    // Here the answer is 2, while the refused name update in the next test gives 1. The load of
    // the same missing row answers -1 and shows nothing.
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("a.jpg"), pattern(10)), &m_form), 2);
    ASSERT_EQ(m_port->records().size(), 1);
    const auto& box = m_port->records().at(0).request;
    EXPECT_EQ(box.title, QStringLiteral("SaveFile"));
    EXPECT_EQ(box.icon, qv::ui::MessageIcon::Information) << "a server error is information";
    EXPECT_EQ(box.text, QStringLiteral("Error:The specified record does not exist."));
    EXPECT_FALSE(m_session->InTransaction());
}

TEST_F(TransferTest, ARefusedUpdateAnswersOneAndAFailingSaveAnswersTwo)
{
    storeRow(QStringLiteral("old"), QStringLiteral("txt"), QByteArray("abc"));
    const QString before = rowText();
    {
        // The trigger is created over a connection of its own, which closes with this block. It
        // refuses just the name "refused", so refused.png fails at the update while fine.png later
        // gets through to its blocks.
        auto c = m_host.fixture().connect();
        ASSERT_TRUE(c->execute(QStringLiteral("CREATE TRIGGER refuse_name BEFORE UPDATE OF F_FNAME ON TBLFILE "
                                              "WHEN NEW.F_FNAME = 'refused' BEGIN SELECT RAISE(ABORT, 'name refused'); END"))
                        .ok());
    }
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("refused.png"), pattern(5000)), &m_form), 1);
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.icon, qv::ui::MessageIcon::Information);
    EXPECT_TRUE(m_port->records().at(0).request.text.startsWith(QStringLiteral("Error:")));
    EXPECT_EQ(rowText(), before);
    EXPECT_FALSE(m_session->InTransaction());

    // The session's save is ended under the transfer's feet: the next block is refused.
    m_port->clear();
    WindowWatch watch;
    // Ends the saving on the server side while the transfer waits in its message loop. 9000 bytes
    // are more than two blocks, so another block is still to be sent and meets the refusal.
    watch.action = [this](FrmLoadSaveFile&) { (void)m_session->FileField()->AbortSaving(); };
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("fine.png"), pattern(9000)), &m_form), 2);
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.text, QStringLiteral("Error:Has not initialized the long data field saving."));
    EXPECT_EQ(rowText(), before);
    EXPECT_FALSE(m_session->InTransaction());
}

TEST_F(TransferTest, AMissingLocalFileFailsBeforeAnyTransaction)
{
    storeRow(QStringLiteral("old"), QStringLiteral("txt"), QByteArray("abc"));
    // The caller's transaction is opened first to show that the early failure does not roll it
    // back. The failure is a run-time error and not a server one, so the icon is critical and the
    // first line of the text carries the error number.
    ASSERT_EQ(m_session->BeginTrans(), 0);
    EXPECT_EQ(SaveFile(kKey, m_dir.filePath(QStringLiteral("gone.jpg")), &m_form), 1);
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.icon, qv::ui::MessageIcon::Critical);
    EXPECT_EQ(m_port->records().at(0).request.text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("Error:53"));
    EXPECT_TRUE(m_session->InTransaction()) << "the caller's transaction is the caller's";
    EXPECT_EQ(m_session->RollbackTrans(), 0);
}

TEST_F(TransferTest, AStoredFileOfUnknownTypeLoadsWithoutPercentage)
{
    storeRow(QStringLiteral("notype"), QVariant(), pattern(9000));
    WindowWatch watch;
    const QString target = m_dir.filePath(QStringLiteral("notype"));
    EXPECT_EQ(LoadFile(kKey, target, &m_form), 0);
    // Consecutive equal samples are kept once, so a single "hidden" means the label was never
    // shown during the load, even though 9000 bytes take three blocks.
    EXPECT_EQ(watch.samples, QStringList{"hidden"});
    EXPECT_EQ(readLocal(target), pattern(9000));
}

TEST_F(TransferTest, ACallersTransactionIsNeitherCommittedNorRolledBack)
{
    storeRow(QStringLiteral("old"), QStringLiteral("txt"), QByteArray("abc"));
    const QString before = rowText();
    ASSERT_EQ(m_session->BeginTrans(), 0);
    EXPECT_EQ(SaveFile(kKey, localFile(QStringLiteral("inside.doc"), pattern(5000)), &m_form), 0);
    EXPECT_TRUE(m_session->InTransaction());
    // rowText reads over the fixture's own connection and sees committed data only, so it still
    // finds the old row. The load goes through the session, inside the same transaction, and finds
    // the new bytes.
    EXPECT_EQ(rowText(), before) << "not committed yet";
    const QString target = m_dir.filePath(QStringLiteral("inside.doc.out"));
    EXPECT_EQ(LoadFile(kKey, target, &m_form), 0);
    EXPECT_EQ(readLocal(target), pattern(5000)) << "the load sees the caller's transaction";
    EXPECT_TRUE(m_session->InTransaction());
    EXPECT_EQ(m_session->RollbackTrans(), 0);
    EXPECT_EQ(rowText(), before) << "the caller's rollback decides";
}

TEST_F(TransferTest, ServerReportsGoThroughTheSessionsErrorInformation)
{
    // Provokes a server error that stays in the session's error information. The run-time error
    // passed to the next call is then not the one shown.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLNOSUCHTABLE"), QStringLiteral("F_X = 1"), QString(), QStringLiteral("1 = 1")), -1);
    ShowDCenterError(QStringLiteral("Add Product Image"), qv::ErrorInfo::make(70, QStringLiteral("Permission denied")));
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.icon, qv::ui::MessageIcon::Information) << "the server's error wins";
    EXPECT_EQ(m_port->records().at(0).request.text, QStringLiteral("Error:") + m_session->ErrInfo().Description());

    m_port->clear();
    Recordset rows;
    // False means success here, as the open recordset confirms. The recordset belongs to the
    // caller, who closes it.
    EXPECT_FALSE(DCenterOpenRecordsetByString(rows, QStringLiteral("TBLFILE")));
    EXPECT_TRUE(rows.isOpen());
    CloseRecordset(rows);
    EXPECT_FALSE(rows.isOpen());
}

} // namespace
} // namespace qv::other
