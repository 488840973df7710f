// DocBundleServer: the members of the host's DataCenter that the combined-document library calls,
// with the data server's arguments and 0/-1 answers. Nodes and file records reach the server only
// through this interface, so the library holds no connection of its own and begins no transaction:
// a host that wants the library's writes stored together brackets them with its own transaction.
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
    // The last error of the connection.
    [[nodiscard]] virtual ErrorInfo ErrInfo() = 0;
    // The connection's long-data transfer; null when the host has none.
    [[nodiscard]] virtual LongDataField* FileField() = 0;
};

} // namespace qv::docbundle
