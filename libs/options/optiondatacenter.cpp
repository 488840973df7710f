// Each member is one call of the session; nothing is cached, so the user id and the transaction
// state are always the server's.
#include "optiondatacenter.h"

#include "proxy/datacenter.h"

namespace qv::options {

// Forwards the option library's calls to the client's session and returns its answers unchanged,
// except for the two members that unwrap an error. Callers see a negative answer first and then
// ask ErrInfo for the reason, which is read from the session at that moment.
Result<qint32> ProxyOptionDataCenter::MyInfoUID()
{
    // An empty info means there is no user to ask, so the session's own error becomes the failed
    // Result; otherwise UID's result, value or error, is passed on as it is.
    const auto info = m_session.MyInfo();
    if (!info)
        return m_session.ErrInfo().error();
    return info->UID();
}

qint32 ProxyOptionDataCenter::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    return m_session.OpenRecordsetByString(vRecordset, vQueryString);
}

qint32 ProxyOptionDataCenter::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList)
{
    return m_session.Insert(TableName, FieldsList, ValuesList);
}

qint32 ProxyOptionDataCenter::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                     const QString& Condition)
{
    return m_session.Update(TableName, SetList, FromSrc, Condition);
}

qint32 ProxyOptionDataCenter::Delete(const QString& TableName, const QString& Condition)
{
    return m_session.Delete(TableName, Condition);
}

ErrorInfo ProxyOptionDataCenter::ErrInfo()
{
    return m_session.ErrInfo().error();
}

bool ProxyOptionDataCenter::InTransaction()
{
    return m_session.InTransaction();
}

qint32 ProxyOptionDataCenter::BeginTrans()
{
    return m_session.BeginTrans();
}

qint32 ProxyOptionDataCenter::CommitTrans()
{
    return m_session.CommitTrans();
}

qint32 ProxyOptionDataCenter::RollbackTrans()
{
    return m_session.RollbackTrans();
}

} // namespace qv::options
