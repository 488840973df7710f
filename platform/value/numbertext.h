// Helpers shared by Variant and Currency for reading and writing numbers as text without the
// process locale (Qt applications set the C library's locale from the environment, so printf and
// strtod cannot be trusted to use '.'), and the half-to-even rounding of whole-number conversions.
#pragma once

#include <QString>
#include <QStringView>

namespace qv::detail {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
[[nodiscard]] double roundHalfEven(double value);

enum class NumberParse { Ok, NotANumber, OutOfRange };
struct ParsedNumber {
    NumberParse outcome = NumberParse::NotANumber;
    double value = 0;
};

// Reads a number: blanks around it are ignored; C-locale form first ("-1.5e3", "+2", ".5"), then
// the default QLocale's form (its decimal and group separators). Infinity and NaN texts are no
// numbers; a number beyond the double range is OutOfRange.
[[nodiscard]] ParsedNumber parseNumber(QStringView text);

// Shortest text with at most `significant` digits, exponent as "E+20"/"E-05" when the exponent is
// below -4 or at least `significant`; "0" for negative zero.
[[nodiscard]] QString formatNumber(double value, int significant);

} // namespace qv::detail
