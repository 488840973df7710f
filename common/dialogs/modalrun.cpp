// The platforms without a display are the ones the tests and headless runs use.
#include "modalrun.h"

#include "focusreturn.h"
#include <QDialog>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace qv::dialogs {

namespace {
Q_LOGGING_CATEGORY(lcDialogs, "qv.dialogs")
} // namespace

bool runModal(QDialog& dialog)
{
    const QString platform = QGuiApplication::platformName();
    if (platform.isEmpty() || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        qCWarning(lcDialogs) << "Dialog without a display, left closed:" << dialog.windowTitle();
        return false;
    }
    const ui::FocusReturn focusBack;
    dialog.exec();
    return true;
}

} // namespace qv::dialogs
