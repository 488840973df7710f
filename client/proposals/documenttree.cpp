/*
 * Holds the tree of sections that belongs to one stored record, changes it, and joins the files of
 * its leaves into one Word document. open comes first: it sets the record's id, which the later
 * reads and writes use, and loads the tree from the node named in F_NODEID. A record without a
 * node has a null root until addSection or fromTemplate stores one and links it to the record.
 * Changes are made on the nodes in memory and then stored; when storing a changed section fails,
 * the tree is loaded again so that memory matches the tables. merge only reads the tree, fetching
 * the files one after another before joining them.
 */
#include "documenttree.h"

#include "docbundle/tfilerecord.h"
#include "docbundle/tglobalproperties.h"
#include "documentmerge.h"
#include "language.h"
#include "sqlliteral.h"
#include "recordcontroller.h"
#include "recordwrite.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"

#include <QFileInfo>

namespace qv::proposals {
namespace {

using docbundle::TDocBundleNode;
using docbundle::TGlobalProperties;

// The numbers that failures raised here carry. kNotMergeable also answers unusable input: a path
// that is no file, a blank section name, or no section selected.
constexpr quint32 kNoServer = 5945;
constexpr quint32 kNotLinked = 5946;
constexpr quint32 kNotMergeable = 5947;
constexpr quint32 kNoSections = 5948;
constexpr quint32 kNoTemplate = 5949;
constexpr quint32 kLocked = 5956;
const QString kSource = QStringLiteral("DocumentTree");

// Returns a Status; a function that answers with a Result takes .error() of it, as read does.
Status failure(quint32 number, const QString& description)
{
    return ErrorInfo{.number = number, .source = kSource, .description = description};
}

// Turns the server's last error into a Status. When the server recorded none, a general refusal
// takes its place, so a failed call cannot come back looking like a success.
Status serverFailure(docbundle::DocBundleServer& server)
{
    ErrorInfo e = server.ErrInfo();
    if (!e.isError())
        e = ErrorInfo{.number = kNoServer, .source = kSource, .description = say("The data server refused the change.", "数据服务器拒绝了此修改。")};
    return e;
}

// Only a negative answer is a failure. A query that finds nothing succeeds with zero rows, so
// callers check recordCount before they take a value.
Result<Recordset> read(const QString& sql)
{
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return failure(kNoServer, say("Not connected to the data server.", "未连接到数据服务器。")).error();
    Recordset rows;
    if (server->OpenRecordsetByString(rows, sql) < 0)
        return serverFailure(*server).error();
    return rows;
}

} // namespace

// The language is looked up on each call, so a text follows the current setting. Languages other
// than Chinese get the English text.
QString say(const char* en, const char* zh)
{
    return QString::fromUtf8(text::currentLanguage() == text::Language::Chinese ? zh : en);
}

// m_templates is worked out from the member m_table, because the parameter table has been moved
// from by then. This needs m_table to be declared before m_templates in the class.
DocumentTree::DocumentTree(QString table, QString key)
    : m_table(std::move(table)), m_key(std::move(key)), m_templates(templateSourceOf(m_table))
{
}

// Both a document's table and its template's table lead to the same template source, so a template
// can itself be filled from another template. A table not named here gets the proposal templates.
DocumentTree::TemplateSource DocumentTree::templateSourceOf(const QString& hostTable)
{
    const auto is = [&](const char* name) { return hostTable.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("TBLSLCNTRCT"))
        return {QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID"), QStringLiteral("F_SCTNAME")};
    if (is("TBLSCTMPLT"))
        return {QStringLiteral("TBLSCTMPLT"), QStringLiteral("F_SCTID"), QStringLiteral("F_SCTNAME")};
    return {QStringLiteral("TBLPPSTMPLT"), QStringLiteral("F_PPSTID"), QStringLiteral("F_PPSTNAME")};
}

Status DocumentTree::open(const QString& documentId)
{
    m_documentId = documentId;
    // The old tree is dropped before the first read, so a failed open leaves no root rather than
    // the sections of the record opened before.
    m_root.reset();
    auto rows = read(QStringLiteral("SELECT F_NODEID FROM %1 WHERE %2 = %3").arg(m_table, m_key, sqlliteral::quoteText(documentId)));
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() < 1)
        return failure(kNotLinked, say("The document cannot be read.", "无法读取该文档。"));
    const QString rootId = rows.value().value(0, 0).displayText();
    // A record with no node yet is a valid, empty document: open succeeds and the root stays null.
    if (rootId.isEmpty())
        return Status::success();
    Node root = TDocBundleNode::create();
    if (const Status loaded = root->LoadFromDB(rootId); !loaded.ok())
        return loaded;
    m_root = std::move(root);
    return Status::success();
}

std::vector<DocumentTree::Node> DocumentTree::sections() const
{
    std::vector<Node> out;
    if (!m_root)
        return out;
    // Depth first, with children counted from 1. A root holding A, a folder with B and C, then D
    // gives A, B, C, D; folders themselves are not listed. This is also the order in which merge
    // joins the files.
    const std::function<void(const Node&)> walk = [&](const Node& node) {
        for (qint32 i = 1; i <= node->ChildCount(); ++i) {
            const Node child = node->ChildNode(i).value();
            if (child->IsLeafNode())
                out.push_back(child);
            else
                walk(child);
        }
    };
    walk(m_root);
    return out;
}

Result<std::vector<std::pair<QString, QString>>> DocumentTree::templates() const
{
    const TemplateSource& t = m_templates;
    // A template is not made from itself.
    const QString self = t.table == m_table && !m_documentId.isEmpty()
                             ? QStringLiteral(" AND %1 <> %2").arg(t.key, sqlliteral::quoteText(m_documentId))
                             : QString();
    auto rows = read(QStringLiteral("SELECT %1, %2 FROM %3 WHERE F_ISACTIVATED = 1 AND F_NODEID IS NOT NULL%4 ORDER BY %2")
                         .arg(t.key, t.name, t.table, self));
    if (!rows.ok())
        return rows.error();
    std::vector<std::pair<QString, QString>> out;
    for (int r = 0; r < rows.value().recordCount(); ++r)
        out.emplace_back(rows.value().value(r, 0).displayText(), rows.value().value(r, 1).displayText());
    return out;
}

// Points the record at its root node and, for a document, also notes the template used. Without a
// templateId, as from ensureRoot, the template column is left as it was.
Status DocumentTree::linkRoot(const QString& nodeId, const QString& templateId)
{
    client::MdlDataCenter* dc = records::recordServices().dataCenter;
    if (!dc)
        return failure(kNoServer, say("Not connected to the data server.", "未连接到数据服务器。"));
    sqlliteral::RowText changes;
    changes.text(QStringLiteral("F_NODEID"), nodeId);
    // A template's own tree names no template: its key is the template's own.
    if (!templateId.isEmpty() && m_templates.table.compare(m_table, Qt::CaseInsensitive) != 0)
        changes.text(m_templates.key, templateId);
    if (recordwrite::updateRecord(dc->DataCenter(), {m_table, m_key}, m_documentId, changes) < 0) {
        auto& info = dc->DataCenter().ErrInfo();
        return ErrorInfo{.number = quint32(info.Number()), .source = info.Source(), .description = info.Description()};
    }
    return Status::success();
}

// Creates the root on first need and does nothing when there is one. The root is stored before the
// record refers to it, and m_root is set only once both steps have succeeded.
Status DocumentTree::ensureRoot(const QString& rootName)
{
    if (m_root)
        return Status::success();
    Node root = TDocBundleNode::create();
    // Root names are cut to 30 characters here and in fromTemplate.
    const QString name = rootName.isEmpty() ? say("Document", "文档") : rootName.left(30);
    if (const Status made = root->Initialize(name, TDocBundleNode::kFolderBit); !made.ok())
        return made;
    const auto saved = root->SaveToDB(false);
    if (!saved.ok())
        return saved.error();
    if (const Status linked = linkRoot(root->NodeID()); !linked.ok()) {
        (void)root->Clear();
        return linked;
    }
    m_root = std::move(root);
    return Status::success();
}

// Runs a file transfer through the hook if one is set, otherwise directly. The result has three
// outcomes: an error, true for done, and false for stopped, which callers must tell apart from an
// error.
Result<bool> DocumentTree::transfer(docbundle::TFileRecord& record, bool upload, const std::function<Result<bool>()>& run)
{
    return m_hook ? m_hook(record, upload, run) : run();
}

bool DocumentTree::locked() const
{
    // Templates have no lock to look up. A failed read or a null flag also counts as not locked,
    // so refused then passes on the original error.
    if (m_templates.table == m_table || m_documentId.isEmpty())
        return false;
    auto rows = read(QStringLiteral("SELECT F_LOCKED FROM %1 WHERE %2 = %3").arg(m_table, m_key, sqlliteral::quoteText(m_documentId)));
    return rows.ok() && rows.value().recordCount() > 0 && rows.value().value(0, 0).toBoolean().valueOr(false);
}

// Only the contract table is told apart. That is enough because refused asks for this text only
// after locked has answered true, which it does not do for templates.
QString DocumentTree::lockedText() const
{
    if (m_table.compare(QLatin1String("TBLSLCNTRCT"), Qt::CaseInsensitive) == 0)
        return say("The contract is approved and locked: its document's sections cannot be changed.",
                   "该合同已核准并锁定，其文档的章节不能修改。");
    return say("The proposal is approved and locked: its document's sections cannot be changed.",
               "该建议书已核准并锁定，其文档的章节不能修改。");
}

// The lock is read only after a change has failed, so successful changes cost no extra query.
Status DocumentTree::refused(const ErrorInfo& error) const
{
    // An approved document's sections are refused by the database in its own words: the user is told
    // why in his language.
    if (!locked())
        return error;
    return failure(kLocked, lockedText());
}

// Stores one node, through transfer when its file goes along. After a failure or a stop, m_root is
// a newly loaded tree: nodes a caller still holds belong to the old one, so sections must be
// fetched again.
Status DocumentTree::save(const Node& node, bool upload)
{
    const auto saved = upload ? transfer(node->FileRecord(), true, [&] { return node->SaveToDB(false); }) : node->SaveToDB(false);
    if (!saved.ok() || !saved.value()) {
        // The tree in memory went ahead of the table: read it again as stored.
        const Status reread = open(m_documentId);
        (void)reread;
        if (!saved.ok())
            return refused(saved.error());
        return failure(kNoServer, say("The transfer was stopped; nothing was changed.", "传输已停止，未作任何修改。"));
    }
    return Status::success();
}

// Replaces the whole tree with a copy of the template's. The order protects the existing document:
// the copy is stored and linked first, and the old tree is cleared only afterwards, so a failure
// up to the link leaves the record with the tree it had.
Status DocumentTree::fromTemplate(const QString& templateId, const QString& rootName)
{
    auto rows = read(QStringLiteral("SELECT F_NODEID FROM %1 WHERE %2 = %3")
                         .arg(m_templates.table, m_templates.key, sqlliteral::quoteText(templateId)));
    if (!rows.ok())
        return rows.error();
    // An unknown template and one without a document get the same answer.
    if (rows.value().recordCount() < 1 || rows.value().value(0, 0).displayText().isEmpty())
        return failure(kNoTemplate, say("The template has no document.", "该模板没有文档。"));
    Node source = TDocBundleNode::create();
    if (const Status loaded = source->LoadFromDB(rows.value().value(0, 0).displayText()); !loaded.ok())
        return loaded;
    Node root = TDocBundleNode::create();
    if (const Status copied = root->Duplicate(*source, true); !copied.ok())
        return copied;
    if (!rootName.isEmpty())
        (void)root->setName(rootName.left(30));
    const auto saved = root->SaveToDB(true);
    if (!saved.ok())
        return saved.error();
    if (const Status linked = linkRoot(root->NodeID(), templateId); !linked.ok()) {
        (void)root->Clear();
        return linked;
    }
    Node old = std::exchange(m_root, root);
    if (old)
        (void)old->Clear();
    return Status::success();
}

// The file is checked before ensureRoot, so a wrong path does not leave an empty document behind.
// If a later step fails, the root made here remains.
Result<DocumentTree::Node> DocumentTree::addSection(const QString& localFile, const QString& name, const QString& rootName)
{
    const QFileInfo info(localFile);
    if (!info.isFile())
        return failure(kNotMergeable, say("The file %1 cannot be read.", "无法读取文件 %1。").arg(localFile)).error();
    if (const Status rooted = ensureRoot(rootName); !rooted.ok())
        return rooted.error();
    Node leaf = TDocBundleNode::create();
    // Without a given name the file's name serves, less its last suffix: "offer.v2.docx" becomes
    // "offer.v2", cut to 30 characters.
    if (const Status made = leaf->Initialize(name.isEmpty() ? info.completeBaseName().left(30) : name); !made.ok())
        return made.error();
    if (const Status described = leaf->FileRecord().CreateFromLocalFile(localFile); !described.ok())
        return described.error();
    // The leaf joins the tree in memory before it is stored. If save fails, its reload drops the
    // leaf again.
    if (const Status appended = m_root->Append(leaf, false); !appended.ok())
        return appended.error();
    if (const Status saved = save(leaf, true); !saved.ok())
        return saved.error();
    return leaf;
}

Status DocumentTree::replaceFile(const Node& section, const QString& localFile)
{
    if (!section || !QFileInfo(localFile).isFile())
        return failure(kNotMergeable, say("The file %1 cannot be read.", "无法读取文件 %1。").arg(localFile));
    // Taken now because CreateFromLocalFile describes the new file in the same record, after which
    // the old id could no longer be read from it.
    const QString oldFile = section->FileRecord().IsEmpty() ? QString() : section->FileRecord().FileID();
    if (const Status described = section->FileRecord().CreateFromLocalFile(localFile); !described.ok())
        return described;
    section->setMask(section->Mask());
    if (const Status saved = save(section, true); !saved.ok())
        return saved;
    // The old bytes go with their last reference; a refusal leaves them to the stored files' cleanup.
    if (!oldFile.isEmpty()) {
        if (const auto server = TGlobalProperties::g_DataCenter())
            (void)server->Delete(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = ") + sqlliteral::quoteText(oldFile));
    }
    return Status::success();
}

Status DocumentTree::rename(const Node& section, const QString& name)
{
    if (!section || name.trimmed().isEmpty())
        return failure(kNotMergeable, say("A section needs a name.", "章节必须有名称。"));
    if (const Status named = section->setName(name.trimmed()); !named.ok())
        return named;
    // No file goes along, so the transfer hook is not called.
    return save(section, false);
}

Status DocumentTree::remove(const Node& section)
{
    // A node without a parent counts as no selection, as a null section does.
    const Node parent = section ? section->ParentNode() : Node();
    if (!parent)
        return failure(kNotMergeable, say("Select a section.", "请选择章节。"));
    if (const Status gone = parent->Delete(section); !gone.ok()) {
        (void)open(m_documentId);
        return refused(gone.error());
    }
    return Status::success();
}

// Moves a section among its siblings by delta places; it does not change folders. A delta of 0 or
// a target outside 1 to ChildCount changes nothing and still succeeds, so callers need not check
// the ends.
Status DocumentTree::move(const Node& section, int delta)
{
    const Node parent = section ? section->ParentNode() : Node();
    if (!parent)
        return failure(kNotMergeable, say("Select a section.", "请选择章节。"));
    const qint32 place = section->SequenceNumber();
    const qint32 to = place + delta;
    if (delta == 0 || to < 1 || to > parent->ChildCount())
        return Status::success();
    // Move puts the section before the given sibling: the one at the new place going up, the one
    // after it going down (none: last).
    Node next;
    // With four siblings, moving the third by -1 gives to = 2 and puts it before the present
    // second. Moving the second by 1 gives to = 3 and puts it before the fourth; moving it by 2
    // gives to = 4, nothing follows, and next stays null for last place.
    if (delta < 0)
        next = parent->ChildNode(to).value();
    else if (to + 1 <= parent->ChildCount())
        next = parent->ChildNode(to + 1).value();
    if (const Status moved = parent->Move(section, next); !moved.ok())
        return moved;
    // The parent is saved rather than the section, since the move was made on its list of
    // children.
    const auto saved = parent->SaveToDB(true);
    if (!saved.ok()) {
        (void)open(m_documentId);
        return refused(saved.error());
    }
    return Status::success();
}

// Answers true once target is written and false when the user cancelled or a transfer was stopped.
// The first section that is not a .docx ends the merge with an error before anything is written to
// target.
Result<bool> DocumentTree::merge(const QString& target, const CancelCheck& cancelled)
{
    const std::vector<Node> parts = sections();
    if (parts.empty())
        return failure(kNoSections, say("The document has no sections to merge.", "该文档没有可合并的章节。")).error();
    QStringList files;
    // The downloads made here go after the merge; a section's own local file (not stored yet) stays.
    QStringList downloaded;
    // Captures the list by reference, so it removes whatever has been downloaded by the time it
    // runs. Each way out of the loop and the end of the merge call it.
    const auto cleanUp = [&downloaded] {
        for (const QString& f : downloaded)
            QFile::remove(f);
    };
    for (const Node& part : parts) {
        // Asked once before each section, so a cancel takes effect between files and no longer
        // once joining has begun.
        if (cancelled && cancelled()) {
            cleanUp();
            return false;
        }
        auto& record = part->FileRecord();
        if (record.IsEmpty() || record.FileType().compare(QStringLiteral("docx"), Qt::CaseInsensitive) != 0) {
            cleanUp();
            return failure(kNotMergeable, say("The section \"%1\" holds no Word document (.docx).", "章节“%1”不是 Word 文档（.docx）。")
                                              .arg(part->Name())).error();
        }
        QString local;
        const auto got = transfer(record, false, [&] { return record.Download(local); });
        if (!got.ok() || !got.value()) {
            cleanUp();
            if (!got.ok())
                return got.error();
            return false;
        }
        files << local;
        // A path equal to the record's own local file is the user's file and must not be deleted;
        // a different path is a download made for this merge.
        if (local != record.LocalFilePath())
            downloaded << local;
    }
    const Status joined = docx::mergeDocuments(files, target);
    // Runs after the join, which reads these files, and before its result is checked, so a failed
    // join leaves no downloads behind either.
    cleanUp();
    if (!joined.ok())
        return joined.error();
    return true;
}

} // namespace qv::proposals
