// One category for the whole library, so that it can be switched on alone (QT_LOGGING_RULES).
#include "datasourcelog.h"

namespace qv::datasource {
Q_LOGGING_CATEGORY(lcDataSource, "qv.datasource")
} // namespace qv::datasource
