// The reads of DataCenter: frames, client select texts, reports, statistics, the reference probe
// and the two helpers. Every client fragment passes the guard, and every query that carries one
// runs read-only under the read policy, so a client text can neither write nor see a password.
#include "datacenter.h"

#include "clientguard.h"
#include "datahosterrors.h"
#include "framequery.h"

#include "datevalue.h"
#include "db/connection.h"
#include "db/dberrors.h"
#include "db/dialectstatements.h"
#include "tdbuser.h"
#include "tframeinfo.h"
#include "tobservator.h"
#include "treportinfo.h"
#include "tstatisticinfo.h"
#include "ttableinfo.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

// Tables whose rows go with the record they hang on: a row there is no reason to keep a record.
const char kExcludedReferences[] = "'TBLOPPFORECAST'";

// Lists the table and column pairs whose foreign key points at the given key. rkeyid picks the
// constraints aimed at the table, the subselect narrows them to the key column, and the grouping
// returns a pair once even if several constraints cover it. RecordReferenced reads the result by
// position, table first and field second, so the select order must stay.
QString referencingTablesQuery(const QString& table, const QString& key, const QString& excluded)
{
    // Doubles single quotes, so a name such as A'B enters the text as A''B and cannot end its
    // literal early. The parameter is a copy, which leaves the caller's string unchanged.
    const auto lit = [](QString s) { return s.replace(u'\'', QStringLiteral("''")); };
    const QString t = lit(table);
    const QString k = lit(key);
    // The excluded text is pasted in as it stands, so it must already be a comma-separated list of
    // quoted names. When it is empty the NOT IN line is left out, since standard SQL has no empty
    // list.
    QStringList lines{
        QStringLiteral("SELECT SO.name AS ReferingTable, SC.name AS ReferingField "),
        QStringLiteral("FROM sysobjects SO "),
        QStringLiteral("    INNER JOIN syscolumns SC ON SO.id = SC.id "),
        QStringLiteral("    INNER JOIN sysforeignkeys FK ON SC.id = FK.fkeyid AND SC.colid = FK.fkey "),
        QStringLiteral("WHERE FK.rkeyid = OBJECT_ID( '") + t + QStringLiteral("' ) "),
        QStringLiteral("    AND rkey = ( "),
        QStringLiteral("        SELECT colid "),
        QStringLiteral("       FROM syscolumns "),
        QStringLiteral("       WHERE name = '") + k + QStringLiteral("' AND id = OBJECT_ID( '") + t
            + QStringLiteral("' ) "),
        QStringLiteral("       ) "),
        excluded.isEmpty() ? QString() : QStringLiteral("    AND SO.name NOT IN ( ") + excluded + QStringLiteral(" ) "),
        QStringLiteral("GROUP BY SO.name, SC.name "),
        QStringLiteral("ORDER BY ReferingTable ASC , ReferingField ASC ")};
    return lines.join(QStringLiteral("\r\n"));
}

ErrorInfo nothingToRefresh()
{
    return db::layerError(db::err::BadArgument, QStringLiteral("There is no query to refresh."));
}

} // namespace

// Checks the fragments in a fixed order and returns the first refusal. Blank ones are skipped,
// which lets GetReport and GetStatistic pass {} for the parts they do not take.
Status DataCenter::readFilterChecks(const QString& condition, const QString& groupBy, const QString& orderBy)
{
    if (!condition.trimmed().isEmpty()) {
        if (const Status s = m_guard->condition(condition); !s.ok())
            return s;
    }
    if (!groupBy.trimmed().isEmpty()) {
        if (const Status s = m_guard->groupBy(groupBy); !s.ok())
            return s;
    }
    if (!orderBy.trimmed().isEmpty()) {
        if (const Status s = m_guard->orderBy(orderBy); !s.ok())
            return s;
    }
    return {};
}

// Besides filling the recordset, a successful call leaves its query text in m_lastQuery, and that
// text is all Refresh has to work with.
qint32 DataCenter::OpenRecordset(Recordset& vRecordset, const QString& FrameName, const QString& MasterRecordID,
                                 const QString& Condition, const QString& GroupBy, const QString& OrderBy)
{
    const qint32 answer = read([&]() -> Status {
        auto frame = m_observator->FrameInfo(FrameName);
        if (!frame.ok())
            return frame.error();
        // The fragments are checked before the build, because FrameQuery::build puts them into the
        // query text.
        if (const Status s = readFilterChecks(Condition, GroupBy, OrderBy); !s.ok())
            return s;
        m_lastQuery = FrameQuery::build(*frame.value(), uid(), m_user->TEAMID(), MasterRecordID, Condition, GroupBy,
                                        OrderBy);
        auto rows = clientRead(m_lastQuery);
        if (!rows.ok())
            return rows.error();
        // Assigned only after the read succeeded, so a failed call leaves the caller's recordset
        // as it was.
        vRecordset = std::move(rows).value();
        return {};
    });
    // Covers failures before the build too: an unknown frame also drops the query of an earlier
    // successful open. Refresh then reports an error instead of quietly repeating rows the client
    // no longer asked for.
    if (answer != 0)
        m_lastQuery.clear();
    return answer;
}

// Repeats the text stored by OpenRecordset or OpenRecordsetByString without checking it again, as
// both store it only after the guard has passed it. GetReport and GetStatistic do not touch
// m_lastQuery, so a refresh after them still repeats the last open.
qint32 DataCenter::Refresh(Recordset& vRecordset)
{
    const qint32 answer = read([&]() -> Status {
        if (m_lastQuery.isEmpty())
            return nothingToRefresh();
        auto rows = clientRead(m_lastQuery);
        if (!rows.ok())
            return rows.error();
        vRecordset = std::move(rows).value();
        return {};
    });
    // One failed refresh forgets the query, so the next one answers with the error of
    // nothingToRefresh until a recordset is opened again.
    if (answer != 0)
        m_lastQuery.clear();
    return answer;
}

qint32 DataCenter::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    const qint32 answer = read([&]() -> Status {
        // Here the client supplies the whole statement, so the guard judges it as a select rather
        // than fragment by fragment.
        if (const Status s = m_guard->select(vQueryString); !s.ok())
            return s;
        m_lastQuery = vQueryString;
        auto rows = clientRead(m_lastQuery);
        if (!rows.ok())
            return rows.error();
        vRecordset = std::move(rows).value();
        return {};
    });
    if (answer != 0)
        m_lastQuery.clear();
    return answer;
}

qint32 DataCenter::GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                             const QString& FrameName, const QString& Condition, const QString& OrderBy)
{
    return read([&]() -> Status {
        auto report = m_observator->ReportInfo(ReportName);
        if (!report.ok())
            return report.error();
        auto frame = m_observator->FrameInfo(FrameName);
        if (!frame.ok())
            return frame.error();
        if (const Status s = readFilterChecks(Condition, {}, OrderBy); !s.ok())
            return s;
        // One filter serves both queries, so the groups and the detail rows are restricted by the
        // same frame, user, team and condition. OrderBy reaches only the detail.
        const QString filter = FrameQuery::frameFilter(*frame.value(), uid(), m_user->TEAMID(), Condition);
        auto groups = clientRead(FrameQuery::reportGroups(*report.value(), filter));
        if (!groups.ok())
            return groups.error();
        auto detail = clientRead(FrameQuery::reportDetail(*report.value(), filter, OrderBy));
        if (!detail.ok())
            return detail.error();
        // Both results are handed over together at the end: if the detail query fails, the caller
        // does not get new groups beside old detail.
        GroupRS = std::move(groups).value();
        DetailRS = std::move(detail).value();
        return {};
    });
}

qint32 DataCenter::GetStatistic(Recordset& StatisticRS, const QString& StatisticName, const QString& FrameName,
                                const QString& Condition)
{
    return read([&]() -> Status {
        auto statistic = m_observator->StatisticInfo(StatisticName);
        if (!statistic.ok())
            return statistic.error();
        auto frame = m_observator->FrameInfo(FrameName);
        if (!frame.ok())
            return frame.error();
        if (const Status s = readFilterChecks(Condition, {}, {}); !s.ok())
            return s;
        const QString filter = FrameQuery::frameFilter(*frame.value(), uid(), m_user->TEAMID(), Condition);
        auto rows = clientRead(FrameQuery::statistic(*statistic.value(), filter));
        if (!rows.ok())
            return rows.error();
        StatisticRS = std::move(rows).value();
        return {};
    });
}

// Answers 1 when some row refers to the record, 0 when none does and -1 on failure. It does not
// run through read, so each failing path has to put its error into m_errInfo itself.
qint32 DataCenter::RecordReferenced(const QString& TableName, const QString& RecordID)
{
    m_errInfo->CaptureError();
    if (const Status s = ready(); !s.ok()) {
        m_errInfo->CaptureError(s.error());
        return -1;
    }
    auto entry = tableInfo(TableName);
    if (!entry.ok()) {
        m_errInfo->CaptureError(makeError(errors::InvalidReferenceTable));
        return -1;
    }
    const observa::TTableInfo& table = *entry.value();
    // The probes compare one column with one id, which cannot work for a table without a single
    // key column.
    if (table.RecIDField.isEmpty()) {
        m_errInfo->CaptureError(makeError(errors::CompositeKey));
        return -1;
    }
    // The catalogue query reads the connection's system views directly: its text is plain SQL
    // that the engine runs as it stands, with OBJECT_ID provided by the connection.
    auto listing = m_connection->query(
        referencingTablesQuery(table.TBLNAME, table.RecIDField, QString::fromLatin1(kExcludedReferences)));
    if (!listing.ok()) {
        m_errInfo->CaptureError(listing.error());
        return -1;
    }
    const Recordset& pairs = listing.value();
    // One probe per referring column, stopping at the first hit: with three pairs and a hit on the
    // second, the third is never queried. A table with two referring columns is probed once for
    // each.
    for (int row = 0; row < pairs.recordCount(); ++row) {
        const QString referring = pairs.value(row, 0).displayText();
        const QString field = pairs.value(row, 1).displayText();
        // Both names come from the catalogue; the id is a literal.
        auto hit = probe(QStringLiteral("SELECT TOP 1 NULL FROM ") + referring + QStringLiteral(" WHERE ") + field
                         + QStringLiteral(" = ") + FrameQuery::quoted(RecordID));
        if (!hit.ok()) {
            m_errInfo->CaptureError(hit.error());
            return -1;
        }
        if (hit.value())
            return 1;
    }
    // Also the answer when no foreign key points at the table, or when the only referring rows are
    // in an excluded table.
    return 0;
}

Result<QString> DataCenter::NewGUID()
{
    if (!m_connection)
        return db::layerError(db::err::NotOpen, QStringLiteral("The session has no database connection."));
    auto rows = db::DialectStatements::query(*m_connection, QStringLiteral("SELECT NEWID() AS F_NEWID"));
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() < 1)
        return db::layerError(db::err::NotFound, QStringLiteral("The database gave no new id."));
    return rows.value().value(0, 0).displayText();
}

// Takes the local time of the machine this process runs on, not the database's clock, and needs no
// connection. A time that cannot be converted gives an empty Variant instead of an error.
Variant DataCenter::SysDateTime()
{
    auto now = dates::fromQDateTime(QDateTime::currentDateTime());
    return now.ok() ? Variant::fromDate(now.value()) : Variant();
}

} // namespace qv::datahost
