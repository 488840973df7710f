// Save lists of a data source. The four builders share one walk over the saved fields; a field
// that cannot be saved is reported once per list and left out of it, so the column list and the
// value list of one row always line up.
#include "mdldatasource.h"

#include "sqlliteral.h"

#include "messageboxport.h"

#include <QStringList>

namespace qv::client {

using sqlliteral::dateFormatOf;
using sqlliteral::sqlLiteral;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

enum class ListKind { Names, Values, ModifyValues, Set };

bool isSaveable(const ClsFields& field)
{
    return field.FieldType != Enum_FieldType::F_AutoCoding && field.FieldType != Enum_FieldType::F_Locked;
}

QString buildList(ClsRecordset& recordset, ListKind kind, qint32 row, const QString& reportTitle)
{
    QStringList entries;
    const QList<ClsFields*> fields = recordset.NewEnum();
    for (ClsFields* field : fields) {
        if (field == nullptr || !field->SaveToDB)
            continue;
        if (!isSaveable(*field)) {
            if (kind != ListKind::Names)
                ui::messageBoxPort()->information(reportTitle, QStringLiteral("不能保存该列的值"));
            continue;
        }
        if (kind == ListKind::Names) {
            entries << field->Name;
            continue;
        }
        const Variant value = kind == ListKind::ModifyValues ? recordset.GetModifyValue(field->Name)
                                                             : field->GetValue(row);
        const QString literal = sqlLiteral(value, field->FieldType, dateFormatOf(field->DateType));
        entries << (kind == ListKind::Set ? field->Name + QLatin1Char('=') + literal : literal);
    }
    return entries.join(QLatin1Char(','));
}

} // namespace

QString GetFieldsList(ClsRecordset& Recordset)
{
    return buildList(Recordset, ListKind::Names, 0, {});
}

QString GetValuesList(ClsRecordset& Recordset, qint32 Row)
{
    return buildList(Recordset, ListKind::Values, Row, QStringLiteral("GetValuesList"));
}

QString GetValuesListEx(ClsRecordset& Recordset)
{
    return buildList(Recordset, ListKind::ModifyValues, 0, QStringLiteral("GetValuesList"));
}

QString GetSetList(ClsRecordset& Recordset, qint32 Row)
{
    return buildList(Recordset, ListKind::Set, Row, QStringLiteral("GetSetList"));
}

bool IsFieldEditable(ClsRecordset& Recordset, const datasource::FieldKey& Field)
{
    ClsFields* field = Recordset.Item(Field);
    if (field == nullptr || !field->Edit || !Recordset.GetEdit(0) || Recordset.Locked())
        return false;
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
    if (OldValue.isMissing() && NewValue.isMissing())
        return false;
    if (OldValue.isMissing() != NewValue.isMissing())
        return true;
    if (OldValue.type() != NewValue.type())
        return true;
    return compare(OldValue, NewValue, Qt::CaseSensitive) != CompareResult::Equal;
}

} // namespace qv::client
