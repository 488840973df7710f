// The client program from its start to its end: finds the data server's host, refuses a second
// copy, shows the splash while the start-up stages run, hands over to the main window and answers
// the exit code once the window has closed. A failure is shown once and ends the program. The
// program's entry calls it with no hooks; tests answer the currency picker, watch the main window
// and choose the data server's socket and program through them.
#pragma once

#include "activationsettings.h"

#include <functional>
#include <optional>

namespace qv::shell {
class FrmMain;
}

namespace qv::client {

class FrmMainCurrency;

struct ClientProgramHooks {
    // Drives the currency picker instead of showing it modally.
    std::function<void(FrmMainCurrency&)> currencyPicker;
    // Called right after the main window is first shown.
    std::function<void(shell::FrmMain&)> mainWindowShown;
    // Where the data server is reached and how it is started (default: the installation's).
    std::optional<rpc::ActivationSettings> activation;
};

// Needs a QApplication. The exit code: 0 after a normal end, 1 after a failure.
[[nodiscard]] int runClientProgram(const ClientProgramHooks& hooks = {});

// How the client reaches the local data server by default: the user's own socket, starting the
// data server program there when nothing answers; on a server installation the machine's service
// on the system's socket.
[[nodiscard]] rpc::ActivationSettings defaultActivation();

} // namespace qv::client
