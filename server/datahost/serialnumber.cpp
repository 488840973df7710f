// SerialNumber's operations. Taking a number is one counter update followed by reading it back in the
// same transaction: the update holds the database's write lock, so a second session waits for it
// and then reads the counter already moved on.
#include "serialnumber.h"

#include "datacenter.h"

#include "db/database.h"
#include "db/dberrors.h"
#include "logenums.h"

#include <limits>

namespace qv::datahost {

SerialNumber::SerialNumber(DataCenter& session)
    : m_session(session)
{
}

qint32 SerialNumber::Reset(const QString& FieldName, qint32 NextTailNumber, qint32 MiniTailNumber)
{
    return m_session.write([&]() -> Status {
        MethodTransaction transaction(m_session.m_context);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        if (const Status s = db::SerialNumbers::set(m_session.m_context.connection(), m_session.uid(), FieldName, NextTailNumber,
                                                    MiniTailNumber);
            !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        m_taken.remove(FieldName.toUpper());
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snReset,
                             {FieldName, QString::number(NextTailNumber), QString::number(MiniTailNumber)});
        return {};
    });
}

qint32 SerialNumber::Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail)
{
    const QString key = FieldName.toUpper();
    const qint32 result = m_session.write([&]() -> Status {
        if (!m_taken.contains(key)) {
            db::Database& connection = m_session.m_context.connection();
            MethodTransaction transaction(m_session.m_context);
            if (const Status s = transaction.status(); !s.ok())
                return s;
            auto moved = connection.execute(
                QStringLiteral(
                    "INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME, F_NEXTTAIL, F_MINTAIL) VALUES (?1, ?2, 2, 1) "
                    "ON CONFLICT (F_UID, F_FIELDNAME) DO UPDATE SET F_NEXTTAIL = ")
                    + QLatin1String(db::SerialNumbers::NextTail) + QStringLiteral(" + 1"),
                {Variant::fromLong(m_session.uid()), Variant::fromString(FieldName)});
            if (!moved.ok())
                return moved.error();
            auto next = db::SerialNumbers::peep(connection, m_session.uid(), FieldName);
            if (!next.ok())
                return next.error();
            // The counter now stands one past the number taken; past the largest number it fails.
            auto raw =
                connection.queryValue(QStringLiteral("SELECT ") + QLatin1String(db::SerialNumbers::NextTail)
                                          + QStringLiteral(" FROM TBLSERIALNO WHERE F_UID = ?1 AND F_FIELDNAME = ?2"),
                                      {Variant::fromLong(m_session.uid()), Variant::fromString(FieldName)});
            if (!raw.ok())
                return raw.error();
            bool fits = false;
            const qint64 after = raw.value().displayText().toLongLong(&fits);
            if (!fits || after - 1 > std::numeric_limits<qint32>::max() || after < 2)
                return db::layerError(db::err::Overflow, QStringLiteral("The numbers of %1 are used up.").arg(FieldName));
            if (const Status s = transaction.commit(); !s.ok())
                return s;
            db::SerialNumber taken = next.value();
            taken.tail = qint32(after - 1);
            m_taken.insert(key, taken);
        }
        const db::SerialNumber& number = m_taken.value(key);
        SerialNoHead = number.head;
        SerialNotail = number.tail;
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snPeep,
                             {FieldName, number.head, QString::number(number.tail)});
        return {};
    });
    return result;
}

qint32 SerialNumber::Increase(const QString& FieldName)
{
    return m_session.write([&]() -> Status {
        const QString key = FieldName.toUpper();
        if (m_taken.contains(key)) {
            // The counter moved on when the number was taken.
            m_taken.remove(key);
        } else {
            MethodTransaction transaction(m_session.m_context);
            if (const Status s = transaction.status(); !s.ok())
                return s;
            if (const Status s = db::SerialNumbers::increase(m_session.m_context.connection(), m_session.uid(), FieldName); !s.ok())
                return s;
            if (const Status s = transaction.commit(); !s.ok())
                return s;
        }
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snIncrease, {FieldName});
        return {};
    });
}

} // namespace qv::datahost
