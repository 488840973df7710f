// The numbered texts of the activity and agenda-list controllers, in the language in use.
#pragma once

#include <QString>

namespace qv::activities {

class ActivityControllerTexts {
public:
    enum Id : int {
        NoQueryOnField = 330,
        RecordAssigned = 331,
        CannotModify = 332,
        NoQueryOnFieldAgenda = 379,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::activities
