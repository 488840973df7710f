// The files of a combined document's nodes against a running data server: a fixture tree (a root
// folder with three leaves and a sub-folder) in TBLCDNODE and TBLFILE, loaded into memory by the
// combined-document library, one level shown by ClsNodeFile. The levels and the following of the
// list, the rename rules, the delete questions, the save of node row, file row and content together
// (or none of them), and the openings: the merge-field panel of a .docx leaf by host, the reused
// working copy, the desktop's program for other types, the root's generated document.
#include "clsnodefile.h"

#include "accountsfixture.h"
#include "filestesting.h"

#include "attachmentstexts.h"
#include "clsfields.h"
#include "clsfileprocess.h"
#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tglobalproperties.h"
#include "mdlfile.h"
#include "mdlwordmergefieldsprocess.h"
#include "mdlwordprocess.h"
#include "nodefilemerge.h"

#include "clsword.h"
#include "frmmergefields.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidget>

namespace qv::attachments::test {
namespace {

using accounts::test::AccountsServerTest;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using docbundle::TDocBundleNode;
using files::testing::HoldingProcess;
using files::testing::readFile;
using files::testing::writeFile;
using records::RecordController;
using Node = std::shared_ptr<TDocBundleNode>;

const QString kRoot = QStringLiteral("N-ROOT");
const QString kOffer = QStringLiteral("N-OFFER");   // a .docx leaf
const QString kPrices = QStringLiteral("N-PRICES"); // a .doc leaf
const QString kEmpty = QStringLiteral("N-EMPTY");   // a leaf without a file
const QString kAppendix = QStringLiteral("N-APPX"); // a folder with one leaf
const QString kNote = QStringLiteral("N-NOTE");

// The owner's view of the controller's events, in their order.
class Events final : public ClsNodeFileListener {
public:
    void CombSelectNodeChange(Node& node) override { seen << QStringLiteral("change:") + id(node); }
    void CombSelectNodeSaved(Node& node) override { seen << QStringLiteral("saved:") + id(node); }
    void CombSelectNodeRefresh(Node& node) override { seen << QStringLiteral("refresh:") + id(node); }
    QStringList seen;

private:
    static QString id(const Node& node) { return node ? node->NodeID() : QString(); }
};

class NodeFileTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_store.setDataCenter(&m_dc->DataCenter());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        m_bundle = std::make_shared<docbundle::DataCenterBundleServer>(m_dc->DataCenter());
        docbundle::TGlobalProperties::setG_DataCenter(m_bundle);
        m_files.setFileStore(&m_store);
        m_files.setMainForm(&m_window);
        m_files.setListener(&m_events);
        m_files.setMergeFieldsOpener([this](const QString& condition, const QString& file) {
            merged << condition + u'|' + file;
            return mergeAnswer;
        });
        wordmerge::setDesktopOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        ASSERT_TRUE(storeFile(QStringLiteral("F-OFFER"), QStringLiteral("Offer"), QStringLiteral("docx"), "offer-bytes"));
        ASSERT_TRUE(storeFile(QStringLiteral("F-PRICES"), QStringLiteral("Prices"), QStringLiteral("doc"), "price-bytes"));
        ASSERT_TRUE(storeFile(QStringLiteral("F-NOTE"), QStringLiteral("Note"), QStringLiteral("txt"), "note"));
        ASSERT_TRUE(addNode(kRoot, QString(), 1, QStringLiteral("Contract"), true, QString()));
        ASSERT_TRUE(addNode(kOffer, kRoot, 1, QStringLiteral("Offer"), false, QStringLiteral("F-OFFER")));
        ASSERT_TRUE(addNode(kPrices, kRoot, 2, QStringLiteral("Prices"), false, QStringLiteral("F-PRICES")));
        ASSERT_TRUE(addNode(kEmpty, kRoot, 3, QStringLiteral("Placeholder"), false, QString()));
        ASSERT_TRUE(addNode(kAppendix, kRoot, 4, QStringLiteral("Appendix"), true, QString()));
        ASSERT_TRUE(addNode(kNote, kAppendix, 1, QStringLiteral("Note"), false, QStringLiteral("F-NOTE")));
        loadTree();
    }
    void TearDown() override
    {
        m_files.MyCloseRecordset();
        wordmerge::setDesktopOpener(nullptr);
        m_store.FileOpener().endAll();
        docbundle::TGlobalProperties::setG_DataCenter(nullptr);
        m_store.setDataCenter(nullptr);
        AccountsServerTest::TearDown();
    }

    bool storeFile(const QString& id, const QString& name, const QString& type, const QByteArray& bytes)
    {
        return execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                      "('%1', '%2', '%3', %4, X'%5')")
                           .arg(id, name, type)
                           .arg(bytes.size())
                           .arg(QString::fromLatin1(bytes.toHex())));
    }
    bool addNode(const QString& id, const QString& parent, qint32 place, const QString& name, bool folder,
                 const QString& file)
    {
        const auto literal = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : u'\'' + v + u'\''; };
        return execute(QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK, F_FILEID) "
                                      "VALUES ('%1', %2, %3, '%4', %5, %6)")
                           .arg(id, literal(parent))
                           .arg(place)
                           .arg(name)
                           .arg(folder ? TDocBundleNode::kFolderBit : 0)
                           .arg(literal(file)));
    }
    void loadTree()
    {
        m_tree = TDocBundleNode::create();
        const Status loaded = m_tree->LoadFromDB(kRoot);
        ASSERT_TRUE(loaded.ok()) << loaded.error().description.toStdString();
    }
    // The node of the tree keyed id.
    Node node(const QString& id) const
    {
        std::vector<Node> open{m_tree};
        while (!open.empty()) {
            Node n = open.back();
            open.pop_back();
            if (n->NodeID() == id)
                return n;
            for (qint32 i = 1; i <= n->ChildCount(); ++i)
                open.push_back(n->ChildNode(i).value());
        }
        return nullptr;
    }
    // Selects the node and opens its level; the host lets the list be changed.
    void select(const QString& id)
    {
        m_files.CombSelectNode = node(id);
        ASSERT_EQ(m_files.MyOpenRecordset(), 0);
        m_files.NodeFiles.EditModify = true;
    }
    QStringList column(const char* field = "F_NODEID")
    {
        QStringList values;
        for (qint32 row = 1; row <= m_files.NodeFiles.Rows(); ++row)
            values << RecordController::valueOf(m_files.NodeFiles, QLatin1String(field), row).displayText();
        return values;
    }
    QString value(const char* field) { return RecordController::valueOf(m_files.NodeFiles, QLatin1String(field)).displayText(); }
    QByteArray storedBytes(const QString& fileId)
    {
        db::Database* c = m_host.fixture().connection();
        auto v = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(fileId)});
        return v.ok() && !v.value().isMissing() ? v.value().binary() : QByteArray();
    }
    QStringList tempFiles() const
    {
        return QDir(m_store.TempFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The questions asked, as "title|text".
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.title + u'|' + r.request.text;
        return texts;
    }
    // A short bound only where nothing is to come; where a notice is awaited, one no busy machine
    // reaches.
    static void settle(const std::function<bool()>& done, int ms = 30000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(20);
    }

    QTemporaryDir m_dir;
    QWidget m_window;
    files::MdlFile m_store;
    std::shared_ptr<docbundle::DataCenterBundleServer> m_bundle;
    Node m_tree;
    Events m_events;
    ClsNodeFile m_files;
    QStringList merged;
    qint32 mergeAnswer = 0;
    QStringList opened;
};

TEST_F(NodeFileTest, ALevelIsTheRootAloneOrTheSiblingsInOrderAndTheListSelectsItsNode)
{
    // No node: an empty list, and -1.
    EXPECT_EQ(m_files.MyOpenRecordset(), -1);
    EXPECT_EQ(m_files.NodeFiles.Rows(), 0);
    EXPECT_EQ(m_files.State, 3);

    select(kRoot);
    EXPECT_EQ(column(), QStringList{kRoot});
    m_files.NodeFiles.setAbsolutePosition(1);
    EXPECT_EQ(m_files.CombSelectNode, m_tree);
    EXPECT_TRUE(m_events.seen.isEmpty()) << m_events.seen.join(u',').toStdString();

    select(kPrices);
    EXPECT_EQ(column(), (QStringList{kOffer, kPrices, kEmpty, kAppendix}));
    EXPECT_EQ(column("FILE__NAME"), (QStringList{QStringLiteral("Offer"), QStringLiteral("Prices"), QString(), QString()}));
    EXPECT_EQ(m_files.NodeFiles.AbsolutePosition(), 2);
    m_events.seen.clear();
    m_files.NodeFiles.setAbsolutePosition(4);
    EXPECT_EQ(m_files.CombSelectNode, node(kAppendix));
    EXPECT_EQ(m_events.seen, QStringList{QStringLiteral("change:") + kAppendix});

    select(kNote);
    EXPECT_EQ(column(), QStringList{kNote});

    // The list as the library refreshes it: the owner is asked, nothing is read here.
    m_events.seen.clear();
    (void)m_files.NodeFiles.RefreshDataSource();
    EXPECT_EQ(m_events.seen, QStringList{QStringLiteral("refresh:") + kNote});

    m_files.ClearDatasource();
    EXPECT_EQ(m_files.NodeFiles.Rows(), 0);
    EXPECT_FALSE(m_files.NodeFiles.EditModify);
    m_files.MyCloseRecordset();
    EXPECT_EQ(m_files.State, 0);
    EXPECT_EQ(ClsNodeFile::GetCombRootNode(node(kNote)), m_tree);
    EXPECT_EQ(ClsNodeFile::GetCombRootNode(nullptr), nullptr);
}

TEST_F(NodeFileTest, ARenameIsCheckedAndStoredWithItsApostrophe)
{
    select(kPrices);
    ClsRecordset& ds = m_files.NodeFiles;
    const QString badText = AttachmentsTexts::text(AttachmentsTexts::BadFileName);
    struct Case {
        QString name;
        QString message;
    };
    const QList<Case> refused = {
        {QString(), AttachmentsTexts::text(AttachmentsTexts::EmptyFileName)},
        {QStringLiteral("   "), AttachmentsTexts::text(AttachmentsTexts::EmptyFileName)},
        {QStringLiteral("a\\b"), badText}, {QStringLiteral("a/b"), badText}, {QStringLiteral("a:b"), badText},
        {QStringLiteral("a*b"), badText},  {QStringLiteral("a?b"), badText}, {QStringLiteral("a\"b"), badText},
        {QStringLiteral("a<b"), badText},  {QStringLiteral("a>b"), badText}, {QStringLiteral("a|b"), badText},
    };
    for (const Case& c : refused) {
        shown.clear();
        EXPECT_TRUE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(c.name))) << c.name.toStdString();
        EXPECT_EQ(value("FILE__NAME"), QStringLiteral("Prices"));
        EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|") + c.message}) << c.name.toStdString();
    }
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);

    // A node without a file has no name to change.
    ds.setAbsolutePosition(3);
    shown.clear();
    EXPECT_TRUE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Draft"))));
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|No file be found. You can not modify 'File Name'.")});

    ds.setAbsolutePosition(2);
    EXPECT_FALSE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("O'Brien prices"))));
    EXPECT_FALSE(ds.Modify(QStringLiteral("F_COMMENT"), Variant::fromString(QStringLiteral("Rev. 2"))));
    m_events.seen.clear();
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_events.seen, (QStringList{QStringLiteral("saved:") + kPrices, QStringLiteral("change:") + kPrices}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = 'F-PRICES'")), QStringLiteral("O'Brien prices"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_COMMENT FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")), QStringLiteral("Rev. 2"));
    // The content stays: no working copy was opened for the node.
    EXPECT_EQ(storedBytes(QStringLiteral("F-PRICES")), QByteArray("price-bytes"));
}

TEST_F(NodeFileTest, AnotherAccountClearsTheOpportunityOfTheRow)
{
    // The view of the nodes carries no account; a list of the controller that does shows the rule.
    select(kPrices);
    ClsRecordset& ds = m_files.NodeFiles;
    for (const char* name : {"F_ACCID", "F_OPPID", "OPP_NAME"})
        ASSERT_NE(ds.Add(QLatin1String(name)), nullptr);
    (void)ds.Item(QStringLiteral("F_OPPID"))->SetValue(Variant::fromString(QStringLiteral("opp-1")), 0);
    (void)ds.Item(QStringLiteral("OPP_NAME"))->SetValue(Variant::fromString(QStringLiteral("Big deal")), 0);
    ds.Item(QStringLiteral("F_ACCID"))->Edit = true;
    EXPECT_FALSE(ds.Modify(QStringLiteral("F_ACCID"), Variant::fromString(QStringLiteral("acc-2"))));
    EXPECT_EQ(value("F_ACCID"), QStringLiteral("acc-2"));
    EXPECT_TRUE(RecordController::valueOf(ds, QStringLiteral("F_OPPID")).isMissing());
    EXPECT_TRUE(RecordController::valueOf(ds, QStringLiteral("OPP_NAME")).isMissing());
}

TEST_F(NodeFileTest, ASavedRowIsAskedAboutTwiceANewOneOnce)
{
    select(kPrices);
    ClsRecordset& ds = m_files.NodeFiles;
    const QString title = AttachmentsTexts::text(AttachmentsTexts::Delete) + u'|';
    const QString first = title + AttachmentsTexts::text(AttachmentsTexts::DeleteQuestion);
    const QString second = title + AttachmentsTexts::text(AttachmentsTexts::DeleteTemplateQuestion);

    m_boxes->enqueueAnswers({ui::MessageAnswer::No});
    (void)ds.DeleteRecord();
    EXPECT_EQ(boxTexts(), QStringList{first});
    EXPECT_EQ(ds.Rows(), 4);

    m_boxes->clear();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::No});
    (void)ds.DeleteRecord();
    EXPECT_EQ(boxTexts(), (QStringList{first, second}));
    EXPECT_EQ(ds.Rows(), 4);

    m_boxes->clear();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::Yes});
    (void)ds.DeleteRecord();
    EXPECT_EQ(boxTexts(), (QStringList{first, second}));
    // Nothing is deleted on the server: nodes are the library's to remove. The list asks its owner
    // for its rows again, and the owner reads the level anew.
    EXPECT_TRUE(m_events.seen.contains(QStringLiteral("refresh:") + kPrices));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")), QStringLiteral("1"));
    select(kPrices);
    EXPECT_EQ(ds.Rows(), 4);

    (void)ds.NewRecord();
    ASSERT_EQ(ds.EditStatus(), Enum_EditStatus::E_AddNew);
    m_boxes->clear();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes});
    (void)ds.DeleteRecord();
    EXPECT_EQ(boxTexts(), QStringList{first});
}

TEST_F(NodeFileTest, ADocxLeafOpensInThePanelOfItsHostAndAgainFromTheSameCopy)
{
    select(kOffer);
    // Another host has no panel: nothing is opened, nothing downloaded.
    EXPECT_EQ(m_files.OpenFile(3), ClsNodeFile::Opened);
    EXPECT_TRUE(merged.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());

    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened);
    ASSERT_EQ(merged.size(), 1);
    const QString copy = m_store.TempFile();
    EXPECT_EQ(merged.first(), QStringLiteral("ObjectType='ContractList'|") + copy);
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Offer.docx"));
    EXPECT_EQ(readFile(copy), QByteArray("offer-bytes"));
    EXPECT_TRUE(m_store.isCopyOf(ClsNodeFile::kOwner, ClsNodeFile::kView, kOffer));
    EXPECT_TRUE(opened.isEmpty());

    // The copy is opened again as it is (edited, not downloaded anew), for a proposal's panel too.
    writeFile(copy, "edited in the panel");
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostProposal), ClsNodeFile::Opened);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged.last(), QStringLiteral("ObjectType='ProposalList'|") + copy);
    EXPECT_EQ(readFile(copy), QByteArray("edited in the panel"));
    EXPECT_EQ(tempFiles(), QStringList{QStringLiteral("Offer.docx")});

    // The panel's change marks the row changed; the save stores the copy and lets it go.
    settle([&] { return m_files.NodeFiles.EditStatus() == Enum_EditStatus::E_Modify; });
    ASSERT_EQ(m_files.NodeFiles.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(m_files.NodeFiles.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(storedBytes(QStringLiteral("F-OFFER")), QByteArray("edited in the panel"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F-OFFER'")), QStringLiteral("19"));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy));

    // A failing panel leaves no copy behind.
    mergeAnswer = -1;
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::OpenFailed);
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());
}

TEST_F(NodeFileTest, TheClientsPanelOpensOnTheDownloadedDocx)
{
    // The client's own opening of the merge-field editor over the local catalogue, which has no
    // contract objects yet: the panel shows the document beside an empty tree.
    QFile blank(QStringLiteral(":/quorvel/files/blank.docx"));
    ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
    const QByteArray docx = blank.readAll();
    auto c = m_host.fixture().connect();
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLFILE SET F_FDATA = ?1, F_FSIZE = ?2 WHERE F_FILEID = 'F-OFFER'"),
                           {Variant::fromBinary(docx), Variant::fromLong(qint32(docx.size()))})
                    .ok());
    db::Connection::Options options;
    options.path = s_dir->filePath(QStringLiteral("Base.idb"));
    options.systemViews = false;
    auto base = db::Connection::open(options);
    ASSERT_TRUE(base.ok());
    wordmerge::ClsWord word;
    m_window.show();
    correspondence::MdlWordMergeFieldsProcess::setWiring({.word = &word, .baseConn = base.value().get(), .mainWindow = &m_window});
    m_files.setMergeFieldsOpener(&openNodeMergeFields);

    select(kOffer);
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened) << shown.join(u';').toStdString();
    wordmerge::FrmMergeFields* panel = word.window();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->PathFileName, m_store.TempFile());
    EXPECT_EQ(readFile(m_store.TempFile()), docx);
    EXPECT_EQ(panel->tvMergeFields()->topLevelItemCount(), 0);
    panel->Unload();
    correspondence::MdlWordMergeFieldsProcess::setWiring({});
}

TEST_F(NodeFileTest, OtherFilesGoToTheDesktopAndAHeldCopyOrAMissingFileStopsTheOpening)
{
    select(kPrices);
    // A .doc is no file the panel reads: the desktop's program gets it.
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened);
    EXPECT_TRUE(merged.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    const QString copy = opened.first();
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Prices.doc"));
    EXPECT_EQ(readFile(copy), QByteArray("price-bytes"));
    EXPECT_EQ(m_store.TempFile(), copy);

    {
        HoldingProcess holder(copy);
        shown.clear();
        EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::InUse);
        EXPECT_EQ(opened.size(), 1);
        // Nor is the row saved while its program holds the copy.
        ASSERT_FALSE(m_files.NodeFiles.Modify(QStringLiteral("F_COMMENT"), Variant::fromString(QStringLiteral("x"))));
        EXPECT_NE(m_files.NodeFiles.UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_EQ(m_files.NodeFiles.EditStatus(), Enum_EditStatus::E_Modify);
    }
    EXPECT_EQ(m_files.NodeFiles.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Another node's copy is never this node's: saving another row leaves it, the leaf without a
    // file downloads nothing.
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened);
    const QString reopened = m_store.TempFile();
    m_files.NodeFiles.setAbsolutePosition(1);
    ASSERT_FALSE(m_files.NodeFiles.Modify(QStringLiteral("F_COMMENT"), Variant::fromString(QStringLiteral("offer note"))));
    EXPECT_EQ(m_files.NodeFiles.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_store.TempFile(), reopened);
    EXPECT_TRUE(QFileInfo::exists(reopened));
    EXPECT_EQ(storedBytes(QStringLiteral("F-OFFER")), QByteArray("offer-bytes"));
    m_files.NodeFiles.setAbsolutePosition(3);
    EXPECT_EQ(m_files.CombSelectNode, node(kEmpty));
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::OpenFailed);
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());
}

TEST_F(NodeFileTest, TheRootDocumentOpensOnlyOnceGenerated)
{
    select(kAppendix);
    shown.clear();
    // A folder opens the root's document; this root has none yet.
    EXPECT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::OpenFailed);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|Please generate file first!")});
    EXPECT_EQ(m_files.CombSelectNode, node(kAppendix));
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(storeFile(QStringLiteral("F-ROOT"), QStringLiteral("Contract 7"), QStringLiteral("docx"), "generated"));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCDNODE SET F_FILEID = 'F-ROOT' WHERE F_NODEID = 'N-ROOT'")));
    loadTree();
    select(kAppendix);
    m_events.seen.clear();
    EXPECT_EQ(m_files.OpenRootFile(), ClsNodeFile::Opened);
    EXPECT_EQ(m_files.CombSelectNode, m_tree);
    EXPECT_EQ(m_events.seen, QStringList{QStringLiteral("change:") + kRoot});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("Contract 7.docx"));
    EXPECT_EQ(readFile(opened.first()), QByteArray("generated"));
    EXPECT_TRUE(m_store.isCopyOf(ClsNodeFile::kOwner, ClsNodeFile::kView, kRoot));
}

TEST_F(NodeFileTest, NodeRowFileRowAndContentAreWrittenTogetherOrNotAtAll)
{
    select(kPrices);
    ClsRecordset& ds = m_files.NodeFiles;
    ASSERT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened);
    const QString copy = m_store.TempFile();
    writeFile(copy, "a longer edited price list");
    settle([&] { return ds.EditStatus() == Enum_EditStatus::E_Modify; });
    ASSERT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    ASSERT_FALSE(ds.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Prices 2027"))));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_NODENAME"), Variant::fromString(QStringLiteral("Price list"))));

    // The commit fails after all three were written: nothing stays, the edit and the copy do.
    ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE OF F_NODENAME", "TBLCDNODE"));
    EXPECT_EQ(m_files.m_SaveNodeFilesToDB(), records::Failed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")), QStringLiteral("Prices"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME || '/' || F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F-PRICES'")),
              QStringLiteral("Prices/11"));
    EXPECT_EQ(storedBytes(QStringLiteral("F-PRICES")), QByteArray("price-bytes"));
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(m_store.TempFile(), copy);
    EXPECT_EQ(readFile(copy), QByteArray("a longer edited price list"));

    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_commit")));
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")), QStringLiteral("Price list"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME || '/' || F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F-PRICES'")),
              QStringLiteral("Prices 2027/26"));
    EXPECT_EQ(storedBytes(QStringLiteral("F-PRICES")), QByteArray("a longer edited price list"));
    EXPECT_EQ(value("FILE__SIZE"), QStringLiteral("26"));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy));

    // A failure of the database's own (a name the table does not take) is no refusal: 1, the edit
    // kept.
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_NODENAME"), Variant::null()));
    EXPECT_EQ(m_files.m_SaveNodeFilesToDB(), records::Failed);
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")), QStringLiteral("Price list"));
    (void)ds.UndoRecord();

    // The server's own refusal: the stored file becomes also another user's contract's, which the
    // runner may not change. 2, the edit undone, nothing written.
    ASSERT_EQ(m_files.OpenFile(ClsNodeFile::HostContract), ClsNodeFile::Opened);
    const QString third = m_store.TempFile();
    writeFile(third, "not mine to store");
    settle([&] { return ds.EditStatus() == Enum_EditStatus::E_Modify; });
    ASSERT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_FILEID) VALUES ('sc-1', 'Alices', 'F-PRICES')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('sc-1', %1, 1)").arg(accounts::test::kAlice)));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_COMMENT"), Variant::fromString(QStringLiteral("refused"))));
    shown.clear();
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_OtherErr) << shown.join(u';').toStdString();
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_NE(value("F_COMMENT"), QStringLiteral("refused"));
    EXPECT_EQ(storedBytes(QStringLiteral("F-PRICES")), QByteArray("a longer edited price list"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME || '/' || F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F-PRICES'")),
              QStringLiteral("Prices 2027/26"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_COMMENT, '-') FROM TBLCDNODE WHERE F_NODEID = 'N-PRICES'")),
              QStringLiteral("-"));
}

} // namespace
} // namespace qv::attachments::test
