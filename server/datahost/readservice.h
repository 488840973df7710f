// ReadService: the reads of a session: frames, client select texts, reports, statistics and the
// reference probe. Every client fragment passes the guard, and every query that carries one runs
// read-only under the read policy, so a client text can neither write nor see a password. The
// service keeps the session's last query for Refresh.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::db {
class RowParts;
}

namespace qv::datahost {

class SessionContext;

class ReadService {
public:
    explicit ReadService(SessionContext& session) : m_session(session) {}

    // With parts, the rows may go to the client in parts as they are read (db::RowParts).
    [[nodiscard]] Status openRecordset(Recordset& rows, const QString& frameName, const QString& masterRecordId,
                                       const QString& condition, const QString& groupBy, const QString& orderBy,
                                       db::RowParts* parts = nullptr);
    // The last query again; none after a failed read.
    [[nodiscard]] Status refresh(Recordset& rows, db::RowParts* parts = nullptr);
    [[nodiscard]] Status openByString(Recordset& rows, const QString& queryString, db::RowParts* parts = nullptr);
    [[nodiscard]] Status report(Recordset& groups, Recordset& detail, const QString& reportName,
                                const QString& frameName, const QString& condition, const QString& orderBy);
    [[nodiscard]] Status statistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                                   const QString& condition);
    // True when a row of another table refers to the record (rows that go with the record, such as
    // its forecast rows, do not count).
    [[nodiscard]] Result<bool> recordReferenced(const QString& tableName, const QString& recordId);

    [[nodiscard]] const QString& lastQuery() const { return m_lastQuery; }
    void forgetQuery() { m_lastQuery.clear(); }

private:
    // A read of a new query that becomes the last one; a failure forgets the last query.
    Status readQuery(Recordset& rows, const QString& query, db::RowParts* parts);

    SessionContext& m_session;
    QString m_lastQuery;
};

} // namespace qv::datahost
