// The count and the widget's own updates state before the first lock live in dynamic properties of
// the widget, so they die with it and need no registry; a lock whose widget was destroyed simply
// releases nothing.
#include "updateslock.h"

namespace qv::ui {

namespace {
const char kCount[] = "_qv_updatesLockCount";
const char kWasEnabled[] = "_qv_updatesLockWasEnabled";
} // namespace

UpdatesLock::UpdatesLock(QWidget* widget)
    : m_widget(widget)
{
    if (!widget)
        return;
    const int count = lockCount(widget);
    if (count == 0) {
        // Only a widget switched off itself stays off: one that is off because its window is
        // locked paints again with the window.
        widget->setProperty(kWasEnabled, !widget->testAttribute(Qt::WA_ForceUpdatesDisabled));
        widget->setUpdatesEnabled(false);
    }
    widget->setProperty(kCount, count + 1);
    m_held = true;
}

UpdatesLock::~UpdatesLock()
{
    unlock();
}

UpdatesLock::UpdatesLock(UpdatesLock&& other) noexcept
    : m_widget(std::move(other.m_widget))
    , m_held(std::exchange(other.m_held, false))
{
}

void UpdatesLock::unlock()
{
    if (!m_held)
        return;
    m_held = false;
    QWidget* widget = m_widget.data();
    if (!widget)
        return;
    const int count = lockCount(widget) - 1;
    if (count > 0) {
        widget->setProperty(kCount, count);
        return;
    }
    const bool wasEnabled = widget->property(kWasEnabled).toBool();
    widget->setProperty(kCount, QVariant());
    widget->setProperty(kWasEnabled, QVariant());
    if (wasEnabled)
        widget->setUpdatesEnabled(true);
}

int UpdatesLock::lockCount(const QWidget* widget)
{
    return widget ? widget->property(kCount).toInt() : 0;
}

} // namespace qv::ui
