// ManagingCenter: the administrators' session of the data server, on the local socket and over
// TLS. The system manager logs in with it next to its DataCenter and maintains users and roles through Users() and Roles(); the
// machine's own accounts, from which users are made, come from Domains, DomainUsers and UserStatus.
// No connection or token outlives a call. Only a caller known by his socket, or over TLS by his
// password, who is an active user holding a right that one of the manager's screens writes by (hand-over, audit rules,
// user management, user rights, system authority, or the own-company browse right) can log in;
// each call then asks its own right (adminrights.h).
#pragma once

#include "accountlist.h"
#include "adminframe.h"
#include "calleridentity.h"
#include "datacenter.h"
#include "domainlist.h"
#include "systemaccounts.h"

#include <functional>
#include <memory>

namespace qv::datahost {

class SysUsers;
class SysRoles;

class ManagingCenter {
public:
    // The machine's accounts; the default walks the system's account database.
    using AccountSource = std::function<QList<SystemAccount>()>;
    // Any account of the machine by name; the default asks the system's account database.
    using AccountLookup = std::function<std::optional<SystemAccount>(const QString& loginName)>;

    explicit ManagingCenter(CallerIdentity caller, DataCenter::ObservatorProvider observator = {},
                            AccountSource accounts = {}, AccountLookup lookup = {});
    ~ManagingCenter();
    ManagingCenter(const ManagingCenter&) = delete;
    ManagingCenter& operator=(const ManagingCenter&) = delete;

    [[nodiscard]] std::shared_ptr<ErrorInformation> ErrInfo() const { return m_errInfo; }
    [[nodiscard]] bool Logined() const { return m_admin != nullptr; }
    // A local caller is who his socket says (a name, when given, must be his); a network caller
    // names his account and gives its password, checked as the data session checks it (the same
    // tries per connection, the same counts of failures per account and address).
    [[nodiscard]] qint32 Login(const QString& LoginName = {}, const QString& Password = {});
    qint32 Logout();
    // The same session on a new connection, named by the ticket of the user's data session
    // (DataCenter::Resume checks it) rather than by a log-in; he must still be an administrator.
    [[nodiscard]] qint32 Resume(const QString& Ticket);
    // None (error in ErrInfo) before Login.
    [[nodiscard]] std::shared_ptr<SysUsers> Users();
    [[nodiscard]] std::shared_ptr<SysRoles> Roles();
    [[nodiscard]] qint32 Domains(DomainList& vDomains);
    [[nodiscard]] qint32 DomainUsers(const QString& DomainName, bool IsLocal, AccountList& vDomainUsers);
    // Disabled when the account is locked or expired; an account the machine does not have is an
    // error (5640). Besides the normal login accounts, any account a user of the system is bound
    // to counts (the first administrator may be root). Names arrive with single quotes doubled.
    [[nodiscard]] qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled);

private:
    qint32 accountCall(const std::function<Status()>& work);
    [[nodiscard]] AdminContext context() const;

    // The account a network caller proved with his password, by the data session's own check.
    Status passwordLogin(const QString& loginName, const QString& password, QString& domain, QString& login);
    // The account a ticket names, by the data session's own check of it.
    Status ticketLogin(const QString& ticket, QString& domain, QString& login);
    // The account read from the data session that proved it (then signed out of it).
    Status accountOfCheck(QString& domain, QString& login);
    // Binds the administrator of the account, checking his rights; the log-in's and the resume's end.
    Status bindAdmin(const QString& domain, const QString& login);
    qint32 signInWith(const std::function<Status()>& steps);

    CallerIdentity m_caller;
    // Kept between tries: its count of wrong passwords ends the connection's chances.
    std::unique_ptr<DataCenter> m_passwordCheck;
    DataCenter::ObservatorProvider m_provider;
    AccountSource m_accounts;
    AccountLookup m_lookup;
    std::shared_ptr<ErrorInformation> m_errInfo;
    std::shared_ptr<observa::TObservator> m_observator;
    std::shared_ptr<observa::TDBUser> m_admin;
};

} // namespace qv::datahost
