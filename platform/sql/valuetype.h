// The kinds of value the translator tells apart when it decides how to write an expression: '+' adds
// numbers and joins texts, and a text literal compared with or stored into a date becomes the stored
// date text. Unknown means the translator cannot tell before the statement runs.
#pragma once

#include <QString>

namespace qv::sql {

enum class ValueType { Unknown, Null, Text, Number, Date, Binary, Boolean };

// The kind of value a column declared with `declaredType` holds (DATETIME -> Date, VARCHAR -> Text,
// INT/MONEY/FLOAT -> Number, IMAGE/BLOB -> Binary); Unknown for an empty or unrecognised type.
[[nodiscard]] ValueType valueTypeOfDeclared(const QString& declaredType);

} // namespace qv::sql
