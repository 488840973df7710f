// Recognizes the statements of the system's dialect that act on the session rather than on data:
// "SET LOCK_TIMEOUT n", "SET ANSI_NULLS ON|OFF", "BEGIN TRAN[SACTION]", "COMMIT [TRAN[SACTION]]",
// "ROLLBACK [TRAN[SACTION]]", each optionally behind "IF @@TRANCOUNT > 0", and "EXEC[UTE] procedure
// arguments" with literal arguments (numbers, 'texts', N'texts', NULL). Anything else is no session
// statement and goes to the dialect's translation.
#pragma once

#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>

namespace qv::db {

struct SessionStatement {
    enum class Kind { None, SetLockTimeout, SetAnsiNulls, BeginTransaction, CommitTransaction,
                      RollbackTransaction, ExecuteProcedure };

    Kind kind = Kind::None;
    bool onlyWhenTransactionOpen = false;  // behind "IF @@TRANCOUNT > 0"
    qint64 number = 0;                     // the lock time-out in milliseconds
    bool on = false;                       // ANSI_NULLS ON
    QString procedure;                     // the procedure's name
    QList<Variant> arguments;              // its literal arguments, in order

    // Kind::None for a text that is not a session statement. BadArgument for a text that starts like
    // one but is malformed (an EXEC argument that is not a literal, a time-out that is not a number).
    [[nodiscard]] static Result<SessionStatement> parse(const QString &text);

    bool operator==(const SessionStatement &) const = default;
};

} // namespace qv::db
