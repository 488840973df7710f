#include "sendfromfill.h"

#include "faxaddress.h"
#include "mdlemailfaxglobal.h"

#include "clsfields.h"
#include "clsrecordset.h"

#include <QFile>
#include <QFileInfo>

namespace qv::emailfax {
namespace {

const QString kEmailSource = QStringLiteral("SendEmail");
const QString kFaxSource = QStringLiteral("SendFax");

const datasource::ClsFields* fieldOf(const datasource::ClsRecordset& source, const char* name)
{
    if (!name || !*name)
        return nullptr;
    const QString wanted = QString::fromLatin1(name);
    for (qint32 i = 1; i <= source.Count(); ++i) {
        const datasource::ClsFields* field = source.fieldAt(i);
        if (field && field->Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

QString textOf(const datasource::ClsRecordset& source, const char* name, qint32 row)
{
    const datasource::ClsFields* field = fieldOf(source, name);
    if (!field)
        return {};
    const Variant value = field->GetValue(row);
    return value.isEmpty() || value.isNull() ? QString() : value.displayText().trimmed();
}

// The selected rows, or the current one when none is selected.
QList<qint32> rowsOf(datasource::ClsRecordset& source)
{
    QList<qint32> rows;
    for (qint32 row = 1; row <= source.Rows(); ++row) {
        if (source.GetSelectRow(row))
            rows.append(row);
    }
    if (rows.isEmpty() && source.Rows() > 0)
        rows.append(source.AbsolutePosition());
    return rows;
}

} // namespace

std::optional<AddressFields> AddressFieldsOf(qint32 sendKind)
{
    switch (sendKind) {
    case KindOpportunity:
        return AddressFields{"PRIM_EMAIL", "PRIM_OFFICEFAX", "PRIM_SURNAME", "PRIM_GIVENNAME"};
    case KindContact:
    case KindHostContact:
    case KindRecipient:
        return AddressFields{"F_EMAIL", "F_OFFICEFAX", "F_SURNAME", "F_GIVENNAME"};
    case KindActivity:
        return AddressFields{"CONTACT_EMAIL", "CONTACT_OFFICEFAX", "CONTACT_SURNAME", "CONTACT_GIVENNAME"};
    case KindAccount:
        return AddressFields{"F_EMAIL", "F_ACCFAX", "F_ACCNAME", nullptr};
    default:
        return std::nullopt;
    }
}

QStringList& DesktopCopies()
{
    static QStringList copies;
    return copies;
}

void DeleteDesktopCopies()
{
    for (const QString& path : DesktopCopies())
        QFile::remove(path);
    DesktopCopies().clear();
}

bool SendFromFill(MdlEmailFaxGlobal& context, const mail::MailSettings& settings, const SendPorts& ports)
{
    const QString& source = context.SendAsEmail ? kEmailSource : kFaxSource;
    auto fail = [&](const QString& description) {
        if (ports.report)
            ports.report(source, description);
        return false;
    };
    mail::MailMessage message;
    const std::optional<AddressFields> fields = AddressFieldsOf(context.SendKind);
    if (fields && context.RecipientSource) {
        for (const qint32 row : rowsOf(*context.RecipientSource)) {
            QString name = textOf(*context.RecipientSource, fields->name1, row);
            const QString second = textOf(*context.RecipientSource, fields->name2, row);
            if (!second.isEmpty())
                name = name.isEmpty() ? second : name + u' ' + second;
            if (context.SendAsEmail) {
                const QString address = textOf(*context.RecipientSource, fields->email, row);
                if (!address.isEmpty())
                    message.to.append({name, address});
                continue;
            }
            const QString number = textOf(*context.RecipientSource, fields->fax, row);
            if (number.isEmpty())
                continue;
            QString error;
            const std::optional<mail::MailRecipient> recipient =
                mail::faxRecipient(mail::faxText(name, number), settings.faxAddress, &error);
            if (!recipient)
                return fail(error);
            message.to.append(*recipient);
        }
    }

    // Faxes carry no attachments.
    QStringList copies;
    auto dropCopies = [&] {
        for (const QString& path : copies)
            QFile::remove(path);
    };
    if (context.SendAsEmail && context.AttachmentSource) {
        datasource::ClsRecordset& attachments = *context.AttachmentSource;
        const bool holdInMessage = settings.transport == mail::TransportKind::Smtp;
        for (const qint32 row : rowsOf(attachments)) {
            const QString path = context.AttachmentPath(textOf(attachments, "FILE__NAME", row),
                                                        textOf(attachments, "FILE__TYPE", row));
            if (!ports.exportAttachment ||
                ports.exportAttachment(textOf(attachments, "F_FILEID", row), path) != 0) {
                QFile::remove(path);
                dropCopies();
                if (ports.report)
                    ports.report(QStringLiteral("SendOppotunityColumnEmail"),
                                 QStringLiteral("Export attachment file failed !"));
                return false;
            }
            if (!holdInMessage) {
                copies.append(path);
                message.files.append(path);
                continue;
            }
            // The message holds the bytes; the copy goes as soon as it is read.
            QFile file(path);
            QByteArray data;
            const bool read = file.open(QIODevice::ReadOnly) && ((data = file.readAll()), file.error() == QFileDevice::NoError);
            file.close();
            QFile::remove(path);
            if (!read) {
                dropCopies();
                if (ports.report)
                    ports.report(QStringLiteral("SendOppotunityColumnEmail"),
                                 QStringLiteral("Export attachment file failed !"));
                return false;
            }
            message.attachments.append({QFileInfo(path).fileName(), data});
        }
    }

    const mail::MailResult result = ports.open ? ports.open(message) : mail::MailResult{};
    if (!result.sent) {
        dropCopies();
        return fail(result.error);
    }
    DesktopCopies().append(copies);
    return true;
}

} // namespace qv::emailfax
