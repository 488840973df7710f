// Forwarding to the DataCenter proxy; a session without a signed-in user reports the reason the
// proxy left in ErrInfo.
#include "datacenterrightsource.h"

#include "proxy/datacenter.h"

namespace qv::userright {

Result<qint32> DataCenterRightSource::myUid()
{
    const auto info = m_dataCenter.MyInfo();
    if (!info)
        return m_dataCenter.ErrInfo().error();
    return info->UID();
}

qint32 DataCenterRightSource::openRecordsetByString(Recordset& rows, const QString& queryString)
{
    return m_dataCenter.OpenRecordsetByString(rows, queryString);
}

ErrorInfo DataCenterRightSource::lastError()
{
    return m_dataCenter.ErrInfo().error();
}

} // namespace qv::userright
