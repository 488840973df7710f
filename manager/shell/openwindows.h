// The windows of the system manager that can be open at a time, by name, and asking them all to
// close in one fixed order (the administration screens, the no-authority page, the pickers, the
// pop-ups, the take-over dialog, the message boxes). A window that refuses keeps the column bar on
// its item: the answer says whether any refused.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>

namespace qv::manager {

struct NavigationState;

class OpenWindows {
public:
    // The names in the order UnloadAllScreens asks them.
    [[nodiscard]] static const QStringList& unloadOrder();

    // Keeps the window under its name (a name outside the order is not kept: it would never be
    // asked); the window leaves when it is destroyed.
    void add(const QString& name, QWidget* window);
    // The loaded window of that name, or null.
    [[nodiscard]] QWidget* window(const QString& name) const;

    // Asks every loaded window to close, in the order; g_UnloadCancelled is what a refusing window
    // left there (set when its close was refused). True when a window refused.
    [[nodiscard]] bool UnloadAllScreens(NavigationState& navigation);

private:
    std::map<QString, QPointer<QWidget>> m_windows;
};

} // namespace qv::manager
