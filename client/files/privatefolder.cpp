/*
 * Gives a running client a working folder of its own and clears away those left by clients that
 * have ended. open checks the base folder, takes the base-wide lock, makes a randomly named
 * folder, locks the owner file inside it and then sweeps, keeping the base-wide lock until it
 * returns. The owner lock is the sign of life: its descriptor stays in m_lock until release or the
 * destructor closes it, and the kernel drops it when the process ends, even by a crash. The order
 * matters, as a folder whose owner file is not locked yet looks dead to a sweep.
 */
#include "privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {
namespace {

const char kOwnerLock[] = ".owner";
const char kSweepLock[] = ".sweep";
const char kClientPrefix[] = "client-";

ErrorInfo folderError(const QString& what, const QString& path, int code = 0)
{
    QString text = what + QStringLiteral(": ") + path;
    if (code != 0)
        text += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(code)) + u')';
    return ErrorInfo::make(75, text, QStringLiteral("PrivateFolder"));
}

// The folder itself, made when missing: a real folder of this user that nobody else may enter.
Status ensurePrivateFolder(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // EEXIST is the usual case from the second start on; whether what stands there may be used is
    // for the checks below to say.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return folderError(QStringLiteral("Cannot make the folder"), path, errno);
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder fails S_ISDIR below, where stat would
    // have let it through.
    if (::lstat(encoded.constData(), &st) != 0)
        return folderError(QStringLiteral("Cannot read the folder"), path, errno);
    if (!S_ISDIR(st.st_mode))
        return folderError(QStringLiteral("Not a folder (or a link)"), path);
    if (st.st_uid != ::getuid())
        return folderError(QStringLiteral("The folder belongs to another user"), path);
    // 0755 & 077 is 055, so the mode is brought back to 0700; 0700 & 077 is 0 and chmod is not
    // called.
    if ((st.st_mode & 077) != 0 && ::chmod(encoded.constData(), 0700) != 0)
        return folderError(QStringLiteral("Cannot close the folder to other users"), path, errno);
    return {};
}

// An open lock file inside folder, or -1 with errno set.
int openLock(const QString& folder, const char* name, bool create)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // O_CLOEXEC matters for the owner lock: an flock belongs to the open file description, so a
    // program started by the client that inherited it would keep the folder looking alive after
    // the client's end.
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    return ::open(path.constData(), flags, 0600);
}

// Whether the client that made folder still runs: it holds the folder's lock for its whole run.
bool ownerRunning(const QString& folder)
{
    const int fd = openLock(folder, kOwnerLock, false);
    if (fd < 0)
        return false; // made and left before its lock existed, or not a client's folder at all
    // Getting the lock without waiting shows that nobody holds it; the close below gives it
    // straight back.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

void sweep(const QString& base, const QString& keep)
{
    const QByteArray encoded = QFile::encodeName(base);
    DIR* dir = ::opendir(encoded.constData());
    if (!dir)
        return;
    // Names are gathered first and removed after closedir, so the base is not changed while
    // readdir walks it.
    QStringList dead;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(QLatin1String(kClientPrefix)))
            continue;
        const QString folder = base + u'/' + name;
        if (folder == keep)
            continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (!ownerRunning(folder))
            dead << folder;
    }
    ::closedir(dir);
    // removeRecursively removes links themselves and never descends through them.
    for (const QString& folder : dead)
        (void)QDir(folder).removeRecursively();
}

class SweepLock {
public:
    explicit SweepLock(const QString& base) : m_fd(openLock(base, kSweepLock, true))
    {
        if (m_fd >= 0)
            (void)::flock(m_fd, LOCK_EX);
    }
    ~SweepLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SweepLock(const SweepLock&) = delete;
    SweepLock& operator=(const SweepLock&) = delete;
    [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

PrivateFolder::~PrivateFolder()
{
    release();
}

QString PrivateFolder::defaultBase()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir())
        return QFile::decodeName(runtime) + QStringLiteral("/quorvel-files");
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvel/files");
}

Status PrivateFolder::open(const QString& base)
{
    if (m_lock >= 0)
        return {};
    const QString cleanBase = QDir::cleanPath(base);
    // The parents of the base are the user's own folders; only the base itself must be private.
    if (!QDir().mkpath(QFileInfo(cleanBase).absolutePath()))
        return folderError(QStringLiteral("Cannot make the folder"), QFileInfo(cleanBase).absolutePath());
    if (const Status s = ensurePrivateFolder(cleanBase); !s.ok())
        return s;
    SweepLock guard(cleanBase);
    if (!guard.held())
        return folderError(QStringLiteral("Cannot lock the folder"), cleanBase, errno);
    QByteArray pattern = QFile::encodeName(cleanBase) + '/' + kClientPrefix + "XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name nobody could have planted.
    if (!::mkdtemp(pattern.data()))
        return folderError(QStringLiteral("Cannot make the folder"), cleanBase, errno);
    const QString own = QFile::decodeName(pattern);
    const int fd = openLock(own, kOwnerLock, true);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close and removeRecursively may change errno, so the reason is kept before the cleanup.
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        (void)QDir(own).removeRecursively();
        return folderError(QStringLiteral("Cannot lock the folder"), own, code);
    }
    // Set only after the steps that can fail, so a failed open leaves the object closed and open
    // can be tried again.
    m_base = cleanBase;
    m_path = own;
    m_lock = fd;
    sweep(cleanBase, own);
    return {};
}

void PrivateFolder::release()
{
    // Closing the descriptor drops the flock; the folder on disk and m_base stay as they are.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    m_path.clear();
}

} // namespace qv::files
