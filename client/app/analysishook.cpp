// The organisation chart's data class lives from the first install to the end of the program, as
// the controllers do; it holds no rows while its screen is closed.
#include "analysishook.h"

#include "clientstartup.h"

#include "clscompanyorganalysis.h"
#include "frmanalysis.h"
#include "frmcompanyorganizationanalysis.h"
#include "recordcontroller.h"

namespace qv::client {

namespace {

analysis::ClsCompanyOrgAnalysis& companyOrganization()
{
    static analysis::ClsCompanyOrgAnalysis data;
    return data;
}

} // namespace

void installAnalysis(ClientStartUp& startUp)
{
    auto* account = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* opportunity = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    analysis::FrmAnalysis::registerScreens(account, opportunity);
    companyOrganization().setDataCenter(startUp.dataCenter());
    analysis::FrmCompanyOrganizationAnalysis::registerScreen(&companyOrganization());
}

void uninstallAnalysis()
{
    analysis::FrmAnalysis::registerScreens(nullptr, nullptr);
    analysis::FrmCompanyOrganizationAnalysis::registerScreen(nullptr);
    companyOrganization().MyCloseRecordset();
    companyOrganization().setDataCenter(nullptr);
}

} // namespace qv::client
