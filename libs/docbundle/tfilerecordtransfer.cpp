// Moving a record's bytes in blocks of 4,096. After every block the progress event is raised and the
// host's message loop runs once, so a handler (or a click on an abort button) may call an abort;
// the loop reads the record's flag before the next block. Only one block is ever held in memory.
// Downloads are written, under a cleaned name, into the library's private download folder and are
// created there as new files only, so a stored name can never reach or replace another file.
#include "tfilerecord.h"

#include "docbundle/docbundleerrors.h"
#include "docbundle/docbundlepaths.h"
#include "docbundle/tglobalproperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace qv::docbundle {
namespace {

// m of t in percent, halves to the even neighbour.
qint32 percentage(qint64 moved, qint64 total)
{
    if (total <= 0)
        return 100;
    return static_cast<qint32>(std::nearbyint(static_cast<double>(moved) / static_cast<double>(total) * 100.0));
}

void letMessageLoopRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

ErrorInfo fileError(const QFile& file)
{
    return ErrorInfo::make(75, file.errorString(), file.fileName());
}

// The download folder, created readable by the user alone.
Result<QString> privateFolder()
{
    const QString folder = TGlobalProperties::downloadFolder();
    QDir dir(folder);
    if (!dir.exists()) {
        if (!QDir().mkpath(folder))
            return ErrorInfo::make(76, QStringLiteral("Path not found"), folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

} // namespace

Result<bool> TFileRecord::uploadLocalFile(DocBundleServer& server)
{
    LongDataField* field = server.FileField();
    if (!field)
        return noServerError();
    const auto fail = [&](const ErrorInfo& error) -> Result<bool> {
        (void)field->AbortSaving();
        m_isUploading = false;
        m_transferField = nullptr;
        return error;
    };
    const auto aborted = [this]() -> Result<bool> {
        m_transferField = nullptr;
        return false;
    };
    if (field->InitSaving(QString::fromLatin1(kFileTable), m_fileId, QStringLiteral("F_FDATA")) < 0)
        return fail(serverError(server));
    m_isUploading = true;
    m_transferField = field;
    if (m_listener)
        m_listener->UploadingProgressed(0);
    letMessageLoopRun();

    QFile file(m_localFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(fileError(file));
    const qint64 size = file.size();
    if (size > std::numeric_limits<qint32>::max())
        return fail(ErrorInfo::make(err::Overflow));
    const qint64 rest = size % kBlockSize;
    const qint64 blocks = (size - rest) / kBlockSize;
    qint64 sent = 0;
    const auto sendBlock = [&](qint64 length) -> std::optional<ErrorInfo> {
        const QByteArray buffer = file.read(length);
        if (buffer.size() != length)
            return fileError(file);
        if (field->Save(buffer, static_cast<qint32>(length)) < 0)
            return serverError(server);
        return std::nullopt;
    };
    for (qint64 b = 0; b < blocks; ++b) {
        if (!m_isUploading)
            return aborted();
        if (const auto error = sendBlock(kBlockSize))
            return fail(*error);
        sent += kBlockSize;
        if (m_listener)
            m_listener->UploadingProgressed(percentage(sent, size));
        letMessageLoopRun();
    }
    if (rest > 0) {
        if (!m_isUploading)
            return aborted();
        if (const auto error = sendBlock(rest))
            return fail(*error);
    }
    if (m_listener)
        m_listener->UploadingProgressed(100);
    letMessageLoopRun();
    if (!m_isUploading)
        return aborted();
    if (field->SubmitSaving() < 0)
        return fail(serverError(server));
    m_isUploading = false;
    m_transferField = nullptr;
    return true;
}

Result<bool> TFileRecord::Download(QString& LocalFileName)
{
    if (!m_isInitialized)
        return false;
    if (m_needUpload) {
        LocalFileName = m_localFilePath;
        return true;
    }
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    LongDataField* field = server->FileField();
    if (!field)
        return noServerError();
    return downloadInto(*server, *field, LocalFileName);
}

Result<bool> TFileRecord::downloadInto(DocBundleServer& server, LongDataField& field, QString& LocalFileName)
{
    QFile file;
    const auto fail = [&](const ErrorInfo& error) -> Result<bool> {
        (void)field.AbortLoading();
        m_isDownloading = false;
        m_transferField = nullptr;
        if (file.isOpen()) {
            file.close();
            DeleteFileIfPresent(file.fileName());
        }
        LocalFileName.clear();
        return error;
    };

    const auto folder = privateFolder();
    if (!folder.ok())
        return fail(folder.error());
    const auto split = SplitTrailingNumber(cleanFileNamePart(m_fileName));
    if (!split.ok())
        return fail(split.error());
    const QString prefix = split.value().Prefix;
    const QString type = cleanFileNamePart(m_fileType);
    qint64 n = split.value().Number;
    do {
        if (n > std::numeric_limits<qint32>::max())
            return fail(ErrorInfo::make(err::Overflow));
        LocalFileName = folder.value() + u'/' + prefix + (n == 0 ? QString() : QString::number(n)) + u'.' + type;
        ++n;
    } while (QFileInfo::exists(LocalFileName));

    if (m_listener)
        m_listener->DownloadingProgressed(0);
    letMessageLoopRun();

    const QString sourceKey = m_needDuplicate ? m_dataFileId : m_fileId;
    const qint32 total = field.InitLoading(QString::fromLatin1(kFileTable), sourceKey, QStringLiteral("F_FDATA"), kBlockSize);
    if (total < 0)
        return fail(serverError(server));
    m_isDownloading = true;
    m_transferField = &field;
    file.setFileName(LocalFileName);
    // A new file only: never one that appeared after the name was chosen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(fileError(file));
    qint64 moved = 0;
    QByteArray buffer;
    while (moved < total) {
        if (!m_isDownloading) {
            file.close();
            DeleteFileIfPresent(LocalFileName);
            LocalFileName.clear();
            m_transferField = nullptr;
            return false;
        }
        buffer.clear();
        const qint32 length = field.Load(buffer);
        if (length < 0)
            return fail(serverError(server));
        // An empty block before the end would never finish.
        if (length == 0 || length > buffer.size())
            return fail(ErrorInfo::make(err::BadFormat, QStringLiteral("The data server sent a block of an unexpected length")));
        if (file.write(buffer.constData(), length) != length)
            return fail(fileError(file));
        moved += length;
        if (m_listener)
            m_listener->DownloadingProgressed(percentage(moved, total));
        letMessageLoopRun();
    }
    m_isDownloading = false;
    m_transferField = nullptr;
    file.close();
    return true;
}

void TFileRecord::AbortDownloading()
{
    if (!m_isDownloading)
        return;
    if (m_transferField)
        (void)m_transferField->AbortLoading();
    m_isDownloading = false;
}

void TFileRecord::AbortUploading()
{
    if (!m_isUploading)
        return;
    if (m_transferField)
        (void)m_transferField->AbortSaving();
    m_isUploading = false;
}

} // namespace qv::docbundle
