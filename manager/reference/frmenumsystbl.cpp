// The tree is a plain tree view filled through the keyed node API; the frame around it is painted by
// the screen, its border in the focus colour while the tree holds the focus. A node switch and the
// close first save the grid's pending row: when that fails the error has been shown, the grid keeps
// the focus and the row, and the tree goes back to the node whose rows are shown.
#include "frmenumsystbl.h"
#include "gridfonts.h"

#include "admintexts.h"
#include "clsenumsystbl.h"
#include "enumstatements.h"
#include "frmglobalmain.h"
#include "globalproperty.h"
#include "navigationstate.h"
#include "referenceport.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "grid.h"
#include "olecolor.h"
#include "treenodes.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace qv::manager {

namespace {

// Runs the reference tables screen: a node tree in a painted frame beside an editable grid, both
// over one ClsEnumSysTbl that holds the rows. A newly selected node goes through
// currentNodeChanged, which saves the pending row, to ShowNodeTable, which applies the rights, has
// the controller define the columns and attaches the data source to the grid again. The grid calls
// back through Button, GridStatusChange and ExitFocus. m_currentNode is the node whose rows are
// shown; m_switching marks a selection being put back, and m_leaveRefused a save that ExitFocus
// has already seen refused.
constexpr quint32 kFocusBorder = 0xCC6633; // RGB(51, 102, 204)
constexpr int kFrameBorderPixels = 2;
constexpr int kUserCommandsWidth = 840;
const QString kPicClosed = QStringLiteral("picClosed");
const QString kPicOpened = QStringLiteral("picOpened");

frmEnumSysTbl::ListPopup& listPopup()
{
    // One popup serves all instances of the screen. It is returned by reference so that
    // registerScreen and setListPopup can replace it, and it stays empty until one of them does.
    static frmEnumSysTbl::ListPopup popup;
    return popup;
}

// A folder, closed or opened, 16 x 16.
QIcon folderPicture(bool opened)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xB0, 0x80, 0x20);
    p.setPen(ink.darker(130));
    p.setBrush(QColor(0xF0, 0xC8, 0x50));
    p.drawRect(1, 3, 6, 2);
    p.drawRect(1, 4, 13, 10);
    if (opened) {
        p.setBrush(QColor(0xFF, 0xE0, 0x80));
        const QPointF front[] = {{3, 7}, {15, 7}, {13, 14}, {1, 14}};
        p.drawPolygon(front, 4);
    }
    return QIcon(pixmap);
}

} // namespace

void frmEnumSysTbl::registerScreen()
{
    ScreenFactories::add(QStringLiteral("frmEnumSysTbl"), [](const ScreenContext& context) -> QWidget* {
        // Without a data centre there is nothing to read from, so the factory answers null instead
        // of a screen.
        if (!context.session.g_DataCenter)
            return nullptr;
        // The grey list reads its rows over the same session.
        GlobalProperty::installPopups(context.session.g_DataCenter.get());
        // Filled only while empty, so a popup given earlier through setListPopup is kept.
        if (!listPopup())
            listPopup() = [](QWidget* owner, const QRect& rect, datasource::ClsRecordset* source, const QString& field,
                             const Variant& value, const QString& list, const QString& column) -> qint32 {
                // The anchor takes edges, so the right one is left plus width: left 10 and width
                // 100 give 110, where QRect::right() would give 109.
                const screens::PopRect anchor{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
                return GlobalProperty::ShowPopListTextGray(owner, anchor, source, field, value, list, column);
            };
        std::shared_ptr<ReferenceDataPort> port = referencePortOver(*context.session.g_DataCenter);
        // The command callback keeps this plain pointer and uses it at each status change of the
        // grid, so the main window must outlive the screen.
        frmGlobalMain* main = &context.main;
        return new frmEnumSysTbl(port, context.session.g_MyInfo, context.enumTables, context.navigation, main,
                                 [main](grid::Grid* grid) { main->UpdateCommandState(grid); }, context.clientArea);
    });
}

void frmEnumSysTbl::setListPopup(ListPopup popup)
{
    listPopup() = std::move(popup);
}

// The controller is built on *m_data and keeps the reference. Members are initialised in the order
// of their declaration, not of this list, so m_data must stay declared before m_controller; it is
// then also destroyed after it.
frmEnumSysTbl::frmEnumSysTbl(std::shared_ptr<ReferenceDataPort> data, std::shared_ptr<RightsPort> rights,
                             const EnumTableCache& cache, NavigationState& navigation, QWidget* popupOwner,
                             std::function<void(grid::Grid*)> commandState, QWidget* parent)
    : QWidget(parent),
      m_data(std::move(data)),
      m_controller(std::make_unique<ClsEnumSysTbl>(*m_data, std::move(rights), cache)),
      m_cache(cache),
      m_navigation(navigation),
      m_popupOwner(popupOwner),
      m_commandState(std::move(commandState)),
      m_frameColor(ui::syscolor::ActiveBorder)
{
    setObjectName(QStringLiteral("frmEnumSysTbl"));
    setWindowTitle(AdminTexts::text(700));
    // A plain child widget does not paint its palette's Window colour unless this is set; the
    // white ground shows in the gaps between tree and grid.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeViewEnum"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setRootIsDecorated(true);
    // The tree's focus events reach eventFilter this way, which recolours the frame painted around
    // it.
    m_tree->installEventFilter(this);
    // The images come before the nodes, which take a pointer to them, and both pictures are added
    // before LoadEnumTree names them by key.
    m_images = std::make_unique<other::TreeListImages>();
    (void)m_images->Add(kPicClosed, folderPicture(false));
    (void)m_images->Add(kPicOpened, folderPicture(true));
    m_nodes = std::make_unique<other::TreeNodes>(m_tree, m_images.get());

    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridSysTbl"));
    m_grid->setStyle(1);
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kUserCommandsWidth);
    m_grid->addListener(this);

    // The tree is filled and its first node selected before the signal is connected, so the first
    // node is shown by the direct ShowNodeTable call below and not by currentNodeChanged.
    LoadEnumTree();
    InitGridFont();
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) { currentNodeChanged(now, before); });
    m_currentNode = m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr;
    ShowNodeTable(m_currentNode);
    m_navigation.g_CurrentUserID = 0;
    m_navigation.g_CurrentRoleMask = 0;
    if (parent != nullptr) {
        ui::UpdatesLock lock(this);
        // The width is held at zero or more: a parent 4 pixels wide gives 0, not -2.
        setGeometry(0, 0, qMax(0, parent->width() - 6), parent->height());
    }
}

frmEnumSysTbl::~frmEnumSysTbl()
{
    // The grid is a child widget, deleted by the QWidget destructor after this class's members are
    // gone. It must let go of the listener and of the controller's data source here, or it would
    // still point at both while it is being destroyed.
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
}

void frmEnumSysTbl::LoadEnumTree()
{
    const bool chinese = AdminTexts::isChinese();
    m_tree->setFont(ui::mapFont(AdminTexts::fontName(), chinese ? 9 : 8));
    m_nodes->Clear();
    (void)m_nodes->Add({}, other::tvwLast, ClsEnumSysTbl::kEnumRoot, AdminTexts::text(149), kPicClosed);
    // Entries count from 1 because ShowNodeTable uses 0 for a node without a table. The number
    // travels in the node's tag; the roots and the prefixes get none.
    for (qint32 entry = 1; entry <= m_cache.g_EnumTableCount(); ++entry) {
        const TEnumTableInfo& table = m_cache.g_EnumTableInfo(entry);
        const Result<other::TreeNode> node =
            m_nodes->Add(ClsEnumSysTbl::kEnumRoot, other::tvwChild, table.TblName, table.EntityName, kPicClosed);
        // A table whose node could not be added is left out, and the loop goes on with the next
        // entry.
        if (node.ok())
            node.value().setTag(entry);
    }
    (void)m_nodes->Add(ClsEnumSysTbl::kEnumRoot, other::tvwNext, ClsEnumSysTbl::kOtherRoot, AdminTexts::text(148),
                       kPicClosed);
    (void)m_nodes->Add(ClsEnumSysTbl::kOtherRoot, other::tvwChild, ClsEnumSysTbl::kPrefixNode, AdminTexts::text(150),
                       kPicClosed);
    if (const Result<other::TreeNode> root = m_nodes->Item(ClsEnumSysTbl::kEnumRoot); root.ok()) {
        root.value().setExpanded(true);
        (void)root.value().setImage(kPicOpened);
        // Blocks currentItemChanged for this selection, since showing the first node is left to
        // the caller, which also sets m_currentNode.
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(root.value().item());
    }
}

// Chinese text is one size larger: 11 against 10 for the caption, 9 against 8 elsewhere. The tree
// uses the same 9 and 8 in LoadEnumTree.
void frmEnumSysTbl::InitGridFont()
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    m_grid->setCaptionFont(ui::mapFont(font, chinese ? 11 : 10));
    m_grid->setFontName(font);
    m_grid->setFontSize(chinese ? 9 : 8);
    m_grid->setPopFormFontName(font);
    m_grid->setPopFormFontSize(chinese ? 9 : 8);
    m_grid->setUserCommandsFontName(font);
    m_grid->setUserCommandsFontSize(chinese ? 9 : 8);
}

// Replaces the grid's columns and rows by those of the node. It does not ask for the pending row
// to be saved, so a caller must do that first, as currentNodeChanged does.
void frmEnumSysTbl::ShowNodeTable(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    const other::TreeNode node = m_nodes->nodeOf(item);
    const QString key = node.Key();
    const ClsEnumSysTbl::Rights rights = m_controller->rightsOf(key);
    m_grid->setEditAddNew(rights.addNew);
    m_grid->setEditDelete(rights.remove);
    m_grid->setEditModify(rights.modify);
    m_grid->setEditCopy(false);
    m_grid->setEnableSortOrder(false);

    // The grid lets go of the data source before its rows go.
    m_grid->setGridRecordset(nullptr);
    (void)m_grid->CloseGrid();
    // A node without a tag gives entry 0, which prepareNode expects for the roots and the
    // prefixes.
    const qint32 entry = node.Tag().isValid() ? node.Tag().toInt() : 0;
    const QList<ClsEnumSysTbl::Column> columns = m_controller->prepareNode(key, entry);
    for (const ClsEnumSysTbl::Column& column : columns) {
        // A title that cannot be added is skipped; the other columns still appear.
        if (const auto title = m_grid->GridTitles().Add(column.name)) {
            title->DisplayName = column.caption;
            title->Width = column.width;
            title->DisplayCommand = column.button;
            title->CommandDisplayMode = 0;
        }
    }
    m_grid->setCaption(node.Text());
    datasource::ClsRecordset& source = m_controller->rsSaleSysTbl();
    // The order matters: titles can be widened as soon as they exist, but values only after
    // InitDataSource has read the rows. InitDisplay comes last, when the widths are final.
    widenCutTitles(*m_grid);
    m_grid->setGridRecordset(&source);
    (void)source.InitDataSource();
    widenCutValues(*m_grid, source);
    m_grid->InitDisplay();
}

// True means the save was refused and the row is still pending, not that it succeeded; callers
// take true as the sign to stay where they are.
bool frmEnumSysTbl::SaveGrid()
{
    return m_grid->Save();
}

bool frmEnumSysTbl::NodeClick(const QString& key)
{
    const Result<other::TreeNode> node = m_nodes->Item(key);
    if (!node.ok())
        return false;
    // The selection signal runs currentNodeChanged before this call returns, so the comparison
    // below tells whether the switch held. After a refused save m_currentNode is still the old
    // node and the answer is false; a key already current answers true without a save.
    m_tree->setCurrentItem(node.value().item());
    return m_currentNode == node.value().item();
}

void frmEnumSysTbl::currentNodeChanged(QTreeWidgetItem* now, QTreeWidgetItem* before)
{
    if (m_switching || now == nullptr || now == m_currentNode)
        return;
    // A grid that just refused to let the focus go has shown why; it is not asked twice.
    const bool refused = m_leaveRefused || SaveGrid();
    // The refusal counts for one switch only; the next attempt saves again, as the user may have
    // corrected the row by then.
    m_leaveRefused = false;
    if (refused) {
        // Runs twice, now and from the event queue. It reads m_currentNode at the time it runs,
        // and the queued call is dropped if the screen is destroyed first.
        const auto stay = [this] {
            m_switching = true;
            m_tree->setCurrentItem(m_currentNode);
            m_switching = false;
            m_grid->setFocus();
        };
        stay();
        // A mouse press selects the clicked node after this handler: the node is put back once more
        // when the press is done.
        QMetaObject::invokeMethod(this, stay, Qt::QueuedConnection);
        return;
    }
    Q_UNUSED(before);
    // The old node gets its closed picture before m_currentNode moves on, as nothing else here
    // remembers which node was open.
    if (m_currentNode != nullptr)
        (void)m_nodes->nodeOf(m_currentNode).setImage(kPicClosed);
    m_currentNode = now;
    (void)m_nodes->nodeOf(now).setImage(kPicOpened);
    m_grid->setCaption(m_nodes->nodeOf(now).Text());
    ShowNodeTable(now);
}

void frmEnumSysTbl::Button(const QString& FieldName, controls::Rect& Rect)
{
    QString list;
    QString column;
    // Only the two help columns of the expense types have a list. The texts they show are names,
    // so the list is read by name and the column tells the popup which field of it to offer.
    if (FieldName.compare(QLatin1String("F_HELPCOL1"), Qt::CaseInsensitive) == 0) {
        list = enumsql::reportTypeList();
        column = QStringLiteral("F_EPIRPTTYPE");
    } else if (FieldName.compare(QLatin1String("F_HELPCOL2"), Qt::CaseInsensitive) == 0) {
        list = enumsql::statisticTypeList();
        column = QStringLiteral("F_EPISTTYPE");
    } else {
        return;
    }
    if (!listPopup())
        return;
    datasource::ClsRecordset& source = m_controller->rsSaleSysTbl();
    const datasource::ClsFields* field = source.Item(FieldName);
    // A field the data source does not hold gives an empty Variant as the popup's starting value.
    const Variant value = field ? field->GetValue(0) : Variant();
    // Edges become a width and a height here, and the popup set by registerScreen adds them up
    // again: Left 10 and Right 110 give width 100, then 110 once more.
    const QRect rect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    (void)listPopup()(m_popupOwner, rect, &source, FieldName, value, list, column);
}

void frmEnumSysTbl::GridStatusChange()
{
    // The callback may be empty, in which case a status change has no effect outside the grid.
    if (m_commandState)
        m_commandState(m_grid);
}

void frmEnumSysTbl::ExitFocus(bool& Cancel)
{
    // Remembered because a click in the tree first takes the focus from the grid and then changes
    // the node: currentNodeChanged reads the flag instead of saving and reporting a second time. A
    // later successful exit clears it.
    m_leaveRefused = SaveGrid();
    // Cancel is only ever raised; otherwise it keeps the value the grid passed in.
    if (m_leaveRefused)
        Cancel = true;
}

void frmEnumSysTbl::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveGrid();
    // Written on both outcomes, so a refusal from an earlier close does not linger when this one
    // goes through.
    m_navigation.g_UnloadCancelled = refused;
    if (refused) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmEnumSysTbl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree) {
        if (event->type() == QEvent::FocusIn)
            setFrameFocus(true);
        else if (event->type() == QEvent::FocusOut)
            setFrameFocus(false);
    }
    // The event is only observed: the base class's answer lets the tree handle its focus change as
    // usual.
    return QWidget::eventFilter(watched, event);
}

void frmEnumSysTbl::setFrameFocus(bool focused)
{
    m_frameColor = focused ? kFocusBorder : ui::syscolor::ActiveBorder;
    // Only the frame is repainted, with a margin of one pixel on each side.
    update(m_frame.adjusted(-1, -1, 1, 1));
}

// Works in twips, px and py being the twips of one pixel. The width less three gaps of 5 pixels is
// split one to two between frame and grid. With w = 15000, h = 9000 and 15 twips a pixel, the
// frame is 4925 wide from 75, the tree 4865 wide from 105, and the grid 9850 wide from 5075; it
// ends at 14925, one gap before the edge.
frmEnumSysTbl::Layout frmEnumSysTbl::layoutOf(int w, int h, int px, int py)
{
    Layout layout;
    // An area of 50 pixels or less in either direction, 750 twips at 15 a pixel, gives null
    // rectangles, as the subtractions below could otherwise go negative.
    if (px <= 0 || py <= 0 || w <= 50 * px || h <= 50 * py)
        return layout;
    const int frameWidth = (w - 15 * px) / 3;
    layout.frame = QRect(5 * px, 5 * py, frameWidth, h - 10 * py);
    const int m = 2 * px;
    layout.tree = QRect(m + 5 * px, m + 5 * py, frameWidth - 2 * m, h - 10 * py - 2 * m);
    layout.grid = QRect(layout.frame.left() + 5 * px + frameWidth, layout.frame.top(), (w - 15 * px) * 2 / 3, h - 10 * py);
    return layout;
}

void frmEnumSysTbl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmEnumSysTbl::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int px = scale.twipsPerPixelX();
    const int py = scale.twipsPerPixelY();
    const Layout layout = layoutOf(width() * px, height() * py, px, py);
    // Too small for a layout: frame, tree and grid keep their last geometry.
    if (layout.frame.isNull())
        return;
    // Whole-number division drops fractions of a pixel: a frame 4925 twips wide becomes 328 pixels
    // at 15 twips each.
    const auto pixels = [px, py](const QRect& twips) {
        return QRect(twips.left() / px, twips.top() / py, twips.width() / px, twips.height() / py);
    };
    ui::UpdatesLock lock(this);
    m_frame = pixels(layout.frame);
    m_tree->setGeometry(pixels(layout.tree));
    m_grid->setGeometry(pixels(layout.grid));
    // The whole widget is repainted because the border at its old place has to go as well.
    update();
}

void frmEnumSysTbl::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Until a first layout has succeeded there is no frame to paint.
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    // The colour is either a system colour value or a number with red in its low byte: 0xCC6633
    // has red 0x33 = 51 and blue 0xCC = 204. It must go through oleToColor, as QColor would read
    // red and blue the other way round.
    const QColor border = ui::oleToColor(m_frameColor, palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(border);
    painter.drawRect(m_frame);
    painter.setBrush(Qt::white);
    // The border is what remains of the first rectangle around this white one. Its 2 pixels match
    // the inset of the tree in layoutOf, so the two must change together, or the tree would cover
    // the border or leave a white gap.
    painter.drawRect(m_frame.adjusted(kFrameBorderPixels, kFrameBorderPixels, -kFrameBorderPixels, -kFrameBorderPixels));
}

} // namespace qv::manager
