// MdlFile: the client's file store. One object per client process (instance()) holds what every
// controller that stores files shares: the facts of the file about to be stored, the private
// working folder, the file picked in an open dialog, the one working copy, the file dropped on a
// list and the shared opener of files. Its operations move a local file into a stored file's row
// (TBLFILE.F_FDATA) and back through the session's FileField with the one block loop, make unique
// working names, test whether a file is in use, delete the working copy (asking while it is in
// use), show the open dialogs and make new empty documents, and it holds the opener of files in the
// desktop's programs (ClsFileProcess). It is the screens' file module too.
//
// Results keep the system's numbers: 0 for success; SaveFile 1 failed, 2 refused by the server;
// the others -1. Truth answers are -1 for true and 0 for false. Every operation reports its own
// failures (error boxes through the client's error reporter, questions through the message-box
// port) and never throws. Everything runs on the user-interface thread.
//
// Working files are made in the private folder (PrivateFolder) under cleaned names and created
// exclusively, never through a link. A download goes to a file beside its target and replaces the
// target only once complete, so a failed or cancelled one leaves nothing behind.
#pragma once

#include "screenports.h"

#include "privatefolder.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace qv::proxy {
class DataCenter;
}
namespace qv::docbundle {
class LongDataField;
}

namespace qv::files {

class ClsFileProcess;

// The open dialog as the file store asks for it: a file that exists, or an empty text when the
// user cancelled. Tests answer it instead of a window.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    [[nodiscard]] virtual QString getOpenFileName(QWidget* parent, const QString& folder, const QStringList& filters,
                                                  bool acceptOpenFiles) = 0;
};

// QFileDialog in its open mode.
class QtOpenFileDialog final : public OpenFileDialog {
public:
    [[nodiscard]] QString getOpenFileName(QWidget* parent, const QString& folder, const QStringList& filters,
                                          bool acceptOpenFiles) override;
};

// The one working copy: its path and what it was made for, so a list can ask whether the copy is
// the one of its current row.
struct WorkingCopy {
    QString path;
    QString owner; // the controller or screen that made it; empty for a new document
    QString list;  // the list (data source) of the row
    QString row;   // the row's key
};

class MdlFile final : public screens::FileModule {
public:
    MdlFile();
    ~MdlFile() override;
    MdlFile(const MdlFile&) = delete;
    MdlFile& operator=(const MdlFile&) = delete;

    // The client's file store.
    [[nodiscard]] static MdlFile& instance();

    // ---- wiring
    // The session transfers go through (not owned); null: transfers fail with error 91.
    void setDataCenter(proxy::DataCenter* session) { m_session = session; }
    // The main window: the default parent of the open dialogs.
    void setMainForm(QWidget* form) { m_mainForm = form; }
    void setOpenFileDialog(std::shared_ptr<OpenFileDialog> dialog);
    // The documents folder the open dialogs start in (default: the user's documents folder).
    void setDocumentsFolder(const QString& folder) { m_documentsFolder = folder; }
    // Puts a wrapper around the FileField the block loop moves the blocks through (tests: blocks
    // that no data server sends). None: the session's FileField as it is.
    using FileFieldWrapper =
        std::function<std::unique_ptr<docbundle::LongDataField>(std::unique_ptr<docbundle::LongDataField>)>;
    void setFileFieldWrapper(FileFieldWrapper wrapper) { m_wrapFileField = std::move(wrapper); }
    // Start-up: makes this client's private folder and sets TempFolder to it. 0 / -1 (reported).
    [[nodiscard]] qint16 InitTempFolder(const QString& base = PrivateFolder::defaultBase());

    // ---- the shared state
    QString FileBaseName;
    QString FileExtension;
    qint32 FileSize = 0;
    QString TempFolder;
    QString PickedFile;
    QString DroppedFile;
    // The shared opener of files in the desktop's programs, with the edit sessions of the files it
    // opened. Deleting the working copy ends its session.
    [[nodiscard]] ClsFileProcess& FileOpener() const { return *m_opener; }

    // The working copy's path (empty when there is none) and its record.
    [[nodiscard]] const QString& TempFile() const { return m_copy.path; }
    [[nodiscard]] const WorkingCopy& workingCopy() const { return m_copy; }
    // Records path as the working copy made by owner for the row of list.
    void setTempFile(const QString& path, const QString& owner = {}, const QString& list = {}, const QString& row = {});
    // Whether the working copy is the one owner made for the row of list.
    [[nodiscard]] bool isCopyOf(const QString& owner, const QString& list, const QString& row) const;

    // ---- transfers (filetransfer.cpp)
    // Uploads the local file into F_FDATA of the TBLFILE row FileID; with ParentForm under the
    // progress window. 0 saved, 1 failed, 2 refused by the server.
    [[nodiscard]] qint16 SaveFile(const QString& FileID, const QString& Path, QWidget* ParentForm);
    // Downloads the content of row FileID into the local file Path. 0, or -1 with Path emptied.
    [[nodiscard]] qint16 LoadFile(const QString& FileID, QString& Path, QWidget* ParentForm);

    // ---- local files
    [[nodiscard]] qint16 GetFileInformation(const QString& Path);
    // -1 in use (after the information box with text 502), 0 free; a path with no file gets an
    // empty one.
    [[nodiscard]] qint16 FileIsInUse(const QString& Path);
    [[nodiscard]] qint16 ShowOpenFileDialog(QWidget* Dialog = nullptr);
    [[nodiscard]] qint16 ShowOpenDocDialog(QWidget* Dialog, const QString& Filter);
    [[nodiscard]] qint16 GetTempFileName(const QString& BaseName, const QString& Extension, QString& Path);
    [[nodiscard]] qint16 MakeUniqueFileName(const QString& Folder, const QString& BaseName, const QString& Extension,
                                            QString& Path);
    [[nodiscard]] static qint16 IsValidFileName(const QString& Name);
    qint16 DeleteTempFile(QString& Path);
    [[nodiscard]] qint16 NewWordDocument();
    [[nodiscard]] qint16 NewExcelDocument();
    [[nodiscard]] qint16 NewPowerPointDocument();

    // ---- the screens' file module
    [[nodiscard]] bool hasTempFile() const override { return !m_copy.path.isEmpty(); }
    void DeleteTempFile() override;
    // No dialog of the file store chooses a path for a new document, so there is none to forget.
    void forgetChosenPath() override {}

private:
    [[nodiscard]] qint16 newDocument(const QString& extension, const QString& resource);
    [[nodiscard]] qint16 showOpenDialog(QWidget* parent, const QString& filterText, bool acceptOpenFiles);
    // Deletes path, asking with text 750 while it is in use; the variables are the caller's.
    [[nodiscard]] bool deleteAsking(const QString& path);

    proxy::DataCenter* m_session = nullptr;
    QPointer<QWidget> m_mainForm;
    std::shared_ptr<OpenFileDialog> m_dialog;
    FileFieldWrapper m_wrapFileField;
    QString m_documentsFolder;
    PrivateFolder m_folder;
    QString m_requestedBase;
    WorkingCopy m_copy;
    std::unique_ptr<ClsFileProcess> m_opener;
};

} // namespace qv::files
