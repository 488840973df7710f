// The question every list of the system manager asks before it deletes a row.
#pragma once

#include <QString>

namespace qv::manager {

// Asks text 145 with OK and Cancel, captioned title (empty: the program's caption); true on OK.
[[nodiscard]] bool confirmDeletion(const QString& title = QString());
// The same question naming what goes: text 216 with the name (a user's login and names).
[[nodiscard]] bool confirmUserDeletion(const QString& title, const QString& named);

} // namespace qv::manager
