// The account side in the program: its controllers join the start-up's registry, and once the
// session is logged in they are named to the pop-ups (the account and contact pickers, the address
// and sales team child rows, the hand-over) and the account and contact screens are registered.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the account, address, sales-team and contact controllers (the account and contact ones
// twice: the screens' and the picker's) to the start-up's registry (once per program).
void registerAccountControllers();
// Names the logged-in session and the controllers of startUp to the pop-ups and the screens.
void installAccounts(ClientStartUp& startUp);
// Forgets what installAccounts named (shut-down).
void uninstallAccounts();

} // namespace qv::client
