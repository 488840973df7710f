// The column bar library's own texts (strings/ColumnBar.<en|zh>.txt) and the one way its parts report
// a failure: a modal box with the error icon, titled with the operation, "Error:" followed by the
// error number, a line break and the description.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::columnbar {

// Text number of the library's table in the language in use ("" when missing).
[[nodiscard]] QString columnBarText(int number);
// Box for a failure of operation (the box's title).
void showColumnBarError(const QString& operation, const qv::ErrorInfo& error);

} // namespace qv::columnbar
