// The audit rule screen. Every failed server call is reported with the session's last error; the
// screen's own refusals with number -1 (0 for the information boxes), a source and a text.
#include "frmaudit.h"

#include "auditdataport.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "navigationstate.h"

#include "grid.h"
#include "recordset.h"
#include "updateslock.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QDialog>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace qv::manager::audit {
namespace {

// Only the root has a fixed key; rule and level nodes carry their row's F_AUDITRULEID or
// F_ARNODEID, so a node's Key() can go straight into an SQL condition once its type is known not
// to be the root.
const QString kRootKey = QStringLiteral("Root");
const QString kClosed = QStringLiteral("picClosed");
const QString kOpened = QStringLiteral("picOpened");

// A text as an SQL literal: in single quotes, every single quote inside doubled.
QString quoted(const QString& text)
{
    // The copy is needed because replace changes the text in place. O'Neil becomes 'O''Neil', and
    // an empty text becomes '', which is an empty literal and not NULL.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The two node pictures: a closed and an opened folder.
QIcon folderPicture(bool opened)
{
    // Drawn back to front: tab and back first, then for the opened state a lighter slanted front
    // that covers most of the back.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor edge(128, 96, 0);
    p.setPen(edge);
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 3, 6, 2);   // the tab
    p.drawRect(1, 4, 13, 10); // the back
    if (opened) {
        p.setBrush(QColor(255, 228, 130));
        const QPoint front[] = {{3, 7}, {15, 7}, {13, 14}, {1, 14}};
        p.drawPolygon(front, 4);
    }
    return QIcon(picture);
}

// The frame around the tree: a white field with a two-pixel border in the active-border colour.
class FrameShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QPen pen(palette().color(QPalette::Active, QPalette::Dark));
        pen.setWidth(2);
        p.setPen(pen);
        // A two-pixel pen is centred on its line, so the rectangle is drawn one pixel in. At a
        // width of 100 the lines lie at 1 and 99 and cover 0 to 2 and 98 to 100, with nothing
        // clipped.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// Hands the end of an in-place label edit to the screen, which decides whether the label takes
// the typed text.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    LabelEditDelegate(frmAudit& screen, QObject* parent) : QStyledItemDelegate(parent), m_screen(screen) {}

    // Runs when an editor commits its text, before closeEditor is signalled, so the screen still
    // knows the edited item. Escape closes the editor without committing and therefore never gets
    // here, and no server call is made.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString typed = editor->property("text").toString();
        bool cancel = false;
        // The screen writes the name to the database first; the label changes only if that
        // succeeded, so the tree does not show a name the server refused.
        m_screen.AfterLabelEdit(cancel, typed);
        if (!cancel)
            model->setData(index, typed);
    }

private:
    frmAudit& m_screen;
};

} // namespace

// For a port the screen owns. The delegated constructor already loads the tree through the port,
// so ownership is taken over afterwards; moving the pointer leaves the port object where it is,
// and the m_dataCenter reference stays valid.
frmAudit::frmAudit(std::unique_ptr<AuditDataPort> dataCenter, NavigationState& navigation, QMenu* popup,
                   QWidget* parent, GridHooks hooks)
    : frmAudit(*dataCenter, navigation, popup, parent, std::move(hooks))
{
    m_ownedPort = std::move(dataCenter);
}

// The order matters: the hooks are stored and the tree and all three grids exist before the first
// load and click, because NodeClick hands this screen to the hooks and lays out the grids. The
// port, the navigation state and the pop-up menu are only referred to and must outlive their use
// here.
frmAudit::frmAudit(AuditDataPort& dataCenter, NavigationState& navigation, QMenu* popup, QWidget* parent,
                   GridHooks hooks)
    : QWidget(parent)
    , m_dataCenter(dataCenter)
    , m_navigation(navigation)
    , m_popup(popup)
    , m_hooks(std::move(hooks))
    , m_nodes(nullptr, nullptr)
{
    setObjectName(QStringLiteral("frmAudit"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_shape = new FrameShape(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwAudit"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setRootIsDecorated(true);
    // Labels are edited only through the rename item and after adding.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* delegate = new LabelEditDelegate(*this, m_tree);
    m_tree->setItemDelegate(delegate);
    // The end of an edit, committed or not, drops the edited item, so a later AfterLabelEdit
    // cannot refer to an item that has since been freed.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        m_editing = false;
        m_editedItem = nullptr;
    });
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // miss the presses and releases.
    m_tree->viewport()->installEventFilter(this);
    (void)m_images.Add(kClosed, folderPicture(false));
    (void)m_images.Add(kOpened, folderPicture(true));
    // The node collection can be bound only now that the tree exists; until here it was built on
    // null pointers. The pictures are already in m_images, since addNode refers to them by key.
    m_nodes = other::TreeNodes(m_tree, &m_images);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // A press runs the selection on its release; the screen's own selections run it themselves.
        if (m_selecting || m_mouseDown || current == nullptr)
            return;
        // This is the path for moves with the keyboard. Mouse clicks come through eventFilter, and
        // selectNode leaves the click to its caller.
        NodeClick(m_nodes.nodeOf(current));
    });

    const auto makeGrid = [this](const char* name) {
        auto* grid = new grid::Grid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setEnableSum(false);
        return grid;
    };
    m_gridAudit = makeGrid("gridAudit");
    m_gridAudit->setStyle(1);
    m_gridRecType = makeGrid("gridRecType");
    m_gridAuditAssignUsers = makeGrid("gridAuditAssignUsers");
    m_gridRecType->hide();
    m_gridAuditAssignUsers->hide();

    // Form_Load
    LoadAuditTree();
    // LoadAuditTree selects under m_selecting, which keeps the signal from running the click, so
    // the grid mode and the first grid have to be set up by this call.
    NodeClick(selectedNode());
    m_gridAudit->setCaption(selectedNode().isNull() ? QString() : selectedNode().Text());
    m_gridRecType->setCaption(AdminTexts::text(3300));
    m_gridAuditAssignUsers->setCaption(AdminTexts::text(3400));
    if (m_hooks.InitLowerGrids)
        m_hooks.InitLowerGrids(*this);
}

// Defined here, where AuditDataPort is a complete type, as deleting the owned port requires.
frmAudit::~frmAudit() = default;

other::TreeNode frmAudit::selectedNode() const
{
    // Without a current item the answer is a null node, which callers must test. The cast is there
    // because nodeOf is not const; nothing in the selection changes.
    QTreeWidgetItem* item = m_tree->currentItem();
    return item ? const_cast<other::TreeNodes&>(m_nodes).nodeOf(item) : other::TreeNode();
}

bool frmAudit::editingLabel() const
{
    return m_editing;
}

qint32 frmAudit::reportServerError()
{
    // Reads the session's last error, so it must run before any further server call, a rollback
    // included. The fixed answer 1 lets callers return this call directly as their own failure.
    const ErrorInfo error = m_dataCenter.errInfo();
    MdlProcess::ReportError(error);
    return 1;
}

// An empty parentKey makes a top node, as for the root. The type is kept in the tag, from which
// NodeClick takes the grid mode and the label edit its table. A node the tree refuses comes back
// null.
other::TreeNode frmAudit::addNode(const QString& parentKey, const QString& key, const QString& text, qint32 type)
{
    auto added = parentKey.isEmpty() ? m_nodes.Add({}, other::tvwLast, key, text, kClosed)
                                     : m_nodes.Add(parentKey, other::tvwChild, key, text, kClosed);
    if (!added.ok())
        return {};
    added.value().setTag(type);
    return added.value();
}

void frmAudit::showOpened(const other::TreeNode& node)
{
    // The node that showed the opened picture goes back to the closed one, found again by key:
    // it may have been removed since.
    if (m_openedKey.compare(node.Key(), Qt::CaseInsensitive) != 0 && !m_openedKey.isEmpty()) {
        auto before = m_nodes.Item(m_openedKey);
        if (before.ok())
            (void)before.value().setImage(kClosed);
    }
    (void)node.setImage(kOpened);
    // Only the key is remembered, not the node, so removing the opened node leaves no stale
    // reference behind.
    m_openedKey = node.Key();
}

// Moves the selection and the opened picture only. m_selecting keeps currentItemChanged from
// running NodeClick, so a caller that also wants the grids to follow calls NodeClick afterwards.
void frmAudit::selectNode(const other::TreeNode& node)
{
    if (node.isNull())
        return;
    m_selecting = true;
    // Selecting a node opens its parents so that it is visible.
    for (other::TreeNode up = node.Parent(); !up.isNull(); up = up.Parent())
        up.setExpanded(true);
    m_tree->setCurrentItem(node.item());
    m_selecting = false;
    showOpened(node);
}

// Rebuilds the tree with one query for the rules and one more per rule for its levels; auditors
// are not tree nodes. m_selectedKey is kept across the reload, so the node selected before is
// found again by key, and the root is taken if it is gone. The grids are not touched: that is left
// to the caller's NodeClick.
void frmAudit::LoadAuditTree()
{
    QFont font(AdminTexts::fontName());
    font.setPointSize(AdminTexts::isChinese() ? 9 : 8);
    m_tree->setFont(font);
    // Clearing changes the current item, which must not count as a click. The edited item and the
    // opened key go first, since the nodes they refer to are about to be freed.
    m_selecting = true;
    m_editedItem = nullptr;
    m_openedKey.clear();
    m_nodes.Clear();
    m_selecting = false;
    // Added before the query, so that after a failed read there is still a root to select.
    const other::TreeNode root = addNode({}, kRootKey, AdminTexts::text(3500), kRootNode);
    other::TreeNode chosen;
    Recordset rules;
    if (m_dataCenter.OpenRecordsetByString(rules, QStringLiteral("Select F_AUDITRULEID,F_ARNAME From TBLAUDITRULE")) < 0) {
        reportServerError();
    } else {
        const int ruleId = rules.fieldIndex(u"F_AUDITRULEID");
        const int ruleName = rules.fieldIndex(u"F_ARNAME");
        for (int r = 0; r < rules.recordCount(); ++r) {
            const QString key = rules.value(r, ruleId).displayText();
            const other::TreeNode rule = addNode(kRootKey, key, rules.value(r, ruleName).displayText(), kRuleNode);
            if (!rule.isNull() && key.compare(m_selectedKey, Qt::CaseInsensitive) == 0)
                chosen = rule;
            // The levels are read in F_SEQUENCENO order because deleting a level takes its place
            // among its siblings in the tree as its number.
            Recordset levels;
            if (m_dataCenter.OpenRecordsetByString(levels, QStringLiteral("Select F_ARNODEID,F_NODENAME From TBLARNODE "
                                                                         "Where F_PNODEID = ")
                                                               + quoted(key) + QStringLiteral(" Order By F_SEQUENCENO ASC"))
                < 0) {
                // The tree keeps the nodes added so far.
                reportServerError();
                break;
            }
            const int levelId = levels.fieldIndex(u"F_ARNODEID");
            const int levelName = levels.fieldIndex(u"F_NODENAME");
            for (int l = 0; l < levels.recordCount(); ++l) {
                const QString levelKey = levels.value(l, levelId).displayText();
                const other::TreeNode level =
                    addNode(key, levelKey, levels.value(l, levelName).displayText(), kLevelNode);
                if (!level.isNull() && levelKey.compare(m_selectedKey, Qt::CaseInsensitive) == 0)
                    chosen = level;
            }
        }
    }
    root.setExpanded(true);
    selectNode(chosen.isNull() ? root : chosen);
}

// The one place where a selection takes effect, reached from the mouse, the keyboard and the
// screen's own selections. Clicking the node that is already current runs the hooks again too, so
// it also serves to rebuild the grid.
void frmAudit::NodeClick(const other::TreeNode& node)
{
    if (node.isNull())
        return;
    {
        ui::UpdatesLock lock(this);
        if (node.item() != m_tree->currentItem())
            selectNode(node);
        else
            showOpened(node);
        // Key and mode are set before the hooks run: these receive only the screen and take the
        // selected node and the mode from it.
        m_selectedKey = node.Key();
        m_gridMode = node.Tag().toInt();
        if (m_hooks.ShowAuditGrid)
            m_hooks.ShowAuditGrid(*this);
        else
            m_gridAudit->setCaption(node.Text());
        // The lower grids belong to a level. They are laid out first and then queried; for the
        // root or a rule they are hidden.
        if (m_gridMode == kLevelNode) {
            ArrangeAuditGrids(false);
            if (m_hooks.QueryLowerGrids)
                m_hooks.QueryLowerGrids(*this);
        } else {
            ArrangeAuditGrids(true);
        }
    }
    // The flag is used up before the menu opens, so one right click gives one menu. This stands
    // outside the block above, whose end releases the updates lock, and the items are enabled for
    // the node just selected.
    if (m_rightButton) {
        m_rightButton = false;
        enablePopupItems(m_gridMode);
        if (m_popup)
            m_popup->popup(QCursor::pos());
    }
}

// Matches actions by object name and leaves others in the menu as they are. "Add child" stays
// enabled for every node: it adds a rule under the root, a level under a rule and an auditor row
// on a level.
void frmAudit::enablePopupItems(qint32 nodeType)
{
    if (!m_popup)
        return;
    const bool node = nodeType == kRuleNode || nodeType == kLevelNode;
    const std::pair<const char*, bool> items[] = {
        {"Mnu_AddAuditNode", node},
        {"Mnu_AddChildAuditNode", true},
        {"Mnu_DeleteAuditNode", node},
        {"Mnu_RenameAuditNode", node},
    };
    for (QAction* action : m_popup->actions())
        for (const auto& [name, enabled] : items)
            if (action->objectName() == QLatin1String(name))
                action->setEnabled(enabled);
}

// A press only notes the button and sets m_mouseDown, which silences currentItemChanged; the
// release then runs NodeClick once, for the node under the pointer. Without this a click that
// moves the selection would build the grids twice. While a label is being edited the release does
// not count as a click.
bool frmAudit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_rightButton = mouse->button() == Qt::RightButton;
            m_mouseDown = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_mouseDown = false;
            QTreeWidgetItem* item = m_tree->itemAt(mouse->position().toPoint());
            // The menu is shown for a click on a node only.
            if (item == nullptr)
                m_rightButton = false;
            if (item != nullptr && !editingLabel()) {
                // The press may have moved the selection; the release is the node's click.
                const bool handled = QWidget::eventFilter(watched, event);
                NodeClick(m_nodes.nodeOf(item));
                return handled;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- adding

void frmAudit::Mnu_AddAuditNode_Click()
{
    m_rightButton = false;
    const other::TreeNode node = selectedNode();
    if (node.isNull() || (m_gridMode != kRuleNode && m_gridMode != kLevelNode))
        return;
    const QString name = AdminTexts::text(m_gridMode == kRuleNode ? 4100 : 4101);
    // For a rule this is the root's key, which only places the new node in the tree; the rule's
    // row has no parent. For a level it is the rule's key and is stored as F_PNODEID.
    const QString parentKey = node.Parent().Key();
    QString newKey;
    // The key is tested as well because the call also answers 0, with no key, for a type it does
    // not store.
    if (TransactAuditRecordWhenPopMenuAddClick(m_gridMode, name, QString(), parentKey, newKey) != 0 || newKey.isEmpty())
        return;
    const other::TreeNode added = addNode(parentKey, newKey, name, m_gridMode);
    if (added.isNull())
        return;
    selectNode(added);
    NodeClick(added);
    // Comes last because BeforeLabelEdit judges the selected node, which must by now be the new
    // one.
    startLabelEdit(added);
}

void frmAudit::Mnu_AddChildAuditNode_Click()
{
    m_rightButton = false;
    const other::TreeNode node = selectedNode();
    if (node.isNull())
        return;
    // Auditors have no tree nodes, so on a level the new child is a row in the grid and the tree
    // stays unchanged.
    if (m_gridMode == kLevelNode) {
        if (m_hooks.NewAuditorRow)
            m_hooks.NewAuditorRow(*this);
        return;
    }
    if (m_gridMode != kRootNode && m_gridMode != kRuleNode)
        return;
    const QString name = AdminTexts::text(m_gridMode == kRootNode ? 4100 : 4101);
    // Relies on the node types following one another: on the root, mode 1, the new node is a rule
    // of type 2; on a rule, mode 2, it is a level of type 3.
    const qint32 type = m_gridMode + 1;
    QString newKey;
    if (TransactAuditRecordWhenPopMenuAddClick(type, name, QString(), node.Key(), newKey) != 0 || newKey.isEmpty())
        return;
    const other::TreeNode added = addNode(node.Key(), newKey, name, type);
    if (added.isNull())
        return;
    selectNode(added);
    NodeClick(added);
    startLabelEdit(added);
}

// Answers 0 when stored, or when the type is neither rule nor level, and 1 after the failure has
// been reported here. newKey is set only on success, so callers need not report anything
// themselves.
qint32 frmAudit::TransactAuditRecordWhenPopMenuAddClick(qint32 nodeType, const QString& name,
                                                        const QString& description, const QString& parentKey,
                                                        QString& newKey)
{
    const QString source = QStringLiteral("TransactAuditRecordWhenPopMenuAddClick:Add");
    if (nodeType == kRuleNode) {
        if (name.isEmpty()) {
            MdlProcess::ReportError(source, -1, AdminTexts::text(3800));
            return 1;
        }
        // The key is made before the insert, so the new node can be put in the tree without
        // reading the row back.
        auto key = m_dataCenter.NewGUID();
        if (!key.ok() || key.value().isEmpty())
            return reportServerError();
        if (m_dataCenter.Insert(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME, F_DESCRIPT"),
                                quoted(key.value()) + QStringLiteral(", ") + quoted(name) + QStringLiteral(", ")
                                    + quoted(description),
                                key.value())
            < 0)
            return reportServerError();
        newKey = key.value();
        return 0;
    }
    if (nodeType != kLevelNode)
        return 0;
    if (name.isEmpty()) {
        MdlProcess::ReportError(source, -1, AdminTexts::text(3802));
        return 1;
    }
    auto key = storeNewLevel(m_dataCenter, parentKey, name, description);
    if (!key.ok()) {
        // The error comes from the result and not from the session, whose last error may have
        // changed with the rollback inside storeNewLevel.
        MdlProcess::ReportError(key.error().source, qint32(key.error().number), key.error().description);
        return 1;
    }
    newKey = key.value();
    return 0;
}

Result<QString> storeNewLevel(AuditDataPort& dataCenter, const QString& ruleKey, const QString& name,
                              const QString& description, bool emptyAsNull, qint32* sequenceOut)
{
    // The numbers order the levels, so two levels of one rule must never share one: the highest
    // number is read and the level inserted in one transaction, which first writes the rule's row
    // (its name unchanged) so that a second administrator's addition waits for this one.
    const bool own = !dataCenter.InTransaction();
    const auto fail = [&dataCenter, own]() -> Result<QString> {
        // The error is fetched before the rollback, which is a server call of its own and could
        // replace it.
        const ErrorInfo error = dataCenter.errInfo();
        if (own && dataCenter.InTransaction())
            (void)dataCenter.RollbackTrans();
        return error;
    };
    if (own && dataCenter.BeginTrans() < 0)
        return fail();
    if (dataCenter.Update(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_ARNAME = F_ARNAME"), QString(),
                          QStringLiteral("F_AUDITRULEID = ") + quoted(ruleKey))
        < 0)
        return fail();
    Recordset highest;
    if (dataCenter.OpenRecordsetByString(highest, QStringLiteral("Select MAX( F_SEQUENCENO ) As MaxSequence From TBLARNODE "
                                                                 "Where F_PNODEID = ")
                                                      + quoted(ruleKey))
        < 0)
        return fail();
    // The new level goes last: with 3 as the highest number it gets 4. A rule without levels has
    // no maximum, the value falls back to 0 and the first level gets 1.
    qint32 sequence = 0;
    if (highest.recordCount() > 0)
        sequence = highest.value(0, 0).toLong().valueOr(0);
    auto key = dataCenter.NewGUID();
    if (!key.ok() || key.value().isEmpty())
        return fail();
    // The row's type is kLevelNodeType, the table's own value, and not kLevelNode, the tag used in
    // the tree. An empty description is stored as NULL only when emptyAsNull asks for it,
    // otherwise as an empty literal.
    if (dataCenter.Insert(QStringLiteral("TBLARNODE"),
                          QStringLiteral("F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO, F_DESCRIPT"),
                          quoted(key.value()) + QStringLiteral(", ") + quoted(ruleKey) + QStringLiteral(", ")
                              + QString::number(kLevelNodeType) + QStringLiteral(", ") + quoted(name)
                              + QStringLiteral(", ") + QString::number(sequence + 1) + QStringLiteral(", ")
                              + (emptyAsNull && description.isEmpty() ? QStringLiteral("NULL") : quoted(description)),
                          key.value())
        < 0)
        return fail();
    if (own && dataCenter.CommitTrans() < 0)
        return fail();
    // Set only on success; after a failure the caller's variable keeps its value. Within a
    // caller's transaction the number holds only once that caller commits.
    if (sequenceOut != nullptr)
        *sequenceOut = sequence + 1;
    return key.value();
}

// ---- renaming

void frmAudit::Mnu_RenameAuditNode_Click()
{
    startLabelEdit(selectedNode());
}

// Callers pass the selected node, since BeforeLabelEdit checks the selection and not this
// argument.
void frmAudit::startLabelEdit(const other::TreeNode& node)
{
    if (node.isNull())
        return;
    bool cancel = false;
    BeforeLabelEdit(cancel);
    if (cancel)
        return;
    // editItem opens no editor on an item without this flag. The tree's edit triggers stay off, so
    // the flag alone does not let a click or key start an edit.
    node.item()->setFlags(node.item()->flags() | Qt::ItemIsEditable);
    m_editedItem = node.item();
    m_tree->editItem(node.item());
    m_editing = true;
}

void frmAudit::BeforeLabelEdit(bool& cancel)
{
    const other::TreeNode node = selectedNode();
    if (!node.isNull() && node.Tag().toInt() == kRootNode) {
        MdlProcess::ReportError(QStringLiteral("Modify Audit Rule Name"), 0, AdminTexts::text(3801));
        cancel = true;
    }
}

// Stores the typed name in the row behind the node. With cancel set the label keeps its old text:
// for an empty name, a node that is neither rule nor level, or a failed update. The node's tag
// chooses the table and its key the row.
void frmAudit::AfterLabelEdit(bool& cancel, const QString& newString)
{
    // The edited node: a click that ended the edit may already have moved the selection.
    const other::TreeNode node = m_editedItem ? m_nodes.nodeOf(m_editedItem) : selectedNode();
    if (node.isNull())
        return;
    const qint32 type = node.Tag().toInt();
    QString table;
    QString set;
    QString condition;
    if (type == kRuleNode) {
        if (newString.isEmpty()) {
            cancel = true;
            MdlProcess::ReportError(QStringLiteral("Modify Audit Rule Name"), -1, AdminTexts::text(3800));
            return;
        }
        table = QStringLiteral("TBLAUDITRULE");
        set = QStringLiteral("F_ARNAME = ") + quoted(newString);
        condition = QStringLiteral("F_AUDITRULEID = ") + quoted(node.Key());
    } else if (type == kLevelNode) {
        if (newString.isEmpty()) {
            cancel = true;
            MdlProcess::ReportError(QStringLiteral("Modify Audit Rule Node Name"), -1, AdminTexts::text(3802));
            return;
        }
        table = QStringLiteral("TBLARNODE");
        set = QStringLiteral("F_NODENAME = ") + quoted(newString);
        condition = QStringLiteral("F_ARNODEID = ") + quoted(node.Key());
    } else {
        cancel = true;
        return;
    }
    if (m_dataCenter.Update(table, set, QString(), condition) < 0) {
        cancel = true;
        reportServerError();
        return;
    }
    cancel = false;
    m_gridAudit->setCaption(newString);
}

// ---- deleting

void frmAudit::Mnu_DeleteAuditNode_Click()
{
    m_rightButton = false;
    const other::TreeNode node = selectedNode();
    // The root is never deleted.
    if (node.isNull() || (m_gridMode != kRuleNode && m_gridMode != kLevelNode))
        return;
    const other::TreeNode parent = node.Parent();
    const QList<other::TreeNode> siblings = parent.Children();
    // The place counts from 0 while F_SEQUENCENO starts at 1, hence place + 1 below. It is taken
    // before the removal, together with the sibling list from which the next selection comes.
    const qint32 place = qint32(siblings.indexOf(node));
    if (TransactAuditRecordWhenPopMenuDeleteClick(m_gridMode, node.Key(), parent.Key(), place + 1) != 0)
        return;
    // The following sibling is selected, else the one before, else the parent. Of three levels,
    // deleting the second selects the third, deleting the third selects the second, and deleting
    // an only level selects its rule.
    other::TreeNode next = parent;
    if (place + 1 < siblings.size())
        next = siblings.at(place + 1);
    else if (place > 0)
        next = siblings.at(place - 1);
    // Removing the current item makes the tree choose another by itself; the flag keeps that
    // passing choice from running NodeClick before the intended node is selected.
    m_selecting = true;
    m_editedItem = nullptr;
    (void)m_nodes.Remove(node.Key());
    m_selecting = false;
    selectNode(next);
    NodeClick(next);
}

// Answers 0 when deleted or when the arguments name no rule or level, 1 after a reported server
// error, and 2 when the node is still referenced and was left alone. The caller removes the tree
// node only on 0. The position counts from 1 and matters for a level only.
qint32 frmAudit::TransactAuditRecordWhenPopMenuDeleteClick(qint32 nodeType, const QString& key,
                                                           const QString& parentKey, qint32 position)
{
    const bool rule = nodeType == kRuleNode && !key.isEmpty();
    const bool level = nodeType == kLevelNode && !key.isEmpty() && !parentKey.isEmpty() && position >= 1;
    if (!rule && !level)
        return 0;
    const qint32 referenced = m_dataCenter.RecordReferenced(rule ? QStringLiteral("TBLAUDITRULE") : QStringLiteral("TBLARNODE"), key);
    if (referenced < 0)
        return reportServerError();
    if (referenced != 0) {
        MdlProcess::ReportError(AdminTexts::text(2), 0, AdminTexts::text(rule ? 6002 : 6003));
        return 2;
    }
    const auto fail = [this]() {
        // Reported before the rollback, so that the message shows the error that stopped the
        // deletion. A failed BeginTrans leaves no transaction, hence the test.
        const qint32 answer = reportServerError();
        if (m_dataCenter.InTransaction())
            (void)m_dataCenter.RollbackTrans();
        return answer;
    };
    // The rows under a node, each deleted.
    const auto deleteChildren = [this](const QString& parent) {
        // Goes one step down only, which is enough for a level, whose children are its auditor
        // rows. It answers false without reporting, leaving that and the rollback to fail.
        Recordset rows;
        if (m_dataCenter.OpenRecordsetByString(rows, QStringLiteral("Select F_ARNODEID From TBLARNODE Where F_PNODEID = ")
                                                         + quoted(parent))
            < 0)
            return false;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (m_dataCenter.Delete(QStringLiteral("TBLARNODE"),
                                    QStringLiteral("F_ARNODEID = ") + quoted(rows.value(r, 0).displayText()))
                < 0)
                return false;
        return true;
    };
    if (m_dataCenter.BeginTrans() < 0)
        return fail();
    if (rule) {
        // Works from the bottom up: each level's auditors, the level itself and at last the rule,
        // so no row is left pointing at a deleted parent. The single transaction makes a failure
        // halfway undo it all.
        Recordset levels;
        if (m_dataCenter.OpenRecordsetByString(levels, QStringLiteral("Select F_ARNODEID From TBLARNODE Where F_PNODEID = ")
                                                           + quoted(key))
            < 0)
            return fail();
        for (int l = 0; l < levels.recordCount(); ++l) {
            const QString levelKey = levels.value(l, 0).displayText();
            if (!deleteChildren(levelKey))
                return fail();
            if (m_dataCenter.Delete(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID = ") + quoted(levelKey)) < 0)
                return fail();
        }
        if (m_dataCenter.Delete(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID = ") + quoted(key)) < 0)
            return fail();
    } else {
        if (!deleteChildren(key))
            return fail();
        if (m_dataCenter.Delete(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID = ") + quoted(key)) < 0)
            return fail();
        // Closes the gap in the same transaction. With levels 1 to 4 and position 2 deleted, 3
        // becomes 2 and 4 becomes 3, so the numbers keep matching the places in the tree that the
        // next deletion counts on.
        if (m_dataCenter.Update(QStringLiteral("TBLARNODE"), QStringLiteral("F_SEQUENCENO = F_SEQUENCENO -1"), QString(),
                                QStringLiteral("F_PNODEID = ") + quoted(parentKey) + QStringLiteral(" And F_SEQUENCENO > ")
                                    + QString::number(position))
            < 0)
            return fail();
    }
    if (m_dataCenter.CommitTrans() < 0)
        return fail();
    return 0;
}

// Changes the tree alone and makes no database call of its own; the row's deletion is the caller's
// matter. An unknown key changes nothing.
void frmAudit::removeNodeAndSelectNeighbour(const QString& key)
{
    auto found = m_nodes.Item(key);
    if (!found.ok() || found.value().isNull())
        return;
    const other::TreeNode node = found.value();
    const other::TreeNode parent = node.Parent();
    other::TreeNode next = parent;
    if (!parent.isNull()) {
        const QList<other::TreeNode> siblings = parent.Children();
        const qsizetype place = siblings.indexOf(node);
        if (place + 1 < siblings.size())
            next = siblings.at(place + 1);
        else if (place > 0)
            next = siblings.at(place - 1);
    }
    m_selecting = true;
    if (m_editedItem == node.item())
        m_editedItem = nullptr;
    // The neighbour becomes current before the removal, so the tree does not have to choose a
    // replacement for a removed current item.
    if (!next.isNull())
        selectNode(next);
    (void)m_nodes.Remove(key);
    m_selecting = false;
    if (!next.isNull())
        NodeClick(next);
}

// ---- layout and closing

void frmAudit::ArrangeAuditGrids(bool upperOnly)
{
    // One pixel is the unit; b is two of them.
    constexpr int b = 2;
    const int W = width();
    const int H = height();
    // At 50 pixels or less either way nothing is moved, shown or hidden; the arrangement is made
    // up by the next resize to a usable size.
    if (W <= 50 || H <= 50)
        return;
    ui::UpdatesLock lock(this);
    if (upperOnly) {
        m_gridRecType->hide();
        m_gridAuditAssignUsers->hide();
    }
    // The 15 pixels are the three gaps of 5. At 815 by 615 the frame is 200 wide, the upper grid
    // starts at 210 and is 600 wide, and with the lower grids shown it is 300 high; these start at
    // 310 and are 298 wide, the second one at 513.
    const int frameWidth = (W - 15) / 4;
    m_shape->setGeometry(5, 5, frameWidth, H - 10);
    m_tree->setGeometry(b + 5, b + 5, frameWidth - 2 * b, H - 10 - 2 * b);
    const int right = 5 + frameWidth + 5;
    m_gridAudit->setGeometry(right, 5, (W - 15) * 3 / 4, upperOnly ? H - 10 : (H - 15) / 2);
    if (!upperOnly) {
        const int top = 5 + m_gridAudit->height() + 5;
        const int lowerWidth = (W - 20) * 3 / 8;
        m_gridRecType->setGeometry(right, top, lowerWidth, (H - 15) / 2);
        m_gridAuditAssignUsers->setGeometry(right + lowerWidth + 5, top, lowerWidth, (H - 15) / 2);
        m_gridRecType->show();
        m_gridAuditAssignUsers->show();
    }
    // The tree is a sibling lying inside the frame, not its child, so the frame must stay at the
    // bottom or its white field would cover the tree.
    m_shape->lower();
}

void frmAudit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeAuditGrids(m_gridMode != kLevelNode);
}

// Save answers true when the grid could not be left. The grids are saved from the upper to the
// lower ones, and the first refusal stops the rest, so the answer -1 can follow grids that were
// already saved.
qint32 frmAudit::SaveAuditGrids()
{
    if (m_gridAudit->Save())
        return -1;
    if (m_gridRecType->Save())
        return -1;
    if (m_gridAuditAssignUsers->Save())
        return -1;
    return 0;
}

void frmAudit::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveAuditGrids() != 0;
    // Written on both outcomes, so a refusal from an earlier attempt does not linger once the
    // screen does close.
    m_navigation.g_UnloadCancelled = refused;
    if (refused) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// Forgets the selection and the saved keys, so a later LoadAuditTree would select the root. With
// the mode at 0 a resize lays out the upper grid only.
void frmAudit::Form_Unload()
{
    m_gridMode = 0;
    m_selectedKey.clear();
    m_LastSavedKey.clear();
    m_CurrentRuleID.clear();
    m_CurrentRecType = 0;
}

} // namespace qv::manager::audit
