// The appearance library's own texts (strings/Appearance.<en|zh>.txt), its language word and its one
// failure box: the critical icon, titled with the operation, entry 100 ("Error") followed at once by
// the error number, a line break and the description.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::appearance {

// Text number of the library's table in the language in use ("" when missing).
[[nodiscard]] QString appearanceText(int number);
// Entry 0: "English" or "Chinese".
[[nodiscard]] QString languageWord();
// True when entry 0 is exactly "Chinese".
[[nodiscard]] bool isChinese();
void showAppearanceError(const QString& operation, const qv::ErrorInfo& error);

} // namespace qv::appearance
