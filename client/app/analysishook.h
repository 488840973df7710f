// The analysis screens: the six chart screens over the account and opportunity controllers and the
// company organisation chart, put in the screen registry once the main window loads.
#pragma once

namespace qv::client {

class ClientStartUp;

void installAnalysis(ClientStartUp& startUp);
void uninstallAnalysis();

} // namespace qv::client
