// ClsCorrespondenceTemplate: the correspondence templates (TBLCRSPDTMPLT), each a Word document
// (.docx) kept in its own TBLFILE row. Two shared instances, the personal one
// ("ClsCorrespondenceTemplate.Personal", the signed-in user's own) and the public one
// (".Public"), each with one list (CorrespondenceTemplates) that the template screens show.
//
// A template comes from a Word file picked in the open dialog (the list's new row), from a file
// dropped on the list (AddFile: a new row saved at once) or from a new empty document
// (NewWordRecord, opened in the merge-field editor at once). The link of a row (JumpEvents) opens its
// document in the merge-field editor: a downloaded copy, the row's working copy again, or a copy of
// the picked file. The save writes the file row, its content (through the file store, inside the
// transaction) and the template row together; a copy gets a document of its own.
//
// The working copy (the file store's one slot) belongs to one row: it is recorded with this
// controller as owner, the instance's view as list and the row's key (empty for the pending new or
// copied row), and only that row uploads, refuses for or deletes it. Its edit session marks an
// unchanged row changed when the document changes, so that the next save stores it back.
#pragma once

#include "recordcontroller.h"
#include "storedfilerows.h"

#include <QWidget>

#include <memory>

namespace qv::files {
class FileEditSession;
class MdlFile;
}

namespace qv::correspondence {

class ClsCorrespondenceTemplate : public records::RecordController {
public:
    // The owner the working copies of templates are recorded under.
    static inline const QString kOwner = QStringLiteral("ClsCorrespondenceTemplate");
    // The merge objects offered for correspondence documents.
    static inline const QString kMergeObjects = QStringLiteral("ObjectType='AutoCorr'");

    explicit ClsCorrespondenceTemplate(bool isPublic);
    ~ClsCorrespondenceTemplate() override;

    datasource::ClsRecordset& CorrespondenceTemplates;
    // True while AddFile or NewWordRecord makes a row from a file of their own: no dialog then.
    bool InsertWithoutDialog = false;

    void setFileStore(files::MdlFile* store) { m_files.setFileStore(store); }
    void setMainForm(QWidget* form) { m_files.setMainForm(form); }
    // The view of the instance's field definitions.
    [[nodiscard]] QString viewName() const;

    // Reads the definitions, applies the starting query, fetches (1304 public, 1303 personal) and
    // lands on IDValue. 0, or -1 (nothing shown).
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset();
    void closeRecordsets() override { MyCloseRecordset(); }

    // The description's button: the multi-line text pop-up beside the cell.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    // Opens the current row's document in the merge-field editor. 0 opened or nothing to open, -1
    // failed (reported; a copy made for it removed).
    [[nodiscard]] qint16 JumpEvents();
    // A new row holding a new empty Word document, opened in the merge-field editor; the list's next
    // save stores it. 0, or -1 when the editor could not open (the row stays for a save or undo).
    qint16 NewWordRecord();
    // A file dropped on the list: the pending change saved, then a new template from the Word file,
    // saved at once (undone on failure). 0 added or skipped (no such file, query mode, not a Word
    // document: text 2616), -1 failed (the caller reports what is pending). DroppedFile is empty
    // afterwards, whichever way it ends.
    [[nodiscard]] qint16 AddFile(const QString& FileName);
    // When the list allows no changes: the working copy goes. 0, or -1 after a reported failure.
    [[nodiscard]] qint16 DeleteOpenFile();
    // The save of the current row by its edit status: 0 saved, 1 failed (the edit stays), 2 refused
    // by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveCorrespondenceTemplatesToDB();

protected:
    void fetchRows(const QString& condition, const QString& orderBy) override;

private:
    [[nodiscard]] files::MdlFile& store() const;
    // The row marker of the working copy for the current row: its key, or empty for a new or
    // copied row that has no key of its own yet.
    [[nodiscard]] QString rowMarker();
    [[nodiscard]] bool holdsRowCopy();
    // Whether the working copy is this list's (the ones it may delete).
    [[nodiscard]] bool mayDropCopy() const;
    void dropCopy();
    // Records path as the current row's working copy and watches it.
    void takeCopy(const QString& path);
    // Opens path in the merge-field editor: 0, or -1 (reported).
    [[nodiscard]] qint16 openInEditor(const QString& path);

    datasource::ClsRecordset m_list;
    // The list's listener: its file rows' rules, with this list's own as hooks.
    records::StoredFileRows m_files;
    std::unique_ptr<files::FileEditSession> m_session;
    std::shared_ptr<ClsCorrespondenceTemplate*> m_self;
};

} // namespace qv::correspondence
