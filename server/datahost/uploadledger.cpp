// The ledger's statements bind every value; the log id and the ordinal are checked first so that
// a client cannot fill the table with texts of any size.
#include "uploadledger.h"

#include "sessioncontext.h"

#include "db/dberrors.h"
#include "variant.h"

namespace qv::datahost {

// Shared by uploaded() and mark(), so that both accept the same ids. The size counts UTF-16 units
// without trimming: a lone blank passes, 80 units pass and 81 are refused.
Status UploadLedger::checkLogId(const QString& logId)
{
    if (logId.isEmpty() || logId.size() > kMaxLogIdLength)
        return db::layerError(db::err::BadArgument,
                              QStringLiteral("An operation log id must have 1 to %1 characters.").arg(kMaxLogIdLength));
    return {};
}

Result<Recordset> UploadLedger::uploaded(const QString& logId)
{
    if (const Status s = checkLogId(logId); !s.ok())
        return s.error();
    return m_session.rows(QStringLiteral("SELECT F_ORDINAL FROM SYSTBLLOGUPLOAD WHERE F_LOGID = ? ORDER BY F_ORDINAL"),
                          {Variant::fromString(logId)});
}

Status UploadLedger::mark(const QString& logId, qint32 ordinal)
{
    // Both arguments are checked before the transaction begins, so a refused call never reaches
    // the database.
    if (const Status s = checkLogId(logId); !s.ok())
        return s;
    if (ordinal < 1)
        return db::layerError(db::err::BadArgument, QStringLiteral("An operation log record's place starts at 1."));
    // Opened before the lookup so that the check for an earlier mark and the insert belong to one
    // transaction. The returns between here and commit() leave without committing.
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    // One key serves the lookup and the insert, so the record that is checked is the record that
    // is written.
    const QList<Variant> key{Variant::fromString(logId), Variant::fromLong(ordinal)};
    auto marked = m_session.exists(QStringLiteral("SELECT 1 FROM SYSTBLLOGUPLOAD WHERE F_LOGID = ? AND F_ORDINAL = ?"), key);
    if (!marked.ok())
        return marked.error();
    if (marked.value())
        return db::layerError(db::err::BadArgument, QStringLiteral("Record %1 of the operation log %2 has been uploaded before.")
                                                        .arg(ordinal)
                                                        .arg(logId));
    // The user comes from the session and the time from the database, so a client supplies
    // neither.
    if (const Status s = m_session.run(QStringLiteral("INSERT INTO SYSTBLLOGUPLOAD ( F_LOGID, F_ORDINAL, F_UID, F_UPLOADTIME ) "
                                                      "VALUES ( ?, ?, ?, qv_getdate() )"),
                                       {key.at(0), key.at(1), Variant::fromLong(m_session.uid())});
        !s.ok())
        return s;
    return transaction.commit();
}

} // namespace qv::datahost
