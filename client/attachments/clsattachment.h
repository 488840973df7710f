// ClsAttachment: the stored files attached to one record (TBLATTACHMENT, each pointing at its own
// TBLFILE row), one instance for the public attachments and one for the signed-in user's personal
// ones ("ClsAttachment.Public", "ClsAttachment.Personal"), both kept for the whole run. Host kinds 1
// opportunity, 2 account, 3 contact, 4 activity (frames 104, 204, 304, 405). Besides what the lists
// share (HostedRows) the list is read-only while the host's current row cannot be edited; a new row
// takes its file from the open dialog (or from the file an operation of its own hands over), is
// filled from it and saved with it: the file row, its content (through the file store) and the
// attachment row in one transaction. A copy gets a stored file of its own, a change with the row's
// working copy uploads that copy, a deletion takes the file row with the attachment (DeleteEx).
//
// The working copy (MdlFile's one slot) counts for a row only when it was made for that row of this
// list (owner kOwner, list viewName(), row its key), or for a new row when it is a new document
// nobody took yet: another list's copy is never uploaded, refused for or deleted here.
#pragma once

#include "hostedrows.h"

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
    void setFileStore(files::MdlFile* store) { m_store = store; }
    // The window the open dialog and the transfers' progress show over (not owned).
    void setMainForm(QWidget* form) { m_mainForm = form; }

    // The save of the current row by its edit status: 0 saved, 1 failed (the edit stays), 2 refused
    // by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveAttachmentToDB();

protected:
    void opening() override;

private:
    class Events;
    friend class Events;
    [[nodiscard]] files::MdlFile& store() const;
    // Whether the working copy is the current row's (see above).
    [[nodiscard]] bool holdsRowCopy();
    // Whether the working copy is this list's or nobody's (the ones this list may delete).
    [[nodiscard]] bool mayDropCopy() const;
    void dropCopy();
    // -1 when the current row's working copy is open in its program (reported), else 0.
    [[nodiscard]] bool rowCopyInUse();
    void newRecordBefore(bool& cancel);
    void newRecordAfter();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void deleteRecordBefore(bool& cancel);
    void undoRecordAfter();

    // The steps of the save; each answers 0 or the exit's answer after the rollback.
    class Save;
    std::unique_ptr<Events> m_events;
    files::MdlFile* m_store = nullptr;
    QWidget* m_mainForm = nullptr;
};

} // namespace qv::attachments
