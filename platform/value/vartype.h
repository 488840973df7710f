// The kinds of value a Variant can hold, numbered as the system's stored data and wire frames expect
// (the numbers travel inside recordsets and calls, so they must never change).
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv {

enum class VarType : quint16 {
    Empty = 0,     // never assigned
    Null = 1,      // no data
    Integer = 2,   // 16-bit signed
    Long = 3,      // 32-bit signed
    Single = 4,    // 32-bit float
    Double = 5,    // 64-bit float
    Currency = 6,  // 64-bit count of ten-thousandths
    Date = 7,      // double: days since 1899-12-30, time as the fraction
    String = 8,    // Unicode text
    Boolean = 11,  // True is -1, False is 0
    Byte = 17,     // 0..255
    Binary = 8209, // array of bytes
};

// Answers the type's name as the system shows it ("Long", "Byte()" for Binary); "Unknown" for
// a number that is no VarType.
[[nodiscard]] QString varTypeName(VarType type);

// True for the numbers listed above; used when a type number arrives from outside.
[[nodiscard]] bool isKnownVarType(quint16 number);

} // namespace qv
