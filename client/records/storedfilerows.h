// StoredFileRows: what the lists whose rows each keep one stored file (a TBLFILE row named by the
// row's file key) share, as the list's listener: a new row takes a file (picked in the open dialog,
// dropped on the list, or a working copy an operation of the list's own made) and is filled from
// it; the save stores the file row with the row (a new file row and its upload, the server's copy
// of the source's file for a copy that was never opened, the upload of a changed row's working
// copy); nothing is saved, undone or deleted while the row's working copy is open in its program.
//
// The link of a row opens a working copy of it: the row's own copy again, a download under a fresh
// name, or for a new row a copy of the picked file (the picked file itself never goes out). A row
// pending a deletion is saved first and the row then current is opened; a row that may be changed
// becomes changed, so that the list's next save stores what its program saves into the copy; a row
// that may not be changed only shows a fresh copy.
//
// What is the list's own is given as its rules: which working copy is the current row's and which
// ones it may delete, how a copy is let go, how a copy is opened and recorded for the row (in the
// desktop's program, or in the merge-field editor with an edit session of the list's own), which
// files it takes, what a new row is stamped with besides its creator, and its own row's save.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "recordcontroller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qv::files {
class MdlFile;
}

namespace qv::records {

class StoredFileRows : public datasource::ClsRecordsetListener {
public:
    using SaveTransaction = RecordController::SaveTransaction;
    // The list's columns: the row's key, the file's name, type, key and size.
    struct Fields {
        QString key{};
        QString name{};
        QString type{};
        QString file{};
        QString size{};
    };
    // The list's texts: the title its errors are reported under, the refused file name, the
    // deletion's question and its title.
    struct Texts {
        QString error{};
        QString badName{};
        QString deleteQuestion{};
        QString deleteTitle{};
    };
    struct Rules {
        // Whether the working copy is the current row's.
        std::function<bool()> holdsRowCopy{};
        // Whether the working copy is one this list may delete (another list's stays its list's).
        std::function<bool()> mayDropCopy{};
        // Lets the working copy go.
        std::function<void()> dropCopy{};
        // Opens path for the current row; fresh, when not empty, is the copy made for this opening,
        // which the list records as the row's working copy. 0, or -1 (reported).
        std::function<qint16(const QString& path, const QString& fresh)> open{};
        // The open dialog's filter ("*.docx|*.docx"); empty: any file.
        QString pickFilter{};
        // Whether a picked or dropped file may become a new row (reported when not); empty: any.
        std::function<bool(const QString& path)> takesFile{};
        // Whether a drop may add a row now, besides the list's own state; empty: always.
        std::function<bool()> takesDrop{};
        // Whether a new row is filled from its file; false: it brings its own values. Empty: always.
        std::function<bool()> fillsNewRow{};
        // What a new row filled from its file takes besides its creator's login name.
        std::function<void()> stampNew{};
        // Whether a change of the current row is refused before its name is checked; empty: never.
        std::function<bool()> refusesChange{};
        // Whether the deletion is asked first; empty: always.
        std::function<bool()> asksDelete{};
        // The save of the current row (UserUpdateRecord): 0 saved, 1 failed, 2 refused.
        std::function<qint32()> save{};
    };

    // withoutDialog: the list's flag, set while an operation of its own makes a row with its own
    // file (no dialog is shown then).
    StoredFileRows(datasource::ClsRecordset& list, Fields fields, Texts texts, bool& withoutDialog, Rules rules);

    // The file store the files go through (default: the client's).
    void setFileStore(files::MdlFile* store) { m_store = store; }
    [[nodiscard]] files::MdlFile& store() const;
    // The window the open dialog and the transfers' progress show over (not owned).
    void setMainForm(QWidget* form) { m_mainForm = form; }
    [[nodiscard]] QWidget* mainForm() const { return m_mainForm; }

    // Whether the current row may be changed now (the list's right, its lock, the row's flag).
    [[nodiscard]] bool allowsChanges() const;
    // Makes the current, unchanged row changed (E_Modify) when it may be changed.
    void markChanged();
    // Whether the current row's working copy is open in its program (reported).
    [[nodiscard]] bool rowCopyInUse();
    // Opens the current row's file (see above). 0 opened or nothing to open (no rows, query mode,
    // no row left after the deletion saved first), -1 failed (reported; a copy made for it is gone).
    [[nodiscard]] qint16 openCurrent();

    // A file dropped on the list: the pending change saved first, then a new row from the file,
    // saved at once (undone when the save fails). 0 done or nothing to do (no such file, the list in
    // query mode, a drop or a file the list does not take), -1 failed. MdlFile::DroppedFile is empty
    // afterwards, whichever way it ends.
    [[nodiscard]] qint16 addFile(const QString& path);
    // The save of the current row in a transaction opened under source: the file row's steps by the
    // edit status, then row (the list's own row, which commits). 0 saved, else the answer of the
    // failure (rolled back). Only the row's own working copy is uploaded; once saved, a new row's
    // picked file is used up and the row's working copy let go; the dropped file is empty afterwards.
    [[nodiscard]] qint32 save(const QString& source, const std::function<qint32(SaveTransaction& save)>& row);

    void NewRecordBefore(bool& cancel) override;
    void NewRecordAfter() override;
    void CopyRecordAfter() override;
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override;
    void DeleteRecordBefore(bool& cancel) override;
    void UpdateRecordBefore(bool& cancel) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override;
    void UpdateRecordAfter() override;
    void UndoRecordBefore(bool& cancel) override;
    void UndoRecordAfter() override;

private:
    // The file a new row takes: the dropped one, a working copy made for it, or the picked one.
    [[nodiscard]] QString newRowFile(bool rowCopy) const;
    // The file steps of the save; Saved, or the failure's answer.
    [[nodiscard]] qint32 saveFile(SaveTransaction& save, bool rowCopy);
    void stampCreator();
    [[nodiscard]] QString text(const QString& field) const;
    void reportError(qint32 number, const QString& message) const;

    datasource::ClsRecordset& m_list;
    Fields m_fields;
    Texts m_texts;
    bool& m_withoutDialog;
    Rules m_rules;
    // Whether the undo running now is the one of the working copy's row.
    bool m_undoingCopyRow = false;
    files::MdlFile* m_store = nullptr;
    QPointer<QWidget> m_mainForm;
};

} // namespace qv::records
