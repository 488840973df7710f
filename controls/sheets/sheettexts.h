// The sheet library's own texts (strings/ZKPSheet.<en|zh>.txt), the run-time errors of its
// collections, and the error box of the titles and user commands.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::sheets {

// Text number of the library's table in the language in use ("" when missing).
[[nodiscard]] QString sheetText(int number);

// A collection error (5, 9, 457, ...) with its standard description and the library as source.
[[nodiscard]] qv::ErrorInfo sheetError(quint32 number, const QString& description = {});

// The titles' error box: stop icon, OK, titled with the operation; text 1, the number, CR LF and the
// description.
void showTitlesError(const QString& title, const qv::ErrorInfo& error);
// The message for a name the titles do not hold: text 602 with the name, titled title.
void showTitleNotFound(const QString& title, const QString& searched);

} // namespace qv::sheets
