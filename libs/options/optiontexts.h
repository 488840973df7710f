// The numbered texts of the option library in the language in use. Entry 0 is the language word
// ("English" or "Chinese") by which the library picks the language columns of local tables.
#pragma once

#include <QString>

namespace qv::options {

// Text number of the library's table in the language in use.
[[nodiscard]] QString optionText(int number);

// True when a language word names Chinese: "CHINESE" in any letter case; every other word is English.
[[nodiscard]] bool isChineseWord(const QString& languageWord);

} // namespace qv::options
