// A thin forwarder: the proxy already answers 0 or below 0 and keeps the reason in its ErrInfo.
#include "datacenterquerysource.h"

#include "proxy/datacenter.h"

namespace qv::reports {

qint32 DataCenterQuerySource::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    return m_dataCenter.OpenRecordsetByString(vRecordset, vQueryString);
}

} // namespace qv::reports
