// The sales methods in the program: their two controllers join the start-up's registry, and once
// the session is logged in the stage controller follows the method controller and the sales methods
// screen is registered over both.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the sales-method and stage controllers to the start-up's registry (once per program).
void registerSalesMethodControllers();
// Joins the controllers of startUp and registers the screen.
void installSalesMethods(ClientStartUp& startUp);
// Removes the screen (shut-down).
void uninstallSalesMethods();

} // namespace qv::client
