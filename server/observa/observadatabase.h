// ObservaDatabase: the two things the session state asks of its database connection: run a
// statement that answers no rows, and open a detached read-only snapshot. The state object and
// its loaders see only this port, so tests can run them on an in-memory database and the data
// server can hand over its own connection type. Where the database passes notices between its
// connections, a second port listens for the changes other data servers make.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::db {
class Database;
}

namespace qv::observa {

class ObservaDatabase {
public:
    virtual ~ObservaDatabase() = default;

    // Runs a statement; rows it may produce are discarded. Database errors pass unchanged.
    virtual Status ExecuteNoRecords(const QString& CmdStr) = 0;
    // A detached, fully loaded, read-only result of a query.
    [[nodiscard]] virtual Result<Recordset> OpenReadOnlyRecordset(const QString& SelectText) = 0;
    // Notices from the other connections of the database (db::Database::listen and
    // awaitNotification); a port without them fails, and the state object then asks the database.
    virtual Status Listen(const QString& channel);
    [[nodiscard]] virtual Result<bool> AwaitNotification(int timeoutMs);
    // The connection itself, where the port has one: the listener's other channels run their
    // statements on it. None by default.
    [[nodiscard]] virtual db::Database* connection() { return nullptr; }
};

} // namespace qv::observa
