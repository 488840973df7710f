// The name is reduced to plain characters before it becomes part of a file name.
#include "singleinstancelock.h"

#include "desktopsession.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qv::dialogs {

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& directory)
    : SingleInstanceLock(name, directory, desktopSession())
{
}

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& directory, const QString& session)
{
    QString folder = directory;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    m_fileName = QDir(folder).filePath(QStringLiteral("quorvel-") + safe + desktopSessionSuffix(session)
                                            + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // A running program holds its lock for as long as it likes; only a dead holder makes it stale.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

void SingleInstanceLock::unlock()
{
    m_lock->unlock();
}

bool SingleInstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

qint64 SingleInstanceLock::holderProcessId() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock->getLockInfo(&pid, &host, &application))
        return 0;
    return pid;
}

} // namespace qv::dialogs
