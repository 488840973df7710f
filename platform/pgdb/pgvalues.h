// How values cross between PostgreSQL and Variant. Results are read in text form here
// (pgbinaryvalues.h reads the binary form into the same cells): the server's type of each column
// (and its modifier: varchar(n), numeric(p,s)) decides the Variant type it reads as, so that a
// column reads as the same field type and defined size as the SQLite back-end gives the same
// declared column: smallint as Integer, integer as Long, bigint and floats as Double, numeric(p,4)
// (the system's money) as Currency read exactly from its decimal text, timestamp/date/time as Date,
// texts as String with their declared length, bytea as Binary, uuid as upper-case String.
// Computed columns (count(*), sum(...), expressions) have no declared type there; the values decide as
// SQLite's do: whole numbers read as Long while all fit 32 bits, sums of money as Currency while all
// are exact to four places.
// Parameters go out in text form with their type named (binary values in binary form), so the
// server never reads a value as SQL.
#pragma once

#include "recordset/column.h"
#include "value/result.h"
#include "value/variant.h"
#include "value/vartype.h"

#include <QByteArray>
#include <QString>

namespace qv::pg {

// Type identifiers of the server's built-in types that this layer reads and binds.
namespace oid {
inline constexpr unsigned Bool = 16;
inline constexpr unsigned Bytea = 17;
inline constexpr unsigned Name = 19;
inline constexpr unsigned Int8 = 20;
inline constexpr unsigned Int2 = 21;
inline constexpr unsigned Int4 = 23;
inline constexpr unsigned Text = 25;
inline constexpr unsigned Float4 = 700;
inline constexpr unsigned Float8 = 701;
inline constexpr unsigned BpChar = 1042;
inline constexpr unsigned VarChar = 1043;
inline constexpr unsigned Date = 1082;
inline constexpr unsigned Time = 1083;
inline constexpr unsigned Timestamp = 1114;
inline constexpr unsigned TimestampTz = 1184;
inline constexpr unsigned Numeric = 1700;
inline constexpr unsigned Uuid = 2950;
} // namespace oid

// How a result column is read.
struct ColumnType {
    // How the values of a computed column settle its type once all are read.
    enum class Settle { Declared, WholeNumbers, ExactMoney };
    VarType type = VarType::String;
    int definedSize = 0;
    Settle settle = Settle::Declared;
};

// The field type of a result column of server type `typeOid` with modifier `typmod`; `computed` when
// it is no table's column.
[[nodiscard]] ColumnType columnType(unsigned typeOid, int typmod, bool computed);

// Appends one cell in text form. A value that does not read as the column's type is kept as text
// rather than lost. False when the column's texts are full.
[[nodiscard]] bool appendTextCell(const char *data, int size, unsigned typeOid, const ColumnType &type,
                                  Column &cells);

// Appends a whole number read from a column of type `typeOid` (smallint, integer or bigint) as the
// column's type and settling take it: smallint as Integer, integer as Long, bigint as Double unless
// it is a computed column's whole number within 32 bits.
void appendWholeNumber(qint64 n, unsigned typeOid, const ColumnType &type, Column &cells);

// After all rows: the field type of a computed column from its values, converting the cells when the
// first guess does not hold for all (a sum with more than four decimal places becomes Double).
[[nodiscard]] VarType settleColumn(const ColumnType &type, Column &cells, qsizetype rows);

// A decimal text read exactly in 1/10,000; fails when it has more places or does not fit.
[[nodiscard]] Result<qint64> exactMoney(QByteArrayView text);

// One parameter as libpq takes it.
struct Parameter {
    unsigned typeOid = 0; // 0: the server infers it (texts: text, or the type they are compared with)
    QByteArray value;
    bool null = false;
    bool binary = false;
};

// A Variant as a parameter: Null and Empty as NULL, truth values as boolean, whole numbers as
// integer, floats as double precision (shortest exact text), money as numeric, dates as timestamp
// (to the millisecond), texts as untyped text, binary as bytea.
[[nodiscard]] Result<Parameter> toParameter(const Variant &value);

} // namespace qv::pg
