// The controllers are made before the login (the start-up's controller stage) and told about the
// account list and the pop-ups only once the session exists.
#include "opportunitieshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "clsaddress.h"
#include "clscontact.h"
#include "clshostcontact.h"
#include "clshostopportunity.h"
#include "clsopportunity.h"
#include "clsopportunityrows.h"
#include "pickercontrollers.h"

namespace qv::client {

// Ties the opportunity controllers together by name. Registration puts factories into the
// registry; the install step later asks the start-up for the controllers under the same names and
// gives them pointers to the record sets they follow. Those record sets are members of other
// controllers, so a host must live as long as anything that follows it. The uninstall step takes
// back the two pointers that were handed to the address class and the pop-ups.
void registerOpportunityControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // One name stands for the whole group: when ClsOpportunity is already registered, none of the
    // other names is added either.
    if (registry.names().contains(QStringLiteral("ClsOpportunity")))
        return;
    const ControllerRegistry::Factory make = []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new opportunities::ClsOpportunity);
    };
    registry.add(QStringLiteral("ClsOpportunity"), make);
    // The same factory under a second name still makes a separate object, so the picker works on
    // its own OpportunityRecordset and does not move the screens' one.
    registry.add(QStringLiteral("ClsOpportunity.Picker"), make);
    registry.add(QStringLiteral("ClsHostContact"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new opportunities::ClsHostContact);
    });
    registry.add(QStringLiteral("ClsHostOpportunity"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new opportunities::ClsHostOpportunity);
    });
    // An opportunity's products and its competitors.
    for (const auto& [name, kind] : {std::pair{"ClsOpportunityProducts", opportunities::ClsOpportunityRows::Kind::Products},
                                     std::pair{"ClsOpportunityCompetitors", opportunities::ClsOpportunityRows::Kind::Competitors}}) {
        // kind is captured by value because the factory runs after the loop, when the loop's
        // variables are gone.
        registry.add(QLatin1String(name), [kind]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new opportunities::ClsOpportunityRows(kind));
        });
    }
}

// A controller that is missing or of another class comes out of its dynamic_cast as null. The
// steps below then either skip it as a follower or pass null as the host, so one absent controller
// does not stop the rest from being connected.
void installOpportunities(ClientStartUp& startUp)
{
    auto* opportunity = dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    auto* picker =
        dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity.Picker")));
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    // An account's opportunities follow the account the screens show.
    for (opportunities::ClsOpportunity* o : {opportunity, picker}) {
        // The screens' and the picker's controller share one host, the account list's record set.
        if (o)
            o->setAccountHost(account ? &account->AccountRecordset : nullptr);
    }
    popups::setPickerController(popups::PickerGroup::Opportunity, picker);
    // The number 1 must match the one uninstallOpportunities clears; otherwise the pointer to this
    // record set would stay behind.
    accounts::ClsAddress::setCallingRecord(1, opportunity ? &opportunity->OpportunityRecordset : nullptr);
    // An opportunity's contacts follow the opportunity the screens show.
    if (auto* contacts = dynamic_cast<opportunities::ClsHostContact*>(startUp.controller(QStringLiteral("ClsHostContact"))))
        contacts->setOpportunityHost(opportunity ? &opportunity->OpportunityRecordset : nullptr);
    // A contact's opportunities follow the contact the screens show.
    auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact")));
    if (auto* linked =
            dynamic_cast<opportunities::ClsHostOpportunity*>(startUp.controller(QStringLiteral("ClsHostOpportunity"))))
        linked->setContactHost(contact ? &contact->ContactRecordset : nullptr);
    // An opportunity's products and competitors follow the opportunity the screens show.
    for (const char* name : {"ClsOpportunityProducts", "ClsOpportunityCompetitors"}) {
        // One cast serves both names, since they differ only in the kind fixed at registration.
        if (auto* rows = dynamic_cast<opportunities::ClsOpportunityRows*>(startUp.controller(QLatin1String(name))))
            rows->setOpportunityHost(opportunity ? &opportunity->OpportunityRecordset : nullptr);
    }
}

void uninstallOpportunities()
{
    accounts::ClsAddress::setCallingRecord(1, nullptr);
    popups::setPickerController(popups::PickerGroup::Opportunity, nullptr);
}

} // namespace qv::client
