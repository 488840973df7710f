// The on-disk form of one operation-log record and the reading of records from a stream:
//     "QVLS"  u32 payload length  | i32 interface, i32 method, u32 session, u32 count,
//                                   count x (u32 length, UTF-8)
// Records written before sessions were kept ("QVLR") lack the session word; they are still read
// (session 0). Little-endian throughout. Kept apart from TLogFile so that the format has one home.
#pragma once

#include "ttextstream.h"

#include <QByteArray>
#include <QStringList>

namespace qv::observa::detail {

struct LogRecord {
    qint32 interfaceCode = 0;
    qint32 methodCode = 0;
    QStringList params;
    // The server session that made the call; 0 when not known (records of the first version).
    quint32 session = 0;

    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

[[nodiscard]] QByteArray encodeLogRecord(const LogRecord& record);

enum class LogReadOutcome {
    Record,  // one record read
    End,     // no bytes left
    Damaged, // the record's frame is whole but its content does not parse; it is consumed
    Torn,    // the last record is cut short; the stream is left at its start
    NotALog, // the bytes at the position are not a record; the stream is left there
};

// Reads the record at the stream's position.
[[nodiscard]] LogReadOutcome readLogRecord(TTextStream& stream, LogRecord& record);

// What a log file holds, for the writer's checks.
struct LogScan {
    bool holdsCalls = false;   // at least one record besides headers
    qint32 completeBytes = 0;  // bytes up to the end of the last whole record
    bool torn = false;         // bytes after the last whole record that are a cut-short record
    bool notALog = false;      // bytes that are no record at all
};

[[nodiscard]] LogScan scanLog(TTextStream& stream, qint32 headerInterfaceCode);

} // namespace qv::observa::detail
