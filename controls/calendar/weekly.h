// Weekly, the week view ("ZKPCalendar.Weekly"): the month and week views' behaviour with 7 day cells
// in two columns; its date label names the week from Monday to Sunday. A new week view is captioned
// like the month view until its host names it.
#pragma once

#include "monthweekview.h"

namespace qv::calendar {

class Weekly : public MonthWeekView {
    Q_OBJECT
public:
    explicit Weekly(QWidget* parent = nullptr);

    // "Feb 4 - Feb 10", or "2月4日 - 2月10日" in Chinese.
    void ShowWeekLabel();
    // The calendar-mode redraw: the Monday to Sunday week of the selected date handed to cells 1 to
    // 7 (days of another month dimmed), then, when the view is large enough, the header band and the
    // cells laid out and shown. Always False; a failure is reported under "RedrawEveryDay".
    bool RedrawEveryDay();

protected:
    void showDateLabel() override { ShowWeekLabel(); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Monthly Calendar"); }
    bool redrawCells() override { return RedrawEveryDay(); }
};

} // namespace qv::calendar
