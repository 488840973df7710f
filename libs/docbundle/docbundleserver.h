// DocBundleServer: the members of the host's DataCenter that the combined-document library calls,
// with the data server's arguments and 0/-1 answers. Nodes and file records reach the server only
// through this interface, so the library holds no connection of its own. A tree's save, delete or
// detach runs in one transaction of the connection (or in the host's, when one is open), so a
// failure part-way never leaves half a tree in the table.
#pragma once

#include "docbundle/longdatafield.h"

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::docbundle {

class DocBundleServer {
public:
    virtual ~DocBundleServer() = default;

    // A new key text.
    [[nodiscard]] virtual Result<QString> NewGUID() = 0;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
    [[nodiscard]] virtual qint32 Insert(const QString& TableName, const QString& FieldsList,
                                        const QString& ValuesList, const QString& GUID) = 0;
    [[nodiscard]] virtual qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                        const QString& Condition) = 0;
    [[nodiscard]] virtual qint32 Delete(const QString& TableName, const QString& Condition) = 0;
    // The connection's transaction (nodes run a tree's writes in one unless the host has one open).
    [[nodiscard]] virtual bool InTransaction() = 0;
    [[nodiscard]] virtual qint32 BeginTrans() = 0;
    [[nodiscard]] virtual qint32 CommitTrans() = 0;
    virtual qint32 RollbackTrans() = 0;
    // The last error of the connection.
    [[nodiscard]] virtual ErrorInfo ErrInfo() = 0;
    // The connection's long-data transfer; null when the host has none.
    [[nodiscard]] virtual LongDataField* FileField() = 0;
};

} // namespace qv::docbundle
