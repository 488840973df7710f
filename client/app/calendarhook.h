// The calendar in the program: its controller joins the start-up's registry, and once the session
// is logged in it takes the user's working day and the repeat-delete question, its week and month
// screens and the appointment pop-up are named, and the daily agenda's activity list follows its
// shown user and day.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the calendar controller ("ClsCalendar") to the start-up's registry (once per program).
void registerCalendarController();
// Names the working day to the calendar and the calendar to the agenda's activity list.
void installCalendar(ClientStartUp& startUp);
// Forgets what installCalendar named (shut-down).
void uninstallCalendar(ClientStartUp& startUp);

} // namespace qv::client
