/*
 * Passes a record-type read to the data session, copying the session's error out only when the
 * answer is negative.
 */
#include "datacenterreader.h"

#include "proxy/datacenter.h"

namespace qv::manager::authorities {

std::int32_t DataCenterReader::OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error)
{
    const std::int32_t answer = m_session.OpenRecordsetByString(rs, text);
    if (answer < 0)
        error = m_session.ErrInfo().error();
    return answer;
}

} // namespace qv::manager::authorities
