// Monthly, the month view ("ZKPCalendar.Monthly"): the common calendar surface with 42 day cells and
// six weekday headers, Saturday and Sunday sharing the sixth; its date label names the month.
#pragma once

#include "calendarview.h"

namespace qv::calendar {

class Monthly : public CalendarView {
    Q_OBJECT
public:
    explicit Monthly(QWidget* parent = nullptr);

    // "Mar 2024", or "2024年3月" in Chinese.
    void ShowMonthLabel();

protected:
    void showDateLabel() override { ShowMonthLabel(); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Monthly Calendar"); }
};

} // namespace qv::calendar
