// Definition of the text library's logging category.
#include "textlog.h"

namespace qv::text {
Q_LOGGING_CATEGORY(lcText, "qv.text")
} // namespace qv::text
