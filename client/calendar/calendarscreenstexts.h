// The numbered texts of the calendar's screens, pop-up and repeat-delete dialog, in the language in
// use.
#pragma once

#include <QString>

namespace qv::calendar {

class CalendarScreensTexts {
public:
    enum Id : int {
        Assign = 256,
        Transfer = 257,
        AppointmentType = 261,
        DailyCaption = 263,
        WeeklyCaption = 247,
        MonthlyCaption = 248,
        DeleteTitle = 271,
        DeleteQuestion = 272,
        DeleteThisOne = 273,
        DeleteThisAndLater = 274,
        Ok = 600,
        Cancel = 602,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::calendar
