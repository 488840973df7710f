/*
 * Checks recipients for the transports and hands a message to the desktop's mail program.
 * DesktopMailTransport::send validates first, then builds the argument list, runs the program and
 * waits for its end, so the caller is blocked meanwhile.
 */
#include "mailtransport.h"

#include "mailtexts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace qv::mail {

// The result has the same length and order as the input, which mimeMessage relies on to pair each
// address with its name by index.
std::optional<QList<MailAddress>> checkedRecipients(const QList<MailRecipient>& to, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<QList<MailAddress>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (to.isEmpty())
        return fail(mailText(MailText::NoAddress));
    QList<MailAddress> addresses;
    for (const MailRecipient& recipient : to) {
        const std::optional<MailAddress> parsed = parseAddress(recipient.address);
        if (!parsed)
            return fail(addressRefusal(recipient.address));
        addresses.append(*parsed);
    }
    return addresses;
}

MailResult DesktopMailTransport::send(const MailMessage& message)
{
    MailResult result;
    // The desktop's program lets the user add recipients: a message without any opens blank.
    const std::optional<QList<MailAddress>> addresses =
        message.to.isEmpty() ? std::optional<QList<MailAddress>>(QList<MailAddress>())
                             : checkedRecipients(message.to, &result.error);
    if (!addresses)
        return result;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        result.error = mailText(MailText::NoMailProgram).arg(QStringLiteral("xdg-email"));
        return result;
    }
    // Every part is its own argument, and every value follows its option, so no text of the
    // message can become an option or a further address.
    QStringList arguments;
    // The option describes the encoding of subject and body, so it is left out when both are
    // empty.
    if (!message.subject.isEmpty() || !message.body.isEmpty())
        arguments << QStringLiteral("--utf8");
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString& file : message.files)
        arguments << QStringLiteral("--attach") << file;
    for (const MailAddress& address : *addresses)
        arguments << mailtoUrl(address).toString(QUrl::FullyEncoded);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // With the null device as input the program cannot wait for something typed, and forwarded
    // channels send its output to this process's own streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        result.error = mailText(MailText::NoMailProgram).arg(process.errorString());
        return result;
    }
    if (!process.waitForFinished(m_timeLimitMs)) {
        // The second wait, at most two seconds, lets the killed process end before the QProcess
        // object is destroyed.
        process.kill();
        process.waitForFinished(2000);
        // Milliseconds are rounded up to whole seconds: 30000 gives 30 and 1500 gives 2, so a
        // short limit never reads as 0.
        result.error = mailText(MailText::MailProgramTimeout).arg((m_timeLimitMs + 999) / 1000);
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // After a crash the exit code has no meaning, so -1 is shown in its place.
        result.error = mailText(MailText::MailProgramExit)
                           .arg(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1);
        return result;
    }
    result.sent = true;
    return result;
}

} // namespace qv::mail
