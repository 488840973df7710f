// The numbered texts of the activity and appointment rules, in the language in use.
#pragma once

#include <QString>

namespace qv::activities {

class ActivityRulesTexts {
public:
    enum Id : int {
        Language = 0, // "Chinese" in the Chinese table
        Error = 100,
        TotalWork = 328,
        ActualWork = 329,
        TypeMismatch = 335,
        RangeOpen = 373,
        RangeAtLeast = 375,
        RangeClose = 376,
        RangeAtMost = 377,
        CannotBeNull = 378,
        Minutes = 700,
        Hours = 701,
        Days = 702,
        Weeks = 703,
        CannotDelete = 5682,
    };
    [[nodiscard]] static QString text(int id);
    // Whether the table in use is the Chinese one (its entry 0 says so).
    [[nodiscard]] static bool chinese();
};

} // namespace qv::activities
