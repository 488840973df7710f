/*
 * Runs the e-mail and the fax command through one shared routine that differs only by a flag. The
 * routine writes what it finds into the single MdlEmailFaxGlobal instance, which is then handed to
 * the caller's dialog or sent directly. The rest supplies the two ways onward: a set of ports that
 * tie a send to the file store, the mail transport, the error window and the merge tables, and the
 * functions that start a send with those ports and the mail settings read at that moment.
 */
#include "emailfaxcommand.h"

#include "childscreen.h"
#include "emailfaxcommands.h"
#include "exportattachment.h"
#include "mailcomposewindow.h"
#include "mailsettings.h"
#include "mdlemailfaxglobal.h"
#include "mdlfile.h"
#include "frmsendemailfax.h"
#include "mergefields.h"
#include "sendfromfill.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <QDir>

namespace qv::client {
namespace {

// Turns the kind of records a fill asks for into the instance name the context's dataSource
// callback is called with. None gives an empty name, which run() turns into a null source.
QString instanceOf(emailfax::RecordSourceOf source)
{
    using emailfax::RecordSourceOf;
    switch (source) {
    case RecordSourceOf::Opportunity: return QStringLiteral("ClsOpportunity");
    case RecordSourceOf::HostOpportunity: return QStringLiteral("ClsHostOpportunity");
    case RecordSourceOf::Account: return QStringLiteral("ClsAccount");
    case RecordSourceOf::Contact: return QStringLiteral("ClsContact");
    case RecordSourceOf::HostContact: return QStringLiteral("ClsHostContact");
    case RecordSourceOf::Activity: return QStringLiteral("ClsActivity");
    case RecordSourceOf::CalendarActivityList: return QStringLiteral("ClsCalendarActivityList");
    case RecordSourceOf::Recipient: return QStringLiteral("ClsCorrRecipients");
    case RecordSourceOf::None: break;
    }
    return {};
}

qint32 run(bool email, const EmailFaxCommandContext& context)
{
    // A screen that could not be saved ends the command before the shared send context is touched.
    // The caller gets the same 0 as after a full run.
    if (context.activeScreen && context.activeScreen->Save() != 0)
        return 0;
    emailfax::MdlEmailFaxGlobal& send = emailfax::MdlEmailFaxGlobal::instance();
    const QString entity = context.activeScreen ? emailfax::GetActiveEntityName(context.titleName, context.listName,
                                                                                context.activeScreen->ActiveControlName())
                                                : QString();
    const emailfax::SendFill fill = email ? emailfax::EmailFill(entity) : emailfax::FaxFill(entity);
    // Tests both the name and the callback, because calling an empty std::function throws. Either
    // one missing gives a null source.
    auto sourceOf = [&](const QString& instance) -> datasource::ClsRecordset* {
        return instance.isEmpty() || !context.dataSource ? nullptr : context.dataSource(instance);
    };
    send.SendAsEmail = email;
    send.SendKind = fill.sendKind;
    // For example, a fill whose records are Contact becomes "ClsContact", and the data source
    // answered for that name becomes the recipient source.
    send.RecipientSource = sourceOf(instanceOf(fill.records));
    send.TemplateFolder = QDir(context.dataFolder).filePath(QStringLiteral("Template"));
    if (email) {
        send.AttachmentFolder = context.attachmentFolder;
        // A fill that names neither the public nor the personal list clears the source, so a list
        // left from an earlier e-mail is not reused.
        send.AttachmentSource = fill.attachments == emailfax::AttachmentSourceOf::Public
                                    ? sourceOf(QStringLiteral("ClsAttachment.Public"))
                                : fill.attachments == emailfax::AttachmentSourceOf::Personal
                                    ? sourceOf(QStringLiteral("ClsAttachment.Personal"))
                                    : nullptr;
    }
    // Comes last because both branches work from the context filled above.
    if (context.showDialog)
        context.showDialog(send);
    else
        SendStraightFromFill(send);
    return 0;
}

} // namespace

qint32 RunSendEmail(const EmailFaxCommandContext& context)
{
    return run(true, context);
}

qint32 RunSendFax(const EmailFaxCommandContext& context)
{
    return run(false, context);
}

emailfax::SendPorts ClientSendPorts(db::Database* localConnection, std::function<QString(const QString&)> contactFax)
{
    emailfax::SendPorts ports;
    ports.exportAttachment = [](const QString& fileId, const QString& path) {
        return emailfax::ExportAttachmentFile(files::MdlFile::instance(), QStringLiteral("TBLFILE"), fileId,
                                              QStringLiteral("F_FDATA"), path);
    };
    ports.open = [](const mail::MailMessage& message) { return mail::openMessage(message); };
    // Number 0: the information window, titled with the failure's source.
    ports.report = [](const QString& source, const QString& description) {
        // The reporter is given local variables, since the port's own arguments are const.
        qint32 number = 0;
        QString text = description;
        dialogs::ErrorReporter::instance().ShowErrMessage(source, number, text);
    };
    // The merge port is set only with a connection and captures the bare pointer, so the
    // connection must outlive the returned ports and their copies.
    if (localConnection) {
        ports.merge = [localConnection](QString& text, datasource::ClsRecordset& source, const QString& object) {
            emailfax::ReplaceMergeFields(text, *localConnection, source, object,
                                         [](const QString& title, qint32 number, const QString& description) {
                                             qint32 n = number;
                                             QString d = description;
                                             dialogs::ErrorReporter::instance().ShowErrMessage(title, n, d);
                                         });
        };
    }
    ports.contactFax = std::move(contactFax);
    return ports;
}

void SendStraightFromFill(emailfax::MdlEmailFaxGlobal& context)
{
    // The context is shared between sends, so the names are reset before the fill is used. The
    // ports are built with no connection and no contact lookup, which leaves merge and contactFax
    // empty for this route.
    context.ResetAttachmentNames();
    (void)emailfax::SendFromFill(context, mail::readMailSettings(), ClientSendPorts(nullptr, {}));
}

void ShowMessageTemplateDialog(emailfax::MdlEmailFaxGlobal& context, const emailfax::SendPorts& ports, QWidget* owner)
{
    // The mail settings are read on each call, so a change to them counts from the next dialog on.
    emailfax::ShowSendEmailFax(emailfax::SendRun{context, mail::readMailSettings(), ports}, owner);
}

} // namespace qv::client
