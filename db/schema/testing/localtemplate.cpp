#include "localtemplate.h"

#include "localdatabase.h"
#include "schematemplate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv::schema::testing {

Result<QString> LocalTemplate::fileName(const QStringList &sqlFiles)
{
    // BLAKE2b: SHA-256 over the half megabyte of texts took some 5 ms in every test process.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    for (const QString &path : sqlFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return ErrorInfo::make(err::BadFormat, QStringLiteral("Cannot read %1").arg(path));
        // Name and length first: the files' bytes run together could not tell two lists apart.
        const QByteArray text = file.readAll();
        hash.addData(QStringLiteral("\n%1\t%2\n").arg(QFileInfo(path).fileName()).arg(text.size()).toUtf8());
        hash.addData(text);
    }
    return QStringLiteral("local-%1.idb").arg(QString::fromLatin1(hash.result().toHex().left(24)));
}

Status LocalTemplate::build(const QString &path, const QStringList &sqlFiles)
{
    const Result<QString> name = fileName(sqlFiles);
    // A file that cannot be read gets the build's own answer.
    if (!name.ok())
        return localdb::buildLocalDatabase(path, sqlFiles);
    const Result<QString> made =
        SchemaTemplate::ensureFile(SchemaTemplate::folder(), name.value(),
                                   [&](const QString &aside) { return localdb::buildLocalDatabase(aside, sqlFiles); });
    if (!made.ok())
        return made.error();
    // Copied beside path and renamed over it, as the build itself writes its file.
    const QString copying = path + QStringLiteral(".copying");
    QFile::remove(copying);
    if (Status copied = SchemaTemplate::copy(made.value(), copying); !copied.ok())
        return copied;
    if (std::rename(QFile::encodeName(copying).constData(), QFile::encodeName(path).constData()) != 0) {
        const ErrorInfo error = ErrorInfo::make(
            err::BadFormat,
            QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(copying);
        return error;
    }
    return {};
}

} // namespace qv::schema::testing
