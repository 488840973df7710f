// Error numbers and texts of the component transport. Transport failures lie outside the data
// server's own range (0x80040200..0x800402FF) so that callers can tell "the server refused" from
// "the server could not be reached or did not understand"; the numbers are those the programs'
// error reporters have always shown for the same situations.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QtGlobal>

namespace qv::rpc {

namespace err {
inline constexpr quint32 Failed = 0x80004005u;             // unspecified failure
inline constexpr quint32 ObjectNotConnected = 0x800401FDu; // no such object on this connection
inline constexpr quint32 ClassNotRegistered = 0x80040154u; // no factory for the class id
inline constexpr quint32 ServerExecFailure = 0x80080005u;  // the server program could not be started
inline constexpr quint32 Disconnected = 0x80010108u;       // the connection is gone
inline constexpr quint32 Timeout = 0x8001011Fu;            // no answer within the time-out
inline constexpr quint32 InvalidData = 0x8001000Fu;        // a frame that is not ours or is damaged
inline constexpr quint32 ServerUnavailable = 0x800706BAu;  // nothing listens where we looked
inline constexpr quint32 UnknownName = 0x80020006u;        // no such method
inline constexpr quint32 TypeMismatch = 0x80020005u;       // an argument of the wrong kind
inline constexpr quint32 Exception = 0x80020009u;          // the service threw
inline constexpr quint32 BadParamCount = 0x8002000Eu;      // wrong number of arguments
inline constexpr quint32 UntrustedServer = 0x800B0109u;    // the server's certificate failed verification
inline constexpr quint32 AccessDenied = 0x80070005u;       // the local socket is not this user's to open
} // namespace err

// The source text of every error raised by the transport itself.
[[nodiscard]] QString errorSource();

// An ErrorInfo with the transport's source and the given number and description.
[[nodiscard, gnu::cold]] ErrorInfo makeError(quint32 number, const QString& description);

} // namespace qv::rpc
