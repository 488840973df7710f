// Gives the keyboard back to the window and widget that had it once a modal box or dialog closes.
// Without a window manager (and with some) nothing activates the window under a closed modal box:
// the keys typed next, hot keys included, reach no window until the user clicks into one.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qv::ui {

class FocusReturn {
public:
    // Notes the active window and its focus widget now.
    FocusReturn();
    // Activates that window again, when it is still shown, and puts the focus back on the widget
    // that had it, when that widget can still take it.
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    [[nodiscard]] QWidget* window() const { return m_window.data(); }
    [[nodiscard]] QWidget* focus() const { return m_focus.data(); }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace qv::ui
