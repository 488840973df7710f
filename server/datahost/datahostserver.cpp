// The lock is taken before anything listens (the program takes it even before its first-start
// work), so a second server on the same database fails before a client could reach it. Holding
// the lock, the server registers in the database, which takes back the openings of combined
// documents that an earlier run left behind. Sessions count their openings under the registration.
#include "datahostserver.h"

#include "callgate.h"
#include "datacenterobject.h"
#include "managingcenterobject.h"

#include "databaseconnection.h"
#ifdef QUORVEL_HAS_POSTGRES
#include "postgresentry.h"
#endif
#include "db/connection.h"
#include "db/dberrors.h"
#include "observatorproxy.h"
#include "tconninfo.h"
#include "tobservator.h"
#include "localsocketpath.h"
#include "rpcerrors.h"

#include <QDate>

#include <algorithm>

#include <grp.h>

namespace qv::datahost {

DataHostServer::DataHostServer(DataCenter::ObservatorProvider observator, const DataHostLimits& limits)
    : m_server(limits.transport), m_observator(observator), m_probeMs(qMax(10, limits.registrationProbeMs))
{
    if (limits.maxDatabaseCalls > 0)
        m_gate = std::make_shared<CallGate>(limits.maxDatabaseCalls);
    const int idleMs = limits.transactionIdleMs;
    const int gateWaitMs = limits.databaseCallWaitMs;
    const qint64 ticketIdleMs = limits.sessionTicketIdleMs;
    m_server.registerClass(QString::fromLatin1(DataCenterObject::kClassId),
                           [this, observator, idleMs, gateWaitMs, ticketIdleMs](const rpc::ConnectionInfo& connection) {
                               auto made = DataCenterObject::create(connection, observator, idleMs, serverId(), m_health,
                                                                    m_gate, gateWaitMs);
                               if (made.ok()) {
                                   ++m_sessions;
                                   static_cast<DataCenterObject&>(*made.value()).session().setTicketIdleLimit(ticketIdleMs);
                               }
                               return made;
                           });
    // The administrators' session counts as a session of its connection too.
    m_server.registerClass(QString::fromLatin1(ManagingCenterObject::kClassId),
                           [this, observator](const rpc::ConnectionInfo& connection) {
                               auto made = ManagingCenterObject::create(connection, observator, m_accounts);
                               if (made.ok())
                                   ++m_sessions;
                               return made;
                           });
    m_server.setConnectionClosedHandler([this](const rpc::ConnectionInfo&) {
        // Only connections that made a session count.
        int now = m_sessions.load();
        while (now > 0 && !m_sessions.compare_exchange_weak(now, now - 1)) {
        }
        if (now == 1 && m_onIdle)
            m_onIdle();
    });
}

DataHostServer::~DataHostServer()
{
    close();
}

Status DataHostServer::start(const DataHostOptions& options, const QString& databaseFile)
{
    if (!options.passwdFile.isEmpty()) {
        // Read once here so that an unreadable file stops the start; each listing reads them anew.
        const QString passwd = options.passwdFile;
        const QString shadow = options.shadowFile;
        const auto first = SystemAccounts::fromFiles(passwd, shadow, QDate::currentDate());
        if (!first.ok())
            return first.error();
        m_accounts = [passwd, shadow] {
            auto read = SystemAccounts::fromFiles(passwd, shadow, QDate::currentDate());
            return read.ok() ? read.value() : QList<SystemAccount>{};
        };
    }
    if (!databaseFile.isEmpty()) {
        m_servedDatabase = databaseFile;
        if (!m_lock || m_lock->databaseFile() != databaseFile) {
            m_lock.reset();
            auto taken = DatabaseLock::acquire(databaseFile);
            if (!taken.ok())
                return taken.error();
            m_lock = std::move(taken).value();
        }
        // Counts left by the sessions of an earlier run (one that crashed, say) would refuse changes
        // for good: registering takes them back.
        if (!m_registration) {
            db::Connection::Options connection;
            connection.path = databaseFile;
            connection.systemViews = false;
            auto opened = db::Connection::open(connection);
            if (!opened.ok()) {
                close();
                return opened.error();
            }
            if (const Status s = enrol(std::move(opened).value()); !s.ok()) {
                close();
                return s;
            }
        }
    }
    if (databaseFile.isEmpty() && !m_registration) {
        if (const Status s = enrolOnDatabaseServer(); !s.ok()) {
            close();
            return s;
        }
    }
    m_socketPath = !options.socketPath.isEmpty() ? options.socketPath
                   : options.system          ? rpc::systemSocketPath()
                                             : rpc::databaseSocketPath(servedIdentity(databaseFile));
    std::optional<uint> sharedWith;
    if (!options.socketGroup.isEmpty()) {
        const struct group* entry = getgrnam(options.socketGroup.toLocal8Bit().constData());
        if (!entry) {
            close();
            return rpc::makeError(rpc::err::Failed, QStringLiteral("There is no group \"%1\".").arg(options.socketGroup));
        }
        sharedWith = uint(entry->gr_gid);
    }
    if (const Status s = m_server.listenLocal(m_socketPath, sharedWith); !s.ok()) {
        close();
        return s;
    }
    // With a certificate and port 0 the system picks a free port (tests; the command line needs one).
    if (options.tcpPort != 0 || !options.tlsCertificate.isEmpty()) {
        if (const Status s = m_server.listenTls(options.listenAddress, options.tcpPort, options.tlsCertificate,
                                                options.tlsKey);
            !s.ok()) {
            close();
            return s;
        }
    }
    return {};
}

QString DataHostServer::servedIdentity(const QString& databaseFile) const
{
    if (!databaseFile.isEmpty())
        return config::TConnInfo::DatabaseIdentity(databaseFile, {}, {}, {});
    // The entry is the one a client of this installation reads to find our socket.
    auto observator = m_observator ? m_observator() : observa::ObservatorProxy().DataServerMonitor();
    if (!observator)
        return {};
    const auto active = observator->ActiveConnInfo();
    return active.ok() && active.value() ? active.value()->DatabaseIdentity() : QString();
}

Status DataHostServer::enrolOnDatabaseServer()
{
    auto observator = m_observator ? m_observator() : observa::ObservatorProxy().DataServerMonitor();
    // Without settings there is nothing to serve yet; the sessions report why. Only the entry is read:
    // the state object loads at the first login, with users and rights as they are then.
    if (!observator)
        return {};
    const auto active = observator->ActiveConnInfo();
    if (!active.ok() || !active.value())
        return {};
    const server::ConnectionEntry entry = server::ConnectionEntry::from(*active.value());
#ifdef QUORVEL_HAS_POSTGRES
    // An SQLite file of an entry is one server's: its lock file says so, not a registration.
    if (!server::IsPostgresEntry(entry) || !server::OpensConnection(entry.ServerBaseOS))
        return {};
#else
    return {};
#endif
    std::unique_ptr<db::Database> connection;
    QString databaseName;
    if (const Status s = server::ConnectDatabase(connection, entry, 3, databaseName); !s.ok())
        return s;
#ifdef QUORVEL_HAS_POSTGRES
    if (auto options = server::PostgresOptions(entry, databaseName); options.ok())
        m_servedDatabase = server::DescribePostgres(options.value());
#endif
    if (const Status s = enrol(std::move(connection)); !s.ok())
        return s;
    startWatch(entry);
    return {};
}

void DataHostServer::startWatch(const server::ConnectionEntry& entry)
{
    stopWatch();
    m_watchStop = false;
    m_watch = std::thread([this, entry] {
        // While the registration is lost, tries come soon at first and then at a growing pause, up
        // to the probe's: a database that restarts is found back within a probe's time, one that stays
        // away is asked once a probe.
        constexpr int kFirstRetryMs = 100;
        int pauseMs = m_probeMs;
        std::unique_lock lock(m_watchMutex);
        while (!m_watchStop) {
            m_watchWake.wait_for(lock, std::chrono::milliseconds(pauseMs), [this] { return m_watchStop; });
            if (m_watchStop || m_health->ended.load())
                break;
            lock.unlock();
            const bool wasLost = m_health->lost.load();
            watchOnce(entry);
            lock.lock();
            if (!m_health->lost.load())
                pauseMs = m_probeMs;
            else
                pauseMs = std::min(wasLost ? pauseMs * 2 : kFirstRetryMs, m_probeMs);
        }
    });
}

void DataHostServer::stopWatch()
{
    {
        const std::lock_guard lock(m_watchMutex);
        m_watchStop = true;
    }
    m_watchWake.notify_all();
    if (m_watch.joinable())
        m_watch.join();
}

void DataHostServer::watchOnce(const server::ConnectionEntry& entry)
{
    if (!m_registration)
        return;
    if (!m_health->lost.load()) {
        const Status answered = m_registration->probe();
        if (answered.ok())
            return;
        // Another server starting now would take the lock for gone: no write may count on it.
        m_health->lost.store(true);
        qWarning("DataHost: lost the connection of registration %d (%s); writes are refused until it registers "
                 "again",
                 int(m_registration->id()), qPrintable(answered.error().description.simplified()));
    }
    std::unique_ptr<db::Database> connection;
    QString databaseName;
    if (const Status s = server::ConnectDatabase(connection, entry, 1, databaseName); !s.ok())
        return; // still away: the next round tries again
    if (const Status s = m_registration->reEnrol(std::move(connection)); !s.ok()) {
        if (s.error().number == db::err::NotFound) {
            m_health->ended.store(true);
            qWarning("DataHost: could not register again (%s); the sessions are served no more",
                     qPrintable(s.error().description));
        }
        return;
    }
    m_health->lost.store(false);
    qInfo("DataHost: registration %d is held again; writes are taken", int(m_registration->id()));
}

Status DataHostServer::enrol(std::unique_ptr<db::Database> connection)
{
    m_registration.reset();
    auto registered = ServerRegistration::enrol(std::move(connection));
    if (!registered.ok())
        return registered.error();
    m_registration = std::move(registered).value();
    return {};
}

bool DataHostServer::closeWithin(std::chrono::milliseconds drain)
{
    stopWatch();
    if (!m_server.closeWithin(drain))
        return false;
    close();
    return true;
}

void DataHostServer::close()
{
    stopWatch();
    m_server.close();
    m_registration.reset();
    m_lock.reset();
}

} // namespace qv::datahost
