// Where the start-up hands over to the main window. The start-up has left everything the window
// needs in startUp (the local connection, the window settings and working defaults read at login);
// the hook builds the window over it, shows it, and answers the program's exit code once the
// window has closed and the client has shut down.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qv::dialogs {
class LoginPort;
}
namespace qv::shell {
class FrmMain;
}

namespace qv::client {

class ClientStartUp;

// Builds and loads the main window: its close saves the window settings to the user's T_PMISC row
// and then calls shutDown. loginPort (the change-password dialog's way to the server) must
// outlive the window. Null when the window could not be loaded (the failure has been shown).
[[nodiscard]] std::unique_ptr<shell::FrmMain> loadMainWindow(ClientStartUp& startUp, const QString& mainTitle,
                                                            dialogs::LoginPort* loginPort,
                                                            std::function<void()> shutDown);

// Loads and shows the main window and runs the program until it has closed; the exit code. shown
// is called with the window right after it is first shown.
[[nodiscard]] int runMainWindow(ClientStartUp& startUp, const QString& mainTitle,
                                const std::function<void(shell::FrmMain&)>& shown = {});

} // namespace qv::client
