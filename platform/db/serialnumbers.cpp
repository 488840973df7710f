// The advance is one UPSERT statement, so two sessions advancing the same counter never lose a step even
// outside a transaction.
#include "serialnumbers.h"

#include "database.h"
#include "dberrors.h"

#include <limits>

namespace qv::db {

Status SerialNumbers::set(Database &connection, qint32 userId, const QString &fieldName, qint32 nextTail,
                          qint32 minimumTail)
{
    auto done = connection.execute(
        QStringLiteral("INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME, F_NEXTTAIL, F_MINTAIL) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT (F_UID, F_FIELDNAME) DO UPDATE SET F_NEXTTAIL = excluded.F_NEXTTAIL, "
                       "F_MINTAIL = excluded.F_MINTAIL"),
        {Variant::fromLong(userId), Variant::fromString(fieldName), Variant::fromLong(nextTail),
         Variant::fromLong(minimumTail)});
    return done.ok() ? Status() : Status(done.error());
}

Result<SerialNumber> SerialNumbers::peep(Database &connection, qint32 userId, const QString &fieldName)
{
    auto tail = connection.queryValue(QStringLiteral("SELECT ") + QLatin1String(SerialNumbers::NextTail)
                                          + QStringLiteral(" FROM TBLSERIALNO WHERE F_UID = ?1 AND F_FIELDNAME = ?2"),
                                      {Variant::fromLong(userId), Variant::fromString(fieldName)});
    if (!tail.ok())
        return tail.error();
    auto prefix = connection.queryValue(
        QStringLiteral("SELECT F_SNPREFIX FROM TBLSNPREFIX WHERE F_FIELDNAME = ?1 ORDER BY F_FIELDID LIMIT 1"),
        {Variant::fromString(fieldName)});
    if (!prefix.ok())
        return prefix.error();

    SerialNumber number;
    const QString head = prefix.value().displayText() + QString::number(userId) + QLatin1Char('-');
    number.head = head.left(HeadLength).leftJustified(HeadLength, QLatin1Char(' '));
    if (!tail.value().isMissing()) {
        auto value = tail.value().toLong();
        if (!value.ok())
            return layerError(err::Overflow, QStringLiteral("The counter of %1 holds no valid number.").arg(fieldName));
        number.tail = value.value();
    }
    return number;
}

Status SerialNumbers::increase(Database &connection, qint32 userId, const QString &fieldName)
{
    auto current = peep(connection, userId, fieldName);
    if (!current.ok())
        return current.error();
    if (current.value().tail == std::numeric_limits<qint32>::max())
        return layerError(err::Overflow, QStringLiteral("The numbers of %1 are used up.").arg(fieldName));
    auto done = connection.execute(
        QStringLiteral("INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME, F_NEXTTAIL, F_MINTAIL) VALUES (?1, ?2, 2, 1) "
                       "ON CONFLICT (F_UID, F_FIELDNAME) DO UPDATE SET F_NEXTTAIL = ")
            + QLatin1String(SerialNumbers::NextTail) + QStringLiteral(" + 1"),
        {Variant::fromLong(userId), Variant::fromString(fieldName)});
    return done.ok() ? Status() : Status(done.error());
}

} // namespace qv::db
