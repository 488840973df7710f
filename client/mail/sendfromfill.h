// The message a Send Email or Send Fax makes of the send context without a template (the command's
// default when no dialog is given): the send procedure of the context's kind with no template.
// Faxes are addressed as "Name[FAX: number]" mapped through the mail-to-fax pattern of the settings.
#pragma once

#include "sendprocedures.h"

namespace qv::emailfax {

// Composes and hands over the message of the send context: true when the transport took it.
// With SMTP every attachment copy is read into the message and deleted as it is added; a copy
// handed to the desktop's program stays for it until DeleteDesktopCopies.
bool SendFromFill(MdlEmailFaxGlobal& context, const mail::MailSettings& settings, const SendPorts& ports);

} // namespace qv::emailfax
