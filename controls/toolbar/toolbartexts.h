// The toolbar library's texts (strings/Toolbar.<en|zh>.txt) in the language in use.
#pragma once

#include <QString>

namespace qv::toolbar {

[[nodiscard]] QString toolbarText(int number);

} // namespace qv::toolbar
