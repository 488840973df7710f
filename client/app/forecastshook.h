// The forecast statistics controller and its chart rows: made before the login, joined to each
// other, to the user's working defaults and to the forecast pop-up menu once the main window loads.
#pragma once

namespace qv::client {

class ClientStartUp;

void registerForecastControllers();
void installForecasts(ClientStartUp& startUp);
void uninstallForecasts();

} // namespace qv::client
