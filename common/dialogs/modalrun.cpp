// The platforms without a display are the ones the tests and headless runs use.
#include "modalrun.h"

#include "focusreturn.h"
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace qv::dialogs {

namespace {
// Runs a dialog or, on a platform without a display, logs it and leaves it closed. The inspector
// sits in a static that setUnshownDialogInspector fills and runModal reads, so it has to be set
// before the dialog is run.
Q_LOGGING_CATEGORY(lcDialogs, "qv.dialogs")

std::function<void(QDialog&)>& inspector()
{
    static std::function<void(QDialog&)> s_inspector;
    return s_inspector;
}
} // namespace

void setUnshownDialogInspector(std::function<void(QDialog&)> look)
{
    inspector() = std::move(look);
}

bool runModal(QDialog& dialog)
{
    const QString platform = QGuiApplication::platformName();
    if (platform.isEmpty() || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        qCWarning(lcDialogs) << "Dialog without a display, left closed:" << dialog.windowTitle();
        if (inspector()) {
            dialog.show();
            // Delivers the pending show and layout events, so the inspector sees the dialog laid
            // out.
            QCoreApplication::processEvents();
            inspector()(dialog);
            dialog.hide();
        }
        return false;
    }
    const ui::FocusReturn focusBack;
    // The result code is dropped: true says that the dialog ran, and callers read the user's
    // choice from the dialog itself.
    dialog.exec();
    return true;
}

} // namespace qv::dialogs
