// The logging category of the UI basics ("qv.ui"): message boxes answered without a display,
// unexpected test answers and other recoverable surprises are logged here.
#pragma once

#include <QLoggingCategory>

namespace qv::ui {
Q_DECLARE_LOGGING_CATEGORY(lcUi)
} // namespace qv::ui
