// The numbered texts of the import library in the language in use.
#pragma once

#include "language.h"

#include <QString>
#include <QStringList>

namespace qv::import {

// Text number of the library's table in the language in use, %1 ... filled from args.
[[nodiscard]] QString importText(int number, const QStringList& args = {});
// The language whose table importText() reads now; the field titles follow it.
[[nodiscard]] text::Language importLanguage();

} // namespace qv::import
