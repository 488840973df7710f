// The message a Send Email or Send Fax makes of the send context without a template: addressed to
// the selected rows of the recipient source (the current row when none is selected) and, for
// e-mail, carrying the selected rows of the attachment source. Faxes are addressed as
// "Name[FAX: number]" mapped through the mail-to-fax pattern of the settings.
#pragma once

#include "mailmessage.h"
#include "mailsettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv::emailfax {

class MdlEmailFaxGlobal;

struct SendPorts {
    // Writes the stored file of the F_FILEID key to the path: 0, or -1 with nothing left there.
    std::function<qint16(const QString& fileId, const QString& path)> exportAttachment;
    // Hands the message to the transport the settings choose.
    std::function<mail::MailResult(const mail::MailMessage&)> open;
    // Reports a failure once: source and description.
    std::function<void(const QString& source, const QString& description)> report;
};

// The fields a record kind is addressed by: e-mail, fax number and the name parts (joined by one
// blank, empty parts left out).
struct AddressFields {
    const char* email;
    const char* fax;
    const char* name1;
    const char* name2;
};
[[nodiscard]] std::optional<AddressFields> AddressFieldsOf(qint32 sendKind);

// Composes and hands over the message of the send context: true when the transport took it.
// With SMTP every attachment copy is read into the message and deleted as it is added; a copy
// handed to the desktop's program stays for it until DeleteDesktopCopies.
bool SendFromFill(MdlEmailFaxGlobal& context, const mail::MailSettings& settings, const SendPorts& ports);

// The attachment copies handed to the desktop's mail program, deleted at shut-down.
[[nodiscard]] QStringList& DesktopCopies();
void DeleteDesktopCopies();

} // namespace qv::emailfax
