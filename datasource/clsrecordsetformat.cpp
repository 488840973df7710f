// The gate a value passes before it is stored: FormatValue reads it in the kind of its field and
// checks the field's limits, which may be fixed values or the names of fields holding them per row.
// A text field without a defined size keeps its text whole: cutting to 0 bytes would turn every
// text into Null.
#include "clsrecordset.h"

#include "datasourcetexts.h"
#include "mdlprocessformat.h"

namespace qv::datasource {

// True means the value was refused or the field is unknown. In E_Query and E_Nothing values pass
// unread and unchanged.
bool ClsRecordset::FormatValue(const FieldKey& Field, qv::Variant& Value, qint32 Row)
{
    if (m_editStatus == Enum_EditStatus::E_Query || m_editStatus == Enum_EditStatus::E_Nothing)
        return false;
    ClsFields* field = Item(Field);
    if (!field)
        return true;
    return formatField(field, Value, Row);
}

// Value is replaced only when formatting succeeds; after a refusal, which is reported, it still
// holds what the caller passed in. The status test is repeated for callers that come here with the
// field already in hand.
bool ClsRecordset::formatField(ClsFields* field, qv::Variant& Value, qint32 Row)
{
    if (m_editStatus == Enum_EditStatus::E_Query || m_editStatus == Enum_EditStatus::E_Nothing)
        return false;

    // A text limit is always taken as a field name, trimmed and compared with case, and never as a
    // number. If InputMax is "Stock", the upper limit is that field's value in this row; when no
    // such field exists or its cell is missing, there is no limit on that side.
    auto limitOf = [this, Row](const qv::Variant& limit) -> std::optional<qv::Variant> {
        qv::Variant value = limit;
        if (limit.isString()) {
            const QString name = limit.stringRef().trimmed();
            value = qv::Variant::null();
            for (const auto& other : m_fields) {
                if (other->Name == name) {
                    value = other->GetValue(Row);
                    break;
                }
            }
        }
        if (value.isMissing())
            return std::nullopt;
        return value;
    };
    const std::optional<qv::Variant> lower = limitOf(field->InputMin);
    const std::optional<qv::Variant> upper = limitOf(field->InputMax);

    // Starts as the value itself, so kinds without a formatter and values skipped by a case pass
    // through unchanged.
    qv::Result<qv::Variant> formatted = Value;
    switch (field->FieldType) {
    case Enum_FieldType::F_Boolean:
        if (field->IsMain) {
            // Only one row may be the main row, so the column is set to False in every row before
            // the new value is stored. The quiet scope covers just this loop and ends with the
            // block.
            QuietAssignment quiet;
            const qint32 rows = Rows();
            for (qint32 row = 1; row <= rows; ++row)
                (void)field->SetValue(qv::Variant::fromBoolean(false), row);
        }
        return false;
    case Enum_FieldType::F_Date:
        if (!Value.isMissing())
            formatted = MdlProcess::FormatDateValue(Value, field->DateType, field->DisplayName, upper, lower);
        break;
    case Enum_FieldType::F_Text:
        if (!Value.isNull()) {
            formatted = field->DefinedSize > 0 ? MdlProcess::FormatTextValue(Value, field->DefinedSize)
                                               : MdlProcess::FormatTextValue(Value, std::numeric_limits<qint32>::max());
        }
        break;
    case Enum_FieldType::F_Currency:
        if (!Value.isMissing())
            formatted = MdlProcess::FormatCurrencyValue(Value, field->GetSymbol(Row), field->DisplayName, upper, lower);
        break;
    case Enum_FieldType::F_Numeral:
        if (!Value.isNull()) {
            formatted = MdlProcess::FormatNumberValue(Value, field->NumType, field->DefinedSize, field->DisplayName,
                                                      upper, lower);
        }
        break;
    case Enum_FieldType::F_Other:
    case Enum_FieldType::F_AutoCoding:
    case Enum_FieldType::F_Locked:
    case Enum_FieldType::F_MultiMode:
        break;
    }
    if (!formatted.ok()) {
        report(dsText(101), formatted.error());
        return true;
    }
    Value = std::move(formatted).value();
    return false;
}

} // namespace qv::datasource
