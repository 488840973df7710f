// The key numbers the sheets' key events carry: the system's key codes (letters and digits as their
// upper-case character codes, 13 Enter, 27 Escape, 32 space, 37-40 the arrows, 112 on the function
// keys) and the shift mask (1 Shift, 2 Ctrl, 4 Alt) of a Qt key event.
#pragma once

#include <QtGlobal>
#include <qnamespace.h>

class QKeyEvent;
class QMouseEvent;

namespace qv::sheets {

[[nodiscard]] qint16 keyCodeOf(const QKeyEvent& event);
[[nodiscard]] qint16 shiftOf(Qt::KeyboardModifiers modifiers);
// The mouse button mask (1 left, 2 right, 4 middle) of a button.
[[nodiscard]] qint16 buttonOf(Qt::MouseButtons buttons);

} // namespace qv::sheets
