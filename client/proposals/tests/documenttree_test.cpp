// A proposal's combined document against a running data server: three sections copied from a
// proposal template, one section's file replaced, renamed and moved, merged into one .docx that
// python-docx reads as three sections with the replacement's text; every file went through the
// transfer hook the progress window hangs on. Another user, who may not read the proposal, reads
// neither its nodes nor their files.
#include "accountsfixture.h"

#include "docxtesting.h"

#include "clssalesdocument.h"
#include "documenttree.h"
#include "frmdocumenttree.h"
#include "language.h"

#include "filedownloaduploadbar.h"
#include "frmmergefile.h"

#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tfilerecord.h"
#include "docbundle/tglobalproperties.h"
#include "worddocument.h"
#include "datahostfixture.h"
#include "recordwrite.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QUuid>

namespace qv::proposals::test {
namespace {

using docbundle::TDocBundleNode;
using docbundle::TGlobalProperties;

// A document from the merge tests' template with one more paragraph holding text, at path.
void makeSection(const QString& path, const QString& text)
{
    // ASSERT_TRUE leaves this helper and not the test that called it: the failure is recorded and
    // the caller runs on. That is why tests which build on these files look at HasFailure() before
    // they continue.
    ASSERT_TRUE(wordmerge::testing::packFolder(wordmerge::testing::dataPath(QStringLiteral("template")), path));
    auto opened = docx::WordDocument::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    docx::XmlNode* body = opened.value()->body();
    ASSERT_NE(body, nullptr);
    // Builds the nesting WordprocessingML wants for plain text: paragraph (w:p), run (w:r), text
    // element (w:t), text node. appendChild hands back the node just added, so run points inside
    // paragraph and the next level can be hung on it.
    auto paragraph = docx::XmlNode::element(QStringLiteral("w:p"));
    docx::XmlNode* run = paragraph->appendChild(docx::XmlNode::element(QStringLiteral("w:r")));
    run->appendChild(docx::XmlNode::element(QStringLiteral("w:t")))->appendChild(docx::XmlNode::text(text));
    // The paragraph goes in front, at index 0, because a body's own section properties (w:sectPr)
    // have to stay its last child; text appended at the end would land behind them. paragraph is
    // moved from here and must not be used afterwards.
    body->insertChild(0, std::move(paragraph));
    opened.value()->touch();
    ASSERT_TRUE(opened.value()->save().ok());
}

QString newKey()
{
    // The key is made on the client, so the store helpers know it before the row exists and can
    // return it. Qt writes a UUID in lower case; toUpper gives the form 8-4-4-4-12 in capitals.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Runs the tests as the runner, whose login m_dc comes from the base fixture. Document trees and
// file records take no server argument: they work through the one set in TGlobalProperties, so a
// test acts as another user by logging that user in and setting that login's server there. The
// store helpers return the new row's key and report trouble through EXPECT, so a test has to ask
// HasFailure() itself.
class DocumentTreeTest : public accounts::test::AccountsServerTest {
protected:
    DocumentTreeTest() : AccountsServerTest(true) {}
    void SetUp() override
    {
        // The rights are written before the base SetUp, so they are in place by the time the tests
        // use the runner's login. The tests that widen carol's rights keep the same order: grant
        // first, then log in anew. Further down, 14 is what lets carol read a shared proposal and
        // 24 what lets her change contract templates.
        ASSERT_TRUE(m_host.execute(
            datahost::test::DataHostFixture::everyRight(QString::number(client::test::kRunner), QStringLiteral("13, 14, 24, 25"))));
        AccountsServerTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Needs m_dc, so it comes after the base SetUp. From here on DocumentTree and TFileRecord
        // talk to the data server as the runner.
        TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(m_dc->DataCenter()));
        // Downloads land under the temporary directory and go away with it.
        TGlobalProperties::setDownloadFolder(m_dir.filePath(QStringLiteral("downloads")));
    }
    void TearDown() override
    {
        // The global server is built over a login's data center, the runner's or carol's where a
        // test left hers in place. It is dropped before the base tears down, so that the next test
        // does not start with a server from this one.
        TGlobalProperties::setG_DataCenter(nullptr);
        AccountsServerTest::TearDown();
    }
    // The base name matters: storeTemplate names the section after it, so "Scope.docx" becomes the
    // section "Scope". The path is returned even if makeSection failed; the failure is then
    // already recorded with the test.
    QString file(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        makeSection(path, text);
        return path;
    }
    // A template whose tree holds the files as sections (a proposal template unless the table says).
    QString storeTemplate(const QStringList& files, const QString& name = QStringLiteral("Standard offer"),
                          const QString& table = QStringLiteral("TBLPPSTMPLT"))
    {
        // The tree is a folder node with one leaf per file, appended in the order of files, and
        // that order becomes the order of the sections. An empty list would store a template with
        // a root and no sections.
        auto root = TDocBundleNode::create();
        EXPECT_TRUE(root->Initialize(name, TDocBundleNode::kFolderBit).ok());
        for (const QString& f : files) {
            // A leaf is initialized without the folder bit and gets its content through its file
            // record. It is filled before it is appended, and nothing reaches the database until
            // SaveToDB on the root.
            auto leaf = TDocBundleNode::create();
            EXPECT_TRUE(leaf->Initialize(QFileInfo(f).completeBaseName()).ok());
            EXPECT_TRUE(leaf->FileRecord().CreateFromLocalFile(f).ok());
            EXPECT_TRUE(root->Append(leaf, false).ok());
        }
        // The tree is saved before the template row, which names it in F_NODEID. The result is a
        // Result<bool>: ok() is asked first, so value() is not read from an error. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        const auto saved = root->SaveToDB(true);
        EXPECT_TRUE(saved.ok() && saved.value());
        const QString id = newKey();
        // The table decides the key and name columns, so the same helper writes proposal templates
        // (TBLPPSTMPLT) and contract templates (TBLSCTMPLT). F_NODEID has the same name in both.
        const DocumentTree::TemplateSource t = DocumentTree::templateSourceOf(table);
        // The values stand in the statement as they are, so name must not hold a single quote.
        // They are passed to one arg() call, which fills the markers in a single pass: a percent
        // sign inside a name is not taken for another marker.
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO %1 (%2, %3, F_NODEID) VALUES ('%4', '%5', '%6')")
                                .arg(t.table, t.key, t.name, id, name, root->NodeID())));
        return id;
    }
    // A contract of the runner's, as the contract screens write it.
    QString storeContract(const QString& name)
    {
        const QString id = newKey();
        sqlliteral::RowText row;
        row.text(QStringLiteral("F_SCNAME"), name);
        // insertRecord reports failure as a negative number, hence the comparison with 0. The key
        // travels beside the row, not in it, and F_NODEID is left out: the contract starts without
        // a document.
        EXPECT_GE(recordwrite::insertRecord(m_dc->DataCenter(), {QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID")}, id, row), 0)
            << m_dc->DataCenter().ErrInfo().Description().toStdString();
        return id;
    }
    // The template "Standard offer": Scope, Prices (to be replaced) and Terms.
    QString standardOffer()
    {
        // The list fixes the places the tests count on: Scope at index 0, Prices at 1, Terms at 2.
        // The files are written while the list is built, so a failure there is already recorded
        // when storeTemplate starts.
        return storeTemplate({file(QStringLiteral("Scope.docx"), QStringLiteral("Scope of supply")),
                              file(QStringLiteral("Prices.docx"), QStringLiteral("Old prices")),
                              file(QStringLiteral("Terms.docx"), QStringLiteral("Terms of payment"))});
    }
    // A proposal of the runner's, written as a screen writes it (the server lists him as owner).
    QString storeProposal()
    {
        // No F_NODEID is written, so open() on this proposal succeeds and root() is empty until a
        // template or a first section gives it a tree.
        const QString id = newKey();
        sqlliteral::RowText row;
        row.text(QStringLiteral("F_PPSNAME"), QStringLiteral("Harbour cranes"));
        EXPECT_GE(recordwrite::insertRecord(m_dc->DataCenter(), {QStringLiteral("TBLPROPOSAL"), QStringLiteral("F_PPSID")}, id, row), 0)
            << m_dc->DataCenter().ErrInfo().Description().toStdString();
        return id;
    }
    // Reads the merged file with python-docx, a reader independent of the code that wrote it. It
    // returns the paragraph texts in document order and puts the number of sections into
    // sectionCount. If the text cannot be read the list is empty; if the tool did not run,
    // sectionCount is -1, so neither can pass for a good merge.
    QStringList mergedParagraphs(const QString& merged, int& sectionCount)
    {
        // With -c Python puts "-c" into sys.argv[0], so the path given after the script is
        // sys.argv[1].
        const auto sections = wordmerge::testing::runTool(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys\nimport docx\nprint(len(docx.Document(sys.argv[1]).sections))"), merged},
            60000);
        EXPECT_TRUE(sections && sections->exitCode == 0) << (sections ? sections->output.toStdString() : std::string());
        // toInt() gives 0 for output that is no number, for instance a traceback, while -1 stands
        // for a tool that did not run. Tests expecting 2 or 3 fail on both.
        sectionCount = sections ? sections->output.trimmed().toInt() : -1;
        const std::optional<QJsonObject> read = wordmerge::testing::readWithPythonDocx(merged);
        QStringList paragraphs;
        if (read) {
            for (const QJsonValue& p : read->value(QStringLiteral("paragraphs")).toArray())
                paragraphs << p.toObject().value(QStringLiteral("text")).toString();
        }
        return paragraphs;
    }
    // A failed import ends Python with a nonzero exit code. Tests that read the merged file ask
    // this first and are skipped, not failed, on a machine without the module.
    static bool hasPythonDocx()
    {
        const auto run = wordmerge::testing::runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import docx")}, 60000);
        return run && run->exitCode == 0;
    }

    // googletest makes a new fixture object for each test, so names such as merged.docx do not
    // meet between tests. The directory is removed when that object is destroyed, which is after
    // TearDown.
    QTemporaryDir m_dir;
};

// Follows one document through its life: filled from a template, one section replaced, renamed and
// moved, read back by a second tree, merged, and a section removed. Row counts in the database are
// checked beside the tree, so a change made in memory alone does not pass.
TEST_F(DocumentTreeTest, ThreeSectionsFromATemplateOneReplacedMergeIntoThreeSectionsWithTheNewText)
{
    if (!hasPythonDocx())
        GTEST_SKIP() << "python-docx is not installed for /usr/bin/python3";
    const QString tpl = standardOffer();
    // standardOffer reports through EXPECT and returns a key either way; without this stop the
    // test would go on with a template that may not exist.
    if (HasFailure())
        return;
    const QString proposal = storeProposal();

    DocumentTree tree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    QStringList transfers;
    // The hook wraps a transfer and has to call run() itself and pass its result on, or the file
    // would not move. Entries read "up NewPrices" or "down Scope": the record's file name carries
    // no extension.
    tree.setTransferHook([&](docbundle::TFileRecord& record, bool upload, const std::function<Result<bool>()>& run) {
        transfers << (upload ? QStringLiteral("up ") : QStringLiteral("down ")) + record.FileName();
        return run();
    });
    ASSERT_TRUE(tree.open(proposal).ok());
    // Opening a proposal that has no document yet is no error; it leaves the tree without a root.
    EXPECT_FALSE(tree.root());
    auto templates = tree.templates();
    ASSERT_TRUE(templates.ok());
    ASSERT_EQ(templates.value().size(), 1u);
    EXPECT_EQ(templates.value().front().second, QStringLiteral("Standard offer"));

    const Status filled = tree.fromTemplate(tpl, QStringLiteral("Harbour cranes"));
    ASSERT_TRUE(filled.ok()) << filled.error().description.toStdString();
    ASSERT_EQ(tree.sections().size(), 3u);
    // The proposal names its own tree, a copy whose files are not the template's, and the template
    // it was made from.
    const QString root = tree.root()->NodeID();
    // The link is read from the proposal's row, so this shows that fromTemplate stored the new
    // root there and did not just build it in memory.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODEID FROM TBLPROPOSAL WHERE F_PPSID = '%1'").arg(proposal)), root);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PPSTID FROM TBLPROPOSAL WHERE F_PPSID = '%1'").arg(proposal)), tpl);
    // Four rows are the root folder and the three sections; the root counts because its F_CDROOTID
    // is its own id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(root)), QStringLiteral("4"));
    // Pairs this tree's nodes with nodes of other trees that hold the same file. The root has no
    // file, and a null joins nothing, so 0 means that none of the three section files is shared
    // with the template.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE AS N JOIN TBLCDNODE AS T ON T.F_FILEID = N.F_FILEID "
                                    "WHERE N.F_CDROOTID = '%1' AND T.F_CDROOTID <> '%1'")
                         .arg(root)),
              QStringLiteral("0"));

    // The id is taken before the replacement, because afterwards the section's record stands for
    // the new file. It is needed below to show that the old file's row is gone from TBLFILE.
    const QString oldFile = tree.sections().at(1)->FileRecord().FileID();
    const Status replaced = tree.replaceFile(tree.sections().at(1), file(QStringLiteral("NewPrices.docx"), QStringLiteral("Prices of 2027")));
    ASSERT_TRUE(replaced.ok()) << replaced.error().description.toStdString();
    EXPECT_TRUE(transfers.contains(QStringLiteral("up NewPrices")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(oldFile)), QStringLiteral("0"));
    // Renames the section and not its file, which is why the second tree below reads "Prices
    // 2027/NewPrices".
    ASSERT_TRUE(tree.rename(tree.sections().at(1), QStringLiteral("Prices 2027")).ok());
    // The terms go first and back again: the order stored is the order merged.
    ASSERT_TRUE(tree.move(tree.sections().at(2), -1).ok());
    // sections() is asked again after the first move. That one turned Scope, Prices, Terms into
    // Scope, Terms, Prices, so index 1 is now Terms, and one step down restores the first order.
    ASSERT_TRUE(tree.move(tree.sections().at(1), +1).ok());

    // Read again as another screen would.
    DocumentTree again(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    // The second tree has a hook of its own but writes to the same list, so the merge's downloads
    // can be checked below.
    again.setTransferHook([&](docbundle::TFileRecord& record, bool upload, const std::function<Result<bool>()>& run) {
        transfers << (upload ? QStringLiteral("up ") : QStringLiteral("down ")) + record.FileName();
        return run();
    });
    ASSERT_TRUE(again.open(proposal).ok());
    QStringList names;
    for (const auto& s : again.sections())
        names << s->Name() + u'/' + s->FileRecord().FileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Scope/Scope"), QStringLiteral("Prices 2027/NewPrices"), QStringLiteral("Terms/Terms")}));

    const QString merged = m_dir.filePath(QStringLiteral("merged.docx"));
    // Drops the earlier entries, so that the comparison after the merge sees what the merge itself
    // transferred.
    transfers.clear();
    // The result has three outcomes: an error, true for a written file, and false for a merge that
    // was stopped. That is why ok() and value() are both asserted.
    const auto joined = again.merge(merged);
    ASSERT_TRUE(joined.ok()) << joined.error().description.toStdString();
    ASSERT_TRUE(joined.value());
    // An exact comparison: each section's file is fetched once, in the order of the sections, and
    // nothing is uploaded.
    EXPECT_EQ(transfers, (QStringList{QStringLiteral("down Scope"), QStringLiteral("down NewPrices"), QStringLiteral("down Terms")}));
    int sectionCount = 0;
    const QStringList paragraphs = mergedParagraphs(merged, sectionCount);
    EXPECT_EQ(sectionCount, 3);
    // indexOf gives -1 for a missing paragraph. With scope at 0 or more and scope < prices <
    // terms, the three comparisons prove both that the texts are there and that they stand in
    // section order.
    const qsizetype scope = paragraphs.indexOf(QStringLiteral("Scope of supply"));
    const qsizetype prices = paragraphs.indexOf(QStringLiteral("Prices of 2027"));
    const qsizetype terms = paragraphs.indexOf(QStringLiteral("Terms of payment"));
    EXPECT_GE(scope, 0);
    EXPECT_LT(scope, prices);
    EXPECT_LT(prices, terms);
    EXPECT_FALSE(paragraphs.contains(QStringLiteral("Old prices")));

    // A section goes with its file; the template keeps its own.
    const QString termsFile = again.sections().at(2)->FileRecord().FileID();
    ASSERT_TRUE(again.remove(again.sections().at(2)).ok());
    // One of the four nodes is gone, leaving the root and two sections.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(root)), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(termsFile)), QStringLiteral("0"));
    // Counts the template's nodes that hold a file, found through the root its row names. All
    // three are still there, although the proposal has since replaced one file and removed
    // another.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPPSTMPLT AS P JOIN TBLCDNODE AS N ON N.F_CDROOTID = P.F_NODEID "
                                    "WHERE P.F_PPSTID = '%1' AND N.F_FILEID IS NOT NULL")
                         .arg(tpl)),
              QStringLiteral("3"));
}

// Builds a document without a template, then tries the merges that end without a file: one section
// that is no Word document, and a merge stopped by its callback.
TEST_F(DocumentTreeTest, SectionsAddedFromLocalFilesAndANonWordSectionIsNamedWhenMerging)
{
    const QString proposal = storeProposal();
    DocumentTree tree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    ASSERT_TRUE(tree.open(proposal).ok());
    // The proposal has no tree yet, so this first call also makes the root, named by the third
    // argument, and writes its id into the proposal's row. Later calls can leave that name out.
    auto first = tree.addSection(file(QStringLiteral("Intro.docx"), QStringLiteral("Introduction")), {}, QStringLiteral("Harbour cranes"));
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODEID FROM TBLPROPOSAL WHERE F_PPSID = '%1'").arg(proposal)), tree.root()->NodeID());
    const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        // The inner block closes the file, and so flushes it to disk, before addSection reads it.
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain notes\n");
    }
    ASSERT_TRUE(tree.addSection(notes, QStringLiteral("Notes")).ok());
    ASSERT_EQ(tree.sections().size(), 2u);
    const QString merged = m_dir.filePath(QStringLiteral("merged.docx"));
    const auto joined = tree.merge(merged);
    // One unfit section fails the whole merge. The error names the section by its title, "Notes",
    // and the Word section before it leaves no partial file behind.
    ASSERT_FALSE(joined.ok());
    EXPECT_TRUE(joined.error().description.contains(QStringLiteral("Notes"))) << joined.error().description.toStdString();
    EXPECT_FALSE(QFile::exists(merged));
    // A missing file changes nothing.
    EXPECT_FALSE(tree.addSection(m_dir.filePath(QStringLiteral("gone.docx"))).ok());
    EXPECT_EQ(tree.sections().size(), 2u);
    // A stopped merge writes nothing either.
    ASSERT_TRUE(tree.remove(tree.sections().at(1)).ok());
    // The callback is the merge's stop signal, and returning true stops it. A stop is not an
    // error: ok() holds and the value is false. The text section was removed first, since it would
    // make the merge fail for a different reason.
    const auto stopped = tree.merge(merged, [] { return true; });
    ASSERT_TRUE(stopped.ok());
    EXPECT_FALSE(stopped.value());
    EXPECT_FALSE(QFile::exists(merged));
}

// Carol tries the ways to the content: the node's row, the file's bytes by id, and the proposal's
// tree. The ids come from the runner's own tree, so she is refused although she knows them
// exactly.
TEST_F(DocumentTreeTest, AUserWhoMayNotReadTheProposalReadsNeitherItsNodesNorTheirFiles)
{
    const QString proposal = storeProposal();
    DocumentTree tree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    ASSERT_TRUE(tree.open(proposal).ok());
    auto section = tree.addSection(file(QStringLiteral("Secret.docx"), QStringLiteral("Our lowest price")), {}, QStringLiteral("Cranes"));
    ASSERT_TRUE(section.ok()) << section.error().description.toStdString();
    const QString fileId = section.value()->FileRecord().FileID();
    const QString nodeId = section.value()->NodeID();
    ASSERT_FALSE(fileId.isEmpty());

    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carol);
    auto server = std::make_shared<docbundle::DataCenterBundleServer>(carol->DataCenter());
    Recordset rows;
    // A refusal may show itself as a negative return or as an empty recordset; the check accepts
    // both and fails as soon as a row comes back.
    const qint32 listed = server->OpenRecordsetByString(rows, QStringLiteral("SELECT F_NODEID FROM VW_CDNODE WHERE F_NODEID = '%1'").arg(nodeId));
    EXPECT_TRUE(listed < 0 || rows.recordCount() == 0);
    // Her own copy of the library asks the server for the bytes and is refused.
    TGlobalProperties::setG_DataCenter(server);
    // The record is set up from the id alone. Its result is ignored because the test is about the
    // bytes: whether or not the row could be read, the download must bring no file.
    docbundle::TFileRecord record;
    (void)record.CreateFromDBRecord(fileId);
    QString local;
    const auto got = record.Download(local);
    EXPECT_TRUE(!got.ok() || !got.value());
    EXPECT_TRUE(local.isEmpty() || !QFile::exists(local));
    // Nor does she open the proposal's tree.
    DocumentTree hers(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    // She may be refused at open() or get a tree without a root; the condition fails only if she
    // ends up with the proposal's nodes.
    EXPECT_FALSE(hers.open(proposal).ok() && hers.root());

    // Shared with her, and with the right to read proposals, the same calls read the bytes: the
    // refusal above was the proposal's.
    ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(datahost::test::kCarol), QStringLiteral("14"))));
    // ShareGrant answers 0 on success. It comes together with the right granted above: the share
    // covers this one proposal, the right covers reading proposals.
    ASSERT_EQ(m_dc->DataCenter().ShareGrant(QStringLiteral("TBLPROPOSAL"), proposal, datahost::test::kCarol), 0)
        << m_dc->DataCenter().ErrInfo().Description().toStdString();
    auto carolAgain = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carolAgain);
    // The new login has to become the global server before the record is made, since that is where
    // the download looks. TearDown clears it again.
    TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(carolAgain->DataCenter()));
    docbundle::TFileRecord shared;
    ASSERT_TRUE(shared.CreateFromDBRecord(fileId).ok());
    QString sharedLocal;
    const auto read = shared.Download(sharedLocal);
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    EXPECT_TRUE(read.value());
    EXPECT_TRUE(QFile::exists(sharedLocal));
}

// Drives the window through its buttons, with the dialogs and the word processor replaced by
// functions that answer at once. The order counts: the askers and the merge folder are set before
// the first command and put back at the end, because they are static and outlive the window.
TEST_F(DocumentTreeTest, TheDocumentWindowFillsFromATemplateReplacesASectionAndOpensTheMergedDocument)
{
    if (!hasPythonDocx())
        GTEST_SKIP() << "python-docx is not installed for /usr/bin/python3";
    (void)standardOffer();
    if (HasFailure())
        return;
    const QString proposal = storeProposal();
    // The boxes answered here; the word processor is a stub that notes what it was given.
    QStringList asked;
    QStringList opened;
    QString nextFile;
    int barsSeen = 0;
    bool waitSeen = false;
    FrmDocumentTree::Askers answers;
    // Returns nextFile by reference to the local, so the test chooses the file just before it
    // clicks Replace. The title is noted too, and asked ends up holding what the user would have
    // been shown.
    answers.file = [&](QWidget*, const QString& title) {
        asked << title;
        return nextFile;
    };
    // The answer is an index into names, here the first template; an empty optional would stand
    // for Cancel.
    answers.pickTemplate = [&](QWidget*, const QString&, const QStringList& names) -> std::optional<int> {
        asked << names.join(u',');
        return 0;
    };
    answers.name = [](QWidget*, const QString&) -> std::optional<QString> { return QStringLiteral("Prices 2027"); };
    answers.confirm = [](QWidget*, const QString&) { return true; };
    answers.open = [&](const QString& path) {
        opened << path;
        return true;
    };
    // Errors go into the same list with "error " in front, so the loop near the end can tell them
    // from titles and plain messages.
    answers.tell = [&](QWidget*, const QString& message, bool error) { asked << (error ? QStringLiteral("error ") : QString()) + message; };
    FrmDocumentTree::setAskers(answers);
    FrmDocumentTree::setMergeFolder(m_dir.filePath(QStringLiteral("Documents")));
    // The progress and wait windows are seen while they are up.
    QTimer watch;
    // click() returns when the command is finished, so the windows it puts up can only be seen
    // from events handled while it runs. The timer fires in those. barsSeen counts sightings and
    // not windows, hence the later check for more than 0.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<attachments::FileDownloadUploadBar*>(w))
                ++barsSeen;
            if (w->isVisible() && qobject_cast<attachments::FrmMergeFile*>(w))
                waitSeen = true;
        }
    });
    watch.start(0);

    auto* window = new FrmDocumentTree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key, proposal,
                                       QStringLiteral("Harbour cranes"));
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("cmdTemplate"))->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("Standard offer")));
    ASSERT_EQ(window->tree().sections().size(), 3u);
    // Replace and Rename act on the selected section, here Prices at index 1. Rename is clicked
    // without selecting again, so this also shows that the selection survives a replacement.
    ASSERT_TRUE(window->selectSection(1));
    nextFile = file(QStringLiteral("NewPrices.docx"), QStringLiteral("Prices of 2027"));
    window->findChild<QPushButton*>(QStringLiteral("cmdReplace"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdRename"))->click();
    EXPECT_EQ(window->tree().sections().at(1)->Name(), QStringLiteral("Prices 2027"));
    // The line in the tree is made of the place counted from 1, the section's name, and the file
    // with its extension in brackets; index 1 therefore reads "2.".
    EXPECT_EQ(window->treeView()->currentIndex().data().toString(), QStringLiteral("2. Prices 2027  [NewPrices.docx]"));
    window->findChild<QPushButton*>(QStringLiteral("cmdMerge"))->click();
    // The timer is stopped before the counters are read, so they no longer change under the
    // checks.
    watch.stop();
    EXPECT_GT(barsSeen, 0);
    EXPECT_TRUE(waitSeen);
    // The merged file takes its name from the title given to the window, and its folder from
    // setMergeFolder.
    const QString merged = m_dir.filePath(QStringLiteral("Documents/Harbour cranes.docx"));
    EXPECT_EQ(opened, QStringList{merged});
    EXPECT_EQ(window->lastMerged(), merged);
    for (const QString& a : asked)
        EXPECT_FALSE(a.startsWith(QStringLiteral("error "))) << a.toStdString();
    int sectionCount = 0;
    const QStringList paragraphs = mergedParagraphs(merged, sectionCount);
    EXPECT_EQ(sectionCount, 3);
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Prices of 2027")));
    EXPECT_FALSE(paragraphs.contains(QStringLiteral("Old prices")));
    // A second merge never overwrites the first.
    window->findChild<QPushButton*>(QStringLiteral("cmdMerge"))->click();
    // value(1) gives an empty string if the second merge opened nothing, so a failure shows as a
    // mismatch and not as an index out of range.
    EXPECT_EQ(opened.value(1), m_dir.filePath(QStringLiteral("Documents/Harbour cranes (2).docx")));
    window->close();
    QCoreApplication::processEvents();
    FrmDocumentTree::setAskers(FrmDocumentTree::defaultAskers());
    FrmDocumentTree::setMergeFolder({});
}

// Tries the changing calls of DocumentTree on a locked proposal and compares the stored sections
// before and after. Merging only reads, so it has to go on working.
TEST_F(DocumentTreeTest, AnApprovedProposalKeepsItsDocumentAsItWas)
{
    const QString proposal = storeProposal();
    DocumentTree tree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
    ASSERT_TRUE(tree.open(proposal).ok());
    ASSERT_TRUE(tree.addSection(file(QStringLiteral("Scope.docx"), QStringLiteral("Scope of supply")), {}, QStringLiteral("Cranes")).ok());
    ASSERT_TRUE(tree.addSection(file(QStringLiteral("Terms.docx"), QStringLiteral("Terms of payment"))).ok());
    // Approved and locked as the audit leaves it.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLPROPOSAL SET F_AUDITSTIDX = 2, F_LOCKED = 1 WHERE F_PPSID = '%1'").arg(proposal)));
    const QString root = tree.root()->NodeID();
    // The sections as stored: name and file by place.
    const auto rows = [&] {
        // The count includes the root, so the loop stops one short of it: with two sections the
        // count is 3 and the places read are 1 and 2. Reading place by place makes a changed order
        // visible as well as a changed name or file.
        QStringList out;
        const int count = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(root)).toInt();
        for (int place = 1; place < count; ++place)
            out << scalar(QStringLiteral("SELECT F_NODENAME || ':' || F_FILEID FROM TBLCDNODE WHERE F_CDROOTID = '%1' "
                                         "AND F_PNODEID IS NOT NULL AND F_NODESIDX = %2")
                              .arg(root)
                              .arg(place));
        return out;
    };
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 2);
    EXPECT_TRUE(before.at(0).startsWith(QStringLiteral("Scope:"))) << before.join(u',').toStdString();
    EXPECT_FALSE(tree.rename(tree.sections().at(0), QStringLiteral("Changed")).ok());
    EXPECT_FALSE(tree.replaceFile(tree.sections().at(0), file(QStringLiteral("Other.docx"), QStringLiteral("Other"))).ok());
    EXPECT_FALSE(tree.move(tree.sections().at(1), -1).ok());
    EXPECT_FALSE(tree.addSection(file(QStringLiteral("More.docx"), QStringLiteral("More"))).ok());
    EXPECT_FALSE(tree.remove(tree.sections().at(0)).ok());
    // The rows show that the database kept the document; the size check after them shows that the
    // tree in memory did not drop or gain a section through the refused calls.
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(tree.sections().size(), 2u);
    // It is still read and merged.
    const auto joined = tree.merge(m_dir.filePath(QStringLiteral("merged.docx")));
    ASSERT_TRUE(joined.ok()) << joined.error().description.toStdString();
    EXPECT_TRUE(joined.value());
}

// The window over an approved proposal is read-only from the moment it opens: the changing
// commands are disabled, the status line says why, and a command run anyway refuses at once
// without first asking to delete the file. Merge and Close stay.
TEST_F(DocumentTreeTest, TheWindowOverAnApprovedProposalOpensReadOnlyAndAsksNothing)
{
    // The document is built by a tree in a block of its own, and the lock is set after it, since
    // the sections could not be added later. The window then opens its own tree over the locked
    // proposal.
    const QString proposal = storeProposal();
    {
        DocumentTree tree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key);
        ASSERT_TRUE(tree.open(proposal).ok());
        ASSERT_TRUE(tree.addSection(file(QStringLiteral("Scope.docx"), QStringLiteral("Scope of supply")), {}, QStringLiteral("Cranes")).ok());
    }
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLPROPOSAL SET F_AUDITSTIDX = 2, F_LOCKED = 1 WHERE F_PPSID = '%1'").arg(proposal)));
    QStringList asked;
    QStringList told;
    FrmDocumentTree::Askers answers;
    // The askers note that they were asked and then cancel, so a command that gets as far as a
    // dialog is found out by the check on asked.
    answers.file = [&](QWidget*, const QString& title) {
        asked << title;
        return QString();
    };
    answers.pickTemplate = [&](QWidget*, const QString& label, const QStringList&) -> std::optional<int> {
        asked << label;
        return std::nullopt;
    };
    answers.name = [&](QWidget*, const QString& current) -> std::optional<QString> {
        asked << current;
        return std::nullopt;
    };
    // Confirm says yes on purpose: if the delete command got past the lock it would really delete,
    // and the node count at the end would show it.
    answers.confirm = [&](QWidget*, const QString& question) {
        asked << question;
        return true;
    };
    answers.open = [](const QString&) { return true; };
    answers.tell = [&](QWidget*, const QString& message, bool) { told << message; };
    FrmDocumentTree::setAskers(answers);
    auto* window = new FrmDocumentTree(ClsSalesDocument::proposals().table, ClsSalesDocument::proposals().key, proposal,
                                       QStringLiteral("Harbour cranes"));
    window->show();
    for (const char* changing : {"cmdTemplate", "cmdAdd", "cmdReplace", "cmdRename", "cmdDelete", "cmdUp", "cmdDown"})
        EXPECT_FALSE(window->findChild<QPushButton*>(QLatin1String(changing))->isEnabled()) << changing;
    for (const char* kept : {"cmdMerge", "cmdClose"})
        EXPECT_TRUE(window->findChild<QPushButton*>(QLatin1String(kept))->isEnabled()) << kept;
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text().contains(window->tree().lockedText()));
    EXPECT_TRUE(window->tree().lockedText().contains(say("proposal", "建议书"))) << "the refusal names the proposal";
    ASSERT_TRUE(window->selectSection(0));
    // The commands are called as methods because click() does nothing on a disabled button and
    // would prove nothing about the refusal inside them.
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"delete", [&] { window->deleteSection(); }},
        {"rename", [&] { window->renameSection(); }},
        {"replace", [&] { window->replaceFile(); }},
        {"add", [&] { window->addFile(); }},
        {"template", [&] { window->newFromTemplate(); }},
        {"move", [&] { window->moveSection(+1); }},
    };
    // told is emptied before a command runs, and the comparison is with a list of one: the refusal
    // must be said once, in the same words as the status line. SCOPED_TRACE adds the command's
    // name to a failure.
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        told.clear();
        c.run();
        EXPECT_EQ(told, QStringList{window->tree().lockedText()});
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    ASSERT_EQ(window->tree().sections().size(), 1u);
    // Two rows are the root and the one section, so the confirmed delete did not go through.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1'").arg(window->tree().root()->NodeID())),
              QStringLiteral("2"));
    window->close();
    QCoreApplication::processEvents();
    FrmDocumentTree::setAskers(FrmDocumentTree::defaultAskers());
}

// The same window over contracts. A proposal template is stored beside the contract template, so
// that the picker has something it must leave out, and the contract's name holds a slash, which
// tests the naming of the merged file.
TEST_F(DocumentTreeTest, AContractsDocumentComesFromAContractTemplateAndMergesUnderTheContractsName)
{
    if (!hasPythonDocx())
        GTEST_SKIP() << "python-docx is not installed for /usr/bin/python3";
    (void)standardOffer();
    const QString tpl = storeTemplate({file(QStringLiteral("Parties.docx"), QStringLiteral("The parties")),
                                       file(QStringLiteral("Delivery.docx"), QStringLiteral("Delivery in May"))},
                                      QStringLiteral("Supply contract"), QStringLiteral("TBLSCTMPLT"));
    if (HasFailure())
        return;
    const QString contract = storeContract(QStringLiteral("Cranes for Harbour/East"));
    QStringList labels;
    // Starts from the default askers and replaces those this test reaches. Name and confirm keep
    // their defaults, which would open real boxes, so a step that renames or deletes needs its own
    // answers here.
    FrmDocumentTree::Askers answers = FrmDocumentTree::defaultAskers();
    answers.pickTemplate = [&](QWidget*, const QString& label, const QStringList& names) -> std::optional<int> {
        labels << label << names;
        return 0;
    };
    // Writes the replacement file at the moment the window asks for it; the Word file exists by
    // the time the path is returned.
    answers.file = [&](QWidget*, const QString&) { return file(QStringLiteral("May.docx"), QStringLiteral("Delivery in June")); };
    QStringList opened;
    QStringList errors;
    answers.open = [&](const QString& path) {
        opened << path;
        return true;
    };
    answers.tell = [&](QWidget*, const QString& message, bool error) {
        if (error)
            errors << message;
    };
    FrmDocumentTree::setAskers(answers);
    FrmDocumentTree::setMergeFolder(m_dir.filePath(QStringLiteral("Documents")));

    // The window is not shown here: click() works on a button that is enabled, whether or not it
    // is on the screen.
    auto* window = new FrmDocumentTree(ClsSalesDocument::contracts().table, ClsSalesDocument::contracts().key, contract,
                                       QStringLiteral("Cranes for Harbour/East"));
    window->findChild<QPushButton*>(QStringLiteral("cmdTemplate"))->click();
    // Only the contract templates are offered, under their own label.
    EXPECT_EQ(labels, (QStringList{say("Contract template:", "合同模板："), QStringLiteral("Supply contract")}));
    ASSERT_EQ(window->tree().sections().size(), 2u);
    const QString root = window->tree().root()->NodeID();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODEID FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(contract)), root);
    // Index 1 is Delivery, the template's second file; its text changes from May to June, and
    // Parties stays as copied.
    ASSERT_TRUE(window->selectSection(1));
    window->findChild<QPushButton*>(QStringLiteral("cmdReplace"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdMerge"))->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // The name's slash cannot be part of a file name.
    const QString merged = m_dir.filePath(QStringLiteral("Documents/Cranes for Harbour_East.docx"));
    EXPECT_EQ(opened, QStringList{merged});
    int sectionCount = 0;
    const QStringList paragraphs = mergedParagraphs(merged, sectionCount);
    EXPECT_EQ(sectionCount, 2);
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("The parties")));
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Delivery in June")));
    EXPECT_FALSE(paragraphs.contains(QStringLiteral("Delivery in May")));
    window->close();
    QCoreApplication::processEvents();
    FrmDocumentTree::setAskers(FrmDocumentTree::defaultAskers());
    FrmDocumentTree::setMergeFolder({});

    // Deleting the template keeps the contract's copy and its files.
    ASSERT_EQ(m_dc->DataCenter().Delete(QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID = '%1'").arg(tpl)), 0)
        << m_dc->DataCenter().ErrInfo().Description().toStdString();
    // Counts the nodes whose file still has a row in TBLFILE. Had the contract shared a file with
    // the deleted template, the number would fall below 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_CDROOTID = '%1' AND F_FILEID IN "
                                    "(SELECT F_FILEID FROM TBLFILE)")
                         .arg(root)),
              QStringLiteral("2"));
    // A new tree reads the document from the database again, and the merge needs the files' bytes,
    // so this proves more than the row count above.
    DocumentTree again(ClsSalesDocument::contracts().table, ClsSalesDocument::contracts().key);
    ASSERT_TRUE(again.open(contract).ok());
    EXPECT_EQ(again.sections().size(), 2u);
    EXPECT_TRUE(again.merge(m_dir.filePath(QStringLiteral("after.docx"))).ok());
}

// Two parts with different users. Carol, who has no right over contracts, tries to read and to
// delete; then the runner himself meets the lock of an approved contract. The global server is
// switched to carol and back in between.
TEST_F(DocumentTreeTest, AnApprovedContractKeepsItsDocumentAndAnotherUserReadsNeitherNodesNorFiles)
{
    const QString contract = storeContract(QStringLiteral("Service contract"));
    DocumentTree tree(ClsSalesDocument::contracts().table, ClsSalesDocument::contracts().key);
    ASSERT_TRUE(tree.open(contract).ok());
    auto section = tree.addSection(file(QStringLiteral("Terms.docx"), QStringLiteral("Our lowest rate")), {}, QStringLiteral("Service"));
    ASSERT_TRUE(section.ok()) << section.error().description.toStdString();
    ASSERT_TRUE(tree.addSection(file(QStringLiteral("Annex.docx"), QStringLiteral("Annex"))).ok());
    const QString fileId = section.value()->FileRecord().FileID();
    const QString nodeId = section.value()->NodeID();

    // Carol holds no right over contracts: the server shows her neither the nodes nor the bytes.
    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carol);
    auto server = std::make_shared<docbundle::DataCenterBundleServer>(carol->DataCenter());
    // Both the view and the table behind it are asked, so that she does not get from one what the
    // other holds back.
    for (const char* view : {"VW_CDNODE", "TBLCDNODE"}) {
        Recordset rows;
        const qint32 listed =
            server->OpenRecordsetByString(rows, QStringLiteral("SELECT F_NODEID FROM %1 WHERE F_NODEID = '%2'").arg(QLatin1String(view), nodeId));
        EXPECT_TRUE(listed < 0 || rows.recordCount() == 0) << view;
    }
    TGlobalProperties::setG_DataCenter(server);
    docbundle::TFileRecord record;
    (void)record.CreateFromDBRecord(fileId);
    QString local;
    const auto got = record.Download(local);
    EXPECT_TRUE(!got.ok() || !got.value());
    EXPECT_TRUE(local.isEmpty() || !QFile::exists(local));
    // Nor does she remove a section of the contract she cannot read (refused, or no row of hers).
    (void)carol->DataCenter().Delete(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID = '%1'").arg(nodeId));
    // Back to the runner's login before the rest of the test: tree works through the global
    // server, and under carol's its calls would be refused for lack of rights and not because of
    // the lock.
    TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(m_dc->DataCenter()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_NODEID = '%1'").arg(nodeId)), QStringLiteral("1"));

    // Approved and locked as the audit leaves it: every command is refused, reading and merging stay.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_AUDITSTIDX = 2, F_LOCKED = 1 WHERE F_SCID = '%1'").arg(contract)));
    const QString root = tree.root()->NodeID();
    // Folds the stored document into one string for comparison: number of nodes, smallest name,
    // smallest file id, largest place. Here it starts with "3:Annex", for the root and two
    // sections. MIN passes over the root's missing file.
    const auto stored = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) || ':' || MIN(F_NODENAME) || ':' || MIN(F_FILEID) || ':' || MAX(F_NODESIDX) "
                                     "FROM TBLCDNODE WHERE F_CDROOTID = '%1'")
                          .arg(root));
    };
    const QString before = stored();
    // The refusal says why in the user's words, not the database's.
    const Status renamed = tree.rename(tree.sections().at(0), QStringLiteral("Changed"));
    ASSERT_FALSE(renamed.ok());
    // The number identifies this refusal apart from its text, which depends on the language. Move
    // and remove are checked for the same number below.
    EXPECT_EQ(renamed.error().number, 5956u);
    EXPECT_EQ(renamed.error().description, say("The contract is approved and locked: its document's sections cannot be changed.",
                                               "该合同已核准并锁定，其文档的章节不能修改。"));
    EXPECT_FALSE(tree.replaceFile(tree.sections().at(0), file(QStringLiteral("Other.docx"), QStringLiteral("Other"))).ok());
    const Status moved = tree.move(tree.sections().at(1), -1);
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(moved.error().number, 5956u);
    EXPECT_FALSE(tree.addSection(file(QStringLiteral("More.docx"), QStringLiteral("More"))).ok());
    const Status removed = tree.remove(tree.sections().at(0));
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().number, 5956u);
    // The template really exists, so the refusal that follows comes from the lock and not from a
    // missing source.
    const QString tpl = storeTemplate({file(QStringLiteral("Other2.docx"), QStringLiteral("Other"))}, QStringLiteral("Other"),
                                      QStringLiteral("TBLSCTMPLT"));
    EXPECT_FALSE(tree.fromTemplate(tpl, QStringLiteral("Service")).ok());
    EXPECT_EQ(stored(), before);
    // The contract still names its first root, so the refused fromTemplate did not swap the tree,
    // and the file of the first section is still stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODEID FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(contract)), root);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(fileId)), QStringLiteral("1"));
    const auto joined = tree.merge(m_dir.filePath(QStringLiteral("merged.docx")));
    ASSERT_TRUE(joined.ok()) << joined.error().description.toStdString();
    EXPECT_TRUE(joined.value());
}

// Carol goes through two stages: without template rights she reads and every attempted write
// fails; with right 24 the writes on contract templates succeed while those on proposal templates
// still fail. The snapshot between the stages shows that the refused calls left nothing behind.
TEST_F(DocumentTreeTest, OnlyAUserWithTheTemplateRightsChangesATemplateOrItsDocumentAndEveryoneReadsThem)
{
    const QString tpl = storeTemplate({file(QStringLiteral("Parties.docx"), QStringLiteral("The parties"))}, QStringLiteral("Supply contract"),
                                      QStringLiteral("TBLSCTMPLT"));
    const QString proposalTpl = storeTemplate({file(QStringLiteral("Offer.docx"), QStringLiteral("Offer"))});
    if (HasFailure())
        return;
    // A root has no parent, so the condition on F_PNODEID picks the template's one section,
    // "Parties".
    const QString node = scalar(QStringLiteral("SELECT N.F_NODEID FROM TBLCDNODE AS N JOIN TBLSCTMPLT AS T ON N.F_CDROOTID = T.F_NODEID "
                                               "WHERE T.F_SCTID = '%1' AND N.F_PNODEID IS NOT NULL")
                                    .arg(tpl));
    ASSERT_FALSE(node.isEmpty());
    // One string with the numbers of both kinds of templates, the contract template's name, its
    // section's name, and the number of nodes in the whole table. The two templates account for
    // two nodes each, a root and a section, so an added section would show in the last number.
    const auto snapshot = [&] {
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLSCTMPLT) || ':' || (SELECT COUNT(*) FROM TBLPPSTMPLT) || ':' || "
                                     "(SELECT F_SCTNAME FROM TBLSCTMPLT WHERE F_SCTID = '%1') || ':' || "
                                     "(SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = '%2') || ':' || (SELECT COUNT(*) FROM TBLCDNODE)")
                          .arg(tpl, node));
    };
    const QString before = snapshot();

    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carol);
    // A reference into carol's login, so carol has to stay alive as long as hers is used.
    proxy::DataCenter& hers = carol->DataCenter();
    // She reads the templates and their documents.
    TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(hers));
    DocumentTree contract(ClsSalesDocument::contracts().table, ClsSalesDocument::contracts().key);
    auto offered = contract.templates();
    ASSERT_TRUE(offered.ok()) << offered.error().description.toStdString();
    ASSERT_EQ(offered.value().size(), 1u);
    // A template's document is opened like a contract's, with the template's own table and key.
    // The trailing underscore is there because template is a C++ keyword.
    DocumentTree template_(QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID"));
    ASSERT_TRUE(template_.open(tpl).ok());
    ASSERT_EQ(template_.sections().size(), 1u);

    // Without the template rights every write is refused, rows and nodes alike.
    sqlliteral::RowText named;
    named.text(QStringLiteral("F_SCTNAME"), QStringLiteral("Hers"));
    const recordwrite::RecordTable contracts{QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID")};
    // The two ways of writing report differently: insertRecord and updateRecord give a negative
    // number on failure, Delete gives 0 on success. Hence LT for the first and NE for the second.
    EXPECT_LT(recordwrite::insertRecord(hers, contracts, newKey(), named), 0);
    EXPECT_LT(recordwrite::updateRecord(hers, contracts, tpl, named), 0);
    sqlliteral::RowText proposalName;
    proposalName.text(QStringLiteral("F_PPSTNAME"), QStringLiteral("Hers"));
    EXPECT_LT(recordwrite::updateRecord(hers, {QStringLiteral("TBLPPSTMPLT"), QStringLiteral("F_PPSTID")}, proposalTpl, proposalName), 0);
    EXPECT_NE(hers.Delete(QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID = '%1'").arg(tpl)), 0);
    EXPECT_NE(hers.Delete(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID = '%1'").arg(node)), 0);
    EXPECT_FALSE(template_.rename(template_.sections().at(0), QStringLiteral("Hers")).ok());
    EXPECT_FALSE(template_.addSection(file(QStringLiteral("More.docx"), QStringLiteral("More"))).ok());
    EXPECT_FALSE(template_.replaceFile(template_.sections().at(0), file(QStringLiteral("Other.docx"), QStringLiteral("Other"))).ok());
    EXPECT_EQ(snapshot(), before);

    // With the contract templates' right she changes those, and still not the proposal templates.
    ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(datahost::test::kCarol), QStringLiteral("24"))));
    // The right was granted after her first login, so she logs in again, and the global server
    // moves to the new login before the tree below is opened.
    auto carolAgain = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carolAgain);
    TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(carolAgain->DataCenter()));
    EXPECT_GE(recordwrite::updateRecord(carolAgain->DataCenter(), contracts, tpl, named), 0)
        << carolAgain->DataCenter().ErrInfo().Description().toStdString();
    EXPECT_LT(recordwrite::updateRecord(carolAgain->DataCenter(), {QStringLiteral("TBLPPSTMPLT"), QStringLiteral("F_PPSTID")}, proposalTpl,
                                        proposalName),
              0);
    // A new tree is opened under the new login. The rename and the added section are the same
    // kinds of calls that were refused above, so the difference is the right.
    DocumentTree granted(QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID"));
    ASSERT_TRUE(granted.open(tpl).ok());
    const Status renamed = granted.rename(granted.sections().at(0), QStringLiteral("Parties 2027"));
    EXPECT_TRUE(renamed.ok()) << (renamed.ok() ? std::string() : renamed.error().description.toStdString());
    EXPECT_TRUE(granted.addSection(file(QStringLiteral("Annex.docx"), QStringLiteral("Annex"))).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SCTNAME FROM TBLSCTMPLT WHERE F_SCTID = '%1'").arg(tpl)), QStringLiteral("Hers"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = '%1'").arg(node)), QStringLiteral("Parties 2027"));
}

// The default boxes of the document window speak the user's language: Qt's input box would answer
// OK and Cancel in English under a Chinese client.
TEST(DocumentTreeAskers, TheTemplateAndNameBoxesAnswerInChinese)
{
    // Needs no server and therefore no fixture. The language override is global, so the old value,
    // possibly none, is kept and put back before the checks.
    const std::optional<text::Language> was = text::languageOverride();
    text::setLanguageOverride(text::Language::Chinese);
    const FrmDocumentTree::Askers askers = FrmDocumentTree::defaultAskers();
    QStringList seen;
    // Runs while a box is open: notes the texts of its buttons and then rejects it. Without the
    // reject() the modal box would keep the call below from returning. Boxes that are not visible
    // are passed over.
    const auto readAndCancel = [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QInputDialog*>(w);
            if (!box || !box->isVisible())
                continue;
            for (QPushButton* b : box->findChildren<QPushButton*>())
                seen << b->text();
            box->reject();
        }
    };
    // Queued before the call because the call blocks: the box runs its own event loop, and the
    // zero timer fires inside it. A single shot serves one box, so it is set again for the second.
    // The rejected box answers with an empty optional, hence EXPECT_FALSE.
    QTimer::singleShot(0, readAndCancel);
    EXPECT_FALSE(askers.pickTemplate(nullptr, QStringLiteral("合同模板"), {QStringLiteral("A"), QStringLiteral("B")}));
    QTimer::singleShot(0, readAndCancel);
    EXPECT_FALSE(askers.name(nullptr, QStringLiteral("条款")));
    text::setLanguageOverride(was);
    // Two boxes were opened, each with one OK (确定) and one Cancel (取消), so each text must be found
    // twice; a box with English buttons would lower the count.
    EXPECT_EQ(seen.count(QStringLiteral("确定")), 2) << seen.join(u',').toStdString();
    EXPECT_EQ(seen.count(QStringLiteral("取消")), 2) << seen.join(u',').toStdString();
}

} // namespace
} // namespace qv::proposals::test
