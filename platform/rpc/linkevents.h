// What a program shows while a connection's session is restored by its rpc::LinkKeeper (the
// proxies' SessionLink): the keeper calls these from the thread of the calls.
#pragma once

#include "errorinfo.h"

#include <QtGlobal>

#include <functional>

namespace qv::rpc {

// What a program shows while its link is restored; every member may stay empty.
struct LinkEvents {
    // The connection was lost and is being restored (a status line, the waiting pointer).
    std::function<void()> lost;
    // Asked after each try that reached no server, elapsedMs after the loss: false gives up (the
    // call then fails). Without it the link tries for its own patience.
    std::function<bool(qint64 elapsedMs, const ErrorInfo& why)> keepTrying;
    // Waits between tries (the program keeps painting meanwhile); without it the thread sleeps.
    std::function<void(int milliseconds)> pause;
    // The session is back, or the link gave up (restored false).
    std::function<void(bool restored)> ended;
    // The server did not honour the ticket (why says so): the program signs its user in again on
    // the new connection through the same session object, whose calls reach it now; true once he is.
    std::function<bool(const ErrorInfo& why)> signIn;
};

} // namespace qv::rpc
