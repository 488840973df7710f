// The controllers are made before the login (the start-up's controller stage) and told about the
// session only once it exists.
#include "accountshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "childrowkinds.h"
#include "clsaccount.h"
#include "clsaddress.h"
#include "clssalesteam.h"
#include "frmaccountslist.h"
#include "pickercontrollers.h"

namespace qv::client {

namespace {

template <class T>
ControllerRegistry::Factory factoryOf()
{
    return []() -> Result<std::unique_ptr<EntityController>> { return std::unique_ptr<EntityController>(new T); };
}

} // namespace

void registerAccountControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QStringLiteral("ClsAccount")))
        return;
    registry.add(QStringLiteral("ClsAccount"), factoryOf<accounts::ClsAccount>());
    registry.add(QStringLiteral("ClsAccount.Picker"), factoryOf<accounts::ClsAccount>());
    registry.add(QStringLiteral("ClsAddress"), factoryOf<accounts::ClsAddress>());
    registry.add(QStringLiteral("ClsSalesTeam"), factoryOf<accounts::ClsSalesTeam>());
}

void installAccounts(ClientStartUp& startUp)
{
    accounts::AccountServices services;
    services.dataCenter = startUp.dataCenter();
    accounts::setAccountServices(services);
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* picker = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount.Picker")));
    auto* address = dynamic_cast<accounts::ClsAddress*>(startUp.controller(QStringLiteral("ClsAddress")));
    auto* team = dynamic_cast<accounts::ClsSalesTeam*>(startUp.controller(QStringLiteral("ClsSalesTeam")));
    popups::setPickerController(popups::PickerGroup::Account, picker);
    popups::setChildRowController(popups::ChildController::Address, address);
    popups::setChildRowController(popups::ChildController::SalesTeam, team);
    popups::setOwnershipTransfer(team);
    accounts::FrmAccountsList::registerScreens(account);
}

void uninstallAccounts()
{
    accounts::FrmAccountsList::registerScreens(nullptr);
    popups::setOwnershipTransfer(nullptr);
    popups::setChildRowController(popups::ChildController::SalesTeam, nullptr);
    popups::setChildRowController(popups::ChildController::Address, nullptr);
    popups::setPickerController(popups::PickerGroup::Account, nullptr);
    accounts::setAccountServices({});
}

} // namespace qv::client
