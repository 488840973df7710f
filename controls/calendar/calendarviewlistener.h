// The events of the calendar views that their host (a calendar screen) receives. The views raise
// the events of their common surface now; the navigation and command events join as the month, week
// and day view behaviours are built.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv::calendar {

class CalendarViewListener {
public:
    virtual ~CalendarViewListener() = default;

    // The view gained or lost the focus.
    virtual void CalendarStatusChange() {}
    // The user picked an entry of the user list (0 for the first one).
    virtual void ListClick(const QString& ListText, qint32 ListIndex) {}
};

} // namespace qv::calendar
