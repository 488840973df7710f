// What the reference tables screen asks of the data session: reads, and the three general writes
// of one table. The program hands in the port over the signed-in session (referencePortOver);
// tests hand in fakes that record the statements. Members keep the data server's names and 0/-1
// answers; errInfo() is the session's last error.
#pragma once

#include "errorinfo.h"

#include <QString>

#include <memory>

namespace qv {
class Recordset;
}

namespace qv::manager {

class DataPort;

class ReferenceDataPort {
public:
    virtual ~ReferenceDataPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
    [[nodiscard]] virtual qint32 Insert(const QString& TableName, const QString& FieldsList,
                                        const QString& ValuesList, const QString& GUID) = 0;
    [[nodiscard]] virtual qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                        const QString& Condition) = 0;
    [[nodiscard]] virtual qint32 Delete(const QString& TableName, const QString& Condition) = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The port over the manager's data session (not owned; it outlives the port). Insert and Delete go
// to the session's proxy; a session without one refuses them with an error of its own.
[[nodiscard]] std::unique_ptr<ReferenceDataPort> referencePortOver(DataPort& session);

} // namespace qv::manager
