// MdlProcessOtherSetup: the user's window settings in the server table T_PMISC, read at start-up
// and written back when the main window closes. The row is made by the first writer that finds
// none; later closes update it.
#pragma once

#include "windowinformation.h"

#include "errorinfo.h"

namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

// Replaces each field whose column in the user's row holds a value; no row changes nothing.
// -1 with the server's error in serverError when the read fails.
[[nodiscard]] qint16 LoadWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, WindowInformation& info,
                                           ErrorInfo& serverError);

// Writes the window columns of the user's row (inserting the row when there is none); state must be
// that of the normal window with the state it was in. Answers 0 in every case: a failed save is
// silent, and only a logged-in session writes.
qint16 SaveWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, const WindowInformation& state);

} // namespace qv::client
