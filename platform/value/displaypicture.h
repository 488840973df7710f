// Display pictures: the format patterns that list columns, exports, sheets and reports apply to a
// value before they show it. A number picture uses "0" (a digit always shown), "#" (a digit shown
// when significant), "," (thousands grouping), "." (the decimal point) and "%" (the value times 100
// with a percent sign where it stands); text before and after the placeholders is copied. A date
// picture uses yyyy, yy, y (day of the year), q, m/mm/mmm/mmmm (month, or minutes right after an
// hour or before seconds), d/dd/ddd/dddd, w (weekday, 1 = Sunday), ww (week of the year: weeks begin
// on Sunday and week 1 holds 1 January), h/hh (0-23), n/nn, s/ss; "/" and ":" stand for the
// locale's date and time separators, other characters for themselves. Text in double quotes and a
// character after a backslash are copied as they stand in both kinds.
//
// Grouping and decimal characters come from the locale given (the user's by default), so a picture
// stored once reads right in every language. Numbers round half away from zero at the last shown
// decimal, working on the decimal digits (15 significant, Currency exactly), never on binary halves.
#pragma once

#include "variant.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace qv {

// The value as the picture shows it. Empty and Null give "". An empty picture, or a value that
// does not read as the picture's kind (a text that is no number under a number picture), gives the
// value's general text: its own text, numbers with the locale's decimal character.
[[nodiscard]] QString formatDisplayPicture(const Variant& value, const QString& picture,
                                           const QLocale& locale = QLocale());

// How many decimals a number picture shows ("#,##0.00" two, "0" none); none for an empty picture
// or one of another kind (a date picture).
[[nodiscard]] std::optional<int> pictureDecimals(const QString& picture);

// A typed number rounded to the decimals its picture shows, so that what is stored is what the
// cell or field then shows: "1.003" under "0.00" gives "1.00", a trailing "%" is kept. A text that
// is no plain number (a currency sign, a letter), or one that already fits, comes back unchanged.
[[nodiscard]] QString roundTypedToPicture(const QString& typed, const QString& picture);

// The value's general text (what an empty picture gives).
[[nodiscard]] QString generalDisplayText(const Variant& value, const QLocale& locale = QLocale());

} // namespace qv
