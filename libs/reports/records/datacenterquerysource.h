// DataCenterQuerySource: ReportQuerySource over the client's DataCenter proxy, which must outlive it.
#pragma once

#include "reportquerysource.h"

namespace qv::proxy {
class DataCenter;
}

namespace qv::reports {

class DataCenterQuerySource final : public ReportQuerySource {
public:
    explicit DataCenterQuerySource(proxy::DataCenter& dataCenter) : m_dataCenter(dataCenter) {}
    [[nodiscard]] qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override;

private:
    proxy::DataCenter& m_dataCenter;
};

} // namespace qv::reports
