/*
 * Adds text to an open window and returns at once, or opens a modal one and returns only after it
 * closes.
 */
#include "alertwindow.h"

namespace qv::alerts {

void ShowAlert(AlertWindow& window, const QString& caption, const QString& text)
{
    if (text.isEmpty())
        return;
    if (window.isOpen()) {
        window.setCaption(caption);
        const QString shown = window.text();
        if (shown != text)
            window.setText(shown + QStringLiteral("\r\n") + text);
        return;
    }
    window.showModal(caption, text);
}

} // namespace qv::alerts
