// The task transfer's match test and the task conversion: one activity row and one VTODO.
//
// A VTODO and an activity are one task when their subject, category, company and start day agree:
// the texts compared upper-cased, exactly and without trimming (an empty or Null column is the empty
// text), the start by its day only, no start on either side being the same day. The field map of
// 'TBLACTIVITY' says which column goes with which property (libs/sync/ical/README.md); the conversions
// of dates, percentages, priorities, completion and the reminder are fixed here.
#pragma once

#include "icalitem.h"
#include "mdlsyncontact.h"
#include "variant.h"

#include <QList>
#include <QString>

namespace qv::sync {

class ActivityContactBook;

// The four columns of an activity row the match test reads.
struct TaskRowMatch {
    Variant name;             // F_ACTNAME
    Variant type;             // F_ACTTYPE
    Variant accountShortName; // ACC_SNAME
    Variant plannedStart;     // F_ACTPSTIME
};

// The key both sides are compared by.
[[nodiscard]] QString taskRowKey(const TaskRowMatch& row);
[[nodiscard]] QString taskItemKey(const ICalItem& item);
[[nodiscard]] bool IsSameTask(const ICalItem& item, const TaskRowMatch& row);

// An item's category text: its categories joined by ",".
[[nodiscard]] QString taskCategories(const ICalItem& item);

// What the VTODO gives the map's columns, in map order, by the rules of a task written into the
// system: a start day at CalendarStartTime, a due day and (status completed only) a completion day at
// CalendarEndTime, the percentage / 100, the priority as the activity's (1 high, 2 normal, 3 low), no
// category as "(Unspecified)" / "(未指定)", no reminder without a start; a property the VTODO lacks
// gives Null; an item without a summary is "(No title)". NoSubject is kept for callers; no item
// gives it now.
enum class TaskRead { Values, NoSubject };
[[nodiscard]] TaskRead ReadOlTask(const QList<SynMapRow>& map, const ICalItem& item, QList<ContactColumnValue>* values);

// The row's values into the VTODO by the map: a new item's UID is the activity's key (set by the
// caller); the percentage x 100, the activity's priority as PRIORITY 1, 5, 9, the completion only for
// a completed status, the reminder AlarmMinutes before the planned start cut to the minute, the
// contact linked through book (when given) when the row has both names. The item is built whole and
// taken only when every column was there and the contact could be linked; otherwise it is left as it
// was, error says why and the answer is -1.
[[nodiscard]] qint16 FillOlTask(const QList<SynMapRow>& map, const ContactColumn& column, ICalItem& item,
                                ActivityContactBook* book, QString* error);

// Writes the VTODO into TBLACTIVITY in one transaction with its contact and account links: mode 1 a
// new activity (the user its executor, a new key in newKey; the data server stamps the creator), mode
// 2 the activity activityId (its key, executor and creator kept). An item without a subject writes
// nothing and answers 0 (written, when given, says which). Any failure rolls back and answers -1.
[[nodiscard]] qint16 SaveOlTask(const ICalItem& item, qint32 mode, const QList<SynMapRow>& map,
                                const QString& activityId, QString* newKey = nullptr, bool* written = nullptr);

} // namespace qv::sync
