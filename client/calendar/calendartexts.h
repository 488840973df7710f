// The numbered texts of the calendar controller, in the language in use.
#pragma once

#include <QString>

namespace qv::calendar {

class CalendarTexts {
public:
    enum Id : int {
        Error = 100,
        TaskAssigned = 117,
        CannotModify = 332,
        NoLongerStored = 5820,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::calendar
