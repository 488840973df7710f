// The numbered texts of the synchronisation library in the language in use.
#pragma once

#include "language.h"

#include <QString>
#include <QStringList>

namespace qv::sync {

// Text number of the library's table in the language in use, %1 ... filled from args.
[[nodiscard]] QString syncText(int number, const QStringList& args = {});
// The language whose table syncText() reads now;.
[[nodiscard]] text::Language syncLanguage();

} // namespace qv::sync
