// DocBundleCoordinator's operations. The statements bind record ids and user ids as parameters;
// table and key column names come from the dictionary entry of the record type's table. The first
// opening of a tree creates its status row with an insert that leaves an existing row alone, so two
// sessions opening the same tree for the first time end with one row and two counts. Every decision
// on a tree (open, delete, lock) reads its status row after locking it (coordination::lockRows), so
// on a database that several servers serve a deletion cannot pass while another session opens the
// tree. Each opening is also counted under the server whose session holds it (TEMPCDOPENING), so
// that a server starting later takes back only the openings of servers that have gone.
#include "docbundlecoordinator.h"

#include "coordination.h"
#include "datacenter.h"
#include "datahosterrors.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "tdbuser.h"
#include "tobservator.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

bool isDocumentType(qint32 erType)
{
    return erType == DocBundleCoordinator::ertContract || erType == DocBundleCoordinator::ertProposal
        || erType == DocBundleCoordinator::ertContractTemplate || erType == DocBundleCoordinator::ertProposalTemplate;
}

// Contracts and proposals have an owner in their access list and a lock; templates belong to
// their creator and are never locked.
bool isOwnedDocument(qint32 erType)
{
    return erType == DocBundleCoordinator::ertContract || erType == DocBundleCoordinator::ertProposal;
}

QString tableOf(qint32 erType)
{
    switch (erType) {
    case DocBundleCoordinator::ertContract:
        return QStringLiteral("TBLSLCNTRCT");
    case DocBundleCoordinator::ertProposal:
        return QStringLiteral("TBLPROPOSAL");
    case DocBundleCoordinator::ertContractTemplate:
        return QStringLiteral("TBLSCTMPLT");
    case DocBundleCoordinator::ertProposalTemplate:
        return QStringLiteral("TBLPPSTMPLT");
    default:
        return {};
    }
}

} // namespace

DocBundleCoordinator::DocBundleCoordinator(DataCenter& session)
    : m_session(session)
{
}

// ---- public members

qint32 DocBundleCoordinator::LogOpening(qint32 HostERType, const QString& HostRecordID)
{
    return m_session.write([&]() -> Status {
        noteChange();
        if (m_opened) {
            if (const Status s = release(); !s.ok())
                return s;
        }
        return open(HostERType, HostRecordID);
    });
}

qint32 DocBundleCoordinator::LogReleasing()
{
    return m_session.write([&]() -> Status {
        if (!m_opened)
            return {};
        noteChange();
        return release();
    });
}

qint32 DocBundleCoordinator::LogDeleting(qint32 HostERType, const QString& HostRecordID)
{
    Q_UNUSED(HostERType) // the row is known by the record id alone
    return m_session.write([&]() -> Status {
        // The document still exists in one of the host tables: its row is not the caller's to drop.
        for (const qint32 type : {ertContract, ertProposal, ertContractTemplate, ertProposalTemplate}) {
            auto table = hostTable(type);
            if (!table.ok())
                return table.error();
            auto living = m_session.m_context.connection().query(QStringLiteral("SELECT 1 FROM ") + table.value().table
                                                            + QStringLiteral(" WHERE ") + table.value().idColumn
                                                            + QStringLiteral(" = ?1 AND F_NODEID IS NOT NULL"),
                                                        {Variant::fromString(HostRecordID)});
            if (!living.ok())
                return living.error();
            if (living.value().recordCount() > 0)
                return {};
        }
        return forget(HostRecordID);
    });
}

qint32 DocBundleCoordinator::RequestToAddNode()
{
    return m_session.read([this] { return checkTreeChange(); });
}

qint32 DocBundleCoordinator::RequestToDeleteNode()
{
    return m_session.read([this] { return checkTreeChange(); });
}

qint32 DocBundleCoordinator::RequestToMoveNode()
{
    return m_session.read([this] { return checkTreeChange(); });
}

qint32 DocBundleCoordinator::RequestToDelete(qint32 HostERType, const QString& HostRecordID)
{
    return m_session.write([&]() -> Status {
        MethodTransaction transaction(m_session.m_context);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        if (const Status s = checkDeletion(HostERType, HostRecordID); !s.ok())
            return s;
        return transaction.commit();
    });
}

// ---- inside the data server

Status DocBundleCoordinator::SetHostLocked(qint32 ERType, const QString& HostRecordID, bool Locked)
{
    const SessionContext::Call call(m_session.m_context);
    if (const Status s = connected(); !s.ok())
        return s;
    if (!isDocumentType(ERType))
        return makeError(errors::NoCombinedDocumentType);
    if (!isOwnedDocument(ERType))
        return {};
    // The row is made first when nobody has asked about the tree yet: a row made later copies only
    // the record's own F_LOCKED and would leave a submitted or approved document open to changes.
    // A record without a tree has nothing to lock.
    auto row = ensureStatus(ERType, HostRecordID);
    if (!row.ok())
        return row.error();
    if (!row.value())
        return {};
    auto done = m_session.m_context.connection().execute(
        QStringLiteral("UPDATE TEMPCDSTATUS SET F_LOCKED = ?1 WHERE F_HOSTRECID = ?2"),
        {Variant::fromLong(Locked ? 1 : 0), Variant::fromString(HostRecordID)});
    if (!done.ok())
        return done.error();
    return {};
}

Status DocBundleCoordinator::ChangeHost(qint32 ERType, const QString& HostRecordID, qint32 FromUser, qint32 ToUser)
{
    const SessionContext::Call call(m_session.m_context);
    if (const Status s = connected(); !s.ok())
        return s;
    auto table = hostTable(ERType);
    if (!table.ok())
        return table.error();
    // The host table and its key come from the fixed list of host types; the values are bound.
    QString text = QStringLiteral("UPDATE TEMPCDSTATUS SET F_HOSTUID = ? WHERE F_HOSTUID = ? AND F_HOSTRECID IN ( SELECT ")
                   + table.value().idColumn + QStringLiteral(" FROM ") + table.value().table;
    QList<Variant> values{Variant::fromLong(ToUser), Variant::fromLong(FromUser)};
    if (!HostRecordID.isEmpty()) {
        text += QStringLiteral(" WHERE ") + table.value().idColumn + QStringLiteral(" = ?");
        values << Variant::fromString(HostRecordID);
    }
    text += QStringLiteral(" )");
    return m_session.m_context.run(text, values);
}

Status DocBundleCoordinator::checkDeletion(qint32 erType, const QString& hostId)
{
    auto row = ensureStatus(erType, hostId);
    if (!row.ok())
        return row.error();
    if (!row.value())
        return {};
    const StatusRow& status = *row.value();
    if (isOwnedDocument(erType) && status.hostUid != m_session.uid())
        return makeError(errors::NotTheHost);
    if (status.locked)
        return makeError(errors::HostLocked);
    if (status.hostCount + status.coCount > 0)
        return makeError(errors::DocumentInUse);
    return {};
}

Status DocBundleCoordinator::forget(const QString& hostId)
{
    for (const char* table : {"TEMPCDOPENING", "TEMPCDSTATUS"}) {
        if (const Status s = m_session.m_context.run(QStringLiteral("DELETE FROM ") + QLatin1String(table)
                                                         + QStringLiteral(" WHERE F_HOSTRECID = ?1"),
                                                     {Variant::fromString(hostId)});
            !s.ok())
            return s;
    }
    return {};
}

// ---- the session's life

void DocBundleCoordinator::transactionEnded(bool committed)
{
    if (!m_beforeTransaction)
        return;
    if (!committed) {
        m_opened = m_beforeTransaction->opened;
        m_host = m_beforeTransaction->host;
        m_countedAsHost = m_beforeTransaction->countedAsHost;
    }
    m_beforeTransaction.reset();
}

void DocBundleCoordinator::sessionEnding()
{
    m_beforeTransaction.reset();
    if (m_opened && m_session.m_context.hasConnection() && !m_session.m_context.inTransaction()) {
        // A failure here cannot be reported to anybody; the next start of the server clears the row.
        (void)release();
    }
    m_opened = false;
    m_host.clear();
}

// ---- private steps

Status DocBundleCoordinator::connected()
{
    // Inside a call of the session the connection is lent already.
    if (m_session.m_context.hasConnection())
        return {};
    if (!m_session.Logined())
        return notLoggedInError();
    return m_session.m_context.keepConnected();
}

Result<DocBundleCoordinator::HostTable> DocBundleCoordinator::hostTable(qint32 erType) const
{
    const QString name = tableOf(erType);
    if (name.isEmpty())
        return makeError(errors::NoCombinedDocumentType);
    auto entry = m_session.m_context.observator().TableInfo(name);
    if (!entry.ok())
        return entry.error();
    return HostTable{entry.value()->TBLNAME, entry.value()->RecIDField};
}

Result<std::optional<DocBundleCoordinator::StatusRow>> DocBundleCoordinator::readStatus(const QString& hostId)
{
    auto rows = m_session.m_context.connection().query(
        QStringLiteral("SELECT F_HOSTUID, F_LOCKED, F_HOEDITINGCOUNT, F_COEDITINGCOUNT FROM TEMPCDSTATUS "
                       "WHERE F_HOSTRECID = ?1"),
        {Variant::fromString(hostId)});
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    if (found.recordCount() == 0)
        return std::optional<StatusRow>();
    StatusRow row;
    row.hostUid = found.value(0, 0).toLong().valueOr(0);
    row.locked = found.value(0, 1).toLong().valueOr(0) != 0;
    row.hostCount = found.value(0, 2).toLong().valueOr(0);
    row.coCount = found.value(0, 3).toLong().valueOr(0);
    return std::optional<StatusRow>(row);
}

Result<bool> DocBundleCoordinator::createStatus(qint32 erType, const QString& hostId)
{
    auto table = hostTable(erType);
    if (!table.ok())
        return table.error();
    const QString& name = table.value().table;
    const QString& id = table.value().idColumn;
    // A template without a creator has no host: nobody may change its tree.
    const QString source = isOwnedDocument(erType)
        ? QStringLiteral("SELECT M.") + id + QStringLiteral(" AS F_HOSTRECID, M.F_NODEID, ACL.F_UID AS F_HOSTUID, "
                                                           "M.F_LOCKED FROM ")
            + name + QStringLiteral(" AS M INNER JOIN TBLACL AS ACL ON M.") + id
            + QStringLiteral(" = ACL.F_RECID AND ACL.F_ISPRIMARY = 1 WHERE M.") + id + QStringLiteral(" = ?1")
        : QStringLiteral("SELECT ") + id + QStringLiteral(" AS F_HOSTRECID, F_NODEID, COALESCE(F_CREATORID, 0) AS "
                                                         "F_HOSTUID, 0 AS F_LOCKED FROM ")
            + name + QStringLiteral(" WHERE ") + id + QStringLiteral(" = ?1");
    auto rows = m_session.m_context.connection().query(source, {Variant::fromString(hostId)});
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    if (rows.value().value(0, 1).isNull())
        return false;
    auto inserted = m_session.m_context.connection().execute(
        QStringLiteral("INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_NODEID, F_HOSTUID, F_LOCKED) ") + source
            + QStringLiteral(" ON CONFLICT (F_HOSTRECID) DO NOTHING"),
        {Variant::fromString(hostId)});
    if (!inserted.ok())
        return inserted.error();
    return true;
}

Result<std::optional<DocBundleCoordinator::StatusRow>> DocBundleCoordinator::ensureStatus(qint32 erType,
                                                                                          const QString& hostId)
{
    // The type is checked even when a row exists: a row answers only for a document type.
    if (!isDocumentType(erType))
        return makeError(errors::NoCombinedDocumentType);
    db::Database& connection = m_session.m_context.connection();
    const QList<Variant> key{Variant::fromString(hostId)};
    const QString filter = QStringLiteral("F_HOSTRECID = ?1");
    if (const Status s = coordination::lockRows(connection, QStringLiteral("TEMPCDSTATUS"), filter, key,
                                                QStringLiteral("F_HOSTRECID"));
        !s.ok())
        return s.error();
    auto row = readStatus(hostId);
    if (!row.ok() || row.value())
        return row;
    auto created = createStatus(erType, hostId);
    if (!created.ok())
        return created.error();
    if (!created.value())
        return std::optional<StatusRow>();
    // Made now, by this session or by another one just before it: locked before it is read.
    if (const Status s = coordination::lockRows(connection, QStringLiteral("TEMPCDSTATUS"), filter, key,
                                                QStringLiteral("F_HOSTRECID"));
        !s.ok())
        return s.error();
    return readStatus(hostId);
}

Status DocBundleCoordinator::count(const QString& hostId, bool asHost, bool opening)
{
    const QString column = asHost ? QStringLiteral("F_HOEDITINGCOUNT") : QStringLiteral("F_COEDITINGCOUNT");
    const QList<Variant> total{Variant::fromString(hostId)};
    const QList<Variant> mine{Variant::fromLong(m_session.m_context.serverId()), Variant::fromString(hostId),
                              Variant::fromLong(asHost ? 1 : 0)};
    if (opening) {
        if (const Status s = m_session.m_context.run(QStringLiteral("UPDATE TEMPCDSTATUS SET ") + column
                                                         + QStringLiteral(" = ") + column
                                                         + QStringLiteral(" + 1 WHERE F_HOSTRECID = ?1"),
                                                     total);
            !s.ok())
            return s;
        return m_session.m_context.run(
            QStringLiteral("INSERT INTO TEMPCDOPENING (F_SERVERID, F_HOSTRECID, F_ASHOST, F_COUNT) VALUES (?1, ?2, ?3, 1) "
                           "ON CONFLICT (F_SERVERID, F_HOSTRECID, F_ASHOST) DO UPDATE SET F_COUNT = TEMPCDOPENING.F_COUNT + 1"),
            mine);
    }
    // A count never drops below 0.
    if (const Status s = m_session.m_context.run(QStringLiteral("UPDATE TEMPCDSTATUS SET ") + column
                                                     + QStringLiteral(" = CASE WHEN ") + column
                                                     + QStringLiteral(" > 0 THEN ") + column
                                                     + QStringLiteral(" - 1 ELSE 0 END WHERE F_HOSTRECID = ?1"),
                                                 total);
        !s.ok())
        return s;
    if (const Status s = m_session.m_context.run(
            QStringLiteral("UPDATE TEMPCDOPENING SET F_COUNT = F_COUNT - 1 "
                           "WHERE F_SERVERID = ?1 AND F_HOSTRECID = ?2 AND F_ASHOST = ?3 AND F_COUNT > 0"),
            mine);
        !s.ok())
        return s;
    return m_session.m_context.run(
        QStringLiteral("DELETE FROM TEMPCDOPENING WHERE F_SERVERID = ?1 AND F_HOSTRECID = ?2 AND F_ASHOST = ?3 "
                       "AND F_COUNT = 0"),
        mine);
}

Status DocBundleCoordinator::checkTreeChange()
{
    if (!m_opened)
        return makeError(errors::DocumentNotOpened);
    auto row = readStatus(m_host);
    if (!row.ok())
        return row.error();
    if (!row.value())
        return makeError(errors::DocumentNotOpened);
    const StatusRow& status = *row.value();
    if (status.hostUid != m_session.uid())
        return makeError(errors::NotTheHost);
    if (status.locked)
        return makeError(errors::HostLocked);
    if (status.hostCount + status.coCount >= 2)
        return makeError(errors::DocumentInUse);
    return {};
}

Status DocBundleCoordinator::open(qint32 erType, const QString& hostId)
{
    MethodTransaction transaction(m_session.m_context);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    auto row = ensureStatus(erType, hostId);
    if (!row.ok())
        return row.error();
    if (!row.value())
        return transaction.commit(); // no combined document: nothing to count
    const bool asHost = row.value()->hostUid == m_session.uid();
    if (const Status s = count(hostId, asHost, true); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_opened = true;
    m_host = hostId;
    m_countedAsHost = asHost;
    return {};
}

Status DocBundleCoordinator::release()
{
    // The opening is taken back from the count it went into, even when the record has changed hands
    // since; both statements run in one transaction (or the client's).
    MethodTransaction transaction(m_session.m_context);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (const Status s = count(m_host, m_countedAsHost, false); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_opened = false;
    m_host.clear();
    m_countedAsHost = false;
    return {};
}

void DocBundleCoordinator::noteChange()
{
    if (!m_beforeTransaction && inClientTransaction())
        m_beforeTransaction = OpenState{m_opened, m_host, m_countedAsHost};
}

bool DocBundleCoordinator::inClientTransaction() const
{
    return m_session.m_context.inTransaction() && !m_session.m_context.methodTransaction();
}

} // namespace qv::datahost
