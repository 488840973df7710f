// LongDataField's operations. Statements name only the stored-files table, its key and its data
// column (fixed here) or tables and keys from the dictionary; record ids are bound values.
#include "longdatafield.h"

#include "datacenter.h"
#include "datahosterrors.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "db/filedata.h"
#include "logenums.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qv::datahost {
namespace {

const QString kTable = QString::fromLatin1(LongDataField::kFileTable);
const QString kColumn = QString::fromLatin1(LongDataField::kFileColumn);

} // namespace

LongDataField::LongDataField(DataCenter& session)
    : m_session(session)
{
}

void LongDataField::reset()
{
    m_loading = false;
    m_saving = false;
    m_position = 0;
    m_data.clear();
}

qint32 LongDataField::answer(const std::function<Result<qint32>()>& work)
{
    const SessionContext::Call call(m_session.m_context);
    m_session.m_errInfo->CaptureError();
    Status ready = m_session.ready();
    if (ready.ok())
        ready = m_session.m_context.keepConnected();
    if (!ready.ok()) {
        m_session.m_errInfo->CaptureError(ready.error());
        return -1;
    }
    // The file's reads decide by the user's rights and read scope, as another server may have left them.
    if (const Status s = m_session.followChanges(); !s.ok()) {
        m_session.m_errInfo->CaptureError(s.error());
        return -1;
    }
    auto done = work();
    if (!done.ok()) {
        m_session.m_errInfo->CaptureError(done.error());
        return -1;
    }
    return done.value();
}

Status LongDataField::target(const QString& table, const QString& recordId, const QString& field)
{
    const QString upperTable = table.trimmed().toUpper();
    if (upperTable != kTable)
        return makeError(errors::InvalidReferenceTable);
    if (field.trimmed().toUpper() != kColumn)
        return makeError(errors::InvalidFieldName);
    auto entry = m_session.m_context.tableInfo(upperTable);
    if (!entry.ok())
        return entry.error();
    m_table = upperTable;
    m_keyColumn = entry.value()->RecIDField;
    m_recordId = recordId;
    m_field = kColumn;
    return {};
}

Status LongDataField::checkHosts(const QString& fileId, bool forChange)
{
    return m_session.m_rights.checkFiles({fileId}, forChange ? observa::opUpdate : observa::opSelect);
}

qint32 LongDataField::InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                  qint32 BlockSize)
{
    return answer([&]() -> Result<qint32> {
        // A refused start also ends the load in progress, so the client starts over cleanly.
        const bool wasLoading = m_loading;
        if (m_loading || m_saving) {
            m_loading = false;
            m_data.clear();
            return makeError(wasLoading ? errors::LoadingInProgress : errors::SavingInProgress);
        }
        if (const Status s = target(TableName, RecordID, FieldName); !s.ok())
            return s.error();
        if (BlockSize > kMaxLoadBlockSize)
            return makeError(errors::LoadBlockTooLarge);
        if (const Status s = checkHosts(m_recordId, false); !s.ok())
            return s.error();
        auto rows = m_session.m_context.connection().query(QStringLiteral("SELECT ") + m_field + QStringLiteral(" FROM ") + m_table
                                                      + QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral(" = ?1"),
                                                  {Variant::fromString(m_recordId)});
        if (!rows.ok())
            return rows.error();
        if (rows.value().recordCount() == 0)
            return makeError(errors::RecordNotFound);
        const Variant value = rows.value().value(0, 0);
        m_data = value.isNull() || value.isMissing() ? QByteArray() : value.binary();
        m_blockSize = BlockSize > 0 ? BlockSize : kBlockSize;
        m_position = 0;
        m_loading = !m_data.isEmpty();
        if (!m_loading)
            m_data.clear();
        return qint32(m_data.size());
    });
}

qint32 LongDataField::Load(Variant& Buffer)
{
    return answer([&]() -> Result<qint32> {
        if (!m_loading)
            return makeError(errors::LoadingNotInitialized);
        const qint32 size = qint32(m_data.size());
        const qint32 n = std::min(m_blockSize, size - m_position);
        Buffer = Variant::fromBinary(m_data.mid(m_position, n));
        m_position += n;
        if (m_position >= size) {
            m_loading = false;
            m_data.clear();
        }
        return n;
    });
}

qint32 LongDataField::AbortLoading()
{
    m_session.m_errInfo->CaptureError();
    if (m_loading) {
        m_loading = false;
        m_data.clear();
    }
    return 0;
}

qint32 LongDataField::InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName)
{
    return answer([&]() -> Result<qint32> {
        const bool wasLoading = m_loading;
        if (m_loading || m_saving) {
            // A refused start ends the save in progress (its staged bytes are dropped).
            m_saving = false;
            if (!wasLoading)
                m_data.clear();
            return makeError(wasLoading ? errors::LoadingInProgress : errors::SavingInProgress);
        }
        if (const Status s = target(TableName, RecordID, FieldName); !s.ok())
            return s.error();
        auto exists = m_session.m_context.connection().queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + m_table
                                                             + QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral(" = ?1"),
                                                         {Variant::fromString(m_recordId)});
        if (!exists.ok())
            return exists.error();
        if (exists.value().toLong().valueOr(0) == 0)
            return makeError(errors::RecordNotFound);
        if (const Status s = checkHosts(m_recordId, true); !s.ok())
            return s.error();
        m_data.clear();
        m_position = 0;
        m_saving = true;
        return 0;
    });
}

qint32 LongDataField::Save(const Variant& Buffer, qint32 BytesToWrite)
{
    return answer([&]() -> Result<qint32> {
        if (!m_saving)
            return makeError(errors::SavingNotInitialized);
        const QByteArray bytes = Buffer.binary();
        // The count must describe the block: a count the buffer does not hold would leave the
        // position and the stored bytes out of step.
        if (BytesToWrite < 0 || BytesToWrite > kBlockSize || BytesToWrite > bytes.size()
            || qint64(m_position) + BytesToWrite > std::numeric_limits<qint32>::max()) {
            m_saving = false;
            m_data.clear();
            return makeError(errors::BadBlock);
        }
        m_data.append(bytes.left(BytesToWrite));
        m_position += BytesToWrite;
        return m_position;
    });
}

qint32 LongDataField::SubmitSaving()
{
    return m_session.write([&]() -> Status {
        if (!m_saving)
            return {}; // nothing staged: nothing changes
        // Whatever happens now, this save is over; a failure leaves the stored value as it was.
        m_saving = false;
        const QByteArray data = std::exchange(m_data, QByteArray());
        // The rights may have changed while the blocks came in.
        if (const Status s = checkHosts(m_recordId, true); !s.ok())
            return s;
        MethodTransaction transaction(m_session.m_context);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto changed = m_session.m_context.connection().execute(
            QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + m_field + QStringLiteral(" = ?1, F_FSIZE = ?2 WHERE ")
                + m_keyColumn + QStringLiteral(" = ?3"),
            {Variant::fromBinary(data), Variant::fromLong(qint32(data.size())), Variant::fromString(m_recordId)});
        if (!changed.ok())
            return changed.error();
        if (changed.value() == 0)
            return makeError(errors::RecordNotFound);
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        // One record per save, with the bytes that were stored, so that a replay of the log stores
        // the same file and not an empty one.
        m_session.m_context.logSubCall(observa::dsiLongDataField, observa::ldSubmitSaving,
                                       {m_table, m_recordId, m_field, QString::fromLatin1(data.toBase64())});
        return {};
    });
}

qint32 LongDataField::AbortSaving()
{
    m_session.m_errInfo->CaptureError();
    if (m_saving) {
        m_saving = false;
        m_data.clear();
    }
    return 0;
}

qint32 LongDataField::Duplicate(const QString& TableName, const QString& FieldName, const QString& SrcRecordID,
                                const QString& DestRecordID)
{
    return m_session.write([&]() -> Status {
        if (TableName.trimmed().toUpper() != kTable)
            return makeError(errors::InvalidReferenceTable);
        if (FieldName.trimmed().toUpper() != kColumn)
            return makeError(errors::InvalidFieldName);
        if (const Status s = checkHosts(SrcRecordID, false); !s.ok())
            return s;
        if (const Status s = checkHosts(DestRecordID, true); !s.ok())
            return s;
        MethodTransaction transaction(m_session.m_context);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        if (const Status s = db::FileData::duplicate(m_session.m_context.connection(), SrcRecordID, DestRecordID); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        m_session.m_context.logSubCall(observa::dsiLongDataField, observa::ldDuplicate,
                             {TableName, FieldName, SrcRecordID, DestRecordID});
        return {};
    });
}

} // namespace qv::datahost
