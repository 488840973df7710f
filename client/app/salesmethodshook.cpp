// The controllers are made before the login (the start-up's controller stage) and reach the session
// through the account side's services, which installAccounts names.
#include "salesmethodshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clssalesmethods.h"
#include "clssalesstages.h"
#include "frmsalesmethods.h"

namespace qv::client {

// Both controllers are added together, so the test for ClsSalesMethods also answers for
// ClsSalesStages, and a repeated call returns without adding either.
void registerSalesMethodControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QStringLiteral("ClsSalesMethods")))
        return;
    registry.add(QStringLiteral("ClsSalesMethods"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new salesmethods::ClsSalesMethods);
    });
    registry.add(QStringLiteral("ClsSalesStages"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new salesmethods::ClsSalesStages);
    });
}

// Either lookup may give null. The stages are joined to the methods first, so the link is in place
// before the screen is registered over the pair; without a stage controller only the screen call
// remains.
void installSalesMethods(ClientStartUp& startUp)
{
    auto* methods = dynamic_cast<salesmethods::ClsSalesMethods*>(startUp.controller(QStringLiteral("ClsSalesMethods")));
    auto* stages = dynamic_cast<salesmethods::ClsSalesStages*>(startUp.controller(QStringLiteral("ClsSalesStages")));
    if (stages)
        stages->setMethods(methods);
    salesmethods::FrmSalesMethods::registerScreen(methods, stages);
}

// Overwrites the registration with two nulls; no controller is looked up, hence no ClientStartUp
// parameter.
void uninstallSalesMethods()
{
    salesmethods::FrmSalesMethods::registerScreen(nullptr, nullptr);
}

} // namespace qv::client
