// AlertWindow: the small window that shows an alarm or a received message, as the display routine
// sees it. The widget (FrmMainAlert) implements it; tests record what it was asked. ShowAlert is the
// display routine both the alarm and the notifications use: a text that arrives while the window
// is open is added below what it shows (an identical text is not added again); otherwise the window
// is loaded (it beeps), shown on top of every other window and modal until it is closed.
#pragma once

#include <QString>

namespace qv::alerts {

class AlertWindow {
public:
    virtual ~AlertWindow() = default;
    [[nodiscard]] virtual bool isOpen() const = 0;
    [[nodiscard]] virtual QString text() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setText(const QString& text) = 0;
    // Loads the window with the caption and the text, beeps, shows it topmost and modal; returns
    // once it has been closed.
    virtual void showModal(const QString& caption, const QString& text) = 0;
    // The font of the text box and the OK button, now and in windows loaded later.
    [[nodiscard]] virtual QString fontName() const = 0;
    [[nodiscard]] virtual float fontSize() const = 0;
    virtual void setFont(const QString& name, float size) = 0;
};

// Shows or extends the window; an empty text shows nothing.
void ShowAlert(AlertWindow& window, const QString& caption, const QString& text);

} // namespace qv::alerts
