// DataCenterBundleServer: DocBundleServer over the client's DataCenter proxy. The long-data
// transfer is the session's FileField, asked for when a transfer first needs it (asked again after
// a failed request). The session's DocBundle, which a host asks before it changes a tree that
// others may have open, is kept here as well; the tree code itself never calls it. The DataCenter
// must outlive this adapter.
#pragma once

#include "docbundle/datacenterfilefield.h"
#include "docbundle/docbundleserver.h"

#include <memory>

namespace qv::proxy {
class DataCenter;
class DocBundleCoordinator;
}

namespace qv::docbundle {

class DataCenterBundleServer final : public DocBundleServer {
public:
    explicit DataCenterBundleServer(proxy::DataCenter& dataCenter) : m_dataCenter(dataCenter) {}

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
    // Null when the session could not hand out its FileField (the reason in ErrInfo()).
    [[nodiscard]] LongDataField* FileField() override;
    // The session's bookkeeping of open combined documents; null when the session could not hand it
    // out (the reason in ErrInfo()).
    [[nodiscard]] proxy::DocBundleCoordinator* DocBundle();

private:
    proxy::DataCenter& m_dataCenter;
    std::unique_ptr<DataCenterFileField> m_fileField;
    std::shared_ptr<proxy::DocBundleCoordinator> m_docBundle;
};

} // namespace qv::docbundle
