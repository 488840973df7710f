// The reads. A frame's text is built by FrameQuery with the session's user and team; a client's
// select text passes the guard whole. The reference probe asks the catalogue which columns refer
// to the table's key and looks for the id with it bound; rows that go with the record (their key is
// declared ON DELETE CASCADE: forecasts of an opportunity, stages and quotas of a sales method) are
// no reason to keep it, so only the other keys count, and a table that refers to a record declares
// its key for it to count. A report's group and detail selects read
// one snapshot, so that the counts of the one match the rows of the other.
#include "readservice.h"

#include "clientguard.h"
#include "datahosterrors.h"
#include "framequery.h"
#include "readscope.h"
#include "readsnapshot.h"
#include "sessioncontext.h"

#include "db/connection.h"
#include "db/database.h"
#include "db/dberrors.h"
#include "tdbuser.h"
#include "tframeinfo.h"
#include "tobservator.h"
#include "treportinfo.h"
#include "tstatisticinfo.h"
#include "ttableinfo.h"

#include <optional>

namespace qv::datahost {
namespace {

// The team a frame's %SELF_TEAMID% names: team 0 holds the users without a team and is nobody's
// team, so for them the macro names no team at all (team numbers are never negative).
qint32 frameTeam(qint32 team)
{
    return team == 0 ? -1 : team;
}

ErrorInfo nothingToRefresh()
{
    return db::layerError(db::err::BadArgument, QStringLiteral("There is no query to refresh."));
}

// On SQLite the guard's look at the schema's version and the read itself share one read transaction:
// beginning one takes the file's shared locks, which costs a small frame about as much as its rows.
// PostgreSQL asks no version, and a transaction there would cost two more round trips.
struct OneReadTransaction {
    explicit OneReadTransaction(db::Database& connection)
    {
        if (connection.backend() == db::Backend::Sqlite)
            snapshot.emplace(connection);
    }
    [[nodiscard]] Status status() const { return snapshot ? snapshot->status() : Status(); }
    std::optional<ReadSnapshot> snapshot;
};

} // namespace

Status ReadService::readQuery(Recordset& rows, const QString& query, db::RowParts* parts)
{
    m_lastQuery = query;
    auto read = m_session.clientRead(m_lastQuery, parts);
    if (!read.ok()) {
        m_lastQuery.clear();
        return read.error();
    }
    rows = std::move(read).value();
    return {};
}

Status ReadService::openRecordset(Recordset& rows, const QString& frameName, const QString& masterRecordId,
                                  const QString& condition, const QString& groupBy, const QString& orderBy,
                                  db::RowParts* parts)
{
    m_lastQuery.clear();
    auto frame = m_session.observator().FrameInfo(frameName);
    if (!frame.ok())
        return frame.error();
    if (const Status s = m_session.readScope().checkFrame(frameName); !s.ok())
        return s;
    const OneReadTransaction together(m_session.connection());
    if (const Status s = together.status(); !s.ok())
        return s;
    if (const Status s = m_session.filterChecks(condition, groupBy, orderBy); !s.ok())
        return s;
    return readQuery(rows, FrameQuery::build(*frame.value(), m_session.uid(), frameTeam(m_session.user().TEAMID()),
                                             masterRecordId, condition, groupBy, orderBy),
                     parts);
}

Status ReadService::refresh(Recordset& rows, db::RowParts* parts)
{
    if (m_lastQuery.isEmpty())
        return nothingToRefresh();
    const OneReadTransaction together(m_session.connection());
    if (const Status s = together.status(); !s.ok())
        return s;
    return readQuery(rows, m_lastQuery, parts);
}

Status ReadService::openByString(Recordset& rows, const QString& queryString, db::RowParts* parts)
{
    m_lastQuery.clear();
    const OneReadTransaction together(m_session.connection());
    if (const Status s = together.status(); !s.ok())
        return s;
    // The tree the guard accepted is the one read: the text is parsed once.
    auto accepted = m_session.guard().acceptedSelect(queryString);
    if (!accepted.ok())
        return accepted.error();
    sql::Statement statement = std::move(accepted).value();
    auto read = m_session.clientRead(statement, parts);
    if (!read.ok())
        return read.error();
    m_lastQuery = queryString;
    rows = std::move(read).value();
    return {};
}

Status ReadService::report(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                           const QString& condition, const QString& orderBy)
{
    auto report = m_session.observator().ReportInfo(reportName);
    if (!report.ok())
        return report.error();
    auto frame = m_session.observator().FrameInfo(frameName);
    if (!frame.ok())
        return frame.error();
    if (const Status s = m_session.readScope().checkFrame(frameName); !s.ok())
        return s;
    if (const Status s = m_session.filterChecks(condition, {}, orderBy, report.value()->FromSource); !s.ok())
        return s;
    const QString filter =
        FrameQuery::frameFilter(*frame.value(), m_session.uid(), frameTeam(m_session.user().TEAMID()), condition);
    const ReadSnapshot snapshot(m_session.connection());
    if (!snapshot.status().ok())
        return snapshot.status();
    auto groupRows = m_session.clientRead(FrameQuery::reportGroups(*report.value(), filter));
    if (!groupRows.ok())
        return groupRows.error();
    auto detailRows = m_session.clientRead(FrameQuery::reportDetail(*report.value(), filter, orderBy));
    if (!detailRows.ok())
        return detailRows.error();
    groups = std::move(groupRows).value();
    detail = std::move(detailRows).value();
    return {};
}

Status ReadService::statistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                              const QString& condition)
{
    auto statistic = m_session.observator().StatisticInfo(statisticName);
    if (!statistic.ok())
        return statistic.error();
    auto frame = m_session.observator().FrameInfo(frameName);
    if (!frame.ok())
        return frame.error();
    if (const Status s = m_session.readScope().checkFrame(frameName); !s.ok())
        return s;
    if (const Status s = m_session.filterChecks(condition, {}, {}, statistic.value()->FromSource); !s.ok())
        return s;
    const QString filter =
        FrameQuery::frameFilter(*frame.value(), m_session.uid(), frameTeam(m_session.user().TEAMID()), condition);
    auto read = m_session.clientRead(FrameQuery::statistic(*statistic.value(), filter));
    if (!read.ok())
        return read.error();
    rows = std::move(read).value();
    return {};
}

Result<bool> ReadService::recordReferenced(const QString& tableName, const QString& recordId)
{
    auto entry = m_session.tableInfo(tableName);
    if (!entry.ok())
        return makeError(errors::InvalidReferenceTable);
    const observa::TTableInfo& table = *entry.value();
    if (table.RecIDField.isEmpty())
        return makeError(errors::CompositeKey);
    auto referencing = m_session.connection().catalogue().referencingColumns(table.TBLNAME, table.RecIDField);
    if (!referencing.ok())
        return referencing.error();
    for (const db::ReferencingColumn& ref : referencing.value()) {
        if (ref.cascadesDelete)
            continue;
        // Every name comes from the catalogue; the id is bound. A row of the same table that names
        // itself (a user who is his own leader) goes with the record and is no reason to keep it.
        QString probe = QStringLiteral("SELECT 1 FROM ") + ref.table + QStringLiteral(" WHERE ") + ref.column
            + QStringLiteral(" = ?");
        QList<Variant> ids{Variant::fromString(recordId)};
        if (ref.table.compare(table.TBLNAME, Qt::CaseInsensitive) == 0) {
            probe += QStringLiteral(" AND ") + table.RecIDField + QStringLiteral(" <> ?");
            ids << Variant::fromString(recordId);
        }
        auto hit = m_session.exists(probe, ids);
        if (!hit.ok())
            return hit.error();
        if (hit.value())
            return true;
    }
    return false;
}

} // namespace qv::datahost
