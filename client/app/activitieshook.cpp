// The controllers are made before the login (the start-up's controller stage) and told about their
// host lists and the working day only once the session exists.
#include "activitieshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "activityscreens.h"
#include "clsactivity.h"
#include "clscalendaractivitylist.h"
#include "clscontact.h"
#include "clsopportunity.h"

namespace qv::client {

namespace {

// Null when the controller was not registered or is of another class; the callers test for that
// and skip its part.
activities::ClsActivity* activityOf(ClientStartUp& startUp)
{
    return dynamic_cast<activities::ClsActivity*>(startUp.controller(QStringLiteral("ClsActivity")));
}

activities::ClsCalendarActivityList* agendaListOf(ClientStartUp& startUp)
{
    return dynamic_cast<activities::ClsCalendarActivityList*>(
        startUp.controller(QStringLiteral("ClsCalendarActivityList")));
}

} // namespace

void registerActivityControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // One name answers for both controllers, as they are added together; a repeated call leaves
    // the registry as it is.
    if (registry.names().contains(QStringLiteral("ClsActivity")))
        return;
    registry.add(QStringLiteral("ClsActivity"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new activities::ClsActivity);
    });
    registry.add(QStringLiteral("ClsCalendarActivityList"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new activities::ClsCalendarActivityList);
    });
}

// Each controller is set up only if it exists, but the screens are installed in any case, and
// last, so they open on controllers that already have their hosts and working day.
void installActivities(ClientStartUp& startUp)
{
    if (activities::ClsActivity* activity = activityOf(startUp)) {
        auto* opportunity =
            dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity")));
        auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
        auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact")));
        // The tabs list the activities of the record their screens show.
        activity->setHost(5, opportunity ? &opportunity->OpportunityRecordset : nullptr);
        activity->setHost(6, account ? &account->AccountRecordset : nullptr);
        activity->setHost(7, contact ? &contact->ContactRecordset : nullptr);
        // The address of the start-up's own setup is handed over, so it must be taken back before
        // startUp goes.
        activity->setWorkingDefaults(&startUp.OtherSetup());
    }
    if (activities::ClsCalendarActivityList* agenda = agendaListOf(startUp))
        agenda->setWorkingDefaults(&startUp.OtherSetup());
    activities::installActivityScreens();
}

// Takes the screens away first, then clears the pointers. It finds the controllers through startUp
// again, so it has to run while they still exist.
void uninstallActivities(ClientStartUp& startUp)
{
    activities::installActivityScreens(false);
    if (activities::ClsActivity* activity = activityOf(startUp)) {
        // Runs over the same scopes 5, 6 and 7 that installActivities sets; a host added there
        // needs this range widened too.
        for (qint32 scope = 5; scope <= 7; ++scope)
            activity->setHost(scope, nullptr);
        activity->setWorkingDefaults(nullptr);
    }
    if (activities::ClsCalendarActivityList* agenda = agendaListOf(startUp))
        agenda->setWorkingDefaults(nullptr);
}

} // namespace qv::client
