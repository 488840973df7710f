// The logging category of the component transport: refused frames, dropped connections and
// start-up failures are logged here so that a data server's log shows why a client was cut off.
#pragma once

#include <QLoggingCategory>

namespace qv::rpc {

Q_DECLARE_LOGGING_CATEGORY(lcRpc)

} // namespace qv::rpc
