// The data source library's numbered texts (strings/ZKPDSour.*.txt, compiled into the library) in
// the language in use. Both tables are read once and kept, so a lookup costs one hash access.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::datasource {

// Text number of the library's table in the language in use; "" for a number the table lacks.
[[nodiscard]] QString dsText(int number);

// Error 91, which the library answers where a field or its parent is not there.
[[nodiscard]] inline qv::ErrorInfo objectNotSet()
{
    return qv::ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
}

} // namespace qv::datasource
