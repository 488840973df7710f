// What the daily, weekly and monthly calendar screens do alike with their calendar view and the
// calendar controller when they load: the users whose calendars may be shown, the one chosen, and
// the view bound to the controller's appointments on its date.
#pragma once

#include <QtGlobal>

namespace qv::calendar {

class CalendarView;
class ClsCalendar;

// Reads the users of calendar into view's list and chooses the remembered user, else the signed-in
// one, else none.
void loadCalendarUsers(ClsCalendar& calendar, CalendarView& view);

// Names the activity fields view shows, binds it to calendar's appointments (not owned) and puts it
// on the calendar's date.
void bindAppointments(ClsCalendar& calendar, CalendarView& view);

} // namespace qv::calendar
