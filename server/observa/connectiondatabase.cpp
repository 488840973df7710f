// A thin adapter: the routines themselves decide how an entry becomes a connection.
#include "connectiondatabase.h"

#include "databaseconnection.h"
#include "db/database.h"
#include "tconninfo.h"

namespace qv::observa {
namespace {
constexpr qint32 kClientCursors = 3;
}

ConnectionDatabase::ConnectionDatabase(std::unique_ptr<db::Database> connection)
    : m_connection(std::move(connection))
{
}

ConnectionDatabase::~ConnectionDatabase() = default;

Result<std::unique_ptr<ObservaDatabase>> ConnectionDatabase::open(const config::TConnInfo& entry)
{
    std::unique_ptr<db::Database> connection;
    QString databaseName;
    const Status opened =
        server::ConnectDatabase(connection, server::ConnectionEntry::from(entry), kClientCursors, databaseName);
    if (!opened.ok())
        return opened.error();
    return std::unique_ptr<ObservaDatabase>(new ConnectionDatabase(std::move(connection)));
}

Status ConnectionDatabase::ExecuteNoRecords(const QString& CmdStr)
{
    return server::ExecuteNoRecords(m_connection.get(), CmdStr);
}

Result<Recordset> ConnectionDatabase::OpenReadOnlyRecordset(const QString& SelectText)
{
    Recordset recordset;
    const Status read = server::OpenReadOnlyRecordset(m_connection.get(), recordset, SelectText);
    if (!read.ok())
        return read.error();
    return recordset;
}

Status ConnectionDatabase::Listen(const QString& channel)
{
    return m_connection->listen(channel);
}

Result<bool> ConnectionDatabase::AwaitNotification(int timeoutMs)
{
    return m_connection->awaitNotification(timeoutMs);
}

} // namespace qv::observa
