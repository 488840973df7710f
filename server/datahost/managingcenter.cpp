// See managingcenter.h.
#include "managingcenter.h"

#include "adminframe.h"
#include "adminrights.h"
#include "sysroles.h"
#include "sysusers.h"

#include "authority.h"
#include "observatorproxy.h"
#include "personalinformation.h"
#include "tdbuser.h"
#include "tglobalsettings.h"
#include "tobservator.h"

namespace qv::datahost {

// Each callable left empty gets its default here, so DomainUsers and UserStatus can call
// m_accounts and m_lookup without testing them first. The tests look at the members, because the
// parameters have already been moved from.
ManagingCenter::ManagingCenter(CallerIdentity caller, DataCenter::ObservatorProvider observator,
                               AccountSource accounts, AccountLookup lookup)
    : m_caller(std::move(caller))
    , m_provider(std::move(observator))
    , m_accounts(std::move(accounts))
    , m_lookup(std::move(lookup))
    , m_errInfo(std::make_shared<ErrorInformation>())
{
    if (!m_provider)
        m_provider = [] { return observa::ObservatorProxy().DataServerMonitor(); };
    if (!m_accounts)
        m_accounts = [] { return SystemAccounts::fromSystem(); };
    if (!m_lookup)
        m_lookup = [](const QString& loginName) { return SystemAccounts::named(loginName); };
}

ManagingCenter::~ManagingCenter()
{
    // An administrator still signed in is handed back to the observator before the members go.
    Logout();
}

// Built anew for each call, so that it carries the observator and administrator of the current
// sign-in; callers test Logined() first, as both are null before it.
AdminContext ManagingCenter::context() const
{
    return AdminContext{m_observator, m_admin, m_errInfo};
}

// The data session is made on the first try and then shared with ticketLogin. domain and login are
// written only once the account is found; on failure they keep what the caller put in.
Status ManagingCenter::passwordLogin(const QString& loginName, const QString& password, QString& domain, QString& login)
{
    if (!m_passwordCheck)
        m_passwordCheck = std::make_unique<DataCenter>(m_caller, m_provider);
    if (m_passwordCheck->Login(loginName, password) != 0)
        return m_passwordCheck->ErrInfo()->error();
    return accountOfCheck(domain, login);
}

Status ManagingCenter::ticketLogin(const QString& ticket, QString& domain, QString& login)
{
    if (!m_passwordCheck)
        m_passwordCheck = std::make_unique<DataCenter>(m_caller, m_provider);
    if (m_passwordCheck->Resume(ticket) != 0)
        return m_passwordCheck->ErrInfo()->error();
    return accountOfCheck(domain, login);
}

Status ManagingCenter::accountOfCheck(QString& domain, QString& login)
{
    // A session held to change a given password has no MyInfo: it may not administer either.
    const auto info = m_passwordCheck->MyInfo();
    // A failure is kept in found instead of being returned at once, so that the Logout below runs
    // on every path and the checking session is never left signed in.
    Status found = info ? Status() : Status(m_passwordCheck->ErrInfo()->error());
    if (found.ok()) {
        const auto uid = info->UID();
        auto observator = m_provider ? m_provider() : nullptr;
        // Without a user id or an observator no lookup is made. Whatever goes wrong here, a failed
        // lookup included, ends as InvalidSystemUser.
        auto user = uid.ok() && observator ? observator->DBUserRefByID(uid.value())
                                           : Result<std::shared_ptr<observa::TDBUser>>(makeError(errors::InvalidSystemUser));
        if (user.ok() && user.value()) {
            domain = user.value()->NTDOMAIN();
            login = user.value()->ULOGINNAME();
        } else {
            found = makeError(errors::InvalidSystemUser);
        }
    }
    // Logout, not a sign-out: the ticket stays the data session's.
    m_passwordCheck->Logout();
    return found;
}

// The common frame of Login and Resume. An earlier sign-in ends before the steps run, so a failed
// try leaves nobody signed in, even where an administrator was signed in before it.
qint32 ManagingCenter::signInWith(const std::function<Status()>& steps)
{
    m_errInfo->CaptureError();
    if (Logined())
        Logout();
    if (const Status s = steps(); !s.ok()) {
        m_errInfo->CaptureError(s.error());
        // bindAdmin sets m_observator before its later checks can fail, so a failed try has to
        // drop it again.
        m_admin.reset();
        m_observator.reset();
        return -1;
    }
    return 0;
}

qint32 ManagingCenter::Login(const QString& LoginName, const QString& Password)
{
    return signInWith([&]() -> Status {
        // A local administrator is who the socket says; over the network the password names him.
        QString domain = m_caller.domain;
        QString login = m_caller.loginName;
        if (m_caller.isNetwork()) {
            // For a network caller both names are replaced by those of the user the password
            // proved. A local caller's password is not looked at, and his name may be empty or
            // differ in case and outer blanks: for the socket's "admin", " Admin " passes and
            // "guest" gives NotTheCaller.
            if (const Status s = passwordLogin(LoginName, Password, domain, login); !s.ok())
                return s;
        } else if (!LoginName.trimmed().isEmpty()
                   && LoginName.trimmed().compare(m_caller.loginName, Qt::CaseInsensitive) != 0) {
            return makeError(errors::NotTheCaller);
        }
        return bindAdmin(domain, login);
    });
}

qint32 ManagingCenter::Resume(const QString& Ticket)
{
    return signInWith([&]() -> Status {
        QString domain;
        QString login;
        if (const Status s = ticketLogin(Ticket, domain, login); !s.ok())
            return s;
        return bindAdmin(domain, login);
    });
}

// The order matters: the observator is initialized and refreshed before the user is looked up, and
// m_admin is set last, so Logined() turns true only after every check has passed.
Status ManagingCenter::bindAdmin(const QString& domain, const QString& login)
{
    m_observator = m_provider ? m_provider() : nullptr;
    if (!m_observator)
        return makeError(errors::MutexNotOpened);
    if (const Status s = m_observator->Initialize(); !s.ok())
        return s;
    // What another data server changed since the users were loaded decides the sign-in too.
    if (auto refreshed = m_observator->RefreshNow(); !refreshed.ok())
        return refreshed.error();
    AccessToken token;
    if (const Status s = token.open(); !s.ok())
        return s;
    const auto settings = m_observator->GlobalSettings();
    // The limits on requesting the token come from the global settings, or are the defaults of
    // Limits when there are none.
    if (const Status s = token.take([settings] {
            return settings ? AccessToken::Limits{settings->TokenRequestMaxCount(), settings->TokenRequestMaxInterval()}
                            : AccessToken::Limits{};
        });
        !s.ok())
        return s;
    std::shared_ptr<observa::TDBUser> admin;
    const Status bound = m_observator->ManageCenterLogin(domain, login, admin);
    // Released before the result is tested, so that success and failure both give the token back
    // and the rights check runs without it.
    token.release();
    if (!bound.ok())
        return bound;
    // The observator has already logged this administrator in, but m_admin is not set yet, so
    // Logout would not undo it; a refusal must do so here.
    if (const Status s = adminrights::signIn(*admin); !s.ok()) {
        (void)m_observator->ManageCenterLogout(admin);
        return s;
    }
    m_admin = std::move(admin);
    return {};
}

// May be called repeatedly: with nobody signed in it only clears the pointers and still answers 0.
// The observator's own answer is ignored, so the session ends here in any case.
qint32 ManagingCenter::Logout()
{
    if (m_admin && m_observator)
        (void)m_observator->ManageCenterLogout(m_admin);
    m_admin.reset();
    m_observator.reset();
    return 0;
}

std::shared_ptr<SysUsers> ManagingCenter::Users()
{
    m_errInfo->CaptureError();
    if (!Logined()) {
        m_errInfo->CaptureError(makeError(errors::NotManagingCenterLogined));
        return nullptr;
    }
    return std::make_shared<SysUsers>(context());
}

std::shared_ptr<SysRoles> ManagingCenter::Roles()
{
    m_errInfo->CaptureError();
    if (!Logined()) {
        m_errInfo->CaptureError(makeError(errors::NotManagingCenterLogined));
        return nullptr;
    }
    return std::make_shared<SysRoles>(context());
}

// Two gates stand before the work: a sign-in must exist, then AdminFrame decides whether the work
// runs. A refusal at the first answers -1 with NotManagingCenterLogined.
qint32 ManagingCenter::accountCall(const std::function<Status()>& work)
{
    m_errInfo->CaptureError();
    if (!Logined()) {
        m_errInfo->CaptureError(makeError(errors::NotManagingCenterLogined));
        return -1;
    }
    // The system's accounts are told, as the users are, only to an administrator who holds his
    // right at the moment of the call.
    return AdminFrame(context()).plain(work);
}

qint32 ManagingCenter::Domains(DomainList& vDomains)
{
    return accountCall([&]() -> Status {
        vDomains = DomainList({DomainEntry{SystemAccounts::localDomain(), true}});
        return {};
    });
}

qint32 ManagingCenter::DomainUsers(const QString& DomainName, bool IsLocal, AccountList& vDomainUsers)
{
    return accountCall([&]() -> Status {
        // The machine is the only domain; any other name lists nobody.
        QList<AccountEntry> entries;
        // IsLocal outweighs the name: an unknown domain with IsLocal true lists the machine's
        // accounts, while with false it gives an empty list and no error.
        if (IsLocal || DomainName.compare(SystemAccounts::localDomain(), Qt::CaseInsensitive) == 0) {
            for (const SystemAccount& account : m_accounts())
                entries << AccountEntry{SystemAccounts::localDomain(), account.loginName, account.fullName,
                                        account.description};
        }
        vDomainUsers = AccountList(entries);
        return {};
    });
}

qint32 ManagingCenter::UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled)
{
    return accountCall([&]() -> Status {
        // Undoes the doubling of single quotes before any comparison: "a''b" is looked up as
        // "a'b".
        const QString domain = QString(DomainName).replace(QStringLiteral("''"), QStringLiteral("'"));
        const QString login = QString(UserName).replace(QStringLiteral("''"), QStringLiteral("'"));
        const auto notAccount = [&]() -> Status {
            ErrorInfo error = makeError(errors::NotASystemUser);
            // The error's standard text serves as the end of the sentence; the quote and the login
            // name go in front of it.
            error.description = QStringLiteral("'") + login + error.description;
            return error;
        };
        if (domain.compare(SystemAccounts::localDomain(), Qt::CaseInsensitive) != 0)
            return notAccount();
        auto account = SystemAccounts::find(m_accounts(), login);
        // The wider lookup is made only for a name the observator knows as a user. Any other
        // account missing from the list gets the same error as one that does not exist.
        if (!account && m_observator) {
            // An account outside the login accounts still serves the user already bound to it.
            const auto bound = m_observator->DBUserRefByName(domain, login);
            if (bound.ok() && bound.value())
                account = m_lookup(login);
        }
        if (!account)
            return notAccount();
        // Written only on success; after an error the caller's variable keeps its old value and
        // says nothing about the account.
        Disabled = account->disabled;
        return {};
    });
}

} // namespace qv::datahost
