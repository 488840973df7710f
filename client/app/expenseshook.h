// The expense side in the program: its controller joins the start-up's registry, and once the
// session is logged in the controller learns the user's working defaults and the audit scheme
// pop-up is named to the launchers.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the expense report controller to the start-up's registry (once per program).
void registerExpenseControllers();
// Names the logged-in session and the working defaults of startUp to the expense side and
// registers the audit scheme pop-up.
void installExpenses(ClientStartUp& startUp);
// Forgets what installExpenses named (shut-down).
void uninstallExpenses();

} // namespace qv::client
