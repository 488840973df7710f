// DataCenterRightSource: UserRightSource over the client's DataCenter proxy. It only forwards; the
// DataCenter stays owned by the caller and must outlive this adapter.
#pragma once

#include "userright/userrightsource.h"

namespace qv::proxy {
class DataCenter;
}

namespace qv::userright {

class DataCenterRightSource final : public UserRightSource {
public:
    explicit DataCenterRightSource(proxy::DataCenter& dataCenter) : m_dataCenter(dataCenter) {}

    [[nodiscard]] Result<qint32> myUid() override;
    [[nodiscard]] qint32 openRecordsetByString(Recordset& rows, const QString& queryString) override;
    [[nodiscard]] ErrorInfo lastError() override;

private:
    proxy::DataCenter& m_dataCenter;
};

} // namespace qv::userright
