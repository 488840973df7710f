// The server side of a remote object: the data server implements this for each class it offers
// (the root objects created by class id and the sub-objects they hand out). The transport calls
// invoke() on the connection's own worker thread, one call at a time, so an object needs no locking
// for its own state; objects of different connections run concurrently.
#pragma once

#include "answer.h"
#include "argument.h"

#include <QString>

#include <chrono>
#include <optional>

namespace qv::rpc {

class CallContext;

class RemoteObject {
public:
    virtual ~RemoteObject() = default;

    // Runs one method. The object may change by-reference arguments in place; the transport sends
    // them back. A failure of the call itself (unknown method, wrong arguments) is answered with
    // Answer::failure(); exceptions are caught by the transport and answered as failures too.
    [[nodiscard]] virtual Answer invoke(const QString& method, Arguments& args, CallContext& context) = 0;

    // Called once when the connection that holds the object closes, on the connection's worker
    // thread, before the object is released: the place to log out and roll back.
    virtual void connectionClosed() {}

    // Asked of a connection's root object after each call: whether its client has proved who it
    // is. Until it has, the connection may send only small frames with no recordsets in them and
    // must log in within the server's time; an object without a login of its own trusts its
    // client once it exists.
    [[nodiscard]] virtual bool authenticated() const { return true; }

    // Asked of a connection's root object whenever its worker has nothing to do: how long the
    // client may stay silent before idleExpired() runs on the worker (none: as long as it likes).
    [[nodiscard]] virtual std::optional<std::chrono::milliseconds> idleLimit() const { return std::nullopt; }
    virtual void idleExpired() {}
};

} // namespace qv::rpc
