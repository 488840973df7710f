// Maps declared column types to value kinds. Both the dialect's names (DATETIME, MONEY, BIT, IMAGE,
// UNIQUEIDENTIFIER) and SQLite's usual ones (TEXT, INTEGER, REAL, BLOB) occur in schemas.
#include "valuetype.h"

namespace qv::sql {

ValueType valueTypeOfDeclared(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return ValueType::Unknown;
    if (t.startsWith(u"TIMESTAMP") || t.startsWith(u"ROWVERSION"))
        return ValueType::Binary; // the dialect's row version, not a date
    if (t.contains(u"DATE") || t.startsWith(u"TIME"))
        return ValueType::Date;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB") || t.contains(u"UNIQUEIDENTIFIER")
        || t.contains(u"GUID"))
        return ValueType::Text;
    if (t.contains(u"BLOB") || t.contains(u"BINARY") || t.startsWith(u"IMAGE"))
        return ValueType::Binary;
    if (t.contains(u"INT") || t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB") || t.contains(u"MONEY")
        || t.contains(u"DEC") || t.contains(u"NUM") || t == u"BIT" || t.startsWith(u"BOOL"))
        return ValueType::Number;
    return ValueType::Unknown;
}

} // namespace qv::sql
