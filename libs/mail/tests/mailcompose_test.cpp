// The compose window of the SMTP transport, offscreen: what the program prepares waits for the
// user's Send, a later message joins the open window, and a failed send keeps everything written.
#include "mailcomposewindow.h"
#include "mailtexts.h"
#include "smtpsink.h"

#include "language.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qv::mail {
namespace {

// Deferred deletions are sent first and by name, because processEvents() outside a running event
// loop does not carry out a deleteLater(). Without that line a closed window could still exist
// when a test asks openWindow() for nullptr.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST_F(SmtpSink, ComposeWaitsForSendAndGathersLaterMessages)
{
    const QByteArray first(4096, 'a');
    QByteArray second(4097, '\0');
    // The bytes run from 255 down to 5 and start over every 251 (i = 250 gives 5, i = 251 gives
    // 255), so high bytes, CR and LF all occur. The lengths 4096 and 4097 leave one and two bytes
    // over from groups of three, which a Base64 form has to pad differently.
    for (int i = 0; i < second.size(); ++i)
        second[i] = char(255 - i % 251);
    ComposeMailTransport transport(m_settings, {});
    EXPECT_EQ(transport.isMailItemOpen(), -1);

    MailMessage one;
    one.to = {{QStringLiteral("李小龙"), QStringLiteral("lee@example.com")}};
    one.subject = QStringLiteral("季度报价");
    one.body = QStringLiteral("您好");
    one.files = {writeFile(QStringLiteral("a.bin"), first)};
    // Here sent means that the window took the message over; nothing has reached the server yet,
    // as the empty received() below shows.
    ASSERT_TRUE(transport.send(one).sent);
    MailComposeWindow* window = ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    // isMailItemOpen() gives 0 while the window is open and -1 when there is none, before the
    // first message as well as after Send.
    EXPECT_EQ(transport.isMailItemOpen(), 0);

    MailMessage two;
    two.to = {{QStringLiteral("Kim"), QStringLiteral("kim@example.com")}};
    two.subject = QStringLiteral("ignored while a subject is there");
    two.files = {writeFile(QStringLiteral("b.bin"), second)};
    ASSERT_TRUE(transport.send(two).sent);
    // The same pointer proves that the second message joined the first window. Its address and
    // file are appended, while its subject is dropped because one is already there.
    EXPECT_EQ(ComposeMailTransport::openWindow(), window);
    // The field shows bare addresses joined by "; " and no names. The first recipient's name must
    // still reach the To header, which is checked after Send.
    EXPECT_EQ(window->toEdit()->text(), QStringLiteral("lee@example.com; kim@example.com"));
    EXPECT_EQ(window->subjectEdit()->text(), QStringLiteral("季度报价"));
    EXPECT_EQ(window->attachmentList()->count(), 2);
    settle();
    EXPECT_TRUE(received().isEmpty()) << "nothing goes out before Send";

    // After this click the window may be deleted by settle(), so the old pointer must not be used
    // again until openWindow() has given a new one.
    window->sendButton()->click();
    settle();
    EXPECT_EQ(ComposeMailTransport::openWindow(), nullptr);
    EXPECT_EQ(transport.isMailItemOpen(), -1);
    const QJsonArray messages = received();
    // Two send() calls end in one message: both addresses are in its envelope and both files in
    // it, in the order they were added.
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject got = messages.at(0).toObject();
    EXPECT_EQ(got[u"subject"].toString(), QStringLiteral("季度报价"));
    EXPECT_EQ(got[u"rcpt"].toArray(), (QJsonArray{QStringLiteral("lee@example.com"), QStringLiteral("kim@example.com")}));
    EXPECT_EQ(got[u"to"].toArray().at(0).toArray().at(0).toString(), QStringLiteral("李小龙"));
    const QJsonArray files = got[u"files"].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0)[u"sha256"].toString(), sha256(first));
    EXPECT_EQ(files.at(0)[u"size"].toInt(), 4096);
    EXPECT_EQ(files.at(1)[u"sha256"].toString(), sha256(second));
    EXPECT_EQ(files.at(1)[u"size"].toInt(), 4097);

    // After closing, the next message opens a new window of its own; Cancel sends nothing.
    MailMessage three;
    three.to = {{QString(), QStringLiteral("o'neil@example.com")}};
    ASSERT_TRUE(transport.send(three).sent);
    window = ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr);
    // Nothing of the sent message is left over: the new window has the new address alone and an
    // empty attachment list.
    EXPECT_EQ(window->toEdit()->text(), QStringLiteral("o'neil@example.com"));
    EXPECT_EQ(window->attachmentList()->count(), 0);
    window->cancelButton()->click();
    settle();
    EXPECT_EQ(ComposeMailTransport::openWindow(), nullptr);
    // The sink still holds the one message from the first part of the test, so a count of 1 means
    // that Cancel added none.
    EXPECT_EQ(received().size(), 1);
}

TEST_F(SmtpSink, ComposeRefusesBadAddressesAndKeepsTextWhenSendingFails)
{
    ComposeMailTransport transport(m_settings, {});
    MailMessage bad;
    bad.to = {{QString(), QStringLiteral("x@y?attach=/etc/passwd")}};
    const MailResult refused = transport.send(bad);
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.error, addressRefusal(QStringLiteral("x@y?attach=/etc/passwd")));
    // The address is checked before any window is made, so a refused message leaves nothing open
    // that a later one could join.
    EXPECT_EQ(ComposeMailTransport::openWindow(), nullptr);

    MailMessage good;
    good.to = {{QString(), QStringLiteral("lee@example.com")}};
    good.body = QStringLiteral("keep me");
    ASSERT_TRUE(transport.send(good).sent);
    MailComposeWindow* window = ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr);
    // The user adds a typed address that is none: Send refuses it and the window stays as written.
    window->toEdit()->setText(window->toEdit()->text() + QStringLiteral("; a@b c"));
    // One good and one bad address stand in the field now. Send refuses the whole message and
    // names the bad one, "a@b c", without the space after the separator.
    window->sendButton()->click();
    settle();
    ASSERT_EQ(ComposeMailTransport::openWindow(), window);
    EXPECT_EQ(window->statusLabel()->text(), addressRefusal(QStringLiteral("a@b c")));
    EXPECT_EQ(window->bodyEdit()->toPlainText(), QStringLiteral("keep me"));
    // With the server gone the failure is shown, never taken as sent.
    window->toEdit()->setText(QStringLiteral("lee@example.com"));
    m_server.kill();
    // The wait lets the server process end before Send is clicked; otherwise the connection might
    // still reach it.
    m_server.waitForFinished(5000);
    window->sendButton()->click();
    settle();
    ASSERT_EQ(ComposeMailTransport::openWindow(), window);
    // Only the fixed text before the first % of the template is compared, since what is filled in
    // after it depends on how the connection failed.
    EXPECT_TRUE(window->statusLabel()->text().startsWith(mailText(MailText::SmtpFailed).section(u'%', 0, 0)))
        << window->statusLabel()->text().toStdString();
    window->close();
    settle();
    EXPECT_TRUE(received().isEmpty());
}

// The window speaks the user's language; with QUORVEL_SCREENSHOT_DIR set it is saved there to look at.
TEST_F(SmtpSink, ComposeWindowInBothLanguages)
{
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        // The override holds for the whole process, so it is set before the window is built and
        // put back to English at the end for the tests that compare English texts.
        text::setLanguageOverride(language);
        ComposeMailTransport transport(m_settings, {});
        MailMessage message;
        message.to = {{QStringLiteral("李小龙"), QStringLiteral("lee@example.com")}};
        message.subject = QStringLiteral("季度报价 / Quarterly quote");
        message.body = QStringLiteral("您好，\n\n附件是报价单。\n\nKind regards");
        message.files = {writeFile(QStringLiteral("报价单.xlsx"), QByteArray(4096, 'x'))};
        ASSERT_TRUE(transport.send(message).sent);
        MailComposeWindow* window = ComposeMailTransport::openWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->sendButton()->text(), mailText(MailText::ComposeSend));
        // The literal is needed beside mailText(): if the override had no effect, both sides of
        // the check above would still agree.
        EXPECT_EQ(window->sendButton()->text(),
                  language == text::Language::Chinese ? QStringLiteral("发送(&S)") : QStringLiteral("&Send"));
        if (language == text::Language::Chinese) {
            window->toEdit()->setText(QStringLiteral("lee@example.com; x@y?attach=/etc/passwd"));
            window->sendButton()->click();
            EXPECT_EQ(window->statusLabel()->text(), addressRefusal(QStringLiteral("x@y?attach=/etc/passwd")));
        }
        // The picture is taken after the refused Send, so the Chinese one also shows the status
        // line with the refusal.
        if (!qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR"))
            window->grab().save(QDir(qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR"))
                                    .filePath(language == text::Language::Chinese ? QStringLiteral("compose-zh.png")
                                                                                  : QStringLiteral("compose-en.png")));
        // The window has to be gone before the next pass, or the next message would join it and
        // the other language would never get a window of its own.
        window->close();
        settle();
    }
    text::setLanguageOverride(text::Language::English);
    EXPECT_TRUE(received().isEmpty());
}

} // namespace
} // namespace qv::mail
