#include "mdlfile.h"

#include "clsfileprocess.h"
#include "filestexts.h"
#include "localfiles.h"

#include "docbundle/tglobalproperties.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "messageboxport.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {
namespace {

// "Permission denied": what deleting or opening a file another program holds used to raise.
constexpr qint32 kFileInUse = 70;

void showError(const QString& title, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

bool pathExists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isFolder(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes bytes into the file that a unique name has just created, never through a link.
Status fillNewFile(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ErrorInfo::make(75, QStringLiteral("Path/File access error"), path);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ErrorInfo::make(75, QStringLiteral("Path/File access error"), path);
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        return ErrorInfo::make(61, QStringLiteral("Disk full: ") + file.errorString(), path);
    return {};
}

} // namespace

QString QtOpenFileDialog::getOpenFileName(QWidget* parent, const QString& folder, const QStringList& filters,
                                          bool acceptOpenFiles)
{
    Q_UNUSED(acceptOpenFiles); // nothing on Linux keeps a file that another program has open from being picked
    QFileDialog dialog(parent, QString(), folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

MdlFile::MdlFile() : m_dialog(std::make_shared<QtOpenFileDialog>()), m_opener(std::make_unique<ClsFileProcess>()) {}

MdlFile::~MdlFile() = default;

MdlFile& MdlFile::instance()
{
    static MdlFile store;
    return store;
}

void MdlFile::setOpenFileDialog(std::shared_ptr<OpenFileDialog> dialog)
{
    m_dialog = dialog ? std::move(dialog) : std::make_shared<QtOpenFileDialog>();
}

qint16 MdlFile::InitTempFolder(const QString& base)
{
    m_folder.release();
    m_requestedBase = base;
    const Status opened = m_folder.open(base);
    if (!opened.ok()) {
        TempFolder.clear();
        showError(filesText(TxtError),
                  ErrorInfo::make(opened.error().number, filesText(TxtNoPrivateFolder).arg(opened.error().description)));
        return -1;
    }
    TempFolder = m_folder.path();
    // The combined documents' downloads go to the same private folder.
    docbundle::TGlobalProperties::setDownloadFolder(TempFolder);
    return 0;
}

void MdlFile::setTempFile(const QString& path, const QString& owner, const QString& list, const QString& row)
{
    m_copy = WorkingCopy{path, path.isEmpty() ? QString() : owner, path.isEmpty() ? QString() : list,
                         path.isEmpty() ? QString() : row};
}

bool MdlFile::isCopyOf(const QString& owner, const QString& list, const QString& row) const
{
    return !m_copy.path.isEmpty() && m_copy.owner == owner && m_copy.list == list && m_copy.row == row;
}

qint16 MdlFile::GetFileInformation(const QString& Path)
{
    struct stat st {};
    if (Path.isEmpty() || ::stat(QFile::encodeName(Path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        showError(filesText(TxtError), ErrorInfo::make(53, QStringLiteral("File not found"), Path));
        return -1;
    }
    if (st.st_size > std::numeric_limits<qint32>::max()) {
        showError(filesText(TxtError), ErrorInfo::make(err::Overflow));
        return -1;
    }
    const QFileInfo info(Path);
    FileBaseName = info.completeBaseName();
    FileExtension = info.suffix();
    FileSize = qint32(st.st_size);
    return 0;
}

qint16 MdlFile::FileIsInUse(const QString& Path)
{
    const QByteArray encoded = QFile::encodeName(Path);
    if (!pathExists(Path)) {
        // Callers test a fresh name and then download into it: the name is taken here.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
    }
    bool inUse = fileInUse(Path) != InUse::Free;
    if (!inUse) {
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        inUse = fd < 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!inUse)
        return 0;
    showError(filesText(TxtError), ErrorInfo::make(0, filesText(TxtInUse)));
    return -1;
}

qint16 MdlFile::ShowOpenFileDialog(QWidget* Dialog)
{
    return showOpenDialog(Dialog, filesText(TxtOpenFilter), true);
}

qint16 MdlFile::ShowOpenDocDialog(QWidget* Dialog, const QString& Filter)
{
    return showOpenDialog(Dialog, Filter, false);
}

qint16 MdlFile::showOpenDialog(QWidget* parent, const QString& filterText, bool acceptOpenFiles)
{
    const QString folder = m_documentsFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : m_documentsFolder;
    const QString chosen = m_dialog->getOpenFileName(parent ? parent : m_mainForm.data(), folder,
                                                     dialogFilters(filterText), acceptOpenFiles);
    if (chosen.isEmpty())
        return -1;
    const QFileInfo info(chosen);
    if (!info.isFile())
        return -1;
    if (FileIsInUse(chosen) != 0)
        return -1;
    PickedFile = chosen;
    return 0;
}

qint16 MdlFile::GetTempFileName(const QString& BaseName, const QString& Extension, QString& Path)
{
    // A folder gone since start-up (removed by hand) is made again, private as before.
    if (!isFolder(TempFolder)
        && InitTempFolder(m_requestedBase.isEmpty() ? PrivateFolder::defaultBase() : m_requestedBase) != 0) {
        Path.clear();
        return -1;
    }
    return MakeUniqueFileName(TempFolder, BaseName, Extension, Path);
}

qint16 MdlFile::MakeUniqueFileName(const QString& Folder, const QString& BaseName, const QString& Extension,
                                   QString& Path)
{
    // An empty folder means the working folder (the program folder is nobody's place for files).
    const QString folder = Folder.isEmpty() ? TempFolder : Folder;
    const Result<QString> made = folder.isEmpty() ? Result<QString>(ErrorInfo::make(76, QStringLiteral("Path not found")))
                                                  : createUniqueFile(folder, BaseName, Extension);
    if (!made.ok()) {
        Path.clear();
        return -1;
    }
    Path = made.value();
    return 0;
}

qint16 MdlFile::IsValidFileName(const QString& Name)
{
    return isValidFileName(Name) ? -1 : 0;
}

bool MdlFile::deleteAsking(const QString& path)
{
    for (;;) {
        if (!pathExists(path))
            return false;
        const InUse use = fileInUse(path);
        // On Linux the delete of a file in use succeeds and the user's edits are lost: ask first.
        bool deleted = false;
        if (use == InUse::Free || use == InUse::NotARegularFile) {
            deleted = removeFile(path);
            if (deleted)
                return true;
        }
        const QString text = filesText(TxtErrorPrefix) + QString::number(kFileInUse) + u'\n' + u'\'' + path + u'\''
                             + filesText(TxtInUse) + u'\n' + filesText(TxtCloseAndRetry);
        ui::MessageBoxRequest request;
        request.title = QStringLiteral("DeleteTempFile");
        request.text = text;
        request.icon = ui::MessageIcon::Critical;
        request.buttons = ui::MessageButtons::YesNo;
        if (ui::messageBoxPort()->show(request) != ui::MessageAnswer::Yes)
            return false;
    }
}

qint16 MdlFile::DeleteTempFile(QString& Path)
{
    QString target = Path;
    bool isCopy = !Path.isEmpty() && Path == m_copy.path;
    if (Path.isEmpty()) {
        if (m_copy.path.isEmpty())
            return 0;
        target = m_copy.path;
        isCopy = true;
    }
    const bool deleted = deleteAsking(target);
    Path.clear();
    // A copy left in place is no longer the working copy: nothing watches it for a row.
    if (deleted || isCopy)
        m_opener->endSession(target);
    if (isCopy)
        setTempFile(QString());
    return deleted ? 0 : -1;
}

void MdlFile::DeleteTempFile()
{
    QString none;
    (void)DeleteTempFile(none);
}

qint16 MdlFile::NewWordDocument()
{
    return newDocument(QStringLiteral("docx"), QStringLiteral(":/quorvel/files/blank.docx"));
}

qint16 MdlFile::NewExcelDocument()
{
    return newDocument(QStringLiteral("xlsx"), QStringLiteral(":/quorvel/files/blank.xlsx"));
}

qint16 MdlFile::NewPowerPointDocument()
{
    return newDocument(QStringLiteral("pptx"), QStringLiteral(":/quorvel/files/blank.pptx"));
}

qint16 MdlFile::newDocument(const QString& extension, const QString& resource)
{
    // A copy the user chose to leave in place is simply forgotten.
    DeleteTempFile();
    QString path;
    if (GetTempFileName(filesText(TxtNewDocuments), extension, path) != 0)
        return -1;
    QFile blank(resource);
    Status written = blank.open(QIODevice::ReadOnly)
                         ? fillNewFile(path, blank.readAll())
                         : Status(ErrorInfo::make(53, QStringLiteral("File not found"), resource));
    if (!written.ok()) {
        (void)removeFile(path);
        showError(filesText(TxtError), written.error());
        return -1;
    }
    setTempFile(path);
    return 0;
}

} // namespace qv::files
