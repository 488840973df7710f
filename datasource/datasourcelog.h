// The logging category of the data source library ("qv.datasource"): programming mistakes of the
// owners (a change nobody saves, an answer that is no outcome) are logged here.
#pragma once

#include <QLoggingCategory>

namespace qv::datasource {
Q_DECLARE_LOGGING_CATEGORY(lcDataSource)
} // namespace qv::datasource
