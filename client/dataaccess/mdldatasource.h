// MdlDataSource: the column list and value list of an insert and the SET list of an update, built
// from a data source's row, and two small questions about a data source (may this field be edited
// now, did this value change). Every entity controller saves through these lists.
//
// A field is named in a list only together with its value: the fields that cannot be saved
// (row numbers, lock markers) are left out of every list, and reported by the value builders.
// Dates follow each field's date type in every builder, so an insert and an update of the same
// row write the same text.
#pragma once

#include "clsrecordset.h"
#include "fieldkey.h"
#include "rowtext.h"
#include "variant.h"

#include <QString>

namespace qv::client {

// The names of the saved fields, joined by ",".
[[nodiscard]] QString GetFieldsList(datasource::ClsRecordset& Recordset);
// The saved fields of Row (0: the current row) with their values, as a record write takes them; a
// field that cannot be saved is left out (and reported under ReportTitle unless it is empty).
[[nodiscard]] sqlliteral::RowText GetSavedCells(datasource::ClsRecordset& Recordset, qint32 Row = 0,
                                                const QString& ReportTitle = QStringLiteral("GetValuesList"));
// The literals of the saved fields' values in Row (0: the current row), in the order of
// GetFieldsList.
[[nodiscard]] QString GetValuesList(datasource::ClsRecordset& Recordset, qint32 Row = 0);
// As GetValuesList, with the values the fields had when the current change began.
[[nodiscard]] QString GetValuesListEx(datasource::ClsRecordset& Recordset);
// Name=literal for every saved field of Row, joined by ",".
[[nodiscard]] QString GetSetList(datasource::ClsRecordset& Recordset, qint32 Row = 0);

// True when the field may be edited now: its own flag, the current row's, the data source not
// locked, and the owner's right for the pending change (a copy is edited under the add-new right).
// False for a field that does not exist (after the data source's report).
[[nodiscard]] bool IsFieldEditable(datasource::ClsRecordset& Recordset, const datasource::FieldKey& Field);

// Whether NewValue differs from OldValue: Null and Empty count as the same missing value; values
// of different kinds always differ; texts compare case-sensitively.
[[nodiscard]] bool IsValueChanged(const Variant& OldValue, const Variant& NewValue);

} // namespace qv::client
