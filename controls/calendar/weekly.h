// Weekly, the week view ("ZKPCalendar.Weekly"): the common calendar surface with 7 day cells; its
// date label names the week from Monday to Sunday. A new week view is captioned like the month view
// until its host names it.
#pragma once

#include "calendarview.h"

namespace qv::calendar {

class Weekly : public CalendarView {
    Q_OBJECT
public:
    explicit Weekly(QWidget* parent = nullptr);

    // "Feb 4 - Feb 10", or "2月4日 - 2月10日" in Chinese.
    void ShowWeekLabel();

protected:
    void showDateLabel() override { ShowWeekLabel(); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Monthly Calendar"); }
};

} // namespace qv::calendar
