// The client's Send Email and Send Fax commands: save the active screen first, then fill the send
// context from the entity of the focused list (its records, and for e-mail its attachment list) and
// open the message-template dialog over it (without one, the message made straight from the fill).
#pragma once

#include <QString>

class QWidget;

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::db {
class Database;
}
namespace qv::emailfax {
class MdlEmailFaxGlobal;
struct SendPorts;
}
namespace qv::shell {
class ChildScreen;
}

namespace qv::client {

struct EmailFaxCommandContext {
    shell::ChildScreen* activeScreen = nullptr; // none: nothing to save first, no entity
    QString titleName;                          // the column bar's current title and list
    QString listName;
    // The data source of a controller instance ("ClsContact", "ClsAttachment.Public", ...); none
    // when that controller is not there.
    std::function<datasource::ClsRecordset*(const QString& instance)> dataSource;
    QString dataFolder;       // the program's data folder; its "Template" holds the message templates
    QString attachmentFolder; // the private folder of attachment copies (e-mail)
    // The template dialog over the filled context; empty: the message straight from the fill.
    std::function<void(emailfax::MdlEmailFaxGlobal&)> showDialog;
};

// The commands; both answer 0.
qint32 RunSendEmail(const EmailFaxCommandContext& context);
qint32 RunSendFax(const EmailFaxCommandContext& context);

// The ports of a send in the running client: attachments from the file store, the user's transport,
// failures in the information window, placeholders from the local database's merge tables (none
// without it) and a contact's fax number by contactFax (none: activities get no fax recipients).
[[nodiscard]] emailfax::SendPorts ClientSendPorts(db::Database* localConnection,
                                                  std::function<QString(const QString& contactId)> contactFax);

// The message made from the fill without a template, handed to the user's transport.
void SendStraightFromFill(emailfax::MdlEmailFaxGlobal& context);

// The message template dialog over the filled context, modal over owner.
void ShowMessageTemplateDialog(emailfax::MdlEmailFaxGlobal& context, const emailfax::SendPorts& ports,
                               QWidget* owner);

} // namespace qv::client
