// The shared part of a Column. Kinds are one-byte codes (VarType does not fit a byte). A column is
// kept in one of two layouts:
//
// - Narrow (what loading and appending make): every cell is Null, Empty or of the column's one
//   value kind. Each cell takes the value kind's own width in `cells` (1 byte for Byte and Boolean,
//   2 for Integer, 4 for Long and Single, 8 for Double, Date and Currency; texts and binaries 4, the
//   end of the cell's bytes in `text`, which lie in row order back to back), and `kinds` holds a
//   byte a cell only once two kinds meet (a Null among values, say); until then every cell is of
//   `uniformKind`. A missing cell's width holds 0 (or, for texts, the end of the text before it).
//   A 100,000-row column of whole numbers without Nulls is 400 KB; with Nulls, 500 KB. Whole
//   numbers (Integer, Long, Currency) may be packed into fewer bytes than their kind's, 1, 2 or 4,
//   sign-extended when read: squeezing a loaded column packs it when every value fits (codes, counts
//   and amounts mostly do), and a value that does not fit unpacks it again.
// - Wide (once a column is changed in place, or two value kinds meet): a kind byte and one 8-byte
//   word per cell, each value in one canonical form so that equal cells have equal words: 0 for
//   Empty, Null, False; 1 for True; whole numbers and currency sign-extended; Single as its float
//   bits; Double and Date as their double bits; texts and binaries as offset << 32 | length into
//   text, with changed texts leaving garbage behind.
// wordAt() gives any cell's word in the wide form whatever the layout.
#pragma once

#include "cellbuffer.h"
#include "vartype.h"

#include <QSharedData>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace qv::detail {

enum CellKind : quint8 {
    KindEmpty = 0,
    KindNull = 1,
    KindInteger = 2,
    KindLong = 3,
    KindSingle = 4,
    KindDouble = 5,
    KindCurrency = 6,
    KindDate = 7,
    KindString = 8,
    KindBoolean = 11,
    KindByte = 17,
    KindBinary = 18,
};
// A narrow column's value kind before any value has come.
inline constexpr quint8 kNoValueKind = 0xFF;

[[nodiscard]] constexpr bool isKnownKind(quint8 kind)
{
    return kind <= KindString || kind == KindBoolean || kind == KindByte || kind == KindBinary;
}
[[nodiscard]] constexpr bool isMissingKind(quint8 kind)
{
    return kind == KindEmpty || kind == KindNull;
}
[[nodiscard]] constexpr bool hasBytes(quint8 kind)
{
    return kind == KindString || kind == KindBinary;
}
[[nodiscard]] constexpr VarType typeOfKind(quint8 kind)
{
    return kind == KindBinary ? VarType::Binary : VarType(kind);
}
[[nodiscard]] constexpr quint8 kindOfType(VarType type)
{
    return type == VarType::Binary ? quint8(KindBinary) : quint8(type);
}
[[nodiscard]] constexpr quint64 textWord(quint64 offset, quint64 length)
{
    return offset << 32 | length;
}
[[nodiscard]] constexpr qsizetype textOffset(quint64 word)
{
    return qsizetype(word >> 32);
}
[[nodiscard]] constexpr qsizetype textLength(quint64 word)
{
    return qsizetype(word & 0xFFFFFFFFu);
}
// Bytes a cell of a narrow column whose values are of this kind (0 for none yet).
[[nodiscard]] constexpr int narrowWidth(quint8 valueKind)
{
    switch (valueKind) {
    case KindBoolean:
    case KindByte: return 1;
    case KindInteger: return 2;
    case KindLong:
    case KindSingle:
    case KindString:
    case KindBinary: return 4;
    case KindDouble:
    case KindCurrency:
    case KindDate: return 8;
    default: return 0;
    }
}
// Whole-number kinds, which a narrow column may pack into fewer bytes.
[[nodiscard]] constexpr bool isWholeKind(quint8 kind)
{
    return kind == KindInteger || kind == KindLong || kind == KindCurrency;
}
// A whole number kept in width bytes (1, 2, 4 or 8) at p, sign-extended.
[[nodiscard]] inline qint64 readWhole(const char* p, int width)
{
    switch (width) {
    case 1: return qint8(*p);
    case 2: {
        qint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 4: {
        qint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: {
        qint64 v;
        std::memcpy(&v, p, 8);
        return v;
    }
    }
}
// Writes a whole number into width bytes at p (the caller knows it fits).
inline void writeWhole(char* p, int width, qint64 value)
{
    switch (width) {
    case 1: *p = char(qint8(value)); break;
    case 2: {
        const qint16 v = qint16(value);
        std::memcpy(p, &v, 2);
        break;
    }
    case 4: {
        const qint32 v = qint32(value);
        std::memcpy(p, &v, 4);
        break;
    }
    default: std::memcpy(p, &value, 8); break;
    }
}
// The fewest bytes (1, 2, 4 or 8) that hold every whole number from low to high.
[[nodiscard]] constexpr int wholeWidth(qint64 low, qint64 high)
{
    if (low >= -128 && high <= 127)
        return 1;
    if (low >= -32768 && high <= 32767)
        return 2;
    if (low >= INT32_MIN && high <= INT32_MAX)
        return 4;
    return 8;
}
// A narrow cell of width bytes at p as the wide form's word for a cell of kind (not a text).
[[nodiscard]] inline quint64 widenNumber(quint8 kind, int width, const char* p)
{
    switch (kind) {
    case KindBoolean:
    case KindByte: return quint8(*p);
    case KindInteger:
    case KindLong:
    case KindCurrency: return quint64(readWhole(p, width));
    case KindSingle: {
        quint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: {
        quint64 v;
        std::memcpy(&v, p, 8);
        return v;
    }
    }
}

class ColumnData : public QSharedData {
public:
    [[nodiscard]] qsizetype size() const { return count; }
    [[nodiscard]] quint8 kindAt(size_t row) const { return kinds.empty() ? uniformKind : kinds[row]; }
    // The end of a narrow text column's bytes up to and including row (0 before the first row).
    [[nodiscard]] quint32 textEnd(size_t row) const
    {
        quint32 end;
        std::memcpy(&end, cells.data() + row * 4, 4);
        return end;
    }
    [[nodiscard]] quint64 wordAt(size_t row) const
    {
        if (wide)
            return words[row];
        const quint8 kind = kindAt(row);
        if (isMissingKind(kind))
            return 0;
        if (hasBytes(kind)) {
            const quint32 start = row == 0 ? 0 : textEnd(row - 1);
            return textWord(start, textEnd(row) - start);
        }
        return widenNumber(kind, width, cells.data() + row * size_t(width));
    }

    // The numbers of Column::dateAt, wholeAt and scaledCurrencyAt for a row inside the column.
    [[nodiscard]] std::optional<double> dateAt(size_t row) const
    {
        if (kindAt(row) != KindDate)
            return std::nullopt;
        return std::bit_cast<double>(wordAt(row));
    }
    [[nodiscard]] std::optional<qint64> wholeAt(size_t row) const
    {
        switch (kindAt(row)) {
        case KindBoolean: return wordAt(row) != 0 ? -1 : 0;
        case KindByte:
        case KindInteger:
        case KindLong: return qint64(wordAt(row)); // sign-extended in the word
        default: return std::nullopt;
        }
    }
    [[nodiscard]] std::optional<qint64> scaledCurrencyAt(size_t row) const
    {
        if (kindAt(row) != KindCurrency)
            return std::nullopt;
        return qint64(wordAt(row));
    }

    // Appends a cell given in the wide form's word; a text's bytes must already end `text`.
    void append(quint8 kind, quint64 word);
    // Appends the cells of another column (never this one), as appending each in turn would; its
    // texts must fit beside these (see Column::canAppendColumn).
    void appendColumn(const ColumnData& other);
    // Into the wide layout (nothing when it is wide already).
    void widen();
    // A narrow whole-number column into the fewest bytes a cell that hold all its values, or back
    // into its kind's width; nothing for other columns.
    void packWhole();
    void unpackWhole();
    // Back to a new, empty column (the reservation hint kept).
    void clear();

    bool wide = false;
    quint8 uniformKind = KindEmpty;  // narrow, kinds empty: every cell's kind
    quint8 valueKind = kNoValueKind; // narrow: the kind of every cell that is not missing
    quint8 width = 0;                // narrow: narrowWidth(valueKind), or less for packed whole numbers
    qsizetype count = 0;
    qsizetype reserved = 0; // cells asked for before the value kind, and so the width, was known
    CellBuffer<quint8> kinds;  // wide: a byte a cell; narrow: empty, or a byte a cell
    CellBuffer<quint64> words; // wide only
    CellBuffer<char> cells;    // narrow only: width bytes a cell (none while no value has come)
    CellBuffer<char> text;
    qsizetype garbage = 0; // wide: text bytes no cell points to any more
    bool packed = true;    // text entries lie in row order, back to back, filling text exactly
};

// Appends a cell: narrow is its value in the narrow layout's width (a text's end), word its wide
// form. Inline for the common case, a value of the narrow column's own kind: loaders append
// millions of cells.
template<class T>
[[gnu::always_inline]] inline void appendCell(ColumnData& d, quint8 kind, T narrow, quint64 word)
{
    if (d.valueKind == kind && d.width == sizeof(T)) [[likely]] { // never true of a wide or packed column
        if (!d.kinds.empty())
            d.kinds.push_back(kind);
        d.cells.append(reinterpret_cast<const char*>(&narrow), sizeof(T));
        ++d.count;
    } else {
        d.append(kind, word);
    }
}

} // namespace qv::detail
