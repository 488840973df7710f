// The logging category of the value library (soft asserts and misuse warnings).
#pragma once

#include <QLoggingCategory>

namespace qv::detail {
Q_DECLARE_LOGGING_CATEGORY(lcValue)
}
