// OptionDataCenter: what the option library calls on the client's DataCenter, and nothing more. The
// client hands the library its session wrapped in ProxyOptionDataCenter; tests wrap it again to see
// or disturb the calls. The members keep the DataCenter's names and 0/-1 answers (below 0: failed,
// the reason in ErrInfo()).
#pragma once

#include "errorinfo.h"
#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::proxy {
class DataCenter;
}

namespace qv::options {

class OptionDataCenter {
public:
    virtual ~OptionDataCenter() = default;

    // The signed-in user's id (MyInfo.UID), asked afresh at every call; the session's error when
    // there is no signed-in user or the call failed.
    [[nodiscard]] virtual Result<qint32> MyInfoUID() = 0;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
    [[nodiscard]] virtual qint32 Insert(const QString& TableName, const QString& FieldsList,
                                        const QString& ValuesList) = 0;
    [[nodiscard]] virtual qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                        const QString& Condition) = 0;
    [[nodiscard]] virtual qint32 Delete(const QString& TableName, const QString& Condition) = 0;
    // The last failed call's error: number, source and description.
    [[nodiscard]] virtual ErrorInfo ErrInfo() = 0;
    [[nodiscard]] virtual bool InTransaction() = 0;
    [[nodiscard]] virtual qint32 BeginTrans() = 0;
    [[nodiscard]] virtual qint32 CommitTrans() = 0;
    [[nodiscard]] virtual qint32 RollbackTrans() = 0;
};

// The library's calls sent through the client's session proxy (not owned; it must outlive this).
class ProxyOptionDataCenter : public OptionDataCenter {
public:
    explicit ProxyOptionDataCenter(proxy::DataCenter& session) : m_session(session) {}

    [[nodiscard]] Result<qint32> MyInfoUID() override;
    [[nodiscard]] qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override;
    [[nodiscard]] qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList) override;
    [[nodiscard]] qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                const QString& Condition) override;
    [[nodiscard]] qint32 Delete(const QString& TableName, const QString& Condition) override;
    [[nodiscard]] ErrorInfo ErrInfo() override;
    [[nodiscard]] bool InTransaction() override;
    [[nodiscard]] qint32 BeginTrans() override;
    [[nodiscard]] qint32 CommitTrans() override;
    [[nodiscard]] qint32 RollbackTrans() override;

private:
    proxy::DataCenter& m_session;
};

} // namespace qv::options
