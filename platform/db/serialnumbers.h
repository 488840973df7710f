// The document-number counters that the database keeps per user and numbered field (F_EPNO, F_QTLNO,
// F_SCNO, F_PPSNO): set, peek at and advance, with the effect of the database procedures spSetSerialNo,
// spPeepSerialNo and spIncSerialNo. A counter holds the next tail and the smallest tail; the tail handed
// out is the larger of the two, so a reset can raise the floor without renumbering. The head is the
// field's prefix from TBLSNPREFIX (matched by F_FIELDNAME), the user id and "-", cut or blank-padded
// to 17 characters: counters are per user, so the head must tell users apart or two users would hand
// out the same document number. A field without a counter row starts at tail 1.
#pragma once

#include "value/result.h"

#include <QString>

namespace qv::db {

class Database;

struct SerialNumber {
    QString head;   // always HeadLength characters, blank-padded
    qint32 tail = 1;
    // The number as a row holds it: the head without its blanks, the tail with at least three digits.
    [[nodiscard]] QString written() const { return head.trimmed() + QStringLiteral("%1").arg(tail, 3, 10, QLatin1Char('0')); }
    bool operator==(const SerialNumber &) const = default;
};

class SerialNumbers
{
public:
    static constexpr int HeadLength = 17;
    // The next tail of a TBLSERIALNO row (the larger of the counter and its floor), in SQL both back-ends
    // read; the names are qualified, as PostgreSQL wants them inside an upsert's update.
    static constexpr const char *NextTail = "CASE WHEN TBLSERIALNO.F_NEXTTAIL > TBLSERIALNO.F_MINTAIL "
                                            "THEN TBLSERIALNO.F_NEXTTAIL ELSE TBLSERIALNO.F_MINTAIL END";

    // spSetSerialNo: the counter of (user, field) restarts at nextTail, never below minimumTail.
    [[nodiscard]] static Status set(Database &connection, qint32 userId, const QString &fieldName,
                                    qint32 nextTail = 1, qint32 minimumTail = 1);
    // spPeepSerialNo: the next number of (user, field), without using it.
    [[nodiscard]] static Result<SerialNumber> peep(Database &connection, qint32 userId, const QString &fieldName);
    // spIncSerialNo: moves (user, field) on past the number peep() answers now. Overflow when the tail
    // would pass the largest 32-bit number.
    [[nodiscard]] static Status increase(Database &connection, qint32 userId, const QString &fieldName);
    // Hands out the number peep() answers now and moves the counter past it, in one statement: the
    // counter's row stays locked until the transaction ends, so no two callers, on any number of
    // servers, are handed the same number. Overflow when the numbers are used up (the counter would
    // pass the largest 32-bit number).
    [[nodiscard]] static Result<SerialNumber> take(Database &connection, qint32 userId, const QString &fieldName);
};

} // namespace qv::db
