// One field (column) of a data source: its definition (name, type, formats, limits, flags, caption)
// and its values, one per row. The rows of a data source exist only as these per-field values.
// A field also answers a display symbol per row: the value of the field of the same data source
// whose Name equals this field's SymbolName (a currency column shows its row's currency sign).
// In query mode the value operations read and write the field's criteria text (QueryValue) instead.
//
// Fields are made only by ClsRecordset::Add, which owns them and sets Parent. The values of rows 1..N
// are a typed column (qv::Column) with element 0, which belongs to no row, kept apart. A data field
// shares the column of the recordset it was read from, so opening copies no cells; the first change
// copies that one column.
//
// The definition properties are plain values that any holder reads and writes; the field checks
// none of them. The operations report their own errors (with a copy of the data source's report
// state) and answer True for failure, as the data source's operations do.
#pragma once

#include "datasourceenums.h"

#include "column.h"
#include "result.h"
#include "variant.h"

#include <QString>

#include <vector>

namespace qv::datasource {

class ClsRecordset;

class ClsFields {
public:
    ClsFields() = default;
    ClsFields(const ClsFields&) = delete;
    ClsFields& operator=(const ClsFields&) = delete;

    // ---- definition, in the order of the component interface. The initial values are those of a
    // field added without a name; Add gives named fields their own (see ClsRecordset::Add).
    bool EnableNull = false;                           // False: no saving while this value is missing
    QString Name;                                      // column name; the key in the data source
    Enum_FieldType FieldType = Enum_FieldType::F_Other;
    Enum_DateType DateType = Enum_DateType::D_YMDHNS;
    Enum_NumType NumType = Enum_NumType::N_Integer;
    QString FieldParentIDName;                         // kept for the owner
    qint32 DefinedSize = 0;                            // byte limit of a text, storage size of a number
    bool Copy = false;                                 // CopyRecord copies this value
    qv::Variant DefaultValue;                          // value of a new record
    qint32 Col = 0;                                    // column number in change events and kept rows
    bool Edit = false;                                 // False: read-only for Modify
    ClsRecordset* Parent = nullptr;                    // the data source (not owned)
    QString SymbolName;                                // Name of the field holding this field's symbol
    bool IsData = false;                               // a column of the recordset the rows come from
    QString ComputeString;                             // expression of a computed field
    qv::Variant InputMax;                              // upper limit, or the name of a field holding it
    qv::Variant InputMin;                              // lower limit, likewise
    bool IsMain = false;                               // a Boolean field marking the main row
    QString QueryValue;                                // criteria text in query mode
    bool IsSum = false;                                // the column is summed into SumValue
    qv::Variant SumValue;                              // the column's sum
    bool SaveToDB = false;                             // the owner writes this column when it saves
    QString DisplayName;                               // caption in titles and messages

    // Stores a value in row Row (0: the current row). Outside query mode a real change runs the data
    // source's follow-ups (ValueChange, row lock, sum) unless quiet assignment is on; in query mode
    // it sets the criteria text instead. Answers False when done or unchanged, True after a report.
    bool SetValue(const qv::Variant& Field_Value, qint32 Row = 0);
    // Stores a display symbol: the value of the field named by SymbolName in that row.
    bool SetSymbol(const qv::Variant& Field_Symbol, qint32 Row = 0);
    // The value of row Row (0: the current row), or the criteria text in query mode; Empty after a
    // reported error (a row outside the store).
    [[nodiscard]] qv::Variant GetValue(qint32 Row = 0) const;
    // The value of the symbol field in that row (its criteria text in query mode); Empty when
    // SymbolName names no field.
    [[nodiscard]] qv::Variant GetSymbol(qint32 Row = 0) const;

    qv::Variant Tag;                                   // free value for the owner

    // ---- for the data source
    // Sizes the store for Rows rows, every element Null (Rows 0: no store). True after a report.
    bool SysInit_Value(qint32 Rows);
    // Resizes the store to Rows rows keeping the values; new elements are Empty. True on failure.
    bool SysResize_Value(qint32 Rows);
    // The criteria text of the symbol field as a text value; Empty when there is none.
    [[nodiscard]] qv::Variant GetQuerySymbol() const;

    // Direct access without the follow-ups and without a report, for the data source's bulk work:
    // the upper bound of the store (-1 when there is none) and its elements.
    [[nodiscard]] qint32 storeUpperBound() const { return m_hasStore ? qint32(m_rows.size()) : -1; }
    [[nodiscard]] qv::Variant storedValue(qint32 row) const { return row == 0 ? m_element0 : m_rows.value(row - 1); }
    // False when the value could not be stored (a text past the column's limit).
    bool storeValue(qint32 row, const qv::Variant& value);
    // Puts a whole new store in place at once: rows 1.. from the column (shared, not copied),
    // element 0 Null; the old store is discarded.
    void replaceStore(const qv::Column& rows);
    // The values of rows 1.. as one column (shared, not copied).
    [[nodiscard]] const qv::Column& storedRows() const { return m_rows; }
    // Inserts an Empty element before row, or removes the element of row (1 <= row <= upper bound).
    void insertStoredRow(qint32 row);
    void removeStoredRow(qint32 row);

private:
    [[nodiscard]] qv::Result<qv::Variant> valueOfRow(qint32 row) const;
    [[nodiscard]] qv::Status setQueryText(const QString& queryName, const qv::Variant& value);
    void report(const char* source, const qv::ErrorInfo& error) const;

    bool m_hasStore = false; // false: no store (never sized, or sized for 0 rows)
    qv::Variant m_element0;  // element 0, which belongs to no row
    qv::Column m_rows;       // element r (r >= 1) at r - 1
};

// The quiet-assignment flag of this thread: while it is set, SetValue and SetSymbol store without
// their follow-ups. It is shared by every data source of the thread; bulk operations set it around
// their mass assignments and clear it again.
[[nodiscard]] bool quietAssignment();
void setQuietAssignment(bool quiet);

// Sets the quiet-assignment flag for a scope and clears it at the end, on every path out.
class QuietAssignment {
public:
    QuietAssignment() { setQuietAssignment(true); }
    ~QuietAssignment() { setQuietAssignment(false); }
    QuietAssignment(const QuietAssignment&) = delete;
    QuietAssignment& operator=(const QuietAssignment&) = delete;
};

} // namespace qv::datasource
