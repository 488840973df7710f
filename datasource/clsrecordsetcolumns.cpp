// What follows a change of a cell: the change events, the row's edit flag when an F_Locked column
// governs it, and the column's sum; and the whole-column work after rows were added, removed or
// restored (sums, automatic row numbers, the main row). Bulk work runs with quiet assignment and
// calls the column procedures once at the end instead of once per cell.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "mdlcompute.h"
#include "mdlprocessformat.h"

#include "columncells.h"
#include "currency.h"

namespace qv::datasource {

namespace {
// The kinds run from narrowest to widest. SumColumn starts at Integral and only ever moves to a
// wider kind while it reads a column.
enum class SumKind { Integral, Currency, Floating };
}

// Gives the first F_Locked column in field order, or null when the set has none, in which case
// markEditableRows opens every row. The field stays owned by m_fields.
ClsFields* ClsRecordset::lockField() const
{
    for (const auto& field : m_fields) {
        if (field->FieldType == Enum_FieldType::F_Locked)
            return field.get();
    }
    return nullptr;
}

// Unlike lockField, this asks every F_Locked column, and one that reads True is enough. A value
// that cannot be converted to Boolean counts as not set, and the search goes on with the next
// column.
bool ClsRecordset::RowLockSet(qint32 Row) const
{
    for (const auto& field : m_fields) {
        if (field->FieldType != Enum_FieldType::F_Locked)
            continue;
        const qv::Result<bool> locked = field->GetValue(Row).toBoolean();
        if (locked.ok() && locked.value())
            return true;
    }
    return false;
}

ClsFields* ClsRecordset::mainRowField() const
{
    for (const auto& field : m_fields) {
        if (field->FieldType == Enum_FieldType::F_Boolean && field->IsMain)
            return field.get();
    }
    return nullptr;
}

// A missing value is off, and so is a number or a readable text equal to 0; the number 2 is not.
// Text that is no number gives an error, and each caller decides what that means: markEditableRows
// takes the row as not editable, CheckMainRow as not marked, and AfterValueChange stops with a
// failure.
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

void ClsRecordset::markEditableRows(qint32 count)
{
    // Rows count from 1, so slot 0 is a filler that stays false: three rows need four entries.
    m_rowEditable.assign(size_t(count) + 1, false);
    const ClsFields* lock = lockField();
    if (!lock) {
        std::fill(m_rowEditable.begin() + 1, m_rowEditable.end(), true);
        return;
    }
    // Whole numbers and truth values, the usual lock values, are read where they lie.
    const qv::ColumnCells cells(lock->storedRows());
    // Row n lies in cell n - 1. A whole 0 makes the row editable and any other whole number closes
    // it. Rows beyond the stored cells and cells of other kinds go through isOffValue instead.
    for (qint32 row = 1; row <= count; ++row) {
        if (row - 1 < cells.size()) {
            if (const std::optional<qint64> whole = cells.wholeAt(row - 1)) {
                m_rowEditable[size_t(row)] = *whole == 0;
                continue;
            }
        }
        m_rowEditable[size_t(row)] = isOffValue(lock->storedValue(row)).valueOr(false);
    }
}

// Recomputes, for one row, the fields whose formula text contains the changed field's name. What
// SetValue reports is dropped, so the result is false on every path. The stack comes from the
// caller, which keeps the chain of symbol changes apart from that of value changes.
bool ClsRecordset::recomputeDependants(qint32 Row, qint32 Col, QStringList& stack)
{
    const ClsFields* changed = fieldAt(Col);
    if (!changed || changed->Name.isEmpty())
        return false;
    const QString changedName = changed->Name;
    for (qint32 position = 1; position <= Count(); ++position) {
        ClsFields* field = fieldAt(position);
        if (!field || !field->ComputeString.contains(changedName, Qt::CaseSensitive))
            continue;
        // A field already on the stack is being recomputed further out in the chain: skipping it
        // here is what stops a cycle.
        const bool inChain = stack.contains(field->Name);
        // The name is pushed even when it is already in the chain, so that removeLast below takes
        // off exactly the entry added in this pass.
        stack.append(field->Name);
        if (!inChain) {
            const qv::Variant result = MdlCompute::Exp_Reduced(field->ComputeString, Row, *this);
            (void)field->SetValue(result, Row);
        }
        stack.removeLast();
    }
    return false;
}

// Formulas run in field order, so one that uses an earlier computed column is worked out after
// that column has been set.
void ClsRecordset::computeRow(qint32 Row)
{
    for (qint32 position = 1; position <= Count(); ++position) {
        ClsFields* field = fieldAt(position);
        if (field->ComputeString.trimmed().isEmpty())
            continue;
        (void)field->SetValue(MdlCompute::Exp_Reduced(field->ComputeString, Row, *this), Row);
    }
}

// Listeners are told first, then dependants and edit flags follow, and the column's sum comes
// last. True means failure: either a lock value that isOffValue cannot read, which also skips the
// sum, or a sum that could not be formed. In E_Query nothing is raised or recomputed.
bool ClsRecordset::AfterValueChange(qint32 Row, qint32 Col)
{
    if (m_editStatus == Enum_EditStatus::E_Query)
        return false;
    raise([Row, Col](ClsRecordsetListener& l) { l.ValueChange(Row, Col); });
    const ClsFields* changed = fieldAt(Col);
    const QString changedName = changed ? changed->Name : QString();
    for (qint32 position = 1; position <= Count(); ++position) {
        ClsFields* field = fieldAt(position);
        if (!changedName.isEmpty() && field->ComputeString.contains(changedName, Qt::CaseSensitive)) {
            // The same cycle guard as in recomputeDependants, kept in a member. If A is computed
            // from B and B from A, A is not computed again while it is still on the stack.
            const bool inChain = m_valueChangeStack.contains(field->Name);
            m_valueChangeStack.append(field->Name);
            if (!inChain) {
                const qv::Variant result = MdlCompute::Exp_Reduced(field->ComputeString, Row, *this);
                (void)field->SetValue(result, Row);
            }
            m_valueChangeStack.removeLast();
        }
        if (field->FieldType != Enum_FieldType::F_Locked)
            continue;
        // The lock is read after the recomputation above, so a lock column that is itself computed
        // from the changed field is seen with its new state.
        const qv::Result<bool> editable = isOffValue(field->GetValue(Row));
        if (!editable.ok())
            return true;
        // Row 0 stands for the current row. The range check must come before the index, since
        // m_rowEditable has entries only for existing rows.
        const qint32 row = Row != 0 ? Row : m_currentRow;
        if (rowInRange(row))
            m_rowEditable[size_t(row)] = editable.value();
    }
    return !SumColumn(Col).ok();
}

bool ClsRecordset::AfterSymbolChange(qint32 Row, qint32 Col)
{
    raise([Row, Col](ClsRecordsetListener& l) { l.SymbolChange(Row, Col); });
    return recomputeDependants(Row, Col, m_symbolChangeStack);
}

// Only F_Currency and F_Numeral columns marked IsSum are added up; for others this succeeds
// without touching SumValue. On an error SumValue keeps what it held before.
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
    // Tells a column of missing cells, whose sum is Null, from one whose values add up to 0.
    bool any = false;
    const qint32 rows = std::min(Rows(), field->storeUpperBound());
    // rows is within the store, so every row has its cell.
    const qv::ColumnCells stored(field->storedRows());
    for (qint32 row = 1; row <= rows; ++row) {
        // Whole numbers and amounts are added from the column's cells, missing cells passed over;
        // other kinds as Variants.
        if (const std::optional<qint64> whole = stored.wholeAt(row - 1)) {
            any = true;
            integral += *whole;
            continue;
        }
        if (const std::optional<qint64> scaled = stored.scaledCurrencyAt(row - 1)) {
            any = true;
            // Amounts widen only an Integral sum; once a Floating value has been met, the result
            // stays Floating.
            if (kind == SumKind::Integral)
                kind = SumKind::Currency;
            amount += qv::Currency::fromScaled(*scaled);
            continue;
        }
        if (stored.isMissing(row - 1))
            continue;
        const qv::Variant& value = field->storedValue(row);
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
            // One unreadable value ends the whole sum. Text that does read as a number makes the
            // sum Floating, even if it is whole.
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
        // A whole sum is a Long as long as it fits 32 bits; 3000000000 is above 2147483647 and
        // becomes a Double.
        if (integral >= std::numeric_limits<qint32>::min() && integral <= std::numeric_limits<qint32>::max())
            field->SumValue = qv::Variant::fromLong(qint32(integral));
        else
            field->SumValue = qv::Variant::fromDouble(double(integral));
        break;
    case SumKind::Currency: {
        // Whole numbers were gathered apart from the amounts and are scaled to join them here: 2,
        // 3 and an amount of 1.50 give 5 + 1.50 = 6.50.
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

// The number is the row's position, not a lasting key: once row 3 of 5 is gone, the former row 4
// is numbered 3.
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

// Sees to it that a main column has a marked row, setting row 1 when none is. The name returned is
// that of the last main column in field order, also when there are no rows, and is empty when
// there is no such column.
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

// The first sum that fails ends the work, and the automatic numbers are then not renewed.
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
