// Where the start-up hands over to the main window. The start-up has left everything the window
// needs in startUp; the hook builds the window, shows it, and answers the program's exit code once
// the window has closed and the client has shut down.
#pragma once

#include <QString>

namespace qv::client {

class ClientStartUp;

[[nodiscard]] int runMainWindow(ClientStartUp& startUp, const QString& mainTitle);

} // namespace qv::client
