// What the audit screens count as a value given in a cell or a picked row.
#pragma once

#include "variant.h"

namespace qv::manager::audit {

// A value that counts as given: neither Empty, Null nor an empty text.
[[nodiscard]] inline bool given(const Variant& value)
{
    return !value.isMissing() && !value.displayText().isEmpty();
}

} // namespace qv::manager::audit
