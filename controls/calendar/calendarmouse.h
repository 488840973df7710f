// The mouse as the calendar's elements take it: buttons and shift state as the numbers their events
// carry (left 1, right 2, middle 4; shift 1, control 2, alt 4).
#pragma once

#include <QtGlobal>
#include <qnamespace.h>

namespace qv::calendar {

[[nodiscard]] inline qint16 buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

[[nodiscard]] inline qint16 buttonsOf(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                  | (buttons & Qt::MiddleButton ? 4 : 0));
}

[[nodiscard]] inline qint16 shiftOf(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace qv::calendar
