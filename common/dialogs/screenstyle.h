// The appearance kinds that the common dialogs apply to themselves: a child window's background
// (kind 2), a dialog's icon and background (3), a dialog control's font (9) and a label's
// background and font (12). The values come from one process-wide ScreenStyle that the client
// replaces with the user's appearance scheme; until then the default scheme's values apply.
#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace qv::dialogs {

struct ScreenStyle {
    quint32 ColorFormBack = 0x80000005u;     // child windows: the window background colour
    quint32 ColorPopFormBack = 0x8000000Fu;  // dialogs: the button-face colour
    QString FontPopNameFrom;                 // empty: the dialog font of the language in use
    double FontPopSizeFrom = 9.0;

    friend bool operator==(const ScreenStyle&, const ScreenStyle&) = default;
};

class MdlProcessScreenStyle {
public:
    enum Kind : int { ChildWindow = 2, DialogForm = 3, DialogControl = 9, Label = 12 };

    // Applies the current style to widget by kind; other kinds and a null widget change nothing.
    // Always answers 0.
    static int SetScreenStyle(QWidget* widget, int kind);

    [[nodiscard]] static ScreenStyle current();
    static void setCurrent(const ScreenStyle& style);
    // The main window's icon, given to dialogs (kind 3).
    static void setMainWindowIcon(const QIcon& icon);
};

} // namespace qv::dialogs
