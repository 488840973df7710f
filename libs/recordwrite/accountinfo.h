// What a new account gets wherever it is made (the account screen, the import, the synchronisation):
// its account-information row (TBLACCINFO, the installation's title set) and, unless its row names
// one, the own company's currency. One routine for all, so an account is always made the same way.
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
// The own company's currency index (VW_ACCOUNT_SELF's F_ACCCURRIDX), which the account screen gives a
// new account by default; 0 while the own company has none (the client asks for it at sign-in).
[[nodiscard]] Result<qint32> OwnCurrencyIndex(proxy::DataCenter& server, const QString& errorSource);

} // namespace qv::accountinfo
