// The window stands where the word processor's own window stood: the template shows in the preview
// beside the tree and every insertion is written to the file at once, so the desktop's word
// processor (opened with the button) and this window always work on the same file. The file is
// never written over a change another program saved: the watcher reads such a change in, and a
// save that finds one refuses and reads it instead. Handlers keep the system's rules: a click on a
// field of a "Grid" group flips whether it becomes a table column, a right-click shows the menu with
// its items enabled by the node, and a group whose bookmark is in the template is not inserted
// again.
#include "frmmergefields.h"

#include "filewatch.h"
#include "mergegroupinsert.h"
#include "mergeicons.h"
#include "templatepreview.h"

#include "fontmap.h"
#include "messageboxport.h"

#include "worddocument.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv::wordmerge {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// Texts of the window beyond the system's own: the open button, the notice that the template was
// read again instead of written over, and the status line.
constexpr int kOpenCaption = 201;
constexpr int kChangedOutside = 202;
constexpr int kReadAgain = 203;
constexpr int kSaved = 204;

bool isChinese()
{
    return wordText(0) == QLatin1String("Chinese");
}

} // namespace

FrmMergeFields::FrmMergeFields(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_watch(std::make_unique<FileWatch>())
{
    setWindowTitle(QStringLiteral("Merge Fields"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvMergeFields"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setFixedWidth(232);
    m_tree->viewport()->installEventFilter(this);
    m_preview = new TemplatePreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_open = new QPushButton(this);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    auto* side = new QVBoxLayout;
    side->addWidget(m_preview, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_open);
    bottom->addWidget(m_status, 1);
    side->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tree);
    layout->addLayout(side, 1);
    resize(780, 560);

    m_menu = new QMenu(QStringLiteral("MergeFields"), this);
    m_insertField = m_menu->addAction(QStringLiteral("Insert Field"));
    m_insertField->setObjectName(QStringLiteral("mnu_InsertField"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("s1"));
    m_insertGroup = m_menu->addAction(QStringLiteral("Insert Group Fields"));
    m_insertGroup->setObjectName(QStringLiteral("mnu_InsertGroupFields"));

    connect(m_insertField, &QAction::triggered, this, [this] { (void)InsertMergeField(); });
    connect(m_insertGroup, &QAction::triggered, this, [this] { InsertGroupFields(); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { NodeClick(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { (void)InsertMergeField(); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!item->parent() && imageKey(item) == QLatin1String("nodeparentclose"))
            setImage(item, QStringLiteral("nodeparentopen"));
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!item->parent() && imageKey(item) == QLatin1String("nodeparentopen"))
            setImage(item, QStringLiteral("nodeparentclose"));
    });
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_file.isOpen() && !openWithDesktop(m_file.path()))
            ShowErrorMessage(QStringLiteral("OpenWordFile"), {}, {},
                             ErrorInfo::make(err::ObjectClosed, QStringLiteral("No program of the desktop opens %1.").arg(m_file.path()),
                                             QStringLiteral("OpenWordFile")));
    });
    m_preview->onSelectionMoved = [this] { m_status->clear(); };
}

FrmMergeFields::~FrmMergeFields() = default;

QString FrmMergeFields::imageKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kImageRole).toString() : QString();
}

void FrmMergeFields::setImage(QTreeWidgetItem* node, const QString& key)
{
    node->setData(0, kImageRole, key);
    node->setIcon(0, mergeTreeIcon(key));
}

QTreeWidgetItem* FrmMergeFields::node(const QString& key) const
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void FrmMergeFields::SetControlsFont(const QString& fontName, int size)
{
    if (fontName.isEmpty())
        return;
    const QFont font = ui::mapFont(fontName, size);
    for (QWidget* child : findChildren<QWidget*>())
        child->setFont(font);
    setFont(font);
}

void FrmMergeFields::SetLanguageCaptions()
{
    const bool chinese = isChinese();
    SetControlsFont(chinese ? QStringLiteral("宋体") : QStringLiteral("MS Sans Serif"), chinese ? 9 : 8);
    setWindowTitle(chinese ? QStringLiteral("合并域字段") : QStringLiteral("Merge Fields"));
    m_insertField->setText(chinese ? QStringLiteral("添加字段") : QStringLiteral("Insert Merge Field"));
    m_insertGroup->setText(chinese ? QStringLiteral("添加字段组") : QStringLiteral("Insert Merge Group"));
    m_open->setText(wordText(kOpenCaption));
}

bool FrmMergeFields::DisplayMergeFieldList()
{
    m_tree->clear();
    m_SelectedNode = nullptr;
    const auto fail = [this](const ErrorInfo& error) {
        m_tree->clear();
        ShowErrorMessage(QStringLiteral("DisplayMergeFieldList"), {}, {}, error);
        return true;
    };
    if (!Merge_MergeTree)
        return fail(ErrorInfo{91, QStringLiteral("DisplayMergeFieldList"), QStringLiteral("Object variable or With block variable not set")});
    // A group's key is one of the groups', a field's one of its group's: objects of one catalogue
    // share field names (a contact's and a recipient's address), and a field is always found below
    // its group.
    QSet<QString> groupKeys;
    QSet<QString> fieldKeys;
    const auto claimIn = [](QSet<QString>& keys, const QString& key) {
        if (keys.contains(key))
            return false;
        keys.insert(key);
        return true;
    };
    const ErrorInfo repeated{35602, QStringLiteral("tvMergeFields"), QStringLiteral("Key is not unique in collection")};
    for (const ClsMergeTree::Group& group : Merge_MergeTree->NewEnum()) {
        QTreeWidgetItem* parent = nullptr;
        QString image;
        if (!group->isGroup())
            image = QStringLiteral("nodeparentclose");
        else if (group->groupType() == QLatin1String("Grid"))
            image = QStringLiteral("nodeparentgrid");
        else if (group->groupType() == QLatin1String("List"))
            image = QStringLiteral("nodeparentlist");
        if (!image.isEmpty()) {
            if (!claimIn(groupKeys, group->name()))
                return fail(repeated);
            parent = new QTreeWidgetItem(m_tree, QStringList{group->displayName()});
            parent->setData(0, kKeyRole, group->name());
            setImage(parent, image);
        }
        const bool grid = image == QLatin1String("nodeparentgrid");
        fieldKeys.clear();
        for (const ClsMergeFields::Field& field : group->NewEnum()) {
            // A group of another type has no node to hold its fields.
            if (!parent)
                return fail(ErrorInfo{35601, QStringLiteral("tvMergeFields"), QStringLiteral("Element not found")});
            if (!claimIn(fieldKeys, field->name()))
                return fail(repeated);
            auto* child = new QTreeWidgetItem(parent, QStringList{field->displayName()});
            child->setData(0, kKeyRole, field->name());
            setImage(child, !grid ? QStringLiteral("nodechild")
                                  : field->display() ? QStringLiteral("nodechildselect") : QStringLiteral("nodechildnoselect"));
        }
    }
    return false;
}

void FrmMergeFields::Load()
{
    m_loaded = true;
    SetLanguageCaptions();
    if (DisplayMergeFieldList()) {
        if (m_listener)
            m_listener->ChildFormLoad(false);
        return;
    }
    // The template is the link's: a file that cannot be read fails the load without a message.
    if (!m_file.open(PathFileName).ok()) {
        if (m_listener)
            m_listener->ChildFormLoad(false);
        return;
    }
    m_preview->showDocument(m_file.document().get());
    watchFile();
    if (m_listener)
        m_listener->ChildFormLoad(true);
}

void FrmMergeFields::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    // The template closes first, as when its program closed it; then the window unloads.
    m_watch->stop();
    m_preview->showDocument(nullptr);
    m_file.close();
    hide();
    // A listener's Cancel does not keep the window: the template is closed already.
    bool cancel = false;
    if (m_listener)
        m_listener->ChildFormUnloadBefore(cancel);
    if (m_listener)
        m_listener->ChildFormUnload(true);
    if (m_listener)
        m_listener->ChildFormUnloadAfter();
}

void FrmMergeFields::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

bool FrmMergeFields::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        collapseAll();
    return QWidget::event(event);
}

void FrmMergeFields::collapseAll()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setExpanded(false);
}

bool FrmMergeFields::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            MouseDown(mouse->button(), mouse->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMergeFields::NodeClick(QTreeWidgetItem* node)
{
    m_SelectedNode = node;
    QTreeWidgetItem* parent = node ? node->parent() : nullptr;
    if (!parent || imageKey(parent) != QLatin1String("nodeparentgrid") || !Merge_MergeTree)
        return;
    const Result<ClsMergeTree::Group> group = Merge_MergeTree->Item(Variant::fromString(parent->data(0, kKeyRole).toString()));
    if (!group.ok())
        return;
    const Result<ClsMergeFields::Field> field = group.value()->Item(Variant::fromString(node->data(0, kKeyRole).toString()));
    if (!field.ok())
        return;
    const bool show = imageKey(node) != QLatin1String("nodechildselect");
    setImage(node, show ? QStringLiteral("nodechildselect") : QStringLiteral("nodechildnoselect"));
    field.value()->setDisplay(show);
}

void FrmMergeFields::MouseDown(Qt::MouseButton button, const QPoint& point)
{
    QTreeWidgetItem* hit = m_tree->itemAt(point);
    if (!hit || button != Qt::RightButton)
        return;
    m_tree->setCurrentItem(hit);
    m_SelectedNode = hit;
    if (!hit->parent()) {
        m_insertField->setEnabled(false);
        m_insertGroup->setEnabled(false);
        const QString image = imageKey(hit);
        if (image != QLatin1String("nodeparentopen") && image != QLatin1String("nodeparentclose") && Merge_MergeTree) {
            const Result<ClsMergeTree::Group> group = Merge_MergeTree->Item(Variant::fromString(hit->data(0, kKeyRole).toString()));
            if (group.ok()) {
                m_insertGroup->setEnabled(!BookmarkExist(group.value()->groupName(), m_file.document().get()));
                m_preview->refresh();
            }
        }
    } else {
        m_insertField->setEnabled(true);
        m_insertGroup->setEnabled(false);
    }
    m_menu->popup(m_tree->viewport()->mapToGlobal(point));
}

bool FrmMergeFields::templateIsCurrent()
{
    const Result<bool> reloaded = m_file.reloadIfChanged();
    if (!reloaded.ok()) {
        ShowErrorMessage(windowTitle(), {}, {}, reloaded.error());
        return false;
    }
    if (!reloaded.value())
        return true;
    m_preview->refresh();
    m_status->setText(wordText(kReadAgain));
    ui::messageBoxPort()->information(windowTitle(), wordText(kChangedOutside));
    return false;
}

bool FrmMergeFields::saveInsertion(const QString& procName)
{
    const Status saved = m_file.save();
    m_preview->refresh();
    if (saved.ok()) {
        m_status->setText(wordText(kSaved));
        return true;
    }
    if (saved.error().number == TemplateFile::kChangedOutside) {
        m_status->setText(wordText(kReadAgain));
        ui::messageBoxPort()->information(windowTitle(), wordText(kChangedOutside));
    } else {
        ShowErrorMessage(procName, {}, {}, saved.error());
    }
    return false;
}

bool FrmMergeFields::InsertMergeField()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected || !selected->parent())
        return false;
    if (!templateIsCurrent())
        return true;
    // The document names the field by its key, the same in every language; the caption is only
    // what the tree shows.
    if (InsertMergeFieldAtSelection(selected->data(0, kKeyRole).toString(), m_file.document().get())) {
        m_preview->refresh();
        ShowErrorMessage(QStringLiteral("InsertMergeField"), {}, {});
        return true;
    }
    return !saveInsertion(QStringLiteral("InsertMergeField"));
}

void FrmMergeFields::InsertGroupFields()
{
    QTreeWidgetItem* chosen = m_SelectedNode;
    m_SelectedNode = nullptr;
    if (!chosen || !Merge_MergeTree || !m_file.isOpen())
        return;
    const Variant key = Variant::fromString(chosen->data(0, kKeyRole).toString());
    const Result<ClsMergeTree::Group> group = Merge_MergeTree->Item(key);
    if (!group.ok())
        return;
    const QString type = group.value()->groupType();
    if (type != QLatin1String("Grid") && type != QLatin1String("List"))
        return;
    if (!templateIsCurrent())
        return;
    docx::WordDocument& document = *m_file.document();
    const bool failed = type == QLatin1String("Grid") ? CreateTable(document, *Merge_MergeTree, key)
                                                      : CreateList(document, *Merge_MergeTree, key);
    // What went in before a failure stays, as it would in the document's own program.
    (void)failed;
    saveInsertion(type == QLatin1String("Grid") ? QStringLiteral("CreateTable") : QStringLiteral("CreateList"));
}

void FrmMergeFields::watchFile()
{
    // Another program may write the file in place or rename a new one over it (FileWatch).
    m_watch->watch(m_file.path(), [this] { templateChanged(); });
}

void FrmMergeFields::templateChanged()
{
    if (!m_loaded || !m_file.isOpen())
        return;
    (void)reloadIfChanged();
}

bool FrmMergeFields::reloadIfChanged()
{
    // A file being written may not read yet: the next notice tries again.
    const Result<bool> reloaded = m_file.reloadIfChanged();
    if (!reloaded.ok() || !reloaded.value())
        return false;
    m_preview->refresh();
    m_status->setText(wordText(kReadAgain));
    return true;
}

} // namespace qv::wordmerge
