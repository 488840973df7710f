/*
 * Filters key presses for the whole application and swallows Alt plus a printable key when it is
 * aimed at a text widget. The constructor installs the filter on qApp, so the application object
 * must exist first, or the guard does nothing. eventFilter asks dropsAsStrayAltText, which tests
 * the cheap conditions, modifiers and text, before takesText walks up the widget's parents.
 */
#include "altkeyguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv::ui {

AltKeyGuard::AltKeyGuard()
{
    if (qApp != nullptr)
        qApp->installEventFilter(this);
}

AltKeyGuard::~AltKeyGuard()
{
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

namespace {

bool takesText(const QWidget* w)
{
    // The receiver may be a part inside an editor, so its parents are asked too, up to but not
    // including the window.
    for (; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
            || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return true;
        // The nearest combo box settles it: one that is not editable ends the walk with false.
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            return combo->isEditable();
    }
    return false;
}

} // namespace

bool AltKeyGuard::dropsAsStrayAltText(const QWidget* receiver, const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return takesText(receiver);
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (dropsAsStrayAltText(static_cast<QWidget*>(watched), *key)) {
            // A key held down repeats its press; each repeat is dropped, but only the first press
            // beeps.
            if (!key->isAutoRepeat())
                QApplication::beep();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv::ui
