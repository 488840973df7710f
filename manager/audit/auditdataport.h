// What the audit rule screen asks of the manager's data session: reads by SELECT text, new keys,
// single-statement writes, the reference check and the session's transaction, with the data
// server's names and 0/-1 answers (errInfo() the session's last error). The program hands in the
// port over its DataCenter proxy; tests may wrap it to make a call fail.
#pragma once

#include "errorinfo.h"
#include "result.h"

#include <QString>

#include <memory>

namespace qv {
class Recordset;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::manager::audit {

class AuditDataPort {
public:
    virtual ~AuditDataPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
    [[nodiscard]] virtual Result<QString> NewGUID() = 0;
    [[nodiscard]] virtual qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                        const QString& GUID) = 0;
    [[nodiscard]] virtual qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                        const QString& Condition) = 0;
    [[nodiscard]] virtual qint32 Delete(const QString& TableName, const QString& Condition) = 0;
    // 0 when nothing refers to the record; any other answer refuses its deletion.
    [[nodiscard]] virtual qint32 RecordReferenced(const QString& TableName, const QString& RecordID) = 0;
    [[nodiscard]] virtual bool InTransaction() = 0;
    [[nodiscard]] virtual qint32 BeginTrans() = 0;
    [[nodiscard]] virtual qint32 CommitTrans() = 0;
    [[nodiscard]] virtual qint32 RollbackTrans() = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The port over a logged-in DataCenter proxy, which outlives it.
[[nodiscard]] std::unique_ptr<AuditDataPort> auditPortOver(proxy::DataCenter& session);

} // namespace qv::manager::audit
