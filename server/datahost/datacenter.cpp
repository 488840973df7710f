// The session front: log-in and log-out, the session's connection, the access token, the client's
// transactions and the common frame that captures every call's error. The calls' work is the
// services' (datacentercalls.cpp hands each call to its service).
#include "datacenter.h"

#include "rpc/frame.h"

#include "clientguard.h"
#include "readscope.h"
#include "coordination.h"
#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "loginthrottle.h"
#include "longdatafield.h"
#include "passwordhash.h"
#include "serialnumber.h"
#include "sessiontickets.h"

#include "databaseconnection.h"
#include "db/dberrors.h"
#include "db/connection.h"
#include "logenums.h"
#include "observaerrors.h"
#include "observatorproxy.h"
#include "personalinformation.h"
#include "tconninfo.h"
#include "tdbuser.h"
#include "tglobalsettings.h"
#include "tlogfile.h"
#include "tobservator.h"

namespace qv::datahost {

DataCenter::DataCenter(CallerIdentity caller, ObservatorProvider observator)
    : m_caller(std::move(caller))
    , m_provider(std::move(observator))
    , m_errInfo(std::make_shared<ErrorInformation>())
    , m_ticketIdleMs(SessionTickets::kDefaultIdleMs)
{
    if (!m_provider)
        m_provider = [] { return observa::ObservatorProxy().DataServerMonitor(); };
    m_context.m_rolledBack = [this](bool clientTransaction) { transactionRolledBack(clientTransaction); };
    m_context.m_docBundle = [this]() -> DocBundleCoordinator& { return DocBundle(); };
    m_context.m_takenNumber = [this](const QString& field) { return m_serialNo ? m_serialNo->takenText(field) : QString(); };
    m_context.m_numberUsed = [this](const QString& field) {
        if (m_serialNo)
            m_serialNo->markUsed(field);
    };
}

DataCenter::~DataCenter()
{
    Logout();
}

std::shared_ptr<observa::PersonalInformation> DataCenter::MyInfo()
{
    const SessionContext::Call call(m_context);
    m_errInfo->CaptureError();
    Status s = followChanges();
    if (s.ok())
        s = ready();
    if (!s.ok()) {
        m_errInfo->CaptureError(s.error());
        return nullptr;
    }
    return m_myInfo;
}

// ---- common frame

Status DataCenter::ready() const
{
    if (!Logined())
        return notLoggedInError();
    if (m_mustChangePassword)
        return makeError(errors::PasswordMustChange);
    return m_context.mayServe();
}

Status DataCenter::followChanges()
{
    if (!Logined() || !m_context.m_observator)
        return {};
    if (const Status s = m_context.keepConnected(); !s.ok())
        return s;
    // A check that fails leaves the rights as they were loaded; the next call asks again.
    (void)m_context.m_observator->RefreshIfChanged();
    if (!m_context.m_user->ISACTIVE()) {
        if (m_context.m_inTransaction)
            m_context.rollback(true);
        return observa::makeError(observa::errors::InactiveUser, observa::kSourceDataServer,
                                  {m_context.m_user->NTDOMAIN(), m_context.m_user->ULOGINNAME()});
    }
    touchTicket();
    const quint64 generation = m_context.m_observator->rightsGeneration();
    if (generation != m_scopeGeneration && m_context.m_connection) {
        auto scope = m_context.m_pool->readScope(*m_context.m_connection, m_context.m_user,
                                                 m_context.m_user->MemberOfAdmins(), generation);
        if (!scope.ok())
            return scope.error();
        m_context.m_readScope = std::move(scope).value();
        m_scopeGeneration = generation;
    }
    return {};
}

qint32 DataCenter::read(const std::function<Status()>& work, bool passwordCall)
{
    const SessionContext::Call call(m_context);
    m_errInfo->CaptureError();
    if (const Status s = followChanges(); !s.ok()) {
        m_errInfo->CaptureError(s.error());
        return -1;
    }
    // A session held to change its given password may still make the calls that change it.
    const Status allowed = passwordCall && Logined() ? Status() : ready();
    // The guard, the translation and the statement ask the catalogue each: one reading (on SQLite one
    // look at the schema's version, itself a read of the database) serves the whole call.
    std::optional<db::SchemaCatalogue::OneReading> reading;
    if (allowed.ok() && m_context.m_connection)
        reading.emplace(m_context.m_connection->catalogue());
    const Status done = allowed.ok() ? work() : allowed;
    if (!done.ok()) {
        m_errInfo->CaptureError(done.error());
        return -1;
    }
    return 0;
}

Status DataCenter::runOwnTransaction(const std::function<Status()>& work)
{
    // A call made inside the client's transaction runs once: a lost race took the client's earlier
    // statements with it, so the failure stands and the transaction stays aborted.
    const bool own = !m_context.m_inTransaction;
    for (int run = 1;; ++run) {
        const Status done = work();
        if (done.ok() || !own || run == coordination::kRuns || !coordination::lostRace(done.error()))
            return done;
        // The call's own transaction lost a race with another session's and did nothing: run it again.
        if (m_context.m_inTransaction)
            m_context.rollback(false);
        coordination::backOff(run + 1);
    }
}

qint32 DataCenter::write(const std::function<Status()>& work)
{
    const SessionContext::Call call(m_context);
    m_errInfo->CaptureError();
    Status done = followChanges();
    if (done.ok())
        done = ready();
    if (done.ok())
        done = m_context.mayWrite();
    // Once a write of the client's transaction failed, nothing more may join it.
    if (done.ok() && m_context.m_aborted)
        done = m_context.abortedError();
    else if (done.ok())
        done = runOwnTransaction(work);
    if (!done.ok()) {
        m_errInfo->CaptureError(done.error());
        if (Logined() && !(m_context.m_aborted && m_context.isAbortedError(done.error())))
            m_context.rollback(false);
        return -1;
    }
    return 0;
}

// ---- log-in and log-out

qint32 DataCenter::Login(const QString& LoginName, const QString& Password)
{
    const SessionContext::Call call(m_context);
    m_errInfo->CaptureError();
    if (m_passwordTries >= kMaxPasswordTries) {
        m_errInfo->CaptureError(makeError(errors::TooManyTries));
        return -1;
    }
    // A second log-in replaces the first: its user, ticket and transaction go first.
    if (Logined())
        SignOut();
    return endSignIn(loginSteps(LoginName, Password));
}

Status DataCenter::loginSteps(const QString& loginName, const QString& password)
{
    if (const Status s = initializeSession(); !s.ok())
        return s;
    auto resolved = resolveAccount(loginName);
    if (!resolved.ok())
        return resolved.error();
    Account account = resolved.value();
    if (const Status s = openSessionConnection(); !s.ok())
        return s;
    // A network caller always gives a password: one held back (the counts are in the database) is
    // refused before the password is looked at.
    if (m_caller.isNetwork()) {
        if (const Status s = throttled(account.login); !s.ok())
            return s;
    }
    // The password is checked before the token is taken: a slow or wrong password never holds up
    // the log-ins of others.
    if (const Status s = checkPassword(account, password); !s.ok())
        return s;
    return bindUser(account);
}

Status DataCenter::bindUser(const Account& account)
{
    if (const Status s = m_token.take([this] {
            return m_context.m_settings ? AccessToken::Limits{m_context.m_settings->TokenRequestMaxCount(),
                                                    m_context.m_settings->TokenRequestMaxInterval()}
                              : AccessToken::Limits{};
        });
        !s.ok())
        return s;
    std::shared_ptr<observa::TDBUser> user;
    if (const Status s = m_context.m_observator->Login(account.domain, account.login, user); !s.ok())
        return s;
    // The last logout of another session may have unloaded the state since initializeSession: the
    // login loaded it afresh, so the settings and the operation log are taken again.
    m_context.m_settings = m_context.m_observator->GlobalSettings();
    m_context.m_logFile = m_context.m_observator->LogFile();
    m_context.m_connInfo = m_context.m_observator->ConnInfo();
    m_context.m_user = std::move(user);
    m_myInfo = std::make_shared<observa::PersonalInformation>();
    m_myInfo->AttachUser(m_context.m_user, m_context.m_observator);
    // The shared session state is done with: the read scope below reads only this session's
    // connection, and other log-ins need not wait for it.
    m_token.release();
    // What the user may read is worked out from his rights as they are now, and again after they
    // change (followChanges).
    m_scopeGeneration = m_context.m_observator->rightsGeneration();
    auto scope = m_context.m_pool->readScope(*m_context.m_connection, m_context.m_user,
                                             m_context.m_user->MemberOfAdmins(), m_scopeGeneration);
    if (!scope.ok())
        return scope.error();
    m_context.m_readScope = std::move(scope).value();
    // A new login never repeats the query of the one before.
    m_reads.forgetQuery();
    m_passwordTries = 0;
    return {};
}

Status DataCenter::initializeSession()
{
    m_context.m_observator = m_provider ? m_provider() : nullptr;
    if (!m_context.m_observator)
        return makeError(errors::MutexNotOpened);
    if (const Status s = m_context.m_observator->Initialize(); !s.ok())
        return s;
    if (const Status s = m_token.open(); !s.ok())
        return s;
    m_context.m_settings = m_context.m_observator->GlobalSettings();
    m_context.m_logFile = m_context.m_observator->LogFile();
    m_context.m_connInfo = m_context.m_observator->ConnInfo();
    return {};
}

Result<DataCenter::Account> DataCenter::resolveAccount(const QString& loginName)
{
    QString domain;
    QString login = loginName.trimmed();
    if (const qsizetype slash = login.indexOf(u'\\'); slash >= 0) {
        domain = login.left(slash);
        login = login.mid(slash + 1);
    }
    if (!m_caller.isNetwork()) {
        // A local caller is who its socket says; naming someone else is refused.
        const bool sameLogin = login.isEmpty() || login.compare(m_caller.loginName, Qt::CaseInsensitive) == 0;
        const bool sameDomain = domain.isEmpty() || domain.compare(m_caller.domain, Qt::CaseInsensitive) == 0;
        if (!sameLogin || !sameDomain)
            return makeError(errors::NotTheCaller);
        return Account{m_caller.domain, m_caller.loginName};
    }
    if (login.isEmpty())
        return makeError(errors::PasswordRequired);
    return Account{domain, login};
}

Status DataCenter::checkPassword(Account& account, const QString& password)
{
    // A network login without a domain names the one user of that login name.
    QString sql = QStringLiteral("SELECT F_NTDOMAIN, F_VALIDITYPSWD, F_ULOGINPSWD, F_PSWDMUSTCHANGE FROM TBLUSER "
                                 "WHERE F_ULOGINNAME = ?1");
    QList<Variant> params{Variant::fromString(account.login)};
    if (!account.domain.isEmpty() || !m_caller.isNetwork()) {
        sql += QStringLiteral(" AND F_NTDOMAIN = ?2");
        params << Variant::fromString(account.domain);
    }
    auto rows = m_context.m_connection->query(sql, params);
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    const bool known = found.recordCount() == 1;
    const bool required = m_caller.isNetwork() || (known && found.value(0, 1).toBoolean().valueOr(false));
    if (!known && !m_caller.isNetwork())
        return {}; // the state object refuses unknown accounts with its own error
    if (!required)
        return {};
    const Variant stored = known ? found.value(0, 2) : Variant();
    const QString hash = stored.isNull() || stored.isEmpty() ? QString() : stored.displayText();
    // A local log-in without a password is the start-up's first question, not a guess: it asks for
    // the password and spends none of the user's three tries.
    if (!m_caller.isNetwork() && password.isEmpty() && !hash.isEmpty())
        return makeError(errors::PasswordRequired);
    // Failed checks count across connections, per account and per peer.
    if (const Status s = throttled(account.login); !s.ok())
        return s;
    LoginThrottle& throttle = LoginThrottle::instance();
    const LoginThrottle::CheckSlot slot(throttle);
    if (!slot.ok())
        return makeError(errors::ServerBusy);
    // Asked again: failures counted while this check waited for its turn may hold it back now, so
    // queued guesses never spend the checks that real log-ins wait for.
    if (const Status s = throttled(account.login); !s.ok())
        return s;
    // Without a stored hash only the empty password matches, and never over the network.
    const bool matches = hash.isEmpty() ? (!m_caller.isNetwork() && password.isEmpty())
                                        : PasswordHash::verify(hash, password);
    if (!matches) {
        ++m_passwordTries;
        if (const Status s = throttle.failed(account.login, m_caller.peer, m_context.m_connection); !s.ok())
            return s;
        return makeError(m_passwordTries >= kMaxPasswordTries ? errors::TooManyTries : errors::WrongPassword);
    }
    if (const Status s = throttle.succeeded(account.login, m_context.m_connection); !s.ok())
        return s;
    if (m_caller.isNetwork() && account.domain.isEmpty()) {
        // Bind the login to the domain of the row that was checked.
        account.domain = found.value(0, 0).displayText();
    }
    m_mustChangePassword = found.value(0, 3).toBoolean().valueOr(false);
    return {};
}

Status DataCenter::throttled(const QString& login) const
{
    const LoginThrottle::Decision decision =
        LoginThrottle::instance().check(login, m_caller.peer, m_context.m_connection);
    if (decision.verdict == LoginThrottle::Verdict::Failed)
        return decision.error;
    if (decision.verdict == LoginThrottle::Verdict::Locked)
        return makeError(errors::LoginLocked);
    if (decision.verdict == LoginThrottle::Verdict::Delayed) {
        ErrorInfo error = makeError(errors::LoginDelayed);
        error.description += QStringLiteral(" %1 s.").arg((decision.waitMs + 999) / 1000);
        return error;
    }
    return {};
}

Status DataCenter::openSessionConnection()
{
    if (m_context.m_inTransaction && m_context.m_connection)
        return {};
    if (!m_context.m_connInfo)
        return makeError(errors::InvalidSystemUser);
    if (!m_context.m_pool)
        m_context.m_pool = ConnectionPool::of(m_context.m_observator);
    return m_context.borrowConnection();
}

void DataCenter::dropSessionConnection()
{
    m_context.m_readScope.reset();
    // A connection given back with a transaction open is closed, which rolls it back: nothing of an
    // unfinished transaction survives.
    m_context.endHolding();
    m_context.m_inTransaction = false;
    m_context.m_methodTransaction = false;
    m_context.m_aborted = false;
}

void DataCenter::releaseSession()
{
    if (m_fileField)
        m_fileField->reset();
    if (m_serialNo)
        m_serialNo->forgetTaken();
    // Writes of an open client transaction are already in the operation log: record that they were
    // undone, so a replay of the log never applies them.
    if (m_context.m_inTransaction && !m_context.m_methodTransaction && !m_context.m_aborted)
        m_context.logCall(observa::dcRollbackTrans, {});
    if (m_docBundle) {
        // The open transaction goes first, so that the release of an open combined document stands
        // on its own and its count does not outlive the session.
        if (m_context.m_connection && m_context.m_connection->transactionCount() > 0)
            (void)m_context.sessionStatement(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
        m_context.m_inTransaction = false;
        m_context.m_methodTransaction = false;
        m_context.m_aborted = false;
        m_docBundle->transactionEnded(false);
        m_docBundle->sessionEnding();
    }
    m_notifications.sessionEnding();
    m_context.m_user.reset();
    m_myInfo.reset();
    m_mustChangePassword = false;
    m_ticketId.clear();
    dropSessionConnection();
    m_token.close();
    m_context.m_connInfo.reset();
    m_context.m_logFile.reset();
    m_context.m_settings.reset();
    // The last session of the state object is gone: the next may find another database under the
    // same name, so no connection waits for it.
    if (m_context.m_pool && m_context.m_observator && !m_context.m_observator->isLoaded())
        m_context.m_pool->closeIdle();
    m_context.m_pool.reset();
    m_context.m_observator.reset();
}

// ---- resumable sessions

void DataCenter::touchTicket()
{
    if (m_ticketId.isEmpty() || !m_context.m_connection || m_context.m_inTransaction)
        return;
    const qint64 now = SessionTickets::nowMs();
    if (now - m_ticketTouchedMs < SessionTickets::kTouchIntervalMs)
        return;
    db::Database& db = *m_context.m_connection;
    // On SQLite the use waits for no other session's write: one database writer at a time, and after
    // a restart every session's first call writes its use, so with waiting a session's first read
    // would queue behind all the others' writes. A use not written now is tried at the next call;
    // one not written for a quarter of the ticket's idle time waits its turn as any write does.
    const bool waits = db.backend() != db::Backend::Sqlite || now - m_ticketWrittenMs > m_ticketIdleMs / 4;
    const int lockTimeout = db.lockTimeout();
    if (!waits && !db.setLockTimeout(0).ok())
        return;
    const Status written = SessionTickets::touch(db, m_ticketId);
    // The connection goes back to the pool with its own settings.
    if (!waits && !db.setLockTimeout(lockTimeout).ok())
        qWarning("DataHost: a connection's lock time-out could not be put back after a session ticket's use");
    if (written.ok())
        m_ticketWrittenMs = now;
    // A use that could not be written (the database is away) only shortens the ticket's life.
    if (written.ok() || waits)
        m_ticketTouchedMs = now;
}

Result<QString> DataCenter::SessionTicket()
{
    const SessionContext::Call call(m_context);
    Status s = followChanges();
    if (s.ok())
        s = ready();
    if (s.ok() && m_context.m_inTransaction)
        s = makeError(errors::TransactionAborted);
    if (!s.ok())
        return s.error();
    db::Database& db = *m_context.m_connection;
    if (!m_ticketId.isEmpty()) {
        if (const Status withdrawn = SessionTickets::withdraw(db, m_ticketId); !withdrawn.ok())
            return withdrawn.error();
        m_ticketId.clear();
    }
    // Lapsed tickets go whenever a new one is given; a sweep the busy database refuses waits for
    // the next ticket rather than costing this session its own.
    (void)SessionTickets::sweep(db, m_ticketIdleMs);
    auto digest = SessionTickets::rightsDigest(db, uid());
    if (!digest.ok())
        return digest.error();
    datahost::SessionTicket holder;
    holder.uid = uid();
    holder.domain = m_context.m_user->NTDOMAIN();
    holder.account = m_context.m_user->ULOGINNAME();
    holder.network = m_caller.isNetwork();
    holder.rightsDigest = digest.value();
    auto issued = SessionTickets::issue(db, holder);
    if (!issued.ok())
        return issued.error();
    m_ticketId = SessionTickets::idOf(issued.value());
    m_ticketTouchedMs = SessionTickets::nowMs();
    m_ticketWrittenMs = m_ticketTouchedMs;
    return issued;
}

qint32 DataCenter::Resume(const QString& Ticket)
{
    const SessionContext::Call call(m_context);
    m_errInfo->CaptureError();
    if (Logined())
        Logout();
    Status done = resumeSteps(Ticket);
    // Only a refusal ends the ticket's use. Any other failure is the moment's (a restarted server's
    // database still busy with its first connections, a database server away a second): the client
    // is told to try again, with the reason in the log, rather than to ask its user to sign in.
    if (!done.ok() && done.error().number != errors::TicketRefused.number) {
        qWarning("DataHost: could not take a session of %s up just now: %s", qPrintable(m_caller.peer),
                 qPrintable(done.error().description.simplified()));
        done = makeError(errors::ResumeNotNow);
    }
    return endSignIn(done);
}

qint32 DataCenter::endSignIn(const Status& done)
{
    m_token.release();
    if (!done.ok()) {
        m_errInfo->CaptureError(done.error());
        releaseSession();
        return -1;
    }
    return 0;
}

Status DataCenter::resumeSteps(const QString& ticketText)
{
    if (const Status s = initializeSession(); !s.ok())
        return s;
    if (const Status s = openSessionConnection(); !s.ok())
        return s;
    db::Database& db = *m_context.m_connection;
    const QString id = SessionTickets::idOf(ticketText);
    const auto refuse = [&](const char* why, bool withdraw) -> Status {
        // The log names the caller and the ticket's id, never its secret.
        qWarning("DataHost: refused the session ticket %s of %s: %s", qPrintable(id.isEmpty() ? QStringLiteral("(none)") : id),
                 qPrintable(m_caller.peer), why);
        if (withdraw)
            (void)SessionTickets::withdraw(db, id);
        return makeError(errors::TicketRefused);
    };
    auto found = SessionTickets::find(db, ticketText);
    if (!found.ok())
        return found.error();
    if (!found.value())
        return refuse(id.isEmpty() ? "not a ticket" : "unknown or forged", false);
    const datahost::SessionTicket ticket = *found.value();
    if (SessionTickets::nowMs() - ticket.lastUsedMs > m_ticketIdleMs)
        return refuse("lapsed", true);
    // Bound to the way and the account its user signed in with: a local caller must be that account.
    const bool sameCaller = ticket.network == m_caller.isNetwork()
                            && (m_caller.isNetwork()
                                || (ticket.domain.compare(m_caller.domain, Qt::CaseInsensitive) == 0
                                    && ticket.account.compare(m_caller.loginName, Qt::CaseInsensitive) == 0));
    if (!sameCaller)
        return refuse("another caller's ticket", true);
    auto digest = SessionTickets::rightsDigest(db, ticket.uid);
    if (!digest.ok())
        return digest.error();
    if (digest.value() != ticket.rightsDigest)
        return refuse("the user's password, activity or rights changed", true);
    auto flags = db.queryValue(QStringLiteral("SELECT F_PSWDMUSTCHANGE FROM TBLUSER WHERE F_UID = ?1"),
                               {Variant::fromLong(ticket.uid)});
    if (!flags.ok())
        return flags.error();
    if (const Status s = bindUser(Account{ticket.domain, ticket.account}); !s.ok())
        return s;
    if (m_context.uid() != ticket.uid)
        return refuse("its account names another user now", true);
    m_mustChangePassword = flags.value().toBoolean().valueOr(false);
    m_ticketId = ticket.id;
    // Taking a session up writes nothing: after a restart every client comes back at once, and on
    // SQLite each write would wait for the others' transactions. Its use is written with the next
    // minute's calls.
    m_ticketTouchedMs = SessionTickets::nowMs() - SessionTickets::kTouchIntervalMs;
    m_ticketWrittenMs = ticket.lastUsedMs;
    return {};
}

Result<bool> DataCenter::callApplied(qint64 callNo)
{
    const SessionContext::Call call(m_context);
    if (m_ticketId.isEmpty() || !Logined())
        return false;
    if (const Status s = m_context.keepConnected(); !s.ok())
        return s.error();
    return SessionTickets::applied(*m_context.m_connection, m_ticketId, callNo);
}

qint32 DataCenter::SignOut()
{
    if (!m_ticketId.isEmpty() && Logined()) {
        const SessionContext::Call call(m_context);
        if (m_context.keepConnected().ok() && m_context.m_connection && !m_context.m_inTransaction)
            (void)SessionTickets::withdraw(*m_context.m_connection, m_ticketId);
    }
    m_ticketId.clear();
    return Logout();
}

qint32 DataCenter::Logout()
{
    const SessionContext::Call call(m_context);
    // What the session still holds in the database (openings of combined documents) is released on
    // a connection that works.
    if (Logined())
        (void)m_context.keepConnected();
    if (m_context.m_user && m_context.m_observator) {
        // The log-out is counted even when the state object reports a problem with it.
        (void)m_context.m_observator->Logout(m_context.m_user);
    }
    releaseSession();
    return 0;
}

qint32 DataCenter::ChangePassword(const QString& OldPassword, const QString& NewPassword)
{
    return read([&] { return changeLogin(OldPassword, NewPassword, std::nullopt); }, true);
}

qint32 DataCenter::ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                                       bool AskAtLogin)
{
    return read([&] { return changeLogin(OldPassword, NewPassword, AskAtLogin); }, true);
}

Status DataCenter::changeLogin(const QString& oldPassword, const std::optional<QString>& newPassword,
                               std::optional<bool> askAtLogin)
{
    if (m_passwordTries >= kMaxPasswordTries)
        return makeError(errors::TooManyTries);
    if (newPassword && (newPassword->isEmpty() || newPassword->toUtf8().size() > PasswordHash::kMaxPasswordBytes))
        return makeError(errors::PasswordNotAcceptable);
    auto stored = m_context.m_connection->queryValue(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = ?1"),
                                           {Variant::fromLong(uid())});
    if (!stored.ok())
        return stored.error();
    const QString hash = stored.value().isNull() ? QString() : stored.value().displayText();
    const LoginThrottle::CheckSlot slot(LoginThrottle::instance());
    if (!slot.ok())
        return makeError(errors::ServerBusy);
    const bool matches = hash.isEmpty() ? oldPassword.isEmpty() : PasswordHash::verify(hash, oldPassword);
    if (!matches) {
        ++m_passwordTries;
        return makeError(m_passwordTries >= kMaxPasswordTries ? errors::TooManyTries : errors::WrongPassword);
    }
    // Asking for a password that does not exist would lock the user out.
    if (askAtLogin.value_or(false) && !newPassword && hash.isEmpty())
        return makeError(errors::PasswordNotAcceptable);
    // A given password is replaced by one of the user's own, and only by that.
    if (m_mustChangePassword && (!newPassword || *newPassword == oldPassword))
        return makeError(errors::PasswordNotAcceptable);
    QString newHash = hash;
    if (newPassword) {
        auto made = PasswordHash::hash(*newPassword);
        if (!made.ok())
            return made.error();
        newHash = made.value();
    }
    const QString sql = askAtLogin ? QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = ?1, F_VALIDITYPSWD = ?3 WHERE F_UID = ?2")
                                   : QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = ?1 WHERE F_UID = ?2");
    QList<Variant> params{newHash.isEmpty() ? Variant::null() : Variant::fromString(newHash), Variant::fromLong(uid())};
    if (askAtLogin)
        params << Variant::fromLong(*askAtLogin ? 1 : 0);
    auto changed = m_context.m_connection->execute(sql, params);
    if (!changed.ok())
        return changed.error();
    if (newPassword) {
        auto cleared = m_context.m_connection->execute(QStringLiteral("UPDATE TBLUSER SET F_PSWDMUSTCHANGE = 0 WHERE F_UID = ?1"),
                                             {Variant::fromLong(uid())});
        if (!cleared.ok())
            return cleared.error();
        m_mustChangePassword = false;
    }
    return {};
}

// ---- transactions

void DataCenter::transactionRolledBack(bool clientTransaction)
{
    // Numbers taken in the rolled-back transaction went back to the counter.
    if (m_serialNo)
        m_serialNo->forgetTaken();
    // Openings of combined documents counted in the client's rolled-back transaction went with it.
    if (m_docBundle && clientTransaction)
        m_docBundle->transactionEnded(false);
    // Messages sent in the rolled-back transaction announced what is now undone.
    if (clientTransaction)
        m_notifications.transactionEnded(false);
}

void DataCenter::rollbackIdleTransaction()
{
    if (!clientTransactionOpen())
        return;
    m_context.rollback(false);
    m_errInfo->CaptureError(makeError(errors::IdleTransactionRolledBack));
}

qint32 DataCenter::BeginTrans()
{
    return read([this]() -> Status {
        if (m_context.m_aborted)
            return m_context.abortedError();
        if (const Status s = m_context.mayWrite(); !s.ok())
            return s;
        if (!m_context.m_inTransaction) {
            if (const Status s = m_context.sessionStatement(QStringLiteral("BEGIN TRANSACTION")); !s.ok())
                return s;
        }
        m_context.m_inTransaction = true;
        m_context.logCall(observa::dcBeginTrans, {});
        return {};
    });
}

qint32 DataCenter::CommitTrans()
{
    return read([this]() -> Status {
        if (m_context.m_aborted)
            return m_context.abortedError();
        // What the transaction wrote waits: the client may commit once the server has registered
        // again, or roll back.
        if (const Status s = m_context.mayWrite(); !s.ok())
            return s;
        if (m_context.m_inTransaction) {
            // A numbered commit records itself in the transaction it commits.
            if (const Status s = m_context.recordCallMark(); !s.ok()) {
                m_context.rollback(true);
                return s;
            }
            if (const Status s = m_context.sessionStatement(QStringLiteral("IF @@TRANCOUNT > 0 COMMIT TRANSACTION")); !s.ok()) {
                // A commit that did not happen leaves nothing open behind the client's back.
                m_context.rollback(true);
                return s;
            }
        }
        m_context.m_inTransaction = false;
        m_context.m_methodTransaction = false;
        m_context.m_callMark.reset();
        m_context.committed();
        if (m_docBundle)
            m_docBundle->transactionEnded(true);
        m_context.logCall(observa::dcCommitTrans, {});
        // What the transaction wrote is in: its messages go out now.
        m_notifications.transactionEnded(true);
        return {};
    });
}

qint32 DataCenter::RollbackTrans()
{
    // A transaction that went with a lost connection is rolled back as asked, without its error; also
    // while the connection cannot be replaced yet, since nothing of it is left in the database.
    if (Logined() && m_context.m_inTransaction && !m_context.keepConnected().ok() && m_context.m_connection
        && m_context.m_connection->connectionLost()) {
        m_errInfo->CaptureError();
        m_context.rollback(true);
        m_context.logCall(observa::dcRollbackTrans, {});
        return 0;
    }
    return read([this]() -> Status {
        if (m_context.m_inTransaction)
            m_context.rollback(true);
        m_context.logCall(observa::dcRollbackTrans, {});
        return {};
    });
}

// ---- sub-objects

LongDataField& DataCenter::FileField()
{
    if (!m_fileField)
        m_fileField = std::make_unique<LongDataField>(*this);
    return *m_fileField;
}

SerialNumber& DataCenter::SerialNo()
{
    if (!m_serialNo)
        m_serialNo = std::make_unique<SerialNumber>(*this);
    return *m_serialNo;
}

DocBundleCoordinator& DataCenter::DocBundle()
{
    if (!m_docBundle)
        m_docBundle = std::make_unique<DocBundleCoordinator>(*this);
    return *m_docBundle;
}

} // namespace qv::datahost
