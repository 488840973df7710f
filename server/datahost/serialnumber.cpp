// SerialNumber's operations. Taking a number is one counter update that answers the number it
// moved past (db::SerialNumbers::take): the update locks the counter's row, so a second session, of
// this server or another on the same database, waits for it and then takes the next number.
#include "serialnumber.h"

#include "datacenter.h"

#include "db/database.h"
#include "logenums.h"


namespace qv::datahost {

SerialNumber::SerialNumber(DataCenter& session)
    : m_session(session)
{
}

// Sets the stored counter and then drops the number this session holds, so the next Peep takes a
// fresh one from the new position.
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
        // Done only after the commit: if the reset fails, the session still holds its earlier
        // number.
        m_taken.remove(FieldName.toUpper());
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snReset,
                             {FieldName, QString::number(NextTailNumber), QString::number(MiniTailNumber)});
        return {};
    });
}

// The first call takes a number and moves the counter; later calls answer from m_taken without
// touching it. With the counter at 7, Peep answers 7 and leaves 8 stored, and a second Peep
// answers 7 again.
qint32 SerialNumber::Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail)
{
    // Upper case makes "f_epno" and "F_EPNO" share one held number.
    const QString key = FieldName.toUpper();
    const qint32 result = m_session.write([&]() -> Status {
        if (!m_taken.contains(key)) {
            MethodTransaction transaction(m_session.m_context);
            if (const Status s = transaction.status(); !s.ok())
                return s;
            auto taken = db::SerialNumbers::take(m_session.m_context.connection(), m_session.uid(), FieldName);
            if (!taken.ok())
                return taken.error();
            if (const Status s = transaction.commit(); !s.ok())
                return s;
            // Remembered only once the commit succeeded, so a number whose taking failed is never
            // handed out from here.
            m_taken.insert(key, taken.value());
        }
        const db::SerialNumber& number = m_taken.value(key);
        // The by-reference results are written on success only; on an error the caller's variables
        // stay as they were.
        SerialNoHead = number.head;
        SerialNotail = number.tail;
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snPeep,
                             {FieldName, number.head, QString::number(number.tail)});
        return {};
    });
    return result;
}

QString SerialNumber::takenText(const QString& FieldName) const
{
    // A pure lookup: it neither takes a number nor marks the held one as used.
    const auto found = m_taken.constFind(FieldName.toUpper());
    if (found == m_taken.cend())
        return {};
    return found->written();
}

// Unlike Increase, this does nothing when no number is held: the counter stays and no log entry is
// written.
void SerialNumber::markUsed(const QString& FieldName)
{
    // The counter moved on when the number was taken.
    if (m_taken.remove(FieldName.toUpper()) > 0)
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snIncrease, {FieldName});
}

// Drops a held number, or moves the stored counter when there is none. After a Peep that took 7
// the counter is already at 8, so moving it again would skip 8.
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
        // Reached on both paths, so the log does not tell a used number from a skipped one.
        m_session.m_context.logSubCall(observa::dsiSerialNumber, observa::snIncrease, {FieldName});
        return {};
    });
}

} // namespace qv::datahost
