/*
 * Composes one message from the send context and hands it to the transport. SendByKind picks a
 * procedure by the context's kind; each procedure is a row of constants that a Send object works
 * through: recipients, template, attachments, then the open port. The steps gather into one
 * message and stop at the first failure, which is reported and removes the attachment copies made
 * so far. Copies that a desktop program still has to read move to the DesktopCopies list once the
 * hand-over succeeds and stay there until DeleteDesktopCopies runs.
 */
#include "sendprocedures.h"

#include "faxaddress.h"
#include "mailtransport.h"
#include "mdlemailfaxglobal.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datasourceenums.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace qv::emailfax {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_SelectState;

const QString kNoTemplate = QStringLiteral("<None>");
// Given as the source of export failures in place of the send's title.
const QString kExportSource = QStringLiteral("SendOppotunityColumnEmail");

// One procedure of the kind table: the columns it addresses and names by, its merge object and
// whether its e-mail carries attachments. The fax name is the surname followed by one blank when
// there is one, then the given name; an account's is its short name followed by one blank.
struct Procedure {
    const char* email; // none: the e-mail has no recipients
    const char* fax;   // none: the fax has no recipients
    const char* surname;
    const char* givenName;
    const char* object; // none: the body is not merged
    bool attachments;
    bool faxByContact; // fax is the F_CNTCTID key: the number is the contact's own
};

// Serves the faxes of kind 10 as well, because kHostContact names no fax column.
const Procedure kContact{"F_EMAIL", "F_OFFICEFAX", "F_SURNAME", "F_GIVENNAME", "Contact", true, false};
const Procedure kOpportunity{"PRIM_EMAIL", "PRIM_OFFICEFAX", "PRIM_SURNAME", "PRIM_GIVENNAME", "Opportunity", true,
                             false};
// The activity frames' CONTACT_OFFICEFAX holds the contact's office telephone, so the fax number
// is read from the contact itself.
const Procedure kActivity{"CONTACT_EMAIL", "F_CNTCTID", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "Activity", true, true};
// An account has no e-mail address of its own.
const Procedure kAccount{nullptr, "F_ACCFAX", "F_ACCSNAME", nullptr, "Account", true, false};
// Without columns and without attachments, only the template's text gets into the message, and its
// placeholders stay as they are.
const Procedure kNone{nullptr, nullptr, nullptr, nullptr, nullptr, false, false};
// The object name goes to the merge port exactly as spelled here; it is a key, not a text for
// display.
const Procedure kRecipient{"F_EMAIL", "F_OFFICEFAX", "F_SURNAME", "F_GIVENNAME", "Receipent", true, false};
const Procedure kHostContact{"F_EMAIL", nullptr, "F_SURNAME", "F_GIVENNAME", "HostContact", true, false};

// Fields are counted from 1. Null means the source has no such column, which column() turns into a
// reported failure.
const datasource::ClsFields* fieldOf(ClsRecordset& source, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (qint32 i = 1; i <= source.Count(); ++i) {
        const datasource::ClsFields* field = source.fieldAt(i);
        if (field && field->Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

// A present value: neither empty, null nor the empty text.
QString textOf(const datasource::ClsFields* field, qint32 row)
{
    // Null is expected here: a procedure that names no surname or given name column leaves that
    // field unset, and its text is then empty.
    if (!field)
        return {};
    const Variant value = field->GetValue(row);
    return value.isEmpty() || value.isNull() ? QString() : value.displayText().trimmed();
}

// The source shows records that may be addressed and merged: not in query mode, not closed.
bool showsRecords(ClsRecordset* source)
{
    return source && source->EditStatus() != Enum_EditStatus::E_Nothing
        && source->EditStatus() != Enum_EditStatus::E_Query;
}

// One object serves one send. It keeps references to the run, the context and the procedure, so
// these have to outlive it; the procedures are constants of this file. m_email decides between
// e-mail and fax here, not the context's SendAsEmail, since a kind 12 fax is composed as an
// e-mail.
class Send {
public:
    Send(const SendRun& run, const Procedure& procedure, bool email)
        : m_run(run),
          m_context(run.context),
          m_procedure(procedure),
          m_email(email),
          m_source(EmailFaxTexts::text(email ? EmailFaxTexts::SendEmailTitle : EmailFaxTexts::SendFaxTitle))
    {}

    // Recipients come first, so a send that can reach nobody ends before a template is read or an
    // attachment is written to disk.
    bool run(const QString& TemplateName)
    {
        // A step that returns false has already reported and cleaned up through fail(). abandon()
        // then finds no copies left and only supplies the result.
        if (!addRecipients() || !readTemplate(TemplateName) || !addAttachments())
            return abandon();
        // An empty list is allowed: kind 12 and an account's e-mail open a message without
        // recipients.
        if (!m_message.to.isEmpty()) {
            QString error;
            if (!mail::checkedRecipients(m_message.to, &error))
                return fail(m_source, error);
        }
        const mail::MailResult result = m_run.ports.open ? m_run.ports.open(m_message) : mail::MailResult{};
        if (!result.sent)
            return fail(m_source, result.error);
        // From here on DeleteDesktopCopies is in charge of the copies. Appending them earlier
        // would leave files in the list that a failed send has removed. With SMTP m_copies is
        // empty.
        DesktopCopies().append(m_copies);
        return true;
    }

private:
    // Returns false in every case, so that a step can report, clean up and leave in one statement.
    bool fail(const QString& source, const QString& description)
    {
        if (m_run.ports.report)
            m_run.ports.report(source, description);
        return abandon();
    }
    bool abandon()
    {
        for (const QString& path : m_copies)
            QFile::remove(path);
        m_copies.clear();
        return false;
    }
    bool column(ClsRecordset& source, const char* name, const datasource::ClsFields** out)
    {
        *out = fieldOf(source, name);
        if (*out)
            return true;
        return fail(m_source, EmailFaxTexts::text(EmailFaxTexts::NoSuchColumn).arg(QString::fromLatin1(name)));
    }

    // True also when there is nobody to address, because the procedure has no column, the source
    // shows no records or no row is chosen. False means that the failure has been reported.
    bool addRecipients()
    {
        const char* addressColumn = m_email ? m_procedure.email : m_procedure.fax;
        ClsRecordset* source = m_context.RecipientSource;
        if (!addressColumn || !showsRecords(source))
            return true;
        QList<qint32> rows;
        // In multiple selection only the selected rows count, and none selected means no
        // recipients. Otherwise the current row is the one recipient.
        if (source->SelectState() == Enum_SelectState::S_Multi) {
            for (qint32 row = 1; row <= source->Rows(); ++row) {
                if (source->GetSelectRow(row))
                    rows.append(row);
            }
        } else if (source->Rows() > 0) {
            rows.append(source->AbsolutePosition());
        }
        if (rows.isEmpty())
            return true;
        // The columns are resolved once, before the rows, so a missing column ends the send with
        // one report and not one for each row.
        const datasource::ClsFields* address = nullptr;
        const datasource::ClsFields* surname = nullptr;
        const datasource::ClsFields* givenName = nullptr;
        if (!column(*source, addressColumn, &address)
            || (m_procedure.surname && !column(*source, m_procedure.surname, &surname))
            || (m_procedure.givenName && !column(*source, m_procedure.givenName, &givenName)))
            return false;
        QStringList without; // the records left out, by name, so that nobody is skipped unseen
        const auto leftOut = [&](qint32 row, const QString& first, const QString& second) {
            // The trim removes the blank that join leaves beside an empty part: "Acme" and "" give
            // "Acme". A record without a name is listed by its row number.
            const QString name = QStringList{first, second}.join(u' ').trimmed();
            without << (name.isEmpty() ? EmailFaxTexts::text(EmailFaxTexts::RowNumber).arg(row) : name);
        };
        for (const qint32 row : rows) {
            const QString first = textOf(surname, row);
            const QString second = textOf(givenName, row);
            if (m_email) {
                const QString to = textOf(address, row);
                if (to.isEmpty()) {
                    leftOut(row, first, second);
                    continue;
                }
                // "Smith" and "Ann" give "Smith Ann"; a missing part leaves no blank behind.
                QString name = first;
                if (!second.isEmpty())
                    name = name.isEmpty() ? second : name + u' ' + second;
                m_message.to.append({name, to});
                continue;
            }
            // With faxByContact the column holds the contact's key, so the number has to be
            // fetched through the port before it can be tested for being empty.
            const QString number = m_procedure.faxByContact ? contactFax(textOf(address, row)) : textOf(address, row);
            if (number.isEmpty()) {
                leftOut(row, first, second);
                continue;
            }
            QString error;
            const std::optional<mail::MailRecipient> recipient =
                mail::faxRecipient(FaxAddressText(first, second, number), m_run.settings.faxAddress, &error);
            // An address that cannot be formed ends the whole send, while a missing number only
            // leaves its record out.
            if (!recipient)
                return fail(m_source, error);
            m_message.to.append(*recipient);
        }
        if (without.isEmpty())
            return true;
        const QString names = without.join(QStringLiteral(", "));
        // Nobody left to write to: no empty message window, but what is missing and for whom.
        if (m_message.to.isEmpty())
            return fail(m_source,
                        EmailFaxTexts::text(m_email ? EmailFaxTexts::NoEmailAddress : EmailFaxTexts::NoFaxNumber).arg(names));
        // Some recipients remain, so this report is only a notice and the send goes on: of three
        // rows with one lacking an address, two are written to and the third is named.
        if (m_run.ports.report)
            m_run.ports.report(m_source,
                               EmailFaxTexts::text(m_email ? EmailFaxTexts::SomeWithoutEmail : EmailFaxTexts::SomeWithoutFax)
                                   .arg(names));
        return true;
    }

    QString contactFax(const QString& contactId) const
    {
        // A missing key or port gives an empty number, and the record is then listed as one
        // without a fax number.
        return contactId.isEmpty() || !m_run.ports.contactFax ? QString() : m_run.ports.contactFax(contactId).trimmed();
    }

    bool readTemplate(const QString& TemplateName)
    {
        // Subject and body stay unset, and that is a success.
        if (TemplateName.isEmpty() || TemplateName == kNoTemplate)
            return true;
        // The name comes from the folder listing; anything that could leave the folder is refused.
        if (MdlEmailFaxGlobal::BareFileName(TemplateName) != TemplateName || TemplateName == QStringLiteral(".."))
            return fail(m_source, EmailFaxTexts::text(EmailFaxTexts::TemplateNotInFolder).arg(TemplateName.left(64)));
        QFile file(QDir(m_context.TemplateFolder).filePath(TemplateName));
        QByteArray content;
        if (file.open(QIODevice::ReadOnly))
            content = file.readAll();
        // isOpen() covers a file that could not be opened, error() one that failed while it was
        // read; the file is still open at this point.
        if (!file.isOpen() || file.error() != QFileDevice::NoError)
            return fail(m_source,
                        EmailFaxTexts::text(EmailFaxTexts::TemplateUnreadable).arg(TemplateName, file.errorString()));
        TemplateText text = ParseTemplate(content);
        ClsRecordset* source = m_context.RecipientSource;
        // Placeholders take values only when exactly one record supplies them.
        if (!text.body.isEmpty() && m_procedure.object && m_run.ports.merge && showsRecords(source)
            && source->SelectState() != Enum_SelectState::S_Multi)
            m_run.ports.merge(text.body, *source, QString::fromLatin1(m_procedure.object));
        // Only the body has gone through the merge; the subject is taken as the template has it.
        m_message.body = text.body;
        m_message.subject = text.subject;
        return true;
    }

    // A fax carries no attachments, and only selected rows are taken. Unlike the recipients, there
    // is no falling back to the current row, so without a selection the message goes out without
    // files.
    bool addAttachments()
    {
        ClsRecordset* source = m_context.AttachmentSource;
        if (!m_email || !m_procedure.attachments || !source || source->Rows() < 1)
            return true;
        QList<qint32> rows;
        for (qint32 row = 1; row <= source->Rows(); ++row) {
            if (source->GetSelectRow(row))
                rows.append(row);
        }
        if (rows.isEmpty())
            return true;
        const datasource::ClsFields* key = nullptr;
        const datasource::ClsFields* name = nullptr;
        const datasource::ClsFields* type = nullptr;
        if (!column(*source, "F_FILEID", &key) || !column(*source, "FILE__NAME", &name)
            || !column(*source, "FILE__TYPE", &type))
            return false;
        const bool holdInMessage = m_run.settings.transport == mail::TransportKind::Smtp;
        for (const qint32 row : rows) {
            const QString fileId = textOf(key, row);
            // Skipped before a path is made, so such a row uses up no attachment name.
            if (fileId.isEmpty())
                continue;
            // Call this once per row: it enters the name in the context and may raise the counter,
            // so a second call would give another path.
            const QString path = m_context.AttachmentPath(textOf(name, row), textOf(type, row));
            const bool exported = m_run.ports.exportAttachment && m_run.ports.exportAttachment(fileId, path) == 0;
            if (!exported) {
                // Removes what may lie at this path, which is not in m_copies yet; fail() removes
                // the copies of earlier rows. One failed export thus ends the whole send.
                QFile::remove(path);
                return fail(kExportSource, EmailFaxTexts::text(EmailFaxTexts::ExportFailed));
            }
            if (!holdInMessage) {
                // The desktop's program reads the copy later; it goes at shut-down.
                m_copies.append(path);
                // The path stands in both lists: this one tells the transport what to attach,
                // m_copies what to delete.
                m_message.files.append(path);
                continue;
            }
            // The message holds the bytes; the copy goes as soon as it is read.
            QFile file(path);
            QByteArray data;
            // The order within the condition matters: error() tells about the read only after
            // readAll() has run, and a failed open skips both.
            const bool read =
                file.open(QIODevice::ReadOnly) && ((data = file.readAll()), file.error() == QFileDevice::NoError);
            // Closed before the removal, because Windows does not delete a file that is held open
            // this way. The copy is removed before the result is looked at, so it goes after a
            // failed read too.
            file.close();
            QFile::remove(path);
            if (!read)
                return fail(kExportSource, EmailFaxTexts::text(EmailFaxTexts::ExportFailed));
            // The name comes from the path and is therefore the cleaned, unique one, not the text
            // of the record.
            m_message.attachments.append({QFileInfo(path).fileName(), data});
        }
        return true;
    }

    const SendRun& m_run;
    MdlEmailFaxGlobal& m_context;
    const Procedure& m_procedure;
    bool m_email;
    QString m_source;
    mail::MailMessage m_message;
    QStringList m_copies;
};

bool send(const SendRun& run, const Procedure& procedure, bool email, const QString& TemplateName)
{
    return Send(run, procedure, email).run(TemplateName);
}

} // namespace

// "Smith" and "Ann" are passed on as "Smith Ann". Without a given name the blank after the surname
// stays.
QString FaxAddressText(const QString& surname, const QString& givenName, const QString& number)
{
    return mail::faxText((surname.isEmpty() ? QString() : surname + u' ') + givenName, number);
}

// The first line becomes the subject and each further line a body line ended by CR LF, whatever
// line breaks the file uses. "Hi\nA\n\nB" gives the subject "Hi" and the body "A\r\n\r\nB\r\n".
// Empty content gives an empty subject and body.
TemplateText ParseTemplate(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    // A byte order mark would otherwise become the first character of the subject.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    QString line;
    bool open = false; // a line has begun that no line break has ended yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            open = false;
            // Takes CR LF as one break; counted as two, it would put an empty line after each
            // line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        line += c;
        open = true;
    }
    // Keeps a last line without a break. After a final break nothing is open, so "Hi\n" is one
    // line and the body stays empty.
    if (open)
        lines.append(line);
    TemplateText result;
    if (lines.isEmpty())
        return result;
    result.subject = lines.takeFirst();
    for (const QString& bodyLine : lines)
        result.body += bodyLine + QStringLiteral("\r\n");
    return result;
}

// Kind and direction come from the context, which has to be filled before the call. The template
// name is passed on unchecked; readTemplate tests it.
bool SendByKind(const SendRun& run, const QString& TemplateName)
{
    const bool email = run.context.SendAsEmail;
    switch (run.context.SendKind) {
    case KindOpportunity:
        return email ? mdlEmailFax_Oppotunity::SendEmail(run, TemplateName)
                     : mdlEmailFax_Oppotunity::SendFax(run, TemplateName);
    case KindContact:
        return email ? mdlEmailFax_Contact::SendEmail(run, TemplateName)
                     : mdlEmailFax_Contact::SendFax(run, TemplateName);
    case KindActivity:
        return email ? mdlEmailFax_Activity::SendEmail(run, TemplateName)
                     : mdlEmailFax_Activity::SendFax(run, TemplateName);
    case KindRecipient:
        return email ? mdlEmailFax_CorrespondenceRecipient::SendEmail(run, TemplateName)
                     : mdlEmailFax_CorrespondenceRecipient::SendFax(run, TemplateName);
    case KindAccount:
        return email ? MdlEmailFax_Account::SendEmail(run, TemplateName)
                     : MdlEmailFax_Account::SendFax(run, TemplateName);
    // FaxFill already gives "HostContact" kind 2. A context that still holds kind 10 takes the
    // same contact procedure for a fax.
    case KindHostContact:
        return email ? mdlEmailFax_HostContact::SendEmail(run, TemplateName)
                     : mdlEmailFax_Contact::SendFax(run, TemplateName);
    case KindNone:
        return email ? mdlEmailFax_None::SendEmail(run, TemplateName) : mdlEmailFax_None::SendFax(run, TemplateName);
    // An unknown kind sends nothing and reports nothing.
    default:
        return false;
    }
}

// clang-format off
bool mdlEmailFax_Contact::SendEmail(const SendRun& run, const QString& t) { return send(run, kContact, true, t); }
bool mdlEmailFax_Contact::SendFax(const SendRun& run, const QString& t) { return send(run, kContact, false, t); }
bool mdlEmailFax_Oppotunity::SendEmail(const SendRun& run, const QString& t) { return send(run, kOpportunity, true, t); }
bool mdlEmailFax_Oppotunity::SendFax(const SendRun& run, const QString& t) { return send(run, kOpportunity, false, t); }
bool mdlEmailFax_Activity::SendEmail(const SendRun& run, const QString& t) { return send(run, kActivity, true, t); }
bool mdlEmailFax_Activity::SendFax(const SendRun& run, const QString& t) { return send(run, kActivity, false, t); }
bool MdlEmailFax_Account::SendEmail(const SendRun& run, const QString& t) { return send(run, kAccount, true, t); }
bool MdlEmailFax_Account::SendFax(const SendRun& run, const QString& t) { return send(run, kAccount, false, t); }
bool mdlEmailFax_None::SendEmail(const SendRun& run, const QString& t) { return send(run, kNone, true, t); }
// A fax without a record is the same plain message.
bool mdlEmailFax_None::SendFax(const SendRun& run, const QString& t) { return send(run, kNone, true, t); }
bool mdlEmailFax_CorrespondenceRecipient::SendEmail(const SendRun& run, const QString& t) { return send(run, kRecipient, true, t); }
bool mdlEmailFax_CorrespondenceRecipient::SendFax(const SendRun& run, const QString& t) { return send(run, kRecipient, false, t); }
bool mdlEmailFax_HostContact::SendEmail(const SendRun& run, const QString& t) { return send(run, kHostContact, true, t); }
// clang-format on

QStringList& DesktopCopies()
{
    // One list for the whole process, made on the first call and returned by reference so that
    // sends can append to it.
    static QStringList copies;
    return copies;
}

// Call it only when the desktop's program no longer needs the files. The list is emptied even if a
// file could not be removed, so a second call does not try that file again.
void DeleteDesktopCopies()
{
    for (const QString& path : DesktopCopies())
        QFile::remove(path);
    DesktopCopies().clear();
}

} // namespace qv::emailfax
