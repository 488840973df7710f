// What follows a change of a cell: the change events, the row's edit flag when an F_Locked column
// governs it, and the column's sum; and the whole-column work after rows were added, removed or
// restored (sums, automatic row numbers, the main row). Bulk work runs with quiet assignment and
// calls the column procedures once at the end instead of once per cell.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "mdlprocessformat.h"

#include "currency.h"

namespace qv::datasource {

namespace {
enum class SumKind { Integral, Currency, Floating };
}

ClsFields* ClsRecordset::lockField() const
{
    for (const auto& field : m_fields) {
        if (field->FieldType == Enum_FieldType::F_Locked)
            return field.get();
    }
    return nullptr;
}

ClsFields* ClsRecordset::mainRowField() const
{
    for (const auto& field : m_fields) {
        if (field->FieldType == Enum_FieldType::F_Boolean && field->IsMain)
            return field.get();
    }
    return nullptr;
}

qv::Result<bool> ClsRecordset::isOffValue(const qv::Variant& value) const
{
    if (value.isMissing())
        return true;
    if (value.isString()) {
        const auto number = MdlProcess::readNumber(value.stringRef());
        if (!number)
            return qv::ErrorInfo::make(qv::err::TypeMismatch);
        return *number == 0;
    }
    const qv::Result<double> number = value.toDouble();
    if (!number.ok())
        return number.error();
    return number.value() == 0;
}

bool ClsRecordset::AfterValueChange(qint32 Row, qint32 Col)
{
    if (m_editStatus == Enum_EditStatus::E_Query)
        return false;
    raise([Row, Col](ClsRecordsetListener& l) { l.ValueChange(Row, Col); });
    // Computed fields are recomputed by the expression evaluator, which this library does not hold yet.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        ClsFields* field = m_fields[i].get();
        if (field->FieldType != Enum_FieldType::F_Locked)
            continue;
        const qv::Result<bool> editable = isOffValue(field->GetValue(Row));
        if (!editable.ok())
            return true;
        if (rowInRange(Row))
            m_rowEditable[size_t(Row)] = editable.value();
    }
    return !SumColumn(Col).ok();
}

bool ClsRecordset::AfterSymbolChange(qint32 Row, qint32 Col)
{
    raise([Row, Col](ClsRecordsetListener& l) { l.SymbolChange(Row, Col); });
    return false;
}

qv::Status ClsRecordset::SumColumn(qint32 Col)
{
    ClsFields* field = fieldAt(Col);
    if (!field || !field->IsSum
        || (field->FieldType != Enum_FieldType::F_Currency && field->FieldType != Enum_FieldType::F_Numeral))
        return qv::Status::success();
    // The sum keeps the values' own kind: whole numbers stay whole, amounts stay exact.
    SumKind kind = SumKind::Integral;
    qint64 integral = 0;
    qv::Currency amount;
    double floating = 0;
    bool any = false;
    const qint32 rows = std::min(Rows(), field->storeUpperBound());
    for (qint32 row = 1; row <= rows; ++row) {
        const qv::Variant& value = field->storedValue(row);
        if (value.isMissing())
            continue;
        any = true;
        switch (value.type()) {
        case qv::VarType::Boolean:
        case qv::VarType::Byte:
        case qv::VarType::Integer:
        case qv::VarType::Long:
            integral += value.toLong().valueOr(0);
            break;
        case qv::VarType::Currency:
            if (kind == SumKind::Integral)
                kind = SumKind::Currency;
            amount += value.toCurrency().valueOr(qv::Currency());
            break;
        default: {
            std::optional<double> number;
            if (value.isString())
                number = MdlProcess::readNumber(value.stringRef());
            else if (const qv::Result<double> d = value.toDouble(); d.ok())
                number = d.value();
            if (!number)
                return qv::ErrorInfo::make(qv::err::TypeMismatch);
            kind = SumKind::Floating;
            floating += *number;
            break;
        }
        }
    }
    if (!any) {
        field->SumValue = qv::Variant::null();
        return qv::Status::success();
    }
    switch (kind) {
    case SumKind::Integral:
        if (integral >= std::numeric_limits<qint32>::min() && integral <= std::numeric_limits<qint32>::max())
            field->SumValue = qv::Variant::fromLong(qint32(integral));
        else
            field->SumValue = qv::Variant::fromDouble(double(integral));
        break;
    case SumKind::Currency: {
        const qv::Result<qv::Currency> total = amount.add(qv::Currency::fromScaled(integral * qv::Currency::Scale));
        if (!total.ok())
            return total.error();
        field->SumValue = qv::Variant::fromCurrency(total.value());
        break;
    }
    case SumKind::Floating:
        field->SumValue = qv::Variant::fromDouble(floating + double(integral) + amount.toDouble());
        break;
    }
    return qv::Status::success();
}

void ClsRecordset::NumberAutoCoding()
{
    const qint32 rows = Rows();
    for (const auto& field : m_fields) {
        if (field->FieldType != Enum_FieldType::F_AutoCoding)
            continue;
        for (qint32 row = 1; row <= rows; ++row)
            (void)field->SetValue(qv::Variant::fromLong(row), row);
    }
}

QString ClsRecordset::CheckMainRow()
{
    QString name;
    const qint32 rows = Rows();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        ClsFields* field = m_fields[i].get();
        if (field->FieldType != Enum_FieldType::F_Boolean || !field->IsMain)
            continue;
        bool marked = false;
        for (qint32 row = 1; row <= rows && !marked; ++row) {
            const qv::Variant value = field->GetValue(row);
            marked = !value.isMissing() && !isOffValue(value).valueOr(true);
        }
        if (!marked && rows > 0)
            (void)field->SetValue(qv::Variant::fromBoolean(true), 1);
        name = field->Name;
    }
    return name;
}

qv::Status ClsRecordset::recomputeColumns()
{
    for (qint32 col = 1; col <= Count(); ++col) {
        const qv::Status sum = SumColumn(col);
        if (!sum.ok())
            return sum;
    }
    NumberAutoCoding();
    return qv::Status::success();
}

} // namespace qv::datasource
