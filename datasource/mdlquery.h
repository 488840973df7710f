// Turning one field's criteria text (its QueryValue) into an SQL condition, by the field's type.
// Plain fields ask for exactly the typed value ("[Name]='text'", apostrophes doubled) and Boolean
// and lock fields understand "0" and "1". Number, currency, date and text fields read terms joined
// by " AND " / " OR ": an operator (<= >= <> = < >), NOT in front of an operator or a value, NULL
// and NOT NULL, and for dates TODAY() with an offset in days. Every value is converted in the
// field's kind and written back in a fixed form (numbers with a point, dates month first), never
// pasted as typed, and texts are quoted with their apostrophes doubled, so a condition is always one
// expression. A reader installed with setCriteriaReader replaces the built-in one for its type.
#pragma once

#include "datasourceenums.h"

#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>

namespace qv::datasource {
class ClsFields;
}

namespace qv::datasource::MdlQuery {

// A reader of one kind of criteria: answers the condition text, the empty text (no condition) or
// Null (a term that gives no condition), or the error of criteria that cannot be read.
using CriteriaReader = std::function<qv::Result<qv::Variant>(const ClsFields& field)>;

// Installs the reader of F_Date, F_Text, F_Currency or F_Numeral criteria (nullptr removes it).
void setCriteriaReader(Enum_FieldType type, CriteriaReader reader);

// The condition of the field's criteria: a text, the empty text, or Null.
[[nodiscard]] qv::Result<qv::Variant> GetQueryCondition(const ClsFields& field);

// The built-in readers: the condition "(...)", or Null when a term gives no condition (an operator
// without a value, an empty term). A value that is no number or date is the conversion's error.
[[nodiscard]] qv::Result<qv::Variant> GetNumberCondition(const ClsFields& field);
[[nodiscard]] qv::Result<qv::Variant> GetCurrencyCondition(const ClsFields& field);
[[nodiscard]] qv::Result<qv::Variant> GetDateCondition(const ClsFields& field);
[[nodiscard]] qv::Result<qv::Variant> GetTextCondition(const ClsFields& field);

// One value text in the field's kind, written as SQL: a number with a point, an amount, or a date
// literal in the form of the field's DateType ('03/15/2003 14:30:00'); Null for a blank text.
[[nodiscard]] qv::Result<qv::Variant> ConvertQueryNumber(const QString& text, const ClsFields& field);
[[nodiscard]] qv::Result<qv::Variant> ConvertQueryCurrency(const QString& text, const ClsFields& field);
[[nodiscard]] qv::Result<qv::Variant> ConvertQueryDate(const QString& text, const ClsFields& field);
// The text trimmed with every apostrophe doubled.
[[nodiscard]] QString QuoteQueryText(const QString& text);

// "[Name]='text'" with every apostrophe doubled; "" for an empty text.
[[nodiscard]] QString GetOtherCondition(const ClsFields& field);
// "0" gives "[Name]=0", "1" gives "[Name]<>0", anything else "".
[[nodiscard]] QString GetBooleanCondition(const ClsFields& field);

} // namespace qv::datasource::MdlQuery
