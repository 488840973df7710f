// The organisation chart's data class is made when the main window loads and goes when it closes,
// while the program's own services still stand (never at the program's exit, after them).
#include "analysishook.h"

#include "clientstartup.h"

#include "clscompanyorganalysis.h"
#include "frmanalysis.h"
#include "frmcompanyorganizationanalysis.h"
#include "recordcontroller.h"

#include <memory>

namespace qv::client {

namespace {

std::unique_ptr<analysis::ClsCompanyOrgAnalysis>& companyOrganization()
{
    static std::unique_ptr<analysis::ClsCompanyOrgAnalysis> data;
    return data;
}

} // namespace

void installAnalysis(ClientStartUp& startUp)
{
    auto* account = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* opportunity = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    analysis::FrmAnalysis::registerScreens(account, opportunity);
    if (!companyOrganization())
        companyOrganization() = std::make_unique<analysis::ClsCompanyOrgAnalysis>();
    companyOrganization()->setDataCenter(startUp.dataCenter());
    analysis::FrmCompanyOrganizationAnalysis::registerScreen(companyOrganization().get());
}

void uninstallAnalysis()
{
    analysis::FrmAnalysis::registerScreens(nullptr, nullptr);
    analysis::FrmCompanyOrganizationAnalysis::registerScreen(nullptr);
    if (companyOrganization()) {
        companyOrganization()->MyCloseRecordset();
        companyOrganization().reset();
    }
}

} // namespace qv::client
