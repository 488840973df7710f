/*
 * Notes the active window and its focus widget when constructed and hands the keyboard back when
 * destroyed, so the object must exist before the modal box opens.
 */
#include "focusreturn.h"

#include <QApplication>

namespace qv::ui {

FocusReturn::FocusReturn()
    : m_window(QApplication::activeWindow())
    , m_focus(QApplication::focusWidget())
{
    if (m_focus && m_focus->window() != m_window.data())
        m_focus.clear();
}

FocusReturn::~FocusReturn()
{
    // QPointer reads null once the window is deleted, so a window destroyed in the meantime ends
    // the restore here.
    if (!m_window || !m_window->isVisible())
        return;
    // Another window the closing code opened on purpose keeps the keyboard.
    QWidget* active = QApplication::activeWindow();
    if (active && active != m_window.data())
        return;
    if (!active)
        m_window->activateWindow();
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->focusPolicy() != Qt::NoFocus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace qv::ui
