// The computer name comes from Qt's host name (gethostname underneath), cut to the 255 characters
// the callers have always expected.
#include "localsysinfo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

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

QString LocalSysInfo::GetLocalUserName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace qv::location
