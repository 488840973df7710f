// The product side in the program: the product controller joins the start-up's registry, and once
// the session is logged in the catalogue list screen joins the screen registry.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the product controller to the start-up's registry (once per program).
void registerProductControllers();
// Registers the catalogue list screen over the start-up's product controller.
void installProducts(ClientStartUp& startUp);
// Forgets what installProducts registered (shut-down).
void uninstallProducts();

} // namespace qv::client
