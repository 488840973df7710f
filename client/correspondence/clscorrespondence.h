// ClsCorrespondence: the signed-in user's correspondence requests (TBLCRSPD), one shared instance
// ("ClsCorrespondence"). A request names a template, holds a merge document of its own (a TBLFILE
// row), and may name an opportunity, a ship time, a delivery method, a time frame and a description.
//
// The document: a new request takes a server copy of its template's document, unless it was opened
// and edited (ModifyMergeFile), in which case the edit is uploaded into a new file row; a copy takes a
// server copy of its source's document (or its own edit); a changed request uploads its edit into its
// own file row, or, when another template was picked, gets a new file row (a copy of the new
// template's document, or the edit) and loses its previous one. Nothing is ever written into a
// template's file. The working copy (the file store's one slot) is the request row's own (owner
// kOwner, list "Correspondence", the row's key, empty for a pending new or copied row).
#pragma once

#include "recordcontroller.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

namespace qv::files {
class FileEditSession;
class MdlFile;
}

namespace qv::correspondence {

class MailMergeJob;

class ClsCorrespondence : public records::RecordController {
public:
    static inline const QString kOwner = QStringLiteral("ClsCorrespondence");
    static inline const QString kView = QStringLiteral("Correspondence");

    ClsCorrespondence();
    ~ClsCorrespondence() override;

    datasource::ClsRecordset& Correspondence;

    void setFileStore(files::MdlFile* store) { m_store = store; }
    void setMainForm(QWidget* form) { m_mainForm = form; }

    // Reads the definitions "Correspondence", applies the starting query, fetches 1301 and lands on
    // IDValue. 0, or -1 (nothing shown).
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // Opens the current request's document in the merge-field editor: a download into the
    // request's working copy, or that copy again. 0 (also with no request), -1 after a report.
    [[nodiscard]] qint16 ModifyMergeFile();
    // Whether another template was picked for the current request since it was read or its
    // document was last opened.
    [[nodiscard]] bool templateChanged() const { return m_TemplateChanged; }

    // The recipient list the merge reads (the recipients controller's; not owned).
    void setRecipients(datasource::ClsRecordset* recipients) { m_recipients = recipients; }

    // Writes the merge data file of the current request into a new file of the private folder
    // (Path): the header, then by ViewContent every recipient (1), the selected ones or else the
    // current one (2), or none. 0, or -1 after a report with Path empty.
    [[nodiscard]] qint16 CreateMergeDataFile(QString& Path, qint32 ViewContent);
    // Downloads the current request's stored document into a new file of the private folder named
    // after FileBaseName (FileName). 0 also with no request (FileName untouched); -1 after a report.
    [[nodiscard]] qint16 CreateMergeFile(QString& FileName, const QString& FileBaseName,
                                         const QString& FielExtensionName);
    // Merges the current request's stored document with its recipients (ViewContent as in
    // CreateMergeDataFile) to ViewMode: 0 a document opened in the desktop's word processor, 1 the
    // printer, 2 e-mail, 3 fax. Never touches the request's working copy. -1 when there is no
    // request or no recipient or the merge failed (reported), else 0.
    [[nodiscard]] qint16 MailView(qint32 ViewMode, qint32 ViewContent);
    // The print dialog MailView shows (tests answer it); true when the user chose to print.
    using PrintDialog = std::function<bool(QPrinter&)>;
    static void setPrintDialog(PrintDialog dialog);
    // Deletes the merged letters handed to the desktop's programs (shown, or attached to messages
    // of the desktop's mail program): at shut-down, so private letters leave with the program.
    static void DeleteMergedLetters();
    // The merged letters still kept for the desktop's programs.
    [[nodiscard]] static QStringList MergedLetters();

    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveCorrespondenceToDB();

protected:
    void fetchRows(const QString& condition, const QString& orderBy) override;

private:
    class Events;
    friend class Events;
    [[nodiscard]] files::MdlFile& store() const;
    [[nodiscard]] QString rowMarker();
    [[nodiscard]] bool holdsRowCopy();
    // Whether the working copy is one of this list's (any request's).
    [[nodiscard]] bool ownsCopy() const;
    void dropCopy();
    // Makes the current, unchanged request changed, so that its next save stores its document.
    void markChanged();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);

    [[nodiscard]] qint16 CreateMainDocument(QString& FileName);
    [[nodiscard]] qint16 mergeFailed(const ErrorInfo& error);
    [[nodiscard]] qint16 printMerged(const QList<QByteArray>& documents);
    [[nodiscard]] qint16 sendMerged(qint32 ViewMode, const QList<QList<std::pair<QString, QString>>>& records,
                                    const QList<qint32>& rows, const MailMergeJob& job);

    datasource::ClsRecordset m_list;
    datasource::ClsRecordset* m_recipients = nullptr;
    std::unique_ptr<Events> m_events;
    files::MdlFile* m_store = nullptr;
    QPointer<QWidget> m_mainForm;
    bool m_TemplateChanged = false;
    std::unique_ptr<files::FileEditSession> m_session;
    std::shared_ptr<ClsCorrespondence*> m_self;
};

} // namespace qv::correspondence
