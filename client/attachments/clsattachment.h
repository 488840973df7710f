// ClsAttachment: the stored files attached to one record (TBLATTACHMENT, each pointing at its own
// TBLFILE row), one instance for the public attachments and one for the signed-in user's personal
// ones ("ClsAttachment.Public", "ClsAttachment.Personal"), both kept for the whole run. Host kinds 1
// opportunity, 2 account, 3 contact, 4 activity (frames 104, 204, 304, 405). Besides what the lists
// share (HostedRows, StoredFileRows) the list is read-only while the host's current row cannot be edited; a new row
// takes its file from the open dialog (or from the file an operation of its own hands over), is
// filled from it and saved with it: the file row, its content (through the file store) and the
// attachment row in one transaction. A copy gets a stored file of its own, a change with the row's
// working copy uploads that copy, a deletion takes the file row with the attachment (DeleteEx).
//
// The working copy (MdlFile's one slot) counts for a row only when it was made for that row of this
// list (owner kOwner, list viewName(), row its key), or for a new row when it is a new document
// nobody took yet: another list's copy is never uploaded, refused for or deleted here.
//
// Files come in by a drop (AddFile: a new row saved at once), by a move from the other list of the
// same record (DragIn: only the attachment row's visibility changes), as a new blank Word, Excel or
// PowerPoint document, and go out to the desktop's program by the jump (JumpEvents: a downloaded copy
// under a fresh name, the working copy again, or a copy of the picked file, never the picked file
// itself). A copy opened for a row has an edit session (MdlFile::FileOpener): when its content
// changes, a row that may be changed and is not pending yet becomes changed, so that the list's
// next save stores the copy back; a list that allows no changes only shows the copy.
#pragma once

#include "hostedrows.h"
#include "storedfilerows.h"

namespace qv::files {
class MdlFile;
}

namespace qv::attachments {

class ClsAttachment : public HostedRows {
public:
    // The owner the working copies of attachments are recorded under (with the view and the row's key).
    static inline const QString kOwner = QStringLiteral("ClsAttachment");

    explicit ClsAttachment(bool isPublic = true);
    ~ClsAttachment() override;

    datasource::ClsRecordset& AttachmentRecordset;
    // True while an operation of the controller inserts a row with its own file: no dialog is shown.
    bool InsertWithoutDialog = false;

    // The file store the attachments go through (default: the client's).
    void setFileStore(files::MdlFile* store) { m_files.setFileStore(store); }
    // The window the open dialog and the transfers' progress show over (not owned).
    void setMainForm(QWidget* form) { m_files.setMainForm(form); }

    // The save of the current row by its edit status: 0 saved, 1 failed (the edit stays), 2 refused
    // by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveAttachmentToDB();

    // A file dropped on the list: the pending change saved first, then a new row from the file,
    // saved at once (undone when the save fails). 0 done or nothing to do (no such file, the list
    // or its host in query mode or without a record), -1 failed. MdlFile::DroppedFile is empty
    // afterwards, whichever way it ends.
    [[nodiscard]] qint16 AddFile(const QString& path);
    // The files of one drop in their order, each saved before the next; stops at the first that
    // fails. 0, or -1 after a failure.
    [[nodiscard]] qint16 AddFiles(const QStringList& paths);
    // Moves the rows dragged from source (the other instance's list of the same record) into this
    // list: the selected rows (into the personal list they become the signed-in user's), else the
    // current one (its creator kept). All rows move in one server transaction or none does; the rows
    // leave source without a question and without a deletion, and both lists are read again. 0, or
    // -1 after the server's refusal (reported; nothing moved).
    [[nodiscard]] qint16 DragIn(datasource::ClsRecordset& source);
    // A new row holding a new blank document, opened in the desktop's program; the list's next save
    // stores it. Nothing happens while the list or the host is in query mode, the host has no rows
    // or the pending change cannot be saved. Always 0.
    qint16 NewWordRecord();
    qint16 NewExcelRecord();
    qint16 NewPowerPointRecord();
    // Opens the current row's file in the desktop's program (see above). 0 opened or nothing to open,
    // -1 failed (reported; a working copy made for it is removed).
    [[nodiscard]] qint16 JumpEvents();
    // The field button: F_ATTDESCRIPT opens the multi-line text pop-up beside the cell.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

protected:
    void opening() override;

private:
    [[nodiscard]] files::MdlFile& store() const;
    // Whether the working copy is the current row's (see above).
    [[nodiscard]] bool holdsRowCopy();
    // Whether the working copy is this list's or nobody's (the ones this list may delete).
    [[nodiscard]] bool mayDropCopy() const;
    void dropCopy();
    // The working copy path opened for the current row: recorded as the row's once it opened.
    [[nodiscard]] qint16 openRowCopy(const QString& path, const QString& fresh);
    // New row of a blank document made by make.
    void newDocumentRecord(qint16 (files::MdlFile::*make)());
    // The working copy path opened for the row keyed key; 0, or -1 after a report.
    [[nodiscard]] qint16 openCopy(const QString& path, const QString& key);
    // After the server moved it: source's row copied into the list and taken out of source.
    void placeMoved(datasource::ClsRecordset& source, qint32 row);

    // The list's listener: its file rows' rules, with this list's own as hooks.
    records::StoredFileRows m_files;
    // Set while DragIn makes the local rows: a new row takes no file then.
    bool m_moving = false;
    // The edit sessions' way back to this controller; gone with it.
    std::shared_ptr<ClsAttachment*> m_self;
};

} // namespace qv::attachments
