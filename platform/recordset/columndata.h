// The shared part of a Column. Kinds are one-byte codes (VarType does not fit a byte); words hold
// each cell's value in one canonical form so that equal cells have equal words: 0 for Empty, Null,
// False; 1 for True; whole numbers and currency sign-extended; Single as its float bits; Double and
// Date as their double bits; texts and binaries as offset << 32 | length into text.
#pragma once

#include "cellbuffer.h"
#include "vartype.h"

#include <QSharedData>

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

[[nodiscard]] constexpr bool isKnownKind(quint8 kind)
{
    return kind <= KindString || kind == KindBoolean || kind == KindByte || kind == KindBinary;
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

class ColumnData : public QSharedData {
public:
    CellBuffer<quint8> kinds;
    CellBuffer<quint64> words;
    CellBuffer<char> text;
    qsizetype garbage = 0; // text bytes no cell points to any more
    bool packed = true;    // text entries lie in row order, back to back, filling text exactly
};

} // namespace qv::detail
