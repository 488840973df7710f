// The proposal and contract controllers: made before the login (the start-up's controller stage);
// their list screens are named to the screen registry and their tabs follow the account, contact and
// opportunity screens once the session is read.
#pragma once

namespace qv::client {

class ClientStartUp;

void registerProposalControllers();
void installProposals(ClientStartUp& startUp);
void uninstallProposals(ClientStartUp& startUp);

} // namespace qv::client
