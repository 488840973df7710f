// A field reaches its data source only through Parent: the current row, the edit status, the other
// fields (for symbols) and the follow-ups of a change. Every failure is reported here under the
// operation's own name, with a copy of the data source's report state so that a field's report
// does not mark the data source as reporting.
#include "clsfields.h"
#include "datasourcetexts.h"

#include "clsrecordset.h"
#include "mdlprocess.h"
#include "reportstate.h"

namespace qv::datasource {

namespace {
// Carries out the value operations of one field, which all check Parent first and then branch on
// its edit status. In query mode they work on criteria text; otherwise they settle the row, and
// the setters store only a real change before calling the data source's follow-up. Rows from 1 sit
// in a column at index row - 1, with element 0 kept beside it. The quiet flag is thread-local, so
// bulk work in one thread does not silence assignments in another.
thread_local bool t_quietAssignment = false;

bool ignoresCriteria(Enum_FieldType type)
{
    return type == Enum_FieldType::F_Other || type == Enum_FieldType::F_AutoCoding
        || type == Enum_FieldType::F_MultiMode;
}
} // namespace

bool quietAssignment()
{
    return t_quietAssignment;
}

void setQuietAssignment(bool quiet)
{
    t_quietAssignment = quiet;
}

void ClsFields::report(const char* source, const qv::ErrorInfo& error) const
{
    // A field without a Parent gets a fresh state, so that the missing Parent itself can be
    // reported.
    ReportState copy = Parent ? Parent->reportStateCopy() : ReportState();
    MdlProcess::ShowErrMessage(QString::fromLatin1(source), error.number, error.description, copy);
}

qv::Result<qv::Variant> ClsFields::valueOfRow(qint32 row) const
{
    // Without a store the upper bound is -1 and even row 0 fails; with three rows, 0 to 3 pass.
    if (row < 0 || row > storeUpperBound())
        return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
    return storedValue(row);
}

// Parent must be set, which both callers have checked. A missing value clears the criteria, and
// the data source is called only when the text differs.
qv::Status ClsFields::setQueryText(const QString& queryName, const qv::Variant& value)
{
    const QString current = Parent->GetQueryValue(queryName);
    if (value.isMissing()) {
        if (current.isEmpty())
            return qv::Status::success();
        (void)Parent->SetQueryValue(queryName, qv::Variant::fromString(QString()));
    } else {
        const QString text = value.displayText();
        // Texts are compared as texts: the criteria text is what the user sees.
        if (text == current)
            return qv::Status::success();
        (void)Parent->SetQueryValue(queryName, qv::Variant::fromString(text));
    }
    return qv::Status::success();
}

bool ClsFields::SetValue(const qv::Variant& Field_Value, qint32 Row)
{
    if (!Parent) {
        report("SetValue", objectNotSet());
        return true;
    }
    if (Parent->EditStatus() == Enum_EditStatus::E_Query) {
        if (ignoresCriteria(FieldType))
            return false;
        (void)setQueryText(Name, Field_Value);
        // Criteria belong to no row, so the follow-up gets row 0.
        if (!quietAssignment())
            (void)Parent->AfterValueChange(0, Col);
        return false;
    }
    // Row 0 asks for the current row. If that position is itself 0, element 0 is used.
    const qint32 row = Row != 0 ? Row : Parent->AbsolutePosition();
    if (row < 0 || row > storeUpperBound()) {
        report("SetValue", qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
        return true;
    }
    // An unchanged value counts as success without a follow-up, so a follow-up that assigns the
    // same value again ends here.
    if (!qv::isChanged(storedValue(row), Field_Value))
        return false;
    // When the column refuses the value, the error is reported as an overflow and no follow-up
    // runs.
    if (!storeValue(row, Field_Value)) {
        report("SetValue", qv::ErrorInfo::make(qv::err::Overflow));
        return true;
    }
    if (!quietAssignment())
        (void)Parent->AfterValueChange(row, Col);
    return false;
}

bool ClsFields::SetSymbol(const qv::Variant& Field_Symbol, qint32 Row)
{
    if (!Parent) {
        report("SetSymbol", objectNotSet());
        return true;
    }
    if (Parent->EditStatus() == Enum_EditStatus::E_Query) {
        if (ignoresCriteria(FieldType))
            return false;
        (void)setQueryText(SymbolName, Field_Symbol);
        if (!quietAssignment())
            (void)Parent->AfterValueChange(0, Col);
        return false;
    }
    const qint32 count = Parent->Count();
    // The search does not stop at the first match. If no field bears the name, the result is False
    // and nothing is reported.
    for (qint32 position = 1; position <= count; ++position) {
        ClsFields* symbolField = Parent->fieldAt(position);
        if (!symbolField || symbolField->Name != SymbolName)
            continue;
        const qint32 row = Row != 0 ? Row : Parent->AbsolutePosition();
        if (!qv::isChanged(symbolField->GetValue(row), Field_Symbol))
            continue;
        if (symbolField->SetValue(Field_Symbol, row))
            return true;
        // SetValue has already run the value follow-up for the symbol field's own column; this one
        // names the column of the field that shows the symbol.
        if (!quietAssignment())
            (void)Parent->AfterSymbolChange(row, Col);
    }
    return false;
}

qv::Variant ClsFields::GetValue(qint32 Row) const
{
    if (!Parent) {
        report("GetValue", objectNotSet());
        return {};
    }
    // Row plays no part in query mode, as there is one criteria text per field.
    if (Parent->EditStatus() == Enum_EditStatus::E_Query)
        return qv::Variant::fromString(QueryValue);
    const qint32 row = Row != 0 ? Row : Parent->AbsolutePosition();
    qv::Result<qv::Variant> value = valueOfRow(row);
    if (!value.ok()) {
        report("GetValue", value.error());
        return {};
    }
    return std::move(value).value();
}

qv::Variant ClsFields::GetSymbol(qint32 Row) const
{
    if (!Parent) {
        report("GetSymbol", objectNotSet());
        return {};
    }
    const bool query = Parent->EditStatus() == Enum_EditStatus::E_Query;
    qv::Variant symbol;
    const qint32 count = Parent->Count();
    for (qint32 position = 1; position <= count; ++position) {
        const ClsFields* symbolField = Parent->fieldAt(position);
        if (!symbolField || symbolField->Name != SymbolName)
            continue;
        // Row is passed on as it came, so a 0 is turned into the current row by the symbol field's
        // own GetValue. A later match replaces an earlier one.
        symbol = query ? qv::Variant::fromString(symbolField->QueryValue) : symbolField->GetValue(Row);
    }
    return symbol;
}

// Unlike GetSymbol, this reads the criteria text whatever the edit status is.
qv::Variant ClsFields::GetQuerySymbol() const
{
    if (!Parent) {
        report("GetQuerySymbol", objectNotSet());
        return {};
    }
    qv::Variant symbol;
    const qint32 count = Parent->Count();
    for (qint32 position = 1; position <= count; ++position) {
        const ClsFields* symbolField = Parent->fieldAt(position);
        if (symbolField && symbolField->Name == SymbolName)
            symbol = qv::Variant::fromString(symbolField->QueryValue);
    }
    return symbol;
}

bool ClsFields::SysInit_Value(qint32 Rows)
{
    // The old store is dropped before Rows is checked, so a call with 0 or a negative number
    // leaves the field without one.
    m_rows = qv::Column();
    m_element0 = qv::Variant();
    m_hasStore = false;
    if (Rows == 0)
        return false;
    if (Rows < 0) {
        report("SysInit_Value", qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
        return true;
    }
    m_rows = qv::Column(Rows, qv::Variant::null());
    m_element0 = qv::Variant::null();
    m_hasStore = true;
    return false;
}

bool ClsFields::SysResize_Value(qint32 Rows)
{
    // A negative size fails without a report and leaves the store as it was.
    if (Rows < 0)
        return true;
    if (!m_hasStore)
        m_element0 = qv::Variant();
    m_rows.resize(Rows, qv::Variant());
    // Even 0 rows give a store here, with an upper bound of 0, so row 0 can be read; SysInit_Value
    // with 0 leaves the bound at -1.
    m_hasStore = true;
    return false;
}

bool ClsFields::storeValue(qint32 row, const qv::Variant& value)
{
    // Element 0 has no column limit, so storing it cannot fail. For row 1 the column index is 0.
    if (row == 0) {
        m_element0 = value;
        return true;
    }
    return m_rows.set(row - 1, value);
}

void ClsFields::replaceStore(const qv::Column& rows)
{
    m_rows = rows;
    // The new column brings no element 0, so the old one is reset to keep it from outliving its
    // store.
    m_element0 = qv::Variant::null();
    m_hasStore = true;
}

void ClsFields::insertStoredRow(qint32 row)
{
    (void)m_rows.insert(row - 1, qv::Variant());
}

void ClsFields::removeStoredRow(qint32 row)
{
    // Later rows move down by one, while element 0 is held apart and does not shift.
    m_rows.remove(row - 1);
}

} // namespace qv::datasource
