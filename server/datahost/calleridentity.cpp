// Local identities come from the system's account list (getpwuid_r) and the host name
// (gethostname), upper-cased as a domain name is shown; logins compare without regard to case.
#include "calleridentity.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace qv::datahost {

std::optional<CallerIdentity> CallerIdentity::fromLocalUser(quint32 uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    CallerIdentity identity;
    identity.kind = Kind::Local;
    identity.domain = hostDomain();
    identity.loginName = QString::fromLocal8Bit(found->pw_name);
    return identity;
}

CallerIdentity CallerIdentity::network()
{
    CallerIdentity identity;
    identity.kind = Kind::Network;
    return identity;
}

QString CallerIdentity::hostDomain()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return QStringLiteral("LOCALHOST");
    // The short name: a domain part would make the same machine two domains.
    QString host = QString::fromLocal8Bit(name);
    const qsizetype dot = host.indexOf(u'.');
    if (dot > 0)
        host.truncate(dot);
    return host.toUpper();
}

QString CallerIdentity::currentLoginName()
{
    const auto self = fromLocalUser(quint32(getuid()));
    return self ? self->loginName : QString::number(getuid());
}

} // namespace qv::datahost
