/*
 * Lets the user edit mail the program has prepared and send it over SMTP, with one window shared
 * by successive messages. openMessage reads the settings and picks a transport;
 * ComposeMailTransport takes the window from the pointer in s_open or creates one, and add merges
 * the message into its fields. Pressing Send rebuilds a message from those fields and gives it to
 * SmtpMailTransport, and success closes the window. The rows of the attachment list and the
 * entries of m_files run in parallel, so both must change together.
 */
#include "mailcomposewindow.h"

#include "mailtexts.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qv::mail {
namespace {

// The QPointer turns null by itself when the window is destroyed, so callers test it and need no
// notice of the close. It does not own the window.
QPointer<MailComposeWindow>& s_open()
{
    static QPointer<MailComposeWindow> window;
    return window;
}

} // namespace

// The window keeps its own settings and prompt because the transport that creates it may be a
// temporary, as in openMessage. Settings changed later do not reach a window that is already open.
MailComposeWindow::MailComposeWindow(MailSettings settings, PasswordPrompt prompt, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(std::move(settings)), m_prompt(std::move(prompt)),
      m_to(new QLineEdit(this)), m_subject(new QLineEdit(this)), m_body(new QPlainTextEdit(this)),
      m_attachments(new QListWidget(this)), m_send(new QPushButton(mailText(MailText::ComposeSend), this)),
      m_cancel(new QPushButton(mailText(MailText::ComposeCancel), this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("MailComposeWindow"));
    setWindowTitle(mailText(MailText::ComposeTitle));
    // Closing must destroy the window: only destruction clears the pointer in s_open, and a merely
    // hidden window would go on collecting later messages.
    setAttribute(Qt::WA_DeleteOnClose);
    m_to->setObjectName(QStringLiteral("To"));
    m_subject->setObjectName(QStringLiteral("Subject"));
    m_body->setObjectName(QStringLiteral("Body"));
    m_attachments->setObjectName(QStringLiteral("Attachments"));
    m_attachments->setMaximumHeight(90);
    m_send->setObjectName(QStringLiteral("Send"));
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: #b00020"));
    auto* remove = new QPushButton(mailText(MailText::ComposeRemove), this);
    remove->setObjectName(QStringLiteral("Remove"));

    auto* form = new QFormLayout;
    form->addRow(mailText(MailText::ComposeTo), m_to);
    form->addRow(mailText(MailText::ComposeSubject), m_subject);
    auto* files = new QHBoxLayout;
    files->addWidget(m_attachments, 1);
    files->addWidget(remove, 0, Qt::AlignTop);
    form->addRow(mailText(MailText::ComposeAttachments), files);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(m_send, &QPushButton::clicked, this, &MailComposeWindow::send);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_attachments->currentRow();
        // currentRow is -1 when the list has no current row, for example when it is empty.
        if (row < 0 || row >= m_files.size())
            return;
        m_files.removeAt(row);
        // takeItem passes ownership of the item to the caller, hence the delete. The same row has
        // just left m_files, which keeps both lists aligned.
        delete m_attachments->takeItem(row);
    });
}

bool MailComposeWindow::add(const MailMessage& message, QString* error)
{
    // The field's present text is kept whole as the first piece, whatever the user typed: text "A"
    // and new recipients B and C give "A; B; C".
    QStringList to = m_to->text().isEmpty() ? QStringList() : QStringList{m_to->text()};
    for (const MailRecipient& recipient : message.to) {
        const std::optional<MailAddress> parsed = parseAddress(recipient.address);
        if (!parsed)
            continue; // the transport refused the message before it came here
        // The name is stored under the parsed form of the address, the same text the field
        // receives, so message() can find it again.
        m_named.append({recipient.name, parsed->text()});
        to.append(parsed->text());
    }
    m_to->setText(to.join(QStringLiteral("; ")));
    if (m_subject->text().isEmpty())
        m_subject->setText(message.subject);
    if (!message.body.isEmpty()) {
        // The empty paragraph sets the new text apart from what is there: "A" followed by "B"
        // becomes "A", a blank line, "B".
        if (!m_body->toPlainText().isEmpty())
            m_body->appendPlainText(QString());
        m_body->appendPlainText(message.body);
    }
    bool complete = true;
    QList<MailAttachment> added = message.attachments;
    for (const QString& path : message.files) {
        QFile file(path);
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        // A failed open leaves the file closed, while a failed read shows only in error(), so both
        // are tested. The first failure's text is the one reported; later files are still tried.
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            if (error && complete)
                *error = mailText(MailText::AttachmentUnreadable).arg(QFileInfo(path).fileName(), file.errorString());
            complete = false;
            continue;
        }
        added.append({QFileInfo(path).fileName(), data});
    }
    // Attachments already in memory come first, then the files just read, and each enters m_files
    // and the visible list at the same position.
    for (const MailAttachment& attachment : added) {
        m_files.append(attachment);
        m_attachments->addItem(attachment.name);
    }
    return complete;
}

MailMessage MailComposeWindow::message() const
{
    MailMessage message;
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    // Both separators are accepted because users type either. SkipEmptyParts drops "" but not " ",
    // so "A; ,B" still yields a blank piece that the check after trimming removes.
    for (const QString& piece : m_to->text().split(separators, Qt::SkipEmptyParts)) {
        const QString address = piece.trimmed();
        if (address.isEmpty())
            continue;
        QString name;
        // The first stored name for an address wins, in any letter case. An address the user typed
        // or altered matches nothing and goes out without a name.
        for (const MailRecipient& named : m_named) {
            if (named.address.compare(address, Qt::CaseInsensitive) == 0) {
                name = named.name;
                break;
            }
        }
        message.to.append({name, address});
    }
    message.subject = m_subject->text();
    message.body = m_body->toPlainText();
    // The files list stays empty: add has already read every path into m_files, so sending does
    // not depend on the files still existing.
    message.attachments = m_files;
    return message;
}

void MailComposeWindow::send()
{
    m_status->setText(mailText(MailText::Sending));
    // The transport works synchronously and may open the password dialog, whose event loop would
    // otherwise let Send be pressed again.
    m_send->setEnabled(false);
    SmtpMailTransport transport(m_settings, m_prompt);
    const MailResult result = transport.send(message());
    m_send->setEnabled(true);
    if (!result.sent) {
        // The window stays as it is, so nothing the user wrote is lost.
        m_status->setText(result.error);
        return;
    }
    m_status->clear();
    emit messageSent();
    close();
}

int ComposeMailTransport::isMailItemOpen() const
{
    return s_open() ? 0 : -1;
}

MailComposeWindow* ComposeMailTransport::openWindow()
{
    return s_open().data();
}

MailResult ComposeMailTransport::send(const MailMessage& message)
{
    MailResult result;
    // checkedRecipients refuses an empty list, but here the user can still fill in To, so only a
    // list with entries is checked, before any window is created.
    if (!message.to.isEmpty() && !checkedRecipients(message.to, &result.error))
        return result;
    MailComposeWindow* window = s_open();
    if (!window) {
        window = new MailComposeWindow(m_settings, m_prompt);
        s_open() = window;
    }
    if (!window->add(message, &result.error)) {
        // The window is shown even on failure, since the readable parts are already in it; the
        // caller gets the file error with sent still false.
        window->show();
        return result;
    }
    window->show();
    window->raise();
    window->activateWindow();
    result.sent = true;
    return result;
}

std::optional<QString> askPassword(const QString& server, const QString& user)
{
    // The flag tells a cancelled dialog from an accepted empty password, as the returned text is
    // empty in both cases.
    bool ok = false;
    const QString password =
        QInputDialog::getText(nullptr, mailText(MailText::PasswordTitle), mailText(MailText::PasswordLabel).arg(user, server),
                              QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return password;
}

MailResult openMessage(const MailMessage& message)
{
    const MailSettings settings = readMailSettings();
    if (settings.transport == TransportKind::Smtp)
        return ComposeMailTransport(settings, askPassword).send(message);
    return DesktopMailTransport().send(message);
}

} // namespace qv::mail
