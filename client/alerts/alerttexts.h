// The numbered texts of the activity alarm and the notification window, in the language in use.
#pragma once

#include <QString>

namespace qv::alerts {

class AlertTexts {
public:
    enum Id : int {
        Language = 0, // "Chinese" in the Chinese table
        Ok = 600,
        Alarm = 2022,
        Account = 2047,
        Contact = 2053,
        Task = 2054,
        StartTime = 2055,
        PlannedStart = 2056,
        AlarmTime = 2057,
        Message = 2060,
        From = 2061,
        Sent = 2062,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::alerts
