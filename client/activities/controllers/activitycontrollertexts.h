// The numbered texts of the activity and agenda-list controllers, in the language in use.
#pragma once

#include <QString>

namespace qv::activities {

class ActivityControllerTexts {
public:
    enum Id : int {
        Error = 100,
        Information = 103,
        TaskAssigned = 117,
        TaskHandedOver = 118,
        Assign = 256,
        Transfer = 257,
        NoQueryOnField = 330,
        RecordAssigned = 331,
        CannotModify = 332,
        AssignGone = 333,
        CannotAssign = 334,
        TransferGone = 338,
        CannotTransfer = 339,
        NoQueryOnFieldAgenda = 379,
        DurationNeedsStart = 390,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::activities
