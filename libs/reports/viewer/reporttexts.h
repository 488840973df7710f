// The numbered texts of the report viewer in the user's language, and the error box of its commands.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QStringList>

namespace qv::reports {

// Text number of the viewer's table, %1 ... filled from args.
[[nodiscard]] QString viewText(int number, const QStringList& args = {});

// The error box of the toolbar commands: the number as users see it, two blanks and the
// description, OK only, titled with text 3001. Error 20023 of the book passes without a box.
void showReportError(const ErrorInfo& error);

} // namespace qv::reports
