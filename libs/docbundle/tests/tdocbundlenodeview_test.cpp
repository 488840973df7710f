// Showing a tree in a tree model and collecting its leaves' files.
#include "docbundle/docbundletreeroles.h"
#include "docbundle/tglobalproperties.h"
#include "fakebundleserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace qv::docbundle {
namespace {

using testing::FakeBundleServer;
using Node = std::shared_ptr<TDocBundleNode>;

// The model starts with one item, "Documents", whose key "top" is what the tests pass as the
// parent to attach below. Nodes and their files exist in memory and in a temporary folder; nothing
// is saved to the server.
class NodeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGlobalProperties::setG_DataCenter(server);
        auto* top = new QStandardItem("Documents");
        top->setData(QStringLiteral("top"), KeyRole);
        model.appendRow(top);
    }
    void TearDown() override { TGlobalProperties::setG_DataCenter(nullptr); }

    Node node(const QString& name, qint32 mask = 0)
    {
        Node n = TDocBundleNode::create();
        EXPECT_TRUE(n->Initialize(name, mask).ok());
        return n;
    }
    // The file is written and closed before the record is created from it. It lies in the
    // fixture's folder, which lasts for the whole test.
    Node leafWithFile(const QString& name)
    {
        Node n = node(name);
        const QString path = dir.filePath(name + ".txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        EXPECT_TRUE(n->FileRecord().CreateFromLocalFile(path).ok());
        return n;
    }
    // Item texts depth first, a folder's children in brackets.
    static QString shape(const QStandardItem* item)
    {
        QString out = item->text();
        if (item->rowCount() == 0)
            return out;
        QStringList children;
        for (int r = 0; r < item->rowCount(); ++r)
            children << shape(item->child(r));
        return out + "[" + children.join(",") + "]";
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeBundleServer> server = std::make_shared<FakeBundleServer>();
    QStandardItemModel model;
};

TEST_F(NodeViewTest, AttachingTwiceLeavesOneSetOfItems)
{
    Node root = node("Offer", TDocBundleNode::kFolderBit);
    Node folder = node("Drafts", TDocBundleNode::kFolderBit);
    ASSERT_TRUE(root->Append(folder, false).ok());
    ASSERT_TRUE(folder->Append(node("v1"), false).ok());
    ASSERT_TRUE(root->Append(node("Final"), false).ok());
    // The second round must replace the items of the first; otherwise "Offer" would appear twice
    // below "Documents".
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(root->AttachToTreeView(model, "top", "closed", "selected", "open", "leaf").ok());
    EXPECT_EQ(shape(model.item(0)), "Documents[Offer[Drafts[v1],Final]]");
    // Looked up only after the second attach, since items from the first round may no longer
    // exist.
    const QStandardItem* offer = model.item(0)->child(0);
    EXPECT_EQ(offer->data(KeyRole).toString(), root->NodeID());
    // The item holds a shared pointer to the very same node, so code working on the tree view can
    // get from an item back to its node.
    EXPECT_EQ(offer->data(NodeRole).value<Node>(), root);
    EXPECT_EQ(offer->data(ImageRole).toString(), "closed");
    EXPECT_EQ(offer->data(SelectedImageRole).toString(), "selected");
    EXPECT_EQ(offer->data(ExpandedImageRole).toString(), "open");
    // A leaf shows its one image in all three states, while a folder has a separate image for
    // each.
    const QStandardItem* final = offer->child(1);
    for (int role : {ImageRole, SelectedImageRole, ExpandedImageRole})
        EXPECT_EQ(final->data(role).toString(), "leaf");
}

TEST_F(NodeViewTest, UnknownParentKeyFails)
{
    EXPECT_EQ(node("x")->AttachToTreeView(model, "nowhere", "", "", "", "").error().number, 35601u);
}

TEST_F(NodeViewTest, FilesOfLeavesAreCollectedInOrder)
{
    Node root = node("root", TDocBundleNode::kFolderBit);
    Node a = leafWithFile("a");
    Node empty = node("empty");
    Node folder = leafWithFile("folder");
    // The folder has a file of its own but is no longer a leaf, so that file must be missing from
    // the result while the one of its child b is in it.
    folder->setMask(TDocBundleNode::kFolderBit);
    Node b = leafWithFile("b");
    ASSERT_TRUE(folder->Append(b, false).ok());
    for (const Node& n : {a, empty, folder})
        ASSERT_TRUE(root->Append(n, false).ok());
    std::vector<TFileRecord*> files;
    root->GetFiles(files);
    // The entries point to the records inside the nodes, in tree order, and stay valid only as
    // long as the nodes live. The leaf without a file adds nothing.
    EXPECT_EQ(files, (std::vector<TFileRecord*>{&a->FileRecord(), &b->FileRecord()}));
    // Emptied between the calls so that each count belongs to one call alone.
    files.clear();
    // Asked directly, a leaf gives its own file, and a folder without children gives none.
    a->GetFiles(files);
    EXPECT_EQ(files.size(), 1u);
    files.clear();
    node("bare", TDocBundleNode::kFolderBit)->GetFiles(files);
    EXPECT_TRUE(files.empty());
}

} // namespace
} // namespace qv::docbundle
