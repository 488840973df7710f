// DataHostServer: the data server's transport end. It takes the lock that lets one data server
// serve one SQLite database, registers itself in the database (ServerRegistration; several servers
// may serve one PostgreSQL database, and the registration tells their counts apart), offers "QUVO_DataServer.DataCenter" on the private local socket and, when
// asked, on a TLS port, and counts the open sessions so that a server started on demand can end
// with its last client. The program (main.cpp) adds the command line, the first start and the
// signals; tests run the same object in-process.
#pragma once

#include "databaseconnection.h"
#include "databaselock.h"
#include "datacenter.h"
#include "datahostoptions.h"
#include "managingcenter.h"
#include "serverhealth.h"
#include "serverregistration.h"

#include "rpcserver.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qv::datahost {

class CallGate;

class DataHostServer {
public:
    // Sessions reach the state object through the provider (the process's one by default).
    explicit DataHostServer(DataCenter::ObservatorProvider observator = {}, const DataHostLimits& limits = {});
    ~DataHostServer();
    DataHostServer(const DataHostServer&) = delete;
    DataHostServer& operator=(const DataHostServer&) = delete;

    // Locks databaseFile (when named; a lock handed over by adoptLock counts), registers the server in
    // it and listens as the options say: without a socket named, on the system's socket (--system)
    // or else on the socket of the database served (rpc::databaseSocketPath). Without a file, a
    // server not registered yet registers in the database of its connection entry when that is a
    // database server's (PostgreSQL). Fails when another data server holds the database, when the
    // registration fails, or when a socket or port cannot be opened.
    [[nodiscard]] Status start(const DataHostOptions& options, const QString& databaseFile);
    // Registers the server in the database that connection opens (a database server's, which takes
    // no lock file), before start() with no file. The connection stays the registration's.
    [[nodiscard]] Status enrol(std::unique_ptr<db::Database> connection);
    // The server's registration id; 0 before it registered.
    [[nodiscard]] qint32 serverId() const { return m_registration ? m_registration->id() : 0; }
    // The lock the program took before its first-start work, kept while serving.
    void adoptLock(std::unique_ptr<DatabaseLock> lock) { m_lock = std::move(lock); }
    // Cuts every connection (their sessions log out and roll back), ends the registration and
    // releases the lock.
    void close();
    // The same at the program's stop: listens no more at once, lets the calls in progress run for
    // drain at most, then ends the registration and releases the lock. False when a call was still
    // running then: the registration and the lock are left to the process's end (the next start
    // takes back what the registration held), and the program must end without waiting for it.
    [[nodiscard]] bool closeWithin(std::chrono::milliseconds drain);

    [[nodiscard]] QString socketPath() const { return m_socketPath; }
    // What names the database served, for the log: the SQLite file, or the database on its server
    // (never a login or password); empty before start() or when the entry names nothing to serve.
    [[nodiscard]] QString servedDatabase() const { return m_servedDatabase; }
    [[nodiscard]] quint16 tlsPort() const { return m_server.tlsPort(); }
    [[nodiscard]] int sessionCount() const { return m_sessions.load(); }
    // The bound on the sessions' calls in the database (none when the limits set none).
    [[nodiscard]] const CallGate* callGate() const { return m_gate.get(); }
    // The most payload bytes the transport held in frames at once.
    [[nodiscard]] qint64 peakBytesInFlight() const { return m_server.peakBytesInFlight(); }
    // Whether the server may write: false from the moment its registration's connection is lost until
    // it has registered again (tests and the log).
    [[nodiscard]] bool writable() const { return !m_health->lost.load() && !m_health->ended.load(); }
    // Called (on a worker thread) each time the last open session has closed.
    void setIdleHandler(std::function<void()> handler) { m_onIdle = std::move(handler); }

private:
    [[nodiscard]] Status enrolOnDatabaseServer();
    // What names the database served (config::TConnInfo::DatabaseIdentity), which names the
    // default socket: databaseFile's, else the default entry's; empty without either.
    [[nodiscard]] QString servedIdentity(const QString& databaseFile) const;
    // The watch of the registration (a thread of its own while registered on a database server).
    void startWatch(const server::ConnectionEntry& entry);
    void stopWatch();
    void watchOnce(const server::ConnectionEntry& entry);

    rpc::RpcServer m_server;
    DataCenter::ObservatorProvider m_observator;
    // The machine accounts the administrators' sessions list; none: the machine's own.
    ManagingCenter::AccountSource m_accounts;
    std::unique_ptr<DatabaseLock> m_lock;
    std::unique_ptr<ServerRegistration> m_registration;
    QString m_socketPath;
    QString m_servedDatabase;
    std::atomic<int> m_sessions{0};
    std::function<void()> m_onIdle;
    std::shared_ptr<ServerHealth> m_health = std::make_shared<ServerHealth>();
    std::shared_ptr<CallGate> m_gate;
    int m_probeMs = 1000;
    std::thread m_watch;
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_watchStop = false;
};

} // namespace qv::datahost
