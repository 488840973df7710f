// The texts of the tree and product-image library (strings/ZKPOther.<en|zh>.txt) in the language in use.
#pragma once

#include <QString>

namespace qv::other {

// The text of that number; "" when missing.
[[nodiscard]] QString otherText(int number);

} // namespace qv::other
