/*
 * Shows the section tree of one document in a window and turns each button into a call on
 * DocumentTree, which does the reading and writing. A changing command first refuses when the
 * document is locked, then asks the user through the replaceable askers, calls the tree, reports a
 * failure, and rebuilds the list from the tree's nodes. List rows store only a section's place, so
 * the list must be rebuilt after each change before the next command looks up its node. Askers and
 * merge folder are shared by all windows of the process, while the lock state is read once per
 * window. Merging leaves the tree alone and is therefore open to locked documents too.
 */
#include "frmdocumenttree.h"

#include "filedownloaduploadbar.h"
#include "frmmergefile.h"

#include "docbundle/tfilerecord.h"
#include "mdldatasource.h"
#include "recordcontroller.h"
#include "language.h"
#include "messageboxport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace qv::proposals {
namespace {

using Node = DocumentTree::Node;
// Item role under which a section's row keeps its 0-based place in DocumentTree::sections(). The
// root's row has no value under it, which is how current() tells the root from a section.
constexpr int kNodeRole = Qt::UserRole + 41;

// Built from the defaults at first use and answered by reference, so setAskers changes the
// questions of windows that are already open as well.
FrmDocumentTree::Askers& askers()
{
    static FrmDocumentTree::Askers a = FrmDocumentTree::defaultAskers();
    return a;
}

// Empty until setMergeFolder is called; merge() then falls back to the user's documents folder at
// the time of merging.
QString& mergeFolder()
{
    static QString folder;
    return folder;
}

// A file name made of the document's name: no path characters, never an existing file.
QString mergedPath(const QString& folder, const QString& name)
{
    // Characters that a file name may not hold, and control characters below 32, become
    // underscores one for one: "Offer A/B" gives "Offer A_B".
    QString base = name.trimmed();
    for (QChar& c : base) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    // An empty name would leave only the extension, and a leading dot makes a hidden file on
    // Unix-like systems. So "" becomes "Document" and ".x" becomes "Document.x" in English.
    if (base.isEmpty() || base.startsWith(u'.'))
        base.prepend(say("Document", "文档"));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".docx"));
    // Counts from 2 until a name is free: with "Offer.docx" and "Offer (2).docx" in the folder,
    // the answer is "Offer (3).docx". The file is not created here, so the name is only known to
    // be free at this moment.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).docx").arg(base).arg(n));
    return path;
}

// Qt's own input box answers OK and Cancel in English: the buttons say it in the user's language.
void inTheUsersLanguage(QInputDialog& box, const QString& title, const QString& label)
{
    box.setWindowTitle(title);
    box.setLabelText(label);
    box.setOkButtonText(say("OK", "确定"));
    box.setCancelButtonText(say("Cancel", "取消"));
}

} // namespace

// The functions capture nothing and get their parent window as an argument, so one set serves
// every window.
FrmDocumentTree::Askers FrmDocumentTree::defaultAskers()
{
    Askers a;
    a.file = [](QWidget* parent, const QString& title) {
        return QFileDialog::getOpenFileName(parent, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), say("Word documents (*.docx);;All files (*)", "Word 文档 (*.docx);;所有文件 (*)"));
    };
    a.pickTemplate = [](QWidget* parent, const QString& label, const QStringList& names) -> std::optional<int> {
        QInputDialog box(parent);
        inTheUsersLanguage(box, say("New from Template", "从模板新建"), label);
        box.setComboBoxItems(names);
        box.setComboBoxEditable(false);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        // Gives the position in names, which the caller uses as an index into its own list of
        // templates; both lists must therefore keep the same order. A text that is not in the list
        // gives -1, which the caller treats like a cancel.
        return int(names.indexOf(box.textValue()));
    };
    a.name = [](QWidget* parent, const QString& current) -> std::optional<QString> {
        QInputDialog box(parent);
        inTheUsersLanguage(box, say("Rename", "重命名"), say("Section name:", "章节名称："));
        box.setTextValue(current);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    };
    // Only an explicit Yes counts as consent; any other answer, such as closing the box, stops the
    // command.
    a.confirm = [](QWidget* parent, const QString& question) {
        return ui::messageBoxPort()->question(parent ? parent->windowTitle() : QString(), question) == ui::MessageAnswer::Yes;
    };
    a.open = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    a.tell = [](QWidget* parent, const QString& message, bool error) {
        const QString title = parent ? parent->windowTitle() : QString();
        if (error)
            (void)ui::messageBoxPort()->warning(title, message);
        else
            (void)ui::messageBoxPort()->information(title, message);
    };
    return a;
}

// Replaces the whole set. An entry left empty would throw std::bad_function_call when a command
// calls it, so start from defaultAskers() and change single entries.
void FrmDocumentTree::setAskers(Askers a)
{
    askers() = std::move(a);
}

void FrmDocumentTree::setMergeFolder(const QString& folder)
{
    mergeFolder() = folder;
}

FrmDocumentTree* FrmDocumentTree::openOnStored(datasource::ClsRecordset& ds, const QString& table, const QString& key,
                                              const QString& nameField)
{
    // The row count is tested first, so an empty recordset is never asked to save. Saving comes
    // before the key is read, because the window works on the stored row.
    if (ds.Rows() == 0 || ds.UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
        return nullptr;
    const QString id = records::RecordController::valueOf(ds, key).displayText();
    if (id.isEmpty())
        return nullptr;
    // The window deletes itself when closed, so the returned pointer is good only while it is
    // open. The active window becomes its parent, and may be null.
    auto* window = new FrmDocumentTree(table, key, id, records::RecordController::valueOf(ds, nameField).displayText(),
                                       QApplication::activeWindow());
    window->show();
    return window;
}

FrmDocumentTree::FrmDocumentTree(const QString& table, const QString& key, const QString& documentId, const QString& name,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_tree(table, key), m_name(name)
{
    setObjectName(QStringLiteral("FrmDocumentTree"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(say("Document - %1", "文档 - %1").arg(name));
    resize(620, 420);
    auto* layout = new QHBoxLayout(this);
    m_model = new QStandardItemModel(this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("tvSections"));
    m_view->setHeaderHidden(true);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* left = new QVBoxLayout;
    left->addWidget(m_view, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    left->addWidget(m_status);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    layout->addLayout(buttons);
    // Gives every button its object name, by which the constructor later finds the ones to
    // disable. Buttons appear in the order of these calls.
    const auto button = [&](const char* objectName, const QString& caption, auto&& run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(objectName));
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
    };
    button("cmdTemplate", say("New from &Template...", "从模板新建(&T)..."), [this] { newFromTemplate(); });
    button("cmdAdd", say("&Add File...", "添加文件(&A)..."), [this] { addFile(); });
    button("cmdReplace", say("Re&place File...", "替换文件(&P)..."), [this] { replaceFile(); });
    button("cmdRename", say("&Rename...", "重命名(&R)..."), [this] { renameSection(); });
    button("cmdDelete", say("&Delete", "删除(&D)"), [this] { deleteSection(); });
    button("cmdUp", say("Move &Up", "上移(&U)"), [this] { moveSection(-1); });
    button("cmdDown", say("Move Do&wn", "下移(&W)"), [this] { moveSection(+1); });
    button("cmdMerge", say("&Merge", "合并(&M)"), [this] { merge(); });
    buttons->addStretch(1);
    button("cmdClose", say("&Close", "关闭(&C)"), [this] { close(); });

    // Every file moves under the transfer window over this one.
    m_tree.setTransferHook([this](docbundle::TFileRecord& record, bool upload, const std::function<Result<bool>()>& run) {
        // The transfer runs inside this call, between opening and ending the progress window. The
        // window is ended on failure too, and the answer goes back unchanged, so the tree sees the
        // same result as without a hook. Capturing this is sound because the hook lives in m_tree,
        // a member of this window.
        auto* bar = new attachments::FileDownloadUploadBar;
        bar->Initialize(this, record, upload ? attachments::FileDownloadUploadBar::TaskUpload : attachments::FileDownloadUploadBar::TaskDownload);
        const Result<bool> answer = run();
        bar->Terminate();
        return answer;
    });
    (void)report(m_tree.open(documentId));
    // Asked after open(), which gives the tree its document. The value is kept for the window's
    // life, so a document approved later is still refused through the Status of the failed
    // command.
    m_locked = m_tree.locked();
    // These names must stay equal to the object names given to the buttons above, since findChild
    // answers null for an unknown name. Merge and Close are left out because they change nothing
    // in the document.
    for (const char* changing : {"cmdTemplate", "cmdAdd", "cmdReplace", "cmdRename", "cmdDelete", "cmdUp", "cmdDown"})
        findChild<QPushButton*>(QLatin1String(changing))->setEnabled(!m_locked);
    reload();
    // Over the screen it was opened from.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
}

FrmDocumentTree::~FrmDocumentTree() = default;

// Rebuilds the list from the nodes the tree holds, without opening the document again. keep is the
// section to select afterwards; when it is null or gone, the first section is selected. Commands
// call this after a failure as well, so the list shows what the tree really holds.
void FrmDocumentTree::reload(const Node& keep)
{
    // Clearing also drops the current index, so a valid one after the loop means that keep was
    // found.
    m_model->clear();
    const Node& root = m_tree.root();
    if (!root) {
        m_status->setText(m_locked ? m_tree.lockedText()
                                   : say("No document yet: start one from a template or add a file.", "尚无文档：请从模板新建或添加文件。"));
        return;
    }
    auto* top = new QStandardItem(root->Name());
    m_model->appendRow(top);
    const std::vector<Node> sections = m_tree.sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Node& s = sections[i];
        const QString file = s->FileRecord().IsEmpty() ? say("(no file)", "（无文件）") : s->FileRecord().FileTitle();
        // The shown number is the place plus one. Name and file are filled in by one arg() call,
        // so a "%3" typed in a section's name is shown as it is and not replaced by the file.
        auto* item = new QStandardItem(QStringLiteral("%1. %2  [%3]").arg(i + 1).arg(s->Name(), file));
        item->setData(QVariant::fromValue(static_cast<int>(i)), kNodeRole);
        top->appendRow(item);
        // Compares the shared pointers, not names, so a renamed or moved section is still
        // recognised and two sections with equal names are not confused.
        if (s == keep)
            m_view->setCurrentIndex(item->index());
    }
    m_view->expandAll();
    if (!m_view->currentIndex().isValid() && top->rowCount() > 0)
        m_view->setCurrentIndex(top->child(0)->index());
    m_status->setText(say("%1 sections", "%1 个章节").arg(sections.size())
                      + (m_locked ? QStringLiteral("\n") + m_tree.lockedText() : QString()));
}

// Stands in each changing command in addition to the disabled buttons, because those commands are
// public and can be called without a button.
bool FrmDocumentTree::refusesLocked()
{
    if (!m_locked)
        return false;
    askers().tell(this, m_tree.lockedText(), true);
    return true;
}

// Translates the selected row's place back into a node. Null when nothing or the root is selected,
// or when the place lies beyond the tree's sections, so callers must test the answer.
Node FrmDocumentTree::current() const
{
    const QVariant place = m_view->currentIndex().data(kNodeRole);
    const std::vector<Node> sections = m_tree.sections();
    if (!place.isValid() || place.toInt() < 0 || std::size_t(place.toInt()) >= sections.size())
        return {};
    return sections[std::size_t(place.toInt())];
}

bool FrmDocumentTree::selectSection(int place)
{
    // No rows means the document has no root yet. Otherwise row 0 is the root and its children are
    // the sections: with three of them, places 0 to 2 are accepted.
    if (!m_model->rowCount() || place < 0 || place >= m_model->item(0)->rowCount())
        return false;
    m_view->setCurrentIndex(m_model->item(0)->child(place)->index());
    return true;
}

// Answers true on success, so a command can stop on false. Commands that reload in either case
// ignore the answer.
bool FrmDocumentTree::report(const Status& status)
{
    if (status.ok())
        return true;
    askers().tell(this, status.error().description, true);
    return false;
}

void FrmDocumentTree::newFromTemplate()
{
    if (refusesLocked())
        return;
    const auto templates = m_tree.templates();
    if (!report(templates.ok() ? Status::success() : Status(templates.error())))
        return;
    // Chosen by the table the templates come from, not the host's own table, so the wording is
    // also right when the open document is itself a template.
    const bool contract = m_tree.templateSource().table == QLatin1String("TBLSCTMPLT");
    if (templates.value().empty()) {
        askers().tell(this,
                      contract ? say("There is no active contract template with a document.", "没有带文档的可用合同模板。")
                               : say("There is no active proposal template with a document.", "没有带文档的可用建议书模板。"),
                      true);
        return;
    }
    QStringList names;
    for (const auto& t : templates.value())
        names << t.second;
    const std::optional<int> picked =
        askers().pickTemplate(this, contract ? say("Contract template:", "合同模板：") : say("Proposal template:", "建议书模板："), names);
    // Checked here as well because the asker is replaceable and may answer any number.
    if (!picked || *picked < 0 || std::size_t(*picked) >= templates.value().size())
        return;
    // Asked only when a tree exists; without a root there is nothing to lose.
    if (m_tree.root()
        && !askers().confirm(this, say("The document's sections are replaced by the template's. Go ahead?", "文档的章节将被模板的章节替换。是否继续？")))
        return;
    (void)report(m_tree.fromTemplate(templates.value()[std::size_t(*picked)].first, m_name));
    reload();
}

void FrmDocumentTree::addFile()
{
    if (refusesLocked())
        return;
    const QString path = askers().file(this, say("Add File", "添加文件"));
    if (path.isEmpty())
        return;
    // The empty name lets the section take the file's own name. m_name is for the root, which the
    // first added file may have to create.
    const auto added = m_tree.addSection(path, {}, m_name);
    (void)report(added.ok() ? Status::success() : Status(added.error()));
    reload(added.ok() ? added.value() : Node());
}

void FrmDocumentTree::replaceFile()
{
    if (refusesLocked())
        return;
    const Node section = current();
    if (!section) {
        askers().tell(this, say("Select a section.", "请选择章节。"), true);
        return;
    }
    const QString path = askers().file(this, say("Replace File", "替换文件"));
    if (path.isEmpty())
        return;
    (void)report(m_tree.replaceFile(section, path));
    // The same node is selected again, now showing its new file title, or the old one if the
    // upload failed.
    reload(section);
}

void FrmDocumentTree::renameSection()
{
    if (refusesLocked())
        return;
    const Node section = current();
    if (!section)
        return;
    const std::optional<QString> name = askers().name(this, section->Name());
    // An unchanged name ends here, so nothing is written to the server for it.
    if (!name || *name == section->Name())
        return;
    (void)report(m_tree.rename(section, *name));
    reload(section);
}

void FrmDocumentTree::deleteSection()
{
    if (refusesLocked())
        return;
    const Node section = current();
    if (!section || !askers().confirm(this, say("Delete the section \"%1\" with its file?", "删除章节“%1”及其文件？").arg(section->Name())))
        return;
    (void)report(m_tree.remove(section));
    // No node is passed, so the selection falls to the first section.
    reload();
}

void FrmDocumentTree::moveSection(int delta)
{
    if (refusesLocked())
        return;
    const Node section = current();
    if (!section)
        return;
    (void)report(m_tree.move(section, delta));
    // Passes the node and not its old place, so the selection follows the section and pressing Up
    // repeatedly keeps moving the same one.
    reload(section);
}

void FrmDocumentTree::merge()
{
    QString folder = mergeFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder is already there. The check comes before any download,
    // so a missing folder does not cost the user the whole transfer.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        askers().tell(this, say("There is no folder to save the document in.", "没有可保存文档的文件夹。"), true);
        return;
    }
    const QString target = mergedPath(folder, m_name);
    // Shared between the wait window, which holds its address, and the cancel check below, which
    // reads it by reference. It must outlive both, so the window is deleted before this function
    // returns.
    attachments::MergeJob job;
    auto* wait = new attachments::FrmMergeFile;
    wait->Merge_Type = 1;
    wait->ParentForm = this;
    wait->Job = &job;
    // A wait window that fails to load does not stop the merge; it just runs without one, and
    // Unload is skipped to match.
    const bool waiting = wait->Load().ok();
    if (waiting)
        wait->showCentred();
    const auto joined = m_tree.merge(target, [&job] { return job.MergeCancelled; });
    if (waiting)
        wait->Unload();
    // Removed before the outcome is handled, so no message box opens while the wait window is
    // still there.
    delete wait;
    if (!joined.ok()) {
        (void)report(Status(joined.error()));
        return;
    }
    // False means cancelled: the user asked for it, so nothing is reported, and m_lastMerged and
    // the status line keep their earlier values.
    if (!joined.value())
        return;
    // Recorded before opening, because the file is saved even when no program opens it.
    m_lastMerged = target;
    m_status->setText(say("Saved as %1", "已保存为 %1").arg(QDir::toNativeSeparators(target)));
    if (!askers().open(target))
        askers().tell(this, say("The document was saved as %1 but no word processor opened it.", "文档已保存为 %1，但没有字处理程序打开它。")
                                .arg(QDir::toNativeSeparators(target)), true);
}

} // namespace qv::proposals
