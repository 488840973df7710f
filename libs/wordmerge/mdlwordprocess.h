// The Word merge library's error reporter and its texts. Every procedure of the library that fails
// reports through ShowErrorMessage with its own name on its way out; the failure it passes (if
// any) is the pending error, which a procedure's caller no longer sees once the procedure ended,
// so a failure is shown once.
#pragma once

#include "value/errorinfo.h"

#include <QString>

namespace qv::wordmerge {

// The library's title for its own message boxes.
inline constexpr char16_t kLibraryTitle[] = u"ZKPWord";

// Text `number` of the library's string table in the language in use ("English"/"Chinese" for 0,
// the first word of error messages for 101, the title of plain messages for 102).
[[nodiscard]] QString wordText(int number);

// Shows at most one box: with a pending error (number not 0), a critical box titled procName
// reading string 101, ":", the description, a line break and detail; else, when message is not
// empty, an exclamation box with message titled string 102; else nothing.
void ShowErrorMessage(const QString& procName, const QString& message, const QString& detail,
                      const ErrorInfo& pending = {});

} // namespace qv::wordmerge
