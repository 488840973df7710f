// The state override lives only for the one question it was given with.
#include "sessionscreenrights.h"

#include "entitycontroller.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

namespace qv::screens {

// Answers rights questions by handing them to the rules in m_operations, which are built over the
// signed-in user and call back here, as their port, for controller states, ids and error boxes.
// HavePermission puts the caller's state into m_stateOverride for the length of one check, and
// controllerState looks there before it asks a controller. LoadFromDB and FollowRights refresh
// that same user object from the source.
SessionScreenRights::SessionScreenRights(userright::PersonalInformation& user, userright::UserRightSource& source,
                                         Session session)
    : m_user(user), m_source(source), m_session(std::move(session)),
      m_operations(std::make_unique<userright::MdlProcessOperation>(m_user, m_source, static_cast<userright::RightsCheckPort&>(*this)))
{
}

SessionScreenRights::~SessionScreenRights() = default;

QString SessionScreenRights::controllerOfModule(qint32 module)
{
    switch (module) {
    case 1: return QStringLiteral("ClsOpportunity");
    case 2: return QStringLiteral("ClsAccount");
    case 3: return QStringLiteral("ClsContact");
    case 4: return QStringLiteral("ClsActivity");
    case 10: return QStringLiteral("ClsExpense");
    case 30: return QStringLiteral("ClsProposal");
    case 31: return QStringLiteral("ClsContract");
    case 32: return QStringLiteral("ClsQuote");
    default: return {};
    }
}

bool SessionScreenRights::LoadFromDB(qint32& number, QString& description)
{
    const Status loaded = m_user.LoadFromDB(m_source);
    if (loaded.ok())
        return true;
    // The cast turns numbers from 0x80000000 up negative: 0x80040000 + 650 arrives as -2147220854.
    // Both outputs stay untouched when the load succeeds.
    number = qint32(loaded.error().number);
    description = loaded.error().description;
    return false;
}

bool SessionScreenRights::FollowRights()
{
    // Read into a scratch object, so that a failed read or an unchanged answer leaves m_user as it
    // was.
    userright::PersonalInformation now;
    const Status read = now.LoadFromDB(m_source);
    if (!read.ok()) {
        // The server's component error of an inactive account, numbered as the boxes number it.
        constexpr quint32 kInactiveAccount = 0x80040000u + 650u;
        // The number may come with or without the component base, so both forms count as the
        // inactive account.
        if (read.error().number == kInactiveAccount || read.error().number == 650u)
            showDCenterError(QStringLiteral("LoadFromDB"), read.error());
        return false;
    }
    if (now.user().fields() == m_user.user().fields())
        return false;
    // Loaded again rather than copied: the user object keeps no copy operation.
    (void)m_user.LoadFromDB(m_source);
    return true;
}

bool SessionScreenRights::HavePermission(qint32 module, qint32 scope, qint32 operation,
                                         std::optional<qint32> stateForScopeZero)
{
    m_stateOverride = stateForScopeZero;
    const bool allowed = m_operations->HavePermission(module, scope, operation);
    m_stateOverride.reset();
    return allowed;
}

qint32 SessionScreenRights::controllerState(qint32 module)
{
    // Presence decides, not the value: an override of 0 is still used.
    if (m_stateOverride)
        return *m_stateOverride;
    const QString name = controllerOfModule(module);
    // A module without a controller name (5, say), a session without the lookup and a lookup that
    // finds nothing all end as state 0.
    const client::EntityController* c = name.isEmpty() || !m_session.controller ? nullptr : m_session.controller(name);
    return c ? c->State : 0;
}

qint32 SessionScreenRights::userId()
{
    // -1 stands for the user when the session gives no way to ask.
    return m_session.userId ? m_session.userId() : -1;
}

qint32 SessionScreenRights::userTeamId()
{
    return m_session.userTeamId ? m_session.userTeamId() : -1;
}

void SessionScreenRights::showErrMessage(const QString& title, qint32 number, const QString& description)
{
    QString text = description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, text);
}

void SessionScreenRights::showDCenterError(const QString& where, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString text = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(where, number, text);
}

} // namespace qv::screens
