// Definition of the transport's logging category ("quorvel.rpc").
#include "rpclog.h"

namespace qv::rpc {

// Per-connection chatter is debug output, off unless QT_LOGGING_RULES asks for it.
Q_LOGGING_CATEGORY(lcRpc, "quorvel.rpc", QtInfoMsg)

} // namespace qv::rpc
