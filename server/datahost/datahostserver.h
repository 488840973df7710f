// DataHostServer: the data server's transport end. It takes the lock that lets one data server
// serve one database, offers "QUVO_DataServer.DataCenter" on the private local socket and, when
// asked, on a TLS port, and counts the open sessions so that a server started on demand can end
// with its last client. The program (main.cpp) adds the command line, the first start and the
// signals; tests run the same object in-process.
#pragma once

#include "databaselock.h"
#include "datacenter.h"
#include "datahostoptions.h"

#include "rpcserver.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace qv::datahost {

class DataHostServer {
public:
    // Sessions reach the state object through the provider (the process's one by default).
    explicit DataHostServer(DataCenter::ObservatorProvider observator = {}, const DataHostLimits& limits = {});
    ~DataHostServer();
    DataHostServer(const DataHostServer&) = delete;
    DataHostServer& operator=(const DataHostServer&) = delete;

    // Locks databaseFile (when named; a lock handed over by adoptLock counts) and listens as the
    // options say. Fails when another data server holds the database, or when a socket or port
    // cannot be opened.
    [[nodiscard]] Status start(const DataHostOptions& options, const QString& databaseFile);
    // The lock the program took before its first-start work, kept while serving.
    void adoptLock(std::unique_ptr<DatabaseLock> lock) { m_lock = std::move(lock); }
    // Cuts every connection (their sessions log out and roll back) and releases the lock.
    void close();

    [[nodiscard]] QString socketPath() const { return m_socketPath; }
    [[nodiscard]] quint16 tlsPort() const { return m_server.tlsPort(); }
    [[nodiscard]] int sessionCount() const { return m_sessions.load(); }
    // The most payload bytes the transport held in frames at once.
    [[nodiscard]] qint64 peakBytesInFlight() const { return m_server.peakBytesInFlight(); }
    // Called (on a worker thread) each time the last open session has closed.
    void setIdleHandler(std::function<void()> handler) { m_onIdle = std::move(handler); }

private:
    rpc::RpcServer m_server;
    std::unique_ptr<DatabaseLock> m_lock;
    QString m_socketPath;
    std::atomic<int> m_sessions{0};
    std::function<void()> m_onIdle;
};

} // namespace qv::datahost
