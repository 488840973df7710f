// SerialNumber: running document numbers of the session's user for a numbered field (F_EPNO, ...).
// Each session owns one and hands it out as its SerialNo.
//
// Peep takes the number for this session in one atomic step: the counter moves on at once, so no
// other session can be handed the same number, and the session keeps answering it until Increase
// marks it used (or Reset, a rolled-back transaction or the end of the session forgets it). Increase
// without a number taken moves the counter on by one. Two Peeps without Increase answer the same
// number; a number taken and never used is skipped, never handed out twice.
#pragma once

#include "db/serialnumbers.h"

#include <QHash>
#include <QString>

namespace qv::datahost {

class DataCenter;

class SerialNumber {
public:
    explicit SerialNumber(DataCenter& session);

    // The counter of the field restarts at NextTailNumber, never below MiniTailNumber.
    [[nodiscard]] qint32 Reset(const QString& FieldName, qint32 NextTailNumber = 1, qint32 MiniTailNumber = 1);
    // The session's number for the field: its head (blank-padded to 17 characters) and tail.
    [[nodiscard]] qint32 Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail);
    // Marks the session's number for the field as used (or moves the counter on when none is taken).
    [[nodiscard]] qint32 Increase(const QString& FieldName);

    // The number the session holds for the field as it is written into a row (the head without its
    // blanks and the tail with at least three digits); empty when it holds none.
    [[nodiscard]] QString takenText(const QString& FieldName) const;
    // The number held for the field went into a row: Increase's work when a number is taken.
    void markUsed(const QString& FieldName);

    // Forgets the numbers taken: the transaction that took them was rolled back or the session ends.
    void forgetTaken() { m_taken.clear(); }

private:
    DataCenter& m_session;
    // Field name in upper case -> the number this session holds.
    QHash<QString, db::SerialNumber> m_taken;
};

} // namespace qv::datahost
