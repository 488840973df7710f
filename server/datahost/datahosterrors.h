// The errors the data server raises itself: their numbers and the entries of the program's text
// table that describe them. Every error goes through makeError() so that number, source and text
// always travel together and the text is the one of the language in use. Database errors and the
// errors of the session state pass through unchanged and are not listed here.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::datahost {

// The source text of every error the data server raises.
inline constexpr const char kSourceDataServer[] = "QUORVEL Sales System - Data Server";
// The not-logged-in error: its number and fixed description.
inline constexpr quint32 kNotLoggedInNumber = 0x80040260u;
inline constexpr const char kNotLoggedInText[] = "Has not login the Data Center yet.";

struct DataHostError {
    quint32 number;
    int entry;
};

namespace errors {
inline constexpr DataHostError ImpersonationFailed{0x80040204u, 5516};
inline constexpr DataHostError ServerBusy{0x80040205u, 5517};
inline constexpr DataHostError MutexNotOpened{0x80040207u, 5519};
inline constexpr DataHostError TokenAbandoned{0x80040208u, 5520};
inline constexpr DataHostError TokenWaitFailed{0x80040209u, 5521};
inline constexpr DataHostError CompositeKey{0x80040262u, 5578};
inline constexpr DataHostError InsertNotAllowed{0x80040270u, 5592};
inline constexpr DataHostError UpdateNotAllowed{0x80040271u, 5593};
inline constexpr DataHostError DeleteNotAllowed{0x80040272u, 5594};
inline constexpr DataHostError InvalidReferenceTable{0x80040266u, 5605};
inline constexpr DataHostError InvalidSystemUser{0x80040280u, 5639};
inline constexpr DataHostError RecordsNotDeletable{0x8004029Fu, 5671};
inline constexpr DataHostError AuditedNotDeletable{0x800402A2u, 5674};
inline constexpr DataHostError LockedNotModifiable{0x800402A5u, 5677};
inline constexpr DataHostError LockedNotDeletable{0x800402A6u, 5678};
inline constexpr DataHostError ActivityNotYours{0x800402A9u, 5681};
inline constexpr DataHostError ActivityNotDeletable{0x800402AAu, 5682};
// Login with a password, the aborted client transaction and the bound record key.
inline constexpr DataHostError WrongPassword{0x800402BCu, 5700};
inline constexpr DataHostError TooManyTries{0x800402BDu, 5701};
inline constexpr DataHostError PasswordRequired{0x800402BEu, 5702};
inline constexpr DataHostError TransactionAborted{0x800402BFu, 5703};
inline constexpr DataHostError KeyMismatch{0x800402C0u, 5704};
inline constexpr DataHostError PasswordNotAcceptable{0x800402C1u, 5705};
inline constexpr DataHostError NotTheCaller{0x800402C2u, 5706};
inline constexpr DataHostError ServerManagedTable{0x800402C3u, 5707};
} // namespace errors

// The text of an entry of the data server's table in the language in use.
[[nodiscard]] QString dataHostText(int entry);

// The error with its number, the data server's source and its text.
[[nodiscard]] ErrorInfo makeError(DataHostError error);

// The error a session reports for every call before a successful Login.
[[nodiscard]] ErrorInfo notLoggedInError();

} // namespace qv::datahost
