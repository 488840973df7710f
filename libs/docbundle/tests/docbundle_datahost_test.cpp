// The combined-document library against a data server running on a fixture database, through the
// session proxy and its FileField: transfers of several sizes with their progress events and aborts,
// and document trees saved, loaded, rearranged, detached and deleted, each write in one transaction
// of the session, so a failure or an aborted upload leaves the tables as they were. The host asks the
// session's DocBundle before each change and is refused while another session has the tree open.
#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tdocbundlenode.h"
#include "docbundle/tfilerecord.h"
#include "docbundle/tglobalproperties.h"
#include "recordinglistener.h"

#include "proxy/docbundlecoordinator.h"
#include "runningdatahost.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace qv::docbundle {
namespace {

using Node = std::shared_ptr<TDocBundleNode>;
using testing::RecordingListener;

QByteArray pattern(qint32 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The values repeat every 251 bytes, which does not divide the block size: 4096 = 16 * 251 +
    // 80, so the second block starts with 80 instead of 0. Blocks that are swapped or sent twice
    // therefore change the content and not just the length.
    for (qint32 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class DataHostBundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The steps build on each other: the server object is made from the logged-in session, and
        // the library reaches the server through the global set last. The fatal asserts stop here,
        // so a later step does not run on a null session.
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        m_server = std::make_shared<DataCenterBundleServer>(*m_session);
        TGlobalProperties::setG_DataCenter(m_server);
        TGlobalProperties::setDownloadFolder(downloadFolder());
    }
    // This runs before the members are destroyed, so the library's global no longer refers to the
    // server when its session goes away.
    void TearDown() override { TGlobalProperties::setG_DataCenter(nullptr); }

    // Kept apart from the files localFile writes into the directory above, so whatever lies in
    // this folder came from a download, and a download of Plan.doc does not meet its own source.
    QString downloadFolder() const { return m_dir.filePath(QStringLiteral("downloads")); }
    QString localFile(const QString& name, qint32 size)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes reach the disk at the latest when file is destroyed on return, before a caller
        // can open the path.
        file.write(pattern(size));
        return path;
    }
    // One value read with the test's own connection; empty text for Null or no row.
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // The default condition holds for every row, so the plain call counts the whole table.
    qint32 count(const QString& table, const QString& condition = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)).toInt();
    }
    QByteArray storedBytes(const QString& fileId)
    {
        db::Database* c = m_host.fixture().connection();
        auto value = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"),
                                   {Variant::fromString(fileId)});
        // A failed query, an absent row and a Null all come back as an empty array. An empty
        // result alone does not prove that an empty file was stored, which is why the size test
        // also compares F_FSIZE, where an absent row gives empty text instead of 0.
        return value.ok() && !value.value().isMissing() ? value.value().binary() : QByteArray();
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // server object goes before the session it was made from, and the session before the host it
    // came from.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<DataCenterBundleServer> m_server;
    QTemporaryDir m_dir;
};

// ---- transfers ----------------------------------------------------------------------------------

struct SizeCase {
    qint32 size;
    // Percentages in the order the listener gets them, starting with 0 before the first block. An
    // upload whose size is a multiple of the block size, 0 included, ends with one more 100 than
    // its blocks account for; a download does not.
    QList<qint32> uploadEvents;
    QList<qint32> downloadEvents;
};

// GoogleTest finds this by argument lookup in the namespace of SizeCase and uses it to print the
// parameter of a failing case; without it the struct would be shown as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.size << " bytes";
}

class TransferSizeTest : public DataHostBundleTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TransferSizeTest, StoresAndFetchesTheBytesInBlocksWithProgress)
{
    const SizeCase& c = GetParam();
    TFileRecord record;
    RecordingListener listener;
    // One listener serves both the upload and the download below, since it keeps the two kinds of
    // events in separate lists.
    record.setListener(&listener);
    const QString local = localFile(QStringLiteral("Plan.doc"), c.size);
    ASSERT_TRUE(record.CreateFromLocalFile(local).ok());
    const auto saved = record.SaveToDB();
    ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    // There are two levels to the answer: ok() tells that no error occurred, and the value tells
    // whether the save was completed. An aborted save is ok with the value false.
    ASSERT_TRUE(saved.value());
    EXPECT_EQ(listener.uploads, c.uploadEvents);
    EXPECT_EQ(storedBytes(record.FileID()), pattern(c.size));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(record.FileID())),
              QString::number(c.size));

    TFileRecord fetched;
    fetched.setListener(&listener);
    // The second record starts from the ID alone, so its size and name come from the database and
    // not from the record that was uploaded.
    ASSERT_TRUE(fetched.CreateFromDBRecord(record.FileID()).ok());
    EXPECT_EQ(fetched.FileSize(), c.size);
    QString downloaded;
    const auto done = fetched.Download(downloaded);
    ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    ASSERT_TRUE(done.value());
    EXPECT_EQ(listener.downloads, c.downloadEvents);
    EXPECT_EQ(downloaded, downloadFolder() + QStringLiteral("/Plan.doc"));
    QFile file(downloaded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pattern(c.size));
}

// For 10000 bytes the blocks end at 4096, 8192 and 10000, which is 40.96, 81.92 and 100 percent,
// reported as 41, 82 and 100. The last argument names the cases, for example 8192Bytes, as
// GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Sizes, TransferSizeTest,
                         ::testing::Values(SizeCase{0, {0, 100}, {0}}, SizeCase{1000, {0, 100}, {0, 100}},
                                           SizeCase{8192, {0, 50, 100, 100}, {0, 50, 100}},
                                           SizeCase{10000, {0, 41, 82, 100}, {0, 41, 82, 100}}),
                         [](const auto& info) { return std::to_string(info.param.size) + "Bytes"; });

TEST_F(DataHostBundleTest, AbortedUploadLeavesNoFileRowAndTheNextSaveStartsOver)
{
    TFileRecord record;
    RecordingListener listener;
    record.setListener(&listener);
    listener.actAtEvent = 1; // after the first block
    // The abort is called from inside the progress event, while SaveToDB is still running further
    // up the stack.
    listener.action = [&record] { record.AbortUploading(); };
    ASSERT_TRUE(record.CreateFromLocalFile(localFile(QStringLiteral("Offer.pdf"), 10000)).ok());
    const auto aborted = record.SaveToDB();
    ASSERT_TRUE(aborted.ok()) << aborted.error().description.toStdString();
    EXPECT_FALSE(aborted.value());
    EXPECT_EQ(listener.uploads, (QList<qint32>{0, 41}));
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 0) << "no empty file row stays behind";
    // The record has to stay new and in need of an upload after the rollback; otherwise the next
    // save would take the missing row for a stored one.
    EXPECT_TRUE(record.IsNew() && record.NeedUpload());

    // No event has the index -1, so the action does not run again and the second save goes
    // through.
    listener.actAtEvent = -1;
    const auto saved = record.SaveToDB();
    ASSERT_TRUE(saved.ok() && saved.value());
    EXPECT_EQ(storedBytes(record.FileID()), pattern(10000));
}

TEST_F(DataHostBundleTest, AbortedDownloadLeavesNoLocalFile)
{
    TFileRecord record;
    ASSERT_TRUE(record.CreateFromLocalFile(localFile(QStringLiteral("Offer.pdf"), 10000)).ok());
    // The listener is set after this save, so it sees nothing but the download.
    ASSERT_TRUE(record.SaveToDB().value());
    RecordingListener listener;
    record.setListener(&listener);
    // Events are counted from 0: event 0 reports 0 percent, and event 1 reports 41 after the first
    // block.
    listener.actAtEvent = 1;
    listener.action = [&record] { record.AbortDownloading(); };
    // A value that is not empty beforehand, so that the check below proves the aborted download
    // clears it.
    QString local = QStringLiteral("before");
    const auto done = record.Download(local);
    ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    EXPECT_FALSE(done.value());
    EXPECT_EQ(local, QString());
    EXPECT_EQ(listener.downloads, (QList<qint32>{0, 41}));
    EXPECT_TRUE(QDir(downloadFolder()).entryList(QDir::Files).isEmpty());

    // The server's load was stopped too: the next download starts from the first block.
    listener.actAtEvent = -1;
    // The list still holds the two events of the aborted run, and without this the comparison
    // would see both runs.
    listener.downloads.clear();
    ASSERT_TRUE(record.Download(local).value());
    EXPECT_EQ(listener.downloads, (QList<qint32>{0, 41, 82, 100}));
}

TEST_F(DataHostBundleTest, AFileOfAMissingRowFailsWithTheServersError)
{
    TFileRecord record;
    ASSERT_TRUE(record.CreateFromLocalFile(localFile(QStringLiteral("Offer.pdf"), 10)).ok());
    ASSERT_TRUE(record.SaveToDB().value());
    // The row goes behind the record's back. The record still has its ID and takes itself for
    // stored, so the failure arises when the download asks the server.
    ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLFILE")));
    QString local;
    const auto done = record.Download(local);
    ASSERT_FALSE(done.ok());
    // The number has to come through the session and the library unchanged, since callers tell
    // errors apart by it.
    EXPECT_EQ(done.error().number, 0x80040273u);
    EXPECT_EQ(local, QString());
    EXPECT_TRUE(QDir(downloadFolder()).entryList(QDir::Files).isEmpty());
}

// ---- trees --------------------------------------------------------------------------------------

class TreeTest : public DataHostBundleTest {
protected:
    // A mask without kFolderBit gives a leaf, the kind of node that can carry a file.
    Node node(const QString& name, qint32 mask = 0)
    {
        Node n = TDocBundleNode::create();
        EXPECT_TRUE(n->Initialize(name, mask).ok());
        return n;
    }
    Node leafWithFile(const QString& name, qint32 size)
    {
        // The local file is named after the node with .txt added, and the record drops that
        // extension again, which is why the tests expect the file name plan.
        Node n = node(name);
        EXPECT_TRUE(n->FileRecord().CreateFromLocalFile(localFile(name + QStringLiteral(".txt"), size)).ok());
        return n;
    }
    // root (folder): Drawings (folder: plan with a file), offer with a file, notes.
    Node sampleTree()
    {
        // Saved, this gives five node rows and two file rows. The leaf notes has no file on
        // purpose, so that an empty record takes part in each test.
        Node root = node(QStringLiteral("Contract"), TDocBundleNode::kFolderBit);
        Node drawings = node(QStringLiteral("Drawings"), TDocBundleNode::kFolderBit);
        EXPECT_TRUE(drawings->Append(leafWithFile(QStringLiteral("plan"), 5000), false).ok());
        EXPECT_TRUE(root->Append(drawings, false).ok());
        EXPECT_TRUE(root->Append(leafWithFile(QStringLiteral("offer"), 100), false).ok());
        EXPECT_TRUE(root->Append(node(QStringLiteral("notes")), false).ok());
        return root;
    }
    // The children of a stored node by place: "name@place" joined with spaces.
    QString storedChildren(const QString& parentId)
    {
        db::Database* c = m_host.fixture().connection();
        // The place is read from the column itself rather than counted from the rows, so a gap or
        // a repeated place in the table shows up in the text. No children, like a failed query,
        // gives empty text.
        auto rows = c->query(QStringLiteral("SELECT F_NODENAME, F_NODESIDX FROM TBLCDNODE WHERE F_PNODEID = ?1 ORDER BY F_NODESIDX"),
                             {Variant::fromString(parentId)});
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (int r = 0; rows.ok() && r < rows.value().recordCount(); ++r)
            out << rows.value().value(r, 0).displayText() + u'@' + rows.value().value(r, 1).displayText();
        return out.join(u' ');
    }
    static QString order(const Node& parent)
    {
        QStringList out;
        // The order in memory, to be compared with the stored one. Children are numbered from 1,
        // as in child below.
        for (qint32 i = 1; i <= parent->ChildCount(); ++i)
            out << parent->ChildNode(i).value()->Name();
        return out.join(u' ');
    }
    Node loaded(const QString& rootId)
    {
        // A fresh node each time, so what it shows comes from the tables and not from the objects
        // a test has already changed.
        Node n = TDocBundleNode::create();
        const Status s = n->LoadFromDB(rootId);
        EXPECT_TRUE(s.ok()) << s.error().description.toStdString();
        return n;
    }
    // The index must lie between 1 and ChildCount, as the result is unwrapped without a check.
    static Node child(const Node& parent, qint32 index) { return parent->ChildNode(index).value(); }
};

TEST_F(TreeTest, SavedTreeLoadsBackWithItsOrderFilesAndStamps)
{
    Node root = sampleTree();
    const auto saved = root->SaveToDB();
    ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    ASSERT_TRUE(saved.value());
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), 5);
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 2);
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("Drawings@1 offer@2 notes@3"));
    // A completed save must clear both marks, or the next save would write the unchanged root
    // again.
    EXPECT_FALSE(root->IsNew() || root->IsDirty());

    Node back = loaded(root->NodeID());
    EXPECT_EQ(back->Name(), QStringLiteral("Contract"));
    EXPECT_FALSE(back->IsLeafNode());
    EXPECT_EQ(order(back), QStringLiteral("Drawings offer notes"));
    EXPECT_EQ(order(child(back, 1)), QStringLiteral("plan"));
    const Node plan = child(child(back, 1), 1);
    // Compares the pointers themselves: the parent link must lead to the very object in the loaded
    // tree, not to an equal copy.
    EXPECT_EQ(plan->ParentNode(), child(back, 1));
    EXPECT_EQ(plan->FileRecord().FileName(), QStringLiteral("plan"));
    EXPECT_EQ(plan->FileRecord().FileSize(), 5000);
    EXPECT_TRUE(child(back, 3)->FileRecord().IsEmpty());
    EXPECT_EQ(back->Creator(), m_session->MyInfo()->LoginName().value() + QStringLiteral(" ( )"))
        << "the server stamps the creator";
    EXPECT_FALSE(back->CreatedTime().isMissing());

    // The files collected from the loaded tree download with their bytes.
    std::vector<TFileRecord*> files;
    back->GetFiles(files);
    // The file of plan comes first, since the walk enters Drawings before it reaches offer, and
    // notes is left out because its record is empty. The pointers belong to the nodes of back,
    // which has to stay alive while they are used.
    ASSERT_EQ(files.size(), 2u);
    QString local;
    ASSERT_TRUE(files[0]->Download(local).value());
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pattern(5000));
}

TEST_F(TreeTest, MovedChildKeepsItsPlaceAfterSaveAndReload)
{
    Node root = sampleTree();
    ASSERT_TRUE(root->SaveToDB().value());
    Node back = loaded(root->NodeID());
    // The second argument is the sibling to go in front of, and null means the last place.
    // Drawings offer notes becomes notes Drawings offer, and moving the second child to the end
    // then gives notes offer Drawings.
    ASSERT_TRUE(back->Move(child(back, 3), child(back, 1)).ok());
    ASSERT_TRUE(back->Move(child(back, 2), nullptr).ok());
    EXPECT_EQ(order(back), QStringLiteral("notes offer Drawings"));
    ASSERT_TRUE(back->SaveToDB().value());
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("notes@1 offer@2 Drawings@3"));
    EXPECT_EQ(order(loaded(root->NodeID())), QStringLiteral("notes offer Drawings"));
}

TEST_F(TreeTest, DetachedChildBecomesAStoredRootAndTheSiblingsMoveUp)
{
    Node root = sampleTree();
    ASSERT_TRUE(root->SaveToDB().value());
    // The pointer is taken before the call, since afterwards the node can no longer be reached
    // through root.
    const Node drawings = child(root, 1);
    // Detach writes to the database itself: the stored places are checked right after it, with no
    // SaveToDB in between.
    ASSERT_TRUE(root->Detach(drawings).ok());
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("offer@1 notes@2"));
    // In SQL a Null joined to text gives Null, so without COALESCE the parentless row would read
    // as empty text, just like an absent one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_PNODEID, 'none') || '@' || F_NODESIDX FROM TBLCDNODE WHERE F_NODEID = '%1'")
                         .arg(drawings->NodeID())),
              QStringLiteral("none@1"));
    Node detached = loaded(drawings->NodeID());
    EXPECT_EQ(order(detached), QStringLiteral("plan"));
    EXPECT_EQ(order(loaded(root->NodeID())), QStringLiteral("offer notes"));
}

TEST_F(TreeTest, DeleteTakesTheSubtreeWithItsFilesAndClearTakesTheRest)
{
    Node root = sampleTree();
    ASSERT_TRUE(root->SaveToDB().value());
    // Read before the delete, while the node can still be reached through the tree.
    const QString planFile = child(child(root, 1), 1)->FileRecord().FileID();
    ASSERT_TRUE(root->Delete(child(root, 1)).ok());
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("offer@1 notes@2"));
    // Of the five nodes Drawings and its child plan are gone, which leaves the root, offer and
    // notes.
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), 3);
    EXPECT_EQ(count(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = '%1'").arg(planFile)), 0);
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 1);

    ASSERT_TRUE(root->Clear().ok());
    // Clear takes the root's own row as well, not just its children.
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), 0);
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 0);
}

TEST_F(TreeTest, AnAbortedUploadInsideATreeSaveLeavesNoRowsAtAll)
{
    Node root = sampleTree();
    RecordingListener listener;
    listener.actAtEvent = 1;
    Node plan = child(child(root, 1), 1);
    // The listener watches the file of plan alone, so event 1 falls into that upload, in the
    // middle of saving the tree.
    plan->FileRecord().setListener(&listener);
    listener.action = [&plan] { plan->FileRecord().AbortUploading(); };
    const auto saved = root->SaveToDB();
    ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    EXPECT_FALSE(saved.value());
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), 0);
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 0);
    // The aborted save must close the transaction it opened, or later work in this session would
    // run inside it.
    EXPECT_FALSE(m_session->InTransaction());

    listener.actAtEvent = -1;
    ASSERT_TRUE(root->SaveToDB().value()) << "the nodes kept what makes the next save write them";
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), 5);
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), 2);
}

// A write the database refuses part-way (here a trigger) rolls back the operation's whole
// transaction: the tables and the next attempt are as before.
TEST_F(TreeTest, AFailurePartWayLeavesTheTablesAsBefore)
{
    struct Case {
        const char* name;
        const char* trigger;
        std::function<Status(const Node&)> act;
        QString childrenAfter; // the root's stored children after the failure
    };
    // Each trigger is meant to strike part-way. In the save it refuses notes, the last child; in
    // the detach it refuses the update that moves notes from place 3 to 2 once Drawings has left.
    const std::vector<Case> cases = {
        {"save", "BEFORE INSERT ON TBLCDNODE WHEN NEW.F_NODENAME = 'notes'",
         [](const Node& root) {
             // SaveToDB returns a value besides the error; this keeps the error alone, so that the
             // three operations share one signature.
             const auto s = root->SaveToDB();
             return s.ok() ? Status::success() : Status(s.error());
         },
         QString()},
        {"delete", "BEFORE DELETE ON TBLCDNODE WHEN OLD.F_NODENAME = 'Drawings'",
         [](const Node& root) { return root->Delete(child(root, 1)); }, QStringLiteral("Drawings@1 offer@2 notes@3")},
        {"detach", "BEFORE UPDATE ON TBLCDNODE WHEN NEW.F_NODENAME = 'notes'",
         [](const Node& root) { return root->Detach(child(root, 1)); }, QStringLiteral("Drawings@1 offer@2 notes@3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with a successful operation and left rows behind. Its trigger is
        // dropped by then, so these deletes are not refused.
        ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLCDNODE")));
        ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLFILE")));
        Node root = sampleTree();
        // The save case needs a tree that is not stored yet, while delete and detach need one that
        // is.
        if (QString::fromLatin1(c.name) != QStringLiteral("save")) {
            ASSERT_TRUE(root->SaveToDB().value());
        }
        // Created after the preparing save, which it could otherwise refuse. In SQLite,
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open, so the
        // earlier writes disappear only if the operation itself rolls back.
        ASSERT_TRUE(m_host.execute(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                       .arg(QString::fromLatin1(c.trigger))));
        const qint32 nodes = count(QStringLiteral("TBLCDNODE"));
        const qint32 files = count(QStringLiteral("TBLFILE"));
        EXPECT_FALSE(c.act(root).ok());
        EXPECT_FALSE(m_session->InTransaction());
        EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), nodes);
        EXPECT_EQ(count(QStringLiteral("TBLFILE")), files);
        EXPECT_EQ(storedChildren(root->NodeID()), c.childrenAfter);
        // Delete and Detach must put Drawings back in first place after the failure; the repeated
        // call below picks child 1 again and relies on it.
        EXPECT_EQ(order(root), QStringLiteral("Drawings offer notes")) << "memory agrees with the table again";

        ASSERT_TRUE(m_host.execute(QStringLiteral("DROP TRIGGER TR_TEST_REFUSE")));
        EXPECT_TRUE(c.act(root).ok()) << "the same operation succeeds once the database lets it";
    }
}

// The host of a contract asks before each change of its tree, as its screen does; while a second
// session has the tree open every change and the contract's deletion are refused and the stored tree
// stays as it was.
TEST_F(TreeTest, ChangesAreRefusedWhileAnotherSessionHasTheTreeOpen)
{
    constexpr quint32 kNotOpened = 0x800402ADu;
    constexpr quint32 kInUse = 0x800402AEu;
    constexpr qint32 kContract = proxy::DocBundleCoordinator::ertContract;
    const QString contract = QStringLiteral("C0000000-0000-0000-0000-000000000001");
    Node root = sampleTree();
    ASSERT_TRUE(root->SaveToDB().value());
    // This row ties the tree to the contract: F_NODEID holds the root's ID, and F_SCID is the ID
    // passed to LogOpening below.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_NODEID) VALUES ('%1', 'c', '%2')")
                                   .arg(contract, root->NodeID())));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                   .arg(contract)
                                   .arg(client::test::kRunner)));

    proxy::DocBundleCoordinator* bundle = m_server->DocBundle();
    ASSERT_NE(bundle, nullptr);
    // A request needs an opening logged first. Without one it is refused with an error different
    // from the one for a tree in use.
    EXPECT_EQ(bundle->RequestToMoveNode(), -1);
    EXPECT_EQ(quint32(m_session->ErrInfo().Number()), kNotOpened);
    ASSERT_EQ(bundle->LogOpening(kContract, contract), 0) << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(bundle->RequestToMoveNode(), 0) << "the host alone may change its tree";

    auto other = m_host.session();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->Login(), 0);
    auto otherBundle = other->DocBundle();
    ASSERT_TRUE(otherBundle);
    ASSERT_EQ(otherBundle->LogOpening(kContract, contract), 0) << other->ErrInfo().Description().toStdString();

    struct Change {
        const char* name;
        // Asking and changing are kept apart, because while the tree is in use just the question
        // is put and the change is not run. The refusal thus leaves the tree in memory as it was
        // too.
        std::function<qint32()> ask;
        std::function<Status()> change;
    };
    const std::vector<Change> changes = {
        {"add", [bundle] { return bundle->RequestToAddNode(); },
         [&] {
             // The save runs in either case, but an error of the append is the one reported.
             const Status appended = root->Append(node(QStringLiteral("late")), false);
             const auto saved = root->SaveToDB();
             return !appended.ok() ? appended : saved.ok() ? Status::success() : Status(saved.error());
         }},
        {"move", [bundle] { return bundle->RequestToMoveNode(); },
         [&] {
             const Status moved = root->Move(child(root, 1), nullptr);
             const auto saved = root->SaveToDB();
             return !moved.ok() ? moved : saved.ok() ? Status::success() : Status(saved.error());
         }},
        {"delete", [bundle] { return bundle->RequestToDeleteNode(); }, [&] { return root->Delete(child(root, 1)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(), -1);
        EXPECT_EQ(quint32(m_session->ErrInfo().Number()), kInUse);
        // The text is compared letter for letter, exactly as the server sends it.
        EXPECT_EQ(m_session->ErrInfo().Description(), QStringLiteral("The current combined document is edting by other user(s)."));
    }
    EXPECT_EQ(bundle->RequestToDelete(kContract, contract), -1);
    EXPECT_EQ(quint32(m_session->ErrInfo().Number()), kInUse);
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("Drawings@1 offer@2 notes@3"));

    // Once the other session lets go, the host's changes go through.
    ASSERT_EQ(otherBundle->LogReleasing(), 0);
    // The changes build on each other here, so their order in the list counts. From Drawings offer
    // notes, add puts late at the end, move sends the first child Drawings behind it, and delete
    // takes offer, which is first by then. That leaves notes late Drawings.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.ask(), 0) << m_session->ErrInfo().Description().toStdString();
        const Status done = c.change();
        EXPECT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    EXPECT_EQ(storedChildren(root->NodeID()), QStringLiteral("notes@1 late@2 Drawings@3"));
    EXPECT_EQ(bundle->LogReleasing(), 0);
}

} // namespace
} // namespace qv::docbundle

int main(int argc, char** argv)
{
    // The application object has to exist before the first test uses Qt and to outlive the last
    // one, so it is a local of main.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
