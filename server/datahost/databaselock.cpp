// The holder is read from the lock file (its process id) and from the system: the file's owner,
// and the program the process runs (only readable for one's own processes). A program file that
// was replaced after the holder started (a rebuild, an upgrade) shows as "(deleted)" and counts as
// an older server.
#include "databaselock.h"

#include "calleridentity.h"
#include "rpcerrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace qv::datahost {
namespace {

QString accountName(uid_t uid)
{
    const auto account = CallerIdentity::fromLocalUser(quint32(uid));
    return account ? account->loginName : QStringLiteral("uid %1").arg(uid);
}

DatabaseLock::Holder describeHolder(QLockFile& lock, const QString& lockPath)
{
    DatabaseLock::Holder holder;
    QString host;
    QString app;
    (void)lock.getLockInfo(&holder.pid, &host, &app);
    struct stat info{};
    if (::stat(QFile::encodeName(lockPath).constData(), &info) == 0) {
        holder.sameUser = info.st_uid == geteuid();
        holder.user = accountName(info.st_uid);
    }
    if (holder.pid > 0) {
        holder.program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(holder.pid));
        if (holder.program.isEmpty())
            holder.program = app;
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        holder.sameProgram = holder.sameUser && !self.isEmpty() && holder.program == self;
    }
    return holder;
}

ErrorInfo refusal(const DatabaseLock::Holder& holder, const QString& databaseFile)
{
    QString text;
    if (holder.pid <= 0) {
        text = QStringLiteral("Another data server serves %1 (its lock %2 cannot be read).")
                   .arg(databaseFile, DatabaseLock::lockFilePath(databaseFile));
    } else if (!holder.sameUser) {
        text = QStringLiteral("The data server of user %1 (process %2) serves %3; a second data server cannot open it.")
                   .arg(holder.user)
                   .arg(holder.pid)
                   .arg(databaseFile);
    } else if (holder.sameProgram) {
        text = QStringLiteral("Another data server serves %1 (process %2).").arg(databaseFile).arg(holder.pid);
    } else {
        // Said in words: which program and process hold it, and what to do, not a command to paste.
        text = QStringLiteral("An older data server still serves %3: the program %2, process %1. End that program "
                              "(or the service that runs it) and start this one again.")
                   .arg(holder.pid)
                   .arg(holder.program.isEmpty() ? QStringLiteral("of another build") : holder.program, databaseFile);
    }
    return rpc::makeError(rpc::err::Failed, text);
}

} // namespace

QString DatabaseLock::lockFilePath(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".datahost.lock");
}

DatabaseLock::DatabaseLock(std::unique_ptr<QLockFile> lock, QString databaseFile)
    : m_lock(std::move(lock)), m_databaseFile(std::move(databaseFile))
{
}

DatabaseLock::~DatabaseLock()
{
    if (m_lock)
        m_lock->unlock();
}

Result<std::unique_ptr<DatabaseLock>> DatabaseLock::acquire(const QString& databaseFile, Holder* holder)
{
    const QString path = lockFilePath(databaseFile);
    auto lock = std::make_unique<QLockFile>(path);
    // Only a holder that has gone frees the lock, however long a server runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return std::make_unique<DatabaseLock>(std::move(lock), databaseFile);
    if (lock->error() != QLockFile::LockFailedError) {
        struct stat info{};
        const QString folder = QFileInfo(path).absolutePath();
        const QString owner = ::stat(QFile::encodeName(folder).constData(), &info) == 0 ? accountName(info.st_uid)
                                                                                       : QString();
        return rpc::makeError(rpc::err::Failed,
                              QStringLiteral("Cannot lock %1: this account cannot create files in %2%3.")
                                  .arg(databaseFile, folder,
                                       owner.isEmpty() ? QString() : QStringLiteral(" (it belongs to %1)").arg(owner)));
    }
    const Holder found = describeHolder(*lock, path);
    if (holder)
        *holder = found;
    return refusal(found, databaseFile);
}

} // namespace qv::datahost
