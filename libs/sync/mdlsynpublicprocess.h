// What the contact, task and calendar transfers share to write values into the data server's calls:
// each column's literal by its row of the local table SynFields, the SET and INSERT lists (columns
// not beginning with "F_" are view columns and never written back), the byte cut of texts, two
// look-ups of one value by a key through the session, and the account-information row of a new
// account. Routines answer 0 for success and -1 for failure and show nothing, except the two boxes
// of FormatFieldValue. They read the session and the local database from the shared state.
#pragma once

#include "rowtext.h"
#include "variant.h"

#include <QString>

namespace qv::sync {

// Replaces Value by its SQL literal for the column FieldName (its SynFields row, matched exactly).
[[nodiscard]] qint16 FormatFieldValue(const QString& FieldName, Variant& Value);
// Adds FieldName and its value's literal (Null for no value) to row; a view column (not "F_") is
// left out. The way every value a sync writes reaches its statement.
[[nodiscard]] qint16 AppendSynCell(sqlliteral::RowText& row, const QString& FieldName, const Variant& Value);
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
// The account-information row of a new account (the one routine the import uses as well).
[[nodiscard]] qint16 InsertAccountInfo(const QString& AccountID);

} // namespace qv::sync
