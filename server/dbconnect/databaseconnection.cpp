// The order of ConnectDatabase's steps is kept because callers see it: a time-out product that does not
// fit 32 bits fails after the open, with the connection already in the caller's variable and neither
// session statement run; a host kind that opens nothing makes the first session statement fail on the
// closed (absent) connection.
#include "databaseconnection.h"

#include "db/dialectstatements.h"

#ifdef QUORVEL_HAS_POSTGRES
#include "postgresentry.h"
#else
#include "db/dberrors.h"
#endif

#include <limits>

namespace qv::server {

namespace {

ErrorInfo closedConnection()
{
    return ErrorInfo::make(err::ObjectClosed);
}

bool namesPostgres(const ConnectionEntry &entry)
{
    return entry.Driver.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

// The database server of a PostgreSQL entry; the host kind and time-outs are checked as they are
// for a file, the lock wait already set as the entry's.
Status openPostgres(std::unique_ptr<db::Database> &connection, const ConnectionEntry &entry, QString &databaseName)
{
#ifdef QUORVEL_HAS_POSTGRES
    std::unique_ptr<pg::PgConnection> opened;
    if (Status s = ConnectPostgres(opened, entry, databaseName); !s.ok())
        return s;
    connection = std::move(opened);
    return {};
#else
    Q_UNUSED(connection);
    Q_UNUSED(entry);
    Q_UNUSED(databaseName);
    return db::layerError(db::err::BadArgument,
                          QStringLiteral("This build has no PostgreSQL back-end; the connection entry needs one."));
#endif
}

} // namespace

QString ConnectionString(const ConnectionEntry &entry, const QString &databaseName)
{
    return QStringLiteral("Driver=") + entry.Driver + QStringLiteral(";Server=") + entry.Server
           + QStringLiteral(";Database=") + databaseName;
}

Status ConnectDatabase(std::unique_ptr<db::Database> &connection, const ConnectionEntry &entry,
                       qint32 cursorLocation, QString &databaseName)
{
    Q_UNUSED(cursorLocation);
    if (databaseName.isEmpty())
        databaseName = entry.Database.isEmpty() ? QStringLiteral("master") : entry.Database;

    connection.reset();
    if (namesPostgres(entry) && OpensConnection(entry.ServerBaseOS)) {
        if (Status s = openPostgres(connection, entry, databaseName); !s.ok())
            return s;
    } else if (OpensConnection(entry.ServerBaseOS)) {
        db::Connection::Options options;
        options.path = entry.DatabaseFile.isEmpty() ? databaseName : entry.DatabaseFile;
        options.create = false;
        auto opened = db::Connection::open(options);
        if (!opened.ok())
            return opened.error();
        connection = std::move(opened).value();
        if (Status s = connection->setCommandTimeout(entry.TimeOut); !s.ok())
            return s;
    }

    const qint64 milliseconds = qint64(entry.LockTimeOut) * 1000;
    if (milliseconds > std::numeric_limits<qint32>::max() || milliseconds < std::numeric_limits<qint32>::min())
        return ErrorInfo::make(err::Overflow);
    if (Status s = ExecuteNoRecords(connection.get(), QStringLiteral("SET LOCK_TIMEOUT ") + QString::number(milliseconds));
        !s.ok())
        return s;
    return ExecuteNoRecords(connection.get(), QStringLiteral("SET ANSI_NULLS OFF"));
}

Status ExecuteNoRecords(db::Database *connection, const QString &CmdStr)
{
    if (!connection)
        return closedConnection();
    auto done = db::DialectStatements::execute(*connection, CmdStr);
    if (!done.ok())
        return done.error();
    return {};
}

Status OpenReadOnlyRecordset(db::Database *connection, Recordset &recordset, const QString &SelectText)
{
    recordset = Recordset();
    if (!connection)
        return closedConnection();
    auto rows = db::DialectStatements::query(*connection, SelectText);
    if (!rows.ok())
        return rows.error();
    recordset = std::move(rows).value();
    return {};
}

} // namespace qv::server
