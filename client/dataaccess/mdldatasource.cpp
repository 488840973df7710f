// Save lists of a data source. The four builders share one walk over the saved fields; a field
// that cannot be saved is reported once per list and left out of it, so the column list and the
// value list of one row always line up.
#include "mdldatasource.h"

#include "sqlliteral.h"

#include "messageboxport.h"

#include <QStringList>

namespace qv::client {

using sqlliteral::dateFormatOf;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

bool isSaveable(const ClsFields& field)
{
    return field.FieldType != Enum_FieldType::F_AutoCoding && field.FieldType != Enum_FieldType::F_Locked;
}

// Row reads the field in the given row; ChangeStart reads the value held when the current change
// began and ignores the row number.
enum class ValuesOf { Row, ChangeStart };

// The walk follows the recordset's own field order for every builder, which keeps names and values
// in step. An empty reportTitle turns the reports off.
sqlliteral::RowText savedCells(ClsRecordset& recordset, ValuesOf which, qint32 row, const QString& reportTitle)
{
    sqlliteral::RowText cells;
    const QList<ClsFields*> fields = recordset.NewEnum();
    for (ClsFields* field : fields) {
        // A field not marked for saving is skipped silently; one that is marked but cannot be
        // saved goes on to the report below.
        if (field == nullptr || !field->SaveToDB)
            continue;
        if (!isSaveable(*field)) {
            if (!reportTitle.isEmpty())
                ui::messageBoxPort()->information(reportTitle, QStringLiteral("不能保存该列的值"));
            continue;
        }
        const Variant value = which == ValuesOf::ChangeStart ? recordset.GetModifyValue(field->Name) : field->GetValue(row);
        cells.value(field->Name, value, field->FieldType, dateFormatOf(field->DateType));
    }
    return cells;
}

} // namespace

sqlliteral::RowText GetSavedCells(ClsRecordset& Recordset, qint32 Row, const QString& ReportTitle)
{
    return savedCells(Recordset, ValuesOf::Row, Row, ReportTitle);
}

QString GetFieldsList(ClsRecordset& Recordset)
{
    // Silent, because the value builder called for the same insert reports the same fields. The
    // row does not matter here, as only the names are used.
    return savedCells(Recordset, ValuesOf::Row, 0, {}).columns();
}

QString GetValuesList(ClsRecordset& Recordset, qint32 Row)
{
    return GetSavedCells(Recordset, Row, QStringLiteral("GetValuesList")).values();
}

QString GetValuesListEx(ClsRecordset& Recordset)
{
    return savedCells(Recordset, ValuesOf::ChangeStart, 0, QStringLiteral("GetValuesList")).values();
}

QString GetSetList(ClsRecordset& Recordset, qint32 Row)
{
    return GetSavedCells(Recordset, Row, QStringLiteral("GetSetList")).assignments();
}

bool IsFieldEditable(ClsRecordset& Recordset, const datasource::FieldKey& Field)
{
    ClsFields* field = Recordset.Item(Field);
    if (field == nullptr || !field->Edit || !Recordset.GetEdit(0) || Recordset.Locked())
        return false;
    // A pending add or copy needs EditAddNew, an unchanged or modified row EditModify. Any other
    // status is held to neither right, only to the tests above.
    switch (Recordset.EditStatus()) {
    case Enum_EditStatus::E_Default:
    case Enum_EditStatus::E_Modify:
        return Recordset.EditModify;
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy:
        return Recordset.EditAddNew;
    default:
        return true;
    }
}

bool IsValueChanged(const Variant& OldValue, const Variant& NewValue)
{
    // Missing values are settled before the types are compared, otherwise Null against Empty would
    // count as a change.
    if (OldValue.isMissing() && NewValue.isMissing())
        return false;
    if (OldValue.isMissing() != NewValue.isMissing())
        return true;
    // The text "5" and the number 5 therefore count as changed, although they display alike.
    if (OldValue.type() != NewValue.type())
        return true;
    return compare(OldValue, NewValue, Qt::CaseSensitive) != CompareResult::Equal;
}

} // namespace qv::client
