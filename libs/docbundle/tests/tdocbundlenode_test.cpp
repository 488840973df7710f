// Document trees: the node's limits, building and rearranging trees in memory, and loading, saving,
// detaching and deleting them against the in-memory data server, each in one transaction.
#include "docbundle/tdocbundlenode.h"

#include "docbundle/tglobalproperties.h"
#include "fakebundleserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::docbundle {
namespace {

using testing::FakeBundleServer;
using Node = std::shared_ptr<TDocBundleNode>;

// Each test gets a new server, registered as the global data center that the nodes save to and
// load from. Tests build a tree in memory, save it, and then compare three things: the tree, the
// server's rows and its log of calls.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { TGlobalProperties::setG_DataCenter(server); }
    // The global pointer would otherwise keep the server alive after the test and show it to the
    // next one.
    void TearDown() override { TGlobalProperties::setG_DataCenter(nullptr); }

    // The default mask has bit 31 clear, so such a node is a leaf.
    Node node(const QString& name, qint32 mask = 0)
    {
        Node n = TDocBundleNode::create();
        EXPECT_TRUE(n->Initialize(name, mask).ok());
        return n;
    }
    // A root with children named by the letters of names.
    Node rootWith(const QString& names)
    {
        Node root = node("root", TDocBundleNode::kFolderBit);
        for (QChar c : names)
            EXPECT_TRUE(root->Append(node(QString(c)), false).ok());
        return root;
    }
    // Joins the child names and, on the way, checks that each child's number equals its place,
    // counted from 1, and that it points back to this parent. Each use of order is therefore also
    // a check of the numbering.
    static QString order(const Node& parent)
    {
        QString out;
        for (qint32 i = 1; i <= parent->ChildCount(); ++i) {
            const Node c = parent->ChildNode(i).value();
            EXPECT_EQ(c->SequenceNumber(), i);
            EXPECT_EQ(c->ParentNode(), parent);
            out += c->Name();
        }
        return out;
    }
    // Keeps just the first word of each log entry on the node table, such as "Insert". Queries on
    // VW_CDNODE and calls for files don't contain that table name and are left out.
    QStringList rowWrites() const
    {
        QStringList out;
        for (const QString& call : server->log)
            if (call.contains("TBLCDNODE"))
                out << call.section(' ', 0, 0);
        return out;
    }

    std::shared_ptr<FakeBundleServer> server = std::make_shared<FakeBundleServer>();
};

// A Chinese character counts as two bytes, so 32 of them just fill the 64 bytes of a name and 33
// would need 66.
TEST_F(NodeTest, TextLimitsAreMeasuredInBytesAndKeepTheOldValue)
{
    struct Case {
        const char* name;
        // Holding the setter as a function lets one table cover name, comment and tag.
        std::function<Status(TDocBundleNode&, const QString&)> set;
        QString value;
        quint32 number;
    };
    const auto name = [](TDocBundleNode& n, const QString& v) { return n.setName(v); };
    const auto comment = [](TDocBundleNode& n, const QString& v) { return n.setComment(v); };
    const auto tag = [](TDocBundleNode& n, const QString& v) { return n.setTag(v); };
    const QChar wen(0x6587);
    const std::vector<Case> cases = {
        {"name of 64 letters", name, QString(64, 'n'), 0},
        {"name of 65 letters", name, QString(65, 'n'), 0x80040009u},
        {"name of 32 Chinese characters", name, QString(32, wen), 0},
        {"name of 33 Chinese characters", name, QString(33, wen), 0x80040009u},
        {"comment of 256", comment, QString(256, 'c'), 0},
        {"comment of 257", comment, QString(257, 'c'), 0x8004000Au},
        {"tag of 64", tag, QString(64, 't'), 0},
        {"tag of 65", tag, QString(65, 't'), 0x8004000Bu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node n = TDocBundleNode::create();
        const Status status = c.set(*n, c.value);
        EXPECT_EQ(status.error().number, c.number);
        // A refused value must not mark the node as changed, or the next save would write it for
        // nothing.
        EXPECT_EQ(n->IsDirty(), c.number == 0);
        if (c.number != 0) {
            EXPECT_EQ(status.error().source, "Class Combined Document");
        }
    }
}

// Bit 31 is the sign bit of the mask, so negative masks are folders: -1 has each bit set and is
// one, while 0x7FFFFFFF has all the others set and is still a leaf.
TEST_F(NodeTest, LeafAndFolderByBit31)
{
    for (const auto& [mask, leaf] : {std::pair{qint32(0x80000000u), false}, std::pair{-1, false}, std::pair{0x7FFFFFFF, true}}) {
        Node n = TDocBundleNode::create();
        n->setMask(mask);
        EXPECT_EQ(n->IsLeafNode(), leaf) << mask;
    }
}

TEST_F(NodeTest, ChildIndexesOutsideTheChildrenFail)
{
    Node root = rootWith("AB");
    // Indexes run from 1 to the child count; with two children, 0, 3 and -1 are the nearest misses
    // and a negative one.
    for (qint32 index : {0, 3, -1})
        EXPECT_EQ(root->ChildNode(index).error().number, 0x80040003u) << index;
    EXPECT_EQ(TDocBundleNode::create()->ChildNode(1).error().number, 0x80040003u);
    // The text is built as login name, then surname and given name in brackets; with all three
    // empty, only the fixed characters remain.
    EXPECT_EQ(TDocBundleNode::create()->Creator(), " ( )");
}

// The 33rd child no longer fits the first block, so a second one brings the capacity to 64. The
// numbering must go on across that border.
TEST_F(NodeTest, AppendGrowsTheChildrenInBlocksOf32)
{
    Node root = node("root", TDocBundleNode::kFolderBit);
    for (int i = 0; i < 33; ++i)
        ASSERT_TRUE(root->Append(node("c"), false).ok());
    EXPECT_EQ(root->ChildCapacity(), 64);
    EXPECT_EQ(root->ChildNode(33).value()->SequenceNumber(), 33);
}

// A copy gets its own key and leaves x without a parent, which is why the same x can then be
// appended itself as the second child.
TEST_F(NodeTest, AppendCopiesUnlessToldToTakeTheNodeItself)
{
    Node root = rootWith("");
    Node x = node("x");
    ASSERT_TRUE(root->Append(x).ok());
    EXPECT_NE(root->ChildNode(1).value(), x);
    EXPECT_NE(root->ChildNode(1).value()->NodeID(), x->NodeID());
    EXPECT_EQ(x->ParentNode(), nullptr);
    ASSERT_TRUE(root->Append(x, false).ok());
    EXPECT_EQ(root->ChildNode(2).value(), x);
    EXPECT_EQ(x->ParentNodeID(), root->NodeID());
    EXPECT_EQ(x->SequenceNumber(), 2);
}

TEST_F(NodeTest, MovePutsAChildBeforeAnother)
{
    struct Case {
        QChar moved;
        QChar before; // '-' for last
        QString expected;
    };
    for (const Case& c : {Case{'A', 'D', "BCAD"}, Case{'D', 'B', "ADBC"}, Case{'A', '-', "BCDA"}, Case{'A', 'A', "ABCD"},
                          Case{'D', '-', "ABCD"}, Case{'C', 'A', "CABD"}}) {
        Node root = rootWith("ABCD");
        // Turns a letter into its index, 'D' into 4. This holds only before the move, while the
        // children still stand in alphabetical order; both arguments are looked up before Move
        // runs.
        const auto child = [&root](QChar name) { return root->ChildNode(name.unicode() - 'A' + 1).value(); };
        ASSERT_TRUE(root->Move(child(c.moved), c.before == '-' ? nullptr : child(c.before)).ok());
        EXPECT_EQ(order(root), c.expected) << QString(c.moved).toStdString() << " before " << QString(c.before).toStdString();
    }
    // Both trees have a child "A", so the refusal must rest on which node it is, not on its name.
    Node other = rootWith("AB");
    Node root = rootWith("AB");
    EXPECT_EQ(root->Move(other->ChildNode(1).value(), nullptr).error().number, 0x80040005u);
}

TEST_F(NodeTest, DuplicateCopiesTheShapeWithNewKeys)
{
    Node root = rootWith("AB");
    // Two levels are needed to see that a copied grandchild points to the copied child and not to
    // the one in the source.
    ASSERT_TRUE(root->ChildNode(1).value()->Append(node("A1"), false).ok());
    Node copy = TDocBundleNode::create();
    ASSERT_TRUE(copy->Duplicate(*root).ok());
    EXPECT_EQ(order(copy), "AB");
    const Node a = copy->ChildNode(1).value();
    EXPECT_EQ(a->ChildNode(1).value()->Name(), "A1");
    EXPECT_EQ(a->ChildNode(1).value()->ParentNodeID(), a->NodeID());
    EXPECT_NE(a->NodeID(), root->ChildNode(1).value()->NodeID());
    EXPECT_TRUE(a->IsNew() && a->IsDirty());
    // The copy is a root of its own; the last check makes sure that no child was taken out of the
    // source.
    EXPECT_EQ(copy->ParentNodeID(), "");
    EXPECT_EQ(order(root), "AB");
}

// Neither pointer would expire if a child owned its parent while the parent owns the child. The
// link upwards must therefore not be an owning one.
TEST_F(NodeTest, ADroppedTreeIsFreed)
{
    std::weak_ptr<TDocBundleNode> watchRoot;
    std::weak_ptr<TDocBundleNode> watchChild;
    {
        Node root = rootWith("AB");
        watchRoot = root;
        watchChild = root->ChildNode(2).value();
    }
    EXPECT_TRUE(watchRoot.expired());
    EXPECT_TRUE(watchChild.expired());
}

TEST_F(NodeTest, SavedTreeLoadsBackWithItsOrderQuotesAndNulls)
{
    Node root = rootWith("ABC");
    ASSERT_TRUE(root->ChildNode(2).value()->Append(node("B1"), false).ok());
    ASSERT_TRUE(root->ChildNode(1).value()->setName("O'Neil").ok());
    ASSERT_TRUE(root->ChildNode(1).value()->setTag("t'1").ok());
    // Emptied so that the first and last entries belong to this save and show that the whole tree
    // goes into one transaction.
    server->log.clear();
    ASSERT_TRUE(root->SaveToDB().value());
    EXPECT_EQ(server->log.first(), "BeginTrans");
    EXPECT_EQ(server->log.last(), "CommitTrans");
    // Five new nodes, the root, A, B, C and B1, make five inserts and no update.
    EXPECT_EQ(rowWrites(), QStringList(5, "Insert"));
    // A root has no parent and its comment was left empty; both are stored as NULL, and the
    // comment comes back as empty text after loading.
    EXPECT_TRUE(server->nodes[root->NodeID()].value("F_PNODEID").isNull());
    EXPECT_TRUE(server->nodes[root->NodeID()].value("F_COMMENT").isNull());
    EXPECT_EQ(server->nodes[root->NodeID()].value("F_MASK").toLong().value(), qint32(0x80000000u));

    // Saving an unchanged tree must write no node row.
    server->log.clear();
    ASSERT_TRUE(root->SaveToDB().value());
    EXPECT_TRUE(rowWrites().isEmpty());

    Node loaded = TDocBundleNode::create();
    ASSERT_TRUE(loaded->LoadFromDB(root->NodeID()).ok());
    // The names are joined without a separator, so this is O'Neil, B and C in their old order, and
    // the quote has survived the trip through the SQL text.
    EXPECT_EQ(order(loaded), "O'NeilBC");
    EXPECT_EQ(loaded->ChildNode(1).value()->Tag(), "t'1");
    EXPECT_EQ(loaded->ChildNode(1).value()->Comment(), "");
    EXPECT_EQ(loaded->ChildNode(2).value()->ChildNode(1).value()->Name(), "B1");
    // These parts are the server's fixed defaults, since the saved row has no creator names.
    EXPECT_EQ(loaded->Creator(), "li (Li Hua)");
    EXPECT_FALSE(loaded->IsDirty());

    Node alone = TDocBundleNode::create();
    ASSERT_TRUE(alone->LoadFromDB(root->NodeID(), false).ok());
    EXPECT_EQ(alone->ChildCount(), 0);
    EXPECT_EQ(TDocBundleNode::create()->LoadFromDB("missing").error().number, 0x80040001u);
}

TEST_F(NodeTest, ChangedNodeIsUpdatedAndMovesAreStored)
{
    Node root = rootWith("ABC");
    ASSERT_TRUE(root->SaveToDB().value());
    ASSERT_TRUE(root->Move(root->ChildNode(3).value(), root->ChildNode(1).value()).ok());
    server->log.clear();
    ASSERT_TRUE(root->SaveToDB().value());
    // Moving C to the front renumbers all three children: C from 3 to 1, A from 1 to 2, B from 2
    // to 3. The root itself is unchanged and is not written.
    EXPECT_EQ(rowWrites(), QStringList(3, "Update"));
    Node loaded = TDocBundleNode::create();
    ASSERT_TRUE(loaded->LoadFromDB(root->NodeID()).ok());
    EXPECT_EQ(order(loaded), "CAB");
}

TEST_F(NodeTest, DetachStoresTheChildAsARootAndRenumbersTheRest)
{
    Node root = rootWith("ABCD");
    ASSERT_TRUE(root->SaveToDB().value());
    const Node b = root->ChildNode(2).value();
    server->log.clear();
    // Detach writes at once, without a SaveToDB. It takes three updates: B loses its parent, C
    // goes from 3 to 2 and D from 4 to 3, while A keeps its place.
    ASSERT_TRUE(root->Detach(b).ok());
    EXPECT_EQ(order(root), "ACD");
    EXPECT_EQ(rowWrites(), QStringList(3, "Update"));
    EXPECT_TRUE(server->nodes[b->NodeID()].value("F_PNODEID").isNull());
    EXPECT_EQ(server->nodes[root->ChildNode(3).value()->NodeID()].value("F_NODESIDX").toLong().value(), 3);
    EXPECT_EQ(b->ParentNode(), nullptr);
}

TEST_F(NodeTest, DeleteRemovesTheSubtreeWithItsLeafFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    Node root = rootWith("ABC");
    const Node a = root->ChildNode(1).value();
    // Nodes made by rootWith are leaves, so A is turned into a folder before it gets a child with
    // a file.
    a->setMask(TDocBundleNode::kFolderBit);
    Node leaf = node("A1");
    ASSERT_TRUE(leaf->FileRecord().CreateFromLocalFile(path).ok());
    ASSERT_TRUE(a->Append(leaf, false).ok());
    ASSERT_TRUE(root->SaveToDB().value());
    ASSERT_EQ(server->files.size(), 1);
    // The root, A, B, C and A1.
    ASSERT_EQ(server->nodes.size(), 5);

    // A takes A1 and its file row with it, which leaves the root, B and C.
    ASSERT_TRUE(root->Delete(a).ok());
    EXPECT_EQ(order(root), "BC");
    EXPECT_TRUE(server->files.isEmpty());
    EXPECT_EQ(server->nodes.size(), 3);

    server->log.clear();
    ASSERT_TRUE(root->Delete(root->ChildNode(2).value()).ok());
    // C was the last child, so nothing has to be renumbered and one delete is the only write.
    EXPECT_EQ(rowWrites(), QStringList{"Delete"});

    // Clear removes the rest, the root's own row included, and leaves the object as if it had
    // never been initialized.
    ASSERT_TRUE(root->Clear().ok());
    EXPECT_TRUE(server->nodes.isEmpty());
    EXPECT_FALSE(root->IsInitialized());
}

TEST_F(NodeTest, FailedWriteRollsBackAndTheNextSaveWritesAgain)
{
    Node root = rootWith("ABC");
    // The tree needs four inserts, so two succeed before the third fails, and the rollback has
    // something to undo.
    server->failFrom["Insert"] = 3;
    const auto saved = root->SaveToDB();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().description, "server says no");
    EXPECT_EQ(server->log.last(), "RollbackTrans");
    EXPECT_TRUE(server->nodes.isEmpty());
    // The nodes in memory must go back as well: if those already written counted as stored, the
    // next save would send updates for rows that the rollback has removed.
    EXPECT_TRUE(root->IsNew());
    EXPECT_TRUE(root->ChildNode(1).value()->IsNew());
    server->failFrom.clear();
    ASSERT_TRUE(root->SaveToDB().value());
    EXPECT_EQ(server->nodes.size(), 4);
}

TEST_F(NodeTest, FailedDetachLeavesTreeAndTableAsTheyWere)
{
    Node root = rootWith("ABC");
    ASSERT_TRUE(root->SaveToDB().value());
    // The first save only inserted node rows, so the count of updates starts with the detach: one
    // passes and the second fails.
    server->failFrom["Update"] = 2;
    EXPECT_FALSE(root->Detach(root->ChildNode(1).value()).ok());
    EXPECT_EQ(order(root), "ABC");
    EXPECT_EQ(server->nodes[root->ChildNode(1).value()->NodeID()].value("F_PNODEID").toString().value(), root->NodeID());
    // The new place number of B must be taken back along with its changed mark, or a later save
    // would write a move that never happened.
    EXPECT_FALSE(root->ChildNode(2).value()->IsDirty());
}

TEST_F(NodeTest, AbortedUploadLeavesNothingOfTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(9000, 'z'));
    file.close();
    // Aborts from inside the progress event, while the upload is running. It is declared before
    // the tree and so outlives the record that holds a pointer to it.
    struct Aborter : TFileRecordListener {
        TFileRecord* record = nullptr;
        void UploadingProgressed(qint32) override { record->AbortUploading(); }
    } aborter;
    Node root = rootWith("A");
    const Node a = root->ChildNode(1).value();
    ASSERT_TRUE(a->FileRecord().CreateFromLocalFile(path).ok());
    aborter.record = &a->FileRecord();
    a->FileRecord().setListener(&aborter);
    const auto saved = root->SaveToDB();
    // An abort is not an error: the save reports success with the value false, unlike a failed
    // write.
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.value());
    EXPECT_TRUE(server->nodes.isEmpty());
    EXPECT_TRUE(server->files.isEmpty());
    EXPECT_TRUE(root->IsNew());
    // The file still counts as not uploaded, so a later save would send it again.
    EXPECT_TRUE(a->FileRecord().NeedUpload());
}

TEST_F(NodeTest, StoredPlacesOutsideTheChildrenFailTheLoad)
{
    Node root = rootWith("AB");
    ASSERT_TRUE(root->SaveToDB().value());
    // Both children now claim place 1 and none has place 2. The load must fail and keep no
    // children, not drop or overwrite one of them.
    server->nodes[root->ChildNode(2).value()->NodeID()]["F_NODESIDX"] = Variant::fromLong(1);
    Node loaded = TDocBundleNode::create();
    EXPECT_EQ(loaded->LoadFromDB(root->NodeID()).error().number, err::SubscriptOutOfRange);
    EXPECT_EQ(loaded->ChildCount(), 0);
}

} // namespace
} // namespace qv::docbundle
