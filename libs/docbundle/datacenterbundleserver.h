// DataCenterBundleServer: DocBundleServer over the client's DataCenter proxy. The proxy has no
// FileField yet, so the host passes the long-data transfer it has (none: transfers fail with
// "Object variable not set"). The DataCenter and the transfer object must outlive this adapter.
#pragma once

#include "docbundle/docbundleserver.h"

namespace qv::proxy {
class DataCenter;
}

namespace qv::docbundle {

class DataCenterBundleServer final : public DocBundleServer {
public:
    explicit DataCenterBundleServer(proxy::DataCenter& dataCenter, LongDataField* fileField = nullptr)
        : m_dataCenter(dataCenter), m_fileField(fileField)
    {
    }

    [[nodiscard]] Result<QString> NewGUID() override;
    [[nodiscard]] qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override;
    [[nodiscard]] qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                const QString& GUID) override;
    [[nodiscard]] qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                const QString& Condition) override;
    [[nodiscard]] qint32 Delete(const QString& TableName, const QString& Condition) override;
    [[nodiscard]] bool InTransaction() override;
    [[nodiscard]] qint32 BeginTrans() override;
    [[nodiscard]] qint32 CommitTrans() override;
    qint32 RollbackTrans() override;
    [[nodiscard]] ErrorInfo ErrInfo() override;
    [[nodiscard]] LongDataField* FileField() override { return m_fileField; }

private:
    proxy::DataCenter& m_dataCenter;
    LongDataField* m_fileField;
};

} // namespace qv::docbundle
