// The computer name comes from Qt's host name (gethostname underneath), cut to the 255 characters
// the callers have always expected.
#include "localsysinfo.h"

#include <QSysInfo>

namespace qv::location {

QString LocalSysInfo::GetLocalComputerName()
{
    const QString name = QSysInfo::machineHostName().left(255);
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

bool LocalSysInfo::isLocalComputer(const QString& host)
{
    return host.compare(GetLocalComputerName(), Qt::CaseInsensitive) == 0
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace qv::location
