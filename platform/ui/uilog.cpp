// Definition of the UI library's logging category.
#include "uilog.h"

namespace qv::ui {
Q_LOGGING_CATEGORY(lcUi, "qv.ui")
} // namespace qv::ui
