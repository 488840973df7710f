// What the client shows while its session's connection to the data server is restored
// (proxy::SessionLink): the status bar says that it reconnects and the pointer waits; every 30
// seconds without a server a box offers Retry (the default, taken by Enter) and Quit; a ticket the
// server no longer honours is said plainly and ends in the ordinary sign-in. The window keeps
// painting meanwhile, and an open sheet keeps what was typed into it.
#pragma once

#include <functional>

namespace qv::proxy {
class DataCenter;
}
namespace qv::shell {
class FrmMain;
}

namespace qv::client {

// How long the client waits for its data server before it asks whether to go on waiting.
inline constexpr int kAskAfterMs = 30'000;

// Watches dc's link for window; signIn runs the sign-in on the new connection (true when the user
// signed in). Quit ends the program once the interrupted call has returned.
void watchConnection(proxy::DataCenter& dc, shell::FrmMain& window, std::function<bool()> signIn);

} // namespace qv::client
