// Engine errors keep SQLite's own message: it names the constraint or table, which is what a user or an
// administrator needs to see, and it carries no bound values.
#include "dberrors.h"

#include "database.h"

#include <sqlite3.h>

namespace qv::db {

ErrorInfo engineError(sqlite3 *db)
{
    if (!db)
        return layerError(err::NotOpen, QStringLiteral("The database connection is not open."));
    return engineError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

ErrorInfo engineError(int code, const QString &message)
{
    // SQLITE_OK would make a "failure" with number EngineBase, which is still an error; keep the code.
    return ErrorInfo{err::EngineBase + quint32(code & 0x3fff), EngineSource, message};
}

ErrorInfo layerError(quint32 number, const QString &description)
{
    return ErrorInfo{number, LayerSource, description};
}

int engineCode(const ErrorInfo &error)
{
    if (error.number >= err::EngineBase && error.number < err::EngineBase + 0x4000u)
        return int(error.number - err::EngineBase);
    return -1;
}

} // namespace qv::db

namespace qv::db {

// Only PostgreSQL's connections pass notices between servers.
Status Database::listen(const QString &)
{
    return layerError(err::NotSupported, QStringLiteral("This database passes no notices between its connections."));
}

QStringList Database::takeHeardChannels()
{
    return {};
}

Result<bool> Database::awaitNotification(int)
{
    return layerError(err::NotSupported, QStringLiteral("This database passes no notices between its connections."));
}

bool Database::connectionLost()
{
    return false;
}

Status Database::reconnect(bool)
{
    return layerError(err::NotSupported, QStringLiteral("This database keeps its connection open."));
}

} // namespace qv::db
