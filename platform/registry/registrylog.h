// The logging category of the registry store: refused store files, lock time-outs and failed saves
// are logged here with the file name and the reason, which result codes alone cannot carry.
#pragma once

#include <QLoggingCategory>

namespace qv::registry {

Q_DECLARE_LOGGING_CATEGORY(lcRegistry)

} // namespace qv::registry
