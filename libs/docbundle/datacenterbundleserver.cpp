// Plain forwarding to the DataCenter proxy.
#include "datacenterbundleserver.h"

#include "proxy/datacenter.h"

namespace qv::docbundle {

// Lets the combined-document code run on the client's session: table and transaction calls pass
// straight through, and the server's numbers come back unchanged. The two session objects are
// instead fetched on first use and kept, so later calls work on the same one. Both go out as bare
// pointers, valid only while this adapter lives.
Result<QString> DataCenterBundleServer::NewGUID()
{
    return m_dataCenter.NewGUID();
}

qint32 DataCenterBundleServer::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    return m_dataCenter.OpenRecordsetByString(vRecordset, vQueryString);
}

qint32 DataCenterBundleServer::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                      const QString& GUID)
{
    return m_dataCenter.Insert(TableName, FieldsList, ValuesList, GUID);
}

qint32 DataCenterBundleServer::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                      const QString& Condition)
{
    return m_dataCenter.Update(TableName, SetList, FromSrc, Condition);
}

qint32 DataCenterBundleServer::Delete(const QString& TableName, const QString& Condition)
{
    return m_dataCenter.Delete(TableName, Condition);
}

bool DataCenterBundleServer::InTransaction()
{
    return m_dataCenter.InTransaction();
}

qint32 DataCenterBundleServer::BeginTrans()
{
    return m_dataCenter.BeginTrans();
}

qint32 DataCenterBundleServer::CommitTrans()
{
    return m_dataCenter.CommitTrans();
}

qint32 DataCenterBundleServer::RollbackTrans()
{
    return m_dataCenter.RollbackTrans();
}

ErrorInfo DataCenterBundleServer::ErrInfo()
{
    // Only the error part of the proxy's answer goes on; serverError() turns one that holds no
    // error into InvalidUse.
    return m_dataCenter.ErrInfo().error();
}

LongDataField* DataCenterBundleServer::FileField()
{
    if (!m_fileField) {
        // A null answer is not wrapped, since DataCenterFileField calls through its pointer
        // untested; m_fileField then stays empty and the caller gets null.
        if (auto field = m_dataCenter.FileField())
            m_fileField = std::make_unique<DataCenterFileField>(std::move(field));
    }
    return m_fileField.get();
}

proxy::DocBundleCoordinator* DataCenterBundleServer::DocBundle()
{
    // A null answer leaves the member empty, so the next call asks again.
    if (!m_docBundle)
        m_docBundle = m_dataCenter.DocBundle();
    return m_docBundle.get();
}

} // namespace qv::docbundle
