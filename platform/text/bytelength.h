// Byte lengths of texts as the system's fixed-width text columns count them: a character whose code
// is above 255 takes two bytes, any other character one. This is the counting behind the system's
// "cut a text to N bytes" routines (names, file types, comments fitted to a column's defined size).
// The count does not depend on the machine's locale, so a text cut on an English desktop fits the
// same column as one cut on a Chinese desktop. A character outside the basic plane (a surrogate pair)
// is one character of two bytes and is never split.
#pragma once

#include <QString>
#include <QStringView>

namespace qv::text {

// Bytes of one character given by its code point: 2 above 255, else 1.
[[nodiscard]] constexpr int characterBytes(char32_t codePoint) { return codePoint > 255 ? 2 : 1; }

// Bytes of the whole text.
[[nodiscard]] qsizetype byteLength(QStringView text);

// The longest leading part of text whose byte length is at most maxBytes. Characters are taken in
// order and the walk stops at the first one that would exceed the limit, so a two-byte character is
// never cut in half (and a later one-byte character is not taken either). maxBytes below 1 gives "".
[[nodiscard]] QString leftBytes(QStringView text, qsizetype maxBytes);

} // namespace qv::text
