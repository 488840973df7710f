// The two directions between a list line's text and a field's value. A chosen text is read in the
// kind of the field before it is written (numbers and dates by the user's locale); a field's value
// becomes the text whose first matching line is preselected. Lines of a list source are written with
// the same text form, so a value read back from a line finds its own line again.
#pragma once

#include "datasourceenums.h"

#include "variant.h"

#include <QString>

namespace qv::popups {

// How the percent rule of a list reads: the text list writes the percent text in query state; the
// ID list and the other lists always write the ratio.
enum class PercentRule { QueryText, AlwaysRatio };

// The value that the text s writes into a field of type and numType. Currency and numeral: a
// double (a percent: divided by 100, or in query state with QueryText the ratio's text "#0.00%");
// date: the date and time read by the user's locale; text and other: s as it is. Empty for any
// other field type and for a text that does not read as the field's number or date.
[[nodiscard]] Variant fieldValueOfText(const QString& s, datasource::Enum_FieldType type,
                                       datasource::Enum_NumType numType, bool queryState,
                                       PercentRule rule = PercentRule::QueryText);

// The text that preselects a line for value in a field of type and numType: "" for Empty, Null and
// "" and for types without a text; a percent is shown times 100. In query state with QueryText a
// numeral gives "" (the field holds its criteria text then).
[[nodiscard]] QString displayTextOfValue(const Variant& value, datasource::Enum_FieldType type,
                                         datasource::Enum_NumType numType, bool queryState,
                                         PercentRule rule = PercentRule::QueryText);

// The text of one line of a list source (and of a value shown): dates in the locale's short form
// (the date alone at midnight), numbers with the locale's decimal character, texts as they are.
[[nodiscard]] QString lineTextOf(const Variant& value);

// The index of the first of lines that begins with text, case not counted; -1 for "" and no match.
[[nodiscard]] int firstLineStartingWith(const QStringList& lines, const QString& text);

} // namespace qv::popups
