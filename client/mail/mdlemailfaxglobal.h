// What every e-mail and fax send shares: the send context the Send Email and Send Fax commands fill,
// and the attachment names of one send. Attachment names come from the database, so they are made
// bare names before they become paths: every file lands directly in the attachment folder.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::emailfax {

// Record kinds of a send.
enum SendKinds : qint32 {
    KindOpportunity = 1,
    KindContact = 2,
    KindActivity = 3,
    KindRecipient = 4,
    KindAccount = 9,
    KindHostContact = 10,
    KindNone = 12,
};

class MdlEmailFaxGlobal {
public:
    // The one send context of the client process.
    [[nodiscard]] static MdlEmailFaxGlobal& instance();

    // ---- the send context
    bool SendAsEmail = true;
    qint32 SendKind = KindNone;
    datasource::ClsRecordset* RecipientSource = nullptr;  // none for kind 12
    datasource::ClsRecordset* AttachmentSource = nullptr; // none when the screen lists no attachments
    QString TemplateFolder;
    QString AttachmentFolder;
    QStringList UsedAttachmentNames;
    qint32 AttachmentNameCounter = 0; // grows for the whole run

    // Starts the names of a new send (a list holding one empty entry).
    void ResetAttachmentNames() { UsedAttachmentNames = QStringList{QString()}; }
    // Makes Name unique within the send: an empty one becomes "TempAttachment" and the counter, a
    // repeated one gets the counter appended (not listed); each use of the counter raises it.
    void MakeAttachmentFileName(QString& Name);
    // The path of an attachment row's copy: its name and type made bare, the name made unique, the
    // type appended after a dot when there is one.
    [[nodiscard]] QString AttachmentPath(const QString& fileName, const QString& fileType);

    // The text as a bare file name: path separators, drive colons and the characters no file name
    // holds become underscores, and a text of dots alone becomes empty.
    [[nodiscard]] static QString BareFileName(const QString& text);
};

} // namespace qv::emailfax
