#include "proposalshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "clscontractpayments.h"
#include "clscontractproducts.h"
#include "clscontact.h"
#include "clsopportunity.h"
#include "clssalesdocument.h"
#include "clssalestemplate.h"
#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tglobalproperties.h"
#include "frmaccountslist.h"
#include "mdldatacenter.h"

namespace qv::client {

namespace {

using proposals::ClsSalesDocument;
using proposals::ClsSalesTemplate;

// The template controllers with the list screen of each.
constexpr std::pair<const ClsSalesTemplate::Spec& (*)(), accounts::FrmAccountsList::Entity> kTemplateKinds[] = {
    {&ClsSalesTemplate::proposalTemplates, accounts::FrmAccountsList::Entity::ProposalTemplate},
    {&ClsSalesTemplate::contractTemplates, accounts::FrmAccountsList::Entity::ContractTemplate}};

ClsSalesDocument* documents(ClientStartUp& startUp, const ClsSalesDocument::Spec& spec)
{
    return dynamic_cast<ClsSalesDocument*>(startUp.controller(spec.controller));
}

// The tabs' hosts: the lists the account, contact and opportunity screens show (none: unhooked).
void hookHosts(ClientStartUp& startUp, ClsSalesDocument& document, bool on)
{
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact")));
    auto* opportunity =
        dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    using Host = ClsSalesDocument::HostKind;
    document.setHost(Host::Account, on && account ? &account->AccountRecordset : nullptr);
    document.setHost(Host::Contact, on && contact ? &contact->ContactRecordset : nullptr);
    document.setHost(Host::Opportunity, on && opportunity ? &opportunity->OpportunityRecordset : nullptr);
}

} // namespace

void registerProposalControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (!registry.names().contains(QStringLiteral("ClsContractProducts")))
        registry.add(QStringLiteral("ClsContractProducts"), []() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new contracts::ClsContractProducts);
        });
    if (!registry.names().contains(QStringLiteral("ClsContractPayments")))
        registry.add(QStringLiteral("ClsContractPayments"), []() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new contracts::ClsContractPayments);
        });
    for (const ClsSalesDocument::Spec* spec : {&ClsSalesDocument::proposals(), &ClsSalesDocument::contracts()}) {
        if (registry.names().contains(spec->controller))
            continue;
        registry.add(spec->controller, [spec]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new ClsSalesDocument(*spec));
        });
    }
    for (const auto& [spec, entity] : kTemplateKinds) {
        const ClsSalesTemplate::Spec* s = &spec();
        if (registry.names().contains(s->controller))
            continue;
        registry.add(s->controller, [s]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new ClsSalesTemplate(*s));
        });
    }
}

void installProposals(ClientStartUp& startUp)
{
    using Entity = accounts::FrmAccountsList::Entity;
    for (const auto& [spec, entity] : {std::pair{&ClsSalesDocument::proposals(), Entity::Proposal},
                                       std::pair{&ClsSalesDocument::contracts(), Entity::Contract}}) {
        ClsSalesDocument* document = documents(startUp, *spec);
        if (document)
            hookHosts(startUp, *document, true);
        accounts::FrmAccountsList::registerScreens(entity, document);
    }
    for (const auto& [spec, entity] : kTemplateKinds)
        accounts::FrmAccountsList::registerScreens(entity, dynamic_cast<ClsSalesTemplate*>(startUp.controller(spec().controller)));
    // The documents' combined documents reach their nodes and files through this session.
    if (MdlDataCenter* dc = startUp.dataCenter())
        docbundle::TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(dc->DataCenter()));
    // A contract's products follow the contract the screens show.
    if (auto* lines = dynamic_cast<contracts::ClsContractProducts*>(startUp.controller(QStringLiteral("ClsContractProducts")))) {
        ClsSalesDocument* contract = documents(startUp, ClsSalesDocument::contracts());
        lines->setContractHost(contract ? &contract->DocumentRecordset : nullptr);
    }
    // So do its payments.
    if (auto* payments = dynamic_cast<contracts::ClsContractPayments*>(startUp.controller(QStringLiteral("ClsContractPayments")))) {
        ClsSalesDocument* contract = documents(startUp, ClsSalesDocument::contracts());
        payments->setHost(contract ? &contract->DocumentRecordset : nullptr);
    }
}

void uninstallProposals(ClientStartUp& startUp)
{
    docbundle::TGlobalProperties::setG_DataCenter(nullptr);
    if (auto* lines = dynamic_cast<contracts::ClsContractProducts*>(startUp.controller(QStringLiteral("ClsContractProducts"))))
        lines->setContractHost(nullptr);
    if (auto* payments = dynamic_cast<contracts::ClsContractPayments*>(startUp.controller(QStringLiteral("ClsContractPayments"))))
        payments->setHost(nullptr);
    for (const auto& [spec, entity] : kTemplateKinds)
        accounts::FrmAccountsList::registerScreens(entity, nullptr);
    using Entity = accounts::FrmAccountsList::Entity;
    for (const auto& [spec, entity] : {std::pair{&ClsSalesDocument::proposals(), Entity::Proposal},
                                       std::pair{&ClsSalesDocument::contracts(), Entity::Contract}}) {
        accounts::FrmAccountsList::registerScreens(entity, nullptr);
        if (ClsSalesDocument* document = documents(startUp, *spec))
            hookHosts(startUp, *document, false);
    }
}

} // namespace qv::client
