// Activation. A started server is detached from us (it outlives the program that started it, like
// an out-of-process component server); we poll its socket until it answers, and stop early when the
// started process has already gone. Its messages go to a log beside the socket, named as the socket
// is, so that a server that could not start (another one holds the database, say) is reported with
// its own words. A
// local server is accepted only when it runs as this user, as root, or as the account to which root
// handed the socket's folder (a system service in /run), so a socket planted by someone else is
// never talked to.
#include "objectactivator.h"

#include "localsocketpath.h"
#include "rpcerrors.h"
#include "rpclog.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace qv::rpc {

namespace {

// A process that ended but was not reaped yet (its new parent may never reap it) counts as gone.
bool processAlive(qint64 pid)
{
    if (pid <= 0 || (kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')'); // the command name may hold spaces and parentheses
    return end < 0 || line.size() < end + 3 || line.at(end + 2) != 'Z';
}

// The last line the started server wrote, as a sentence to add to our report.
QString lastWords(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    if (log.size() > 4096)
        log.seek(log.size() - 4096);
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = QString::fromUtf8(*it).trimmed();
        if (!line.isEmpty())
            return QStringLiteral(" It said: ") + line;
    }
    return {};
}

} // namespace

ObjectActivator::ObjectActivator(ActivationSettings settings) : m_settings(std::move(settings))
{
    if (m_settings.socketPath.isEmpty())
        m_settings.socketPath = defaultSocketPath();
}

bool ObjectActivator::isLocalHost(const QString& host)
{
    const QString name = host.trimmed();
    if (name.isEmpty())
        return true;
    const QString machine = QSysInfo::machineHostName();
    if (name.compare(machine, Qt::CaseInsensitive) == 0)
        return true;
    const QString shortMachine = machine.section(QLatin1Char('.'), 0, 0);
    return !shortMachine.isEmpty() && name.compare(shortMachine, Qt::CaseInsensitive) == 0;
}

Result<RemoteRoot> ObjectActivator::createObject(const QString& classId, const QString& host) const
{
    const bool local = isLocalHost(host);
    // A local server that is ending (its last client just left) may still take a connection and
    // then drop it: connect again, which starts a new server once the old one has gone. However
    // long the old one takes to end, trying stops after the time a started server has to open.
    const QDeadlineTimer deadline(m_settings.launchTimeoutMs);
    for (;;) {
        auto client = local ? connectLocal() : connectRemote(host.trimmed());
        if (!client.ok())
            return client.error();
        std::shared_ptr<RpcClient> connection = std::move(client).value();
        connection->setCallTimeout(m_settings.callTimeoutMs);
        const auto object = connection->createObject(classId);
        if (object.ok())
            return RemoteRoot{connection, object.value()};
        if (!local || object.error().number != err::Disconnected || deadline.hasExpired())
            return object.error();
        QThread::msleep(100);
    }
}

Result<std::shared_ptr<RpcClient>> ObjectActivator::connectLocal() const
{
    auto client = std::make_shared<RpcClient>();
    if (const Status s = connectLocalInto(*client); !s.ok())
        return s.error();
    return client;
}

Result<ObjectId> ObjectActivator::reattach(RpcClient& client, const QString& classId, const QString& host) const
{
    const bool local = isLocalHost(host);
    const Status connected = local ? connectLocalInto(client) : connectRemoteInto(client, host.trimmed());
    if (!connected.ok())
        return connected.error();
    client.setCallTimeout(m_settings.callTimeoutMs);
    return client.createObject(classId);
}

Status ObjectActivator::connectLocalInto(RpcClient& connection) const
{
    const QString& path = m_settings.socketPath;
    RpcClient* client = &connection;
    Status connected = client->connectLocal(path, m_settings.connectTimeoutMs);
    if (!connected.ok()) {
        // The server runs; starting another would not let this user in either.
        if (connected.error().number == err::AccessDenied)
            return connected;
        if (m_settings.launcherProgram.isEmpty())
            return makeError(err::ServerUnavailable,
                             QStringLiteral("The data server is not running (nothing answers on %1) and no program "
                                            "to start it is configured.")
                                 .arg(path));
        qint64 pid = 0;
        QProcess launcher;
        launcher.setProgram(m_settings.launcherProgram);
        launcher.setArguments(m_settings.launcherArguments);
        QString logPath;
        if (preparePrivateDirectory(path).ok()) {
            // Named after the socket: the servers of two databases keep their words apart.
            const QFileInfo socket(path);
            logPath = socket.absolutePath() + QLatin1Char('/') + socket.completeBaseName() + QStringLiteral(".log");
            launcher.setStandardErrorFile(logPath);
        }
        if (!launcher.startDetached(&pid))
            return makeError(err::ServerExecFailure,
                             QStringLiteral("Could not start the data server \"%1\".").arg(m_settings.launcherProgram));
        qCInfo(lcRpc) << "Started" << m_settings.launcherProgram << "as process" << pid;
        const QDeadlineTimer deadline(m_settings.launchTimeoutMs);
        for (;;) {
            connected = client->connectLocal(path, m_settings.connectTimeoutMs);
            if (connected.ok())
                break;
            // The started server may have left because another one serves already: one more try.
            const bool gone = !processAlive(pid);
            if (gone || deadline.hasExpired()) {
                connected = client->connectLocal(path, m_settings.connectTimeoutMs);
                if (connected.ok())
                    break;
                if (gone)
                    return makeError(err::ServerExecFailure,
                                     QStringLiteral("The data server \"%1\" ended before it opened %2.%3")
                                         .arg(m_settings.launcherProgram, path, lastWords(logPath)));
                return makeError(err::ServerExecFailure,
                                 QStringLiteral("The data server \"%1\" did not open %2 within %3 seconds.%4")
                                     .arg(m_settings.launcherProgram, path)
                                     .arg(m_settings.launchTimeoutMs / 1000.0)
                                     .arg(lastWords(logPath)));
            }
            QThread::msleep(50);
        }
    }
    return checkLocalServer(*client, path);
}

Status ObjectActivator::checkLocalServer(const RpcClient& client, const QString& socketPath) const
{
    const auto credentials = client.serverCredentials();
    if (!credentials)
        return makeError(err::UntrustedServer,
                         QStringLiteral("Could not tell which user runs the server on %1.").arg(socketPath));
    // A system service runs as its own account, in a folder that root handed to that account.
    const auto serviceAccount = accountOfRootsFolder(socketPath);
    const bool service = serviceAccount && *serviceAccount == credentials->uid;
    if (credentials->uid != getuid() && credentials->uid != 0 && !service)
        return makeError(err::UntrustedServer, QStringLiteral("The server on %1 runs as another user (uid %2).")
                                                   .arg(socketPath)
                                                   .arg(credentials->uid));
    return Status::success();
}

Result<ObjectActivator::Endpoint> ObjectActivator::remoteEndpoint(const QString& host, quint16 defaultPort)
{
    const QString name = host.trimmed();
    QString address = name;
    QString portText;
    if (name.startsWith(QLatin1Char('['))) {
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        const QStringView rest = close < 0 ? QStringView() : QStringView(name).mid(close + 1);
        if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))))
            return makeError(err::ServerUnavailable, QStringLiteral("\"%1\" is not a server address.").arg(name));
        address = name.mid(1, close - 1);
        portText = rest.mid(1).toString();
        if (!rest.isEmpty() && portText.isEmpty())
            return makeError(err::ServerUnavailable, QStringLiteral("\"%1\" names no port after its colon.").arg(name));
    } else if (name.count(QLatin1Char(':')) == 1) {
        // One colon separates a port; more of them make a bare IPv6 address.
        address = name.section(QLatin1Char(':'), 0, 0);
        portText = name.section(QLatin1Char(':'), 1);
        if (portText.isEmpty())
            return makeError(err::ServerUnavailable, QStringLiteral("\"%1\" names no port after its colon.").arg(name));
    }
    if (address.isEmpty())
        return makeError(err::ServerUnavailable, QStringLiteral("\"%1\" names no server.").arg(name));
    if (portText.isEmpty())
        return Endpoint{address, defaultPort};
    bool number = false;
    const uint port = portText.toUInt(&number);
    if (!number || port == 0 || port > 65535)
        return makeError(err::ServerUnavailable, QStringLiteral("\"%1\" is not a port (1 to 65535).").arg(portText));
    return Endpoint{address, quint16(port)};
}

Result<std::shared_ptr<RpcClient>> ObjectActivator::connectRemote(const QString& host) const
{
    auto client = std::make_shared<RpcClient>();
    if (const Status connected = connectRemoteInto(*client, host); !connected.ok())
        return connected.error();
    return client;
}

Status ObjectActivator::connectRemoteInto(RpcClient& client, const QString& host) const
{
    const Result<Endpoint> endpoint = remoteEndpoint(host, m_settings.tcpPort);
    if (!endpoint.ok())
        return endpoint.error();
    if (endpoint.value().port == 0)
        return makeError(err::ServerUnavailable,
                         QStringLiteral("No TCP port is configured for the data server on %1.").arg(host));
    return client.connectTls(endpoint.value().host, endpoint.value().port, m_settings.tls, m_settings.connectTimeoutMs);
}

} // namespace qv::rpc
