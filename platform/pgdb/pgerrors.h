// Errors of the PostgreSQL back-end. A failure the server reports carries EngineBase plus a number
// for the kind of failure its SQLSTATE names (so a caller can tell a duplicate key from a time-out
// without reading codes), and the SQLSTATE itself at the end of the description. Failures this layer
// finds itself use the database layer's own numbers (qv::db::err), the same for every back-end.
#pragma once

#include "db/dberrors.h"
#include "value/errorinfo.h"

#include <QString>

struct pg_conn;
struct pg_result;

namespace qv::pg {

namespace err {
inline constexpr quint32 EngineBase = 0x80043000u;
inline constexpr quint32 Engine = EngineBase;                     // any failure not named below
inline constexpr quint32 UniqueViolation = EngineBase + 1;        // 23505
inline constexpr quint32 ForeignKeyViolation = EngineBase + 2;    // 23503
inline constexpr quint32 NotNullViolation = EngineBase + 3;       // 23502
inline constexpr quint32 CheckViolation = EngineBase + 4;         // 23514
inline constexpr quint32 StatementTimeout = EngineBase + 5;       // 57014: the command time-out passed
inline constexpr quint32 LockTimeout = EngineBase + 6;            // 55P03: the lock wait passed
inline constexpr quint32 Deadlock = EngineBase + 7;               // 40P01
inline constexpr quint32 SerializationFailure = EngineBase + 8;   // 40001
inline constexpr quint32 ConnectionFailure = EngineBase + 9;      // 08xxx, or the server went away
inline constexpr quint32 InsufficientPrivilege = EngineBase + 10; // 42501
inline constexpr quint32 ReadOnlyTransaction = EngineBase + 11;   // 25006
inline constexpr quint32 SyntaxError = EngineBase + 12;           // 42601
inline constexpr quint32 UndefinedObject = EngineBase + 13;       // 42P01, 42703, 42883, 42704
inline constexpr quint32 LoginFailed = EngineBase + 14;           // 28000, 28P01
inline constexpr quint32 UnknownDatabase = EngineBase + 15;       // 3D000
inline constexpr quint32 DataException = EngineBase + 16;         // 22xxx
} // namespace err

inline const QString EngineSource = QStringLiteral("PostgreSQL");

// The error number for an SQLSTATE.
[[nodiscard]] quint32 numberOfSqlState(const QString &sqlState);
// The failure a result reports (its primary message and SQLSTATE).
[[nodiscard]] ErrorInfo resultError(const pg_result *result);
// A failure of the connection itself (open refused, server gone), from libpq's message.
[[nodiscard]] ErrorInfo connectionError(const pg_conn *connection, quint32 number = err::ConnectionFailure);
// The SQLSTATE at the end of an engine error's description; empty for any other error.
[[nodiscard]] QString sqlState(const ErrorInfo &error);

} // namespace qv::pg
