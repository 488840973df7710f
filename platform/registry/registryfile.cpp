// Loading, locking and atomic saving of one store file.
#include "registryfile.h"
#include "registryformat.h"
#include "registrylog.h"
#include "registrytypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace qv::registry {

Q_LOGGING_CATEGORY(lcRegistry, "quorvel.registry")

namespace {

constexpr QFileDevice::Permissions kOthersBits = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// One mutex per store file for the writers of this process. Never destroyed: an object torn down
// while the program exits (the session state clears the running database then) may still write,
// and a mutex or map destroyed before it would be waited on, or walked, as freed memory.
QMutex& writerMutex(const QString& fileName)
{
    static auto* const guard = new QMutex;
    static auto* const mutexes = new std::map<QString, std::unique_ptr<QMutex>>;
    QMutexLocker locker(guard);
    auto& slot = (*mutexes)[QFileInfo(fileName).absoluteFilePath()];
    if (!slot)
        slot = std::make_unique<QMutex>();
    return *slot;
}

// The moment (QDeadlineTimer's milliseconds) after which no writer of this process waits for a
// lock any more; max: none. Set when the program stops, so that neither its last write nor a
// writer already waiting can hold up its exit behind another program's lock.
std::atomic<qint64> s_waitsEndAt{std::numeric_limits<qint64>::max()};

// The sooner of a writer's own deadline and the end of all waits.
bool waitOver(const QDeadlineTimer& own)
{
    return own.hasExpired() || QDeadlineTimer::current().deadline() >= s_waitsEndAt.load();
}

// The nearest folder on the way up from path that exists.
QString nearestExistingFolder(const QString& path)
{
    QFileInfo info(path);
    while (!info.exists() && !info.isRoot()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

// Waits for the lock in short steps: QLockFile's own wait doubles its sleep from 100 ms on, which
// would make each of two busy writers wait far longer than the other's write takes.
bool acquire(QLockFile& lock, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || waitOver(deadline))
            return false;
        QThread::msleep(1);
    }
}

// The same for the mutex of this process's writers, in steps for the same reason.
bool acquire(QMutex& mutex, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (mutex.tryLock())
            return true;
        if (waitOver(deadline))
            return false;
        QThread::msleep(1);
    }
}

} // namespace

RegistryFile::RegistryFile(QString fileName, QString rootName, QFileDevice::Permissions newFilePermissions)
    : m_fileName(std::move(fileName)), m_rootName(std::move(rootName)), m_newFilePermissions(newFilePermissions)
{
}

void RegistryFile::capLockWaits(int milliseconds)
{
    const qint64 endAt = QDeadlineTimer::current().deadline() + std::max(0, milliseconds);
    // A later call never lengthens a cap already set.
    qint64 now = s_waitsEndAt.load();
    while (endAt < now && !s_waitsEndAt.compare_exchange_weak(now, endAt)) {
    }
}

qint32 RegistryFile::load(RegistryKey& tree) const
{
    tree = RegistryKey();
    QFile file(m_fileName);
    if (!file.exists())
        return code::Success;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcRegistry) << "cannot read" << m_fileName << file.errorString();
        return file.error() == QFileDevice::PermissionsError ? code::AccessDenied : code::CantRead;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcRegistry) << "cannot read" << m_fileName << file.errorString();
        return code::CantRead;
    }
    QString why;
    if (!RegistryFormat::read(text, tree, &why)) {
        qCWarning(lcRegistry) << "refusing store file" << m_fileName << ":" << why;
        return code::Corrupt;
    }
    return code::Success;
}

qint32 RegistryFile::checkWritable() const
{
    const QFileInfo info(m_fileName);
    const QFileInfo folder(nearestExistingFolder(info.absolutePath()));
    // The lock file and the atomic rename both need a writable folder.
    if (!folder.isDir() || !folder.isWritable())
        return code::AccessDenied;
    if (info.exists() && !info.isWritable())
        return code::AccessDenied;
    return code::Success;
}

bool RegistryFile::isOwnerOnly() const
{
    const QFileInfo info(m_fileName);
    const QFileDevice::Permissions permissions = info.exists() ? info.permissions() : m_newFilePermissions;
    return (permissions & kOthersBits) == 0;
}

qint32 RegistryFile::ensureFolder() const
{
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (QFileInfo(folder).isDir())
        return code::Success;
    if (!QDir().mkpath(folder)) {
        qCWarning(lcRegistry) << "cannot create the store folder" << folder;
        return checkWritable() == code::Success ? code::CantWrite : code::AccessDenied;
    }
    // A private root gets a private folder, so that its lock and temporary files are private too.
    if ((m_newFilePermissions & kOthersBits) == 0)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return code::Success;
}

qint32 RegistryFile::update(const Change& change)
{
    if (const qint32 writable = checkWritable(); writable != code::Success)
        return writable;
    if (const qint32 folder = ensureFolder(); folder != code::Success)
        return folder;

    const QDeadlineTimer deadline(m_lockTimeout);
    // Another thread of this process writing the same file is waited for as long as another
    // program would be: a bounded wait, never one that a stuck writer could make endless.
    QMutex& mutex = writerMutex(m_fileName);
    if (!acquire(mutex, deadline)) {
        qCWarning(lcRegistry) << "cannot lock" << m_fileName << "- another writer of this program holds it";
        return code::LockViolation;
    }
    const std::unique_lock<QMutex> threadLock(mutex, std::adopt_lock);
    QLockFile processLock(m_fileName + QStringLiteral(".lock"));
    // A writer holds the lock for milliseconds; one older than this belongs to a crashed program.
    processLock.setStaleLockTime(30000);
    if (!acquire(processLock, deadline)) {
        qCWarning(lcRegistry) << "cannot lock" << m_fileName << processLock.error();
        switch (processLock.error()) {
        case QLockFile::PermissionError:
            return code::AccessDenied;
        case QLockFile::LockFailedError:
            return code::LockViolation;
        default:
            return code::CantWrite;
        }
    }

    RegistryKey tree;
    if (const qint32 loaded = load(tree); loaded != code::Success)
        return loaded;
    bool changed = false;
    const qint32 result = change(tree, changed);
    if (result != code::Success || !changed)
        return result;
    return save(tree);
}

qint32 RegistryFile::save(const RegistryKey& tree)
{
    const QFileInfo existing(m_fileName);
    const QFileDevice::Permissions permissions = existing.exists() ? existing.permissions() : m_newFilePermissions;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcRegistry) << "cannot write" << m_fileName << file.errorString();
        return file.error() == QFileDevice::PermissionsError ? code::AccessDenied : code::CantWrite;
    }
    // The new version keeps the permissions of the old one, so a private file stays private.
    if (!file.setPermissions(permissions)) {
        qCWarning(lcRegistry) << "cannot set the permissions of" << m_fileName;
        file.cancelWriting();
        return code::CantWrite;
    }
    const QByteArray text = RegistryFormat::write(tree, m_rootName);
    if (file.write(text) != text.size() || !file.commit()) {
        qCWarning(lcRegistry) << "cannot save" << m_fileName << file.errorString();
        return code::CantWrite;
    }
    return code::Success;
}

} // namespace qv::registry
