/*
 * Adapts a proxy data session to the AuditDataPort interface, so audit code can query, write and
 * run transactions without naming the proxy type. Calls go straight to the session and their
 * result codes come back unchanged; only opened recordsets and error details get extra work here.
 * Transaction state lives in the session, so anything else using that session shares it.
 */
#include "auditdataport.h"

#include "sessionproxies.h"

#include "proxy/datacenter.h"
#include "proxy/errorinformation.h"

namespace qv::manager::audit {
namespace {

using manager::ChineseRecordTypeNames;

class ProxyAuditPort : public AuditDataPort {
public:
    explicit ProxyAuditPort(proxy::DataCenter& session) : m_session(session) {}

    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        const qint32 answer = m_session.OpenRecordsetByString(vRecordset, vQueryString);
        // A negative answer skips the renaming, so a failed open reaches the caller with its code
        // and the recordset as the session left it.
        if (answer >= 0)
            m_recordTypes.apply(m_session, vRecordset);
        return answer;
    }
    Result<QString> NewGUID() override { return m_session.NewGUID(); }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        return m_session.Insert(TableName, FieldsList, ValuesList, GUID);
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        return m_session.Update(TableName, SetList, FromSrc, Condition);
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        return m_session.Delete(TableName, Condition);
    }
    qint32 RecordReferenced(const QString& TableName, const QString& RecordID) override
    {
        return m_session.RecordReferenced(TableName, RecordID);
    }
    bool InTransaction() override { return m_session.InTransaction(); }
    qint32 BeginTrans() override { return m_session.BeginTrans(); }
    qint32 CommitTrans() override { return m_session.CommitTrans(); }
    qint32 RollbackTrans() override { return m_session.RollbackTrans(); }
    ErrorInfo errInfo() override
    {
        proxy::ErrorInformation& error = m_session.ErrInfo();
        ErrorInfo info;
        // The cast turns a negative number into its unsigned form: -1 becomes 4294967295.
        info.number = quint32(error.Number());
        info.source = error.Source();
        info.description = error.Description();
        return info;
    }

private:
    // Held by reference, not owned: the session must outlive this port.
    proxy::DataCenter& m_session;
    // The audited record types (the Audit Projects grid and its list) in the manager's language.
    ChineseRecordTypeNames m_recordTypes;
};

} // namespace

// The caller owns the returned port but must keep the session alive as long as it.
std::unique_ptr<AuditDataPort> auditPortOver(proxy::DataCenter& session)
{
    return std::make_unique<ProxyAuditPort>(session);
}

} // namespace qv::manager::audit
