// The expense side in the program: its controllers join the start-up's registry, and once the
// session is logged in the report controller learns the user's working defaults, the item controller
// its report host, the item contacts are named to the child-row editor, the audit scheme pop-up to
// the launchers, and the report list screens and the audit screen to the screen registry.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the expense report, item and item contact controllers to the start-up's registry (once per
// program).
void registerExpenseControllers();
// Names the logged-in session and the working defaults of startUp to the expense side and
// registers the audit scheme pop-up.
void installExpenses(ClientStartUp& startUp);
// Forgets what installExpenses named (shut-down).
void uninstallExpenses();

} // namespace qv::client
