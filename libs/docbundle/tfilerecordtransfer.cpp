// Moving a record's bytes through the library's one block loop (blocktransfer.h). After every block
// the progress event is raised and the host's message loop runs once, so a handler (or a click on an
// abort button) may call an abort; the loop reads the record's flag before the next block.
// Downloads are written, under a cleaned name, into the library's private download folder and are
// created there as new files only, so a stored name can never reach or replace another file.
#include "tfilerecord.h"

#include "docbundle/blocktransfer.h"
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
    BlockHooks hooks;
    hooks.aborted = [this] { return !m_isUploading; };
    // A full block raises the event; a last, shorter one waits for the closing 100.
    hooks.progressed = [&](const BlockStep& step) {
        if (step.length != kTransferBlockSize)
            return;
        if (m_listener)
            m_listener->UploadingProgressed(percentage(step.bytes, size));
        letMessageLoopRun();
    };
    const BlockRun run = sendBlocks(*field, file, size, hooks);
    switch (run.end) {
    case BlockEnd::Done:
        break;
    case BlockEnd::Aborted:
        return aborted();
    case BlockEnd::ServerFailed:
        return fail(serverError(server));
    case BlockEnd::LocalFailed:
        return fail(fileError(file));
    case BlockEnd::BadBlock:
        return fail(run.error);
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
    BlockHooks hooks;
    hooks.aborted = [this] { return !m_isDownloading; };
    hooks.progressed = [&](const BlockStep& step) {
        if (m_listener)
            m_listener->DownloadingProgressed(percentage(step.bytes, total));
        letMessageLoopRun();
    };
    const BlockRun run = receiveBlocks(field, total, file, hooks);
    switch (run.end) {
    case BlockEnd::Done:
        break;
    case BlockEnd::Aborted:
        // The abort ended the server's loading already.
        file.close();
        DeleteFileIfPresent(LocalFileName);
        LocalFileName.clear();
        m_transferField = nullptr;
        return false;
    case BlockEnd::ServerFailed:
        return fail(serverError(server));
    case BlockEnd::LocalFailed:
        return fail(fileError(file));
    case BlockEnd::BadBlock:
        return fail(run.error);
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
