// The socket's name is derived from the title and the session, so the English and the Chinese
// client are two programs, as their windows were. A stale socket file (a client that crashed) is replaced only
// while the start-up lock is held, so two starting copies never take it from each other.
#include "runninginstance.h"

#include "desktopsession.h"
#include "frmstartup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace qv::dialogs {

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");
constexpr int kWaitMs = 1000;

QString folderOf(const QString& directory)
{
    if (!directory.isEmpty())
        return directory;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

RunningInstance::RunningInstance(const QString& mainTitle, const QString& directory)
    : RunningInstance(mainTitle, directory, desktopSession())
{
}

RunningInstance::RunningInstance(const QString& mainTitle, const QString& directory, const QString& session)
    : m_startUpLock(FrmStartUp::Caption, directory, session)
{
    // Title and session make one short key: a socket's whole path must fit in about 107 bytes, and
    // the runtime folder may already take much of that.
    const QByteArray key =
        QCryptographicHash::hash(mainTitle.toUtf8() + '\n' + session.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    m_socketPath = QDir(folderOf(directory)).filePath(QStringLiteral("quorvel-%1.socket").arg(QString::fromLatin1(key)));
}

RunningInstance::~RunningInstance() = default;

qint32 RunningInstance::FindRunningInstance()
{
    if (!m_startUpLock.tryLock())
        return -1;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kWaitMs))
        return 0;
    socket.write(kShow);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    if (!sent)
        return 0;
    m_startUpLock.unlock();
    return 1;
}

bool RunningInstance::listen(std::function<void()> show)
{
    m_show = std::move(show);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // One short line is all a request is; anything else is dropped with the connection.
                if (peer->canReadLine() || peer->bytesAvailable() >= kShow.size()) {
                    const QByteArray line = peer->readLine(kShow.size() + 1);
                    if (line == kShow && m_show)
                        m_show();
                    peer->disconnectFromServer();
                }
            });
        }
    });
    return true;
}

void RunningInstance::releaseStartUpLock()
{
    m_startUpLock.unlock();
}

} // namespace qv::dialogs
