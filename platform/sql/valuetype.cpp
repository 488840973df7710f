// Maps declared column types to value kinds. Both the dialect's names (DATETIME, MONEY, BIT, IMAGE,
// UNIQUEIDENTIFIER) and SQLite's usual ones (TEXT, INTEGER, REAL, BLOB) occur in schemas. Asked for
// every column a statement writes, so the declared text is read in place, without a copy.
#include "valuetype.h"

namespace qv::sql {

ValueType valueTypeOfDeclared(const QString& declaredType)
{
    const QStringView t = QStringView(declaredType).trimmed();
    const auto starts = [t](const char16_t* word) { return t.startsWith(QStringView(word), Qt::CaseInsensitive); };
    const auto has = [t](const char16_t* word) { return t.contains(QStringView(word), Qt::CaseInsensitive); };
    if (t.isEmpty())
        return ValueType::Unknown;
    if (starts(u"TIMESTAMP") || starts(u"ROWVERSION"))
        return ValueType::Binary; // the dialect's row version, not a date
    if (has(u"DATE") || starts(u"TIME"))
        return ValueType::Date;
    if (has(u"CHAR") || has(u"TEXT") || has(u"CLOB") || has(u"UNIQUEIDENTIFIER") || has(u"GUID"))
        return ValueType::Text;
    if (has(u"BLOB") || has(u"BINARY") || starts(u"IMAGE"))
        return ValueType::Binary;
    if (has(u"INT") || has(u"REAL") || has(u"FLOA") || has(u"DOUB") || has(u"MONEY") || has(u"DEC") || has(u"NUM")
        || t.compare(QStringView(u"BIT"), Qt::CaseInsensitive) == 0 || starts(u"BOOL"))
        return ValueType::Number;
    return ValueType::Unknown;
}

} // namespace qv::sql
