// The send procedures of the record kinds: one procedure over a table of kinds, entered by the
// module names the template dialog dispatches to. Each builds one message in the order the steps
// come (recipients, template, placeholders, attachments) and hands it to the transport only when
// every step went well, so a failed send never shows a message and the next send starts afresh.
#pragma once

#include "emailfaxtexts.h"
#include "mailmessage.h"
#include "mailsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::emailfax {

class MdlEmailFaxGlobal;

struct SendPorts {
    // Writes the stored file of the F_FILEID key to the path: 0, or -1 with nothing left there.
    std::function<qint16(const QString& fileId, const QString& path)> exportAttachment;
    // Hands the message to the transport the settings choose (adding to its open message).
    std::function<mail::MailResult(const mail::MailMessage&)> open;
    // Reports a failure once: source and description.
    std::function<void(const QString& source, const QString& description)> report;
    // Replaces the placeholders of the merge object in Text by the source's current row; reports
    // its own failures, which do not end the send. None: placeholders stay as written.
    std::function<void(QString& Text, datasource::ClsRecordset& source, const QString& object)> merge;
    // The office fax number of the contact with the F_CNTCTID key; empty when it has none.
    std::function<QString(const QString& contactId)> contactFax;
};

// One send: the context the commands filled, the user's mail settings and the ports.
struct SendRun {
    MdlEmailFaxGlobal& context;
    mail::MailSettings settings;
    SendPorts ports;
};

// The template's subject and body: line 1 the subject, each further line the body followed by
// CR LF. UTF-8 (a leading byte-order mark dropped); CR LF, LF and CR all end a line.
struct TemplateText {
    QString subject;
    QString body;
};
[[nodiscard]] TemplateText ParseTemplate(const QByteArray& content);

// The fax recipient's text "Name[FAX: number]": the surname followed by one blank when there is
// one, then the given name ("Lee Ann[FAX: 800]", "Lee [FAX: 800]", "Ann[FAX: 800]", "[FAX: 800]");
// an account's short name comes as the surname.
[[nodiscard]] QString FaxAddressText(const QString& surname, const QString& givenName, const QString& number);

// The dispatch of the template dialog by SendKind and SendAsEmail: false (nothing done) for a kind
// outside the table; otherwise whether the transport took the message.
bool SendByKind(const SendRun& run, const QString& TemplateName);

// The entry points. TemplateName is "<None>", empty, or a file name inside TemplateFolder.
// Each answers whether the transport took the message and reports its own failure.
namespace mdlEmailFax_Contact {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_Contact
namespace mdlEmailFax_Oppotunity {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_Oppotunity
namespace mdlEmailFax_Activity {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_Activity
namespace MdlEmailFax_Account {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace MdlEmailFax_Account
namespace mdlEmailFax_None {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_None
namespace mdlEmailFax_CorrespondenceRecipient {
bool SendEmail(const SendRun& run, const QString& TemplateName);
bool SendFax(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_CorrespondenceRecipient
namespace mdlEmailFax_HostContact {
bool SendEmail(const SendRun& run, const QString& TemplateName);
} // namespace mdlEmailFax_HostContact

// The attachment copies handed to the desktop's mail program, deleted at shut-down.
[[nodiscard]] QStringList& DesktopCopies();
void DeleteDesktopCopies();

} // namespace qv::emailfax
