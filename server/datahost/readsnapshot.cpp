// The connection counts only the server's writing transactions; this read transaction stays outside
// that count and is always ended here, before the call returns.
#include "readsnapshot.h"

#include "db/database.h"

namespace qv::datahost {

ReadSnapshot::ReadSnapshot(db::Database& connection)
    : m_connection(connection)
{
    if (m_connection.transactionCount() > 0)
        return;
    // SQLite's deferred transaction reads one snapshot of the file; PostgreSQL's default reads a new
    // one per statement, so it is asked for one snapshot for the whole transaction.
    auto begun = m_connection.execute(m_connection.backend() == db::Backend::Postgres
                                          ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")
                                          : QStringLiteral("BEGIN DEFERRED"));
    if (!begun.ok()) {
        m_status = begun.error();
        return;
    }
    m_open = true;
}

ReadSnapshot::~ReadSnapshot()
{
    // Only read in it: ending it loses nothing, and a failure here leaves nothing to undo.
    if (m_open)
        (void)m_connection.execute(QStringLiteral("ROLLBACK"));
}

} // namespace qv::datahost
