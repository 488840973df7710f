// The message template dialog: its list, its texts in both languages, OK dispatching once, Cancel
// sending nothing, and the whole path through the SMTP compose window to a real SMTP sink.
#include "frmsendemailfax.h"

#include "emailfaxtexts.h"
#include "mailcomposewindow.h"
#include "mdlemailfaxglobal.h"
#include "sendfromfill.h"
#include "smtpsink.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "language.h"
#include "twipsscale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qv::emailfax {
namespace {

// The template dialog is run against a SendRun built from the fixture's context and stub ports, so
// a click on OK ends in m_handed or m_reports instead of a mail program. The last test swaps in
// the real compose transport and reads the result back from the sink. Its compose window outlives
// the dialog that opened it, so windows are closed and then settled: deferred deletions are
// delivered explicitly, because processEvents alone leaves them waiting when no event loop runs,
// and the remaining events follow.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Fields come first, then the row count, then the cells, whose rows count from 1. Each row needs
// at least as many cells as there are names.
void fill(datasource::ClsRecordset& rs, const QStringList& names, const QList<QStringList>& rows)
{
    for (const QString& name : names)
        rs.Add(name)->FieldType = datasource::Enum_FieldType::F_Text;
    rs.setRows(qint32(rows.size()));
    for (qint32 r = 0; r < rows.size(); ++r) {
        for (qint32 c = 0; c < names.size(); ++c)
            (void)rs.Item(names[c])->SetValue(Variant::fromString(rows[r][c]), r + 1);
    }
}

QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The ASSERT ends only this helper, not the calling test.
void touch(const QString& path, const QByteArray& content = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// SetUp hides the sink's own SetUp, which the last test calls itself, while TearDown does pass on
// to the base. Only the open and report ports are filled here; a test that needs the others sets
// them before calling run().
class SendEmailFaxDialog : public mail::SmtpSink {
protected:
    void SetUp() override
    {
        // The dialog's own cases need no sink; only the last one does.
        m_context.TemplateFolder = m_folder.filePath(QStringLiteral("Template"));
        m_context.AttachmentFolder = m_folder.filePath(QStringLiteral("Attachment"));
        ASSERT_TRUE(QDir().mkpath(m_context.TemplateFolder));
        ASSERT_TRUE(QDir().mkpath(m_context.AttachmentFolder));
        m_context.SendKind = KindNone;
        // The message is recorded before onOpen runs, and onOpen runs while the dialog's OK click
        // is still being handled. That makes it the place to try a second click in the middle of a
        // send.
        m_ports.open = [this](const mail::MailMessage& message) {
            m_handed.append(message);
            if (onOpen)
                onOpen();
            return mail::MailResult{true, {}};
        };
        m_ports.report = [this](const QString& source, const QString& text) { m_reports << source + u':' + text; };
    }
    void TearDown() override
    {
        // A case that failed halfway may leave its compose window open, and the next case would
        // then add to that message instead of starting one.
        if (mail::MailComposeWindow* window = mail::ComposeMailTransport::openWindow())
            window->close();
        settle();
        text::setLanguageOverride(std::nullopt);
        mail::SmtpSink::TearDown();
    }
    // The context goes in by reference, so later changes to it reach a dialog already built;
    // settings and ports are copied, so they have to be set first. onOpen can still change
    // afterwards because the port reads it through the fixture.
    [[nodiscard]] SendRun run(mail::MailSettings settings = {})
    {
        return SendRun{m_context, std::move(settings), m_ports};
    }

    QTemporaryDir m_folder;
    MdlEmailFaxGlobal m_context;
    SendPorts m_ports;
    std::function<void()> onOpen;
    QList<mail::MailMessage> m_handed;
    QStringList m_reports;
};

TEST_F(SendEmailFaxDialog, ListsTxtThenRtfByNameAndTheTextsOfBothLanguages)
{
    // The names are chosen to tell orders apart: B.TXT must match despite its case and sort
    // between a.txt and c.txt, b.rtf must follow all the txt files, and x.doc must be missing.
    for (const char* name : {"c.txt", "b.rtf", "x.doc", "a.txt", "B.TXT"})
        touch(QDir(m_context.TemplateFolder).filePath(QString::fromLatin1(name)));
    // A folder with a matching name must not be offered as a template.
    ASSERT_TRUE(QDir().mkpath(QDir(m_context.TemplateFolder).filePath(QStringLiteral("folder.txt"))));
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        // The -1 says that no message is open, which is when the templates are listed; the last
        // test passes 0 and gets an empty list.
        FrmSendEmailFax dialog(run(), -1);
        EXPECT_EQ(entries(dialog.lstMsgTemp()),
                  (QStringList{QStringLiteral("<None>"), QStringLiteral("a.txt"), QStringLiteral("B.TXT"),
                               QStringLiteral("c.txt"), QStringLiteral("b.rtf")}));
        EXPECT_EQ(dialog.lstMsgTemp()->currentItem(), nullptr);
        const bool zh = language == text::Language::Chinese;
        EXPECT_EQ(dialog.windowTitle(), zh ? QStringLiteral("消息模板") : QStringLiteral("Message Template"));
        // The Chinese label ends in a full-width colon that the title lacks, so the two cannot
        // share one text.
        EXPECT_EQ(dialog.lblMsgTemp()->text(), zh ? QStringLiteral("消息模板：") : QStringLiteral("Message Template"));
        EXPECT_EQ(dialog.cmdOK()->text(), zh ? QStringLiteral("确定") : QStringLiteral("OK"));
        EXPECT_EQ(dialog.cmdCancel()->text(), zh ? QStringLiteral("取消") : QStringLiteral("Cancel"));
        EXPECT_TRUE(dialog.cmdOK()->isDefault());
        // Sizes are given in twips, 1440 to the inch, and scaled for the dialog's device, so the
        // check holds at other resolutions. At 96 dpi, 5070 by 1980 is 338 by 132 pixels.
        const ui::TwipsScale s = ui::TwipsScale::forDevice(&dialog);
        EXPECT_EQ(dialog.size(), QSize(s.toPixelsX(5070), s.toPixelsY(1980)));
        EXPECT_EQ(dialog.lstMsgTemp()->geometry(),
                  QRect(s.toPixelsX(150), s.toPixelsY(360), s.toPixelsX(3195), s.toPixelsY(1320)));
    }
    // No folder: "<None>" alone.
    m_context.TemplateFolder = m_folder.filePath(QStringLiteral("NoSuchFolder"));
    FrmSendEmailFax dialog(run(), -1);
    EXPECT_EQ(entries(dialog.lstMsgTemp()), QStringList{QStringLiteral("<None>")});
}

TEST_F(SendEmailFaxDialog, OkSendsTheChosenTemplateOnceAndCancelSendsNothing)
{
    touch(QDir(m_context.TemplateFolder).filePath(QStringLiteral("a.txt")), "Hello\nWorld\n");
    {
        // The marker shows who touches the used names: Cancel has to leave it alone, while a send
        // replaces it with a list of one empty string.
        m_context.UsedAttachmentNames = {QStringLiteral("left over")};
        FrmSendEmailFax dialog(run(), -1);
        // Row 0 is "<None>", so row 1 is a.txt.
        dialog.lstMsgTemp()->setCurrentRow(1);
        dialog.cmdCancel()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(m_handed.isEmpty());
        EXPECT_EQ(m_context.UsedAttachmentNames, QStringList{QStringLiteral("left over")});
    }
    {
        FrmSendEmailFax dialog(run(), -1);
        dialog.lstMsgTemp()->setCurrentRow(1);
        // A second OK while the send runs (the export lets events through), and one after it.
        onOpen = [&] {
            dialog.cmdOK()->click();
            dialog.cmdCancel()->click();
        };
        dialog.cmdOK()->click();
        dialog.cmdOK()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.sendsStarted(), 1);
        ASSERT_EQ(m_handed.size(), 1);
        EXPECT_EQ(m_handed[0].subject, QStringLiteral("Hello"));
        // The file's LF becomes CR LF in the body, and the first line has moved to the subject.
        EXPECT_EQ(m_handed[0].body, QStringLiteral("World\r\n"));
        EXPECT_EQ(m_context.UsedAttachmentNames, QStringList{QString()});
        // The lambda refers to this block's dialog and has to be dropped before the dialog is
        // destroyed.
        onOpen = {};
    }
    m_handed.clear();
    {
        // Nothing chosen: no template.
        FrmSendEmailFax dialog(run(), -1);
        // No row is selected at the start, so a plain OK still hands over one message, with
        // subject and body empty.
        dialog.cmdOK()->click();
        ASSERT_EQ(m_handed.size(), 1);
        EXPECT_TRUE(m_handed[0].subject.isEmpty());
        EXPECT_TRUE(m_handed[0].body.isEmpty());
    }
    m_handed.clear();
    {
        // A kind outside the table closes without a message.
        m_context.SendKind = 7;
        FrmSendEmailFax dialog(run(), -1);
        dialog.lstMsgTemp()->setCurrentRow(1);
        dialog.cmdOK()->click();
        // The dialog closes as Accepted although nothing was sent, so its result does not tell
        // whether a message went out.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(m_handed.isEmpty());
        EXPECT_TRUE(m_reports.isEmpty());
    }
}

// Three sends make two messages: the first opens a compose window, the second adds a recipient to
// it, and the third starts a new one with attachments.
TEST_F(SendEmailFaxDialog, ThroughTheComposeWindowToTheSink)
{
    mail::SmtpSink::SetUp();
    // A skip or fatal failure inside the base SetUp returns only from that function, so the test
    // has to stop itself here.
    if (IsSkipped() || HasFatalFailure())
        return;
    QFile::copy(QStringLiteral(QUORVEL_MESSAGE_TEMPLATES "/Welcome.txt"),
                QDir(m_context.TemplateFolder).filePath(QStringLiteral("Welcome.txt")));
    datasource::ClsRecordset contacts;
    fill(contacts, {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_EMAIL")},
         {{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("ann@example.com")},
          {QStringLiteral("王"), QStringLiteral("芳"), QStringLiteral("fang@example.com")}});
    contacts.setAbsolutePosition(2);
    datasource::ClsRecordset attachments;
    fill(attachments, {QStringLiteral("F_FILEID"), QStringLiteral("FILE__NAME"), QStringLiteral("FILE__TYPE")},
         {{QStringLiteral("7"), QStringLiteral("Offer"), QStringLiteral("pdf")},
          {QStringLiteral("8"), QStringLiteral("Price list"), QStringLiteral("xlsx")}});
    // 70000 equal bytes test a larger file, the short one control characters; the sink's hashes
    // are compared with these.
    const QHash<QString, QByteArray> stored{{QStringLiteral("7"), QByteArray(70000, '\x07')},
                                            {QStringLiteral("8"), QByteArray("PK\x03\x04 sheet")}};
    m_ports.exportAttachment = [&](const QString& id, const QString& path) -> qint16 {
        QFile file(path);
        if (!stored.contains(id) || !file.open(QIODevice::WriteOnly))
            return -1;
        file.write(stored[id]);
        return 0;
    };
    // A transport is built for each message. The open window is found through the class and not
    // through the object, so the second send can still join the first.
    m_ports.open = [this](const mail::MailMessage& message) {
        return mail::ComposeMailTransport(m_settings, {}).send(message);
    };
    // Row 0 reads the current row, here 王 and 芳, joined without a blank. The object name is
    // ignored because only one placeholder is replaced.
    m_ports.merge = [](QString& text, datasource::ClsRecordset& source, const QString&) {
        text.replace(QStringLiteral("«FullName»"),
                     source.Item(QStringLiteral("F_SURNAME"))->GetValue(0).displayText()
                         + source.Item(QStringLiteral("F_GIVENNAME"))->GetValue(0).displayText());
    };
    m_context.SendAsEmail = true;
    m_context.SendKind = KindContact;
    m_context.RecipientSource = &contacts;
    mail::MailSettings settings = m_settings;
    {
        FrmSendEmailFax dialog(run(settings), IsMailItemOpen(settings));
        ASSERT_EQ(entries(dialog.lstMsgTemp()), (QStringList{QStringLiteral("<None>"), QStringLiteral("Welcome.txt")}));
        dialog.lstMsgTemp()->setCurrentRow(1);
        dialog.cmdOK()->click();
    }
    mail::MailComposeWindow* window = mail::ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr) << m_reports.join(u'\n').toStdString();
    EXPECT_EQ(window->toEdit()->text(), QStringLiteral("fang@example.com"));
    EXPECT_TRUE(window->bodyEdit()->toPlainText().contains(QStringLiteral("Dear 王芳,")))
        << window->bodyEdit()->toPlainText().toStdString();
    // 0 reports an open message, and passed to the next dialog it turns that send into an
    // addition.
    EXPECT_EQ(IsMailItemOpen(settings), 0);
    {
        // The open message takes the next send: no template offered, the recipient added.
        FrmSendEmailFax dialog(run(settings), IsMailItemOpen(settings));
        EXPECT_TRUE(entries(dialog.lstMsgTemp()).isEmpty());
        // Moving the current row before OK is what makes Ann the added recipient.
        contacts.setAbsolutePosition(1);
        dialog.cmdOK()->click();
    }
    EXPECT_EQ(mail::ComposeMailTransport::openWindow(), window);
    EXPECT_EQ(window->toEdit()->text(), QStringLiteral("fang@example.com; ann@example.com"));
    window->sendButton()->click();
    // The window is gone only after the pending events have run, so asking for it straight after
    // the click would be too early.
    settle();
    EXPECT_EQ(mail::ComposeMailTransport::openWindow(), nullptr);

    // The next send is a new message: the current contact with two selected attachments.
    m_context.AttachmentSource = &attachments;
    // A false answer is the expected one here; the count of two attachments further down shows
    // that the rows were selected.
    ASSERT_FALSE(attachments.SelectAllRows());
    {
        FrmSendEmailFax dialog(run(settings), IsMailItemOpen(settings));
        dialog.lstMsgTemp()->setCurrentRow(0); // "<None>"
        dialog.cmdOK()->click();
    }
    window = mail::ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr) << m_reports.join(u'\n').toStdString();
    EXPECT_EQ(window->attachmentList()->count(), 2);
    // The exported copies are already gone while the window is still open, so the send that
    // follows has to work without them.
    EXPECT_TRUE(QDir(m_context.AttachmentFolder).entryList(QDir::Files).isEmpty());
    window->sendButton()->click();
    settle();

    const QJsonArray got = received();
    // Two, not three, since the second dialog added to the first message.
    ASSERT_EQ(got.size(), 2);
    const QJsonObject first = got[0].toObject();
    EXPECT_EQ(first[QStringLiteral("subject")].toString(), QStringLiteral("Welcome to our customers"));
    EXPECT_TRUE(first[QStringLiteral("body")].toString().contains(QStringLiteral("Dear 王芳,")));
    EXPECT_EQ(first[QStringLiteral("rcpt")].toArray().size(), 2);
    const QJsonObject second = got[1].toObject();
    // An entry of "to" is itself an array with the address at index 1. It is Ann's because the
    // contacts still stand on row 1.
    EXPECT_EQ(second[QStringLiteral("to")].toArray()[0].toArray()[1].toString(), QStringLiteral("ann@example.com"));
    const QJsonArray files = second[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), 2);
    // The name is put together from the row's two columns, "Offer" and "pdf".
    EXPECT_EQ(files[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Offer.pdf"));
    EXPECT_EQ(files[0].toObject()[QStringLiteral("sha256")].toString(), sha256(stored[QStringLiteral("7")]));
    EXPECT_EQ(files[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Price list.xlsx"));
    EXPECT_EQ(files[1].toObject()[QStringLiteral("sha256")].toString(), sha256(stored[QStringLiteral("8")]));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
}

} // namespace
} // namespace qv::emailfax
