// The logging category of the text library ("qv.text"): missing entries, bad table files and a
// language variable that cannot be read are warnings here, never failures of the caller.
#pragma once

#include <QLoggingCategory>

namespace qv::text {
Q_DECLARE_LOGGING_CATEGORY(lcText)
} // namespace qv::text
