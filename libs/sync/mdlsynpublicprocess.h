// What the contact, task and calendar transfers share to write values into records: each column's
// typed value by its row of the local table SynFields, the record rows the record write takes
// (columns not beginning with "F_" are view columns and never written back), the byte cut of texts,
// two look-ups of one value by a key through the session. Routines answer 0 for success and -1 for
// failure and show nothing, except the two boxes of SynFieldCell. They read the session and the local database from the shared state.
#pragma once

#include "recordwrite.h"
#include "variant.h"

#include <QString>

namespace qv::sync {

// Value as the column FieldName holds it (its SynFields row, matched exactly), into Cell: a number (a
// value that is no number stays a text), a text cut to the column's bytes, a flag, a date bounded to
// what the server's date columns take (a day, a minute, or a time of day). Cell is left as it was on
// failure.
[[nodiscard]] qint16 SynFieldCell(const QString& FieldName, const Variant& Value, recordwrite::RecordCell& Cell);
// Adds FieldName and its typed value (Null for no value) to row; a view column (not "F_") is left
// out. The way every value a sync writes reaches its record.
[[nodiscard]] qint16 AppendSynCell(recordwrite::RecordRow& row, const QString& FieldName, const Variant& Value);
// The bytes a text column's values are cut to (its SynFields row); 0 for a column that is not cut (not
// a text, no row, or the local database not read).
[[nodiscard]] qint32 TextFieldSize(const QString& FieldName);
// The longest leading part of Text of at most Size bytes (a character above 255 counts two).
[[nodiscard]] QString CutToByteLength(const QString& Text, qint32 Size);
// ResultField of the first row of TableName whose KeyExpr equals KeyValue (quoted); no row gives "".
[[nodiscard]] qint16 LookupByText(const QString& TableName, const QString& KeyExpr, const QString& KeyValue,
                                  const QString& ResultField, Variant& Result);
[[nodiscard]] qint16 LookupByValue(const QString& TableName, const QString& KeyExpr, const QString& KeyValue,
                                   const QString& ResultField, Variant& Result);

} // namespace qv::sync
