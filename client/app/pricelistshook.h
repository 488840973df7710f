// The price-list side in the program: its controllers join the start-up's registry, and once the
// session is logged in the price-list screens join the screen registry, each list following its host.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the price-list controllers to the start-up's registry (once per program): the lists, their
// items, the items' quantity discounts, the market orientations and the pricing goals.
void registerPriceListControllers();
// Ties each list to the one it follows and registers the list screens and the items tab.
void installPriceLists(ClientStartUp& startUp);
// Forgets what installPriceLists registered (shut-down).
void uninstallPriceLists(ClientStartUp& startUp);

} // namespace qv::client
