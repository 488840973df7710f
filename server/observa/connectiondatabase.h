// ConnectionDatabase: the state object's database port over a connection opened by the shared
// database routines (ConnectDatabase, ExecuteNoRecords, OpenReadOnlyRecordset), which speak the
// system's dialect and prepare the session as every server connection is prepared. A connection the
// database server dropped (a restart) is opened again at the next statement, its tries paced by the
// connection, so that the users and rights are read again as the state version moves.
#pragma once

#include "observadatabase.h"

#include <memory>

namespace qv::db {
class Database;
}
namespace qv::config {
class TConnInfo;
}

namespace qv::observa {

class ConnectionDatabase : public ObservaDatabase {
public:
    explicit ConnectionDatabase(std::unique_ptr<db::Database> connection);
    ~ConnectionDatabase() override;

    // Opens the entry's own database (client-side cursors, no database name of the caller's).
    // An entry whose kind of database host opens nothing fails as the routines report it.
    [[nodiscard]] static Result<std::unique_ptr<ObservaDatabase>> open(const config::TConnInfo& entry);

    Status ExecuteNoRecords(const QString& CmdStr) override;
    [[nodiscard]] Result<Recordset> OpenReadOnlyRecordset(const QString& SelectText) override;
    Status Listen(const QString& channel) override;
    [[nodiscard]] Result<bool> AwaitNotification(int timeoutMs) override;
    [[nodiscard]] db::Database* connection() override { return m_connection.get(); }

private:
    void keepConnected();

    std::unique_ptr<db::Database> m_connection;
};

} // namespace qv::observa
