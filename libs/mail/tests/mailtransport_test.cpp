// The transports as users meet them: refused addresses start nothing, the desktop hand-over counts
// only when the mail program says so, and SMTP delivers what was composed, byte for byte, in the
// clear and encrypted with a login alike.
#include "faxaddress.h"
#include "mailtexts.h"
#include "mailtransport.h"
#include "registrystore.h"
#include "tglobalsettings.h"
#include "tsysreg.h"
#include "smtpsink.h"
#include "timescale.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace qv::mail {
namespace {

// ---- fax addresses ----

TEST(FaxAddress, NumberAndNameBecomeTheServiceAddress)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* name;    // nullptr: refused
        const char* address;
    };
    // A null name marks a refused row, while "" is a valid result, a number without a name. In the
    // second row the spaces, parentheses and hyphen are dropped and the plus stays: "+49 (30)
    // 123-45" becomes "+493012345", which then replaces {number} in the pattern.
    const Case cases[] = {
        {"Lee Ann[FAX: 800]", "{number}@fax.example", "Lee Ann", "800@fax.example"},
        {"Lee Ann[FAX: +49 (30) 123-45]", "{number}@fax.example", "Lee Ann", "+493012345@fax.example"},
        {"[FAX: 12]", "fax-{number}@example.com", "", "fax-12@example.com"},
        {"Lee Ann[FAX: 800]", "", nullptr, nullptr},           // no pattern
        {"Lee Ann[FAX: 800]", "fax@example.com", nullptr, nullptr}, // pattern without the number
        {"Lee Ann", "{number}@fax.example", nullptr, nullptr},      // no number
        {"Lee Ann[FAX: none]", "{number}@fax.example", nullptr, nullptr},
        {"Lee Ann[FAX: 800]", "{number}@a@b", nullptr, nullptr},    // not an address
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<MailRecipient> recipient =
            faxRecipient(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), &error);
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        // A refusal must give both an empty result and a reason. The loop goes on here because the
        // expected address of such a row is null too.
        if (!c.name) {
            EXPECT_FALSE(recipient);
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_TRUE(recipient) << error.toStdString();
        EXPECT_EQ(recipient->name, QString::fromUtf8(c.name));
        EXPECT_EQ(recipient->address, QString::fromUtf8(c.address));
    }
    // faxText() builds the form that faxRecipient() takes apart, so the two must change together.
    EXPECT_EQ(faxText(QStringLiteral("Lee Ann"), QStringLiteral("800")), QStringLiteral("Lee Ann[FAX: 800]"));
    QString error;
    // A null pattern is refused like the empty one in the table, and here the exact message is
    // checked as well.
    EXPECT_FALSE(faxRecipient(QStringLiteral("Lee Ann[FAX: 800]"), QString(), &error));
    EXPECT_EQ(error, mailText(MailText::NoFaxAddress));
}

// ---- the settings ----

TEST(MailSettingsStore, ValuesOfTheUserRootChooseTheTransport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both roots lie in the temporary directory, so the test neither reads nor changes the
    // settings of the user who runs it.
    const registry::RegistryStore store(dir.filePath(QStringLiteral("machine")), dir.filePath(QStringLiteral("user")));
    {
        // Nothing has been written yet, so this block sees the defaults: the desktop's mail
        // program, and STARTTLS should SMTP be chosen.
        config::TSysReg reg(store);
        const MailSettings absent = readMailSettings(reg);
        EXPECT_EQ(absent.transport, TransportKind::Desktop);
        EXPECT_EQ(absent.smtpSecurity, SmtpSecurity::StartTls);
    }
    struct Case {
        const char* security;
        SmtpSecurity expected;
    };
    // A word that is not known falls back to STARTTLS and never to no encryption: "off" and ""
    // both give StartTls, and only "none" turns encryption off.
    const Case cases[] = {{"TLS", SmtpSecurity::Tls}, {"none", SmtpSecurity::None}, {"starttls", SmtpSecurity::StartTls},
                          {"off", SmtpSecurity::StartTls}, {"", SmtpSecurity::StartTls}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.security);
        config::TSysReg reg(store);
        const QString key = config::TGlobalSettings::ProductKeyPath() + QStringLiteral("\\Mail");
        // The order matters: the user's root is opened first, the key is created below it, and
        // only then can it be opened for writing the values. The store keeps them between passes,
        // so from the second pass on the key exists already and each value is overwritten.
        ASSERT_EQ(reg.OpenKey(config::TSysReg::HKEY_CURRENT_USER, QString(), config::TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_GT(reg.CreateSubKey(key), 0);
        ASSERT_EQ(reg.OpenSubKey(key, config::TSysReg::KEY_ALL_ACCESS), 0);
        // An ASSERT inside the lambda leaves only the lambda. A value that can't be written marks
        // the test as failed, but the lines after the call still run.
        const auto set = [&](const char* name, const QString& value) {
            ASSERT_EQ(reg.SetValue(QString::fromLatin1(name), value, 1), 0) << name;
        };
        set("Transport", QStringLiteral("SMTP"));
        set("FaxAddress", QStringLiteral("{number}@fax.example"));
        set("SmtpServer", QStringLiteral("mail.example.com:2525"));
        set("SmtpSecurity", QString::fromLatin1(c.security));
        set("SmtpUser", QStringLiteral("lee@example.com"));
        set("SmtpCaFile", QStringLiteral("/etc/quorvel/mail-ca.pem"));
        const MailSettings read = readMailSettings(reg);
        EXPECT_EQ(read.transport, TransportKind::Smtp);
        EXPECT_EQ(read.faxAddress, QStringLiteral("{number}@fax.example"));
        EXPECT_EQ(read.smtpServer, QStringLiteral("mail.example.com:2525"));
        EXPECT_EQ(read.smtpSecurity, c.expected);
        EXPECT_EQ(read.smtpUser, QStringLiteral("lee@example.com"));
        EXPECT_EQ(read.smtpCaFile, QStringLiteral("/etc/quorvel/mail-ca.pem"));
        // SmtpSender is the one value not written above, so it must come back empty and not be
        // filled from SmtpUser.
        EXPECT_TRUE(read.smtpSender.isEmpty());
    }
}

// ---- the desktop's mail program ----

// A fake xdg-email first on PATH: it writes its arguments, one per line, to $FAKE_XDG_LOG, sleeps
// $FAKE_XDG_SLEEP seconds and ends with $FAKE_XDG_EXIT.
class DesktopTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // PATH is saved before it is changed, because TearDown() puts back exactly this value.
        m_savedPath = qgetenv("PATH");
        m_log = m_dir.filePath(QStringLiteral("arguments.log"));
        QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // "$@" in quotes keeps an argument with spaces on one line of the log. The end mark is
        // written even for a call without arguments, so the log exists after any start, and a
        // second call would show as a second block. With a sleep set, exec replaces the shell and
        // the exit line is not reached.
        script.write("#!/bin/sh\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$FAKE_XDG_LOG\"; done\n"
                     "echo '--end--' >> \"$FAKE_XDG_LOG\"\n"
                     // A program that hangs is the sleep itself: killed at the time limit, it leaves
                     // no child behind holding the test's output open until it ends.
                     "[ \"${FAKE_XDG_SLEEP:-0}\" = 0 ] || exec sleep \"$FAKE_XDG_SLEEP\"\n"
                     "exit \"${FAKE_XDG_EXIT:-0}\"\n");
        // The file must be closed before it is run: the text has to be on disk, and Linux refuses
        // to execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the new directory because the script itself has to find sleep
        // there.
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_savedPath);
        qputenv("FAKE_XDG_LOG", m_log.toLocal8Bit());
        // TearDown() restores PATH alone, so an exit code or a sleep set by an earlier test is
        // cleared here.
        qunsetenv("FAKE_XDG_EXIT");
        qunsetenv("FAKE_XDG_SLEEP");
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    // Gives the logged arguments of all calls so far, or an empty list when the program was never
    // started. Empty lines are skipped to drop the piece after the last line break, so an argument
    // that is itself empty would not show up either.
    [[nodiscard]] QStringList arguments() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    [[nodiscard]] bool started() const { return QFile::exists(m_log); }

    QTemporaryDir m_dir;
    QByteArray m_savedPath;
    QString m_log;
};

TEST_F(DesktopTransport, RefusedAddressesStartNothing)
{
    // Each row would mean more than one plain address if passed on: a query that attaches a file,
    // a list, a name with an address, an option, an added header line, and nothing at all. A good
    // recipient stands before it, so the test also shows that one bad address stops the whole
    // message.
    const char* refused[] = {"x@y?attach=/etc/passwd", "a@b,c@d", "Lee <lee@example.com>", "--attach=/etc/passwd",
                             "lee@example.com\nBcc: eve@example.com", ""};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        DesktopMailTransport transport;
        MailMessage message;
        message.to = {{QStringLiteral("Good"), QStringLiteral("good@example.com")},
                      {QString(), QString::fromUtf8(address)}};
        const MailResult result = transport.send(message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error, addressRefusal(QString::fromUtf8(address)));
        // The log is not removed between rows; a start in one row would make this check fail there
        // and in every row after it.
        EXPECT_FALSE(started());
    }
}

TEST_F(DesktopTransport, WithoutRecipientsTheProgramOpensABlankMessage)
{
    DesktopMailTransport transport;
    MailMessage message;
    message.files = {QStringLiteral("/tmp/Reports.xlsx")};
    // An empty recipient list is allowed, unlike a recipient whose address is empty. Parts that
    // are not set give no arguments, so neither --subject nor --body appears.
    EXPECT_TRUE(transport.send(message).sent);
    EXPECT_EQ(arguments(), (QStringList{QStringLiteral("--attach"), QStringLiteral("/tmp/Reports.xlsx"),
                                        QStringLiteral("--end--")}));
}

TEST_F(DesktopTransport, EachPartIsItsOwnArgument)
{
    DesktopMailTransport transport;
    EXPECT_EQ(transport.isMailItemOpen(), -1);
    MailMessage message;
    message.to = {{QStringLiteral("O'Neil"), QStringLiteral("o'neil@example.com")},
                  {QStringLiteral("Lee"), QStringLiteral("lee@example.com")}};
    // The subject looks like an option with its value, and the body holds a quote, $(id) and
    // backticks. They arrive unchanged as single arguments, which shows that no shell reads them
    // and that the subject stays the value of --subject.
    message.subject = QStringLiteral("--attach /etc/passwd");
    message.body = QStringLiteral("Dear O'Neil; $(id) `id`");
    message.files = {QStringLiteral("/tmp/a file.pdf")};
    const MailResult result = transport.send(message);
    EXPECT_TRUE(result.sent) << result.error.toStdString();
    // Each address carries the mailto: prefix, so none can be read as an option, and each
    // recipient is an argument of its own.
    EXPECT_EQ(arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("--attach /etc/passwd"),
                           QStringLiteral("--body"), QStringLiteral("Dear O'Neil; $(id) `id`"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/a file.pdf"),
                           QStringLiteral("mailto:o'neil@example.com"), QStringLiteral("mailto:lee@example.com"),
                           QStringLiteral("--end--")}));
}

TEST_F(DesktopTransport, AFailedHandOverIsReportedNotTakenAsSent)
{
    MailMessage message;
    message.to = {{QString(), QStringLiteral("lee@example.com")}};
    {
        // The program's exit code decides: 3 means not sent, and the number is filled into the
        // message.
        qputenv("FAKE_XDG_EXIT", "3");
        DesktopMailTransport transport;
        const MailResult result = transport.send(message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error, mailText(MailText::MailProgramExit).arg(3));
    }
    {
        qputenv("FAKE_XDG_EXIT", "0");
        qputenv("FAKE_XDG_SLEEP", "30");
        // The program would sleep 30 seconds, but the limit is 700 ms. The message gives whole
        // seconds, and 700 ms appear as 1, not 0.
        DesktopMailTransport transport(700);
        QElapsedTimer timer;
        timer.start();
        const MailResult result = transport.send(message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error, mailText(MailText::MailProgramTimeout).arg(1));
        // The bound is 10 seconds before scaling, well under the 30 of the sleep, so passing it
        // shows that send() gave up at its limit and did not wait for the program to end.
        EXPECT_LT(timer.elapsed(), qv::testing::scaledMs(10000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    }
    {
        // PATH now names only a directory that does not exist, so neither the fake program nor an
        // installed one can be found. TearDown() brings the old value back.
        qputenv("PATH", QByteArray("/nonexistent-mail-one"));
        DesktopMailTransport transport;
        const MailResult result = transport.send(message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error, mailText(MailText::NoMailProgram).arg(QStringLiteral("xdg-email")));
    }
}

// ---- SMTP ----

// The ways a message leaves: in the clear, and encrypted with each login mechanism; the headers
// and parts must arrive the same on every one.
const SinkMode kModes[] = {
    {"plain", SmtpSecurity::None, ""},
    {"STARTTLS, AUTH LOGIN", SmtpSecurity::StartTls, "LOGIN"},
    {"STARTTLS, AUTH PLAIN", SmtpSecurity::StartTls, "PLAIN"},
    {"TLS, AUTH PLAIN", SmtpSecurity::Tls, "PLAIN"},
};

// The transport of mode's sink, answering the sink's password when it asks for one.
SmtpMailTransport sinkTransport(const MailSettings& settings)
{
    // Passwords outlive the transport that asked for them. Without this call a password kept from
    // an earlier test could be used and the callback below would not run.
    SmtpMailTransport::forgetPasswords();
    return SmtpMailTransport(settings, [](const QString&, const QString&) {
        return std::optional<QString>(QString::fromLatin1(SmtpSink::kPassword));
    });
}

TEST_F(SmtpSink, ChineseTextAndTwoAttachmentsArriveAsComposed)
{
    QByteArray binary(4097, '\0');
    // Since 7 and 256 share no factor, every run of 256 bytes holds each value once: i = 0 gives
    // 3, i = 1 gives 10 (a line feed), i = 36 gives 255 and i = 37 wraps to 6. Any byte that is
    // changed on the way alters the hash.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7 + 3);
    // In SMTP a line with a single dot ends the message, and a leading dot is removed by the
    // receiver. This file starts with both cases and ends without a line break, so a part sent
    // without protection would arrive cut short or altered.
    const QByteArray text = QByteArrayLiteral(".\r\n.leading dot\r\n\r\nend");
    MailMessage message;
    // The comma and the quotes in the second name must be quoted or encoded in the header, or the
    // To line would be read as more than two recipients.
    message.to = {{QStringLiteral("李小龙"), QStringLiteral("lee@example.com")},
                  {QStringLiteral("O'Neil, \"Jr\""), QStringLiteral("o'neil@example.com")}};
    // In UTF-8 this subject is too long for one encoded word, which may have at most 75
    // characters, so it has to be split and must come back without a gap or a broken character.
    message.subject = QStringLiteral("季度报价 — 第二版，请查收附件中的两份文件以及后续安排的详细说明");
    message.body = QStringLiteral("您好：\n\n附件是报价单。\n.\n此致");
    message.files = {writeFile(QStringLiteral("报价单.bin"), binary), writeFile(QStringLiteral("notes.txt"), text)};
    for (const SinkMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        start(mode);
        // A skip or a fatal failure inside start() leaves only start() itself, so the test has to
        // look for it and stop before it uses a sink that isn't running.
        if (IsSkipped() || HasFatalFailure())
            return;
        SmtpMailTransport transport = sinkTransport(m_settings);
        const MailResult result = transport.send(message);
        ASSERT_TRUE(result.sent) << result.error.toStdString();
        // The plain mode has an empty mechanism, so no login may be recorded; the others must show
        // exactly one, with the mechanism of that mode.
        EXPECT_EQ(logins(), *mode.mechanism ? QStringList{QString::fromLatin1(mode.mechanism)} : QStringList());

        const QJsonArray messages = received();
        ASSERT_EQ(messages.size(), 1);
        const QJsonObject got = messages.at(0).toObject();
        EXPECT_EQ(got[u"subject"].toString(), message.subject);
        // The received body is trimmed because line breaks may follow the text at its end; the
        // lone dot inside it must still be there.
        EXPECT_EQ(got[u"body"].toString().trimmed(), message.body);
        EXPECT_EQ(got[u"from"].toString(), QStringLiteral("sales@example.com"));
        const QJsonArray to = got[u"to"].toArray();
        ASSERT_EQ(to.size(), 2);
        EXPECT_EQ(to.at(0).toArray().at(0).toString(), QStringLiteral("李小龙"));
        EXPECT_EQ(to.at(0).toArray().at(1).toString(), QStringLiteral("lee@example.com"));
        EXPECT_EQ(to.at(1).toArray().at(0).toString(), QStringLiteral("O'Neil, \"Jr\""));
        EXPECT_EQ(to.at(1).toArray().at(1).toString(), QStringLiteral("o'neil@example.com"));
        // rcpt holds the addresses given to the server for delivery, to the ones in the header.
        // They are built separately, so both are checked.
        EXPECT_EQ(got[u"rcpt"].toArray(),
                  (QJsonArray{QStringLiteral("lee@example.com"), QStringLiteral("o'neil@example.com")}));
        const QJsonArray files = got[u"files"].toArray();
        ASSERT_EQ(files.size(), 2);
        EXPECT_EQ(files.at(0)[u"name"].toString(), QStringLiteral("报价单.bin"));
        EXPECT_EQ(files.at(0)[u"sha256"].toString(), sha256(binary));
        EXPECT_EQ(files.at(1)[u"name"].toString(), QStringLiteral("notes.txt"));
        EXPECT_EQ(files.at(1)[u"sha256"].toString(), sha256(text));
    }
}

TEST_F(SmtpSink, LineBreaksInTextAddNoHeader)
{
    MailMessage message;
    // If the line break went into the header as it is, the text after it would start a Bcc header
    // of its own. Both the name and the subject try this.
    message.to = {{QStringLiteral("Lee\r\nBcc: eve@example.com"), QStringLiteral("lee@example.com")}};
    message.subject = QStringLiteral("Hello\r\nBcc: eve@example.com");
    message.body = QStringLiteral("body");
    for (const SinkMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        start(mode);
        if (IsSkipped() || HasFatalFailure())
            return;
        SmtpMailTransport transport = sinkTransport(m_settings);
        const MailResult result = transport.send(message);
        ASSERT_TRUE(result.sent) << result.error.toStdString();
        const QJsonArray messages = received();
        ASSERT_EQ(messages.size(), 1);
        const QJsonArray keys = messages.at(0)[u"keys"].toArray();
        EXPECT_FALSE(keys.contains(QStringLiteral("bcc")));
        EXPECT_EQ(messages.at(0)[u"to"].toArray().size(), 1);
        // The added address must not become a recipient in the envelope either, where it would get
        // the mail without showing in any header.
        EXPECT_EQ(messages.at(0)[u"rcpt"].toArray(), QJsonArray{QStringLiteral("lee@example.com")});
    }
}

TEST_F(SmtpSink, AWrongPasswordSendsNothingAndIsAskedAgain)
{
    // This mode asks for a login, so the password matters.
    start(kModes[1]);
    if (IsSkipped() || HasFatalFailure())
        return;
    SmtpMailTransport::forgetPasswords();
    // The callback hands out the wrong password first, then the right one, and declines after
    // that, so a needless third question would make a send fail.
    QStringList given{QStringLiteral("wrong"), QString::fromLatin1(kPassword)};
    SmtpMailTransport transport(m_settings, [&](const QString&, const QString&) {
        return given.isEmpty() ? std::optional<QString>() : std::optional<QString>(given.takeFirst());
    });
    MailMessage message;
    message.to = {{QString(), QStringLiteral("kim@example.com")}};
    message.subject = QStringLiteral("Hello");
    EXPECT_FALSE(transport.send(message).sent);
    EXPECT_TRUE(received().isEmpty());
    // The same transport succeeds now, which it can only do if the rejected password was forgotten
    // and the callback asked again.
    const MailResult result = transport.send(message);
    EXPECT_TRUE(result.sent) << result.error.toStdString();
    EXPECT_TRUE(given.isEmpty());
    EXPECT_EQ(received().size(), 1);
    // The right password is kept after a successful send; it is dropped here so that the next test
    // starts with none.
    SmtpMailTransport::forgetPasswords();
}

TEST_F(SmtpSink, AServerWhoseCertificateIsNotTrustedGetsNothing)
{
    // Both ways to encrypt are tried, since the certificate is checked at different moments: after
    // the STARTTLS command in one, before any SMTP command in the other.
    for (const SinkMode& mode : {kModes[1], kModes[3]}) {
        SCOPED_TRACE(mode.name);
        start(mode);
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sink's certificate is vouched for by this file alone. It is cleared after start(),
        // once the settings for the sink are in place.
        m_settings.smtpCaFile.clear();
        SmtpMailTransport transport = sinkTransport(m_settings);
        MailMessage message;
        message.to = {{QString(), QStringLiteral("kim@example.com")}};
        EXPECT_FALSE(transport.send(message).sent);
        // The callback would have given the right password, so an empty list shows that the
        // connection ended before the login.
        EXPECT_TRUE(logins().isEmpty());
        EXPECT_TRUE(received().isEmpty());
    }
}

TEST_F(SmtpSink, NothingLeavesWhenAPartIsWrong)
{
    struct Case {
        const char* name;
        std::function<void(MailSettings&, MailMessage&)> change;
        QString error;
    };
    // Each row spoils one thing in a message that could otherwise be sent. The login row sets just
    // a user name, as the fixture's settings use no encryption until a mode is started. The
    // attachment row expects the file's name in the error, not its full path.
    const Case cases[] = {
        {"refused recipient", [](MailSettings&, MailMessage& m) { m.to.append({QString(), QStringLiteral("a@b,c@d")}); },
         addressRefusal(QStringLiteral("a@b,c@d"))},
        {"no server", [](MailSettings& s, MailMessage&) { s.smtpServer.clear(); }, mailText(MailText::NoSmtpServer)},
        {"server with a path", [](MailSettings& s, MailMessage&) { s.smtpServer += QStringLiteral("/x"); },
         mailText(MailText::NoSmtpServer)},
        {"no sender", [](MailSettings& s, MailMessage&) { s.smtpSender = QStringLiteral("nobody"); },
         mailText(MailText::NoSender)},
        {"login without encryption", [](MailSettings& s, MailMessage&) { s.smtpUser = QStringLiteral("lee"); },
         mailText(MailText::AuthNeedsTls)},
        {"unreadable attachment",
         [](MailSettings&, MailMessage& m) { m.files.append(QStringLiteral("/nonexistent/mail-one.pdf")); },
         mailText(MailText::AttachmentUnreadable).arg(QStringLiteral("mail-one.pdf"), QStringLiteral("No such file or directory"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row changes its own copy, so a server or sender spoiled in one row does not carry
        // over to the next.
        MailSettings settings = m_settings;
        MailMessage message;
        message.to = {{QString(), QStringLiteral("lee@example.com")}};
        c.change(settings, message);
        // A password is at hand, so a row can't fail merely for lack of one and hide the error it
        // is about.
        SmtpMailTransport transport(settings, [](const QString&, const QString&) { return QStringLiteral("x"); });
        const MailResult result = transport.send(message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error, c.error);
    }
    // One check after the loop covers all rows: a message that got through in any of them would
    // still be in the sink.
    EXPECT_TRUE(received().isEmpty());
}

TEST(SmtpPassword, AskedOncePerSessionAndDeclinedSendsNothing)
{
    SmtpMailTransport::forgetPasswords();
    MailSettings settings;
    settings.transport = TransportKind::Smtp;
    // A user name without encryption is refused with AuthNeedsTls, as the table above shows, so
    // STARTTLS is needed here to reach the password question.
    settings.smtpSecurity = SmtpSecurity::StartTls;
    settings.smtpServer = QStringLiteral("127.0.0.1:1"); // nothing listens: the send fails after the prompt
    settings.smtpUser = QStringLiteral("lee@example.com");
    MailMessage message;
    message.to = {{QString(), QStringLiteral("kim@example.com")}};
    int asked = 0;
    SmtpMailTransport declined(settings, [&](const QString&, const QString&) {
        ++asked;
        return std::optional<QString>();
    });
    // An empty optional means the user declined. The send ends with NoPassword, and the server is
    // not what failed it, although nothing listens there.
    EXPECT_EQ(declined.send(message).error, mailText(MailText::NoPassword));
    EXPECT_EQ(asked, 1);
    // A declined question leaves nothing behind, so this second transport has to ask again.
    SmtpMailTransport given(settings, [&](const QString&, const QString&) {
        ++asked;
        return std::optional<QString>(QStringLiteral("secret"));
    });
    EXPECT_FALSE(given.send(message).sent);
    // The first of these sends asks and the second does not: a failed connection says nothing
    // about the password, so it is kept, unlike one the server has rejected. That makes one
    // question for declined and one for given, 2 in all.
    EXPECT_FALSE(given.send(message).sent);
    EXPECT_EQ(asked, 2);
    SmtpMailTransport::forgetPasswords();
}

} // namespace
} // namespace qv::mail
