// The errors that the session-state library raises itself: their numbers, the entries of the
// library's text table that describe them, and the source texts of the three raising components.
// Every error goes through makeError() so that number, source and text always travel together and
// the text is the one of the language in use.
#pragma once

#include "errorinfo.h"
#include "monitorsource.h"

#include <QString>
#include <QStringList>

namespace qv::observa {

// Source texts.
inline constexpr const char kSourceDataServer[] = "QUORVEL Sales System - Data Server";
inline constexpr const char kSourceLogFile[] = "Log File";
inline constexpr const char kSourceTextStream[] = "Text Stream";

// One error: its number and the entry of its text (which may quote %1, %2).
struct ObservaError {
    quint32 number;
    int entry;
};

namespace errors {
// State object, user list and dictionary.
inline constexpr ObservaError LoadUser{0x80040219u, 5537};
inline constexpr ObservaError InvalidLogout{0x80040263u, 5579};
inline constexpr ObservaError UserNotOnline{0x80040264u, 5580};
inline constexpr ObservaError InvalidTableName{0x80040266u, 5605};
inline constexpr ObservaError InvalidFrameName{0x80040268u, 5584};
inline constexpr ObservaError InvalidReportName{0x80040269u, 5585};
inline constexpr ObservaError InvalidStatisticName{0x8004026Au, 5586};
inline constexpr ObservaError TableIndexOutOfRange{0x8004027Bu, 5603};
inline constexpr ObservaError InvalidSystemUser{0x80040280u, 5608};
inline constexpr ObservaError InactiveUser{0x8004028Au, 5618};
inline constexpr ObservaError InvalidUserId{0x8004029Eu, 5638};
inline constexpr ObservaError NoConnectionEntry{0x800402A0u, 5640};
// Rights check (raised with the data server's source).
inline constexpr ObservaError ImproperAccessRange{0x8004026Cu, 5588};
// Text stream.
inline constexpr ObservaError InvalidSaveMode{0x80040292u, 5626};
inline constexpr ObservaError EndOfStream{0x80040293u, 5627};
inline constexpr ObservaError InvalidSeekPosition{0x80040294u, 5628};
inline constexpr ObservaError EmptyLoad{0x80040295u, 5629};
// Operation log.
inline constexpr ObservaError InvalidAccessMode{0x80040298u, 5632};
inline constexpr ObservaError NotInitialized{0x80040299u, 5633};
inline constexpr ObservaError WrongMode{0x8004029Au, 5634};
inline constexpr ObservaError PasswordInCall{0x8004029Bu, 5635};
inline constexpr ObservaError NoLogFile{0x8004029Cu, 5636};
inline constexpr ObservaError DamagedLog{0x8004029Du, 5637};
} // namespace errors

// The text of an entry of the library's table in the language in use, with %1, %2 ... replaced
// by args in one pass (an argument that itself contains "%2" stays as it is).
[[nodiscard]] QString observaText(int entry, const QStringList& args = {});

// The same, or "" when the table has no such entry (for lookups that have a fallback of their own).
[[nodiscard]] QString observaTextIfPresent(int entry);

// The error with its number, source and text.
[[nodiscard, gnu::cold]] ErrorInfo makeError(ObservaError error, const char* source, const QStringList& args = {});

} // namespace qv::observa
