// The numbered texts of the option library in the language in use. Entry 0 is the language word
// ("English", "Chinese", or "Tradition" in a build that carries a Traditional Chinese table) by
// which the library picks the language columns of local tables.
#pragma once

#include <QString>

namespace qv::options {

// Text number of the table of the build in force (OptionBuild) in the language in use.
[[nodiscard]] QString optionText(int number);

// Text number of the option library's own table (English or Chinese).
[[nodiscard]] QString optionLibraryText(int number);

// True when a language word names Chinese: "CHINESE" or "TRADITION" in any letter case (local tables
// hold one Chinese column for both scripts); every other word is English.
[[nodiscard]] bool isChineseWord(const QString& languageWord);

} // namespace qv::options
