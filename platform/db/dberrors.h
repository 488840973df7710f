// Error numbers of the database layer. Failures reported by SQLite carry EngineBase plus SQLite's
// extended result code (so a caller can still tell a constraint from a busy database); failures that
// this layer finds itself carry the numbers below. Both ranges lie above the system's own component
// messages (0x80040000 + message id - 5000), so they never collide with them.
#pragma once

#include "value/errorinfo.h"

#include <QString>

struct sqlite3;

namespace qv::db {

namespace err {
inline constexpr quint32 EngineBase = 0x80042000u;      // + SQLite extended result code (< 0x4000)
inline constexpr quint32 NotOpen = 0x80046001u;         // the connection is closed or was never opened
inline constexpr quint32 TransactionAborted = 0x80046002u; // the database rolled back; roll back first
inline constexpr quint32 NoTransaction = 0x80046003u;   // commit or roll back without a transaction
inline constexpr quint32 BadArgument = 0x80046004u;     // a name or value the operation cannot use
inline constexpr quint32 NotFound = 0x80046005u;        // the object or row the operation needs is missing
inline constexpr quint32 SchemaMismatch = 0x80046006u;  // the database's schema does not fit the program
inline constexpr quint32 ReadOnly = 0x80046007u;        // a write where only reading is allowed
inline constexpr quint32 Overflow = 0x80046008u;        // a number that does not fit where it must go
inline constexpr quint32 NotSupported = 0x80046009u;    // the back-end has no such facility
} // namespace err

// Source of the errors that SQLite reports.
inline const QString EngineSource = QStringLiteral("SQLite");
// Source of the errors that this layer raises itself.
inline const QString LayerSource = QStringLiteral("Quorvel Database");

// The connection's last SQLite error as an ErrorInfo.
[[nodiscard, gnu::cold]] ErrorInfo engineError(sqlite3 *db);
// An SQLite result code and message as an ErrorInfo.
[[nodiscard, gnu::cold]] ErrorInfo engineError(int code, const QString &message);
// An error of this layer.
[[nodiscard, gnu::cold]] ErrorInfo layerError(quint32 number, const QString &description);
// SQLite's extended result code inside an engine error; -1 for any other error.
[[nodiscard]] int engineCode(const ErrorInfo &error);

} // namespace qv::db
