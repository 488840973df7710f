// The data source library's numbered texts (strings/ZKPDSour.*.txt, compiled into the library) in
// the language in use. Both tables are read once and kept, so a lookup costs one hash access.
#pragma once

#include <QString>

namespace qv::datasource {

// Text number of the library's table in the language in use; "" for a number the table lacks.
[[nodiscard]] QString dsText(int number);

} // namespace qv::datasource
