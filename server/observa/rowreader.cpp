// Column reads go through Variant's own conversions so that the rules (Null fails, texts that are
// numbers convert, whole numbers round half to even) are the same as everywhere else.
#include "rowreader.h"

namespace qv::observa::detail {

Result<qint32> readLong(const Recordset& rs, QStringView column)
{
    const Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return value.error();
    return value.value().toLong();
}

Result<bool> readFlag(const Recordset& rs, QStringView column)
{
    const Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return value.error();
    // Flags are stored as numbers; any non-zero value is set.
    const Result<double> number = value.value().toDouble();
    if (!number.ok())
        return number.error();
    return number.value() != 0.0;
}

Result<QString> readText(const Recordset& rs, QStringView column)
{
    const Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return value.error();
    return value.value().toString();
}

Result<bool> isNullValue(const Recordset& rs, QStringView column)
{
    const Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return value.error();
    return value.value().isNull();
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace qv::observa::detail
