// A detached, fully loaded recordset: field descriptions and rows of Variant, with the cursor API
// the system's code expects (BOF/EOF, Move*, AbsolutePosition, RecordCount, fields by name or
// index), GetRows, sort, filter and a versioned binary wire format.
//
// Cells are stored column by column in typed storage (column.h): numbers, dates and currency as
// plain words, texts as UTF-8 in one buffer per column. Copies share the columns until one of them
// changes a cell, which copies that column alone. The cursor belongs to each copy, so moving it
// never copies the rows. Variant values are made only when a caller asks for a cell.
//
// Rows are numbered from 0 in value(row, col), setValue(row, ...), getRows and filter predicates;
// only absolutePosition() counts from 1, as the system's code expects.
#pragma once

#include "column.h"
#include "fieldinfo.h"
#include "result.h"
#include "sortkey.h"
#include "variant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace qv {

namespace detail {
class RecordsetData;
}

class Recordset {
public:
    // Special answers of absolutePosition().
    enum Position : int {
        PosUnknown = -1, // closed or empty recordset
        PosBOF = -2,     // before the first row
        PosEOF = -3,     // after the last row
    };
    // The wire format's version written by serialize().
    static constexpr quint16 WireVersion = 2;

    // A closed recordset without fields.
    Recordset();
    // An open recordset with these fields and no rows (BOF and EOF both true).
    explicit Recordset(const QList<FieldInfo>& fields);
    // An open recordset over filled columns, one per field, each of rowCount cells; the cursor is
    // on the first row. ArgumentsOutOfRange when the shapes do not agree.
    [[nodiscard]] static Result<Recordset> fromColumns(const QList<FieldInfo>& fields, std::vector<Column> columns,
                                                       int rowCount);
    Recordset(const Recordset&);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(const Recordset&);
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    [[nodiscard]] bool isOpen() const;
    // Releases fields and rows; the recordset is closed afterwards.
    void close();

    // ---- fields
    [[nodiscard]] int fieldCount() const;
    // The field at index (0-based); a default FieldInfo after a logged warning when out of range.
    [[nodiscard]] const FieldInfo& field(int index) const;
    [[nodiscard]] QList<FieldInfo> fields() const;
    // Index of the first field whose name matches, case not counted; -1 when none.
    [[nodiscard]] int fieldIndex(QStringView name) const;
    // The cells of a field (shared, not copied); an empty column when out of range.
    [[nodiscard]] const Column& column(int index) const;
    // Bytes held by the cells, for memory accounting.
    [[nodiscard]] qsizetype byteSize() const;

    // ---- rows for loaders
    // Reserves room for rows (a hint only).
    void reserveRows(int rows);
    // Once the rows are all in: spare room given back, whole numbers packed (Column::squeeze).
    void squeeze();
    // Appends a row; ArgumentsOutOfRange when values does not hold one value per field,
    // ObjectClosed on a closed recordset.
    Status appendRow(const QList<Variant>& values);
    // Appends the rows of another recordset of the same fields, as the parts of a long read arrive:
    // each column joins the other's cells whole (Column::appendColumn). Meant for a recordset as a
    // read left it: the rows go after the last row whatever a sort or filter did before, the
    // fields (their defined sizes and nullability too) stay this recordset's, and the cursor stays
    // on its row, or at EOF, or goes to the first row when there was none. ObjectClosed when either
    // is closed; ArgumentsOutOfRange when the fields differ in count, name (case counts) or type;
    // Overflow when the rows or a column's texts would pass their limit. Nothing changes on an error.
    Status appendRows(const Recordset& other);
    // Appends a row of Empty values and answers its 0-based index (-1 on a closed recordset).
    int addRow();
    // Removes the row (0-based); the cursor stays on the row that followed it.
    Status removeRow(int row);
    [[nodiscard]] int recordCount() const;

    // ---- cursor. A recordset that receives its first rows puts its cursor on the first one.
    [[nodiscard]] bool bof() const;
    [[nodiscard]] bool eof() const;
    // NoCurrentRecord when the recordset is empty, when moveNext is called at EOF or
    // movePrevious at BOF; ObjectClosed when closed. moveNext from the last row reaches EOF,
    // movePrevious from the first reaches BOF.
    Status moveFirst();
    Status moveLast();
    Status moveNext();
    Status movePrevious();
    // 1-based row number of the cursor, or PosBOF, PosEOF, PosUnknown (closed or empty).
    [[nodiscard]] int absolutePosition() const;
    // Moves to the 1-based row; ArgumentsOutOfRange outside 1..recordCount().
    Status setAbsolutePosition(int position);
    // 0-based index of the current row, -1 when there is none.
    [[nodiscard]] int currentRow() const;

    // ---- values
    // The value of a column in the current row; Empty after a logged warning when there is no
    // current row or no such column (use valueOrError to get the reason).
    [[nodiscard]] Variant value(int col) const;
    [[nodiscard]] Variant value(QStringView name) const;
    [[nodiscard]] Variant value(int row, int col) const;
    // The same with the reason of a failure: NoCurrentRecord, ItemNotFound, ObjectClosed.
    [[nodiscard]] Result<Variant> valueOrError(int col) const;
    [[nodiscard]] Result<Variant> valueOrError(QStringView name) const;
    [[nodiscard]] Result<Variant> valueOrError(int row, int col) const;
    // In-memory edits (nothing is written anywhere else).
    Status setValue(int col, const Variant& value);
    Status setValue(QStringView name, const Variant& value);
    Status setValue(int row, int col, const Variant& value);

    // Every row, from the first, of the named columns (all columns when empty), indexed
    // [column][row]. ItemNotFound when a name is unknown.
    [[nodiscard]] Result<QList<QList<Variant>>> getRows(const QStringList& columns = {}) const;
    [[nodiscard]] Result<QList<QList<Variant>>> getRows(const QList<int>& columns) const;

    // Sorts the rows stably by the keys (sortCompare: missing values first when ascending) and
    // puts the cursor on the first row. ArgumentsOutOfRange for an unknown column.
    Status sort(const QList<SortKey>& keys);
    // Keeps only the rows for which keep(recordset, row) answers true and puts the cursor on the
    // first row kept.
    void filter(const std::function<bool(const Recordset&, int row)>& keep);
    // A new recordset with the rows kept; this one is unchanged.
    [[nodiscard]] Recordset filtered(const std::function<bool(const Recordset&, int row)>& keep) const;

    // ---- wire
    // "QVRS", version, fields, columns. A closed recordset serialises as closed.
    [[nodiscard]] QByteArray serialize() const;
    // The exact size serialize() answers, without building it.
    [[nodiscard]] qsizetype serializedSize() const;
    // Writes serialize()'s bytes at out, which has room for serializedSize() bytes.
    void serializeInto(char* out) const;
    // BadFormat (with the reason in the description) for data that is not a recordset of a
    // known version, is truncated, malformed or carries trailing bytes. The cursor is on the first row.
    [[nodiscard]] static Result<Recordset> deserialize(QByteArrayView data);

    // Same open state, fields and cell values (the cursor is not compared).
    friend bool operator==(const Recordset& a, const Recordset& b);

private:
    // Read access that never detaches, for use inside member functions that may change rows.
    [[nodiscard]] const detail::RecordsetData& data() const;
    QSharedDataPointer<detail::RecordsetData> m_d;
    int m_pos = 0; // current row; -1 at BOF; >= recordCount() at EOF
};

// Wire form inside QDataStream frames: the serialize() bytes as one QByteArray.
QDataStream& operator<<(QDataStream& out, const Recordset& recordset);
QDataStream& operator>>(QDataStream& in, Recordset& recordset);

} // namespace qv

Q_DECLARE_METATYPE(qv::Recordset)
