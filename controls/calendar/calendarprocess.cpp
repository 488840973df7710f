// The box is modal: while the port shows it, the program's handlers keep running and may report
// again. The shared state is therefore marked visible around the port's call, and a nested report
// only rewrites the texts.
#include "calendarprocess.h"

#include "calendartexts.h"

#include "messageboxport.h"

#include <QLineEdit>

#include <utility>

namespace qv::calendar::MdlProcess {

namespace {

thread_local FrmShowErr t_box;

// Releases the shared instance when the user has closed it, also when the port throws.
class ShownBox {
public:
    ShownBox() { t_box.visible = true; }
    ~ShownBox() { t_box = FrmShowErr(); }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;
};

void load()
{
    if (t_box.loaded)
        return;
    t_box.loaded = true;
    t_box.caption = calendarText(601);
    t_box.CmdOk = calendarText(600);
}

} // namespace

void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description)
{
    try {
        const QString text = calendarText(1) + QString::number(Number) + QStringLiteral("\r\n") + Description;
        if (t_box.visible) {
            t_box.Txt_ErrDescription = text;
            t_box.Txt_Title = Title;
            return;
        }
        load();
        t_box.Txt_ErrDescription = text;
        t_box.Txt_Title = Title;
        ShownBox shown;
        qv::ui::MessageBoxRequest request;
        request.title = t_box.caption;
        request.text = t_box.Txt_Title + QLatin1Char('\n') + t_box.Txt_ErrDescription;
        request.icon = qv::ui::MessageIcon::None;
        request.buttons = qv::ui::MessageButtons::Ok;
        (void)qv::ui::messageBoxPort()->show(request);
    } catch (...) {
        // A reporter that fails must not take its caller down with it.
    }
}

void FirstErrorReport::add(const qv::ErrorInfo& error)
{
    if (std::exchange(m_reported, true))
        return;
    ShowErrMessage(m_title, qint32(error.number), error.description);
}

int EditMode(const QString& word)
{
    static const QStringList words = {QStringLiteral("Copy"), QStringLiteral("Cut"), QStringLiteral("Paste"),
                                      QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Delete")};
    return int(words.indexOf(word));
}

void ShowUnsupportedCommand(const QString& word)
{
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("ControlCommand");
    request.text = QStringLiteral("不支持") + word + QStringLiteral("方法！");
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

FrmShowErr errorBox()
{
    return t_box;
}

qint32 TextEditCommand(QLineEdit* Box, qint32 Mode)
{
    if (!Box)
        return 0;
    switch (Mode) {
    case 0:
        Box->copy();
        return 0;
    case 1:
        Box->cut();
        return 0;
    case 2:
        Box->paste();
        return 0;
    case 3:
        if (!Box->isUndoAvailable())
            return 0;
        Box->undo();
        return 1;
    case 4:
        if (!Box->isRedoAvailable())
            return 0;
        Box->redo();
        return 1;
    case 5:
        // With nothing selected this takes the one character after the caret.
        Box->del();
        return 0;
    default:
        return 0;
    }
}

} // namespace qv::calendar::MdlProcess
