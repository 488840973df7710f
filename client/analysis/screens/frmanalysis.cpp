// The screen keeps no data of its own beyond its data class: the list is the controller's shared
// data source, so an analysis opened after a list shows the same rows and returns to the same record.
#include "frmanalysis.h"

#include "analysistexts.h"
#include "clsaccountscount.h"
#include "clsopportunitiesbusiness.h"
#include "clsopportunitiessalespip.h"
#include "clsopportunitiessource.h"
#include "frmaccountslist.h"
#include "recordcontroller.h"
#include "recordscreens.h"

#include "business.h"
#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "contentcontrol.h"
#include "fieldchart.h"
#include "grid.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "salespipeline.h"
#include "screenports.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sourcechart.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::analysis {

using datasource::ClsRecordset;

namespace {

// Only "ZoomOut" is ever compared: layoutControls treats every other tag, the empty one before
// loading included, as list above chart.
const QString kZoomIn = QStringLiteral("ZoomIn");
const QString kZoomOut = QStringLiteral("ZoomOut");
// The zoom state lives in the chart control's tag, as the chart's own property.
const char* const kTag = "Tag";

constexpr qint32 kAccountEntity = 2;
constexpr qint32 kOpportunityEntity = 1;

// The parent owns the chart returned. Each enumerator has a case, so the null at the end is met
// only by a value outside the enum; the constructor uses the result untested, so a new enumerator
// needs a case here and in makeData.
charts::ChartFrame* makeChart(FrmAnalysis::Chart chart, QWidget* parent)
{
    switch (chart) {
    case FrmAnalysis::Chart::AccountType: return new charts::FieldChart(charts::FieldChart::Kind::AccountType, parent);
    case FrmAnalysis::Chart::State: return new charts::FieldChart(charts::FieldChart::Kind::State, parent);
    case FrmAnalysis::Chart::Industry: return new charts::FieldChart(charts::FieldChart::Kind::Industry, parent);
    case FrmAnalysis::Chart::SalesPipeline: return new charts::SalesPipeline(parent);
    case FrmAnalysis::Chart::Business: return new charts::Business(parent);
    case FrmAnalysis::Chart::Source: return new charts::SourceChart(parent);
    }
    return nullptr;
}

// The result belongs to the screen's m_data and works over the controller passed in, which
// therefore has to outlive it.
std::unique_ptr<AnalysisData> makeData(FrmAnalysis::Chart chart, client::EntityController& controller)
{
    switch (chart) {
    case FrmAnalysis::Chart::AccountType: return std::make_unique<ClsAccountsType>(controller);
    case FrmAnalysis::Chart::State: return std::make_unique<ClsAccountsState>(controller);
    case FrmAnalysis::Chart::Industry: return std::make_unique<ClsAccountsIndustry>(controller);
    case FrmAnalysis::Chart::SalesPipeline: return std::make_unique<ClsOpportunitiesSalesPip>(controller);
    case FrmAnalysis::Chart::Business: return std::make_unique<ClsOpportunitiesBusiness>(controller);
    case FrmAnalysis::Chart::Source: return std::make_unique<ClsOpportunitiesSource>(controller);
    }
    return nullptr;
}

// Calls f with the chart as the one of the three opportunity charts it is; the member list, the
// currency sign and the member click are theirs alike, under the same names.
template <class F>
void withMemberChart(charts::ChartFrame* chart, F&& f)
{
    // An account chart matches none of the three casts, so f is not called and the caller needs no
    // test of its own. f must compile for all three types, which is why the callers pass generic
    // lambdas.
    if (auto* pipeline = qobject_cast<charts::SalesPipeline*>(chart))
        f(*pipeline);
    else if (auto* business = qobject_cast<charts::Business*>(chart))
        f(*business);
    else if (auto* source = qobject_cast<charts::SourceChart*>(chart))
        f(*source);
}

} // namespace


const QList<FrmAnalysis::Kind>& FrmAnalysis::kinds()
{
    // Built once, at the first call, and constant afterwards, so references and pointers into it
    // stay valid for the rest of the run.
    static const QList<Kind> table = [] {
        QList<Kind> rows;
        // The pointer returned is good only until the next append, which may move the rows. The
        // exceptions of a row are therefore set directly after it is added, before another row
        // follows.
        const auto account = [&rows](const char* form, const char* item, Chart chart, const char* chartName, int caption,
                                     QRect chartDesign) {
            // The order keeps its default, Order::Account, and that alone makes opportunity()
            // answer false for these rows.
            Kind k{};
            k.formName = QLatin1String(form);
            k.item = QLatin1String(item);
            k.chart = chart;
            k.chartName = QLatin1String(chartName);
            k.caption = caption;
            k.gridTitles = QStringLiteral("Accounts");
            k.gridDesign = QRect(90, 0, 9990, 2685);
            k.chartDesign = chartDesign;
            rows.append(k);
            return &rows.last();
        };
        account("FrmAccountsTypeAnalysis", "TypeAnalysis", Chart::AccountType, "AccountType1", 136,
                QRect(135, 2835, 9960, 4020));
        account("FrmAccountsStateAnalysis", "StateAnalysis", Chart::State, "State1", 134, QRect(135, 2790, 9960, 4020));
        Kind* industry = account("FrmAccountsInductryAnalysis", "MainIndustryAnalysis", Chart::Industry, "Industry1", 133,
                                 QRect(90, 2790, 9960, 4020));
        // The industry screen saves and computes even with a pop-up open, and switches the selection
        // words off while its list holds nothing.
        industry->popupKeepsList = false;
        industry->selectionNeedsRows = true;
        const auto opportunity = [&rows](const char* form, const char* item, Chart chart, const char* chartName,
                                         int caption, Order order, QRect gridDesign, QRect chartDesign) {
            Kind k{};
            k.formName = QLatin1String(form);
            k.item = QLatin1String(item);
            k.chart = chart;
            k.chartName = QLatin1String(chartName);
            k.caption = caption;
            k.gridTitles = QStringLiteral("Opportunities");
            // Must not be Order::Account: opportunity() is derived from the order, and it selects
            // the controller, the entity for the rights and the currency sign.
            k.order = order;
            k.gridDesign = gridDesign;
            k.chartDesign = chartDesign;
            k.importFromRights = false;
            k.lockWord = true;
            rows.append(k);
            return &rows.last();
        };
        Kind* pipeline = opportunity("FrmOpportunitiesSalesPipelineAnalysis", "SalesPipelineAnalysis",
                                     Chart::SalesPipeline, "SalesPipeline1", 245, Order::Pipeline,
                                     QRect(45, 45, 9990, 2685), QRect(90, 2835, 9915, 4065));
        // The constructor then leaves EnterFocus unconnected, so on this screen the list is saved
        // and the chart refreshed through ExitFocus, not through chartEntered.
        pipeline->enterFocus = false;
        Kind* business = opportunity("FrmOpportunitiesBusiness", "SalesAnalysis", Chart::Business, "Business1", 236,
                                     Order::Business, QRect(75, 75, 9990, 2865), QRect(90, 3060, 9960, 3795));
        business->selectionNeedsRows = true;
        // An "F_ACCURL" jump on this screen takes the ordinary path through ChildFrmJump.
        business->webJump = false;
        business->closesData = false;
        Kind* source = opportunity("FrmOpportunitiesSourceAnalysis", "SourceAnalysis", Chart::Source, "Source1", 237,
                                   Order::Pipeline, QRect(45, 45, 9990, 2685), QRect(90, 2835, 9960, 4020));
        source->webJump = false;
        return rows;
    }();
    return table;
}

// The match is exact and case-sensitive; an unknown name gives null. The pointer leads into the
// constant table, so the caller neither frees it nor has to copy the row.
const FrmAnalysis::Kind* FrmAnalysis::kindOf(const QString& formName)
{
    for (const Kind& k : kinds()) {
        if (k.formName == formName)
            return &k;
    }
    return nullptr;
}

// Each entity is handled by itself: with an account controller and a null opportunity controller,
// the three account screens are added and the three opportunity screens removed.
void FrmAnalysis::registerScreens(records::RecordController* account, records::RecordController* opportunity)
{
    for (const Kind& kind : kinds()) {
        records::RecordController* controller = kind.opportunity() ? opportunity : account;
        if (!controller) {
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        // The row is captured by value but the controller as a bare pointer, so the controller
        // must live as long as the registration and every screen made from it.
        screens::ScreenRegistry::instance().add(kind.formName, [kind, controller] {
            return std::make_unique<FrmAnalysis>(kind, controller);
        });
    }
}

// Builds and connects the controls but touches no data: m_data stays null until bind(). The
// chart's handlers therefore have to cope with a missing data class.
FrmAnalysis::FrmAnalysis(const Kind& kind, records::RecordController* controller, QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_controller(controller)
{
    setWindowTitle(kind.formName);
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(1);
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    const auto place = [](QWidget* w, const QRect& twips) {
        w->setGeometry(ui::twipsToPixels(twips.left()), ui::twipsToPixels(twips.top()), ui::twipsToPixels(twips.width()),
                       ui::twipsToPixels(twips.height()));
    };
    place(m_grid, kind.gridDesign);
    m_chart = makeChart(kind.chart, this);
    m_chart->setObjectName(kind.chartName);
    place(m_chart, kind.chartDesign);
    m_chartControl = std::make_unique<records::recordscreens::ChartContent>(*m_chart);
    connect(m_chart, &charts::ChartFrame::ChartStatusChange, this,
            [this] { records::recordscreens::refreshCommands(*this, m_chart); });
    // The event hands over its mode by reference, but zoom takes a copy, so the chart's own value
    // is left as it was.
    connect(m_chart, &charts::ChartFrame::Zoom, this, [this](int& mode) { zoom(mode); });
    if (kind.enterFocus)
        connect(m_chart, &charts::ChartFrame::EnterFocus, this, &FrmAnalysis::chartEntered);
    if (auto* pipeline = qobject_cast<charts::SalesPipeline*>(m_chart)) {
        connect(pipeline, &charts::SalesPipeline::MemberClick, this, &FrmAnalysis::memberClicked);
        // Before bind() and after the data class is freed the cast yields null, and the click is
        // dropped. The same holds for the quota factor below.
        connect(pipeline, &charts::SalesPipeline::SalesMethodClick, this, [this](int index) {
            if (auto* data = dynamic_cast<ClsOpportunitiesSalesPip*>(m_data.get()))
                data->setSalesMethodIndex(index);
        });
        connect(pipeline, &charts::SalesPipeline::QuotaFactorClick, this, [this](int index) {
            if (auto* data = dynamic_cast<ClsOpportunitiesSalesPip*>(m_data.get()))
                data->setQuotaFactorIndex(index);
        });
    } else if (auto* business = qobject_cast<charts::Business*>(m_chart)) {
        connect(business, &charts::Business::MemberClick, this, &FrmAnalysis::memberClicked);
    } else if (auto* source = qobject_cast<charts::SourceChart*>(m_chart)) {
        connect(source, &charts::SourceChart::MemberClick, this, &FrmAnalysis::memberClicked);
    }
    // The grid is its own content control, while the chart needs the ChartContent adapter. Status
    // and command routing later compare the active control's widget with these two pointers.
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    addContentControl(kind.chartName, m_chart, m_chartControl.get());
}

// The members go before the child widgets do, so without this call the chart would still point at
// the recordset of a data class already destroyed. Running it again after a normal unload does no
// harm.
FrmAnalysis::~FrmAnalysis()
{
    unbindData();
}

QString FrmAnalysis::zoomState() const
{
    return m_chart->property(kTag).toString();
}

std::optional<FrmAnalysis::Layout> FrmAnalysis::layoutOf(int w, int h, int x, int y, bool zoomedOut,
                                                         const std::function<int(int)>& gridHeightReadBack)
{
    // At 15 twips per pixel the limit is 750 twips. Stopping here keeps the subtractions below
    // from giving empty or negative sizes; the caller then leaves the controls where they are.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    if (zoomedOut) {
        l.chart = QRect(5 * x, 5 * y, w - 10 * x, h - 15 * y);
        return l;
    }
    // The list gets a third of the height left after 15 pixels of gaps. With w = 9000, h = 6000
    // and 15 twips per pixel this is (6000 - 225) / 3 = 1925, and the list becomes 75, 75, 8850 x
    // 1925.
    const int gridHeight = (h - 15 * y) / 3;
    l.grid = QRect(5 * x, 5 * y, w - 10 * x, gridHeight);
    // The chart is placed by the height the list really took. If 1925 is read back as 1920, the
    // chart starts at 75 + 1920 + 75 = 2070 and is 6000 - 225 - 1920 = 3855 high, so its lower
    // edge stays at 5925 whatever the list did.
    const int readBack = gridHeightReadBack ? gridHeightReadBack(gridHeight) : gridHeight;
    l.chart = QRect(5 * x, l.grid->top() + readBack + 5 * y, w - 10 * x, h - 15 * y - readBack);
    return l;
}

void FrmAnalysis::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int x = scale.twipsPerPixelX();
    const int y = scale.twipsPerPixelY();
    const bool zoomedOut = zoomState() == kZoomOut;
    // The list is moved inside the callback, in pixels, because its true height is known only
    // after the move: 1925 twips become 128 pixels, read back as 1920. layoutOf does not call it
    // when zoomed out, so a hidden list is not moved.
    const auto l = layoutOf(width() * x, height() * y, x, y, zoomedOut, [this, x, y](int gridHeight) {
        m_grid->setGeometry(5, 5, width() - 10, gridHeight / y);
        (void)x;
        return m_grid->height() * y;
    });
    if (!l)
        return;
    m_chart->setGeometry(l->chart.left() / x, l->chart.top() / y, l->chart.width() / x, l->chart.height() / y);
}

// Qt holds back the resize event of a window not yet visible until it is shown, so the resize in
// the constructor does not arrive here before the grid and the chart exist.
void FrmAnalysis::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

// The tag has to be set before layoutControls runs, since the layout reads the zoom state back
// from it.
void FrmAnalysis::zoom(int mode)
{
    if (mode == charts::Zoomin) {
        m_chart->setProperty(kTag, kZoomIn);
        m_grid->setVisible(true);
    } else if (mode == charts::ZoomOut) {
        m_chart->setProperty(kTag, kZoomOut);
        m_grid->setVisible(false);
    }
    layoutControls();
}

// Both sides must hold a recordset. It is false before bind() and again after unbindData(), which
// keeps focus changes and status queries from reaching a missing data class.
bool FrmAnalysis::isBound() const
{
    return m_grid->GridRecordset() && m_chart->ChartRecordset();
}

// A non-zero result of the read is a failure and is reported with the name of the title set. A set
// without "F_OPPPRIOR" is no error; the picture is simply not assigned.
qv::Status FrmAnalysis::loadTitles()
{
    if (m_grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.gridTitles))
        return qv::ErrorInfo::make(qv::err::ItemNotFound, m_kind.gridTitles, formName());
    if (m_kind.opportunity()) {
        // The priority flag's mark, as the opportunity lists draw it.
        if (const auto title = m_grid->GridTitles().Item(Variant::fromString(QStringLiteral("F_OPPPRIOR"))))
            title->BooleanPicture = accounts::FrmAccountsList::markPicture();
    }
    return {};
}

// A missing controller and a non-zero open result end in the same error, which carries number 0
// and names the step. bind() relies on this having succeeded.
qv::Status FrmAnalysis::openController()
{
    if (!m_controller || m_controller->MyOpenRecordset(0) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    return {};
}

// Without a data center the sign is empty, and the chart's symbol is set to that.
void FrmAnalysis::setSymbol()
{
    client::MdlDataCenter* dc = records::recordServices().dataCenter;
    const QString sign = dc ? dc->SelfCurrencySign : QString();
    withMemberChart(m_chart, [&sign](auto& chart) { chart.setSymbol(sign); });
}

// Has to come before loadData: for Order::Business the controller, the caption and the currency
// sign are dealt with here and not repeated there. The other orders read only their titles at this
// point.
qv::Status FrmAnalysis::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_chart, Style::Chart);
    if (m_kind.order == Order::Business) {
        // Its own order: the list is opened before its titles are read, and the chart's texts come
        // before the window is fitted.
        if (qv::Status s = openController(); !s)
            return s;
        if (qv::Status s = loadTitles(); !s)
            return s;
        m_chart->setCaption(AnalysisTexts::text(m_kind.caption));
        setSymbol();
        return {};
    }
    return loadTitles();
}

// Without the right both adding and copying are switched off; with it only adding is set, and the
// copy flag keeps its value. GetControlStatus asks the same permission for "Import".
void FrmAnalysis::setCreateRights()
{
    // Before binding: binding hands the grid's Edit flags to the data source.
    if (popups::havePermission(m_kind.opportunity() ? kOpportunityEntity : kAccountEntity, 1, 2)) {
        m_grid->setEditAddNew(true);
    } else {
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
    }
}

// m_controller is used untested, so openController must have succeeded first. The data class is
// made anew at each load and is given its data center before the chart sees its recordset.
void FrmAnalysis::bind()
{
    m_grid->setGridRecordset(m_controller->dataSource(0));
    m_data = makeData(m_kind.chart, *m_controller);
    m_data->setDataCenter(records::recordServices().dataCenter);
    m_chart->setChartRecordset(&m_data->recordset());
}

// Does nothing on the account screens, whose data classes are not an OpportunityAnalysis. The
// chart's list is cleared first, so filling it again does not double the names.
void FrmAnalysis::fillMembers()
{
    auto* data = dynamic_cast<OpportunityAnalysis*>(m_data.get());
    if (!data)
        return;
    (void)data->ReadMemberInformation();
    withMemberChart(m_chart, [data](auto& chart) {
        chart.ClearMember();
        for (qint32 i = 0; i < data->MemberCount(); ++i)
            chart.AddMember(data->GetMemberName(i));
        // Raises MemberClick, which the screen hands back to the data class.
        (void)chart.SelectMemberIndex(QString::number(data->MemberIndex()));
    });
}

// Filled from the data class in index order, so the index the chart sends with SalesMethodClick
// can be given to setSalesMethodIndex unchanged.
void FrmAnalysis::fillSalesMethods()
{
    auto* data = dynamic_cast<ClsOpportunitiesSalesPip*>(m_data.get());
    auto* chart = qobject_cast<charts::SalesPipeline*>(m_chart);
    if (!data || !chart)
        return;
    (void)data->ReadSalesMethodInformation();
    chart->ClearSalesMethod();
    for (qint32 i = 0; i < data->SalesMethodCount(); ++i)
        chart->AddSalesMethod(data->GetSalesMethodName(i));
    (void)chart->SelectSalesMethodIndex(QString::number(data->SalesMethodIndex()));
}

// Unlike the two fills above it reads nothing itself and shows what the data class holds at that
// moment, which lets memberClicked repeat it for each member chosen.
void FrmAnalysis::fillQuotaFactors()
{
    auto* data = dynamic_cast<ClsOpportunitiesSalesPip*>(m_data.get());
    auto* chart = qobject_cast<charts::SalesPipeline*>(m_chart);
    if (!data || !chart)
        return;
    chart->ClearQuotaFactor();
    for (qint32 i = 0; i < data->QuotaFactorCount(); ++i)
        chart->AddQuotaFactor(data->GetQuotaFactorName(i));
    (void)chart->SelectQuotaFactorIndex(QString::number(data->QuotaFactorIndex()));
}

void FrmAnalysis::memberClicked(int index)
{
    auto* data = dynamic_cast<OpportunityAnalysis*>(m_data.get());
    if (!data)
        return;
    // Set before the quota factors are filled, since that list is to be the one of the member now
    // chosen.
    data->setMemberIndex(index);
    // A member's quota factors differ: the pipeline's list is filled anew for the member chosen.
    if (m_kind.chart == Chart::SalesPipeline)
        fillQuotaFactors();
}

// Only a failure to open the controller stops the loading. The opportunity screens have their
// members, and the pipeline its methods and factors, selected before the data class is opened, so
// those choices are already in it by then.
qv::Status FrmAnalysis::loadData()
{
    // The controller was opened in loadStyleAndTitles. Here the grid is initialised before the
    // members are filled and the data opened, whereas the other orders do it last.
    if (m_kind.order == Order::Business) {
        setCreateRights();
        bind();
        m_grid->InitDisplay();
        fillMembers();
        (void)m_data->MyOpenRecordset();
        m_chart->setProperty(kTag, kZoomIn);
        return {};
    }
    if (qv::Status s = openController(); !s)
        return s;
    m_chart->setCaption(AnalysisTexts::text(m_kind.caption));
    if (m_kind.opportunity())
        setSymbol();
    setCreateRights();
    bind();
    if (m_kind.opportunity()) {
        fillMembers();
        if (m_kind.chart == Chart::SalesPipeline) {
            fillSalesMethods();
            if (auto* data = dynamic_cast<ClsOpportunitiesSalesPip*>(m_data.get()))
                (void)data->ReadQuotaFactorInformation();
            // Selecting the member may already have filled this list through memberClicked, but
            // that was before the quota factors were read; this call shows them as read.
            fillQuotaFactors();
        }
    }
    (void)m_data->MyOpenRecordset();
    // No new layout is needed, because the empty tag was laid out the same way as "ZoomIn".
    m_chart->setProperty(kTag, kZoomIn);
    m_grid->InitDisplay();
    return {};
}

// Called on unloading and again by the destructor, so each part may already be gone. The chart
// lets go of the recordset before the data class that owns it is closed and freed.
void FrmAnalysis::unbindData()
{
    if (m_grid)
        m_grid->setGridRecordset(nullptr);
    if (!m_data)
        return;
    if (m_kind.closesData) {
        m_chart->setChartRecordset(nullptr);
        m_data->MyCloseRecordset();
        m_data.reset();
    } else {
        // The sales-by-period data class goes with the window; its chart lets go of it now.
        m_chart->setChartRecordset(nullptr);
    }
}

void FrmAnalysis::exitRecordsets()
{
    if (m_controller)
        m_controller->MyExitRecordset();
}

// EnterFocus has no Cancel to refuse with, so when the save fails, a non-zero result, the focus is
// put back into the list and the chart is not computed. An open pop-up stops this on all screens
// that connect the event, whatever popupKeepsList says.
void FrmAnalysis::chartEntered()
{
    if (!isBound() || !screens::MdlProcessForm::PopFrms().isEmpty())
        return;
    if (m_grid->Save()) {
        m_grid->setFocus();
        return;
    }
    m_data->Refresh();
}

void FrmAnalysis::ExitFocus(bool& Cancel)
{
    if (!isBound())
        return;
    // The pop-up test comes first, so with popupKeepsList set an open pop-up refuses the move
    // without even trying to save. Where it is not set, only a failed save keeps the focus in the
    // list.
    if ((m_kind.popupKeepsList && !screens::MdlProcessForm::PopFrms().isEmpty()) || m_grid->Save()) {
        Cancel = true;
        return;
    }
    m_data->Refresh();
}

int FrmAnalysis::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!isBound() || !active || !active->control)
        return 0;
    if (active->widget == m_grid) {
        // Answered before the general decision, from the right alone, so neither the grid's own
        // status nor the record state affects "Import" on the account screens.
        if (m_kind.importFromRights && command == QLatin1String("Import"))
            return popups::havePermission(kAccountEntity, 1, 2) ? 1 : 0;
        // The last argument is the negated flag: a screen with selectionNeedsRows passes false.
        return records::recordscreens::decide(m_grid->GetControlStatus(command), command, m_grid->GridRecordset(), false,
                                              m_kind.lockWord, !m_kind.selectionNeedsRows);
    }
    if (active->widget == m_chart)
        return m_chart->GetControlStatus(command) == charts::U_Yes ? 1 : 0;
    return 0;
}

// Goes by the active control's widget, as GetControlStatus does, so a command reaches the control
// whose status was shown for it.
void FrmAnalysis::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !active->control)
        return;
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (active->widget == m_chart)
        (void)m_chart->ControlCommand(command);
}

// JumpValue holds the name of a field, not its content; the content is fetched from the list's
// recordset. Cancel is set only when ChildFrmJump returns 0. Otherwise, and after a web address,
// it keeps the value the grid passed in.
void FrmAnalysis::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    (void)FieldName;
    ClsRecordset* source = m_grid->GridRecordset();
    if (!source)
        return;
    const QString jump = JumpValue.displayText();
    const Variant value = records::RecordController::valueOf(*source, jump);
    if (m_kind.webJump && jump == QLatin1String("F_ACCURL")) {
        // Only web addresses are opened, and never through a shell; a failure is not reported.
        (void)accounts::FrmAccountsList::openWebAddress(value.displayText());
        return;
    }
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (jumps && jumps->ChildFrmJump(jump, value, source) == 0)
        Cancel = true;
}

// The controller fills in the answer. The parent is set to the main window even when there is no
// controller.
void FrmAnalysis::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                       controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_controller)
        m_controller->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmAnalysis::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_controller)
        m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmAnalysis::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmAnalysis::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

} // namespace qv::analysis
