// What a program shows while its session's connection to the data server is restored
// (the proxies' SessionLink): its status line says that it reconnects and the pointer waits; every 30
// seconds without a server a box offers Retry (the default, taken by Enter) and Quit; a ticket the
// server no longer honours is said plainly and ends in the program's sign-in. The windows keep
// painting meanwhile, and an open sheet keeps what was typed into it. The client, the system
// manager and the tools watch their links with it.
#pragma once

#include "linkevents.h"

#include <QString>

#include <functional>

namespace qv::dialogs {

// How long a program waits for its data server before it asks whether to go on waiting.
inline constexpr int kAskAfterMs = 30'000;

struct LinkWatchShow {
    // The program's status line (both may stay empty: nothing is shown there).
    std::function<QString()> status;
    std::function<void(const QString&)> setStatus;
    // Signs the user in again on the new connection (true once he is); empty: a call whose
    // session the server no longer takes up fails with the server's reason.
    std::function<bool()> signIn;
    // Instead of signIn: a sign-in that is given the server's reason and tells it the user itself,
    // where it has to (a session that first tries another's ticket without asking anything).
    std::function<bool(const ErrorInfo& why)> signInTelling = {};
};

// The events to give the link (SessionLink::setEvents). Quit ends the program once the
// interrupted call has returned.
[[nodiscard]] rpc::LinkEvents watchLink(LinkWatchShow show);

} // namespace qv::dialogs
