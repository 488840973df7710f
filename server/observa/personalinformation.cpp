// The answers come from permissionrules::decide, the one home of the decision tables; this class
// only supplies the user's effective word and turns faults into the errors callers expect.
#include "personalinformation.h"

#include "observaerrors.h"
#include "permissionrules.h"
#include "tobservator.h"

namespace qv::observa {
namespace {
constexpr quint32 kObjectVariableNotSet = 91;
}

void PersonalInformation::AttachUser(std::shared_ptr<TDBUser> user, std::shared_ptr<TObservator> observator)
{
    m_user = std::move(user);
    m_observator = std::move(observator);
}

ErrorInfo PersonalInformation::unbound() const
{
    return ErrorInfo{kObjectVariableNotSet, QString::fromLatin1(kSourceDataServer),
                     QStringLiteral("Object variable or With block variable not set")};
}

Status PersonalInformation::current() const
{
    if (!m_user)
        return unbound();
    // These calls reach the user without the session's own frame, so they take another data
    // server's change themselves (the same bounded look as every session call).
    if (m_observator)
        (void)m_observator->RefreshIfChanged();
    if (!m_user->ISACTIVE())
        return makeError(errors::InactiveUser, kSourceDataServer);
    return {};
}

Result<qint32> PersonalInformation::UID() const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    return m_user->UID();
}

Result<QString> PersonalInformation::LoginName() const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    return m_user->ULOGINNAME();
}

Result<qint32> PersonalInformation::TEAMID() const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    return m_user->TEAMID();
}

Result<qint32> PersonalInformation::RolesMask() const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    return m_user->UROLES();
}

Result<qint32> PersonalInformation::ModuleAuthorities() const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    return m_user->MODULEAUTH();
}

Result<TPermissionStatus> PersonalInformation::PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const
{
    if (const Status s = current(); !s.ok())
        return s.error();
    if (!permissionrules::isGoverned(ERType))
        return psUnknown;
    const Result<TRecordAuthority> authority = m_user->RECAUTH(ERType);
    if (!authority.ok())
        return authority.error();
    const permissionrules::Decision decision =
        permissionrules::decide(ERType, AccessRange, Operation, authority.value().SumAuth);
    switch (decision.fault) {
    case permissionrules::Fault::None:
        return decision.status;
    case permissionrules::Fault::ImproperRange:
        return makeError(errors::ImproperAccessRange, kSourceDataServer);
    case permissionrules::Fault::RangeNotInTable:
        return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kSourceDataServer));
    }
    return psUnknown;
}

} // namespace qv::observa
