// The product side in the program: the product and competitor controllers join the start-up's
// registry, and once the session is logged in the catalogue list, the pictures screen and the
// competitors list join the screen registry.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the product and competitor controllers to the start-up's registry (once per program).
void registerProductControllers();
// Registers the catalogue list and pictures screens over the start-up's product controller, and the
// competitors list over the competitor controller, whose current company its products follow.
void installProducts(ClientStartUp& startUp);
// Forgets what installProducts registered (shut-down).
void uninstallProducts();

} // namespace qv::client
