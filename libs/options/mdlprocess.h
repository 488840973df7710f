// MdlProcess.ShowErrorMessage: the option library's one way of showing an error or an information
// to the user, in the library's own error and information boxes. The boxes are shown through the
// process-wide message-box port, so tests never block; a message raised while one of them is on the
// screen (by code that runs while the user reads it) lands in that box instead of opening a second.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QtGlobal>

namespace qv::options::MdlProcess {

// The library's two boxes as the last message filled them; visible only while one is on the screen.
struct FrmShowErr {
    bool visible = false;
    QString Caption;
    QString Txt_Title;
    QString Txt_ErrDescription;
    QString CmdOk;
};
struct FrmShowInfor {
    bool visible = false;
    QString Caption;
    QString Txt_ErrDescription;
    QString CmdOk;
};
[[nodiscard]] FrmShowErr errorBox();
[[nodiscard]] FrmShowInfor informationBox();

// Shows a message under source. A component error 0x80040001..0x8004FFFE becomes its offset (1 to
// 65534), written back into number. Number 0 with an empty description shows nothing; number 0 shows
// the information box; any other number the error box with the title line "Error:" and the number.
// While the box is on the screen a new message takes over its caption (and title line) and adds its
// description on a new line, unless the box's text is exactly that description. Never fails.
void ShowErrorMessage(QString& source, qint32& number, QString& description);
// The same for an error as the library carries it.
void ShowErrorMessage(const ErrorInfo& error);

} // namespace qv::options::MdlProcess
