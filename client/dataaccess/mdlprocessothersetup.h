// MdlProcessOtherSetup: the user's settings in the server table T_PMISC. The working defaults
// (OtherSetup) come from the local DefaultOtherStyle row with the user's row laid over them; the
// window settings are read at start-up and written back when the main window closes. The row is
// made by the first writer that finds none; later closes update it. Each call reads afresh, so a
// failed read costs that call only.
#pragma once

#include "othersetup.h"
#include "windowinformation.h"

#include "errorinfo.h"

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

// The installation's defaults from the first row of the local table DefaultOtherStyle. Every
// column must hold a value: an empty table, a missing column or a Null answers -1 with the error
// in localError (setup keeps what was read before it).
[[nodiscard]] qint16 LoadDefaultOtherSetup(db::Connection& baseConn, OtherSetup& setup, ErrorInfo& localError);

// Lays the columns of the user's T_PMISC row that hold a value over setup; no row changes nothing.
// -1 with the server's error (or the conversion's) in serverError.
[[nodiscard]] qint16 LoadPersonalOtherSetup(proxy::DataCenter& dataCenter, qint32 userId, OtherSetup& setup,
                                            ErrorInfo& serverError);

// Replaces each field whose column in the user's row holds a value; no row changes nothing.
// -1 with the server's error in serverError when the read fails.
[[nodiscard]] qint16 LoadWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, WindowInformation& info,
                                           ErrorInfo& serverError);

// Writes the window columns of the user's row (inserting the row when there is none); state must be
// that of the normal window with the state it was in. Answers 0 in every case: a failed save is
// silent, and only a logged-in session writes.
qint16 SaveWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, const WindowInformation& state);

} // namespace qv::client
