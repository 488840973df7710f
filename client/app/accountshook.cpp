// The controllers are made before the login (the start-up's controller stage) and told about the
// session only once it exists.
#include "accountshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "childrowkinds.h"
#include "clsaccount.h"
#include "clsaccountindustry.h"
#include "clsaddress.h"
#include "clscompanyaccount.h"
#include "clscompanybriefing.h"
#include "clscontact.h"
#include "clssalesteam.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmcompanyaccount.h"
#include "frmcompanyaccountbriefing.h"
#include "pickercontrollers.h"

namespace qv::client {

namespace {

// T needs a default constructor and must derive from EntityController. Each call of the factory
// makes a new object and hands its ownership over in the unique_ptr, so one class can be
// registered under several names without sharing state.
template <class T>
ControllerRegistry::Factory factoryOf()
{
    return []() -> Result<std::unique_ptr<EntityController>> { return std::unique_ptr<EntityController>(new T); };
}

} // namespace

void registerAccountControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The first name stands for the whole group: if it is there, all nine were added by an earlier
    // call, and a second call does nothing.
    if (registry.names().contains(QStringLiteral("ClsAccount")))
        return;
    registry.add(QStringLiteral("ClsAccount"), factoryOf<accounts::ClsAccount>());
    // The picker has its own object under its own name, so searching in a picker does not move the
    // record shown on the screens.
    registry.add(QStringLiteral("ClsAccount.Picker"), factoryOf<accounts::ClsAccount>());
    registry.add(QStringLiteral("ClsAddress"), factoryOf<accounts::ClsAddress>());
    registry.add(QStringLiteral("ClsSalesTeam"), factoryOf<accounts::ClsSalesTeam>());
    registry.add(QStringLiteral("ClsAccountIndustry"), factoryOf<accounts::ClsAccountIndustry>());
    registry.add(QStringLiteral("ClsContact"), factoryOf<accounts::ClsContact>());
    registry.add(QStringLiteral("ClsContact.Picker"), factoryOf<accounts::ClsContact>());
    // This name begins with a small c, and installAccounts looks it up in the same spelling; the
    // two have to change together.
    registry.add(QStringLiteral("clsCompanyAccount"), factoryOf<accounts::ClsCompanyAccount>());
    registry.add(QStringLiteral("ClsCompanyBriefing"), factoryOf<accounts::ClsCompanyBriefing>());
}

// Needs the login behind it and the controllers made. The order is services, pop-ups, then
// screens, so whatever a screen reaches for has been named before the screen is offered.
void installAccounts(ClientStartUp& startUp)
{
    records::RecordServices services;
    services.dataCenter = startUp.dataCenter();
    records::setRecordServices(services);
    // The cast gives null when a controller is missing or of another class. Most of these pointers
    // are passed on as they are, so a missing one is named as null and does not stop the
    // installation.
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* picker = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount.Picker")));
    auto* address = dynamic_cast<accounts::ClsAddress*>(startUp.controller(QStringLiteral("ClsAddress")));
    auto* team = dynamic_cast<accounts::ClsSalesTeam*>(startUp.controller(QStringLiteral("ClsSalesTeam")));
    auto* industry = dynamic_cast<accounts::ClsAccountIndustry*>(startUp.controller(QStringLiteral("ClsAccountIndustry")));
    auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact")));
    auto* contactPicker = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact.Picker")));
    // An account's contacts follow the account the screens show.
    for (accounts::ClsContact* c : {contact, contactPicker}) {
        if (c)
            c->setAccountHost(account ? &account->AccountRecordset : nullptr);
    }
    popups::setPickerController(popups::PickerGroup::Account, picker);
    popups::setPickerController(popups::PickerGroup::Contact, contactPicker);
    popups::setChildRowController(popups::ChildController::Address, address);
    popups::setChildRowController(popups::ChildController::SalesTeam, team);
    popups::setChildRowController(popups::ChildController::AccountIndustry, industry);
    // The sales team controller has two roles, the child rows set above and the hand-over of
    // ownership here, so uninstallAccounts has to clear it in two places.
    popups::setOwnershipTransfer(team);
    // The opportunity screens are rows of the same list and tab classes, over the screens'
    // opportunity controller (registered by the opportunity side; none: they are not offered).
    auto* opportunity = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    // The activity lists likewise, over the activity controller.
    auto* activity = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsActivity")));
    accounts::FrmAccountsList::registerScreens(account, contact, opportunity, activity);
    // The detail tabs of accounts and opportunities name their host and related controllers.
    accounts::FrmAccountTab::registerScreens([&startUp](const QString& name) {
        return dynamic_cast<records::RecordController*>(startUp.controller(name));
    });
    auto* company = dynamic_cast<accounts::ClsCompanyAccount*>(startUp.controller(QStringLiteral("clsCompanyAccount")));
    auto* briefing = dynamic_cast<accounts::ClsCompanyBriefing*>(startUp.controller(QStringLiteral("ClsCompanyBriefing")));
    // The briefing works on the company's controller, so it is given that before both are
    // registered as a screen. company itself may be null here.
    if (briefing)
        briefing->setCompany(company);
    accounts::FrmCompanyAccount::registerScreen(company);
    accounts::FrmCompanyAccountBriefing::registerScreen(company, briefing);
}

// Undoes installAccounts in exactly the reverse order: screens first, then the pop-ups, and the
// services last, so nothing is still on offer whose controller or session has already been
// withdrawn. It needs no startUp, since it only sets nulls and empty values.
void uninstallAccounts()
{
    accounts::FrmCompanyAccountBriefing::registerScreen(nullptr, nullptr);
    accounts::FrmCompanyAccount::registerScreen(nullptr);
    accounts::FrmAccountTab::registerScreens({});
    accounts::FrmAccountsList::registerScreens(nullptr, nullptr);
    popups::setOwnershipTransfer(nullptr);
    popups::setChildRowController(popups::ChildController::AccountIndustry, nullptr);
    popups::setChildRowController(popups::ChildController::SalesTeam, nullptr);
    popups::setChildRowController(popups::ChildController::Address, nullptr);
    popups::setPickerController(popups::PickerGroup::Contact, nullptr);
    popups::setPickerController(popups::PickerGroup::Account, nullptr);
    // Empty services drop the pointer to the data centre, which belongs to the start-up.
    records::setRecordServices({});
}

} // namespace qv::client
