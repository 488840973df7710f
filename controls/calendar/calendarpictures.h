// The small pictures the calendar views hand to their day cells and appointment boxes: the scroll
// arrows of a cell and the repeat and alarm marks of a box. Drawn in code at the screen's pixel size.
#pragma once

#include <QPixmap>

namespace qv::calendar {

[[nodiscard]] QPixmap upArrowPicture();
[[nodiscard]] QPixmap downArrowPicture();
[[nodiscard]] QPixmap repeatPicture();
[[nodiscard]] QPixmap alarmPicture();
// The Today button's picture: a calendar page.
[[nodiscard]] QPixmap todayPicture();
// The mode switch's picture: a list beside a grid of days.
[[nodiscard]] QPixmap switchPicture();

} // namespace qv::calendar
