/*
 * Serves the alarm's frame and clock reads through the session's data center and turns a failure
 * there into a Result with the error that ErrInfo holds.
 */
#include "sessionalarmsource.h"

#include "mdldatacenter.h"
#include "proxy/datacenter.h"

namespace qv::alerts {

qint32 SessionAlarmSource::userId() const
{
    return m_session.UserID;
}

Result<Recordset> SessionAlarmSource::openFrame(const QString& frame, const QString& condition)
{
    proxy::DataCenter& dc = m_session.DataCenter();
    Recordset rows;
    if (dc.OpenRecordset(rows, frame, QString(), condition, QString(), QString()) < 0)
        return dc.ErrInfo().error();
    return rows;
}

Result<double> SessionAlarmSource::serverTime()
{
    proxy::DataCenter& dc = m_session.DataCenter();
    const Variant now = dc.SysDateTime();
    // A missing value counts as a failed read; a value that is no date fails through toDate
    // instead.
    const Result<double> day = now.isMissing() ? Result<double>(dc.ErrInfo().error()) : now.toDate();
    return day;
}

} // namespace qv::alerts
