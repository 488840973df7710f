// One message as the user is to send it: named recipients, a subject, a plain body and files. The
// recipients' addresses are texts from records; a transport accepts them only through the address
// rule, and the names travel only in SMTP headers, encoded.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::mail {

struct MailRecipient {
    QString name;    // shown beside the address; may be empty
    QString address; // as stored, checked at send time
};

// A file already read into the message (its own file may be gone).
struct MailAttachment {
    QString name;
    QByteArray data;
};

struct MailMessage {
    QList<MailRecipient> to;
    QString subject;
    QString body;
    QStringList files;                // paths of attachments read at send time
    QList<MailAttachment> attachments; // attachments held in memory (SMTP only)
};

// The outcome of one hand-over or send: sent is true only when the message is out of the caller's
// hands (the desktop's program took it, the compose window shows it, or the server accepted it);
// error says why not.
struct MailResult {
    bool sent = false;
    QString error;
};

} // namespace qv::mail
