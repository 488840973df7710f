// The activity side in the program: its controllers join the start-up's registry, and once the
// session is logged in the activity controller follows the opportunity, account and contact lists
// in its tabs, and both controllers take the user's working day.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the activity controller and the agenda's activity list to the start-up's registry (once per
// program).
void registerActivityControllers();
// Names the host lists and the working day to the controllers of startUp.
void installActivities(ClientStartUp& startUp);
// Forgets what installActivities named (shut-down).
void uninstallActivities(ClientStartUp& startUp);

} // namespace qv::client
