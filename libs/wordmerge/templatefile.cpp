// The file is read once per load: its hash and its document come from the same bytes, and a save
// hashes the bytes it writes, so no change by another program can slip in between unseen.
#include "templatefile.h"

#include "filewatch.h"

#include "docxpackage.h"
#include "worddocument.h"

#include <QCryptographicHash>
#include <QSaveFile>

namespace qv::wordmerge {

namespace {

const QString kSource = QStringLiteral("TemplateFile");

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

QByteArray TemplateFile::contentHash(const QString& path)
{
    return FileWatch::contentHash(path);
}

Status TemplateFile::open(const QString& path)
{
    Result<QByteArray> bytes = docx::DocxPackage::readFile(path, docx::DocxPackage::Limits{});
    if (!bytes.ok())
        return bytes.error();
    Result<std::unique_ptr<docx::WordDocument>> opened = docx::WordDocument::fromBytes(bytes.value(), path);
    if (!opened.ok())
        return opened.error();
    // The members change only after both reading and parsing succeeded, so a failed open leaves an
    // earlier document, path and hash together as they were.
    m_path = path;
    m_document = std::move(opened).value();
    m_hash = hashOf(bytes.value());
    return Status::success();
}

bool TemplateFile::changedOnDisk() const
{
    // A file that cannot be read hashes to an empty array, which never equals a stored SHA-256, so
    // it counts as changed.
    return isOpen() && contentHash(m_path) != m_hash;
}

Result<bool> TemplateFile::reloadIfChanged()
{
    if (!isOpen())
        return false;
    Result<QByteArray> bytes = docx::DocxPackage::readFile(m_path, docx::DocxPackage::Limits{});
    if (!bytes.ok())
        return bytes.error();
    const QByteArray hash = hashOf(bytes.value());
    if (hash == m_hash)
        return false;
    const Status reloaded = m_document->reload(bytes.value());
    if (!reloaded.ok())
        return reloaded.error();
    // Stored only after the reload succeeded; after a failed one the next call sees the difference
    // again and retries.
    m_hash = hash;
    return true;
}

Status TemplateFile::save()
{
    if (!isOpen())
        return ErrorInfo::make(err::ObjectClosed, {}, kSource);
    const Result<bool> reloaded = reloadIfChanged();
    if (!reloaded.ok())
        return reloaded.error();
    // By now the document holds the other program's content in place of the edits in memory, and
    // the stored hash matches the file, so a repeated save would write.
    if (reloaded.value())
        return ErrorInfo{kChangedOutside, kSource, QStringLiteral("The template was changed by another program and has been read again.")};
    const Result<QByteArray> bytes = m_document->package().toBytes();
    if (!bytes.ok())
        return bytes.error();
    QSaveFile file(m_path);
    // A short write counts as a failure. Until commit renames the temporary file, the template
    // keeps its old content, and the hash below changes only once the new content is in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.value()) != bytes.value().size() || !file.commit())
        return ErrorInfo::make(err::ObjectClosed, QStringLiteral("The template %1 cannot be saved: %2").arg(m_path, file.errorString()), kSource);
    m_hash = hashOf(bytes.value());
    return Status::success();
}

// The path is kept, so path() still answers afterwards; isOpen() looks at the document alone.
void TemplateFile::close()
{
    m_document.reset();
    m_hash.clear();
}

} // namespace qv::wordmerge
