// The calendar library's own texts (strings/ZKPCaled.<en|zh>.txt). Entry 0 names the language of the
// table in use, and the texts the code carries itself (weekday names, month labels) follow it.
#pragma once

#include <QString>

namespace qv::calendar {

// Text number of the library's table in the language in use ("" when missing).
[[nodiscard]] QString calendarText(int number);
// True when entry 0 of the table in use reads "Chinese".
[[nodiscard]] bool calendarChinese();
// "Jan" ... "Dec" for 1 to 12 (the system's own English abbreviations, not the locale's, so that
// date labels read the same on every desktop); "" for any other number.
[[nodiscard]] QString monthAbbreviation(int month);

} // namespace qv::calendar
