// Alt with a key that is no access key and no command types nothing. Qt offers a key press to the
// shortcuts (menus, buddies' access keys, commands) first and hands it to the focused widget only
// when none took it; a text field then inserts the letter. While an AltKeyGuard lives, such a press
// on a text field (a line, plain-text or rich-text editor, a spin box, an editable combo box) is
// dropped with a beep, so Alt+P in a field that has no "P" access key never puts "p" into it.
// Ctrl+Alt is left alone: on some keyboards it is how a character of a third level is typed.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace qv::ui {

class AltKeyGuard : public QObject {
public:
    AltKeyGuard();
    ~AltKeyGuard() override;
    AltKeyGuard(const AltKeyGuard&) = delete;
    AltKeyGuard& operator=(const AltKeyGuard&) = delete;

    // Whether the press would reach the widget as text though it was meant as a command.
    [[nodiscard]] static bool dropsAsStrayAltText(const QWidget* receiver, const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv::ui
