// The lock is taken before anything listens (the program takes it even before its first-start
// work), so a second server on the same database fails before a client could reach it. Holding
// the lock, the server clears the open-document counts of combined documents that an earlier run
// left behind.
#include "datahostserver.h"

#include "datacenterobject.h"
#include "docbundlecoordinator.h"
#include "managingcenterobject.h"

#include "localsocketpath.h"
#include "rpcerrors.h"

#include <grp.h>

namespace qv::datahost {

DataHostServer::DataHostServer(DataCenter::ObservatorProvider observator, const DataHostLimits& limits)
    : m_server(limits.transport)
{
    const int idleMs = limits.transactionIdleMs;
    m_server.registerClass(QString::fromLatin1(DataCenterObject::kClassId),
                           [this, observator, idleMs](const rpc::ConnectionInfo& connection) {
                               auto made = DataCenterObject::create(connection, observator, idleMs);
                               if (made.ok())
                                   ++m_sessions;
                               return made;
                           });
    // The administrators' session counts as a session of its connection too.
    m_server.registerClass(QString::fromLatin1(ManagingCenterObject::kClassId),
                           [this, observator](const rpc::ConnectionInfo& connection) {
                               auto made = ManagingCenterObject::create(connection, observator);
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
    if (!databaseFile.isEmpty()) {
        if (!m_lock || m_lock->databaseFile() != databaseFile) {
            m_lock.reset();
            auto taken = DatabaseLock::acquire(databaseFile);
            if (!taken.ok())
                return taken.error();
            m_lock = std::move(taken).value();
        }
        // Nobody has a combined document open before the first client comes: counts left by the
        // sessions of an earlier run (one that crashed, say) would refuse changes for good.
        if (const Status s = DocBundleCoordinator::clearStatus(databaseFile); !s.ok()) {
            close();
            return s;
        }
    }
    m_socketPath = !options.socketPath.isEmpty() ? options.socketPath
                   : options.system          ? rpc::systemSocketPath()
                                             : rpc::defaultSocketPath();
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

void DataHostServer::close()
{
    m_server.close();
    m_lock.reset();
}

} // namespace qv::datahost
