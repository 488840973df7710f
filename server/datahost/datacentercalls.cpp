// The session's calls, each handed to the service of its concern inside the common frame: the
// frame captures the error and, for a write, rolls back what the write left.
#include "datacenter.h"

#include "datahosterrors.h"

#include "datevalue.h"

#include <QDateTime>

namespace qv::datahost {

// ---- messages

qint32 DataCenter::SendNotification(const QString& RecipientLoginName, const QString& Text)
{
    // Once a write of the client's transaction failed, the transaction announces nothing either.
    return read([&]() -> Status {
        // The check sits inside the frame, so the refusal reaches the client as this call's error
        // in the same way as a failure of send. It must come before send, since nothing here could
        // take back a notice already handed over.
        if (m_context.aborted())
            return makeError(errors::TransactionAborted);
        return m_notifications.send(RecipientLoginName, Text);
    });
}

qint32 DataCenter::ReceiveNotifications(const std::shared_ptr<rpc::NoticeChannel>& channel)
{
    return read([&] { return m_notifications.receive(channel); });
}

// ---- reads

qint32 DataCenter::OpenRecordset(Recordset& vRecordset, const QString& FrameName, const QString& MasterRecordID,
                                 const QString& Condition, const QString& GroupBy, const QString& OrderBy,
                                 db::RowParts* parts)
{
    // Zero is the answer of success, and anything else is treated as a failure. The clean-up below
    // runs after the frame has returned, so it cannot change the answer the caller gets.
    const qint32 answer = read(
        [&] { return m_reads.openRecordset(vRecordset, FrameName, MasterRecordID, Condition, GroupBy, OrderBy, parts); });
    // A read that failed leaves nothing to refresh.
    if (answer != 0)
        m_reads.forgetQuery();
    return answer;
}

qint32 DataCenter::Refresh(Recordset& vRecordset, db::RowParts* parts)
{
    // A failed refresh drops the query just as a failed open does, so the caller has to open again
    // before it can refresh.
    const qint32 answer = read([&] { return m_reads.refresh(vRecordset, parts); });
    if (answer != 0)
        m_reads.forgetQuery();
    return answer;
}

qint32 DataCenter::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString, db::RowParts* parts)
{
    const qint32 answer = read([&] { return m_reads.openByString(vRecordset, vQueryString, parts); });
    if (answer != 0)
        m_reads.forgetQuery();
    return answer;
}

qint32 DataCenter::GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                             const QString& FrameName, const QString& Condition, const QString& OrderBy)
{
    // Unlike the three calls above, a failure here is not followed by forgetQuery, so this method
    // does not itself drop the query that Refresh would repeat.
    return read([&] { return m_reads.report(GroupRS, DetailRS, ReportName, FrameName, Condition, OrderBy); });
}

qint32 DataCenter::GetStatistic(Recordset& StatisticRS, const QString& StatisticName, const QString& FrameName,
                                const QString& Condition)
{
    return read([&] { return m_reads.statistic(StatisticRS, StatisticName, FrameName, Condition); });
}

// The answer has three meanings: 1 for a referenced record, 0 for one that is not, and any other
// value is the error code of the frame. A caller must not take every nonzero answer for a yes.
qint32 DataCenter::RecordReferenced(const QString& TableName, const QString& RecordID)
{
    // The frame hands back only a status, so the finding leaves the lambda through this variable.
    // It is set on success alone and read only once the answer is known to be zero.
    bool referenced = false;
    const qint32 answer = read([&]() -> Status {
        auto found = m_reads.recordReferenced(TableName, RecordID);
        if (!found.ok())
            return found.error();
        referenced = found.value();
        return {};
    });
    if (answer != 0)
        return answer;
    return referenced ? 1 : 0;
}

Result<QString> DataCenter::NewGUID()
{
    // The method returns a Result instead of a code, so it does not go through read and opens its
    // Call itself. The copy helpers call it in the middle of a write, which has to keep working.
    const SessionContext::Call call(m_context);
    // Only a logged-in session has its connection checked first; without a login the step is
    // skipped and an id is still requested.
    if (Logined()) {
        if (const Status s = m_context.keepConnected(); !s.ok())
            return s.error();
    }
    return m_context.newId();
}

// This is the local clock of the machine the server runs on, not the database clock that GETDATE
// reads. A time that cannot be converted gives an empty Variant rather than an error.
Variant DataCenter::SysDateTime()
{
    auto now = dates::fromQDateTime(QDateTime::currentDateTime());
    return now.ok() ? Variant::fromDate(now.value()) : Variant();
}

// ---- writes

qint32 DataCenter::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                          const QString& GUID)
{
    // The lambda only passes on the status of the service. Undoing a partial write is left to the
    // frame, so no clean-up belongs in these one-line calls.
    return write([&] { return m_records.insert(TableName, FieldsList, ValuesList, GUID); });
}

qint32 DataCenter::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                          const QString& Condition)
{
    return write([&] { return m_records.update(TableName, SetList, FromSrc, Condition); });
}

qint32 DataCenter::Delete(const QString& TableName, const QString& Condition)
{
    return write([&] { return m_records.remove(TableName, Condition); });
}

qint32 DataCenter::DeleteEx(const QString& TableName, const QString& Condition)
{
    // This takes the same arguments as Delete and differs only in the service method it reaches,
    // so the choice lies in the call's name and not in a flag.
    return write([&] { return m_records.removeWithDependents(TableName, Condition); });
}

// ---- the ledger of uploaded log records

qint32 DataCenter::UploadedLogRecords(Recordset& vRecordset, const QString& LogID)
{
    return read([&]() -> Status {
        auto found = m_uploads.uploaded(LogID);
        if (!found.ok())
            return found.error();
        // The caller's recordset is replaced only after the error check, so a failed read leaves
        // its former contents in place.
        vRecordset = std::move(found).value();
        return {};
    });
}

qint32 DataCenter::MarkLogRecordUploaded(const QString& LogID, qint32 Ordinal)
{
    return write([&] { return m_uploads.mark(LogID, Ordinal); });
}

// ---- copies and upgrades

qint32 DataCenter::Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID)
{
    return write([&] { return m_copies.duplicate(ERType, SrcRecordID, NewRecordID); });
}

qint32 DataCenter::UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                            const QString& Property2, const QString& Property3)
{
    return write([&] { return m_copies.updateEx(ERType, Condition, Property1, Property2, Property3); });
}

qint32 DataCenter::Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID)
{
    return write([&] { return m_copies.upgrade(UpgradeType, SrcRecordID, NewRecordID); });
}

qint32 DataCenter::UpdateOpp(qint32 BasedOnEntity, const QString& RecordID)
{
    return write([&] { return m_copies.updateOpp(BasedOnEntity, RecordID); });
}

// ---- sharing

qint32 DataCenter::ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    return write([&] { return m_sharing.grant(TableName, RecordID, ToUser); });
}

qint32 DataCenter::ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    return write([&] { return m_sharing.revoke(TableName, RecordID, FromUser); });
}

qint32 DataCenter::OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                     qint32 ToUser)
{
    // A transfer is one write rather than a revoke followed by a grant, so a failure undoes the
    // whole change of hands.
    return write([&] { return m_sharing.transfer(TableName, RecordID, FromUser, ToUser); });
}

// ---- recycle bin

qint32 DataCenter::Abandon(const QString& TableName, const QString& Condition)
{
    // Table name and condition go on as received; checks on them belong to the service and not to
    // this layer.
    return write([&] { return m_recycle.abandon(TableName, Condition); });
}

qint32 DataCenter::Recover(const QString& TableName, const QString& Condition)
{
    return write([&] { return m_recycle.recover(TableName, Condition); });
}

qint32 DataCenter::Destroy(const QString& TableName, const QString& Condition)
{
    return write([&] { return m_recycle.destroy(TableName, Condition); });
}

// ---- audit

qint32 DataCenter::RequestAuditing(const QString& TableName, const QString& RecordID)
{
    return write([&] { return m_audit.requestAuditing(TableName, RecordID); });
}

qint32 DataCenter::Audit(const QString& TableName, const QString& RecordID, qint32 Opinion, const QString& Comment)
{
    // Opinion is passed on as a plain number, so an unknown value has to be dealt with by the
    // service.
    return write([&] { return m_audit.audit(TableName, RecordID, Opinion, Comment); });
}

} // namespace qv::datahost
