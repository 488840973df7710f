// Reading typed values out of the current row of a detached recordset, by column name, with the
// conversions the loaders need: a missing column or a Null fails, numbers become 32-bit integers,
// flags are true when non-zero, and texts can be trimmed of blanks.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>
#include <QStringView>

namespace qv::observa::detail {

[[nodiscard]] Result<qint32> readLong(const Recordset& rs, QStringView column);
[[nodiscard]] Result<bool> readFlag(const Recordset& rs, QStringView column);
[[nodiscard]] Result<QString> readText(const Recordset& rs, QStringView column);
// The value when the column holds one; std::nullopt-like "absent" (ok with isNull true) for Null.
[[nodiscard]] Result<bool> isNullValue(const Recordset& rs, QStringView column);

// Leading and trailing blanks (spaces) removed; other white space stays.
[[nodiscard]] QString trimBlanks(const QString& text);

} // namespace qv::observa::detail
