// Stops a widget (and its children) from repainting while a batch of changes is made, and repaints
// once at the end. Locks are counted per widget: nested locks of the same widget are fine and only
// the last release turns painting back on, and locks of different widgets are independent. A widget
// that was already not updating stays so. The lock is released when it goes out of scope, so an
// error path cannot leave a window frozen.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qv::ui {

class UpdatesLock {
public:
    // Locks widget; a null widget gives a lock that does nothing.
    explicit UpdatesLock(QWidget* widget);
    ~UpdatesLock();
    UpdatesLock(UpdatesLock&& other) noexcept;
    UpdatesLock(const UpdatesLock&) = delete;
    UpdatesLock& operator=(const UpdatesLock&) = delete;
    UpdatesLock& operator=(UpdatesLock&&) = delete;

    // Releases this lock now (later calls and the destructor then do nothing).
    void unlock();
    [[nodiscard]] bool isHeld() const { return m_held; }

    // How many locks hold widget now.
    [[nodiscard]] static int lockCount(const QWidget* widget);

private:
    QPointer<QWidget> m_widget;
    bool m_held = false;
};

} // namespace qv::ui
