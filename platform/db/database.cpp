/*
 * Turns parameter views into Variants, so that a back-end which does not override the view calls
 * still serves them through its ordinary execute and executeClient. The list keeps the order of
 * the views, so the first one is bound as ?1. A text loses its doubled quotes on the way, and a
 * whole number takes the narrowest of two carriers.
 */
#include "database.h"

#include "sql/plainliterals.h"
#include "value/currency.h"

#include <limits>

namespace qv::db {

Variant wholeNumberVariant(qint64 number)
{
    // 2147483647 still goes as a Long; 2147483648 is one too many for 32 bits and goes as a
    // Currency.
    if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
        return Variant::fromLong(qint32(number));
    // Up to 15 digits fit a whole Currency, which binds as the same 64-bit integer.
    return Variant::fromCurrency(Currency::fromScaled(number * Currency::Scale));
}

Variant ViewParameter::variant() const
{
    if (kind == Kind::Integer)
        return wholeNumberVariant(integer);
    return Variant::fromString(sql::unquotedText(text, doubled));
}

namespace {

QList<Variant> variantsOf(std::span<const ViewParameter> parameters)
{
    QList<Variant> values;
    values.reserve(qsizetype(parameters.size()));
    for (const ViewParameter &parameter : parameters)
        values << parameter.variant();
    return values;
}

} // namespace

Result<qint64> Database::executeViews(const QString &sql, std::span<const ViewParameter> parameters)
{
    return execute(sql, variantsOf(parameters));
}

Result<qint64> Database::executeClientViews(const QString &sql, const ReadPolicy &policy, const WriteTarget &target,
                                            std::span<const ViewParameter> parameters)
{
    return executeClient(sql, policy, target, variantsOf(parameters));
}

void Database::takeOver(qint64 lastInsertRowId)
{
    Q_UNUSED(lastInsertRowId);
}

} // namespace qv::db
