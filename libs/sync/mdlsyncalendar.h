// The calendar transfer's conversions: a "Calendar" row (VW_CALENDAR's columns) and a VEVENT.
//
// Match test: an event and a row are one appointment when their subjects agree without letter case,
// their start minutes agree, and the event's categories, when it has any, agree with the row's type
// without letter case. A row without a start date starts at the desktop's empty date (4501-01-01);
// a row with a date but no start time matches nothing.
//
// Repeat kinds: F_ACTREPTIDX read by RepeatRule (1 daily ... 6 yearly); a row without a code is
// read by its kind's name (FR_NAME), in Chinese as the older reference rows name them.
#pragma once

#include "icalitem.h"
#include "mdlsyncontact.h"
#include "variant.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qv::sync {

// The four columns of a "Calendar" row the match test reads.
struct AppointmentRow {
    Variant name;      // F_ACTNAME
    Variant type;      // F_ACTTYPE
    Variant startDate; // F_ACTESDATE
    Variant startTime; // F_ACTESTIME
};

// What both sides are found by: the subject upper-cased and the start minute ("" for a row that
// matches nothing); the categories are checked within a key (appointmentTypeMatches).
[[nodiscard]] QString appointmentRowKey(const AppointmentRow& row);
[[nodiscard]] QString appointmentEventKey(const ICalItem& event);
// The event's categories against the row's type: true when the event has none.
[[nodiscard]] bool appointmentTypeMatches(const ICalItem& event, const Variant& rowType);
[[nodiscard]] bool IsSameAppointment(const ICalItem& event, const AppointmentRow& row);

// The event's categories as one text ("" for none), and set as one (an empty text removes them).
[[nodiscard]] QString eventCategories(const ICalItem& event);
void setEventCategories(ICalItem& event, const QString& categories);

// Which rows and events a run examines (CalendarTransItem: 0 all, 1 future, 2 a window of days).
struct CalendarRange {
    qint32 transItem = 0;
    qint32 prior = 0;     // days before today (2 only)
    qint32 after = 0;     // days after today (2 only)
    QDate today;          // the machine's date
    QTime serverTime;     // the data server's time of day (1 only)
    QDateTime now;        // the machine's time (1 only)
    [[nodiscard]] bool known() const { return transItem >= 0 && transItem <= 2; }
};
[[nodiscard]] bool rowInRange(const CalendarRange& range, const Variant& startDate, const Variant& endTime);
[[nodiscard]] bool eventInRange(const CalendarRange& range, const ICalItem& event);

// Why the system cannot take the event as it stands (no start, an end before its start); empty
// when it can.
[[nodiscard]] QString eventNotTaken(const ICalItem& event);

// The repeat kind (1 daily ... 6 yearly) that holds the event's repetition exactly: its RRULE is the
// one FillRecurrencePattern makes of that kind from its start (a weekly rule without BYDAY, a monthly
// or yearly one without BYMONTHDAY or BYMONTH on a day the month always has, are the same), its end a
// COUNT or an UNTIL or none, and it has no further rule, RDATE, EXDATE or overridden instance. 0 for
// an event without repetition or one the kinds cannot hold (why then says what it has).
[[nodiscard]] qint32 eventRepeatKind(const ICalItem& event, QString* why = nullptr);
// The last date of a series without end, as the calendar keeps it.
[[nodiscard]] QDate endlessSeriesDate();

// The repeat kind of a row: 1 daily ... 6 yearly, 0 none of them.
[[nodiscard]] qint32 repeatKindOf(const Variant& repeatCode, const Variant& repeatName);

// The recurrence of a kind from its first date: daily; weekly on the date's weekday; every 1, 3 or
// 6 months on its day; yearly on its month and day. A series begun on the 29th to the 31st keeps to
// the month's last day where the month is shorter. Another kind leaves the rule as it was.
qint16 FillRecurrencePattern(ICalRecurrence& rule, qint32 repeatKind, const QDate& startDate);

// The row's values into the event by the calendar map (mode 1 new, 2 existing; another mode
// changes nothing and answers 0). Built whole: a row that cannot be written (a one-off without a
// start time, a series without its start date, start or end time, a column the row lacks, a
// contact card that cannot be read or made) leaves the event as it was, names the column in error
// and answers -1. column as for contacts; contacts, when given, links the row's contact (its
// surname, the mapped "Recipients" value, and CONTACT_GIVENNAME) to the card it finds or makes.
class ActivityContactBook;
[[nodiscard]] qint16 FillOlAppointment(const QList<SynMapRow>& map, const ContactColumn& column, qint32 mode,
                                       ICalItem& event, QString* error, ActivityContactBook* contacts = nullptr);

// What an event gives the activity's columns: the extra columns first, the mapped column last, in
// map order; -1 for an event without a subject (nothing is to be written).
struct AppointmentValue {
    QString column;
    Variant value;
    friend bool operator==(const AppointmentValue&, const AppointmentValue&) = default;
};
[[nodiscard]] qint16 ReadOlAppointment(const QList<SynMapRow>& map, const ICalItem& event, QList<AppointmentValue>* values);

// Writes the event into TBLACTIVITY in one transaction with the account of its company (found or
// made): mode 1 a new activity of the user's (its key in newKey), mode 2 the activity activityId. 0 when written; -1 for an event without a subject,
// a value that cannot be written or a write the data server refused (nothing is left behind).
[[nodiscard]] qint16 SaveOlAppointment(const ICalItem& event, qint32 mode, const QList<SynMapRow>& map,
                                       const QString& activityId, QString* newKey = nullptr);

} // namespace qv::sync
