// The socket folder is checked with lstat so that a link planted in a shared temporary folder cannot
// redirect the server to a place another user controls.
#include "localsocketpath.h"

#include "rpcerrors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv::rpc {

namespace {

// The socket's folder, created with `mode` when missing (its parents as usual): a real folder of
// this user that grants none of the `closed` bits; tooOpen (%1 the folder, %2 its mode) otherwise.
Status prepareSocketFolder(const QString& socketPath, mode_t mode, mode_t closed, const QString& tooOpen)
{
    const QString folder = QFileInfo(socketPath).absolutePath();
    const QByteArray native = QFile::encodeName(folder);
    struct stat info{};
    if (lstat(native.constData(), &info) != 0) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (mkdir(native.constData(), mode) != 0 && errno != EEXIST)
            return makeError(err::Failed, QStringLiteral("Could not create the socket folder %1: %2.")
                                              .arg(folder, QString::fromLocal8Bit(strerror(errno))));
        if (lstat(native.constData(), &info) != 0)
            return makeError(err::Failed, QStringLiteral("Could not read the socket folder %1.").arg(folder));
    }
    if (!S_ISDIR(info.st_mode))
        return makeError(err::Failed, QStringLiteral("The socket folder %1 is not a folder.").arg(folder));
    if (info.st_uid != geteuid())
        return makeError(err::Failed, QStringLiteral("The socket folder %1 belongs to another user (uid %2).")
                                          .arg(folder)
                                          .arg(info.st_uid));
    if (info.st_mode & closed)
        return makeError(err::Failed, tooOpen.arg(folder).arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return Status::success();
}

} // namespace

QString defaultSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/quorvel/datahost.socket");
    return QDir::tempPath() + QStringLiteral("/quorvel-%1/datahost.socket").arg(getuid());
}

QString databaseSocketPath(const QString& databaseIdentity)
{
    const QString plain = defaultSocketPath();
    if (databaseIdentity.isEmpty())
        return plain;
    // A hash, not the name itself: a socket's whole path must fit in about 107 bytes.
    const QByteArray hash = QCryptographicHash::hash(databaseIdentity.toUtf8(), QCryptographicHash::Sha256).left(8);
    return QFileInfo(plain).absolutePath()
        + QStringLiteral("/datahost-%1.socket").arg(QString::fromLatin1(hash.toHex()));
}

QString systemSocketPath()
{
    return QStringLiteral("/run/quorvel/datahost.socket");
}

Status prepareSharedDirectory(const QString& socketPath)
{
    return prepareSocketFolder(socketPath, 0755, S_IWGRP | S_IWOTH,
                               QStringLiteral("Others may write in the socket folder %1 (mode %2)."));
}

std::optional<uint> accountOfRootsFolder(const QString& socketPath)
{
    const QString folder = QFileInfo(socketPath).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    struct stat inner{};
    struct stat outer{};
    if (lstat(QFile::encodeName(folder).constData(), &inner) != 0 || lstat(QFile::encodeName(parent).constData(), &outer) != 0)
        return std::nullopt;
    const bool innerSound = S_ISDIR(inner.st_mode) && !(inner.st_mode & (S_IWGRP | S_IWOTH));
    const bool outerSound = S_ISDIR(outer.st_mode) && outer.st_uid == 0 && !(outer.st_mode & (S_IWGRP | S_IWOTH));
    if (!innerSound || !outerSound)
        return std::nullopt;
    return uint(inner.st_uid);
}

Status preparePrivateDirectory(const QString& socketPath)
{
    return prepareSocketFolder(socketPath, 0700, S_IRWXG | S_IRWXO,
                               QStringLiteral("The socket folder %1 is open to other users (mode %2); it must be 0700."));
}

} // namespace qv::rpc
