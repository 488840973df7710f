// HostCalendar: what the agenda's activity list follows of the day calendar beside it: the user
// whose calendar is shown and the day shown. The calendar controller offers it beside
// client::CalendarPlace; index -1 names the shown user.
#pragma once

#include "variant.h"

#include <QString>

namespace qv::activities {

class HostCalendar {
public:
    virtual ~HostCalendar() = default;

    [[nodiscard]] virtual qint32 GetUserID(qint32 index) const = 0;
    [[nodiscard]] virtual QString GetLoginName(qint32 index) const = 0;
    // The day shown (a Variant date).
    [[nodiscard]] virtual Variant CalendarDate() const = 0;
};

} // namespace qv::activities
