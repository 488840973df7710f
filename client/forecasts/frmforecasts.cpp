// The layout keeps a quarter of the width for the member tree and the rest for the statistics grid,
// the chart lying over the grid's place; 5-pixel margins as on the other tree screens.
#include "frmforecasts.h"

#include "clsforcasts.h"
#include "clsforcastschat.h"
#include "forecaststexts.h"
#include "memberreads.h"

#include "forecastchart.h"
#include "frmpopupmenu.h"
#include "grid.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "tree.h"
#include "treecontent.h"
#include "twipsscale.h"

#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

namespace qv::forecasts {

using salesmethods::SalesMember;

namespace {

const QString kForm = QLatin1String(FrmForecasts::kFormName);

// The letter keeps the kinds apart where numbers coincide: team 7 is "T7" and user 7 is "M7". The
// company is "C-1" whatever its id. loadData also reads the letter to decide which nodes start
// expanded.
QString keyOf(const SalesMember& member)
{
    switch (member.mode) {
    case salesmethods::CompanyMember: return QStringLiteral("C-1");
    case salesmethods::TeamMember: return u'T' + QString::number(member.id);
    default: return u'M' + QString::number(member.id);
    }
}

} // namespace

// Makes one node per member in the same order, so an index into the member list, such as its
// selected entry, is valid for the result too; loadData relies on that.
QList<ForecastMemberNode> forecastMemberNodes(const salesmethods::SalesMemberList& list)
{
    QList<ForecastMemberNode> nodes;
    for (qint32 i = 0; i < qint32(list.members.size()); ++i) {
        const SalesMember& m = list.members.at(i);
        const qint32 parent = m.parent;
        // The parent is an index into the same list. One outside it, such as -1, gives an empty
        // key, which makes the node a root of the tree.
        const QString parentKey =
            parent >= 0 && parent < qint32(list.members.size()) ? keyOf(list.members.at(parent)) : QString();
        // The selected member is editable even without the lock right; that flag travels as the
        // node's Tag to the statistics controller.
        nodes.append({keyOf(m), parentKey, m.name, m.canLock || i == list.selected});
    }
    return nodes;
}

// Passes the grid's events on to the statistics controller and then brings the stage table into
// line. It holds a plain reference to the form, so the form takes it off the grid before it goes.
class FrmForecasts::GridEvents : public grid::GridListener {
public:
    explicit GridEvents(FrmForecasts& form) : m_form(form) {}
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_grid); }
    void ExitFocus(bool& Cancel) override
    {
        // With a pop-up form open the focus is held and Save is not even called, because the ||
        // stops there. Otherwise the grid is saved, and an answer other than 0 or false keeps the
        // focus in it.
        Cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_form.m_grid->Save();
    }
    void UserCommand(const QString& Name) override
    {
        // The controller goes first: the command may change the kinds or the period list, which
        // refreshStages reads to build its columns.
        m_form.m_statistics.UserCommandEvents(Name);
        m_form.refreshStages();
    }
    void ListCommand(const QString& Value, qint32) override
    {
        m_form.m_statistics.ListCommandEvents(Value);
        m_form.refreshStages();
    }
    void SwitchCommand() override
    {
        // Before any member is chosen there is no node; the controller then gets an empty caption
        // and no edit right.
        const ForecastMemberNode* node = m_form.nodeOf(m_form.m_current);
        m_form.m_statistics.SwitchCommand(
            {m_form.m_current, node && node->editable, node ? node->text : QString()});
    }

private:
    FrmForecasts& m_form;
};

void FrmForecasts::registerScreen(ClsForcasts* statistics, ClsForcastsChat* chart)
{
    // A null for either controller withdraws the screen. Otherwise the factory keeps both raw
    // pointers, so the controllers must live until the registration is removed and any screen made
    // from it is gone.
    if (!statistics || !chart) {
        screens::ScreenRegistry::instance().remove(kForm);
        return;
    }
    screens::ScreenRegistry::instance().add(
        kForm, [statistics, chart] { return std::make_unique<FrmForecasts>(*statistics, *chart); });
}

// Builds and wires the controls only. The controllers learn of the grid and chart in loadData, and
// until then m_bound keeps selections and commands from doing anything.
FrmForecasts::FrmForecasts(ClsForcasts& statistics, ClsForcastsChat& chart, QWidget* parent)
    : screens::ChildForm(kForm, parent), m_statistics(statistics), m_chat(chart)
{
    setWindowTitle(kForm);
    // The size is in twips: at 15 twips per pixel this is 676 by 467 pixels.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_tree = new other::Tree(this);
    m_tree->setObjectName(QStringLiteral("Tree1"));
    m_tree->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    m_tree->setIndentation(500.0315F);
    m_treeContent = std::make_unique<other::TreeContent>(*m_tree);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("FSGrid"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setEnableSwitch(true);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_chart = new charts::ForecastChart(this);
    m_chart->setObjectName(QStringLiteral("FSChart"));
    // Grid and chart share one rectangle, so only one of them may be visible at a time; the grid
    // is the one shown at first.
    m_chart->setVisible(false);
    m_chartContent = std::make_unique<records::recordscreens::ChartContent>(*m_chart);
    m_stagesCaption = new QLabel(this);
    m_stagesCaption->setObjectName(QStringLiteral("StageCaption"));
    m_probabilityHint = new QLabel(this);
    m_probabilityHint->setObjectName(QStringLiteral("ProbabilityHint"));
    // The hint lies in the same rectangle as the stage caption, so it is set to the right while
    // the caption starts on the left.
    m_probabilityHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_probabilityHint->setStyleSheet(QStringLiteral("color: #a00000"));
    m_stages = new QTableWidget(this);
    m_stages->setObjectName(QStringLiteral("StageTable"));
    m_stages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_stages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_stages->verticalHeader()->setVisible(false);
    m_stages->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_gridEvents = std::make_unique<GridEvents>(*this);
    m_grid->addListener(m_gridEvents.get());
    connect(m_tree, &other::Tree::TreeClick, this, [this](other::TreeNode node) { treeClicked(node); });
    // The arrow keys move between members as clicks do.
    if (QTreeWidget* view = m_tree->TreeView()) {
        // selectMember stores the key in m_current before it moves the tree's current item, so the
        // signal raised by that move finds an equal key and stops here; without the test the
        // member would be loaded again from inside its own selection. The item is null when the
        // tree is emptied.
        connect(view, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            const QString key = item ? item->data(0, Qt::UserRole).toString() : QString();
            if (!key.isEmpty() && key != m_current)
                (void)selectMember(key);
        });
    }
    connect(m_tree, &other::Tree::TreeStatusChange, this,
            [this] { records::recordscreens::refreshCommands(*this, m_tree); });
    // The forecast menu by the right button or from the keyboard (the menu key, Shift+F10).
    if (QTreeWidget* view = m_tree->TreeView()) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // A request over the empty part of the tree falls back on the current member.
            const QTreeWidgetItem* item = view->itemAt(at);
            if (!item)
                item = view->currentItem();
            if (!item)
                return;
            // The menu opens at the pointer when it lies on the item and otherwise at the middle
            // of the item's row. Both points are in viewport coordinates, hence the mapping
            // through the viewport rather than the tree.
            const QRect place = view->visualItemRect(item);
            showMemberMenu(item->data(0, Qt::UserRole).toString(),
                           view->viewport()->mapToGlobal(place.contains(at) ? at : place.center()));
        });
        // Shift+F10 reaches no context menu event on every platform: the tree asks for it itself.
        auto* keyMenu = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view);
        // Limited to the tree and its children, so the keys keep their usual effect while the grid
        // or the chart has the focus.
        keyMenu->setContext(Qt::WidgetWithChildrenShortcut);
        connect(keyMenu, &QShortcut::activated, this, [view] {
            if (const QTreeWidgetItem* item = view->currentItem())
                emit view->customContextMenuRequested(view->visualItemRect(item).center());
        });
    }
    // Back from the chart: the grid again, with the focus.
    connect(m_chart, &charts::ForecastChart::SwitchCommand, this, [this] {
        // The controller reaches the grid and chart only through pointers that unbindData clears,
        // so the form also sets its own two controls directly.
        m_chat.SwitchCommand();
        m_grid->setVisible(true);
        m_chart->setVisible(false);
        m_grid->setFocus();
    });
    connect(m_chart, &charts::ChartFrame::ChartStatusChange, this,
            [this] { records::recordscreens::refreshCommands(*this, m_chart); });
    // The grid serves as its own content object, while the chart and the tree go through adapters
    // that the form owns. The stage table is not registered, as it takes no commands.
    addContentControl(QStringLiteral("FSGrid"), m_grid, m_grid);
    addContentControl(QStringLiteral("FSChart"), m_chart, m_chartContent.get());
    addContentControl(QStringLiteral("Tree1"), m_tree, m_treeContent.get());
    layoutControls();
}

FrmForecasts::~FrmForecasts()
{
    // The controllers outlive the form, so they must lose their pointers to its grid and chart
    // before those are destroyed. The listener is removed afterwards, while both it and the grid
    // still exist.
    unbindData();
    m_grid->removeListener(m_gridEvents.get());
}

// All lengths are in twips, x and y being the twips of one pixel. With x = y = 1, a width of 815
// and a height of 435, the tree is 200 wide from 5 to 205 and the right side runs from 210 to 810,
// leaving 5 at the edge. A form of 50 pixels or less in either direction has no layout.
std::optional<FrmForecasts::Layout> FrmForecasts::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    l.tree = QRectF(5 * x, 5 * y, (w - 15 * x) / 4, h - 10 * y);
    // Three fifths of the height for the statistics, the rest for the stage table under its caption.
    const double right = l.tree.right() + 5 * x;
    const double width = (w - 15 * x) * 3 / 4;
    // Takes off three margins of 5 pixels and the caption's 20. A height of 435 leaves 400: the
    // statistics get 240 (5 to 245), the caption 250 to 270 and the stages 160 (270 to 430).
    const double usable = h - 15 * y - 20 * y;
    l.statistics = QRectF(right, 5 * y, width, usable * 3 / 5);
    l.stageCaption = QRectF(right, l.statistics.bottom() + 5 * y, width, 20 * y);
    l.stages = QRectF(right, l.stageCaption.bottom(), width, usable * 2 / 5);
    return l;
}

void FrmForecasts::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // Pixels are turned into twips for the calculation and back by pixelsOf. Where there is no
    // layout, the controls keep their last places.
    const auto l = layoutOf(width() * x, height() * y, x, y);
    if (!l)
        return;
    m_tree->setGeometry(records::recordscreens::pixelsOf(l->tree, x, y));
    const QRect right = records::recordscreens::pixelsOf(l->statistics, x, y);
    m_grid->setGeometry(right);
    m_chart->setGeometry(right);
    m_stagesCaption->setGeometry(records::recordscreens::pixelsOf(l->stageCaption, x, y));
    m_probabilityHint->setGeometry(records::recordscreens::pixelsOf(l->stageCaption, x, y));
    m_stages->setGeometry(records::recordscreens::pixelsOf(l->stages, x, y));
}

void FrmForecasts::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmForecasts::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_tree, Style::Tree);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_chart, Style::Chart);
    return {};
}

qv::Status FrmForecasts::loadData()
{
    // The captions are set before anything can fail, so they are in the right language even when
    // the members cannot be read.
    m_tree->setCaption(ForecastsTexts::text(ForecastsTexts::Members));
    // The chart's caption (and its title) in the user's language.
    m_chart->setCaption(ForecastsTexts::text(ForecastsTexts::Forecast));
    m_stagesCaption->setText(ForecastsTexts::text(ForecastsTexts::StageTableCaption));
    client::MdlDataCenter* dc = records::recordServices().dataCenter;
    if (!dc)
        return qv::ErrorInfo{0, formName(), QStringLiteral("There is no session.")};
    const Result<salesmethods::SalesMemberList> members = salesmethods::readSalesMembers(
        *dc, salesmethods::MemberRights::Forecasts, ForecastsTexts::text(ForecastsTexts::Company));
    if (!members.ok())
        return members.error();
    m_nodes = forecastMemberNodes(members.value());
    // The tree is rebuilt only after the members were read, so a failed read leaves the former
    // nodes standing.
    other::TreeNodes& nodes = m_tree->TreeNodes();
    nodes.Clear();
    for (const ForecastMemberNode& n : std::as_const(m_nodes)) {
        // A child is attached by its parent's key, so the parent has to be in the tree already:
        // the member list must name parents before their children. A node the tree refuses is
        // passed over and the rest go on.
        auto made = n.parentKey.isEmpty() ? nodes.Add({}, other::tvwLast, n.key, n.text)
                                          : nodes.Add(n.parentKey, other::tvwChild, n.key, n.text);
        if (!made.ok())
            continue;
        // The selection handler, the context menu and selectMember all identify an item by this
        // value; without it the member could not be chosen.
        made.value().item()->setData(0, Qt::UserRole, n.key);
        if (!n.key.startsWith(u'M'))
            made.value().setExpanded(true);
    }
    // These three assignments come before the first selection, since selectMember refuses while
    // m_bound is false and the controller needs its grid to show the records.
    m_chat.FSChart = m_chart;
    m_statistics.FSGrid = m_grid;
    m_bound = true;
    // The start is the first node if it is a root and not alone, else the user's own node. With no
    // valid selected index the key is empty, selectMember finds no node, and the screen opens with
    // no member chosen.
    const qint32 self = members.value().selected;
    const QString first = self >= 0 && self < qint32(m_nodes.size()) ? m_nodes.at(self).key : QString();
    // A manager starts on the top of what he reads, a member on himself.
    const QString start = !m_nodes.isEmpty() && m_nodes.first().parentKey.isEmpty() && m_nodes.size() > 1
        ? m_nodes.first().key
        : first;
    (void)selectMember(start);
    return {};
}

// The pointer leads into m_nodes and is good only until loadData replaces that list.
const ForecastMemberNode* FrmForecasts::nodeOf(const QString& key) const
{
    for (const ForecastMemberNode& n : m_nodes) {
        if (n.key == key)
            return &n;
    }
    return nullptr;
}

bool FrmForecasts::selectMember(const QString& key)
{
    const ForecastMemberNode* node = nodeOf(key);
    if (!node || !m_bound)
        return false;
    // Has to precede setCurrentItem below, whose signal handler compares against it.
    m_current = key;
    if (QTreeWidget* view = m_tree->TreeView()) {
        for (QTreeWidgetItemIterator it(view); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                view->setCurrentItem(*it);
        }
    }
    // Loads the member into the controller, which must happen before refreshStages: the stages are
    // read for the controller's current member and laid out by its period list.
    m_statistics.TreeNodeClick({node->key, node->editable, node->text});
    refreshStages();
    return true;
}

void FrmForecasts::refreshStages()
{
    using T = ForecastsTexts;
    // Everything is emptied before the bound test, so a call on an unbound screen leaves a blank
    // table and no hint instead of figures of the former member.
    m_stages->clear();
    m_stages->setRowCount(0);
    m_probabilityHint->clear();
    if (!m_bound)
        return;
    // An opportunity without a probability has no forecast value: the amounts would show it as 0
    // with nothing to say why.
    if (m_statistics.DestinationType == 1) {
        // An error here is not shown; the hint just stays empty and the table is still tried.
        const Result<qint32> missing = m_statistics.withoutProbability();
        if (missing.ok() && missing.value() > 0)
            m_probabilityHint->setText(T::text(T::ProbabilityHint).arg(missing.value()));
    }
    const Result<QList<ClsForcasts::StageRow>> rows = m_statistics.stageRows();
    if (!rows.ok()) {
        // The table stays empty and says why; the statistics above are unaffected.
        m_stages->setColumnCount(1);
        m_stages->setHorizontalHeaderLabels({T::text(T::Error)});
        m_stages->setRowCount(1);
        m_stages->setItem(0, 0, new QTableWidgetItem(rows.error().description));
        return;
    }
    const bool value = m_statistics.DestinationType == 1;
    QStringList headers{T::text(T::MethodColumn), T::text(T::StageColumn)};
    if (value)
        headers << T::text(T::QuotaColumn);
    QList<qint32> periods;
    // Starts at 1 because entry 0 is no period. Keys and captions are collected in one pass, so
    // the cells filled later from periods stand under their own headers. With three periods a
    // value forecast has 2 + 1 + 3 = 6 columns and a count has 5, lacking the quota.
    for (qint32 i = 1; i <= m_statistics.ForcastDetailUBound(); ++i) {
        periods << m_statistics.ForcastDetailItem(i);
        headers << ClsForcasts::GetDurationCaption(periods.last(), m_statistics.StatIntervalType);
    }
    m_stages->setColumnCount(qint32(headers.size()));
    m_stages->setHorizontalHeaderLabels(headers);
    m_stages->setRowCount(qint32(rows.value().size()));
    const QLocale locale;
    // Amounts in the own company's currency, as the statistics grid shows them.
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    const QString sign = value && dc ? dc->SelfCurrencySign : QString();
    // Values get the currency sign and two decimals in the default locale, so 1234.5 reads as the
    // sign followed by 1,234.50 in an English one. Counts arrive as doubles too and are rounded to
    // whole numbers without a sign.
    const auto amount = [&](double v) {
        return value ? sign + locale.toString(v, 'f', 2) : locale.toString(qint64(std::llround(v)));
    };
    for (qint32 row = 0; row < qint32(rows.value().size()); ++row) {
        const ClsForcasts::StageRow& r = rows.value().at(row);
        int col = 0;
        m_stages->setItem(row, col++, new QTableWidgetItem(r.method));
        m_stages->setItem(row, col++, new QTableWidgetItem(r.stage));
        const auto right = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        if (value) {
            // A missing quota is made a failed result so that it ends as an empty cell, which
            // stays distinct from a quota of 0, shown as an amount.
            const Result<double> quota = r.quota.isMissing() ? Result<double>(ErrorInfo{}) : r.quota.toDouble();
            m_stages->setItem(row, col++, right(quota.ok() ? amount(quota.value()) : QString()));
        }
        // A period without a forecast at this stage also stays blank. The cell is still set, so
        // that col keeps in step with the headers.
        for (qint32 period : std::as_const(periods))
            m_stages->setItem(row, col++, right(r.forecast.contains(period) ? amount(r.forecast.value(period)) : QString()));
    }
}

void FrmForecasts::treeClicked(const other::TreeNode& node)
{
    // A click on the member already shown does not load it again.
    if (node.Key() != m_current)
        (void)selectMember(node.Key());
}

void FrmForecasts::showMemberMenu(const QString& key, std::optional<QPoint> at)
{
    const ForecastMemberNode* node = nodeOf(key);
    if (!node)
        return;
    auto* menu = new popups::FrmPopUpMenu(this, popups::ForecastNode{node->key, ClsForcasts::nodeCaption(node->text)},
                                          -1, this);
    // The menu form is made anew for each request and frees itself: when its item list hides, with
    // or without a choice, the form is closed and this attribute deletes it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Form_Load();
    QMenu* items = menu->forecastMenu();
    connect(items, &QMenu::aboutToHide, menu, [menu] { menu->close(); });
    // New records may bring new periods.
    connect(items, &QMenu::triggered, this, [this] { refreshStages(); });
    // Without a given point the menu opens at the mouse pointer.
    items->popup(at.value_or(QCursor::pos()));
}

void FrmForecasts::unbindData()
{
    if (!m_bound)
        return;
    // Cleared first, so a second call returns at once and a refreshStages raised while the grid is
    // closing stops after emptying the table.
    m_bound = false;
    if (m_grid) {
        (void)m_grid->CloseGrid();
        // The recordset belongs to the controller and lives on, so the grid must let go of it
        // here.
        m_grid->setGridRecordset(nullptr);
    }
    if (m_chart)
        m_chart->setChartRecordset(nullptr);
    // The controllers are shared between screens. Their pointers are cleared only if they still
    // name this form's controls; another screen opened in the meantime may have put its own there.
    if (m_statistics.FSGrid == m_grid)
        m_statistics.FSGrid = nullptr;
    if (m_chat.FSChart == m_chart)
        m_chat.FSChart = nullptr;
}

void FrmForecasts::exitRecordsets()
{
    // The chart rows go first because they hold a pointer to the statistics recordset.
    m_chat.MyCloseRecordset();
    m_statistics.MyCloseRecordset();
}

int FrmForecasts::GetControlStatus(const QString& command)
{
    // The answer depends on the control that is active: 1 or 0 from the chart and the tree, the
    // result of decide for the grid. A grid or chart without a recordset, or any other control,
    // falls through to 0.
    const Control* active = activeControl();
    if (!m_bound || !active || !active->widget)
        return 0;
    if (active->widget == m_grid && m_grid->GridRecordset())
        return records::recordscreens::decide(m_grid->GetControlStatus(command), command, m_grid->GridRecordset(), true);
    if (active->widget == m_chart && m_chart->ChartRecordset())
        return m_chart->GetControlStatus(command) == charts::U_Yes ? 1 : 0;
    if (active->widget == m_tree)
        return m_tree->GetControlStatus(command) == controls::ControlStatus::U_Yes ? 1 : 0;
    return 0;
}

void FrmForecasts::FrmChildCommand(const QString& command)
{
    // Follows the same choice of control as GetControlStatus, but does not ask for the command's
    // status itself.
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (active->widget == m_chart)
        (void)m_chart->ControlCommand(command);
    else if (active->widget == m_tree)
        (void)m_tree->ControlCommand(command);
}

} // namespace qv::forecasts
