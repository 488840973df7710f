// The chart library's own texts (strings/ZKPChart.<en|zh>.txt) in the language in use.
#pragma once

#include <QString>

namespace qv::charts {

// Text number of the library's table ("" when missing).
[[nodiscard]] QString chartText(int number);

} // namespace qv::charts
