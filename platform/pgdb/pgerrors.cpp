// libpq's messages end with a newline and may span lines (DETAIL, HINT); the description keeps the
// primary message and the detail, never the statement's text or its values.
#include "pgerrors.h"

#include <libpq-fe.h>

namespace qv::pg {

namespace {

// resultError() writes this mark and sqlState() searches for it, so the two work only while they
// share the same text.
const QString kStateMark = QStringLiteral(" (SQLSTATE ");

// libpq answers null for a field the report does not carry; it becomes an empty string here, so
// callers need only test isEmpty().
QString field(const pg_result *result, int code)
{
    const char *text = PQresultErrorField(result, code);
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

} // namespace

quint32 numberOfSqlState(const QString &state)
{
    static const struct {
        const char *state;
        quint32 number;
    } exact[] = {
        {"23505", err::UniqueViolation},      {"23503", err::ForeignKeyViolation}, {"23502", err::NotNullViolation},
        {"23514", err::CheckViolation},       {"57014", err::StatementTimeout},    {"55P03", err::LockTimeout},
        {"40P01", err::Deadlock},             {"40001", err::SerializationFailure}, {"42501", err::InsufficientPrivilege},
        {"25006", err::ReadOnlyTransaction},  {"42601", err::SyntaxError},         {"42P01", err::UndefinedObject},
        {"42703", err::UndefinedObject},      {"42883", err::UndefinedObject},     {"42704", err::UndefinedObject},
        {"28000", err::LoginFailed},          {"28P01", err::LoginFailed},         {"3D000", err::UnknownDatabase},
        {"57P01", err::ConnectionFailure},    {"57P02", err::ConnectionFailure},   {"57P03", err::ConnectionFailure},
    };
    // Whole codes go first, then the class in the first two characters: 23505 gives
    // UniqueViolation (0x80043001), 08006 ConnectionFailure, 22012 DataException, and P0001
    // matches nothing and ends as Engine.
    for (const auto &e : exact) {
        if (state == QLatin1String(e.state))
            return e.number;
    }
    if (state.startsWith(QLatin1String("08")))
        return err::ConnectionFailure;
    if (state.startsWith(QLatin1String("22")))
        return err::DataException;
    return err::Engine;
}

ErrorInfo resultError(const pg_result *result)
{
    if (!result)
        return ErrorInfo::make(err::ConnectionFailure, QStringLiteral("The database server did not answer."),
                               EngineSource);
    const QString state = field(result, PG_DIAG_SQLSTATE);
    QString description = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // A failure libpq raises itself has no separate primary message, so its whole text stands in.
    if (description.isEmpty())
        description = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    const QString detail = field(result, PG_DIAG_MESSAGE_DETAIL);
    if (!detail.isEmpty())
        description += QStringLiteral(" ") + detail;
    // This must stay the last thing appended, since sqlState() accepts only a description that
    // ends with the bracket.
    if (!state.isEmpty())
        description += kStateMark + state + u')';
    // Without an SQLSTATE the failure was not reported by the server, so it counts as one of the
    // connection.
    return ErrorInfo::make(state.isEmpty() ? err::ConnectionFailure : numberOfSqlState(state), description,
                           EngineSource);
}

// The caller's number is kept only when the text names no better one: 'database "x" does not
// exist' turns it into UnknownDatabase. A null connection gets the general message and keeps the
// number.
ErrorInfo connectionError(const pg_conn *connection, quint32 number)
{
    QString message = connection ? QString::fromUtf8(PQerrorMessage(connection)).simplified() : QString();
    if (message.isEmpty())
        message = QStringLiteral("The database server cannot be reached.");
    // libpq names the failed authentication in its text only; the number says it for callers.
    if (message.contains(QLatin1String("authentication failed")) || message.contains(QLatin1String("no password")))
        number = err::LoginFailed;
    else if (message.contains(QLatin1String("does not exist")) && message.contains(QLatin1String("database")))
        number = err::UnknownDatabase;
    return ErrorInfo::make(number, message, EngineSource);
}

QString sqlState(const ErrorInfo &error)
{
    if (error.source != EngineSource || !error.description.endsWith(u')'))
        return {};
    // The last mark counts, because the message or detail before it may hold the same text. In
    // "... (SQLSTATE 23505)" the mark takes 11 characters and the next 5 are the answer.
    const qsizetype at = error.description.lastIndexOf(kStateMark);
    if (at < 0)
        return {};
    return error.description.mid(at + kStateMark.size(), 5);
}

} // namespace qv::pg
