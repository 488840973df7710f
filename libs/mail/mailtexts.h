// The mail library's texts, read from its English and Chinese tables in the language in use.
#pragma once

#include <QString>

namespace qv::mail {

enum class MailText : int {
    AddressRefused = 101,
    NoAddress = 102,
    NoMailProgram = 103,
    MailProgramExit = 104,
    MailProgramTimeout = 105,
    NoFaxAddress = 106,
    NoFaxNumber = 107,
    SmtpFailed = 108,
    NoSmtpServer = 109,
    NoSender = 110,
    AuthNeedsTls = 111,
    NoPassword = 112,
    AttachmentUnreadable = 113,
    ComposeTitle = 120,
    ComposeTo = 121,
    ComposeSubject = 122,
    ComposeAttachments = 123,
    ComposeSend = 124,
    ComposeCancel = 125,
    ComposeRemove = 126,
    PasswordLabel = 127,
    PasswordTitle = 128,
    Sending = 129,
};

[[nodiscard]] QString mailText(MailText entry);

// The refusal of a stored address text: empty, or not one address (shown cut to 64 printable
// characters, so a hostile text cannot flood or garble the message box).
[[nodiscard]] QString addressRefusal(const QString& text);

} // namespace qv::mail
