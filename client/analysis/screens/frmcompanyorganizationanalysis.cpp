/*
 * Shows one organisation chart in a window of its own, fed by a data class the screen borrows by
 * reference. Registration stores a factory that hands this data class to each new screen, so it
 * must outlive both the registration and the screens. Loading opens the source, binds its
 * recordset to the chart and then names the fields the chart reads. Unbinding only parts the chart
 * from the recordset; closing the source is left to exitRecordsets. Commands and status queries go
 * to the chart while it is the active control.
 */
#include "frmcompanyorganizationanalysis.h"

#include "analysistexts.h"
#include "clscompanyorganalysis.h"
#include "recordscreens.h"

#include "contentcontrol.h"
#include "organization.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::analysis {


void FrmCompanyOrganizationAnalysis::registerScreen(ClsCompanyOrgAnalysis* data)
{
    const QString name = QLatin1String(kFormName);
    if (!data) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(name, [data] { return std::make_unique<FrmCompanyOrganizationAnalysis>(*data); });
}

FrmCompanyOrganizationAnalysis::FrmCompanyOrganizationAnalysis(ClsCompanyOrgAnalysis& data, QWidget* parent)
    : screens::ChildForm(QLatin1String(kFormName), parent), m_data(data)
{
    setWindowTitle(QLatin1String(kFormName));
    resize(ui::twipsToPixels(6615), ui::twipsToPixels(5340));
    m_chart = new charts::Organization(this);
    m_chart->setObjectName(QStringLiteral("Organization1"));
    QFont captionFont(QStringLiteral("MS Sans Serif"));
    captionFont.setPointSizeF(9.75);
    // The switch is given as text, not as a bool, and is set again once the data is bound.
    m_chart->setCaptionFont(captionFont);
    (void)m_chart->setEnableSwitch(QStringLiteral("False"));
    m_chart->setGeometry(ui::twipsToPixels(120), ui::twipsToPixels(180), ui::twipsToPixels(6135), ui::twipsToPixels(4935));
    m_chartControl = std::make_unique<records::recordscreens::ChartContent>(*m_chart);
    connect(m_chart, &charts::ChartFrame::ChartStatusChange, this,
            [this] { records::recordscreens::refreshCommands(*this, m_chart); });
    addContentControl(QStringLiteral("Organization1"), m_chart, m_chartControl.get());
}

// The data class lives on after the screen, so only the chart's link to its recordset has to be
// undone.
FrmCompanyOrganizationAnalysis::~FrmCompanyOrganizationAnalysis()
{
    unbindData();
}

std::optional<QRect> FrmCompanyOrganizationAnalysis::layoutOf(int w, int h, int x, int y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    // The window's first size, 6615 x 5340 twips at 15 per pixel, gives 75, 75, 6465 x 5115, or
    // 431 x 341 pixels. That leaves 5 pixels at the left, top and right and 10 at the bottom.
    return QRect(5 * x, 5 * y, w - 10 * x, h - 15 * y);
}

void FrmCompanyOrganizationAnalysis::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int x = scale.twipsPerPixelX();
    const int y = scale.twipsPerPixelY();
    if (const auto r = layoutOf(width() * x, height() * y, x, y))
        m_chart->setGeometry(r->left() / x, r->top() / y, r->width() / x, r->height() / y);
}

qv::Status FrmCompanyOrganizationAnalysis::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_chart, Style::Chart);
    return {};
}

qv::Status FrmCompanyOrganizationAnalysis::loadData()
{
    // The data source has reported why its definitions could not be read.
    if (m_data.MyOpenRecordset() != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    // The chart receives the address of a recordset inside the data class, not a copy, so it has
    // to be unbound before that class goes.
    m_chart->setChartRecordset(&m_data.CompanyOrganizationAnalysis);
    m_chart->setCaption(AnalysisTexts::text(AnalysisTexts::OrganizationAnalysis));
    // The surname in the first-name slot: the chart shows it first, as the contact charts do.
    m_chart->setF_FirstName(QStringLiteral("F_USURNAME"));
    m_chart->setF_LastName(QStringLiteral("F_UGIVENNAME"));
    m_chart->setF_JobTitle(QStringLiteral("F_UJOBTITLE"));
    m_chart->setF_WorkPhone(QStringLiteral("F_OFFICETEL"));
    // These two fields carry the tree: F_UID identifies a user, and F_LEADERID names the parent.
    m_chart->setF_MainID(QStringLiteral("F_UID"));
    m_chart->setF_ParentID(QStringLiteral("F_LEADERID"));
    (void)m_chart->setEnableSwitch(QStringLiteral("False"));
    return {};
}

void FrmCompanyOrganizationAnalysis::unbindData()
{
    if (m_chart)
        m_chart->setChartRecordset(nullptr);
}

void FrmCompanyOrganizationAnalysis::exitRecordsets()
{
    m_data.MyCloseRecordset();
}

// Every command is off until loadData has bound the recordset, and again after unbindData.
int FrmCompanyOrganizationAnalysis::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!active || active->widget != m_chart || !m_chart->ChartRecordset())
        return 0;
    return m_chart->GetControlStatus(command) == charts::U_Yes ? 1 : 0;
}

void FrmCompanyOrganizationAnalysis::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (active && active->widget == m_chart)
        (void)m_chart->ControlCommand(command);
}

} // namespace qv::analysis
