// Sharing and ownership transfer of the session facade: the three server operations with the
// client's report, and the two procedures the "Share" and "Transfer" commands of the account,
// contact and opportunity screens call. The server decides who may share and hand over; the client
// only reads whether the user already has access, so that a needless grant is never sent.
//
// A hand-over is one server transaction: whatever fails, the transaction is rolled back and the
// reason shown. The reason is taken before the rollback, because the rollback's own success clears
// the session's error.
#include "mdldatacenter.h"

#include "dataaccesstexts.h"
#include "sqlliteral.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "proxy/datacenter.h"

#include <optional>

namespace qv::client {

using sqlliteral::quoteText;
namespace {

// A refused server operation: the information window titled by the wrapper, "Error: " and the text.
qint16 reportRefusal(proxy::DataCenter& dc, const QString& wrapper)
{
    qint32 number = 0;
    QString description = DataAccessTexts::text(1) + dc.ErrInfo().Description();
    dialogs::ErrorReporter::instance().ShowErrMessage(wrapper, number, description);
    return -1;
}

qint16 answered(proxy::DataCenter& dc, qint32 result, const QString& wrapper)
{
    return result >= 0 ? qint16(0) : reportRefusal(dc, wrapper);
}

// Whether the user has an access-list row for the record (as owner or member); none when the read failed.
std::optional<bool> hasAccessRow(MdlDataCenter& facade, const QString& recordId, qint32 user)
{
    Recordset rs;
    const QString sql = QStringLiteral("SELECT F_ISPRIMARY FROM TBLACL WHERE F_RECID=") + quoteText(recordId)
        + QStringLiteral(" AND F_UID=") + QString::number(user);
    if (facade.DCenterOpenRecordsetByString(rs, sql) != 0)
        return std::nullopt;
    return rs.recordCount() > 0;
}

} // namespace

qint16 MdlDataCenter::ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    return answered(*m_dataCenter, m_dataCenter->ShareGrant(TableName, RecordID, ToUser),
                    QStringLiteral("ShareGrant"));
}

qint16 MdlDataCenter::OwnerTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                    qint32 ToUser)
{
    return answered(*m_dataCenter, m_dataCenter->OwnershipTransfer(TableName, RecordID, FromUser, ToUser),
                    QStringLiteral("OwnerTransfer"));
}

qint16 MdlDataCenter::ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    return answered(*m_dataCenter, m_dataCenter->ShareRevoke(TableName, RecordID, FromUser),
                    QStringLiteral("ShareRevoke"));
}

qint16 MdlDataCenter::RecordShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    const std::optional<bool> has = hasAccessRow(*this, RecordID, ToUser);
    if (has && *has)
        return 0;
    if (has && ShareGrant(TableName, RecordID, ToUser) == 0)
        return 0;
    ShowDCenterError(QStringLiteral("RecordShareGrant"), m_dataCenter->ErrInfo().error());
    return -1;
}

qint16 MdlDataCenter::RecordOwnerTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                          qint32 ToUser)
{
    const auto steps = [&]() -> bool {
        const std::optional<bool> has = hasAccessRow(*this, RecordID, ToUser);
        if (!has || m_dataCenter->BeginTrans() != 0)
            return false;
        if (!*has && ShareGrant(TableName, RecordID, ToUser) != 0)
            return false;
        if (FromUser != ToUser) {
            if (OwnerTransfer(TableName, RecordID, FromUser, ToUser) != 0)
                return false;
            if (ShareRevoke(TableName, RecordID, FromUser) != 0)
                return false;
        }
        // A commit that fails is a failed hand-over too: nothing of it may stay behind.
        return m_dataCenter->CommitTrans() == 0;
    };
    if (steps())
        return 0;
    const ErrorInfo failure = m_dataCenter->ErrInfo().error();
    // Also when no transaction was begun: the server answers 0 and changes nothing then.
    (void)m_dataCenter->RollbackTrans();
    ShowDCenterError(QStringLiteral("RecordOwnerTransfer"), failure);
    return -1;
}

} // namespace qv::client
