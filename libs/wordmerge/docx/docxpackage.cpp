// libzip works on memory buffers here: the file is read whole (bounded) and checked for
// consistency before any part is trusted, and a package is built in memory before one atomic
// write, so no half package ever reaches the disk.
#include "docxpackage.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace qv::docx {

namespace {

const QString kSource = QStringLiteral("WordDocument");

ErrorInfo packageError(const QString& why)
{
    return ErrorInfo::make(err::BadFormat, QStringLiteral("The document is not a valid .docx package: %1").arg(why),
                           kSource);
}

// The text belongs to error, so it is copied into a QString here; callers must ask for it before
// zip_error_fini releases it.
QString zipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// A part name must stay inside the package: no absolute names, no backslashes, no ".." steps.
bool isSafePartName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    // "word/document.xml" gives the steps "word" and "document.xml" and passes; "word//x.xml" has
    // an empty step in the middle and fails. Steps are compared whole, so a name such as "a..b"
    // passes.
    const QStringList steps = name.split(u'/');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        if (step == QLatin1String("..") || step == QLatin1String("."))
            return false;
        // Only a folder entry ("word/") may end in an empty step.
        if (step.isEmpty() && i != steps.size() - 1)
            return false;
    }
    return true;
}

// Lets unique_ptr end a read: zip_discard closes the archive without writing and lets go of the
// source it took over, so the early returns in fromBytes need no cleanup of their own.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

Result<DocxPackage> DocxPackage::open(const QString& path, const Limits& limits)
{
    Result<QByteArray> bytes = readFile(path, limits);
    if (!bytes.ok())
        return bytes.error();
    return fromBytes(bytes.value(), limits);
}

Result<QByteArray> DocxPackage::readFile(const QString& path, const Limits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ErrorInfo::make(err::ObjectClosed,
                               QStringLiteral("The document %1 cannot be opened: %2").arg(path, file.errorString()), kSource);
    }
    if (file.size() > limits.maxFileBytes)
        return packageError(QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes));
    // The file can grow after size() was asked, so one byte beyond the limit is requested: with a
    // limit of 100, getting 101 bytes proves the file too long, while 100 bytes are still
    // accepted.
    const QByteArray bytes = file.read(limits.maxFileBytes + 1);
    if (bytes.size() > limits.maxFileBytes)
        return packageError(QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes));
    return bytes;
}

// Tests each entry's name and declared size before unpacking it and collects the parts in a local
// package, so a failure halfway hands nothing to the caller. The length of bytes is not compared
// with maxFileBytes here; readFile does that for files.
Result<DocxPackage> DocxPackage::fromBytes(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.isEmpty())
        return packageError(QStringLiteral("the file is empty"));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from bytes, which must
    // therefore outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        const QString why = zipMessage(&error);
        zip_error_fini(&error);
        return packageError(why);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A failed open leaves the source with the caller. After a successful one the archive owns
        // it and ArchiveCloser releases both.
        zip_source_free(source);
        const QString why = zipMessage(&error);
        zip_error_fini(&error);
        return packageError(why);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > limits.maxParts)
        return packageError(QStringLiteral("it holds more than %1 parts").arg(limits.maxParts));
    DocxPackage package;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0)
            return packageError(QString::fromUtf8(zip_strerror(archive.get())));
        const QString name = QString::fromUtf8(stat.name);
        if (!isSafePartName(name))
            return packageError(QStringLiteral("the part name \"%1\" is not allowed").arg(name));
        // Names are compared exactly, letter case included. With two equal names part() and
        // setPart() would reach just the first.
        if (package.contains(name))
            return packageError(QStringLiteral("the part %1 is there twice").arg(name));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return packageError(QStringLiteral("the part %1 is encrypted").arg(name));
        // An entry without a known size becomes -1 and is refused by the next test, because the
        // buffer below is sized from this value.
        const qint64 declared = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : -1;
        if (declared < 0 || declared > limits.maxPartBytes)
            return packageError(QStringLiteral("the part %1 is larger than %2 bytes").arg(name).arg(limits.maxPartBytes));
        // The sum is tested before memory is taken for the part. With the default limits four
        // parts of 128 MiB make exactly 512 MiB and pass; a fifth that is not empty fails.
        total += declared;
        if (total > limits.maxTotalBytes)
            return packageError(QStringLiteral("its parts are larger than %1 bytes together").arg(limits.maxTotalBytes));
        QByteArray data;
        if (!name.endsWith(u'/')) {
            zip_file_t* entry = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
            if (!entry)
                return packageError(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
            // One byte more than declared shows a size that lies; the checksum is tested at the end.
            data.resize(declared + 1);
            qint64 got = 0;
            // zip_fread may deliver fewer bytes than asked. For a part declared as 100 bytes the
            // buffer holds 101, so one more read follows the hundredth byte; it returns 0 at the
            // true end, or an error when the checksum does not match.
            while (got < data.size()) {
                const zip_int64_t n = zip_fread(entry, data.data() + got, zip_uint64_t(data.size() - got));
                if (n < 0) {
                    const QString why = QString::fromUtf8(zip_file_strerror(entry));
                    zip_fclose(entry);
                    return packageError(QStringLiteral("%1: %2").arg(name, why));
                }
                if (n == 0)
                    break;
                got += n;
            }
            zip_fclose(entry);
            // For 100 declared bytes a short part ends with 99 or fewer and one that runs on with
            // 101, so a single comparison finds both.
            if (got != declared)
                return packageError(QStringLiteral("the part %1 is truncated or damaged").arg(name));
            data.resize(got);
        }
        package.m_parts.append({name, data});
    }
    return package;
}

Result<QByteArray> DocxPackage::toBytes() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        zip_error_fini(&error);
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The package cannot be built."), kSource);
    }
    // zip_close gives up the archive's hold on target. The extra reference taken here keeps the
    // finished bytes readable afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    // archive is captured by reference, so the cleanup follows its present state: while it is set,
    // the unfinished archive is discarded first; after a successful zip_close it is nullptr and
    // just target is released.
    auto fail = [&](const QString& why) -> Result<QByteArray> {
        if (archive)
            zip_discard(archive);
        zip_source_free(target);
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The package cannot be built: %1").arg(why), kSource);
    };
    if (!archive)
        return fail(QStringLiteral("no archive"));
    for (const Part& part : m_parts) {
        const QByteArray name = part.name.toUtf8();
        if (part.name.endsWith(u'/')) {
            if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(QString::fromUtf8(zip_strerror(archive)));
            continue;
        }
        // The buffers stay alive (m_parts) until zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, part.bytes.constData(), zip_uint64_t(part.bytes.size()), 0);
        if (!data)
            return fail(QString::fromUtf8(zip_strerror(archive)));
        // On success the archive takes over data; on failure it still belongs to this method and
        // must be freed before leaving.
        if (zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(data);
            return fail(QString::fromUtf8(zip_strerror(archive)));
        }
    }
    // Reading the part buffers and compressing them happens here, not in zip_file_add. A failed
    // close leaves the archive open, so archive must still be set for fail to discard it.
    if (zip_close(archive) != 0)
        return fail(QString::fromUtf8(zip_strerror(archive)));
    archive = nullptr;

    QByteArray out;
    if (zip_source_open(target) != 0)
        return fail(QStringLiteral("the built package cannot be read"));
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    out.resize(size);
    const zip_int64_t read = zip_source_read(target, out.data(), zip_uint64_t(size));
    zip_source_close(target);
    zip_source_free(target);
    if (read != size)
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The package cannot be built: short read"), kSource);
    return out;
}

Status DocxPackage::save(const QString& path) const
{
    // The bytes are complete before the target is touched, so a package that cannot be built
    // leaves path as it was.
    Result<QByteArray> bytes = toBytes();
    if (!bytes.ok())
        return bytes.error();
    QSaveFile file(path);
    // The tests run left to right, so commit is reached after a full write. Without a commit
    // QSaveFile drops its temporary file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.value()) != bytes.value().size() || !file.commit()) {
        return ErrorInfo::make(err::ObjectClosed,
                               QStringLiteral("The document %1 cannot be saved: %2").arg(path, file.errorString()), kSource);
    }
    return Status::success();
}

QStringList DocxPackage::partNames() const
{
    QStringList out;
    for (const Part& p : m_parts)
        out.append(p.name);
    return out;
}

bool DocxPackage::contains(const QString& name) const
{
    for (const Part& p : m_parts) {
        if (p.name == name)
            return true;
    }
    return false;
}

QByteArray DocxPackage::part(const QString& name) const
{
    // A missing part and a part of zero length give the same answer; contains() tells them apart.
    for (const Part& p : m_parts) {
        if (p.name == name)
            return p.bytes;
    }
    return {};
}

void DocxPackage::setPart(const QString& name, const QByteArray& bytes)
{
    // Replacing in place keeps the part's position, which is also its position in the file toBytes
    // writes.
    for (Part& p : m_parts) {
        if (p.name == name) {
            p.bytes = bytes;
            return;
        }
    }
    m_parts.append({name, bytes});
}

} // namespace qv::docx
