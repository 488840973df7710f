// The calendar transfer: the user's calendar rows ("Calendar" with F_ACTORID the user, read once)
// against the events of the default calendar collection, in the range the settings choose (all,
// future items, a window of days). Pairs are found by their links first, then by the match test
// (IsSameAppointment, through a map of subject and start minute); the review shows what would
// change, and when accepted the store is written first (a new event's UID is the activity's key; an
// event is replaced only while its ETag is still the one collected), then the database (one
// transaction per appointment, an activity changed since it was read left as it is). Each pair's
// link is written after its write succeeded.
#pragma once

#include <QtGlobal>

namespace qv::sync {

class FrmSynchronizeItem;

// The run; 0 when it ended normally (the review cancelled included), -1 when it failed. failed, when
// given, receives the number of appointments not written (refused, or changed elsewhere mid-run).
[[nodiscard]] qint16 SynCalendar(FrmSynchronizeItem& window, qint32* failed = nullptr);
// Makes SynCalendar the window's "Calendar" transfer.
void installCalendarTransfer();

} // namespace qv::sync
