// The logging category of the configuration classes: refused values, settings that could not be
// used and writes refused for safety are logged here with the detail their error numbers lack.
#pragma once

#include <QLoggingCategory>

namespace qv::config {

Q_DECLARE_LOGGING_CATEGORY(lcConfig)

} // namespace qv::config
