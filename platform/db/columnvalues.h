// How values cross between SQLite and Variant. A column's declared type (the words of the system's
// dialect: INT, SMALLINT, BIT, MONEY, DATETIME, VARCHAR(n), ...) decides the Variant type it reads as,
// so dates come back as Date and money as Currency although SQLite stores them as text and numbers.
// Dates are stored as 'yyyy-mm-dd hh:mm:ss' text (time-only values on 1899-12-30).
#pragma once

#include "recordset/column.h"
#include "recordset/columnfiller.h"
#include "value/errorinfo.h"
#include "value/result.h"
#include "value/variant.h"
#include "value/vartype.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

struct sqlite3_stmt;
struct sqlite3_value;

namespace qv::db {

struct DeclaredType {
    VarType type = VarType::Empty;   // Empty: no declared type; the values decide
    int definedSize = 0;             // bytes; the (n) of a text or binary type, the width of a number
    bool operator==(const DeclaredType &) const = default;
};

// The Variant type and defined size of a declared column type. Unknown words follow SQLite's affinity
// rules (a word holding "INT" is a whole number, "CHAR"/"TEXT" a text, and so on).
[[nodiscard]] DeclaredType declaredType(const QString &declaration);

// Binds one value to a parameter (1-based). Dates go in as ISO text, truth values as 1 and 0, money as
// a number.
[[nodiscard]] Status bindValue(sqlite3_stmt *stmt, int index, const Variant &value);
// Binds a text given as UTF-16 where it lies, each doubled quote once when `doubled` (a client's
// literal). One of ASCII alone is narrowed into `room` (at least text.size() bytes) and bound from
// there without a copy: `room` must stay as it is until the statement's bindings are cleared. `used`
// grows by the bytes of `room` it took.
[[nodiscard]] Status bindTextView(sqlite3_stmt *stmt, int index, QStringView text, bool doubled, char *room,
                                  qsizetype &used);

// The value of a result column as its storage class gives it: whole numbers as Long (Double beyond
// 32 bits), reals as Double, texts as String, blobs as Binary, NULL as Null.
[[nodiscard]] Variant storedValue(sqlite3_stmt *stmt, int column);

// A stored value read as the given field type. A value that does not read as that type (text in a
// number column, for instance) is handed out as stored rather than lost.
[[nodiscard]] Variant typedValue(const Variant &stored, VarType type);

// A result column's current cell as the caller has already asked for it: its value
// (sqlite3_column_value, read at once, before the next step), its sqlite3_value_type and, for a text
// or blob, its bytes (sqlite3_value_text or _blob, then sqlite3_value_bytes). Reading the cell through
// its value asks the statement once a cell instead of once for each part; the connections are opened
// without SQLite's mutexes, so the value's being unprotected makes no difference.
struct StoredCell {
    sqlite3_value *value = nullptr;
    int storage = 0;
    const char *data = nullptr;
    int size = 0;
};

// Appends a result column's current cell to column, read as the declared type the way
// typedValue(storedValue(...)) reads it, but without a Variant for the common kinds (numbers,
// texts, dates and money in columns of their own type). False when the column's texts are full.
[[nodiscard]] bool appendCell(sqlite3_stmt *stmt, int column, const StoredCell &cell, VarType type, ColumnFiller &cells);

} // namespace qv::db
