// The boxes go through the program's message box port: the error box with the critical icon, its
// title line above the description, the information box with the information icon.
#include "mdlconfigprocess.h"

#include "messageboxport.h"
#include "synctexts.h"

namespace qv::sync {

namespace {

SynMessageBox& box()
{
    static SynMessageBox s_box;
    return s_box;
}

} // namespace

const SynMessageBox& openMessageBox()
{
    return box();
}

void ShowErrMessage(const QString& Caption, qint32 Number, const QString& Description)
{
    if (Number == 0 && Description.isEmpty()) {
        return;
    }
    const bool error = Number != 0;
    SynMessageBox& b = box();
    const QString titleLine = error ? syncText(1) + QString::number(Number) : QString();
    if (b.visible && b.error == error) {
        b.caption = Caption;
        if (error) b.titleLine = titleLine;
        b.description += QStringLiteral("\r\n") + Description;
        return;
    }
    const SynMessageBox previous = b;
    b = SynMessageBox{true, error, Caption, titleLine, Description};
    ui::MessageBoxRequest request;
    request.title = Caption;
    request.text = error ? titleLine + u'\n' + Description : Description;
    request.icon = error ? ui::MessageIcon::Critical : ui::MessageIcon::Information;
    (void)ui::messageBoxPort()->show(request);
    // The other kind of box may still be open below this one.
    b = previous;
}

void CloseRecordset(std::unique_ptr<Recordset>& rs)
{
    rs.reset();
}

} // namespace qv::sync
