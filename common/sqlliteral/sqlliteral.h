// The literals the client and its libraries write into SQL text for the data server: Null, 0/1 for
// Booleans, numbers with a point and no separators, quoted texts with their quotes doubled, and dates
// in month-first forms. Every value that a program places into SQL text is formed here, never by
// hand, and nothing here reads the user's locale, so a saved row means the same on every machine.
// The library sits below the client and the libraries, so any of them can use it.
#pragma once

#include "datasourceenums.h"
#include "variant.h"

#include <QString>

namespace qv::sqlliteral {

// "mm/dd/yyyy hh:nn:ss" and the shorter forms of the date types; any unknown type uses the full form.
[[nodiscard]] QString dateFormatOf(datasource::Enum_DateType dateType);

// The value (a day number, or anything that converts to one) in one of the forms above, built
// without locale: "mm", "dd", "yyyy", "hh", "nn", "ss" are replaced, every other character kept.
// An empty text when the value is no date.
[[nodiscard]] QString formatDateValue(const Variant& value, const QString& format);

// A quoted text literal: 'it''s'.
[[nodiscard]] QString quoteText(const QString& text);

// The literal of one value of a field of that type; dates use format. Null and Empty give Null.
// A number field holding something that is not a number gives a quoted text, so the value can
// never become part of the statement. F_AutoCoding and F_Locked are not saveable: an empty text.
[[nodiscard]] QString sqlLiteral(const Variant& value, datasource::Enum_FieldType fieldType, const QString& format);

} // namespace qv::sqlliteral
