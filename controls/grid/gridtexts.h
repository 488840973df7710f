// The grid library's own texts (strings/ZKPGrid.<en|zh>.txt), the run-time errors its collections
// raise, and its error boxes. The grid's box (also the column collection's) gives the number in full
// and keeps the key routing away while it is open; the module's box (dialogs, user commands,
// pictures) gives component errors as their offset.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::grid {

// Run-time errors of the collections and of reading members of what is not there.
namespace griderr {
inline constexpr quint32 InvalidProcedureCall = 5; // a key the collection does not hold
inline constexpr quint32 DivisionByZero = 11;
inline constexpr quint32 FindTypeMismatch = 12;    // a find text that is no truth value (text 213)
inline constexpr quint32 ObjectNotSet = 91;        // a member of nothing (no field, no title)
inline constexpr quint32 InvalidPropertyValue = 380; // a list index outside the list
inline constexpr quint32 KeyAlreadyUsed = 457;
} // namespace griderr

// An error of the kinds above with its standard description and the library as its source.
[[nodiscard]] qv::ErrorInfo gridError(quint32 number, const QString& description = {});

// Text number of the library's table in the language in use ("" when missing).
[[nodiscard]] QString gridText(int number);

// The grid's error box: title, text 1, the number as a signed decimal, CR LF, the description.
void showGridError(const QString& title, const qv::ErrorInfo& error);
// The message for a name a title collection does not hold: text 602 with the name, titled title.
void showGridNotFound(const QString& title, const QString& searched);
// The module's error box: as above, with component errors shown as their offset, always shown.
void showModuleError(const QString& title, const qv::ErrorInfo& error);

} // namespace qv::grid
