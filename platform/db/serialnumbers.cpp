// The advance is one UPSERT statement that answers the number it handed out (RETURNING), so two
// sessions advancing the same counter never lose a step or share a number, even outside a
// transaction and on a database several servers use: the statement locks the counter's row, and a
// second one waits for it and then moves on from what the first left.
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

namespace {

// The field's head for the user: its prefix, the user id and "-", blank-padded to HeadLength.
Result<QString> headOf(Database &connection, qint32 userId, const QString &fieldName)
{
    auto prefix = connection.queryValue(
        QStringLiteral("SELECT F_SNPREFIX FROM TBLSNPREFIX WHERE F_FIELDNAME = ?1 ORDER BY F_FIELDID LIMIT 1"),
        {Variant::fromString(fieldName)});
    if (!prefix.ok())
        return prefix.error();
    const QString head = prefix.value().displayText() + QString::number(userId) + QLatin1Char('-');
    return head.left(SerialNumbers::HeadLength).leftJustified(SerialNumbers::HeadLength, QLatin1Char(' '));
}

ErrorInfo usedUp(const QString &fieldName)
{
    return layerError(err::Overflow, QStringLiteral("The numbers of %1 are used up.").arg(fieldName));
}

} // namespace

Result<SerialNumber> SerialNumbers::peep(Database &connection, qint32 userId, const QString &fieldName)
{
    auto tail = connection.queryValue(QStringLiteral("SELECT ") + QLatin1String(SerialNumbers::NextTail)
                                          + QStringLiteral(" FROM TBLSERIALNO WHERE F_UID = ?1 AND F_FIELDNAME = ?2"),
                                      {Variant::fromLong(userId), Variant::fromString(fieldName)});
    if (!tail.ok())
        return tail.error();
    auto head = headOf(connection, userId, fieldName);
    if (!head.ok())
        return head.error();

    SerialNumber number;
    number.head = head.value();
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
    auto taken = take(connection, userId, fieldName);
    return taken.ok() ? Status() : Status(taken.error());
}

Result<SerialNumber> SerialNumbers::take(Database &connection, qint32 userId, const QString &fieldName)
{
    // A counter at the largest number is left alone and answers no row: its numbers are used up.
    const QString nextTail = QLatin1String(NextTail);
    auto moved = connection.query(
        QStringLiteral("INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME, F_NEXTTAIL, F_MINTAIL) VALUES (?1, ?2, 2, 1) "
                       "ON CONFLICT (F_UID, F_FIELDNAME) DO UPDATE SET F_NEXTTAIL = ")
            + nextTail + QStringLiteral(" + 1 WHERE ") + nextTail
            + QStringLiteral(" < %1 RETURNING F_NEXTTAIL - 1").arg(std::numeric_limits<qint32>::max()),
        {Variant::fromLong(userId), Variant::fromString(fieldName)});
    if (!moved.ok())
        return moved.error();
    if (moved.value().recordCount() == 0)
        return usedUp(fieldName);
    auto tail = moved.value().value(0, 0).toLong();
    if (!tail.ok())
        return usedUp(fieldName);
    auto head = headOf(connection, userId, fieldName);
    if (!head.ok())
        return head.error();
    return SerialNumber{head.value(), tail.value()};
}

} // namespace qv::db
