// The frame of the administration objects; see adminframe.h.
#include "adminframe.h"

#include "adminrights.h"

#include "authority.h"
#include "databaseconnection.h"
#include "db/database.h"
#include "observaerrors.h"
#include "tconninfo.h"
#include "tdbuser.h"
#include "tglobalsettings.h"
#include "tobservator.h"

namespace qv::datahost {

AdminFrame::AdminFrame(AdminContext context)
    : m_context(std::move(context))
{
}

AdminFrame::~AdminFrame() = default;

qint32 AdminFrame::adminId() const
{
    return m_context.admin ? m_context.admin->UID() : 0;
}

qint32 AdminFrame::adminModules() const
{
    if (!m_context.admin || !m_context.observator)
        return 0;
    // The session state's copy is kept in step by this server's writes and, at the start of each
    // call, by the state version (followChanges), so it is the current word.
    auto fresh = m_context.observator->DBUserRefByID(m_context.admin->UID());
    return fresh.ok() && fresh.value() ? fresh.value()->MODULEAUTH() : 0;
}

Status AdminFrame::followChanges() const
{
    if (!m_context.admin)
        return makeError(errors::NotManagingCenterLogined);
    if (!m_context.observator)
        return {};
    // Another data server's change is known only by the state version, which the data sessions
    // look at now and then: each administration call looks at once, so that it decides on the
    // rights as they stand.
    if (auto refreshed = m_context.observator->RefreshNow(); !refreshed.ok())
        return refreshed.error();
    auto fresh = m_context.observator->DBUserRefByID(m_context.admin->UID());
    if (fresh.ok() && fresh.value() && !fresh.value()->ISACTIVE())
        return observa::makeError(observa::errors::InactiveUser, observa::kSourceDataServer,
                                  {fresh.value()->NTDOMAIN(), fresh.value()->ULOGINNAME()});
    // Every call, a read as well, answers only an administrator who still holds a right that signs
    // in: one whose rights were taken away since is told no more of the users and roles.
    if (!fresh.ok() || !fresh.value())
        return makeError(errors::NoAdministrationRight);
    return adminrights::signIn(*fresh.value());
}

qint32 AdminFrame::plain(const std::function<Status()>& work)
{
    m_context.errInfo->CaptureError();
    Status done = followChanges();
    if (done.ok())
        done = work();
    if (!done.ok()) {
        m_context.errInfo->CaptureError(done.error());
        return -1;
    }
    return 0;
}

qint32 AdminFrame::write(const std::function<Status(db::Database&)>& work)
{
    return run(true, work);
}

qint32 AdminFrame::read(const std::function<Status(db::Database&)>& work)
{
    return run(false, work);
}

qint32 AdminFrame::run(bool transaction, const std::function<Status(db::Database&)>& work)
{
    return plain([&]() -> Status {
        if (const Status s = m_token.open(); !s.ok())
            return s;
        const auto settings = m_context.observator->GlobalSettings();
        if (const Status s = m_token.take([settings] {
                return settings ? AccessToken::Limits{settings->TokenRequestMaxCount(),
                                                      settings->TokenRequestMaxInterval()}
                                : AccessToken::Limits{};
            });
            !s.ok()) {
            m_token.close();
            return s;
        }
        std::unique_ptr<db::Database> connection;
        Status done;
        const auto info = m_context.observator->ConnInfo();
        QString databaseName;
        if (!info)
            done = makeError(errors::InvalidSystemUser);
        else
            done = server::ConnectDatabase(connection, server::ConnectionEntry::from(*info), 3, databaseName);
        if (done.ok() && transaction)
            done = connection->beginTransaction();
        if (done.ok())
            done = work(*connection);
        if (done.ok() && transaction) {
            // Nobody may be left who manages the system's authorities.
            auto holders = connection->queryValue(
                QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID > 0 AND F_ISACTIVE = 1 AND "
                               "((F_RMODULEAUTH | F_AMODULEAUTH) & ?1) <> 0"),
                {Variant::fromLong(observa::authority::kModuleSysAuthMng)});
            if (!holders.ok())
                done = holders.error();
            else if (holders.value().toLong().valueOr(0) == 0)
                done = makeError(errors::LastSystemAuthority);
        }
        // Every other data server of the database reloads its users and rights when it sees this.
        if (done.ok() && transaction) {
            auto raised = connection->execute(
                QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1"));
            if (!raised.ok())
                done = raised.error();
        }
        if (done.ok() && transaction)
            done = connection->commitTransaction();
        if (!done.ok() && connection && connection->transactionCount() > 0)
            (void)connection->rollbackTransaction();
        connection.reset();
        m_token.release();
        m_token.close();
        return done;
    });
}

} // namespace qv::datahost
