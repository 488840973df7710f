// One column of cells in typed storage: a kind byte per cell (which doubles as the null mask), one
// 8-byte word per cell holding the number, date, currency or truth value, and one UTF-8 buffer per
// column for texts and binary values (the word of such a cell holds its offset and length). A
// 100,000-row column of numbers is two allocations; a text costs its UTF-8 bytes and nine more.
//
// Columns are shared implicitly: a recordset, its copies and a data source reading it hold the same
// storage until one of them writes, which copies that column alone. Cells may hold any kind, so a
// column never refuses a value; Variant is only built when a caller asks for a cell.
#pragma once

#include "variant.h"

#include <QByteArrayView>
#include <QSharedDataPointer>

#include <optional>
#include <vector>

namespace qv {

namespace detail {
class ColumnData;
}

class Column {
public:
    // Longest text or binary value, and most text bytes one column holds (offsets are 32-bit).
    static constexpr qsizetype MaxTextBytes = 0xFFFFFFFEll;

    Column();
    // size cells, each holding fill.
    Column(qsizetype size, const Variant& fill);
    Column(const Column&);
    Column(Column&&) noexcept;
    Column& operator=(const Column&);
    Column& operator=(Column&&) noexcept;
    ~Column();

    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] VarType typeAt(qsizetype row) const;
    [[nodiscard]] bool isMissing(qsizetype row) const;
    // The cell as a Variant (rows outside the column answer Empty).
    [[nodiscard]] Variant value(qsizetype row) const;
    // A cell's number without a Variant, for work over many cells: the day of a Date cell, the
    // value of a Boolean (True -1, as Variant converts it), Byte, Integer or Long cell, the scaled
    // amount of a Currency cell; nullopt for a cell of any other kind (or a row outside the column).
    [[nodiscard]] std::optional<double> dateAt(qsizetype row) const;
    [[nodiscard]] std::optional<qint64> wholeAt(qsizetype row) const;
    [[nodiscard]] std::optional<qint64> scaledCurrencyAt(qsizetype row) const;
    // The UTF-8 bytes of a String cell or the bytes of a Binary cell; empty for other kinds.
    [[nodiscard]] QByteArrayView bytes(qsizetype row) const;

    // ---- changes (each copies the storage first when it is shared)
    // False (and nothing stored) only when a text would pass MaxTextBytes.
    [[nodiscard]] bool set(qsizetype row, const Variant& value);
    [[nodiscard]] bool append(const Variant& value);
    [[nodiscard]] bool insert(qsizetype row, const Variant& value);
    // Appends every cell of other after these, as appending other.value(row) row by row would (a
    // long read arrives in parts). Two narrow columns of one value kind, or one with none yet, are
    // joined array by array. False (nothing stored) only when the texts would pass MaxTextBytes.
    [[nodiscard]] bool appendColumn(const Column& other);
    // Whether appendColumn(other) would take other's cells: its texts fit beside these.
    [[nodiscard]] bool canAppendColumn(const Column& other) const;
    void remove(qsizetype row);
    // Grows with fill or cuts to size cells.
    void resize(qsizetype size, const Variant& fill);
    void reserve(qsizetype cells, qsizetype textBytes = 0);
    // Gives back spare capacity once loading is done, whole numbers packed into the fewest bytes
    // that hold them all.
    void squeeze();

    // ---- loaders' fast appends, no Variant involved
    void appendNull();
    void appendByte(quint8 value);
    void appendInteger(qint16 value);
    void appendLong(qint32 value);
    void appendDouble(double value);
    void appendDate(double day);
    void appendCurrency(qint64 scaled);
    void appendBoolean(bool value);
    // utf8 must be well-formed UTF-8 (see isValidUtf8); false when the column is full.
    [[nodiscard]] bool appendText(const char* utf8, qsizetype size);
    [[nodiscard]] bool appendBinary(const char* data, qsizetype size);

    // A new column of the cells at rows, in that order (texts packed).
    [[nodiscard]] Column picked(const std::vector<int>& rows) const;

    // Bytes held (cells and texts), for memory accounting.
    [[nodiscard]] qsizetype byteSize() const;

    // Same kinds and values cell by cell.
    friend bool operator==(const Column& a, const Column& b);

private:
    friend class ColumnWire;
    QSharedDataPointer<detail::ColumnData> m_d;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
[[nodiscard]] bool isValidUtf8(const char* data, qsizetype size);

} // namespace qv
