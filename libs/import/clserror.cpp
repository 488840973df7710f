// The message-box port shows one modal box at a time and cannot change a box while it is shown, so
// a message that arrives while a box is open (from the box's own event loop) is kept and shown in a
// box of its own right after, its lines joined as the open box would have shown them.
#include "clserror.h"

#include "importsession.h"
#include "importtexts.h"

#include "messageboxport.h"
#include "proxy/datacenter.h"

#include <QApplication>

namespace qv::import {

QString ClsError::errorTitleLine(qint32 ErrNum)
{
    return importText(1) + ErrorInfo::displayNumber(quint32(ErrNum));
}

void ClsError::ShowError(const QString& Title, qint32 ErrNum, const QString& ErrDescription)
{
    if (ErrNum == 0 && ErrDescription.isEmpty())
        return;
    if (ErrNum != 0)
        show(m_errorBox, Title, errorTitleLine(ErrNum), ErrDescription);
    else
        show(m_infoBox, Title, {}, ErrDescription);
}

void ClsError::ShowDataErr(const QString& Title, const ErrorInfo& runtimeError)
{
    if (m_session && m_session->ImportDataCenter) {
        proxy::ErrorInformation& info = m_session->ImportDataCenter->ErrInfo();
        if (info.Number() != 0) {
            ShowError(Title, 0, importText(1) + info.Description());
            return;
        }
    }
    ShowError(Title, qint32(runtimeError.number), runtimeError.description);
}

void ClsError::show(Box& box, const QString& title, const QString& titleLine, const QString& text)
{
    if (box.open) {
        if (box.text != text && !box.pending.contains(text))
            box.pending.append(text);
        return;
    }
    QString shown = text;
    while (true) {
        box.open = true;
        box.text = shown;
        QApplication::beep();
        const QString body = titleLine.isEmpty() ? shown : titleLine + QLatin1Char('\n') + shown;
        ui::messageBoxPort()->show(ui::MessageBoxRequest{title, body, ui::MessageIcon::None, ui::MessageButtons::Ok, 0});
        box.open = false;
        box.text.clear();
        if (box.pending.isEmpty())
            break;
        shown = box.pending.join(QStringLiteral("\r\n"));
        box.pending.clear();
    }
}

} // namespace qv::import
