// The chart library's own texts (strings/<ZKPChart>.<en|zh>.txt) in the language in use.
#pragma once

#include <QLocale>
#include <QString>

namespace qv::charts {

// Text number of the library's table ("" when missing).
[[nodiscard]] QString chartText(int number);

// The locale whose month names period titles use: the user's language, whatever the process
// locale says.
[[nodiscard]] QLocale chartTitleLocale();
// A day number formatted with the date pattern of text number (d, m, mmm, mmmm, q, yyyy).
[[nodiscard]] QString formatChartDate(double day, int number);

} // namespace qv::charts
