// The SMTP transport and the MIME form of a message.
#include "mailtexts.h"
#include "mailtransport.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <mutex>

namespace qv::mail {
namespace {

// Passwords of this session, by server and user; never written anywhere.
QMutex s_passwordMutex;
// Callers must hold s_passwordMutex for as long as they use the returned table or an iterator into
// it.
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> stored;
    return stored;
}

// True for printable ASCII without "=?". That pair opens an encoded word, so text containing it
// must itself be encoded or a reader might decode it.
bool plainAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return !text.contains(QStringLiteral("=?"));
}

// RFC 2047 encoded words of at most 45 bytes of UTF-8 each (a character is never split), joined by
// folding so no header line grows too long. Line breaks in the text end up inside the encoding and
// cannot start a header of their own.
QByteArray encodedWords(const QString& text)
{
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Readers drop the white space between neighbouring encoded words, so the fold adds no
        // blank to the decoded text.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is converted as one piece of two units; converting its halves
        // separately would lose the character. The index then skips the second half.
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = text.mid(i, length).toUtf8();
        i += length - 1;
        // 45 bytes become 60 base64 characters, and the 12 characters around them make 72, below
        // the 75 that RFC 2047 allows for one word. With 44 bytes waiting, a two-byte character
        // starts a new word.
        if (chunk.size() + piece.size() > 45)
            flush();
        chunk += piece;
    }
    flush();
    return out;
}

// Plain text longer than 70 characters is encoded as well, because encodedWords is what folds it.
QByteArray headerText(const QString& text)
{
    if (plainAscii(text) && text.size() <= 70)
        return text.toLatin1();
    return encodedWords(text);
}

// The name is encoded even when it is ASCII, so commas, quotes or angle brackets in it need no
// quoting and cannot be read as address syntax. A blank name leaves just the address.
QByteArray mailbox(const QString& name, const MailAddress& address)
{
    const QByteArray spec = '<' + address.text().toUtf8() + '>';
    const QString shown = name.simplified();
    if (shown.isEmpty())
        return spec;
    return encodedWords(shown) + ' ' + spec;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Each full line of 76 gains two bytes, one per 38, and the last two cover a partial line. 100
    // bytes encode to 136 characters on two lines: 140 bytes, within the 141 reserved.
    out.reserve(encoded.size() + encoded.size() / 38 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// The file name in RFC 2231's form, which carries any character and no quote or line break.
QByteArray dispositionName(const QString& name)
{
    // Apostrophes separate character set, language and value in this form, so one inside the name
    // has to be percent-encoded. "a b.txt" becomes "a%20b.txt".
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(name, {}, "'()*");
}

// The finished message and how much of it libcurl has taken; offset never passes the size of data.
struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// libcurl calls this repeatedly for the next block. Each call copies what fits and advances
// offset; once all is taken it returns 0, which libcurl reads as the end of the message.
size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, upload->data.size() - upload->offset);
    memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

// "smtp://host:port" or "smtps://host:port" for the stored server text, or empty when it is no
// plain host with an optional port.
QByteArray serverUrl(const QString& server, SmtpSecurity security)
{
    // These characters could bring in a path, query, fragment or user part, so such text is
    // refused before QUrl parses it.
    if (server.isEmpty() || server.contains(QRegularExpression(QStringLiteral(R"([/?#@\s\\])"))))
        return {};
    QUrl url;
    url.setScheme(security == SmtpSecurity::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setAuthority(server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    // A port in the stored text wins; otherwise the security mode decides, so "host" with StartTls
    // gets 587.
    if (url.port() == -1)
        url.setPort(security == SmtpSecurity::Tls ? 465 : security == SmtpSecurity::StartTls ? 587 : 25);
    return url.toString(QUrl::FullyEncoded).toUtf8();
}

// The media type of an attachment by its name's extension, so that the reader's program opens a
// letter as a letter; unknown kinds stay plain bytes.
QByteArray mediaType(const QString& name)
{
    static const QMimeDatabase types;
    // Matching by extension never opens a file, so it also works for attachments that exist only
    // in memory.
    const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return type.isValid() ? type.name().toLatin1() : QByteArray("application/octet-stream");
}

} // namespace

// Entry i of to must belong to entry i of message.to, as checkedRecipients delivers them. A
// successful result is never empty, which lets the caller take empty as failure.
QByteArray mimeMessage(const MailMessage& message, const MailAddress& sender, const QList<MailAddress>& to,
                       QString* error)
{
    // The underscore is not in the base64 alphabet, so no line of an encoded part can be mistaken
    // for the boundary.
    const QByteArray boundary = "=_quorvel_" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    QByteArray out;
    out += "From: <" + sender.text().toUtf8() + ">\r\n";
    QByteArray toLine;
    for (qsizetype i = 0; i < to.size(); ++i) {
        // Each further recipient starts a folded line; the leading space marks it as a
        // continuation of the To header.
        if (i)
            toLine += ",\r\n ";
        toLine += mailbox(message.to.at(i).name, to.at(i));
    }
    out += "To: " + toLine + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: <" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '.' +
           QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '@' + sender.domain.toUtf8() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(message.body.toUtf8());
    // One unreadable file discards the whole message, so nothing goes out with an attachment
    // missing.
    for (const QString& path : message.files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = mailText(MailText::AttachmentUnreadable).arg(QFileInfo(path).fileName(), file.errorString());
            return {};
        }
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = mailText(MailText::AttachmentUnreadable).arg(QFileInfo(path).fileName(), file.errorString());
            return {};
        }
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + mediaType(QFileInfo(path).fileName()) + "\r\nContent-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + dispositionName(QFileInfo(path).fileName()) + "\r\n\r\n";
        out += base64Lines(data);
    }
    for (const MailAttachment& attachment : message.attachments) {
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + mediaType(attachment.name) + "\r\nContent-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + dispositionName(attachment.name) + "\r\n\r\n";
        out += base64Lines(attachment.data);
    }
    // The two trailing dashes mark the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

SmtpMailTransport::SmtpMailTransport(MailSettings settings, PasswordPrompt prompt)
    : m_settings(std::move(settings)), m_prompt(std::move(prompt))
{
}

void SmtpMailTransport::forgetPasswords()
{
    QMutexLocker lock(&s_passwordMutex);
    passwords().clear();
}

// Everything that can fail locally is checked and the message is built before the password is
// asked for, so the user is not prompted for a send that cannot start. The call blocks until the
// server has answered or a time limit ends it.
MailResult SmtpMailTransport::send(const MailMessage& message)
{
    MailResult result;
    const std::optional<QList<MailAddress>> to = checkedRecipients(message.to, &result.error);
    if (!to)
        return result;
    const QByteArray url = serverUrl(m_settings.smtpServer, m_settings.smtpSecurity);
    if (url.isEmpty()) {
        result.error = mailText(MailText::NoSmtpServer);
        return result;
    }
    // Without a sender the login name stands in, which works only if it is itself an address.
    const QString senderText = m_settings.smtpSender.isEmpty() ? m_settings.smtpUser : m_settings.smtpSender;
    const std::optional<MailAddress> sender = parseAddress(senderText);
    if (!sender) {
        result.error = mailText(MailText::NoSender);
        return result;
    }
    const bool login = !m_settings.smtpUser.isEmpty();
    // A login without TLS would send the password unencrypted, so it is refused before the prompt.
    if (login && m_settings.smtpSecurity == SmtpSecurity::None) {
        result.error = mailText(MailText::AuthNeedsTls);
        return result;
    }
    Upload upload;
    upload.data = mimeMessage(message, *sender, *to, &result.error);
    if (upload.data.isEmpty())
        return result;

    // serverUrl has refused any server text with white space, so the line break separates the two
    // parts unambiguously.
    const QString passwordKey = m_settings.smtpServer + u'\n' + m_settings.smtpUser;
    QString password;
    if (login) {
        QMutexLocker lock(&s_passwordMutex);
        const auto stored = passwords().constFind(passwordKey);
        if (stored != passwords().constEnd()) {
            password = *stored;
        } else {
            // The prompt may wait on the user for long, and code it runs may need the same mutex,
            // so it is called unlocked. A missing prompt counts as a declined one.
            lock.unlock();
            const std::optional<QString> given = m_prompt ? m_prompt(m_settings.smtpServer, m_settings.smtpUser)
                                                          : std::nullopt;
            if (!given) {
                result.error = mailText(MailText::NoPassword);
                return result;
            }
            password = *given;
            lock.relock();
            // The password is stored before the server has seen it; a refused login below removes
            // it again.
            passwords().insert(passwordKey, password);
        }
    }

    static std::once_flag initialised;
    // Global initialisation is done once per process, ahead of the first handle, even if several
    // threads send at the same time.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = mailText(MailText::SmtpFailed).arg(QStringLiteral("libcurl"));
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* recipients = nullptr;
    // curl_slist_append copies the text, so the temporary may go; the list itself must last until
    // the transfer is over.
    for (const MailAddress& address : *to)
        recipients = curl_slist_append(recipients, ('<' + address.text().toUtf8() + '>').constData());
    const QByteArray from = '<' + sender->text().toUtf8() + '>';
    const QByteArray user = m_settings.smtpUser.toUtf8();
    const QByteArray secret = password.toUtf8();
    const QByteArray caFile = QFile::encodeName(m_settings.smtpCaFile);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    // CURLUSESSL_ALL makes the transfer fail if the server offers no TLS, where a weaker level
    // would continue unencrypted.
    if (m_settings.smtpSecurity != SmtpSecurity::None)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // A server certified by the company's own authority is checked against that authority alone.
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    // libcurl keeps just the pointer, so upload has to outlive curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        // Only a refused login drops the password; after a timeout or another failure it stays for
        // the next try.
        if (code == CURLE_LOGIN_DENIED) {
            QMutexLocker lock(&s_passwordMutex);
            passwords().remove(passwordKey);
        }
        // The buffer was zeroed, so a first byte other than 0 means libcurl wrote a detailed text;
        // otherwise the general text for the code is used.
        result.error = mailText(MailText::SmtpFailed)
                           .arg(errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                               : QString::fromUtf8(curl_easy_strerror(code)));
        return result;
    }
    result.sent = true;
    return result;
}

} // namespace qv::mail
