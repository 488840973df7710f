// Sharing and ownership of DataCenter: ShareGrant, ShareRevoke and OwnershipTransfer keep the access
// list (TBLACL) of one record, its F_SHARED flag, the members' forecast rows of an opportunity and
// the host of its combined document. They judge membership of the access list only; an
// administrator hands over another user's records through the administration interface instead.
//
// The membership checks run inside the method transaction, which holds the database's write lock
// from its first statement: two sessions granting the same user at once are served one after the
// other, and the second finds the first one's row (the key on F_RECID and F_UID would refuse a
// second row anyway). Each write is checked for the rows it was meant to change, so a call never
// answers 0 for something it did not do. Record ids are quoted literals, user ids integers, and
// table and key names come from the dictionary.
#include "datacenter.h"

#include "accessentry.h"
#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "framequery.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "logenums.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOpportunity = QStringLiteral("TBLOPPORTUNITY");

QString userText(qint32 uid)
{
    return QString::number(uid);
}

} // namespace

Result<AccessEntry> DataCenter::ReadAccessEntry(const QString& RecordID, qint32 UID)
{
    auto rows = m_connection->query(QStringLiteral("SELECT F_ISPRIMARY, F_SELECT, F_NEW, F_UPDATE, F_DELETE, F_AUDIT "
                                                   "FROM TBLACL WHERE F_RECID = ?1 AND F_UID = ?2 LIMIT 1"),
                                    {Variant::fromString(RecordID), Variant::fromLong(UID)});
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    AccessEntry entry;
    if (found.recordCount() == 0)
        return entry;
    const auto flag = [&found](int column) { return found.value(0, column).toBoolean().valueOr(false); };
    entry.Found = true;
    entry.IsPrimary = flag(0);
    entry.CanSelect = flag(1);
    entry.CanNew = flag(2);
    entry.CanUpdate = flag(3);
    entry.CanDelete = flag(4);
    entry.CanAudit = flag(5);
    return entry;
}

Status DataCenter::AddShareMember(const QString& TableName, const QString& KeyColumn, const QString& RecordID,
                                  qint32 UID)
{
    const QString id = FrameQuery::quoted(RecordID);
    // Owner flag and rights take the table's defaults: a granted member never owns the record.
    if (const Status s = execute(QStringLiteral("INSERT TBLACL(F_RECID, F_UID)") + kCrLf + QStringLiteral("VALUES( ")
                                 + id + QStringLiteral(", ") + userText(UID) + QStringLiteral(" )"));
        !s.ok())
        return s;
    return execute(QStringLiteral("UPDATE ") + TableName + kCrLf + QStringLiteral("WITH( ROWLOCK )") + kCrLf
                   + QStringLiteral("SET F_SHARED = 1") + kCrLf + QStringLiteral("WHERE ") + KeyColumn
                   + QStringLiteral(" = ") + id + QStringLiteral(" AND F_SHARED = 0"));
}

Result<AccessEntry> DataCenter::otherMemberEntry(const QString& RecordID, qint32 UID)
{
    auto mine = ReadAccessEntry(RecordID, uid());
    if (!mine.ok())
        return mine.error();
    if (!mine.value().Found)
        return makeError(errors::NotSharedByYou);
    return ReadAccessEntry(RecordID, UID);
}

Result<std::shared_ptr<const observa::TTableInfo>> DataCenter::sharingEntry(const QString& table)
{
    auto found = tableInfo(table);
    if (!found.ok())
        return found.error();
    // The record is found by the table's one key column.
    if (found.value()->RecIDField.isEmpty())
        return makeError(errors::CompositeKey);
    return found;
}

qint32 DataCenter::ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        auto found = sharingEntry(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto theirs = otherMemberEntry(RecordID, ToUser);
        if (!theirs.ok())
            return theirs.error();
        if (theirs.value().Found)
            return makeError(errors::AlreadySharedByUser);
        // An access row for a record the table does not hold would be a grant of nothing.
        if (const Status s = requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
            return s;

        if (const Status s = AddShareMember(entry.TBLNAME, entry.RecIDField, RecordID, ToUser); !s.ok())
            return s;
        if (table == kOpportunity) {
            // The new member forecasts in the granting member's currency; no row of the granting
            // member, no row of the new one.
            const QString id = FrameQuery::quoted(RecordID);
            if (const Status s = execute(QStringLiteral("INSERT TBLOPPFORECAST(F_OPPID, F_UID, F_OFCCURRIDX, F_OFCEXRATE)")
                                         + kCrLf + QStringLiteral("SELECT ") + id + QStringLiteral(", ")
                                         + userText(ToUser) + QStringLiteral(", F_OFCCURRIDX, F_OFCEXRATE") + kCrLf
                                         + QStringLiteral("FROM TBLOPPFORECAST") + kCrLf + QStringLiteral("WHERE F_OPPID = ")
                                         + id + QStringLiteral(" AND F_UID = ") + userText(uid()));
                !s.ok())
                return s;
        }
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcShareGrant, {table, RecordID, userText(ToUser)});
        return {};
    });
}

qint32 DataCenter::ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        auto found = sharingEntry(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto theirs = otherMemberEntry(RecordID, FromUser);
        if (!theirs.ok())
            return theirs.error();
        if (theirs.value().IsPrimary)
            return makeError(errors::OwnerNotRevocable);

        // A user who is no member is already off the record: nothing to write, and still a success.
        if (theirs.value().Found) {
            if (const Status s = requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
                return s;
            const QString id = FrameQuery::quoted(RecordID);
            if (const Status s = execute(QStringLiteral("DELETE TBLACL") + kCrLf + QStringLiteral("WHERE F_RECID = ") + id
                                         + QStringLiteral(" AND F_UID = ") + userText(FromUser));
                !s.ok())
                return s;
            auto left = m_connection->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = ?1"),
                                                 {Variant::fromString(RecordID)});
            if (!left.ok())
                return left.error();
            const bool shared = left.value().toLong().valueOr(0) > 1;
            if (const Status s = execute(QStringLiteral("UPDATE ") + entry.TBLNAME + kCrLf
                                         + QStringLiteral("WITH( ROWLOCK )") + kCrLf + QStringLiteral("SET F_SHARED = ")
                                         + (shared ? QStringLiteral("1") : QStringLiteral("0")) + kCrLf
                                         + QStringLiteral("WHERE ") + entry.RecIDField + QStringLiteral(" = ") + id);
                !s.ok())
                return s;
            if (table == kOpportunity) {
                if (const Status s = execute(QStringLiteral("DELETE TBLOPPFORECAST") + kCrLf
                                             + QStringLiteral("WHERE F_OPPID = ") + id + QStringLiteral(" AND F_UID = ")
                                             + userText(FromUser));
                    !s.ok())
                    return s;
            }
        }
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcShareRevoke, {table, RecordID, userText(FromUser)});
        return {};
    });
}

qint32 DataCenter::OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                     qint32 ToUser)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        auto found = sharingEntry(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        // Only the owner hands a record on, and only in its own name.
        if (FromUser != uid())
            return makeError(errors::NotTheHost);
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto from = ReadAccessEntry(RecordID, FromUser);
        if (!from.ok())
            return from.error();
        if (!from.value().Found)
            return makeError(errors::TransferMemberMissing);
        if (!from.value().IsPrimary)
            return makeError(errors::NotTheHost);
        auto to = ReadAccessEntry(RecordID, ToUser);
        if (!to.ok())
            return to.error();
        if (!to.value().Found)
            return makeError(errors::TransferMemberMissing);
        if (const Status s = requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
            return s;

        // The owner's row goes first: a record never has two owners, not even for a statement.
        const QString id = FrameQuery::quoted(RecordID);
        for (const auto& [user, primary] : {std::pair{FromUser, 0}, std::pair{ToUser, 1}}) {
            auto changed = db::DialectStatements::execute(
                *m_connection, QStringLiteral("UPDATE TBLACL") + kCrLf + QStringLiteral("WITH( ROWLOCK )") + kCrLf
                                   + QStringLiteral("SET F_ISPRIMARY = ") + QString::number(primary) + kCrLf
                                   + QStringLiteral("WHERE F_RECID = ") + id + QStringLiteral(" AND F_UID = ")
                                   + userText(user));
            if (!changed.ok())
                return changed.error();
            if (changed.value() != 1)
                return makeError(errors::TransferMemberMissing);
        }
        if (entry.ATTCDNODE) {
            // The new owner hosts the record's combined document; a document left with the former
            // owner would keep the new one from changing it, so a failure here fails the transfer.
            if (const Status s = DocBundle().ChangeHost(entry.EntityID, entry.RecIDField + QStringLiteral(" = ") + id,
                                                        FromUser, ToUser);
                !s.ok())
                return s;
        }
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcOwnershipTransfer, {table, RecordID, userText(FromUser), userText(ToUser)});
        return {};
    });
}

} // namespace qv::datahost
