// The open message of the SMTP transport: a modeless window with To, Subject, Body and Attachments
// where the user reviews what the program prepared. Nothing leaves before the user presses Send;
// a later message while the window is open is added to it, and after it closes the next one opens a
// new window.
#pragma once

#include "mailmessage.h"
#include "mailsettings.h"
#include "mailtransport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv::mail {

class MailComposeWindow : public QWidget {
    Q_OBJECT
public:
    MailComposeWindow(MailSettings settings, PasswordPrompt prompt, QWidget* parent = nullptr);

    // Adds the message's recipients, files (read now) and body; its subject fills an empty one.
    // False with error set when a file cannot be read (the rest is added).
    bool add(const MailMessage& message, QString* error);
    // What Send would send.
    [[nodiscard]] MailMessage message() const;

    QLineEdit* toEdit() const { return m_to; }
    QLineEdit* subjectEdit() const { return m_subject; }
    QPlainTextEdit* bodyEdit() const { return m_body; }
    QListWidget* attachmentList() const { return m_attachments; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* statusLabel() const { return m_status; }

signals:
    void messageSent();

private:
    void send();

    MailSettings m_settings;
    PasswordPrompt m_prompt;
    QList<MailRecipient> m_named; // names of the recipients the program added, by address
    QList<MailAttachment> m_files;
    QLineEdit* m_to;
    QLineEdit* m_subject;
    QPlainTextEdit* m_body;
    QListWidget* m_attachments;
    QPushButton* m_send;
    QPushButton* m_cancel;
    QLabel* m_status;
};

// The SMTP transport as users meet it: each message goes into the open compose window, or a new
// one when none is open.
class ComposeMailTransport : public MailTransport {
public:
    ComposeMailTransport(MailSettings settings, PasswordPrompt prompt) : m_settings(std::move(settings)), m_prompt(std::move(prompt)) {}
    [[nodiscard]] int isMailItemOpen() const override;
    [[nodiscard]] MailResult send(const MailMessage& message) override;
    // The window now open, or none.
    [[nodiscard]] static MailComposeWindow* openWindow();

private:
    MailSettings m_settings;
    PasswordPrompt m_prompt;
};

// The password dialog of the session's first SMTP login.
[[nodiscard]] std::optional<QString> askPassword(const QString& server, const QString& user);

// Hands the message to the transport this user's settings choose (the desktop's program, or the
// compose window with SMTP).
[[nodiscard]] MailResult openMessage(const MailMessage& message);

} // namespace qv::mail
