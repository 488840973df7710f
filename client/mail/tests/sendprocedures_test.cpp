// The send procedures of every record kind over fixture data sources and a recording transport:
// who is addressed, what the template and the merge give, which attachments go, and what a failure
// leaves behind.
#include "sendprocedures.h"

#include "mdlemailfaxglobal.h"
#include "mergefields.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "connection.h"
#include "language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::emailfax {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_SelectRow;

// An empty string is stored as Null, so a missing name, address or file id in the tables below is
// a Null field in an existing column. A column that does not exist is a different case, with its
// own test at the end.
void fill(ClsRecordset& rs, const QStringList& names, const QList<QStringList>& rows)
{
    for (const QString& name : names)
        rs.Add(name)->FieldType = datasource::Enum_FieldType::F_Text;
    rs.setRows(qint32(rows.size()));
    for (qint32 r = 0; r < rows.size(); ++r) {
        for (qint32 c = 0; c < names.size(); ++c) {
            const QString& value = rows[r][c];
            (void)rs.Item(names[c])->SetValue(value.isEmpty() ? Variant::null() : Variant::fromString(value), r + 1);
        }
    }
}

// Ctrl makes each call add to the selection, so rows selected earlier stay selected, and an empty
// list changes nothing. A failed ASSERT leaves this helper only; the calling test runs on.
void selectRows(ClsRecordset& rs, const QList<qint32>& rows)
{
    for (const qint32 row : rows)
        ASSERT_FALSE(rs.SysSetMutliSelectRows(true, row, Enum_SelectRow::Ctrl)); // false: done
}

// Flattens the recipients to one comparable line, in order: name<address>, or the bare address
// when there is no name, joined by semicolons.
QString sent(const QList<mail::MailRecipient>& to)
{
    QStringList out;
    for (const mail::MailRecipient& r : to)
        out << (r.name.isEmpty() ? r.address : r.name + u'<' + r.address + u'>');
    return out.join(u';');
}

// Every send goes through run() into ports that write to members: messages to m_handed, reports to
// m_reports, exported files to the attachment folder. Nothing empties these between runs, so a
// test with several sends clears them itself. The merge is the real one, over a small database, so
// placeholders are replaced as in the program.
class SendProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected reports are compared word for word, so the language must not depend on the
        // machine. The override is not part of the fixture object and would reach later tests,
        // hence the reset in TearDown().
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_dir.isValid());
        db::Connection::Options options;
        options.path = m_dir.filePath(QStringLiteral("Base.idb"));
        options.create = true;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        m_db = std::move(opened).value();
        // The same placeholder is mapped to another column for each object: F_GIVENNAME,
        // CONTACT_GIVENNAME and PRIM_GIVENNAME. The object name handed to the merge thus decides
        // which field is read.
        ASSERT_TRUE(m_db
                        ->executeScript(QStringLiteral(
                            "CREATE TABLE ReplaceObject (ReplaceObjectID INTEGER, ReplaceObjectName TEXT);"
                            "CREATE TABLE ReplaceField (HostID INTEGER, RDisplayName TEXT, RFieldName TEXT,"
                            " RAdditiveName TEXT, FieldFormat TEXT);"
                            "INSERT INTO ReplaceObject VALUES (1, 'Contact'), (2, 'Activity'), (3, 'Opportunity');"
                            "INSERT INTO ReplaceField VALUES (1, '«GivenName»', 'F_GIVENNAME', NULL, NULL),"
                            " (2, '«GivenName»', 'CONTACT_GIVENNAME', NULL, NULL), (3, '«GivenName»', "
                            "'PRIM_GIVENNAME', NULL, NULL);"))
                        .ok());
        m_context.TemplateFolder = m_dir.filePath(QStringLiteral("Template"));
        m_context.AttachmentFolder = m_dir.filePath(QStringLiteral("Attachment"));
        ASSERT_TRUE(QDir().mkpath(m_context.TemplateFolder));
        ASSERT_TRUE(QDir().mkpath(m_context.AttachmentFolder));
        // Line ends are mixed on purpose: a bare \n after the first two lines' worth of text and
        // one \r\n within the body. The first line becomes the subject, and the expected body has
        // \r\n after every line.
        writeTemplate("Welcome.txt", "Welcome\nDear «GivenName»,\r\nthank you.\n");
        writeTemplate("One.txt", "Only a subject\n");
        writeTemplate("Empty.txt", "");
        m_context.ResetAttachmentNames();
        // With SMTP the copies are read into the message, so these tests look at attachments with
        // a name and data, and expect the folder to be empty afterwards.
        m_settings.transport = mail::TransportKind::Smtp;
        m_settings.faxAddress = QStringLiteral("{number}@fax.example");

        // Row 1 is complete, row 2 has no e-mail address but a fax number, row 3 has no surname,
        // and row 4 has no name and an e-mail address that is refused. Tests pick rows by these
        // traits, so a change here alters several of them.
        fill(m_contacts,
             {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_EMAIL"),
              QStringLiteral("F_OFFICEFAX")},
             {{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("800")},
              {QStringLiteral("Wu"), QStringLiteral("Bo"), QString(), QStringLiteral("801")},
              {QString(), QStringLiteral("Cy"), QStringLiteral("cy@example.com"), QStringLiteral("802")},
              {QString(), QString(), QStringLiteral("x@example.com?attach=/etc/passwd"), QStringLiteral("803")}});
        fill(m_attachments, {QStringLiteral("F_FILEID"), QStringLiteral("FILE__NAME"), QStringLiteral("FILE__TYPE")},
             {{QStringLiteral("7"), QStringLiteral("Plan"), QStringLiteral("doc")},
              {QStringLiteral("8"), QStringLiteral("Plan"), QStringLiteral("doc")},
              {QStringLiteral("9"), QString(), QStringLiteral("doc")}});
        m_files = {{QStringLiteral("7"), QByteArray("seven")},
                   {QStringLiteral("8"), QByteArray("eight")},
                   {QStringLiteral("9"), QByteArray("nine")}};
        // An unknown id fails before the file is opened, because || stops at the first true
        // operand, so such a failure creates no file of its own. On success the local QFile closes
        // on return and the contents are on disk for the reader.
        m_ports.exportAttachment = [this](const QString& id, const QString& path) -> qint16 {
            QFile file(path);
            if (!m_files.contains(id) || !file.open(QIODevice::WriteOnly))
                return -1;
            file.write(m_files[id]);
            return 0;
        };
        m_ports.open = [this](const mail::MailMessage& message) {
            m_handed.append(message);
            return mail::MailResult{true, {}};
        };
        m_ports.report = [this](const QString& source, const QString& text) { m_reports << source + u':' + text; };
        // No report callback goes into the merge, so a failed replacement would show up as a wrong
        // text and not in m_reports.
        m_ports.merge = [this](QString& text, ClsRecordset& source, const QString& object) {
            ReplaceMergeFields(text, *m_db, source, object, {});
        };
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Opened without QIODevice::Text, so the line ends reach the file exactly as the test wrote
    // them on every platform.
    void writeTemplate(const char* name, const QByteArray& content)
    {
        QFile file(QDir(m_context.TemplateFolder).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Sets only the kind and the channel. The recipient and attachment sources stay as the test
    // last set them, so they must be assigned before the call and still be alive during it.
    bool run(qint32 kind, bool email, const QString& templateName)
    {
        m_context.SendKind = kind;
        m_context.SendAsEmail = email;
        return SendByKind(SendRun{m_context, m_settings, m_ports}, templateName);
    }
    [[nodiscard]] QStringList leftInFolder() const { return QDir(m_context.AttachmentFolder).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    MdlEmailFaxGlobal m_context;
    mail::MailSettings m_settings;
    ClsRecordset m_contacts;
    ClsRecordset m_attachments;
    QHash<QString, QByteArray> m_files;
    SendPorts m_ports;
    QList<mail::MailMessage> m_handed;
    QStringList m_reports;
};

// Shows when a template is merged: with one current record the placeholder becomes Cy, while with
// three selected, or with no usable record in query mode or nothing loaded, it stays as written. A
// selected contact without an address is left out and reported, but the message still goes to the
// others and the send counts as done.
TEST_F(SendProcedures, ContactRecipientsByStatusAndSelection)
{
    struct Case {
        const char* name;
        QList<qint32> selected; // empty: only the current row
        qint32 current;
        Enum_EditStatus status;
        const char* to;
        const char* body;
        const char* report; // "" none
    };
    const Case cases[] = {
        {"three selected, one without e-mail",
         {1, 2, 3},
         1,
         Enum_EditStatus::E_Default,
         "Lee Ann<ann@example.com>;Cy<cy@example.com>",
         "Dear «GivenName»,\r\nthank you.\r\n",
         "Send E-mail:These records have no e-mail address and are left out of the message: Wu Bo"},
        {"the current one, none selected",
         {},
         3,
         Enum_EditStatus::E_Default,
         "Cy<cy@example.com>",
         "Dear Cy,\r\nthank you.\r\n",
         ""},
        {"query mode", {}, 1, Enum_EditStatus::E_Query, "", "Dear «GivenName»,\r\nthank you.\r\n", ""},
        {"nothing loaded", {}, 1, Enum_EditStatus::E_Nothing, "", "Dear «GivenName»,\r\nthank you.\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recordset for each case, so that selection, position and edit status do not carry
        // over.
        ClsRecordset contacts;
        fill(contacts,
             {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_EMAIL"),
              QStringLiteral("F_OFFICEFAX")},
             {{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("ann@example.com"), {}},
              {QStringLiteral("Wu"), QStringLiteral("Bo"), QString(), {}},
              {QString(), QStringLiteral("Cy"), QStringLiteral("cy@example.com"), {}}});
        contacts.setAbsolutePosition(c.current);
        selectRows(contacts, c.selected);
        contacts.setEditStatus(c.status);
        m_context.RecipientSource = &contacts;
        m_handed.clear();
        ASSERT_TRUE(run(KindContact, true, QStringLiteral("Welcome.txt"))) << m_reports.join(u'\n').toStdString();
        ASSERT_EQ(m_handed.size(), 1);
        EXPECT_EQ(sent(m_handed[0].to), QString::fromUtf8(c.to));
        EXPECT_EQ(m_handed[0].subject, QStringLiteral("Welcome"));
        EXPECT_EQ(m_handed[0].body, QString::fromUtf8(c.body));
        // An empty report text starts with the terminating zero, which makes the condition false
        // and expects no report at all.
        EXPECT_EQ(m_reports, *c.report ? QStringList{QString::fromUtf8(c.report)} : QStringList{});
        m_reports.clear();
        // The recordset ends with this pass of the loop; without the reset the context would keep
        // a pointer to a destroyed object.
        m_context.RecipientSource = nullptr;
    }
}

// Nobody to write to: no message at all, and the report names whose address or number is missing,
// in both languages.
TEST_F(SendProcedures, NobodyWithAnAddressSendsNothingAndSaysWhoLacksIt)
{
    // Row 2 has neither a name nor an address, so a report can identify it by its number only:
    // with rows 1 and 2 selected it reads "Wu Bo, row 2". Row 3 shows that a Chinese name is also
    // written surname first with a blank.
    ClsRecordset contacts;
    fill(contacts,
         {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_EMAIL"), QStringLiteral("F_OFFICEFAX")},
         {{QStringLiteral("Wu"), QStringLiteral("Bo"), QString(), QString()},
          {QString(), QString(), QString(), QString()},
          {QStringLiteral("张"), QStringLiteral("伟"), QString(), QString()}});
    struct Case {
        const char* name;
        bool chinese;
        bool email;
        QList<qint32> selected;
        const char* report;
    };
    const Case cases[] = {
        {"fax, the current contact", false, false, {}, "Send Fax:The fax number is missing for: Wu Bo"},
        {"e-mail, two selected", false, true, {1, 2},
         "Send E-mail:There is no e-mail address to write to; none is known for: Wu Bo, row 2"},
        {"fax in Chinese", true, false, {3}, "发送传真:以下记录缺少传真号码：张 伟"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text::setLanguageOverride(c.chinese ? text::Language::Chinese : text::Language::English);
        // The cases share one recordset and selectRows() only adds, so the rows of the case before
        // must be dropped first. Without a selection the current row, set to 1 here, is the one
        // addressed.
        ASSERT_FALSE(contacts.ClearSelectRows());
        contacts.setAbsolutePosition(1);
        selectRows(contacts, c.selected);
        m_context.RecipientSource = &contacts;
        m_handed.clear();
        m_reports.clear();
        // False, in contrast to a selection where at least one contact has an address: that one is
        // sent, with a report about the rest.
        EXPECT_FALSE(run(KindContact, c.email, QStringLiteral("Welcome.txt")));
        EXPECT_TRUE(m_handed.isEmpty());
        EXPECT_EQ(m_reports, QStringList{QString::fromUtf8(c.report)});
    }
}

TEST_F(SendProcedures, AnAddressTheRuleRefusesStopsTheWholeMessage)
{
    m_context.RecipientSource = &m_contacts;
    // Row 1 alone could be written to. Together with row 4, whose address carries "?attach=",
    // nothing is handed over, not even to the first; a refused address is not treated like a
    // missing one, which is merely left out.
    selectRows(m_contacts, {1, 4});
    EXPECT_FALSE(run(KindContact, true, QStringLiteral("Welcome.txt")));
    EXPECT_TRUE(m_handed.isEmpty());
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith(QStringLiteral("Send E-mail:"))) << m_reports[0].toStdString();
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("x@example.com?attach="))) << m_reports[0].toStdString();
}

// The blank belongs to the surname and is written even when no given name follows: "Lee" alone
// gives "Lee [FAX: 800]". A given name alone is followed by the bracket directly, as in "Ann[FAX:
// 800]".
TEST_F(SendProcedures, FaxAddressTexts)
{
    struct Case {
        const char* surname;
        const char* given;
        const char* text;
    };
    const Case cases[] = {{"Lee", "Ann", "Lee Ann[FAX: 800]"},
                          {"Lee", "", "Lee [FAX: 800]"},
                          {"", "Ann", "Ann[FAX: 800]"},
                          {"", "", "[FAX: 800]"},
                          {"Acme", "", "Acme [FAX: 800]"}};
    for (const Case& c : cases)
        EXPECT_EQ(FaxAddressText(QString::fromUtf8(c.surname), QString::fromUtf8(c.given), QStringLiteral("800")),
                  QString::fromUtf8(c.text));
}

TEST_F(SendProcedures, FaxRecipientsOfEachKind)
{
    ClsRecordset accounts;
    fill(accounts, {QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCFAX")},
         {{QStringLiteral("Acme"), QStringLiteral("800")}});
    ClsRecordset activities;
    // CONTACT_OFFICEFAX is the contact's telephone in the activity frames: never the fax number.
    fill(activities,
         {QStringLiteral("F_CNTCTID"), QStringLiteral("CONTACT_SURNAME"), QStringLiteral("CONTACT_GIVENNAME"),
          QStringLiteral("CONTACT_EMAIL"), QStringLiteral("CONTACT_OFFICEFAX")},
         {{QStringLiteral("c1"), QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("ann@example.com"),
           QStringLiteral("555")}});
    ClsRecordset opportunities;
    fill(opportunities,
         {QStringLiteral("PRIM_SURNAME"), QStringLiteral("PRIM_GIVENNAME"), QStringLiteral("PRIM_OFFICEFAX"),
          QStringLiteral("PRIM_EMAIL")},
         {{QStringLiteral("Ma"), QStringLiteral("Li"), QStringLiteral("+86 10 99"), QStringLiteral("li@example.com")}});
    QStringList asked;
    // Only c1 has a number here. The activity row itself holds 555, so a result of 700 proves that
    // the number came from this lookup.
    m_ports.contactFax = [&](const QString& id) {
        asked << id;
        return id == QLatin1String("c1") ? QStringLiteral("700") : QString();
    };
    struct Case {
        const char* name;
        ClsRecordset* source;
        qint32 kind;
        const char* to;
    };
    const Case cases[] = {
        {"account", &accounts, KindAccount, "Acme<800@fax.example>"},
        {"activity", &activities, KindActivity, "Lee Ann<700@fax.example>"},
        {"opportunity", &opportunities, KindOpportunity, "Ma Li<+861099@fax.example>"},
        {"contact without names, only a given name", &m_contacts, KindContact,
         "Wu Bo<801@fax.example>;Cy<802@fax.example>;803@fax.example"},
        {"contacts of a host record", &m_contacts, KindHostContact,
         "Wu Bo<801@fax.example>;Cy<802@fax.example>;803@fax.example"},
        {"recipients", &m_contacts, KindRecipient, "Wu Bo<801@fax.example>;Cy<802@fax.example>;803@fax.example"},
    };
    // Rows 2 and 4 could not be sent an e-mail, one for want of an address and one for a refused
    // one. As faxes both go through, so the e-mail column plays no part here.
    selectRows(m_contacts, {2, 3, 4});
    m_context.AttachmentSource = &m_attachments; // a fax attaches nothing
    ASSERT_FALSE(m_attachments.SelectAllRows());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_handed.clear();
        m_context.RecipientSource = c.source;
        ASSERT_TRUE(run(c.kind, false, QString())) << m_reports.join(u'\n').toStdString();
        ASSERT_EQ(m_handed.size(), 1);
        EXPECT_EQ(sent(m_handed[0].to), QString::fromUtf8(c.to));
        EXPECT_TRUE(m_handed[0].attachments.isEmpty());
        EXPECT_TRUE(m_handed[0].files.isEmpty());
    }
    // The list collects over all six runs, so one entry means that the activity alone used the
    // lookup, and did so once.
    EXPECT_EQ(asked, QStringList{QStringLiteral("c1")});
    EXPECT_TRUE(leftInFolder().isEmpty());

    // An account has no e-mail address: its e-mail goes to nobody, but carries the template.
    m_handed.clear();
    // Unlike a contact without an address, an account sent as e-mail does not fail: the run
    // succeeds with an empty recipient list.
    m_context.RecipientSource = &accounts;
    ASSERT_TRUE(run(KindAccount, true, QStringLiteral("One.txt")));
    ASSERT_EQ(m_handed.size(), 1);
    EXPECT_TRUE(m_handed[0].to.isEmpty());
    EXPECT_EQ(m_handed[0].subject, QStringLiteral("Only a subject"));
}

// Without a record there is nobody to address and nothing to merge, so the message shows the
// parsed template alone and «GivenName» stays. "<None>" and an empty name both stand for no
// template, and a template with a single line gives a subject and an empty body.
TEST_F(SendProcedures, TemplatesGiveSubjectAndBody)
{
    struct Case {
        const char* name;
        const char* subject;
        const char* body;
    };
    const Case cases[] = {
        {"<None>", "", ""},
        {"", "", ""},
        {"One.txt", "Only a subject", ""},
        {"Empty.txt", "", ""},
        {"Welcome.txt", "Welcome", "Dear «GivenName»,\r\nthank you.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_handed.clear();
        ASSERT_TRUE(run(KindNone, false, QString::fromUtf8(c.name)));
        ASSERT_EQ(m_handed.size(), 1);
        EXPECT_TRUE(m_handed[0].to.isEmpty());
        EXPECT_EQ(m_handed[0].subject, QString::fromUtf8(c.subject));
        EXPECT_EQ(m_handed[0].body, QString::fromUtf8(c.body));
    }
    // A leading UTF-8 byte order mark is dropped and a lone \r ends a line. The text splits into
    // S, A, an empty line and B; S is the subject, and each of the others gets \r\n, also B, which
    // has no line end in the source.
    const TemplateText crOnly = ParseTemplate(QByteArray("\xEF\xBB\xBFS\rA\r\rB"));
    EXPECT_EQ(crOnly.subject, QStringLiteral("S"));
    EXPECT_EQ(crOnly.body, QStringLiteral("A\r\n\r\nB\r\n"));

    // A name that is not a file of the folder, or a file that is gone: one report, nothing handed over.
    for (const char* name : {"../Base.idb", "Gone.txt"}) {
        // Base.idb does exist one level above the template folder, since SetUp() creates it there.
        // Its failure is therefore due to the name, whereas Gone.txt fails because there is no
        // such file.
        SCOPED_TRACE(name);
        m_handed.clear();
        m_reports.clear();
        EXPECT_FALSE(run(KindNone, true, QString::fromUtf8(name)));
        EXPECT_TRUE(m_handed.isEmpty());
        EXPECT_EQ(m_reports.size(), 1);
    }
    // Outside the table nothing happens.
    m_reports.clear();
    // An unknown kind is turned down without a report, unlike the failures above, so the return
    // value is the only sign of it.
    EXPECT_FALSE(run(7, true, QStringLiteral("Welcome.txt")));
    EXPECT_TRUE(m_handed.isEmpty());
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(SendProcedures, SelectedAttachmentsOnlyAndTheirNames)
{
    m_context.RecipientSource = &m_contacts;
    m_context.AttachmentSource = &m_attachments;
    // Starts away from 0, so a send that reset the counter would be noticed. In the first pass the
    // names are Plan.doc, Plan5.doc and TempAttachment6.doc.
    m_context.AttachmentNameCounter = 5;
    for (const qint32 kind :
         {KindContact, KindOpportunity, KindActivity, KindAccount, KindRecipient, KindHostContact}) {
        SCOPED_TRACE(kind);
        m_handed.clear();
        m_context.ResetAttachmentNames();
        // Read after the reset, which empties the list of used names but leaves the counter. The
        // expected names are worked out from this value because the number keeps rising from kind
        // to kind.
        const qint32 counter = m_context.AttachmentNameCounter;
        ClsRecordset attachments;
        // Five rows, three attachments: the fourth is selected but has no file id and is skipped
        // without failing the send, and the fifth has a valid id but is not selected.
        fill(attachments, {QStringLiteral("F_FILEID"), QStringLiteral("FILE__NAME"), QStringLiteral("FILE__TYPE")},
             {{QStringLiteral("7"), QStringLiteral("Plan"), QStringLiteral("doc")},
              {QStringLiteral("8"), QStringLiteral("Plan"), QStringLiteral("doc")},
              {QStringLiteral("9"), QString(), QStringLiteral("doc")},
              {QString(), QStringLiteral("NoFile"), QStringLiteral("doc")},
              {QStringLiteral("7"), QStringLiteral("NotSelected"), QStringLiteral("doc")}});
        selectRows(attachments, {1, 2, 3, 4});
        m_context.AttachmentSource = &attachments;
        ClsRecordset records;
        // One row with the e-mail columns of the different kinds side by side, so the same source
        // serves the whole loop. The names are Null, which does not stop a send as long as there
        // is an address.
        fill(records,
             {QStringLiteral("F_EMAIL"), QStringLiteral("PRIM_EMAIL"), QStringLiteral("CONTACT_EMAIL"),
              QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("PRIM_SURNAME"),
              QStringLiteral("PRIM_GIVENNAME"), QStringLiteral("CONTACT_SURNAME"), QStringLiteral("CONTACT_GIVENNAME"),
              QStringLiteral("F_ACCSNAME")},
             {{QStringLiteral("a@example.com"),
               QStringLiteral("a@example.com"),
               QStringLiteral("a@example.com"),
               {},
               {},
               {},
               {},
               {},
               {},
               {}}});
        m_context.RecipientSource = &records;
        ASSERT_TRUE(run(kind, true, QString())) << m_reports.join(u'\n').toStdString();
        ASSERT_EQ(m_handed.size(), 1);
        const QList<mail::MailAttachment>& files = m_handed[0].attachments;
        ASSERT_EQ(files.size(), 3);
        EXPECT_EQ(files[0].name, QStringLiteral("Plan.doc"));
        EXPECT_EQ(files[0].data, QByteArray("seven"));
        EXPECT_EQ(files[1].name, QStringLiteral("Plan%1.doc").arg(counter));
        EXPECT_EQ(files[1].data, QByteArray("eight"));
        EXPECT_EQ(files[2].name, QStringLiteral("TempAttachment%1.doc").arg(counter + 1));
        EXPECT_EQ(files[2].data, QByteArray("nine"));
        EXPECT_TRUE(leftInFolder().isEmpty()) << leftInFolder().join(u',').toStdString();
        // Both recordsets are local to this pass, so the context must let go of them before they
        // are destroyed.
        m_context.AttachmentSource = nullptr;
        m_context.RecipientSource = nullptr;
    }
    // Without a record there are no attachments either.
    m_context.AttachmentSource = &m_attachments;
    // All rows are selected, so the empty result comes from the kind and not from a missing
    // selection.
    ASSERT_FALSE(m_attachments.SelectAllRows());
    m_handed.clear();
    ASSERT_TRUE(run(KindNone, true, QString()));
    ASSERT_EQ(m_handed.size(), 1);
    EXPECT_TRUE(m_handed[0].attachments.isEmpty());
}

// The message must be complete or not be sent at all: one file that cannot be exported stops it,
// even though the recipient and the template are fine. The loop repeats this in both languages;
// the source name in front of the colon stays the same and only the text after it is translated.
TEST_F(SendProcedures, AFailedExportShowsOneWindowAndNoMessage)
{
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        text::setLanguageOverride(chinese ? text::Language::Chinese : text::Language::English);
        m_handed.clear();
        m_reports.clear();
        m_context.RecipientSource = &m_contacts;
        m_context.AttachmentSource = &m_attachments;
        ASSERT_FALSE(m_attachments.SelectAllRows());
        // The second of three files is removed, so a copy of the first may already be in the
        // folder when the export fails. The check for an empty folder further down covers that
        // copy as well.
        m_files.remove(QStringLiteral("8"));
        EXPECT_FALSE(run(KindContact, true, QStringLiteral("Welcome.txt")));
        EXPECT_TRUE(m_handed.isEmpty());
        EXPECT_EQ(m_reports,
                  QStringList{chinese ? QStringLiteral("SendOppotunityColumnEmail:导出附件文件失败！")
                                      : QStringLiteral("SendOppotunityColumnEmail:Export attachment file failed !")});
        EXPECT_TRUE(leftInFolder().isEmpty()) << leftInFolder().join(u',').toStdString();
        // The next send is a message of its own, with nothing of the failed one.
        m_files.insert(QStringLiteral("8"), QByteArray("eight"));
        // Without Ctrl the call replaces the selection of all rows by row 3 alone, so exactly one
        // attachment is expected.
        ASSERT_FALSE(m_attachments.SysSetMutliSelectRows(true, 3));
        m_context.ResetAttachmentNames();
        ASSERT_TRUE(run(KindContact, true, QStringLiteral("One.txt")));
        ASSERT_EQ(m_handed.size(), 1);
        ASSERT_EQ(m_handed[0].attachments.size(), 1);
        // One.txt has a subject and no body. Any text of Welcome.txt left over from the failed
        // send would show in one of these two checks.
        EXPECT_EQ(m_handed[0].subject, QStringLiteral("Only a subject"));
        EXPECT_TRUE(m_handed[0].body.isEmpty());
    }
}

TEST_F(SendProcedures, ColumnsTheKindNeedsMustExist)
{
    ClsRecordset bare;
    // The column F_EMAIL is absent here, not just Null. A Null address would be reported with the
    // person's name; a missing column stops the send before any message is handed over, and the
    // report has to name the column.
    fill(bare, {QStringLiteral("F_SURNAME")}, {{QStringLiteral("Lee")}});
    m_context.RecipientSource = &bare;
    EXPECT_FALSE(run(KindContact, true, QString()));
    EXPECT_TRUE(m_handed.isEmpty());
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("F_EMAIL"))) << m_reports[0].toStdString();
}

} // namespace
} // namespace qv::emailfax
