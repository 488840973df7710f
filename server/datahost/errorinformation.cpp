// A session's error object starts out holding the not-logged-in error, as clients expect before
// their first Login.
#include "errorinformation.h"

#include "datahosterrors.h"

namespace qv::datahost {

ErrorInformation::ErrorInformation()
    : m_error{kNotLoggedInNumber, QString::fromLatin1(kSourceDataServer),
              QStringLiteral("Has not login the %1.").arg(QString::fromLatin1(kSourceDataServer))}
{
}

} // namespace qv::datahost
