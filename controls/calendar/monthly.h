// Monthly, the month view ("ZKPCalendar.Monthly"): the month and week views' behaviour with 42 day
// cells and six weekday headers, Saturday and Sunday sharing the sixth column; its date label names
// the month.
#pragma once

#include "monthweekview.h"

namespace qv::calendar {

class Monthly : public MonthWeekView {
    Q_OBJECT
public:
    explicit Monthly(QWidget* parent = nullptr);

    // "Mar 2024", or "2024年3月" in Chinese.
    void ShowMonthLabel();
    // The calendar-mode redraw: the whole weeks of the selected month (28, 35 or 42 days, the days
    // of other months dimmed) handed to cells 1 to n, the others hidden, then, when the view is
    // large enough, the header band, the weekday labels and the cells laid out. Always False;
    // a failure is reported under "RedraweveryDay".
    bool RedraweveryDay();

protected:
    void showDateLabel() override { ShowMonthLabel(); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Monthly Calendar"); }
    bool redrawCells() override { return RedraweveryDay(); }
};

} // namespace qv::calendar
