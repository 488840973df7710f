// The ways a message leaves: handed to the desktop's mail program, or sent through an SMTP server.
// Every recipient passes the address rule first; one refusal stops the whole message, and nothing is
// started.
#pragma once

#include "mailaddress.h"
#include "mailmessage.h"
#include "mailsettings.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace qv::mail {

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // -1: nothing stays open, every send is a new message; 0: a message is open and a send adds to it.
    [[nodiscard]] virtual int isMailItemOpen() const { return -1; }
    [[nodiscard]] virtual MailResult send(const MailMessage& message) = 0;
};

// The recipients' addresses, or the refusal of the first that is none (or of an empty list).
[[nodiscard]] std::optional<QList<MailAddress>> checkedRecipients(const QList<MailRecipient>& to, QString* error);

// xdg-email, found on PATH at each send, with the message's parts as separate arguments (no shell)
// and each address its own mailto link; without recipients the program opens a blank message. The hand-over counts only when the program ends with code 0
// within the time limit; otherwise it is ended and reported.
class DesktopMailTransport : public MailTransport {
public:
    explicit DesktopMailTransport(int timeLimitMs = 30000) : m_timeLimitMs(timeLimitMs) {}
    [[nodiscard]] MailResult send(const MailMessage& message) override;

private:
    int m_timeLimitMs;
};

// Asks the user for the SMTP password of user at server; nothing when the user declines.
using PasswordPrompt = std::function<std::optional<QString>(const QString& server, const QString& user)>;

// libcurl's SMTP, sending at once: the compose window calls it on the user's Send. The password is
// asked once per session and kept in memory only; a refused login forgets it so the next send asks
// again.
class SmtpMailTransport : public MailTransport {
public:
    SmtpMailTransport(MailSettings settings, PasswordPrompt prompt);
    [[nodiscard]] MailResult send(const MailMessage& message) override;

    // Forgets every password of this session.
    static void forgetPasswords();

private:
    MailSettings m_settings;
    PasswordPrompt m_prompt;
};

// The message as RFC 5322 text with MIME parts: UTF-8 headers as encoded words, the body and each
// file base64-encoded. Empty with error set when a file cannot be read.
[[nodiscard]] QByteArray mimeMessage(const MailMessage& message, const MailAddress& sender,
                                     const QList<MailAddress>& to, QString* error);

} // namespace qv::mail
