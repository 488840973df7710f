// Sharing and ownership keep the access list (TBLACL) of one record, its F_SHARED flag, the members'
// forecast rows of an opportunity and the host of its combined document. They judge membership of
// the access list only; an administrator hands over another user's records through the
// administration interface instead. Ids are bound; table and key names come from the dictionary.
// Each change locks the record's row before it reads the access list, so two changes of one
// record's members, of one server or several on one database, are decided one after the other.
#include "sharingservice.h"

#include "coordination.h"
#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "framequery.h"
#include "sessioncontext.h"

#include "db/connection.h"
#include "logenums.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kOpportunity = QStringLiteral("TBLOPPORTUNITY");

} // namespace

Result<AccessEntry> SharingService::accessEntry(const QString& recordId, qint32 uid)
{
    auto rows = m_session.rows(QStringLiteral("SELECT F_ISPRIMARY, F_SELECT, F_NEW, F_UPDATE, F_DELETE, F_AUDIT "
                                              "FROM TBLACL WHERE F_RECID = ?1 AND F_UID = ?2 LIMIT 1"),
                               {Variant::fromString(recordId), Variant::fromLong(uid)});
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

Status SharingService::lockRecord(const observa::TTableInfo& entry, const QString& recordId)
{
    return coordination::lockRows(m_session.connection(), entry.TBLNAME, entry.RecIDField + QStringLiteral(" = ?1"),
                                  {Variant::fromString(recordId)}, entry.RecIDField);
}

Status SharingService::addMember(const observa::TTableInfo& entry, const QString& recordId, qint32 uid)
{
    const Variant id = Variant::fromString(recordId);
    // Owner flag and rights take the table's defaults: a granted member never owns the record.
    if (const Status s = m_session.run(QStringLiteral("INSERT INTO TBLACL ( F_RECID, F_UID ) VALUES ( ?, ? )"),
                                       {id, Variant::fromLong(uid)});
        !s.ok())
        return s;
    return m_session.run(QStringLiteral("UPDATE ") + entry.TBLNAME + QStringLiteral(" SET F_SHARED = 1 WHERE ")
                             + entry.RecIDField + QStringLiteral(" = ? AND F_SHARED = 0"),
                         {id});
}

Result<AccessEntry> SharingService::otherMemberEntry(const QString& recordId, qint32 uid)
{
    auto mine = accessEntry(recordId, m_session.uid());
    if (!mine.ok())
        return mine.error();
    if (!mine.value().Found)
        return makeError(errors::NotSharedByYou);
    return accessEntry(recordId, uid);
}

Result<std::shared_ptr<const observa::TTableInfo>> SharingService::sharingEntry(const QString& table)
{
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    // The record is found by the table's one key column.
    if (found.value()->RecIDField.isEmpty())
        return makeError(errors::CompositeKey);
    return found;
}

Status SharingService::changeMember(const QString& TableName, const QString& recordId, qint32 uid, qint32 method,
                                    const std::function<Status(const QString& table, const observa::TTableInfo& entry,
                                                               const AccessEntry& theirs)>& change)
{
    const QString table = TableName.trimmed().toUpper();
    auto found = sharingEntry(table);
    if (!found.ok())
        return found.error();
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (const Status s = lockRecord(*found.value(), recordId); !s.ok())
        return s;
    auto theirs = otherMemberEntry(recordId, uid);
    if (!theirs.ok())
        return theirs.error();
    if (const Status s = change(table, *found.value(), theirs.value()); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_session.logCall(method, {table, recordId, QString::number(uid)});
    return {};
}

Status SharingService::grant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    return changeMember(
        TableName, RecordID, ToUser, observa::dcShareGrant,
        [&](const QString& table, const observa::TTableInfo& entry, const AccessEntry& theirs) -> Status {
            if (theirs.Found)
                return makeError(errors::AlreadySharedByUser);
            // An access row for a record the table does not hold would be a grant of nothing.
            if (const Status s = m_session.requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
                return s;

            // Two grants of one member at once: the later one finds the member's row there.
            if (const Status s = addMember(entry, RecordID, ToUser); !s.ok())
                return isDuplicateKey(s.error()) ? Status(makeError(errors::AlreadySharedByUser)) : s;
            if (table == kOpportunity) {
                // The new member forecasts in the granting member's currency; no row of the granting
                // member, no row of the new one.
                const Variant id = Variant::fromString(RecordID);
                if (const Status s = m_session.run(
                        QStringLiteral("INSERT INTO TBLOPPFORECAST ( F_OPPID, F_UID, F_OFCCURRIDX, F_OFCEXRATE ) "
                                       "SELECT ?, ?, F_OFCCURRIDX, F_OFCEXRATE FROM TBLOPPFORECAST WHERE F_OPPID = ? "
                                       "AND F_UID = ?"),
                        {id, Variant::fromLong(ToUser), id, Variant::fromLong(m_session.uid())});
                    !s.ok())
                    return s;
            }
            return {};
        });
}

Status SharingService::revoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    return changeMember(
        TableName, RecordID, FromUser, observa::dcShareRevoke,
        [&](const QString& table, const observa::TTableInfo& entry, const AccessEntry& theirs) -> Status {
            if (theirs.IsPrimary)
                return makeError(errors::OwnerNotRevocable);
            // A user who is no member is already off the record: nothing to write, and still a success.
            if (!theirs.Found)
                return {};
            if (const Status s = m_session.requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
                return s;
            const Variant id = Variant::fromString(RecordID);
            const Variant member = Variant::fromLong(FromUser);
            if (const Status s =
                    m_session.run(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID = ? AND F_UID = ?"), {id, member});
                !s.ok())
                return s;
            auto left = m_session.connection().queryValue(
                QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = ?1"), {id});
            if (!left.ok())
                return left.error();
            const bool shared = left.value().toLong().valueOr(0) > 1;
            if (const Status s =
                    m_session.run(QStringLiteral("UPDATE ") + entry.TBLNAME + QStringLiteral(" SET F_SHARED = ? WHERE ")
                                      + entry.RecIDField + QStringLiteral(" = ?"),
                                  {Variant::fromLong(shared ? 1 : 0), id});
                !s.ok())
                return s;
            if (table == kOpportunity)
                return m_session.run(QStringLiteral("DELETE FROM TBLOPPFORECAST WHERE F_OPPID = ? AND F_UID = ?"),
                                     {id, member});
            return {};
        });
}

Status SharingService::transfer(const QString& TableName, const QString& RecordID, qint32 FromUser, qint32 ToUser)
{
    const QString table = TableName.trimmed().toUpper();
    auto found = sharingEntry(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    // Only the owner hands a record on, and only in its own name.
    if (FromUser != m_session.uid())
        return makeError(errors::NotTheHost);
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (const Status s = lockRecord(entry, RecordID); !s.ok())
        return s;
    auto from = accessEntry(RecordID, FromUser);
    if (!from.ok())
        return from.error();
    if (!from.value().Found)
        return makeError(errors::TransferMemberMissing);
    if (!from.value().IsPrimary)
        return makeError(errors::NotTheHost);
    auto to = accessEntry(RecordID, ToUser);
    if (!to.ok())
        return to.error();
    if (!to.value().Found)
        return makeError(errors::TransferMemberMissing);
    if (const Status s = m_session.requireRow(entry.TBLNAME, entry.RecIDField, RecordID); !s.ok())
        return s;

    // The owner's row goes first: a record never has two owners, not even for a statement.
    for (const auto& [user, primary] : {std::pair{FromUser, 0}, std::pair{ToUser, 1}}) {
        auto changed = m_session.changed(QStringLiteral("UPDATE TBLACL SET F_ISPRIMARY = ? WHERE F_RECID = ? AND F_UID = ?"),
                                         {Variant::fromLong(primary), Variant::fromString(RecordID), Variant::fromLong(user)});
        if (!changed.ok())
            return changed.error();
        if (changed.value() != 1)
            return makeError(errors::TransferMemberMissing);
    }
    if (entry.ATTCDNODE) {
        // The new owner hosts the record's combined document; a document left with the former
        // owner would keep the new one from changing it, so a failure here fails the transfer.
        if (const Status s = m_session.docBundle().ChangeHost(entry.EntityID, RecordID, FromUser, ToUser); !s.ok())
            return s;
    }
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_session.logCall(observa::dcOwnershipTransfer,
                      {table, RecordID, QString::number(FromUser), QString::number(ToUser)});
    return {};
}

} // namespace qv::datahost
