// Out-of-line part of TDBUser: the range check of RECAUTH.
#include "tdbuser.h"

#include "monitorsource.h"

namespace qv::observa {

Result<TRecordAuthority> TDBUser::RECAUTH(qint32 ERType) const
{
    if (ERType < 1 || ERType > kRecordTypeSlots)
        return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kSourceMonitor));
    QMutexLocker lock(&m_mutex);
    return m_fields.RecordAuthorities[static_cast<std::size_t>(ERType - 1)];
}

} // namespace qv::observa
