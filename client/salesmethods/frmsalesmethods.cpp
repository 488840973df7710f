// The layout keeps the designed proportions: a quarter of the width for the tree, three quarters for
// the grids, the methods grid a third of the height and the stages grid two thirds, with 5-pixel
// margins. The node pictures are drawn here (company, team and user, plain and selected).
#include "frmsalesmethods.h"

#include "clssalesmethods.h"
#include "clssalesstages.h"
#include "salesmethodstexts.h"
#include "salesmembers.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "tree.h"
#include "treecontent.h"
#include "twipsscale.h"

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QTreeWidget>

namespace qv::salesmethods {

using datasource::ClsRecordset;

namespace {

// The same text registers and removes the screen, goes to the base class and stands as the window
// title, so a change here alters all of these.
const QString kFormName = QStringLiteral("FrmSalesMethods");
// Start of each node key; the member's index follows it. fillTree builds node and parent keys with
// it and memberIndexOf takes it off again, so both must use the same text.
const QString kNodeKey = QStringLiteral("Member");
constexpr qint32 kEntity = 8; // sales methods
constexpr qint32 kScope = 5;

// One 16 x 16 picture of a member kind; the selected one on a highlighted ground.
QIcon memberPicture(qint32 mode, bool selected)
{
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined content, so the plain picture needs the transparent fill as
    // much as the selected one needs its colour.
    pixmap.fill(selected ? QColor(0xFF, 0xE0, 0x80) : Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = mode == CompanyMember ? QColor(0x20, 0x50, 0xA0)
        : mode == TeamMember                 ? QColor(0x20, 0x80, 0x40)
                                             : QColor(0x90, 0x50, 0x20);
    p.setPen(ink.darker());
    p.setBrush(ink);
    if (mode == CompanyMember) {
        p.drawRect(3, 3, 10, 12);
        p.setBrush(Qt::white);
        for (int y = 5; y < 13; y += 3) {
            p.drawRect(5, y, 2, 2);
            p.drawRect(9, y, 2, 2);
        }
    } else {
        // The body starts one pixel below the head and its height is 13 - size, so it ends at 3 +
        // size + 13 - size = 16, the lower edge, for either head size. It is two pixels wider than
        // the head on both sides, which makes the two team figures overlap slightly.
        const auto person = [&p](int x, int size) {
            p.drawEllipse(x, 2, size, size);
            p.drawRoundedRect(x - 2, 3 + size, size + 4, 13 - size, 2, 2);
        };
        if (mode == TeamMember) {
            person(2, 5);
            person(9, 5);
        } else {
            person(5, 6);
        }
    }
    return QIcon(pixmap);
}

// A grid's whole record is saved before the focus leaves it; with a pop-up open it may not leave.
bool refuseLeaving(grid::Grid& grid)
{
    // The result becomes Cancel in ExitFocus, so true keeps the focus in the grid. With a pop-up
    // open the test ends there and no save is tried; otherwise a non-zero result of Save holds the
    // focus.
    return !screens::MdlProcessForm::PopFrms().isEmpty() || grid.Save();
}

} // namespace

// The events of one grid, with the controller that handles its field buttons.
class FrmSalesMethods::GridEvents : public grid::GridListener {
public:
    // The grid is taken as a reference to the form's own pointer member, not as a copy of the
    // pointer, so the form must outlive the listener. The button function is the only thing that
    // differs between the two grids.
    GridEvents(FrmSalesMethods& form, grid::Grid*& grid, std::function<void(const QString&, controls::Rect&)> button)
        : m_form(form), m_grid(grid), m_button(std::move(button))
    {}
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_button(FieldName, Rect); }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_grid); }
    void ExitFocus(bool& Cancel) override { Cancel = refuseLeaving(*m_grid); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_grid); }

private:
    FrmSalesMethods& m_form;
    grid::Grid*& m_grid;
    std::function<void(const QString&, controls::Rect&)> m_button;
};

void FrmSalesMethods::registerScreen(ClsSalesMethods* methods, ClsSalesStages* stages)
{
    if (!methods || !stages) {
        screens::ScreenRegistry::instance().remove(kFormName);
        return;
    }
    // The factory keeps both plain pointers and uses them at each creation of the screen, so the
    // controllers must live as long as the registration. Call registerScreen with a null before
    // they are destroyed.
    screens::ScreenRegistry::instance().add(
        kFormName, [methods, stages] { return std::make_unique<FrmSalesMethods>(methods, stages); });
}

FrmSalesMethods::FrmSalesMethods(ClsSalesMethods* methods, ClsSalesStages* stages, QWidget* parent)
    : screens::ChildForm(kFormName, parent), m_methods(methods), m_stages(stages)
{
    setWindowTitle(kFormName);
    // Designed at 10140 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_tree = new other::Tree(this);
    m_tree->setObjectName(QStringLiteral("Tree1"));
    m_tree->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    m_tree->setIndentation(500.0315F);
    m_treeContent = std::make_unique<other::TreeContent>(*m_tree);
    // The loop runs over the addresses of the two members, so the assignment inside it sets
    // m_methodsGrid and m_stagesGrid themselves. The listeners and content controls below need
    // both grids to exist.
    for (grid::Grid** g : {&m_methodsGrid, &m_stagesGrid}) {
        *g = new grid::Grid(this);
        (*g)->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
        (*g)->setEnableSum(false);
        (*g)->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        (*g)->setFontSize(8.25F);
        (*g)->setUserCommandsFontSize(8.25F);
        (*g)->setUserCommandsWidth(1200);
    }
    m_methodsGrid->setObjectName(QStringLiteral("Grid1"));
    m_stagesGrid->setObjectName(QStringLiteral("Grid2"));
    m_methodsEvents = std::make_unique<GridEvents>(*this, m_methodsGrid, [this](const QString& f, controls::Rect& r) {
        if (m_methods)
            m_methods->ButtonEvents(f, r, screens::MdlProcessForm::mainWindow());
    });
    m_stagesEvents = std::make_unique<GridEvents>(*this, m_stagesGrid, [this](const QString& f, controls::Rect& r) {
        if (m_stages)
            m_stages->ButtonEvents(f, r, screens::MdlProcessForm::mainWindow());
    });
    m_methodsGrid->addListener(m_methodsEvents.get());
    m_stagesGrid->addListener(m_stagesEvents.get());
    connect(m_tree, &other::Tree::TreeClick, this, [this](other::TreeNode node) { treeClicked(node); });
    // The pictures follow the view's current item however it changes, by mouse, keyboard or code.
    // The member is handed to the stage controller only from TreeClick above.
    if (QTreeWidget* view = m_tree->TreeView())
        connect(view, &QTreeWidget::currentItemChanged, this, [this] { showSelectedPictures(); });
    connect(m_tree, &other::Tree::TreeStatusChange, this,
            [this] { records::recordscreens::refreshCommands(*this, m_tree); });
    // The methods grid saves before the stages grid.
    addContentControl(QStringLiteral("Grid1"), m_methodsGrid, m_methodsGrid);
    addContentControl(QStringLiteral("Grid2"), m_stagesGrid, m_stagesGrid);
    addContentControl(QStringLiteral("Tree1"), m_tree, m_treeContent.get());
    layoutControls();
}

FrmSalesMethods::~FrmSalesMethods()
{
    // The grids are child widgets, deleted by the base class after this class's own members are
    // gone. Without these steps they would still hold pointers to deleted listeners and to data
    // sources they do not own.
    unbindData();
    m_methodsGrid->removeListener(m_methodsEvents.get());
    m_stagesGrid->removeListener(m_stagesEvents.get());
}

std::optional<FrmSalesMethods::Layout> FrmSalesMethods::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    // Both directions give up 15 pixels to margins: outer edge, gap, outer edge. At 15 twips per
    // pixel a window of 10140 x 7005 gives a tree 2478.75 wide from 75, and grids 7436.25 wide
    // from 2628.75, ending at 10065, which is 75 short of the edge. The methods grid is 2260 high
    // from 75, the stages grid 4520 high from 2410, ending at 6930.
    Layout l;
    l.tree = QRectF(5 * x, 5 * y, (w - 15 * x) / 4, h - 10 * y);
    l.methods = QRectF(l.tree.left() + l.tree.width() + 5 * x, 5 * y, (w - 15 * x) * 3 / 4, (h - 15 * y) / 3);
    l.stages = QRectF(l.methods.left(), l.methods.top() + l.methods.height() + 5 * y, (w - 15 * x) * 3 / 4,
                      (h - 15 * y) * 2 / 3);
    return l;
}

void FrmSalesMethods::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    const auto l = layoutOf(width() * x, height() * y, x, y);
    // In a window too small for the layout the controls keep their last places.
    if (!l)
        return;
    m_tree->setGeometry(records::recordscreens::pixelsOf(l->tree, x, y));
    m_methodsGrid->setGeometry(records::recordscreens::pixelsOf(l->methods, x, y));
    m_stagesGrid->setGeometry(records::recordscreens::pixelsOf(l->stages, x, y));
}

void FrmSalesMethods::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmSalesMethods::loadStyleAndTitles()
{
    // The keys are numbered from 1 on each load, so the pictures of an earlier load must go first.
    m_tree->TreeListImages().Clear();
    int index = 0;
    // The order fixes the picture keys: company 1 and 2, team 3 and 4, user 5 and 6, the plain one
    // first. fillTree and showSelectedPictures calculate with these numbers, so a new kind or
    // another order must be carried into both.
    for (qint32 mode : {CompanyMember, TeamMember, UserMember}) {
        for (bool selected : {false, true})
            (void)m_tree->TreeListImages().Add(QString::number(++index), memberPicture(mode, selected));
    }
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_tree, Style::Tree);
    (void)Style::SetScreenStyle(m_methodsGrid, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_stagesGrid, Style::ScreenGrid);
    for (const auto& [grid, titles] : {std::pair{m_methodsGrid, QStringLiteral("SalesMethods")},
                                       std::pair{m_stagesGrid, QStringLiteral("SalesStages")}}) {
        if (grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), titles))
            return qv::ErrorInfo{0, formName(), titles};
    }
    return {};
}

qv::Status FrmSalesMethods::loadData()
{
    m_tree->setCaption(SalesMethodsTexts::text(SalesMethodsTexts::Members));
    // The last argument selects the right: 2 add, 3 copy, 4 delete, 5 modify. Stages count as part
    // of their method, so adding, copying or deleting one takes the right to modify methods.
    const bool update = popups::havePermission(kEntity, kScope, 5);
    m_methodsGrid->setEditAddNew(popups::havePermission(kEntity, kScope, 2));
    m_methodsGrid->setEditCopy(popups::havePermission(kEntity, kScope, 3));
    m_methodsGrid->setEditDelete(popups::havePermission(kEntity, kScope, 4));
    m_methodsGrid->setEditModify(update);
    m_stagesGrid->setEditAddNew(update);
    m_stagesGrid->setEditCopy(update);
    m_stagesGrid->setEditDelete(update);
    // Stage rows stay open to modification even without the update right, because they also carry
    // the quota figures, whose editability the stage controller sets row by row. The stage's own
    // columns are closed separately below.
    m_stagesGrid->setEditModify(true);
    // The order matters: the stage controller shows the stages of the method current in the
    // methods controller, so that one opens first. If it fails, the stages are not opened at all.
    if (!m_methods || !m_stages || m_methods->MyOpenRecordset() != 0 || m_stages->MyOpenRecordset() != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    fillTree();
    for (const char* name : {"SSTAGE_ORDER", "SSTAGE_NAME", "SSTAGE_DESCRIPTION"}) {
        for (datasource::ClsFields* f : m_stages->SalesStagesRecordset.NewEnum()) {
            if (f->Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                f->Edit = update;
        }
    }
    m_methodsGrid->setGridRecordset(&m_methods->SalesMethodsRecordset);
    m_stagesGrid->setGridRecordset(&m_stages->SalesStagesRecordset);
    // Set only once both grids have their data sources; until then GetControlStatus answers 0 and
    // FrmChildCommand does nothing.
    m_bound = true;
    m_methodsGrid->InitDisplay();
    m_stagesGrid->InitDisplay();
    return {};
}

void FrmSalesMethods::fillTree()
{
    other::TreeNodes& nodes = m_tree->TreeNodes();
    nodes.Clear();
    QList<other::TreeNode> made;
    for (qint32 i = 0; i < m_stages->MemberCount(); ++i) {
        const qint32 mode = m_stages->GetUserMode(i);
        if (mode != CompanyMember && mode != TeamMember && mode != UserMember)
            continue;
        const QString picture = QString::number(mode == CompanyMember ? 1 : mode == TeamMember ? 3 : 5);
        const qint32 parent = m_stages->GetParentID(i);
        // The parent is an index into the same member list, not a database key, and -1 marks a
        // root. Member 4 with parent 1 becomes Member4 below Member1. A node that could not be
        // added is left out of the second pass.
        auto node = parent == -1
            ? nodes.Add({}, other::tvwLast, kNodeKey + QString::number(i), m_stages->GetDisplayMemberName(i), picture)
            : nodes.Add(kNodeKey + QString::number(parent), other::tvwChild, kNodeKey + QString::number(i),
                        m_stages->GetDisplayMemberName(i), picture);
        if (node.ok())
            made << node.value();
    }
    // Expanding waits until all nodes are in, since a node has no children yet when it is added.
    // The index is read back from the key because skipped members make the position in this list
    // differ from the member index.
    for (const other::TreeNode& node : std::as_const(made)) {
        const qint32 index = memberIndexOf(node.Key());
        if (m_stages->GetUserMode(index) != UserMember)
            node.setExpanded(true);
        if (index == m_stages->MemberIndex() && m_tree->TreeView())
            m_tree->TreeView()->setCurrentItem(node.item());
    }
    // The view signals only a real change of its current item, so this call also covers the case
    // where no node matches MemberIndex.
    showSelectedPictures();
}

void FrmSalesMethods::showSelectedPictures()
{
    other::TreeNodes& nodes = m_tree->TreeNodes();
    const QTreeWidgetItem* current = m_tree->TreeView() ? m_tree->TreeView()->currentItem() : nullptr;
    // Nodes are counted from 1 to Count, unlike the member indexes, which start at 0.
    for (qint32 i = 1; i <= nodes.Count(); ++i) {
        const auto node = nodes.Item(i);
        if (!node.ok())
            continue;
        // The pictures come in pairs by member kind: plain (odd keys), then selected.
        const qint32 picture = node.value().Image().toInt();
        if (picture < 1)
            continue;
        // Integer division brings both keys of a pair to the plain one: 3 and 4 both give 3. The
        // current node then gets 4, the others 3, so repeated calls do not drift.
        const qint32 plain = (picture - 1) / 2 * 2 + 1;
        (void)node.value().setImage(QString::number(node.value().item() == current ? plain + 1 : plain));
    }
}

qint32 FrmSalesMethods::memberIndexOf(const QString& key)
{
    if (!key.startsWith(kNodeKey, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    // Member12 gives 12; Member alone or with other text after it fails the conversion and gives
    // -1.
    const qint32 index = key.mid(kNodeKey.size()).toInt(&ok);
    return ok ? index : -1;
}

void FrmSalesMethods::treeClicked(const other::TreeNode& node)
{
    const qint32 index = memberIndexOf(node.Key());
    // Keys that are not a member's come back as -1 and leave the stages as they are.
    if (m_stages && index >= 0)
        m_stages->setMemberIndex(index);
}

void FrmSalesMethods::unbindData()
{
    // The destructor calls this too, so it must also work when nothing is bound.
    if (m_methodsGrid)
        m_methodsGrid->setGridRecordset(nullptr);
    if (m_stagesGrid)
        m_stagesGrid->setGridRecordset(nullptr);
    m_bound = false;
}

void FrmSalesMethods::exitRecordsets()
{
    // The next opening reads the methods, stages and members anew.
    if (m_methods)
        m_methods->MyCloseRecordset();
    // This drops the member list but keeps MemberIndex, so the next fillTree makes the node with
    // that same index current again.
    if (m_stages)
        m_stages->MyCloseRecordset();
}

int FrmSalesMethods::GetControlStatus(const QString& command)
{
    if (!m_bound || !m_methodsGrid->GridRecordset() || !m_stagesGrid->GridRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->widget)
        return 0;
    for (grid::Grid* g : {m_methodsGrid, m_stagesGrid}) {
        // The grid's own answer is only one input; decide weighs it together with the grid's data
        // source.
        if (active->widget == g)
            return records::recordscreens::decide(g->GetControlStatus(command), command, g->GridRecordset(), true);
    }
    // The tree has no data source, so its own status counts directly: U_Yes gives 1, any other
    // status 0.
    if (active->widget == m_tree)
        return m_tree->GetControlStatus(command) == controls::ControlStatus::U_Yes ? 1 : 0;
    return 0;
}

void FrmSalesMethods::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    // A grid's command is carried out on its data source through the active content control, while
    // the tree below handles its commands itself.
    for (grid::Grid* g : {m_methodsGrid, m_stagesGrid}) {
        if (active->widget == g) {
            records::recordscreens::carryOut(active, g->GridRecordset(), command);
            return;
        }
    }
    if (active->widget == m_tree)
        (void)m_tree->ControlCommand(command);
}

} // namespace qv::salesmethods
