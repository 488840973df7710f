// The logging category of the recordset library (misuse warnings of the cursor API).
#pragma once

#include <QLoggingCategory>

namespace qv::detail {
Q_DECLARE_LOGGING_CATEGORY(lcRecordset)
}
