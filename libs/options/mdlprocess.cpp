// The boxes are module state of the user-interface thread, as the library's other state is: the
// same thread that shows a box is the one whose nested events may report into it.
#include "mdlprocess.h"

#include "optiontexts.h"

#include "messageboxport.h"

#include <QApplication>

namespace qv::options::MdlProcess {
namespace {

thread_local FrmShowErr t_errorBox;
thread_local FrmShowInfor t_infoBox;

void appendDescription(QString& box, const QString& description)
{
    if (box != description)
        box += QLatin1Char('\n') + description;
}

// Marks a box visible for the time it is on the screen, also when the port's show unwinds; closing
// it unloads it, so the next message starts afresh.
template <class Box>
class ShownBox {
public:
    explicit ShownBox(Box& box) : m_box(box) { m_box.visible = true; }
    ~ShownBox() { m_box = Box(); }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;

private:
    Box& m_box;
};

void beep()
{
    // Without a widget application (a console tool) there is nothing to beep with.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void showInformation(const QString& source, const QString& description)
{
    if (t_infoBox.visible) {
        t_infoBox.Caption = source;
        appendDescription(t_infoBox.Txt_ErrDescription, description);
        return;
    }
    beep();
    t_infoBox.Caption = source;
    t_infoBox.Txt_ErrDescription = description;
    t_infoBox.CmdOk = optionText(600);
    ShownBox shown(t_infoBox);
    ui::MessageBoxRequest request;
    request.title = t_infoBox.Caption;
    request.text = t_infoBox.Txt_ErrDescription;
    request.icon = ui::MessageIcon::Information;
    request.buttons = ui::MessageButtons::Ok;
    (void)ui::messageBoxPort()->show(request);
}

void showError(const QString& source, const QString& titleLine, const QString& description)
{
    if (t_errorBox.visible) {
        t_errorBox.Caption = source;
        t_errorBox.Txt_Title = titleLine;
        appendDescription(t_errorBox.Txt_ErrDescription, description);
        return;
    }
    beep();
    t_errorBox.Caption = source;
    t_errorBox.Txt_Title = titleLine;
    t_errorBox.Txt_ErrDescription = description;
    t_errorBox.CmdOk = optionText(600);
    ShownBox shown(t_errorBox);
    ui::MessageBoxRequest request;
    request.title = t_errorBox.Caption;
    request.text = t_errorBox.Txt_Title + QLatin1Char('\n') + t_errorBox.Txt_ErrDescription;
    request.icon = ui::MessageIcon::Critical;
    request.buttons = ui::MessageButtons::Ok;
    (void)ui::messageBoxPort()->show(request);
}

} // namespace

FrmShowErr errorBox()
{
    return t_errorBox;
}

FrmShowInfor informationBox()
{
    return t_infoBox;
}

void ShowErrorMessage(QString& source, qint32& number, QString& description)
{
    const auto bits = quint32(number);
    if (bits > err::ComponentBase && bits < err::ComponentBase + 65535u)
        number = qint32(bits - err::ComponentBase);
    try {
        if (number == 0) {
            if (!description.isEmpty())
                showInformation(source, description);
            return;
        }
        showError(source, optionText(1) + QString::number(number), description);
    } catch (...) {
        // A message that fails to show must not take its caller down with it.
    }
}

void ShowErrorMessage(const ErrorInfo& error)
{
    QString source = error.source;
    auto number = qint32(error.number);
    QString description = error.description;
    ShowErrorMessage(source, number, description);
}

} // namespace qv::options::MdlProcess
