// The merge of a request's document with its recipients. The merge works on files of its own in
// the private folder (the data file, the downloaded document, the merged result): the request's
// working copy, saved or not, is never replaced or deleted by it.
#include "clscorrespondence.h"

#include "correspondencetexts.h"
#include "mailmergejob.h"
#include "mdlwordmergefieldsprocess.h"
#include "mergedata.h"
#include "mergemail.h"

#include "faxaddress.h"
#include "messageboxport.h"

#include "errorreporter.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "mdlfile.h"
#include "mdlwordprocess.h"
#include "templatepreview.h"
#include "worddocument.h"
#include "wordselection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <exception>

namespace qv::correspondence {

using datasource::ClsRecordset;

namespace {

// The request's name serves as base name of the generated files and as subject of the messages;
// the key below it is what CreateMergeFile gives the file store to fetch the document.
const QString kMergeRequestName = QStringLiteral("FILE__NAME");
const QString kMergeRequestFileKey = QStringLiteral("F_FILEID");
// Object names handed to readMergeColumns. Request and recipient columns go into the data file;
// group columns do not, so MailView reads their values straight from the recipient rows and
// appends them to the records.
const QStringList kRequestObjects{QStringLiteral("CorrOpportunity")};
const QStringList kRecipientObjects{QStringLiteral("CorrContact"), QStringLiteral("ContactAccount")};
const QStringList kGroupObjects{QStringLiteral("RecipientGrid"), QStringLiteral("RecipientList")};

// Returns a reference to one function-local static, so setPrintDialog can replace it. While it
// holds no function, printMerged shows a real QPrintDialog.
ClsCorrespondence::PrintDialog& printDialog()
{
    static ClsCorrespondence::PrintDialog dialog;
    return dialog;
}

void showError(const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(CorrespondenceTexts::text(CorrespondenceTexts::Error), number,
                                                      description);
}

// For messages with no ErrorInfo behind them; they are reported with number 0.
void showText(const QString& text)
{
    qint32 number = 0;
    QString description = text;
    dialogs::ErrorReporter::instance().ShowErrMessage(CorrespondenceTexts::text(CorrespondenceTexts::Error), number,
                                                      description);
}

// The documents laid out as the preview shows them, each on a page of its own.
Status layOut(const QList<QByteArray>& documents, QTextDocument& combined)
{
    // One cursor writes the whole result, so each document lands after the one before it.
    QTextCursor cursor(&combined);
    for (qsizetype i = 0; i < documents.size(); ++i) {
        Result<std::unique_ptr<docx::WordDocument>> doc = docx::WordDocument::fromBytes(documents.at(i), QString());
        if (!doc.ok())
            return doc.error();
        // No place selected: the preview draws no caret on paper.
        doc.value()->selection().setRange(docx::Range{});
        // Declared after doc, so it is destroyed first and the preview never outlives the document
        // whose raw pointer it was given.
        wordmerge::TemplatePreview preview;
        preview.showDocument(doc.value().get());
        // The break belongs to the block that opens a following document, so the first gets none:
        // three documents give two breaks and no blank leading page.
        if (i > 0) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        // The fragment is a copy of the preview's content, so it stays valid in combined when
        // preview goes away at the end of this pass.
        cursor.insertFragment(QTextDocumentFragment(preview.document()));
    }
    return {};
}

// The merged letters the desktop's programs read after the merge has ended.
QStringList& handedLetters()
{
    // Paths shared by the whole process: MailView adds shown documents, sendMerged adds files left
    // for the mail program, and DeleteMergedLetters empties the list.
    static QStringList letters;
    return letters;
}

// Adds the captions of the columns to record, each with its column's value, where the record has
// no entry of that name yet.
void addCaptions(MergeRecord& record, const QList<MergeColumn>& columns)
{
    // Names are compared case-folded. If the record holds a name twice, the later insert replaces
    // the earlier one, so the last value is the one captions receive.
    QHash<QString, QString> values;
    for (const auto& [name, value] : record)
        values.insert(name.toCaseFolded(), value);
    for (const MergeColumn& c : columns) {
        const auto own = values.constFind(c.header.toCaseFolded());
        if (own == values.cend())
            continue;
        // Copied out of the hash because the inserts below may rehash it and leave the iterator
        // own dangling.
        const QString value = *own;
        for (const QString& caption : c.captions) {
            if (values.contains(caption.toCaseFolded()))
                continue;
            // The caption is entered in the lookup as well, so a later caption that differs only
            // in case is skipped. With header "A" holding "x" and captions "Name" and "NAME", only
            // "Name" = "x" is appended.
            values.insert(caption.toCaseFolded(), value);
            record.append({caption, value});
        }
    }
}

// Deletes a file the merge made for itself.
void removeOwn(QString& path)
{
    // An empty path means no file was made. Clearing it afterwards makes a second call on the same
    // variable do nothing.
    if (!path.isEmpty())
        (void)files::removeFile(path);
    path.clear();
}

} // namespace

// Passing an empty function brings back the built-in print dialog.
void ClsCorrespondence::setPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

void ClsCorrespondence::DeleteMergedLetters()
{
    for (const QString& path : handedLetters())
        (void)files::removeFile(path);
    handedLetters().clear();
}

// Returns a copy, so callers cannot change the list that DeleteMergedLetters works from.
QStringList ClsCorrespondence::MergedLetters()
{
    return handedLetters();
}

qint16 ClsCorrespondence::CreateMergeDataFile(QString& Path, qint32 ViewContent)
{
    // Cleared before anything can fail, so an early return leaves no stale path; it is set again
    // only once the file has been written.
    Path.clear();
    try {
        // The column definitions come from the local database, so without this connection no data
        // file can be built and the call ends with error 91.
        db::Connection* base = MdlWordMergeFieldsProcess::wiring().baseConn;
        if (!base)
            return mergeFailed(ErrorInfo::make(91, QStringLiteral("The local database is not open."),
                                               QStringLiteral("CreateMergeDataFile")));
        MergeDataSource source;
        if (client::MdlDataCenter* dc = session()) {
            for (const Variant* v : {&dc->UserSurname, &dc->UserGivenName, &dc->UserTeamName, &dc->UserJobTitle,
                                     &dc->UserOfficeTel, &dc->UserOfficeFax, &dc->UserEmail, &dc->UserMobileTel})
                source.sender << v->displayText();
        } else {
            // Both branches add eight entries, so the sender list keeps its length and positions
            // when nobody is signed in; the values are then blank.
            for (int i = 0; i < 8; ++i)
                source.sender << QString();
        }
        source.requests = &m_list;
        source.recipients = m_recipients;
        Result<QList<MergeColumn>> requestColumns = readMergeColumns(*base, kRequestObjects);
        if (!requestColumns.ok())
            return mergeFailed(requestColumns.error());
        Result<QList<MergeColumn>> recipientColumns = readMergeColumns(*base, kRecipientObjects);
        if (!recipientColumns.ok())
            return mergeFailed(recipientColumns.error());
        source.requestColumns = requestColumns.value();
        source.recipientColumns = recipientColumns.value();
        // The headers are the same in every language, so a template merges in either.
        const QStringList lines =
            mergeDataLines(CorrespondenceTexts::englishText(CorrespondenceTexts::MergeHeader), source, ViewContent);
        const Result<QString> written =
            writeMergeDataFile(store().TempFolder, valueOf(m_list, kMergeRequestName).displayText(), lines);
        if (!written.ok())
            return mergeFailed(written.error());
        Path = written.value();
        return 0;
    } catch (const std::exception& e) {
        reportException(CorrespondenceTexts::text(CorrespondenceTexts::Error), e);
        Path.clear();
        return -1;
    }
}

// Shows the error and gives back -1, so a failing step can report and leave in one return
// statement.
qint16 ClsCorrespondence::mergeFailed(const ErrorInfo& error)
{
    showError(error);
    return -1;
}

qint16 ClsCorrespondence::CreateMergeFile(QString& FileName, const QString& FileBaseName,
                                          const QString& FielExtensionName)
{
    // Having no request is not an error here: the answer is 0 and FileName keeps its value.
    // CreateMainDocument relies on this to tell the case apart.
    if (isQueryOrNothing(m_list) || m_list.Rows() == 0)
        return 0;
    files::MdlFile& fs = store();
    QString fresh;
    if (fs.MakeUniqueFileName(QString(), FileBaseName, FielExtensionName, fresh) != 0) {
        showText(CorrespondenceTexts::text(CorrespondenceTexts::Error));
        return -1;
    }
    // The store gets a variable of its own, so fresh still names the reserved file for the removal
    // below and for the result, whatever the call does to its argument.
    QString target = fresh;
    if (fs.LoadFile(valueOf(m_list, kMergeRequestFileKey).displayText(), target, m_mainForm) != 0) {
        (void)files::removeFile(fresh);
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(CorrespondenceTexts::text(CorrespondenceTexts::Error));
        return -1;
    }
    FileName = fresh;
    return 0;
}

qint16 ClsCorrespondence::CreateMainDocument(QString& FileName)
{
    // Must be empty before the call: CreateMergeFile answers 0 without touching it when there is
    // no request, and the emptiness test then turns that into -1.
    FileName.clear();
    if (CreateMergeFile(FileName, valueOf(m_list, kMergeRequestName).displayText(), QStringLiteral("docx")) != 0
        || FileName.isEmpty()) {
        FileName.clear();
        return -1;
    }
    return 0;
}

qint16 ClsCorrespondence::MailView(qint32 ViewMode, qint32 ViewContent)
{
    try {
        if (isQueryOrNothing(m_list) || m_list.Rows() == 0) {
            showText(CorrespondenceTexts::text(CorrespondenceTexts::NoRequest));
            return -1;
        }
        // Request and recipients are both checked before any file is created, so these returns
        // have nothing to remove.
        if (!m_recipients || m_recipients->Rows() == 0) {
            showText(CorrespondenceTexts::text(CorrespondenceTexts::NoRecipients) + QStringLiteral("\n\n")
                     + CorrespondenceTexts::text(CorrespondenceTexts::AddRecipients));
            return -1;
        }
        QString dataPath;
        if (CreateMergeDataFile(dataPath, ViewContent) != 0)
            return -1;
        QString mainPath;
        if (CreateMainDocument(mainPath) != 0) {
            // The finish helper does not exist yet at this point, so the data file is removed by
            // hand.
            removeOwn(dataPath);
            return -1;
        }
        // From here on, returns inside the try block go through finish, which deletes both working
        // files and passes the answer on. Its argument is evaluated first, so printing, sending or
        // an error message is over before the files go.
        const auto finish = [&](qint16 answer) {
            removeOwn(dataPath);
            removeOwn(mainPath);
            return answer;
        };
        Result<MailMergeJob> job = MailMergeJob::open(mainPath);
        if (!job.ok())
            return finish(mergeFailed(job.error()));
        // The values are read back from the file just written, so the merge uses exactly what that
        // file holds.
        Result<QList<MergeRecord>> records = readMergeDataFile(dataPath);
        if (!records.ok())
            return finish(mergeFailed(records.error()));
        // The group tables and lists take their values from the same recipient rows.
        db::Connection* base = MdlWordMergeFieldsProcess::wiring().baseConn;
        // Without a local database the group list is simply empty, and the loops over it add
        // nothing.
        const Result<QList<MergeColumn>> groups = base ? readMergeColumns(*base, kGroupObjects)
                                                       : Result<QList<MergeColumn>>(QList<MergeColumn>{});
        if (!groups.ok())
            return finish(mergeFailed(groups.error()));
        // Must use the same ViewContent as the data file: record i and row i are taken to be the
        // same recipient, both for the group values below and for the addresses in sendMerged.
        const QList<qint32> rows = mergeRows(*m_recipients, ViewContent);
        QList<MergeRecord> merged = records.value();
        for (qsizetype i = 0; i < merged.size() && i < rows.size(); ++i) {
            for (const MergeColumn& c : groups.value())
                merged[i].append({c.header, groupFieldValue(*m_recipients, c, rows.at(i))});
        }
        // No records is a normal end, answered with 0. It also has to come before the
        // missing-field check, which calls first() on the list.
        if (merged.isEmpty())
            return finish(0);
        if (base) {
            // Documents whose fields were named by their captions (either language) merge too.
            const Result<QList<MergeColumn>> named = readMergeColumns(*base, kRequestObjects + kRecipientObjects);
            if (!named.ok())
                return finish(mergeFailed(named.error()));
            // Group columns can take part because their values were appended to the records above;
            // addCaptions skips a column whose header has no entry.
            const QList<MergeColumn> columns = named.value() + groups.value();
            for (MergeRecord& r : merged)
                addCaptions(r, columns);
        }
        // As the word processor's check before a merge: fields the data does not give are named
        // first, and the user decides whether they may stay blank.
        if (const QStringList missing = job.value().fieldsMissingFrom(merged.first()); !missing.isEmpty()) {
            const ui::MessageAnswer answer = ui::messageBoxPort()->question(
                QString(), CorrespondenceTexts::text(CorrespondenceTexts::FieldsMissing) + QStringLiteral("\n")
                               + missing.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
                               + CorrespondenceTexts::text(CorrespondenceTexts::MergeAnyway));
            // Any answer other than Yes stops the merge with -1 before anything is shown, printed
            // or sent.
            if (answer != ui::MessageAnswer::Yes)
                return finish(-1);
        }
        switch (ViewMode) {
        case 0: {
            const Result<QByteArray> bytes = job.value().mergeAll(merged);
            if (!bytes.ok())
                return finish(mergeFailed(bytes.error()));
            QString out;
            if (store().MakeUniqueFileName(QString(), valueOf(m_list, kMergeRequestName).displayText(),
                                           QStringLiteral("docx"), out)
                != 0)
                return finish(-1);
            QFile file(out);
            // A short write counts as a failure too. The file is closed before its removal because
            // Windows does not delete a file that is still open.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.value()) != bytes.value().size()) {
                file.close();
                (void)files::removeFile(out);
                return finish(mergeFailed(ErrorInfo::make(75, QStringLiteral("Path/File access error"), out)));
            }
            file.close();
            // The merged document stays in the private folder while the desktop's program shows it,
            // until the program ends.
            handedLetters() << out;
            // The path is already in the list, so the document is deleted at shut-down even if no
            // program could open it.
            if (!wordmerge::openWithDesktop(out))
                return finish(mergeFailed(ErrorInfo::make(5, CorrespondenceTexts::text(CorrespondenceTexts::NotOpened), out)));
            return finish(0);
        }
        case 1: {
            // Printing needs one document per recipient, since layOut puts the page breaks between
            // list entries. A record that fails to merge ends the call before anything is printed.
            QList<QByteArray> documents;
            for (const MergeRecord& r : merged) {
                const Result<QByteArray> bytes = job.value().mergeOne(r);
                if (!bytes.ok())
                    return finish(mergeFailed(bytes.error()));
                documents << bytes.value();
            }
            return finish(printMerged(documents));
        }
        case 2:
        case 3:
            return finish(sendMerged(ViewMode, merged, rows, job.value()));
        default:
            return finish(0);
        }
    } catch (const std::exception& e) {
        reportException(CorrespondenceTexts::text(CorrespondenceTexts::Error), e);
        return -1;
    }
}

qint16 ClsCorrespondence::printMerged(const QList<QByteArray>& documents)
{
    // The layout is the preview's: paragraphs and tables as text, each recipient on a page of its own.
    QTextDocument combined;
    // Laid out before the dialog appears, so a document that cannot be laid out is reported
    // without first asking for a printer.
    if (Status laid = layOut(documents, combined); !laid.ok())
        return mergeFailed(laid.error());
    QPrinter printer(QPrinter::HighResolution);
    bool accepted = false;
    if (printDialog()) {
        accepted = printDialog()(printer);
    } else {
        QPrintDialog dialog(&printer, m_mainForm);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // Cancelling the dialog prints nothing and still answers 0; only a layout failure gives -1.
    if (accepted)
        combined.print(&printer);
    return 0;
}

qint16 ClsCorrespondence::sendMerged(qint32 ViewMode, const QList<MergeRecord>& records, const QList<qint32>& rows,
                                     const MailMergeJob& job)
{
    // Asked once for the whole run, and only for e-mail. Yes attaches the merged document; any
    // other answer sends its text as the message body. For fax the value is not consulted, as that
    // branch is tested first.
    bool attach = true;
    if (ViewMode == 2) {
        const ui::MessageAnswer answer = ui::messageBoxPort()->question(
            QString(), CorrespondenceTexts::text(CorrespondenceTexts::AttachQuestion) + u'\n'
                           + CorrespondenceTexts::text(CorrespondenceTexts::AttachExplain));
        attach = answer == ui::MessageAnswer::Yes;
    }
    const MergeMailPorts ports = mergeMailPorts();
    const mail::MailSettings settings = ports.settings();
    const QString subject = valueOf(m_list, kMergeRequestName).displayText();
    QStringList failures;
    QStringList withoutAddress;
    qint32 sentCount = 0;
    // Records and rows are walked in step: entry i of each belongs to the same recipient, and the
    // shorter list ends the loop.
    for (qsizetype i = 0; i < records.size() && i < rows.size(); ++i) {
        const qint32 row = rows.at(i);
        // The address field of the merge stands for these recipient columns.
        const QString address =
            valueOf(*m_recipients, ViewMode == 2 ? QStringLiteral("F_EMAIL") : QStringLiteral("F_OFFICEFAX"), row)
                .displayText()
                .trimmed();
        const QString name = contactDisplayName(valueOf(*m_recipients, QStringLiteral("F_SURNAME"), row).displayText(),
                                                valueOf(*m_recipients, QStringLiteral("F_GIVENNAME"), row).displayText());
        // The address was trimmed, so one made only of spaces counts as missing as well.
        if (address.isEmpty()) {
            // As the word processor's merge, no message; the user is told whom it left out.
            withoutAddress << name;
            continue;
        }
        const Result<QByteArray> bytes = job.mergeOne(records.at(i));
        if (!bytes.ok())
            return mergeFailed(bytes.error());
        mail::MailMessage message;
        message.subject = subject;
        if (ViewMode == 2) {
            message.to.append({name, address});
        } else {
            QString error;
            const std::optional<mail::MailRecipient> fax =
                mail::faxRecipient(mail::faxText(name, address), settings.faxAddress, &error);
            if (!fax) {
                // A fax number that gives no recipient costs only this one message; the reason
                // goes into the closing report and the loop moves on.
                failures << error;
                continue;
            }
            message.to.append(*fax);
        }
        QTextDocument laid;
        if (Status s = layOut({bytes.value()}, laid); !s.ok())
            return mergeFailed(s.error());
        // Stays empty when the text goes into the body, and the attachment step below is then
        // skipped.
        QString file;
        if (ViewMode == 3) {
            // The fax carries the document as a PDF from the same layout as printing.
            if (store().MakeUniqueFileName(QString(), subject, QStringLiteral("pdf"), file) != 0)
                return -1;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            laid.print(&printer);
        } else if (attach) {
            if (store().MakeUniqueFileName(QString(), subject, QStringLiteral("docx"), file) != 0)
                return -1;
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes.value()) != bytes.value().size()) {
                out.close();
                (void)files::removeFile(file);
                return mergeFailed(ErrorInfo::make(75, QStringLiteral("Path/File access error"), file));
            }
        } else {
            message.body = laid.toPlainText();
        }
        if (!file.isEmpty()) {
            QFile in(file);
            if (settings.transport == mail::TransportKind::Smtp && in.open(QIODevice::ReadOnly)) {
                // SMTP takes the bytes now; the file is not needed afterwards. The reader sees the
                // letter under the request's name, not the working file's.
                const QString suffix = QFileInfo(file).suffix();
                // With subject "Offer" and a PDF the attachment is called "Offer.pdf"; with an
                // empty subject it takes the working file's own name.
                message.attachments.append({subject.isEmpty() ? QFileInfo(file).fileName() : subject + u'.' + suffix, in.readAll()});
                // Closed first, because an open file cannot be deleted on Windows.
                in.close();
                (void)files::removeFile(file);
            } else {
                // The desktop's program reads it later; it stays in the private folder until shut-down.
                message.files << file;
                handedLetters() << file;
            }
        }
        // A refused message is noted with its address and the remaining recipients are still
        // served.
        const mail::MailResult sent = ports.send(message, settings);
        if (sent.sent)
            ++sentCount;
        else
            failures << address + QStringLiteral(": ") + sent.error;
    }
    // With three recipients, one lacking an address and one refused, the report gives 1 as the
    // number sent, then the name left out, then the refusal.
    QStringList report{CorrespondenceTexts::text(CorrespondenceTexts::MessagesSent).arg(sentCount)};
    if (!withoutAddress.isEmpty())
        report << QString() << CorrespondenceTexts::text(ViewMode == 2 ? CorrespondenceTexts::NoEmailFor : CorrespondenceTexts::NoFaxFor)
               << withoutAddress.join(QStringLiteral(", "));
    if (!failures.isEmpty())
        report << QString() << failures;
    // Plain information only when nobody was left out and nothing failed; otherwise the same lines
    // appear as a warning. The answer is 0 either way, as the user has been told here.
    if (failures.isEmpty() && withoutAddress.isEmpty())
        ui::messageBoxPort()->information(QString(), report.join(u'\n'));
    else
        ui::messageBoxPort()->warning(QString(), report.join(u'\n'));
    return 0;
}

} // namespace qv::correspondence
