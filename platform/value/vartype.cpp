// Names of the value kinds, as shown in messages and diagnostics.
#include "vartype.h"

namespace qv {

// Both functions here switch over the VarType kinds and have no default label, so a value that
// matches no case leaves the switch and reaches the return after it: "Unknown" for the name, false
// for the check. The two lists of cases have to stay in step with the enum, or a new kind would
// have no name or be turned down.
QString varTypeName(VarType type)
{
    switch (type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Binary: return QStringLiteral("Byte()");
    }
    return QStringLiteral("Unknown");
}

bool isKnownVarType(quint16 number)
{
    // The cast is defined for every quint16 because VarType has a fixed underlying type; 9, for
    // example, matches no case and gives false.
    switch (VarType(number)) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
    case VarType::String:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Binary:
        return true;
    }
    return false;
}

} // namespace qv
