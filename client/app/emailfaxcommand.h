// The client's Send Email and Send Fax commands: save the active screen first, then fill the send
// context from the entity of the focused list (its records, and for e-mail its attachment list) and
// open the message-template dialog over it. Until that dialog exists, the default opens the message
// made straight from the fill, without a template.
#pragma once

#include <QString>

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::emailfax {
class MdlEmailFaxGlobal;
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
    // Mail II's template dialog over the filled context; empty: the default.
    std::function<void(emailfax::MdlEmailFaxGlobal&)> showDialog;
};

// The commands; both answer 0.
qint32 RunSendEmail(const EmailFaxCommandContext& context);
qint32 RunSendFax(const EmailFaxCommandContext& context);

// The default dialog: the message made from the fill, handed to the user's transport; failures are
// shown in the error box.
void SendStraightFromFill(emailfax::MdlEmailFaxGlobal& context);

} // namespace qv::client
