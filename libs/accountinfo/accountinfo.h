// The account-information row of a new account (TBLACCINFO, the installation's title set), written
// wherever an account is created outside the account screen: the import and the synchronisation.
// One routine for both, so the row is always made the same way.
#pragma once

#include "result.h"

#include <QString>

namespace qv::proxy {
class DataCenter;
}

namespace qv::accountinfo {

// Inserts the row through server inside the caller's transaction; a failure carries the server's
// reason, or one of errorSource's own when the server gave none.
[[nodiscard]] Status InsertAccountInfo(proxy::DataCenter& server, const QString& AccountID, const QString& errorSource);

} // namespace qv::accountinfo
