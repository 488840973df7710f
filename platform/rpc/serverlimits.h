// What a server grants its clients: frame sizes before and after a connection's object says its
// client has proved who it is, the memory that frames and unsent answers may hold per connection and
// in total, the time-outs for the TLS handshake, a frame that has started and a connection that has
// not logged in, and how many connections it keeps per peer and in all.
#pragma once

#include "frame.h"

#include <QtGlobal>

namespace qv::rpc {

struct ServerLimits {
    // The largest payload of a logged-in connection's frames.
    quint32 maxPayload = kDefaultMaxPayload;
    // The largest payload before that: enough for the object's creation and the login.
    quint32 preLoginMaxPayload = 64 * 1024;
    // A connection whose received frames not yet run plus answers not yet sent hold this many bytes
    // is not read from until they drain (before login the smaller figure holds).
    qint64 connectionBudget = 64ll * 1024 * 1024;
    qint64 preLoginConnectionBudget = 1024 * 1024;
    // Frames being received or waiting to run, over all connections. A frame is admitted only when
    // its announced length fits; the connection waits (unread) until it does.
    qint64 totalBudget = 1024ll * 1024 * 1024;
    // Milliseconds; 0 switches the time-out off. The frame time-out also bounds the wait for a
    // local client that takes nothing of a long read's part: it is cut off and the read ends.
    int handshakeTimeoutMs = 10000;
    int frameTimeoutMs = 60000;
    int loginTimeoutMs = 300000;
    // Connections kept at once: from one peer (a network address, or a local user id) and in all.
    int maxConnectionsPerPeer = 64;
    int maxConnections = 512;
    // A long read's rows go to a local client in parts of about this many bytes while it is still
    // read, ahead of its answer; 0 sends every answer whole.
    qint64 rowPartBytes = 1024 * 1024;
};

} // namespace qv::rpc
