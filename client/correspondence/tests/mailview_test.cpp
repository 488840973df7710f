// The merge of a stored request with its recipients against a running data server: View hands a
// merged document of both recipients to the desktop (a recording opener), Print prints both pages
// to a PDF file; no request (349) or no recipient (350, 351) makes nothing; the request's unsaved
// working copy is neither replaced nor deleted; the merge writes nothing to the database and
// leaves no data file behind.
#include "clscorrrecipients.h"
#include "clscorrespondence.h"

#include "docxtesting.h"
#include "mdlwordprocess.h"
#include "mergemail.h"
#include "smtpsink.h"
#include "templatesfixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QPrinter>

namespace qv::correspondence::test {
namespace {

namespace wt = wordmerge::testing;

// Fixture for merging request 'ra' through ClsCorrespondence::MailView. In these tests the first
// argument is 0 to view, 1 to print, 2 to mail and 3 to fax; the second is 1 for the whole
// recipients list and 2 for the selected recipient. A result of 0 means done, -1 that nothing was
// made.
class MailViewTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the inserts below would run against a half-built fixture.
        if (HasFatalFailure())
            return;
        m_requests.setFileStore(&m_store);
        m_requests.setMainForm(&m_window);
        // The two controllers are joined in both directions before either is opened: the request
        // reads its recipients from this recordset, and the recipients list takes the request's
        // recordset as its host.
        m_requests.setRecipients(&m_recipients.CorrespondenceRecipientsRecordset);
        m_recipients.setRequestHost(&m_requests.Correspondence);
        const QString letter = m_dir.filePath(QStringLiteral("letter.docx"));
        ASSERT_TRUE(wt::packFolder(QStringLiteral(CORRESPONDENCE_TEST_DATA "/letter"), letter));
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 'fa' carries the packed letter as a hex literal with its true byte count; 'fb' has no
        // data at all and serves request 'rb'.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                           "('fa', 'Offer', 'docx', %1, X'%2'), ('fb', 'Empty', 'docx', 0, NULL)")
                                .arg(bytes.size())
                                .arg(QString::fromLatin1(bytes.toHex()))));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CREATORID) VALUES "
                                           "('ra', 'A', 'fa', %1), ('rb', 'B', 'fb', %1)")
                                .arg(kRunner)));
        // The first surname holds a comma and double quotes, the characters that would split or
        // end a field in delimited merge data. By name Bee comes before Ode, the reverse of the
        // insert order, so the order checks can tell sorting by name from sorting by id.
        for (const auto& [id, surname, given, job] :
             {std::tuple{"k1", "Ode, \"Jr\"", "Ann", "Buyer"}, std::tuple{"k2", "Bee", "Bob", "Chief"}}) {
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_JOBTITLE, "
                                               "F_EMAIL, F_OFFICEFAX) VALUES ('%1', '%2', '%3', '%4', '%1@example.com', "
                                               "'+1 800-55%5')")
                                    .arg(QLatin1String(id), QString::fromUtf8(surname), QLatin1String(given),
                                         QLatin1String(job), QLatin1String(id + 1))));
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                    .arg(QLatin1String(id))
                                    .arg(kRunner)));
            // Only 'ra' gets recipients. 'rb' must stay without any, because the test for missing
            // recipients relies on it.
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) VALUES ('ra', '%1')")
                                    .arg(QLatin1String(id))));
        }
        // The id selects the request and has to be set before opening; the request is opened
        // before the recipients, whose host it is.
        m_requests.IDValue = Variant::fromString(QStringLiteral("ra"));
        ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
        ASSERT_EQ(m_recipients.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_recipients.CorrespondenceRecipientsRecordset.Rows(), 2);
        // Stands in for the desktop: it notes the path and reports success, so no word processor
        // starts during the tests.
        wordmerge::setDesktopOpener([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    // The hooks outlive a single test, while the functions put into them hold references to this
    // fixture or to locals of the test body. They are cleared first, then the recordsets are
    // closed while the database is still there, and the base comes last.
    void TearDown() override
    {
        wordmerge::setDesktopOpener({});
        ClsCorrespondence::setPrintDialog({});
        setMergeMailPorts({});
        m_recipients.MyCloseRecordset();
        m_requests.MyCloseRecordset();
        TemplatesTest::TearDown();
    }
    // Bare file names sorted by name, so a result can be compared with a literal list whatever
    // order the file system returns.
    QStringList workingFiles() const
    {
        return QDir(m_store.TempFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Joins the three counts into one text of the form 2/2/2, so a single comparison notices a row
    // added to or removed from files, requests or recipients.
    QString rows() { return count("TBLFILE") + u'/' + count("TBLCRSPD") + u'/' + count("TBLRECEIPTOR"); }

    ClsCorrespondence m_requests;
    ClsCorrRecipients m_recipients;
    // Paths handed to the desktop opener, in the order of the calls.
    QStringList opened;
};

// Views the whole list first, then the selected recipient alone, and ends with the clean-up of
// both letters, which is why the later counts depend on the earlier steps.
TEST_F(MailViewTest, ViewOpensOneDocumentOfBothRecipientsAndKeepsTheWorkingCopy)
{
    // An unsaved edit of the request's document: the merge must leave it alone.
    const QString work = inWorkingFolder(QStringLiteral("A.docx"));
    writeFile(work, "unsaved edit");
    // Registers the file under the owner, view and request id, so the store holds it as the
    // current copy of 'ra' when the merge starts.
    m_store.setTempFile(work, ClsCorrespondence::kOwner, ClsCorrespondence::kView, QStringLiteral("ra"));
    const QString before = rows();

    ASSERT_EQ(m_requests.MailView(0, 1), 0) << shown.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    // The letter's one field the data lacks is named before the merge, and the user let it stay blank.
    ASSERT_EQ(m_boxes->records().size(), 1);
    // The line breaks on both sides show that the name stands on a line of its own and is not just
    // part of a longer one.
    EXPECT_TRUE(m_boxes->records().first().request.text.contains(QStringLiteral("\nNoSuchField\n")))
        << m_boxes->records().first().request.text.toStdString();
    EXPECT_EQ(m_store.TempFile(), work);
    QFile kept(work);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("unsaved edit"));
    // Only the merged document is left beside the working copy: no data file, no download.
    EXPECT_EQ(workingFiles(), (QStringList{QStringLiteral("A.docx"), QFileInfo(opened.first()).fileName()}));
    EXPECT_EQ(rows(), before);

    // An empty result is taken to mean that the reader is not installed. The checks above have
    // already counted by then; the skip leaves out only what follows.
    const std::optional<QJsonObject> read = wt::readWithPythonDocx(opened.first());
    if (!read)
        GTEST_SKIP() << "python-docx is not installed";
    QStringList paragraphs;
    for (const auto& p : read->value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    const QString all = paragraphs.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Ode, \"Jr\","))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Bee,"))) << all.toStdString();
    const QJsonArray tables = read->value(QStringLiteral("tables")).toArray();
    // The letter contains one table, so two tables mean two merged letters.
    ASSERT_EQ(tables.size(), 2);
    // The recipients in the list's order (by name), each table its own recipient's.
    // The name as the contact screens show it in English: given name first, one blank between.
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Bob Bee"));
    // The indexes are table, row, cell: the second row holds the recipient's values, the name in
    // cell 0 and the job title in cell 1.
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Chief"));
    EXPECT_EQ(tables.at(1).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Ann Ode, \"Jr\""));
    EXPECT_EQ(tables.at(1).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Buyer"));
    // indexOf gives -1 for a missing text, which would pass this comparison for Bee; the contains
    // checks above rule that out.
    EXPECT_LT(all.indexOf(QStringLiteral("Dear Bee,")), all.indexOf(QStringLiteral("Dear Ode")));

    // The selected recipient alone.
    opened.clear();
    ClsRecordset& people = m_recipients.CorrespondenceRecipientsRecordset;
    // Positions count from 1, so this is the second row, Ode.
    people.setAbsolutePosition(2);
    ASSERT_EQ(m_requests.MailView(0, 2), 0);
    ASSERT_EQ(opened.size(), 1);
    const std::optional<QJsonObject> one = wt::readWithPythonDocx(opened.first());
    // A missing reader is a failure here, not a skip, because the same call has already worked
    // above.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->value(QStringLiteral("tables")).toArray().size(), 1);

    // The shown letters leave with the program: shut-down deletes them, and only them.
    EXPECT_EQ(ClsCorrespondence::MergedLetters().size(), 2);
    ClsCorrespondence::DeleteMergedLetters();
    EXPECT_EQ(workingFiles(), QStringList{QStringLiteral("A.docx")});
    EXPECT_TRUE(ClsCorrespondence::MergedLetters().isEmpty());
}

// A document whose fields were named in the other language (its Chinese captions) merges the
// same; a field the catalogue does not know is named first, and No stops the merge.
TEST_F(MailViewTest, FieldsNamedByTheirCaptionsMergeAndUnknownOnesAreNamedFirst)
{
    // The letter with its fields named by their Chinese captions, as a Chinese session once wrote them.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = QStringLiteral(CORRESPONDENCE_TEST_DATA "/letter");
    // The Hidden flag matters: a Word package keeps its root relationships in _rels/.rels, and a
    // name with a leading dot is hidden on Unix. Without that part the packed copy would not be a
    // readable document.
    QDirIterator parts(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (parts.hasNext()) {
        const QString path = parts.next();
        const QString part = QDir(source).relativeFilePath(path);
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << part.toStdString();
        QByteArray bytes = in.readAll();
        // The patterns match bytes including the blanks, two before LastName and one before the
        // others. A pattern that is not found changes nothing and raises no error, so a letter
        // edited to other spacing would quietly keep its column names.
        if (part == QLatin1String("word/document.xml"))
            bytes.replace("MERGEFIELD  LastName", QStringLiteral("MERGEFIELD  姓").toUtf8())
                .replace("MERGEFIELD JobTitle", QStringLiteral("MERGEFIELD 职务").toUtf8())
                .replace("MERGEFIELD Name", QStringLiteral("MERGEFIELD 姓名").toUtf8());
        // Opening a file for writing does not create its folder, so the part's parent folder is
        // made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(part)).path()));
        QFile out(folder.filePath(part));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when the loop body ends; packFolder then reads
        // complete parts.
        out.write(bytes);
    }
    const QString letter = m_dir.filePath(QStringLiteral("captions.docx"));
    ASSERT_TRUE(wt::packFolder(folder.path(), letter));
    QFile packed(letter);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QByteArray bytes = packed.readAll();
    // Replaces the bytes and the size under the same file id, so request 'ra' keeps pointing to it
    // and needs no change itself.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLFILE SET F_FSIZE = %1, F_FDATA = X'%2' WHERE F_FILEID = 'fa'")
                            .arg(bytes.size())
                            .arg(QString::fromLatin1(bytes.toHex()))));

    // No: nothing is merged, and the box named the field.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    EXPECT_EQ(m_requests.MailView(0, 1), -1);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records().first().request.text.contains(QStringLiteral("\nNoSuchField\n")));
    // This character is also the first of the caption for the full name, so one check covers both
    // captions: neither may be reported as unknown.
    EXPECT_FALSE(m_boxes->records().first().request.text.contains(QStringLiteral("姓")));

    // Yes, in an English session: the caption-named fields are filled from their own columns.
    m_boxes->clear();
    ASSERT_EQ(m_requests.MailView(0, 1), 0) << shown.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    const std::optional<QJsonObject> read = wt::readWithPythonDocx(opened.first());
    // Deleted once the content is in memory but before the possible skip, so no letter stays in
    // the shared list on either path.
    ClsCorrespondence::DeleteMergedLetters();
    if (!read)
        GTEST_SKIP() << "python-docx is not installed";
    QStringList paragraphs;
    for (const auto& p : read->value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    const QString all = paragraphs.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Bee,"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Ode, \"Jr\","))) << all.toStdString();
    const QJsonArray tables = read->value(QStringLiteral("tables")).toArray();
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Bob Bee"));
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Chief"));
}

// A recipient whose contact was deleted (by another user) is no recipient any more: the list read
// again, the merge makes the other letter alone.
TEST_F(MailViewTest, ARecipientWhoseContactWasDeletedGetsNoLetter)
{
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCONTACT WHERE F_CNTCTID = 'k1'")));
    // No statement here touches TBLRECEIPTOR; the recipient's row goes with the contact in the
    // database itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECEIPTOR WHERE F_CNTCTID = 'k1'")), QStringLiteral("0"));
    // The open recordset still holds the two rows read in SetUp, so it is read again before the
    // merge.
    ASSERT_EQ(m_recipients.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_recipients.CorrespondenceRecipientsRecordset.Rows(), 1);
    ASSERT_EQ(m_requests.MailView(0, 1), 0) << shown.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    const std::optional<QJsonObject> read = wt::readWithPythonDocx(opened.first());
    ClsCorrespondence::DeleteMergedLetters();
    if (!read)
        GTEST_SKIP() << "python-docx is not installed";
    QStringList paragraphs;
    for (const auto& p : read->value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    const QString all = paragraphs.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Bee,"))) << all.toStdString();
    // Looks for the bare surname, not the salutation, so a trace of the deleted contact in any
    // paragraph fails the test.
    EXPECT_FALSE(all.contains(QStringLiteral("Ode"))) << all.toStdString();
    EXPECT_EQ(read->value(QStringLiteral("tables")).toArray().size(), 1);
}

TEST_F(MailViewTest, PrintPutsEachRecipientOnAPageOfItsOwn)
{
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    // Takes the place of the print dialog: it directs the printer to a PDF file and returns true
    // as a user who accepts. It refers to locals of this test, and TearDown removes it.
    ClsCorrespondence::setPrintDialog([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    ASSERT_EQ(m_requests.MailView(1, 1), 0) << shown.join(u'\n').toStdString();
    // One dialog serves the whole run, not one per recipient.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(u',').toStdString();
    const std::optional<wt::ToolRun> text = wt::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, 30000);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->output.contains(QStringLiteral("Dear Ode, \"Jr\","))) << text->output.toStdString();
    EXPECT_TRUE(text->output.contains(QStringLiteral("Dear Bee,"))) << text->output.toStdString();
    // pdftotext ends a page with a form feed, so two letters on their own pages give at least two.
    // A letter running over onto a further page would add more.
    EXPECT_GE(text->output.count(u'\f'), 2);
    EXPECT_FALSE(text->output.contains(QChar(0x2502)));
}

// Three runs over the same list: mail with attachments, mail with the letter as text, then fax.
// The sent messages and the recorded boxes are cleared between runs, so the counts belong to one
// run.
TEST_F(MailViewTest, MailAndFaxSendOneMessagePerRecipient)
{
    QList<mail::MailMessage> sent;
    mail::MailSettings settings;
    settings.transport = mail::TransportKind::Smtp;
    settings.faxAddress = QStringLiteral("{number}@fax.example");
    // The first port supplies the settings, the second sends. This sender only records the message
    // and reports success, so nothing reaches the network.
    setMergeMailPorts({[&] { return settings; },
                       [&](const mail::MailMessage& m, const mail::MailSettings&) {
                           sent << m;
                           return mail::MailResult{true, {}};
                       }});
    // A third recipient with neither an address nor a fax number.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('k3', 'Zed', 'Zoe')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('k3', %1, 1)").arg(kRunner)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) VALUES ('ra', 'k3')")));
    ASSERT_EQ(m_recipients.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_recipients.CorrespondenceRecipientsRecordset.Rows(), 3);
    // Attached: each recipient's merged document (the letter's unknown field may stay blank).
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::Yes});
    ASSERT_EQ(m_requests.MailView(2, 1), 0) << shown.join(u'\n').toStdString();
    // The three boxes are the unknown field, the question about attachments and the closing
    // summary; only the first two had answers queued.
    ASSERT_EQ(m_boxes->records().size(), 3);
    EXPECT_TRUE(m_boxes->records().at(0).request.text.contains(QStringLiteral("NoSuchField")));
    EXPECT_TRUE(m_boxes->records().at(1).request.text.startsWith(QStringLiteral("Do you send the mail(s) in attachment")));
    // The end: how many went, and who got nothing for want of an address.
    EXPECT_EQ(m_boxes->records().at(2).request.text,
              QStringLiteral("Messages sent: 2\n\nNo message went to these recipients, who have no e-mail address:\nZoe Zed"));
    ASSERT_EQ(sent.size(), 2);
    // Messages go out in the list's order by name, so Bob Bee (k2) comes before Ann Ode (k1).
    EXPECT_EQ(sent.at(0).to.first().address, QStringLiteral("k2@example.com"));
    EXPECT_EQ(sent.at(0).to.first().name, QStringLiteral("Bob Bee"));
    EXPECT_EQ(sent.at(1).to.first().address, QStringLiteral("k1@example.com"));
    for (const mail::MailMessage& m : sent) {
        // The subject is the stored file name, F_FNAME 'Offer', and not the request's own
        // F_CRSPDNAME, which is 'A'.
        EXPECT_EQ(m.subject, QStringLiteral("Offer"));
        ASSERT_EQ(m.attachments.size(), 1);
        // Named after the request, not after the working file.
        EXPECT_EQ(m.attachments.first().name, QStringLiteral("Offer.docx"));
        // A Word document is a zip package, and those begin with the letters PK.
        EXPECT_TRUE(m.attachments.first().data.startsWith("PK"));
        EXPECT_TRUE(m.body.isEmpty());
    }
    // In the text: the body is the merged letter.
    sent.clear();
    m_boxes->clear();
    // Yes lets the unknown field stay blank; No to the attachment question puts the letter into
    // the body instead.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::No});
    ASSERT_EQ(m_requests.MailView(2, 1), 0);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent.at(0).body.contains(QStringLiteral("Dear Bee,"))) << sent.at(0).body.toStdString();
    EXPECT_TRUE(sent.at(1).body.contains(QStringLiteral("Dear Ode, \"Jr\","))) << sent.at(1).body.toStdString();
    EXPECT_TRUE(sent.at(0).attachments.isEmpty() && sent.at(0).files.isEmpty());

    // Fax: the gateway's address by the mapping, the document as a PDF.
    sent.clear();
    m_boxes->clear();
    ASSERT_EQ(m_requests.MailView(3, 1), 0) << shown.join(u'\n').toStdString();
    // One box fewer than for mail: a fax does not ask about attachments, so the summary is the
    // second record.
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records().at(1).request.text,
              QStringLiteral("Messages sent: 2\n\nNo fax went to these recipients, who have no fax number:\nZoe Zed"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).to.first().address, QStringLiteral("+1800552@fax.example"));
    EXPECT_EQ(sent.at(1).to.first().address, QStringLiteral("+1800551@fax.example"));
    for (const mail::MailMessage& m : sent) {
        EXPECT_TRUE(m.to.first().address.endsWith(QStringLiteral("@fax.example"))) << m.to.first().address.toStdString();
        ASSERT_EQ(m.attachments.size(), 1);
        // The PDF file signature, which shows that the Word document was converted before sending.
        EXPECT_TRUE(m.attachments.first().data.startsWith("%PDF"));
    }
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(u',').toStdString();
}

// The SMTP sink beside the data server of this fixture.
struct Sink : mail::SmtpSink {
    using SmtpSink::received;
    using SmtpSink::SetUp;
    using SmtpSink::TearDown;
    // Makes the sink's protected settings readable, so the merge can be pointed at its server.
    const mail::MailSettings& settings() const { return m_settings; }
    // The sink is itself a test fixture with a pure virtual TestBody. The empty override lets it
    // be created as a plain object; the framework does not run it.
    void TestBody() override {}
};

TEST_F(MailViewTest, MailGoesOutThroughTheSmtpServerAfterTheQuestion)
{
    Sink sink;
    sink.SetUp();
    // The sink's SetUp is called by hand, so a skip or fatal failure in it is recorded against the
    // running test. Both are checked here, because without a server there is nothing to send to.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The sending port is left empty, so the program's own SMTP sending runs, with the sink's
    // settings.
    setMergeMailPorts({[&] { return sink.settings(); }, {}});
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::Yes});
    ASSERT_EQ(m_requests.MailView(2, 1), 0) << shown.join(u'\n').toStdString();
    // The messages are fetched while the sink is still up; TearDown comes after.
    const QJsonArray got = sink.received();
    sink.TearDown();
    ASSERT_EQ(got.size(), 2);
    QStringList to;
    for (const auto& m : got) {
        const QJsonObject message = m.toObject();
        EXPECT_EQ(message.value(QStringLiteral("subject")).toString(), QStringLiteral("Offer"));
        // A recipient is stored as a pair, and element 1 is the address.
        to << message.value(QStringLiteral("to")).toArray().at(0).toArray().at(1).toString();
        const QJsonArray files = message.value(QStringLiteral("files")).toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Offer.docx"));
        EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("type")).toString(),
                  QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
    }
    // Sorted because this test does not depend on the order in which the messages arrived.
    to.sort();
    EXPECT_EQ(to, (QStringList{QStringLiteral("k1@example.com"), QStringLiteral("k2@example.com")}));
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(u',').toStdString();
}

TEST_F(MailViewTest, NoRequestOrNoRecipientMakesNothing)
{
    struct Case {
        const char* name;
        const char* request; // "" no rows
        const char* message;
    };
    // The order matters: the second case deletes all requests and recipients, so the case that
    // needs 'rb' has to come first.
    const Case cases[] = {
        {"no recipients", "rb", "Recipients are required for Mail Merge.\n\nPlease select the recipients applet"},
        {"no request", "", "This operation is not allowed because no correspondence has been selected."},
    };
    for (const Case& c : cases) {
        m_recipients.MyCloseRecordset();
        m_requests.MyCloseRecordset();
        if (*c.request == 0) {
            // Recipient rows name their request in F_CRSPDID, so they are deleted before the
            // requests.
            ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLRECEIPTOR")));
            ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCRSPD")));
        }
        m_requests.IDValue = Variant::fromString(QLatin1String(c.request));
        ASSERT_EQ(m_requests.MyOpenRecordset(), 0);
        ASSERT_EQ(m_recipients.MyOpenRecordset(1), 0);
        // Drops what earlier steps reported, so the count of exactly one below belongs to this
        // case alone.
        shown.clear();
        EXPECT_EQ(m_requests.MailView(0, 1), -1) << c.name;
        // The message also fixes the order of the checks. With no request there are no recipients
        // either, yet the request is what gets reported; 'rb' has an empty document as well, yet
        // the missing recipients are reported.
        EXPECT_EQ(reported(QString::fromUtf8(c.message)), 1) << c.name << shown.join(u'\n').toStdString();
        EXPECT_TRUE(opened.isEmpty()) << c.name;
        EXPECT_TRUE(workingFiles().isEmpty()) << c.name;
    }
}

} // namespace
} // namespace qv::correspondence::test
