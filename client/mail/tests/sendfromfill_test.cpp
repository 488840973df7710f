// The message made straight from the send context, through a real SMTP sink and a recorded
// desktop hand-over: attachment copies read into the message and deleted at once with SMTP, kept
// for the desktop's program until shut-down; faxes addressed through the mail-to-fax pattern.
#include "sendfromfill.h"

#include "mdlemailfaxglobal.h"
#include "mailcomposewindow.h"
#include "smtpsink.h"

#include "clsfields.h"
#include "clsrecordset.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace qv::emailfax {
namespace {

using mail::SmtpSink;

// Outside a running event loop processEvents() does not delete objects waiting on deleteLater(),
// so the deferred deletes are sent explicitly first. Tests call this after closing a window or
// sending, before they look at the outcome.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Builds a source of text columns. Every row needs at least as many values as there are names, as
// they are read by index; recordset rows count from 1, hence r + 1.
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

// Plays the part of the file storage behind the export port. The return value follows the port's
// convention, 0 for done and -1 for failed, and written lists the successful exports only, so a
// test can tell "never exported" from "exported and deleted again".
struct Store {
    QHash<QString, QByteArray> files;
    QStringList written;
    qint16 write(const QString& id, const QString& path)
    {
        if (!files.contains(id))
            return -1;
        QFile file(path);
        // A short write counts as a failure too. The file is closed when the local QFile goes out
        // of scope, so the copy is complete by the time the caller reads it.
        if (!file.open(QIODevice::WriteOnly) || file.write(files[id]) != files[id].size())
            return -1;
        written.append(path);
        return 0;
    }
};

// Adds a send context, two contacts, two attachments of the same name and recording ports to the
// SMTP sink. The open port is left unset, because each test chooses its own transport there and
// must assign it before sending.
class SendFromFillSink : public SmtpSink {
protected:
    void SetUp() override
    {
        SmtpSink::SetUp();
        // A skip or a fatal failure inside the base SetUp() returns from that function only, so it
        // has to be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_context.AttachmentFolder = m_dir.filePath(QStringLiteral("Attachment"));
        ASSERT_TRUE(QDir().mkpath(m_context.AttachmentFolder));
        m_context.ResetAttachmentNames();
        fill(m_contacts, {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_EMAIL"),
                          QStringLiteral("F_OFFICEFAX")},
             {{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("800")},
              {QStringLiteral("王"), QStringLiteral("芳"), QStringLiteral("fang@example.com"), QStringLiteral("+86 10 1234")}});
        fill(m_attachments, {QStringLiteral("F_FILEID"), QStringLiteral("FILE__NAME"), QStringLiteral("FILE__TYPE")},
             {{QStringLiteral("7"), QStringLiteral("report"), QStringLiteral("pdf")},
              {QStringLiteral("8"), QStringLiteral("report"), QStringLiteral("pdf")}});
        // Different letters and lengths give the two files different digests, so a mix-up of the
        // equally named attachments would show.
        m_store.files = {{QStringLiteral("7"), QByteArray(4096, 'x')}, {QStringLiteral("8"), QByteArray(4097, 'y')}};
        m_ports.exportAttachment = [this](const QString& id, const QString& path) { return m_store.write(id, path); };
        m_ports.report = [this](const QString& source, const QString& text) { m_reports << source + u':' + text; };
    }
    // The window is closed and its pending deletion carried out before the copies go, and the sink
    // is taken down last because the window's transport may still refer to it.
    void TearDown() override
    {
        if (mail::MailComposeWindow* window = mail::ComposeMailTransport::openWindow())
            window->close();
        settle();
        DeleteDesktopCopies();
        SmtpSink::TearDown();
    }
    [[nodiscard]] QStringList leftInFolder() const
    {
        return QDir(m_context.AttachmentFolder).entryList(QDir::Files);
    }

    MdlEmailFaxGlobal m_context;
    datasource::ClsRecordset m_contacts;
    datasource::ClsRecordset m_attachments;
    Store m_store;
    SendPorts m_ports;
    QStringList m_reports;
};

// The folder is checked before the send button is clicked. By then both copies were written and
// are gone, so the digests received later can match only if the contents were already held in the
// message.
TEST_F(SendFromFillSink, SmtpReadsEachCopyIntoTheMessageAndDeletesItAtOnce)
{
    mail::ComposeMailTransport transport(m_settings, {});
    m_ports.open = [&](const mail::MailMessage& message) { return transport.send(message); };
    m_context.SendAsEmail = true;
    m_context.SendKind = KindContact;
    m_context.RecipientSource = &m_contacts;
    m_context.AttachmentSource = &m_attachments;
    ASSERT_FALSE(m_contacts.SysSetMutliSelectRows(true, 1)); // false: done
    // Ctrl adds row 2 to the selection; the call above, without it, selects row 1 alone.
    ASSERT_FALSE(m_contacts.SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl)); // false: done
    ASSERT_FALSE(m_attachments.SelectAllRows());

    ASSERT_TRUE(SendFromFill(m_context, m_settings, m_ports)) << m_reports.join(u'\n').toStdString();
    EXPECT_EQ(m_store.written.size(), 2);
    EXPECT_TRUE(leftInFolder().isEmpty()) << leftInFolder().join(u',').toStdString();
    EXPECT_TRUE(DesktopCopies().isEmpty());
    mail::MailComposeWindow* window = mail::ComposeMailTransport::openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->toEdit()->text(), QStringLiteral("ann@example.com; fang@example.com"));
    window->sendButton()->click();
    settle();
    const QJsonArray got = received();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject message = got[0].toObject();
    // Each entry of "to" is a pair, the display name at 0 and the address at 1. The name is put
    // together surname first, with one blank between.
    EXPECT_EQ(message[QStringLiteral("to")].toArray()[0].toArray()[0].toString(), QStringLiteral("Lee Ann"));
    EXPECT_EQ(message[QStringLiteral("to")].toArray()[1].toArray()[0].toString(), QStringLiteral("王 芳"));
    const QJsonArray files = message[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), 2);
    // The second of the same name takes the counter.
    EXPECT_EQ(files[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("report.pdf"));
    EXPECT_EQ(files[0].toObject()[QStringLiteral("sha256")].toString(), sha256(QByteArray(4096, 'x')));
    // The first report is free and uses no number, so the second one takes the counter at its
    // starting value 0.
    EXPECT_EQ(files[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("report0.pdf"));
    EXPECT_EQ(files[1].toObject()[QStringLiteral("sha256")].toString(), sha256(QByteArray(4097, 'y')));
}

// The desktop hand-over passes file paths instead of contents, so the copy has to exist after
// SendFromFill() returns. Three sends share the context and the selection: one accepted, one
// refused by the program, one whose export fails.
TEST_F(SendFromFillSink, DesktopCopiesOutliveTheHandOverAndGoAtShutDown)
{
    mail::MailMessage handed;
    m_ports.open = [&](const mail::MailMessage& message) {
        handed = message;
        return mail::MailResult{true, {}};
    };
    mail::MailSettings desktop = m_settings;
    desktop.transport = mail::TransportKind::Desktop;
    m_context.SendKind = KindContact;
    m_context.RecipientSource = &m_contacts; // no selection: the current row
    m_context.AttachmentSource = &m_attachments;
    ASSERT_FALSE(m_attachments.SysSetMutliSelectRows(true, 1)); // the clicked row alone; false: done
    ASSERT_TRUE(SendFromFill(m_context, desktop, m_ports));
    ASSERT_EQ(handed.to.size(), 1);
    EXPECT_EQ(handed.to[0].address, QStringLiteral("ann@example.com"));
    ASSERT_EQ(handed.files.size(), 1);
    EXPECT_TRUE(QFile::exists(handed.files[0]));
    EXPECT_EQ(QFileInfo(handed.files[0]).absolutePath(), QDir(m_context.AttachmentFolder).absolutePath());
    // Takes no context: the list of copies is kept outside the fixture, which is why TearDown()
    // calls this as well, so that no test leaves entries to the next.
    DeleteDesktopCopies();
    EXPECT_FALSE(QFile::exists(handed.files[0]));

    // A hand-over the program refuses keeps no copy, and is reported once.
    m_ports.open = [](const mail::MailMessage&) { return mail::MailResult{false, QStringLiteral("exit 3")}; };
    EXPECT_FALSE(SendFromFill(m_context, desktop, m_ports));
    EXPECT_TRUE(leftInFolder().isEmpty());
    // The list was not cleared after the accepted send, so a single entry also shows that the
    // first one reported nothing.
    EXPECT_EQ(m_reports, QStringList{QStringLiteral("Send E-mail:exit 3")});

    // A failed export: reported with its text, no copy left, nothing handed over.
    m_reports.clear();
    // With the id gone, Store::write() returns -1 before it opens a file. The failure therefore
    // comes from the export, ahead of the open port.
    m_store.files.remove(QStringLiteral("7"));
    handed = {};
    bool opened = false;
    m_ports.open = [&](const mail::MailMessage&) { opened = true; return mail::MailResult{true, {}}; };
    EXPECT_FALSE(SendFromFill(m_context, desktop, m_ports));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(leftInFolder().isEmpty());
    EXPECT_EQ(m_reports, QStringList{QStringLiteral("SendOppotunityColumnEmail:Export attachment file failed !")});
}

TEST_F(SendFromFillSink, FaxesGoToTheMailToFaxAddressOrFailWithTheText)
{
    // This transport delivers without a compose window, so the message reaches the sink with no
    // button to click.
    mail::SmtpMailTransport transport(m_settings, {});
    m_ports.open = [&](const mail::MailMessage& message) { return transport.send(message); };
    m_context.SendAsEmail = false;
    m_context.SendKind = KindContact;
    m_context.RecipientSource = &m_contacts;
    m_context.AttachmentSource = &m_attachments; // a fax never carries them
    ASSERT_FALSE(m_contacts.SysSetMutliSelectRows(true, 1)); // false: done
    ASSERT_FALSE(m_contacts.SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl)); // false: done

    // A copy, so that the fax pattern can be set for the second half while the fixture's settings
    // stay as they are.
    mail::MailSettings settings = m_settings;
    ASSERT_FALSE(SendFromFill(m_context, settings, m_ports));
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith(QStringLiteral("Send Fax:"))) << m_reports[0].toStdString();
    // The wording after the prefix is left open, but it must not be empty.
    EXPECT_GT(m_reports[0].size(), QStringLiteral("Send Fax:").size());
    settle();
    EXPECT_TRUE(received().isEmpty());

    settings.faxAddress = QStringLiteral("{number}@fax.example");
    m_reports.clear();
    ASSERT_TRUE(SendFromFill(m_context, settings, m_ports)) << m_reports.join(u'\n').toStdString();
    EXPECT_TRUE(m_store.written.isEmpty());
    const QJsonArray got = received();
    ASSERT_EQ(got.size(), 1);
    const QJsonArray to = got[0].toObject()[QStringLiteral("to")].toArray();
    ASSERT_EQ(to.size(), 2);
    EXPECT_EQ(to[0].toArray()[0].toString(), QStringLiteral("Lee Ann"));
    EXPECT_EQ(to[0].toArray()[1].toString(), QStringLiteral("800@fax.example"));
    // Blanks are dropped from the number and the leading plus is kept: "+86 10 1234" becomes
    // +86101234 in place of {number}.
    EXPECT_EQ(to[1].toArray()[1].toString(), QStringLiteral("+86101234@fax.example"));
    EXPECT_TRUE(got[0].toObject()[QStringLiteral("files")].toArray().isEmpty());
}

} // namespace
} // namespace qv::emailfax
