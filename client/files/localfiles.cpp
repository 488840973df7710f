#include "localfiles.h"

#include "docbundle/docbundlepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {
namespace {

// The counter is bounded so that a folder full of planted names ends with an error, not a hang.
constexpr int kMaxCounter = 100000;

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Another process of this user that holds the file (device, inode) open.
bool heldByAnotherProcess(dev_t device, ino_t inode)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    const uid_t me = ::getuid();
    const pid_t self = ::getpid();
    bool held = false;
    while (!held) {
        const dirent* entry = ::readdir(proc);
        if (!entry)
            break;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        const QByteArray base = QByteArrayLiteral("/proc/") + entry->d_name;
        struct stat owner {};
        if (::stat(base.constData(), &owner) != 0 || owner.st_uid != me)
            continue;
        const QByteArray fdFolder = base + QByteArrayLiteral("/fd");
        DIR* fds = ::opendir(fdFolder.constData());
        if (!fds)
            continue;
        while (const dirent* fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.')
                continue;
            struct stat target {};
            const QByteArray link = fdFolder + '/' + fd->d_name;
            if (::stat(link.constData(), &target) == 0 && target.st_dev == device && target.st_ino == inode) {
                held = true;
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return held;
}

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

ErrorInfo systemError(int code, const QString& path)
{
    // 75: the system's "Path/File access error", with the reason the kernel gave.
    return ErrorInfo::make(75, QStringLiteral("Path/File access error: ") + QString::fromLocal8Bit(std::strerror(code)),
                           path);
}

Result<QString> createUniqueFile(const QString& folder, const QString& baseName, const QString& extension)
{
    const QString base = docbundle::cleanFileNamePart(baseName.trimmed());
    if (base.isEmpty())
        return ErrorInfo::make(5, QStringLiteral("Invalid procedure call or argument: the file name is blank"));
    const QString ext = docbundle::cleanFileNamePart(extension.trimmed());
    const QString stem = withSeparator(folder) + base;
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        QString candidate = stem + (counter == 0 ? QString() : QString::number(counter));
        if (!ext.isEmpty())
            candidate += u'.' + ext;
        // O_EXCL fails on any name already there, a dangling link included; O_NOFOLLOW keeps a link
        // planted in a parent's place from being followed for the last part.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            return systemError(errno, candidate);
    }
    return ErrorInfo::make(58, QStringLiteral("File already exists"), stem);
}

bool isValidFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

InUse fileInUse(const QString& path)
{
    struct stat st {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::lstat(encoded.constData(), &st) != 0)
        return InUse::Free;
    if (!S_ISREG(st.st_mode))
        return InUse::NotARegularFile;
    const QFileInfo info(path);
    const QString folder = withSeparator(info.absolutePath());
    const QString name = info.fileName();
    if (exists(folder + QStringLiteral(".~lock.") + name + u'#') || exists(folder + QStringLiteral("~$") + name))
        return InUse::LockFile;
    if (heldByAnotherProcess(st.st_dev, st.st_ino))
        return InUse::OpenByProcess;
    return InUse::Free;
}

Status copyIntoNewFile(const QString& source, const QString& target)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return systemError(errno, source);
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return systemError(code, target);
    }
    Status copied;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            copied = systemError(errno, source);
            break;
        }
        ssize_t written = 0;
        while (written < got) {
            const ssize_t n = ::write(out, buffer + written, size_t(got - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                copied = systemError(n < 0 ? errno : ENOSPC, target);
                break;
            }
            written += n;
        }
        if (!copied.ok())
            break;
    }
    ::close(in);
    if (::close(out) != 0 && copied.ok())
        copied = systemError(errno, target);
    return copied;
}

bool removeFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::unlink(encoded.constData()) == 0 || errno == ENOENT)
        return true;
    return !exists(path);
}

QStringList dialogFilters(const QString& filterText)
{
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i].trimmed();
        const QString patternText = parts[i + 1].trimmed();
        if (label.isEmpty() || patternText.isEmpty())
            continue;
        QStringList patterns = patternText.split(u';', Qt::SkipEmptyParts);
        // "*.*" meant every file; here it would leave out names without a dot.
        patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")), QStringLiteral("*"));
        for (const QString& older : {QStringLiteral("*.doc"), QStringLiteral("*.xls"), QStringLiteral("*.ppt")}) {
            if (patterns.contains(older, Qt::CaseInsensitive) && !patterns.contains(older + u'x', Qt::CaseInsensitive))
                patterns << older + u'x';
        }
        const QString joined = patterns.join(u' ');
        // The label names its pattern in brackets; Qt reads the patterns from the last brackets.
        static const QRegularExpression shown(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        label.remove(shown);
        filters << label + QStringLiteral(" (") + joined + u')';
    }
    return filters;
}

} // namespace qv::files
