// The forecasts screen hosts the two; the history bar and the close-all find them by their instance names.
#include "forecastshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsforcasts.h"
#include "clsforcastschat.h"
#include "frmforecasts.h"
#include "frmpopupmenu.h"

namespace qv::client {

void registerForecastControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // Both controllers are added together, so the first name is enough to tell that an earlier
    // call has been here.
    if (registry.names().contains(QStringLiteral("ClsForcasts")))
        return;
    registry.add(QStringLiteral("ClsForcasts"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new forecasts::ClsForcasts);
    });
    registry.add(QStringLiteral("ClsForcastsChat"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new forecasts::ClsForcastsChat);
    });
}

void installForecasts(ClientStartUp& startUp)
{
    auto* statistics = dynamic_cast<forecasts::ClsForcasts*>(startUp.controller(QStringLiteral("ClsForcasts")));
    auto* chat = dynamic_cast<forecasts::ClsForcastsChat*>(startUp.controller(QStringLiteral("ClsForcastsChat")));
    // The link runs both ways. Each side is touched only if it exists but may be handed null for
    // the other, so one controller can be installed alone.
    if (statistics)
        statistics->setChat(chat);
    if (chat) {
        chat->setForecasts(statistics);
        chat->setOtherSetup(&startUp.OtherSetup());
    }
    // Called without a test, so a missing statistics controller also replaces whatever the menu
    // was given before.
    popups::FrmPopUpMenu::setForecasts(statistics);
    forecasts::FrmForecasts::registerScreen(statistics, chat);
}

void uninstallForecasts()
{
    // Clears the menu and the screen registration, both of which were given bare pointers to the
    // controllers.
    popups::FrmPopUpMenu::setForecasts(nullptr);
    forecasts::FrmForecasts::registerScreen(nullptr, nullptr);
}

} // namespace qv::client
