// Without a display nobody could answer a modal window: the input box counts as cancelled there and
// the dialog as closed at once.
#include "optionports.h"

#include "focusreturn.h"

#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>

namespace qv::options {
namespace {

class QtOptionDialogPort : public OptionDialogPort {
public:
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title) override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return std::nullopt;
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    void showModal(QDialog& dialog) override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        const qv::ui::FocusReturn focusBack;
        (void)dialog.exec();
    }
};

thread_local std::shared_ptr<OptionDialogPort> t_port;

} // namespace

OptionDialogPort& optionDialogPort()
{
    if (!t_port)
        t_port = std::make_shared<QtOptionDialogPort>();
    return *t_port;
}

void setOptionDialogPort(std::shared_ptr<OptionDialogPort> port)
{
    t_port = std::move(port);
}

} // namespace qv::options
