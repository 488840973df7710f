// Special folders come from the desktop's standard locations; the traditional numbers that have
// no such place here (recycle bin, printers, ...) answer a failure rather than a made-up path.
#include "mdlpublicapi.h"

#include "support.h"
#include "updateslock.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include <optional>

namespace qv::dialogs {

namespace {

// Gives the screens static helpers for windows, folders and starting files. A folder number passes
// through asked, which filters it, and then through folderPath, which maps it to a path or to
// nothing. MyLockWindowUpdate and lockedWindow share two function-local statics, the lock and a
// pointer to its window, which last as long as the program.
std::optional<QString> folderPath(int folder)
{
    using SP = QStandardPaths;
    const auto at = [](SP::StandardLocation where) { return SP::writableLocation(where); };
    switch (folder) {
    case 0:   // desktop
    case 16:  // desktop folder
        return at(SP::DesktopLocation);
    case 2:   // programs
    case 11:  // start menu
    case 23:  // common programs
    case 22:  // common start menu
        return at(SP::ApplicationsLocation);
    case 5:   // documents
        return at(SP::DocumentsLocation);
    case 20:  // fonts
        return at(SP::FontsLocation);
    case 21:  // templates
        return QDir::home().filePath(QStringLiteral("Templates"));
    case 26:  // application data
        return at(SP::GenericDataLocation);
    case 32:  // internet cache
        return at(SP::GenericCacheLocation);
    // Both numbers answer the path of a file, not of a folder.
    case 8:   // recent documents
    case 34:  // history
        return at(SP::GenericDataLocation) + QStringLiteral("/recently-used.xbel");
    // Numbers that asked lets through without a case here, such as 1 or 17, end up as E_FAIL in
    // the caller.
    default:
        return std::nullopt;
    }
}

// The program-wide lock; only the user-interface thread touches it.
std::optional<ui::UpdatesLock>& windowLock()
{
    static std::optional<ui::UpdatesLock> lock;
    return lock;
}
QPointer<QWidget>& lockedWidget()
{
    // A QPointer turns null when its widget is destroyed, so lockedWindow cannot hand out a
    // dangling pointer.
    static QPointer<QWidget> widget;
    return widget;
}

bool asked(int folder)
{
    // The gaps are 12 to 15 and 28; like negative numbers and those above 34, they give 0 in the
    // caller, not E_FAIL.
    return (folder >= 0 && folder <= 11) || (folder >= 16 && folder <= 27) || (folder >= 29 && folder <= 34);
}

} // namespace

QWidget* MdlPublicAPI::MyFindWindow(const QString& className, const QString& title)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->windowTitle() != title)
            continue;
        // The meta-object names the window's own class with its namespace, as in
        // qv::dialogs::FrmStartUp; the name of a base class does not match.
        if (!className.isEmpty() && QString::fromLatin1(window->metaObject()->className()) != className)
            continue;
        return window;
    }
    return nullptr;
}

qint32 MdlPublicAPI::GetSpecialFolderLocation(int folder, QString& path)
{
    if (!asked(folder))
        return 0;
    const std::optional<QString> found = folderPath(folder);
    // Qt answers an empty string for a location it cannot determine; that counts as a failure too,
    // and path stays as it was.
    if (!found || found->isEmpty())
        return E_FAIL;
    path = *found;
    return 0;
}

std::unique_ptr<config::ShellProcess> MdlPublicAPI::MyShellExec(const QString& verb, const QString& file,
                                                                const QString& parameters, const QString& folder, int showMode)
{
    return config::Support::ShellExec(0, verb, file, parameters, folder, showMode);
}

bool MdlPublicAPI::MyLockWindowUpdate(QWidget* window)
{
    // Releasing first serves both cases: null ends with no lock held, and a new window starts with
    // the earlier one free. Locking the same window twice therefore still needs just one release.
    windowLock().reset();
    lockedWidget() = window;
    if (window)
        windowLock().emplace(window);
    return true;
}

QWidget* MdlPublicAPI::lockedWindow()
{
    return windowLock() ? lockedWidget().data() : nullptr;
}

QWidget* MdlPublicAPI::GetFocusWindow()
{
    return QApplication::focusWidget();
}

bool MdlPublicAPI::MyIsChild(const QWidget* parent, const QWidget* window)
{
    // Qt's isAncestorOf looks only within one window, so a dialog is not a child of the window
    // that owns it.
    return parent && window && parent != window && parent->isAncestorOf(window);
}

} // namespace qv::dialogs
