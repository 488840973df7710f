#include "schematemplate.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::schema::testing {

namespace {

ErrorInfo fileError(const QString &what, const QString &path)
{
    return ErrorInfo::make(err::BadFormat, QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void removeDatabaseFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QString SchemaTemplate::fileName(const SchemaTool &tool)
{
    return fileName(tool, {});
}

QString SchemaTemplate::fileName(const SchemaTool &tool, const QString &variant)
{
    // Each step's text goes in as it is held, its line ends made uniform as in its checksum, under
    // BLAKE2b: SHA-256 over the whole schema (the steps' checksums) took some 5 ms in every test
    // process that copies a template.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    // The ledger is part of what the tool writes; its form changing makes another file too.
    hash.addData(SchemaTool::ledgerTable().toUtf8());
    for (const SchemaStep &step : tool.steps()) {
        QString text = step.sql;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // The length first: the texts run together could not tell two lists of steps apart.
        hash.addData(QStringLiteral("\n%1\t%2\t%3\n").arg(step.version).arg(step.name).arg(text.size()).toUtf8());
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar))));
    }
    if (!variant.isEmpty()) {
        hash.addData(QByteArrayLiteral("\nvariant\n"));
        hash.addData(variant.toUtf8());
    }
    return QStringLiteral("schema-%1.db").arg(QString::fromLatin1(hash.result().toHex().left(24)));
}

namespace {

// The file at path, made by build under a name of its own and renamed into place.
Result<QString> ensureFileAt(const QString &path, const SchemaTemplate::Build &build)
{
    if (QFileInfo::exists(path))
        return path;
    // A name no other process or thread builds under.
    static std::atomic<int> made{0};
    const QString aside =
        QStringLiteral("%1.%2-%3.part").arg(path).arg(QCoreApplication::applicationPid()).arg(++made);
    removeDatabaseFiles(aside);
    if (Status built = build(aside); !built.ok()) {
        removeDatabaseFiles(aside);
        return built.error();
    }
    // Every connection is closed: the log went into the file and is gone. A log left over would
    // hold part of the database, which a copy of the file alone would lose.
    if (QFileInfo::exists(aside + QStringLiteral("-wal"))) {
        removeDatabaseFiles(aside);
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema template %1 kept its write-ahead log.").arg(aside));
    }
    // Atomic: a reader finds no file or the whole file; of racing builders the last one's stays.
    if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
        const ErrorInfo error = fileError(QStringLiteral("Cannot put the schema template in place at"), path);
        removeDatabaseFiles(aside);
        return error;
    }
    return path;
}

} // namespace

Result<QString> SchemaTemplate::ensure(const SchemaTool &tool, const QString &folder)
{
    if (folder.isEmpty())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("No folder for the schema template."));
    return ensureFileAt(QDir(folder).filePath(fileName(tool)), [&](const QString &aside) -> Status {
        auto applied = tool.apply(aside);
        if (!applied.ok())
            return applied.error();
        return {};
    });
}

Result<QString> SchemaTemplate::ensure(const SchemaTool &tool, const QString &folder, const QString &variant,
                                       const Prepare &prepare)
{
    if (variant.isEmpty())
        return ensure(tool, folder);
    if (folder.isEmpty())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("No folder for the schema template."));
    // The steps' own template is looked for only when this one is to be made.
    return ensureFileAt(QDir(folder).filePath(fileName(tool, variant)), [&](const QString &aside) -> Status {
        auto base = ensure(tool, folder);
        if (!base.ok())
            return base.error();
        if (Status s = copy(base.value(), aside); !s.ok())
            return s;
        db::Connection::Options options;
        options.path = aside;
        auto connection = db::Connection::open(options);
        if (!connection.ok())
            return connection.error();
        return prepare(*connection.value());
    });
}

Result<QString> SchemaTemplate::ensureFile(const QString &folder, const QString &name, const Build &build)
{
    if (folder.isEmpty())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("No folder for the template %1.").arg(name));
    return ensureFileAt(QDir(folder).filePath(name), build);
}

Status SchemaTemplate::copy(const QString &templatePath, const QString &path)
{
    Descriptor in{::open(QFile::encodeName(templatePath).constData(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        return fileError(QStringLiteral("Cannot open the schema template"), templatePath);
    struct stat status {};
    if (::fstat(in.fd, &status) != 0)
        return fileError(QStringLiteral("Cannot read the schema template"), templatePath);
    const mode_t mode = status.st_mode & 07777;
    Descriptor out{::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode)};
    if (out.fd < 0)
        return fileError(QStringLiteral("Cannot create the database"), path);
    // A copy cut short is no database: it goes.
    auto written = [&]() -> Status {
        // The umask may have taken bits the template has.
        if (::fchmod(out.fd, mode) != 0)
            return fileError(QStringLiteral("Cannot set the permissions of"), path);
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return fileError(QStringLiteral("Cannot read the schema template"), templatePath);
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out.fd, buffer + done, static_cast<size_t>(got - done));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    return fileError(QStringLiteral("Cannot write the database"), path);
                done += put;
            }
        }
        const int fd = out.fd;
        out.fd = -1;
        if (::close(fd) != 0)
            return fileError(QStringLiteral("Cannot write the database"), path);
        return {};
    }();
    if (!written.ok())
        QFile::remove(path);
    return written;
}

QString SchemaTemplate::folder()
{
    const QString shared = qEnvironmentVariable("QUORVEL_TEST_TEMPLATES");
    if (!shared.isEmpty()) {
        const QFileInfo info(shared);
        // A folder of another account (a test running as one) is left alone.
        if (info.isDir() && info.isWritable() && info.isReadable())
            return shared;
    }
    static QTemporaryDir own;
    return own.isValid() ? own.path() : QString();
}

} // namespace qv::schema::testing
