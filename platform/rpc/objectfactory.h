// How a host offers a class: a function that makes the root object of a new connection. It runs on
// the connection's worker thread (so an object may open its own database connection there) and may
// refuse with an error, which the client receives as the failure of its createObject call.
#pragma once

#include "connectioninfo.h"
#include "remoteobject.h"
#include "result.h"

#include <functional>
#include <memory>

namespace qv::rpc {

using ObjectFactory = std::function<Result<std::shared_ptr<RemoteObject>>(const ConnectionInfo& connection)>;

// Told, on the connection's worker thread, that a connection closed and its objects were released.
using ConnectionClosedHandler = std::function<void(const ConnectionInfo& connection)>;

} // namespace qv::rpc
