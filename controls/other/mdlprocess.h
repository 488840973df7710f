// MdlProcess of the tree and product-image library: its one error reporter, the picture-file picker,
// the special folders, and the file transfer between a local path and the stored files (TBLFILE)
// through the caller's data-server session.
//
// Module state, one set per user-interface thread, set by the caller before the first call:
// g_DataCenter (the session every routine reaches the server through; not owned) and g_ParentForm
// (the form the progress window takes its font from).
//
// The error and information boxes are shown through the process-wide message-box port, so tests
// never block. A report made while one of them is on the screen (from code that runs while the user
// reads it) updates that box instead of opening a second one.
#pragma once

#include "errorinfo.h"
#include "recordset.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;

namespace qv::proxy {
class DataCenter;
}

namespace qv::other::MdlProcess {

// ---- module state
void setG_DataCenter(qv::proxy::DataCenter* session);
[[nodiscard]] qv::proxy::DataCenter* g_DataCenter();
void setG_ParentForm(QWidget* form);
[[nodiscard]] QWidget* g_ParentForm();

// ---- error report
// The library's two boxes as the last report filled them; visible only while one is on the screen.
struct FrmShowErr {
    bool visible = false;
    QString Caption;
    QString Txt_Title;
    QString Txt_ErrDescription;
    QString CmdOk;
};
struct FrmShowInfor {
    bool visible = false;
    QString Caption;
    QString Txt_ErrDescription;
    QString CmdOk;
};
[[nodiscard]] FrmShowErr errorBox();
[[nodiscard]] FrmShowInfor informationBox();

// Shows number and description under title: number 0 shows the information box (nothing at all
// when the description is empty too); any other number the error box, titled "Error:" and the
// number, a component error 0x80040001..0x8004FFFE as its offset. While the box is on the screen a
// new report takes over its caption (and title line) and adds a description it does not hold yet on
// a new line. Never fails.
void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description);
// Reports the session's last server error as information ("Error:" and the server's text, under
// Operation), else the caller's run-time error runtimeError (nothing when there is none).
void ShowDCenterError(const QString& Operation, const qv::ErrorInfo& runtimeError = {});

// ---- picture-file picker and folders
// The open-file dialog the picker asks; the program's default is QFileDialog.
class PictureFileDialog {
public:
    virtual ~PictureFileDialog() = default;
    // The chosen file's full path, or none when the user cancelled. filter is in Qt's form.
    [[nodiscard]] virtual std::optional<QString> getOpenFileName(QWidget* parent, const QString& filter) = 0;
};
// Installs the dialog of this thread (tests); null goes back to QFileDialog.
void setPictureFileDialog(std::shared_ptr<PictureFileDialog> dialog);
// A system file filter ("Description|*.a;*.b|...") in Qt's form ("Description (*.a *.b);;...").
[[nodiscard]] QString qtFileFilter(const QString& systemFilter);
// The picture dialog's filter in Qt's form: text 510, its first group widened by every format Qt reads.
[[nodiscard]] QString pictureFileFilter();
// Asks for a picture file with pictureFileFilter(): 0 and FileName set to the chosen path, or -1
// with FileName unchanged when cancelled or failed.
[[nodiscard]] qint16 PickPictureFile(QString& FileName, QWidget* parent = nullptr);
// The path of a special folder by the shell's folder number (0/16 desktop, 5 personal documents,
// 26 application data, 32 cache); empty for any number outside 0-11, 16-27, 29-34 or without a
// folder here.
[[nodiscard]] QString SpecialFolderPath(qint32 FolderId);

// ---- file transfer
// Writes the stored bytes of the TBLFILE row of FileKey into LocalPath in blocks of 4,096 with the
// progress window over OwnerForm: 0, or -1 when failed or aborted (reported, aborts silently). The
// file is written beside the target and renamed over it only when complete, so a failed or aborted
// load leaves no partial file. A transaction is opened (and rolled back) only when none is open.
[[nodiscard]] qint16 LoadFile(const QString& FileKey, const QString& LocalPath, QWidget* OwnerForm);
// Stores name, size, type and bytes of LocalPath into the existing TBLFILE row of FileKey: 0, 1 when
// failed (a local failure, a refused update, an abort, an empty file) or 2 when failed with a server
// error. Its own transaction, opened only when none is open, is committed on success and rolled
// back on failure; a caller's transaction is left to the caller.
[[nodiscard]] qint16 SaveFile(const QString& FileKey, const QString& LocalPath, QWidget* OwnerForm);
// The query text as sent: a text that begins (after blanks, in any case) with "SELECT " as it stands,
// anything else as the name of a table or view behind "SELECT * FROM ".
[[nodiscard]] QString recordsetQueryText(const QString& QueryString);
// Closes Rs and fills it with the rows of the query through g_DataCenter; True when it failed.
[[nodiscard]] bool DCenterOpenRecordsetByString(qv::Recordset& Rs, const QString& QueryString);
// Closes Rs when it is open and leaves it empty.
void CloseRecordset(qv::Recordset& Rs);
// Deletes the file, ignoring every failure; always False.
bool DeleteLocalFile(const QString& LocalPath);
// The local path of an opened picture: folder, "qvrPic." and the stored type cleaned of folder parts
// and separators, as stored names are cleaned before they reach the file system.
[[nodiscard]] QString pictureFilePath(const QString& Folder, const QString& StoredType);

} // namespace qv::other::MdlProcess
