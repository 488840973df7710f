// Stores are listed in the order of the accounts; a store that cannot be opened shows as a node
// without collections. The default entry is shown in bold.
#include "frmsyncontent.h"

#include "captionfit.h"
#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace qv::sync {

namespace {

// Lets the user pick which store collections the edited item type is transferred with, and which
// of them is the default. The constructor loads the saved rows into the list and fills the tree
// from the store accounts; Add, Default and Remove then change only the list widget. CmdOk_Click
// replaces the saved rows with the list and, once that has worked, updates the folders in
// SynEditParam. m_node and m_entry point at the chosen tree node and list entry, so they must be
// reset whenever those items are deleted.
const QString kChosenTable = QStringLiteral("T_POutlookSyncFolder");
constexpr int kIdRole = Qt::UserRole;       // tree: "store\collection id"; a store: its name
constexpr int kPathRole = Qt::UserRole + 1; // tree: the path an entry stores; empty for a store
// The same role number as kIdRole, without a clash because the two are set on items of different
// widgets.
constexpr int kDefaultRole = Qt::UserRole;  // list: true for the entry keyed "Default"

// Anything but "Task" and "Calendar" counts as a contact. explanationOf falls through the same
// way, so a new item type has to be added to both.
ItemKind kindOf(const QString& transObject)
{
    if (transObject == u"Task") return ItemKind::Task;
    if (transObject == u"Calendar") return ItemKind::Event;
    return ItemKind::Contact;
}

int explanationOf(const QString& transObject)
{
    if (transObject == u"Task") return 104;
    if (transObject == u"Calendar") return 103;
    return 101;
}

} // namespace

FrmSynContent::FrmSynContent(const QString& itemText, QWidget* parent, SyncStores stores)
    : QDialog(parent), m_stores(std::move(stores))
{
    build(itemText);
    placeBeside(this, parent);
    // Read once and kept: loadRows filters by this code, and CmdOk_Click deletes and inserts under
    // it, so both work on the same rows. It has to be set before loadRows.
    m_code = TransObjectCode(SynEditParam().TransObject);
    lblSelFolders->setText(syncText(explanationOf(SynEditParam().TransObject)));
    loadRows();
    FillFolderTree();
}

void FrmSynContent::build(const QString& itemText)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmSynContent"));
    lblSelFolders = new QLabel(this);
    lblSelFolders->setWordWrap(true);
    lblSelFolders->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblSelFolders, 120, 120, 6105, 645);
    tvOlFolder = new QTreeWidget(this);
    tvOlFolder->setObjectName(QStringLiteral("tvOlFolder"));
    tvOlFolder->setHeaderHidden(true);
    PlaceTwips(tvOlFolder, 120, 840, 4740, 1770);
    cmdAdd = new QPushButton(this);
    PlaceTwips(cmdAdd, 5040, 840, 1185, 330);
    lblSelItem = new QLabel(this);
    PlaceTwips(lblSelItem, 120, 2700, 4740, 255);
    lvSelItems = new QListWidget(this);
    lvSelItems->setObjectName(QStringLiteral("lvSelItems"));
    PlaceTwips(lvSelItems, 120, 2985, 4800, 915);
    cmdDefault = new QPushButton(this);
    PlaceTwips(cmdDefault, 5040, 2985, 1185, 330);
    cmdRemove = new QPushButton(this);
    PlaceTwips(cmdRemove, 5040, 3405, 1185, 330);
    cmdDefault->setEnabled(false);
    cmdRemove->setEnabled(false);
    CmdOk = new QPushButton(this);
    CmdOk->setDefault(true);
    PlaceTwips(CmdOk, 3720, 4080, 1185, 330);
    cmdCancel = new QPushButton(this);
    PlaceTwips(cmdCancel, 5040, 4080, 1185, 330);

    CmdOk->setText(syncText(1001));
    cmdCancel->setText(syncText(1002));
    setWindowTitle(syncText(1059) + itemText + syncText(1060));
    cmdAdd->setText(syncText(1061));
    cmdDefault->setText(syncText(1062));
    cmdRemove->setText(syncText(1063));
    lblSelItem->setText(syncText(102));
    ApplyFont(this);
    ui::fitCaptions(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(std::max(scale.toPixelsX(6450), childrenRect().right() + 8),
                 std::max(scale.toPixelsY(4560), childrenRect().bottom() + 8));

    // Both signals are needed: a click on the node that is already current does not change the
    // current item, and moving by keyboard sends no click.
    connect(tvOlFolder, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { tvOlFolder_NodeClick(n); });
    connect(tvOlFolder, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n, QTreeWidgetItem*) {
        if (n) tvOlFolder_NodeClick(n);
    });
    connect(tvOlFolder, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n, int) {
        // The node is recorded first because cmdAdd_Click takes its collection from m_node. A
        // double click on a store adds nothing.
        tvOlFolder_NodeClick(n);
        cmdAdd_Click();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmSynContent::cmdAdd_Click);
    connect(lvSelItems, &QListWidget::itemClicked, this, &FrmSynContent::lvSelItems_ItemClick);
    connect(lvSelItems, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* e, QListWidgetItem*) {
        if (e) lvSelItems_ItemClick(e);
    });
    connect(cmdDefault, &QPushButton::clicked, this, &FrmSynContent::cmdDefault_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &FrmSynContent::cmdRemove_Click);
    connect(CmdOk, &QPushButton::clicked, this, &FrmSynContent::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmSynContent::cmdCancel_Click);
}

// Refills the tree each time the window becomes active, so accounts changed in the meantime show
// up. The list of chosen entries is not reloaded and keeps unsaved changes.
bool FrmSynContent::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        FillFolderTree();
    }
    return QDialog::event(event);
}

void FrmSynContent::loadRows()
{
    Recordset rs;
    // A negative answer leaves the list empty and both entry buttons disabled, as build set them.
    if (OpenUserRecordset(rs, kChosenTable, sqlliteral::RowText().number(QStringLiteral("TransObjectID"), m_code)) < 0) {
        return;
    }
    // The loop counts from 0 but the recordset's positions count from 1, so row 0 is read at
    // position 1.
    for (int row = 0; row < rs.recordCount(); ++row) {
        (void)rs.setAbsolutePosition(row + 1);
        auto* entry = new QListWidgetItem(syncPicture(QStringLiteral("outlook")), rs.value(QStringLiteral("OutlookFolder")).displayText(),
                                          lvSelItems);
        const Result<bool> isDefaultRow = rs.value(QStringLiteral("IsDefault")).toBoolean();
        // A flag that cannot be read as a boolean counts as not default; the entry is still
        // listed.
        if (isDefaultRow.ok() && isDefaultRow.value()) {
            markDefault(entry, true);
            lvSelItems->setCurrentItem(entry);
            m_entry = entry;
        }
    }
    // Only a default row is selected at load. Without one, nothing is current and the buttons wait
    // until the user chooses an entry.
    cmdDefault->setEnabled(m_entry != nullptr);
    cmdRemove->setEnabled(m_entry != nullptr);
}

void FrmSynContent::FillFolderTree()
{
    // A server store's password dialog returns the focus here, which would fill the tree again
    // while this fill still holds its nodes.
    if (m_filling) return;
    m_filling = true;
    // Resets the flag on every way out, including the early return below; a flag left set would
    // block all later fills.
    const auto done = qScopeGuard([this] { m_filling = false; });
    SyncWaitCursor wait;
    // The id is copied as text because clear() deletes the nodes, and m_node would then point at
    // freed memory. The text is used at the end to find the same node again.
    const QString current = m_node ? m_node->data(0, kIdRole).toString() : QString();
    m_node = nullptr;
    tvOlFolder->clear();
    QList<StoreAccount> accounts;
    QString error;
    // If the accounts cannot be read, the tree stays empty and m_node null, so Add does nothing.
    if (!m_stores.accounts(&accounts, &error)) {
        return;
    }
    const ItemKind kind = kindOf(SynEditParam().TransObject);
    const QIcon collectionPicture = syncPicture(SynEditParam().TransObjectPic);
    for (const StoreAccount& account : accounts) {
        auto* root = new QTreeWidgetItem(tvOlFolder, {account.name});
        root->setIcon(0, syncPicture(QStringLiteral("outlook")));
        root->setData(0, kIdRole, account.name);
        const std::unique_ptr<ItemStore> store = SyncStores::open(account, &error, true);
        QList<StoreCollection> collections;
        // The store's own node was added before this test and stays visible without children; the
        // other accounts are still tried.
        if (!store || !store->collections(&collections, &error)) {
            continue;
        }
        for (const StoreCollection& c : collections) {
            // A collection that names no kinds is offered for every item type; one that names some
            // must include the edited one.
            if (!c.kinds.isEmpty() && !c.kinds.contains(kind)) {
                continue;
            }
            // Counts over all collections of the account, also those filtered out above, and
            // ignores case. The collection finds itself, hence more than 1. With "Work" and "work"
            // in account "Home", both are stored by id; a "Work" without a namesake is stored as
            // "Home\Work".
            const bool nameShared = std::count_if(collections.cbegin(), collections.cend(), [&](const StoreCollection& o) {
                                        return o.name.compare(c.name, Qt::CaseInsensitive) == 0;
                                    }) > 1;
            auto* child = new QTreeWidgetItem(root, {c.name});
            child->setIcon(0, collectionPicture);
            // Always built from the id, unlike the stored path, so two collections of the same
            // name remain distinct when the selection is restored.
            child->setData(0, kIdRole, account.name + u'\\' + c.id);
            child->setData(0, kPathRole, account.name + u'\\' + (nameShared ? c.id : c.name));
        }
    }
    tvOlFolder->expandAll();
    if (QTreeWidgetItem* again = node(current)) {
        // With the tree's signals blocked the handler does not run, so m_node is set by hand. If
        // the collection has gone, m_node stays null.
        QSignalBlocker block(tvOlFolder);
        tvOlFolder->setCurrentItem(again);
        m_node = again;
    }
}

// Searches the two levels the tree has: a store matches by its name alone, a collection by
// "store\id". Null when nothing matches or the id is empty, as it is when no node was chosen
// before a refill.
QTreeWidgetItem* FrmSynContent::node(const QString& id) const
{
    if (id.isEmpty()) {
        return nullptr;
    }
    for (int i = 0; i < tvOlFolder->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tvOlFolder->topLevelItem(i);
        if (root->data(0, kIdRole).toString() == id) return root;
        for (int j = 0; j < root->childCount(); ++j) {
            if (root->child(j)->data(0, kIdRole).toString() == id) return root->child(j);
        }
    }
    return nullptr;
}

// Accepts store nodes too; cmdAdd_Click is what turns them away. The pointer holds only until the
// next FillFolderTree.
void FrmSynContent::tvOlFolder_NodeClick(QTreeWidgetItem* Node)
{
    m_node = Node;
}

// Compares the whole path, case included.
bool FrmSynContent::IsFolderListed(const QString& text) const
{
    for (int i = 0; i < lvSelItems->count(); ++i) {
        if (lvSelItems->item(i)->text() == text) return true;
    }
    return false;
}

// The role value is what isDefault reads and CmdOk_Click saves; the bold font only shows it.
// Starting from the list's own font lets the same call take the bold away again. Other entries are
// not touched, so callers must clear the old default themselves.
void FrmSynContent::markDefault(QListWidgetItem* entry, bool isDefault)
{
    entry->setData(kDefaultRole, isDefault);
    QFont font = lvSelItems->font();
    font.setBold(isDefault);
    entry->setFont(font);
}

bool FrmSynContent::isDefault(const QListWidgetItem* entry) const
{
    return entry && entry->data(kDefaultRole).toBool();
}

void FrmSynContent::cmdAdd_Click()
{
    // Only a collection (a node under a store) can be picked.
    if (!m_node || !m_node->parent()) {
        return;
    }
    const QString path = m_node->data(0, kPathRole).toString();
    if (path.isEmpty() || IsFolderListed(path)) {
        return;
    }
    // Counted before the entry is created, since its constructor already puts it into the list.
    // The first entry of an empty list becomes the default; later ones do not.
    const bool first = lvSelItems->count() == 0;
    // Adding does not select: m_entry and the two buttons stay as they were.
    QSignalBlocker block(lvSelItems);
    auto* entry = new QListWidgetItem(syncPicture(QStringLiteral("outlook")), path, lvSelItems);
    markDefault(entry, first);
}

void FrmSynContent::lvSelItems_ItemClick(QListWidgetItem* Item)
{
    if (!Item) {
        return;
    }
    m_entry = Item;
    if (lvSelItems->currentItem() != Item) {
        // Keeps setCurrentItem from calling this handler again through currentItemChanged when
        // code passes in an entry that is not current.
        QSignalBlocker block(lvSelItems);
        lvSelItems->setCurrentItem(Item);
    }
    cmdRemove->setEnabled(true);
    cmdDefault->setEnabled(true);
}

void FrmSynContent::cmdDefault_Click()
{
    if (!m_entry || isDefault(m_entry)) {
        return;
    }
    // Every old mark is cleared before the new one is set, which leaves exactly one default.
    for (int i = 0; i < lvSelItems->count(); ++i) {
        if (isDefault(lvSelItems->item(i))) markDefault(lvSelItems->item(i), false);
    }
    // A list read without a default row gets one here too.
    markDefault(m_entry, true);
}

void FrmSynContent::cmdRemove_Click()
{
    if (!m_entry) {
        return;
    }
    // Must be read before the entry is deleted below.
    const bool wasDefault = isDefault(m_entry);
    {
        // Taking out the current item makes the list move to a neighbour and report it; blocked,
        // that cannot set m_entry, and the first entry is chosen below instead. takeItem hands
        // over ownership, hence the delete.
        QSignalBlocker block(lvSelItems);
        delete lvSelItems->takeItem(lvSelItems->row(m_entry));
    }
    m_entry = nullptr;
    if (lvSelItems->count() > 0) {
        QListWidgetItem* first = lvSelItems->item(0);
        {
            QSignalBlocker block(lvSelItems);
            lvSelItems->setCurrentItem(first);
        }
        // Passes the default on, so removing it does not leave the remaining entries without one.
        // From A (default), B, C, removing A makes B default and current; removing C makes A
        // current and leaves the default alone.
        if (wasDefault) markDefault(first, true);
        m_entry = first;
    } else {
        cmdRemove->setEnabled(false);
        cmdDefault->setEnabled(false);
    }
}

QStringList FrmSynContent::entries() const
{
    QStringList out;
    for (int i = 0; i < lvSelItems->count(); ++i) out << lvSelItems->item(i)->text();
    return out;
}

// Empty when the list is empty or no entry is marked.
QString FrmSynContent::defaultEntry() const
{
    for (int i = 0; i < lvSelItems->count(); ++i) {
        if (isDefault(lvSelItems->item(i))) return lvSelItems->item(i)->text();
    }
    return {};
}

// Saves first and touches SynEditParam only after the rows are written, so a failed save leaves
// the edited folders as they were. An empty list is valid: the type's rows are deleted and none
// inserted.
void FrmSynContent::CmdOk_Click()
{
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        reject();
        return;
    }
    // The type's rows are replaced as a whole or not at all.
    const bool ownTransaction = !server->InTransaction();
    // Inside a transaction that is already open this joins in and leaves commit and rollback to
    // whoever began it. ok carries the first failure onward: each later step, the commit included,
    // is skipped once it is false.
    bool ok = !ownTransaction || server->BeginTrans() >= 0;
    ok = ok && DeleteUserRows(kChosenTable, sqlliteral::RowText().number(QStringLiteral("TransObjectID"), m_code)) >= 0;
    for (int i = 0; ok && i < lvSelItems->count(); ++i) {
        const QListWidgetItem* entry = lvSelItems->item(i);
        ok = InsertUserRow(sqlliteral::RowText()
                               .number(QStringLiteral("TransObjectID"), m_code)
                               .text(QStringLiteral("OutlookFolder"), entry->text())
                               .flag(QStringLiteral("IsDefault"), isDefault(entry)),
                           kChosenTable)
             >= 0;
    }
    if (ok && ownTransaction) ok = server->CommitTrans() >= 0;
    if (!ok) {
        ShowWriteFailure();
        // InTransaction is asked again because BeginTrans itself may have failed, and then there
        // is nothing to roll back.
        if (ownTransaction && server->InTransaction()) (void)server->RollbackTrans();
        reject();
        return;
    }
    SynParameter& edit = SynEditParam();
    edit.DefaultFolder = defaultEntry();
    if (lvSelItems->count() == 0) {
        edit.OutlookFolder.clear();
    } else if (lvSelItems->count() == 1) {
        // A single entry is taken whether or not it is highlighted.
        edit.OutlookFolder = lvSelItems->item(0)->text();
    } else {
        const QListWidgetItem* selected = lvSelItems->currentItem();
        // With several entries the highlighted one wins, and the default steps in only when none
        // is current. With A as default and B highlighted, DefaultFolder is A and OutlookFolder is
        // B.
        edit.OutlookFolder = selected ? selected->text() : edit.DefaultFolder;
    }
    accept();
}

// Nothing to undo: until OK, changes live only in the list widget.
void FrmSynContent::cmdCancel_Click()
{
    reject();
}

} // namespace qv::sync
