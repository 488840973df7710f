// The opportunity side in the program: its controllers join the start-up's registry, and once the
// session is logged in the screens' controller follows the account list, the picker's serves the
// opportunity pick lists and the screens' is the calling record of its address child rows; the
// controller of an opportunity's contacts follows the screens' opportunity, that of a contact's
// opportunities the screens' contact.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the opportunity controller twice (the screens' and the picker's), the opportunity contacts'
// and the contact opportunities' controllers to the start-up's registry (once per program).
void registerOpportunityControllers();
// Names the controllers of startUp to the pop-ups and to the account list they follow.
void installOpportunities(ClientStartUp& startUp);
// Forgets what installOpportunities named (shut-down).
void uninstallOpportunities();

} // namespace qv::client
