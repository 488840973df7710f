// The title set is the first of TBLSYSINFO; an installation without one is an error, not a row
// without a title set.
#include "accountinfo.h"

#include "proxy/datacenter.h"
#include "recordwrite.h"

namespace qv::accountinfo {

namespace {

// Used when a call failed but the server object holds no error, so the caller still gets one that
// counts as an error.
constexpr quint32 kNoServerReason = err::ComponentBase + 0x200u;

// Reads the error the server object holds at this moment, so call it straight after the failed
// call and before another one on the same server.
ErrorInfo lastError(proxy::DataCenter& server, const QString& call, const QString& source)
{
    ErrorInfo error = server.ErrInfo().error();
    if (!error.isError())
        error = ErrorInfo::make(kNoServerReason, QStringLiteral("%1 failed.").arg(call), source);
    return error;
}

} // namespace

Status InsertAccountInfo(proxy::DataCenter& server, const QString& AccountID, const QString& errorSource)
{
    Recordset facts;
    // The order by F_SYSINFOID decides which title set row 0 holds; without it the database could
    // return the rows in another order.
    if (server.OpenRecordsetByString(facts, QStringLiteral("SELECT F_AITID FROM TBLSYSINFO ORDER BY F_SYSINFOID")) < 0)
        return lastError(server, QStringLiteral("OpenRecordsetByString"), errorSource);
    if (facts.recordCount() < 1)
        return ErrorInfo::make(err::NoCurrentRecord, QStringLiteral("The installation has no account-information title set."),
                               errorSource);
    const int col = facts.fieldIndex(QStringLiteral("F_AITID"));
    // An absent column and a Null cell both end as an empty titleSet, which is written as Null
    // further down instead of stopping the insert.
    const Variant titleValue = col < 0 ? Variant() : facts.value(0, col);
    const QString titleSet = titleValue.isMissing() ? QString() : titleValue.displayText();
    const Result<QString> id = server.NewGUID();
    if (!id.ok())
        return id.error();
    // A successful answer can still carry an empty id; it is refused here because the id becomes
    // the new row's key.
    if (id.value().isEmpty())
        return lastError(server, QStringLiteral("NewGUID"), errorSource);
    recordwrite::RecordRow row;
    if (titleSet.isEmpty())
        row.null(QStringLiteral("F_AITID"));
    else
        row.text(QStringLiteral("F_AITID"), titleSet);
    row.text(QStringLiteral("F_ACCID"), AccountID);
    if (recordwrite::insertRecord(server, {QStringLiteral("TBLACCINFO"), QStringLiteral("F_AIID")}, id.value(), row) < 0)
        return lastError(server, QStringLiteral("Insert"), errorSource);
    return {};
}

// Only a failed query comes back as an error; no row, no such column, a missing cell or one that
// does not convert to a whole number gives 0.
Result<qint32> OwnCurrencyIndex(proxy::DataCenter& server, const QString& errorSource)
{
    Recordset own;
    if (server.OpenRecordsetByString(own, QStringLiteral("SELECT F_ACCCURRIDX FROM VW_ACCOUNT_SELF")) < 0)
        return lastError(server, QStringLiteral("OpenRecordsetByString"), errorSource);
    const int col = own.fieldIndex(QStringLiteral("F_ACCCURRIDX"));
    const Variant cell = own.recordCount() < 1 || col < 0 ? Variant() : own.value(0, col);
    if (cell.isMissing())
        return 0;
    const Result<qint32> index = cell.toLong();
    return index.ok() ? index.value() : 0;
}

} // namespace qv::accountinfo
