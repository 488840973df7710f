// The quotation side in the program: its controllers join the start-up's registry, and once the
// session is logged in the quote list screens join the screen registry and the controllers are told
// which lists they follow (the lines and terms the quotation list, the account's, contact's and
// opportunity's quotes those lists).
#pragma once

namespace qv::client {

class ClientStartUp;

void registerQuoteControllers();
void installQuotes(ClientStartUp& startUp);
void uninstallQuotes(ClientStartUp& startUp);

} // namespace qv::client
