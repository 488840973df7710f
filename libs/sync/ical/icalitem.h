// One calendar item, an event (VEVENT) or a task (VTODO), as one VCALENDAR of one UID, over libical.
// Times are read to local time whatever zone the file gives (a floating time is taken as local) and
// written in the zone the item came in (else the machine's) with its VTIMEZONE, so another program
// shows the hour the user typed and a repeat rule keeps counting in its own zone.
// All-day items carry dates only; an event's end date is exclusive, as in the format. Properties and
// sub-components the transfers do not map are kept as text and written back unchanged.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::sync {

enum class ICalKind { Event, Task };

// RRULE: frequency "DAILY" ... "YEARLY"; count 0 and an invalid until mean no end; byDay as in the
// format ("MO", "2TU", "-1FR").
struct ICalRecurrence {
    QString frequency;
    int interval = 1;
    int count = 0;
    QDate until;
    QStringList byDay;
    QList<int> byMonthDay;
    QList<int> byMonth;
    QList<int> bySetPos; // picks among the days the other parts give ("-1": the last)
    // As read: the rule's own text and the date of its last occurrence (libical's iterator; invalid
    // for a rule without end). While the parts above are as read, the rule is written back as its
    // text, so an UNTIL keeps its time and zone and a part without a member here stays.
    QString text;
    QDate lastDate;
    QDate firstDate; // DTSTART's date in the item's own zone, whose weekday and day the rule counts from
    [[nodiscard]] bool isEmpty() const { return frequency.isEmpty(); }
    friend bool operator==(const ICalRecurrence&, const ICalRecurrence&) = default;
};

struct ICalItem {
    ICalKind kind = ICalKind::Event;
    QString uid;
    QDateTime stamp; // DTSTAMP (UTC); written as now when invalid
    QString summary;
    QString description;
    QString location;
    bool allDay = false;
    QDateTime start;     // local; invalid = none
    QDateTime end;       // event: DTEND (local); invalid = none
    QDateTime due;       // task: DUE (local); invalid = none
    QDateTime completed; // task: COMPLETED (local); invalid = none
    int percentComplete = -1; // -1 = none
    int priority = 0;         // 0 = none, 1 highest ... 9 lowest
    QString status;           // STATUS as in the format ("NEEDS-ACTION", "COMPLETED", ...); empty = none
    ICalRecurrence recurrence;
    // The zone DTSTART was given in: "UTC", a TZID (with the file's VTIMEZONE of it, when it had one),
    // "floating" for a time without zone (written back as one), or empty for an all-day item or one
    // made here. Times are written back in it, so a rule counting in
    // that zone's days keeps its occurrences; an empty or unknown zone writes the machine's.
    QString zone;
    QString zoneDefinition;
    int alarmMinutesBefore = -1; // one display alarm this many minutes before the start; -1 = none
    QStringList categories;      // CATEGORIES, every value of every such property in order
    QString contact;             // the first CONTACT's text; empty = none
    QString contactUri;          // its ALTREP
    // The system's own values other programs keep as they are (X-QUORVEL-COMPANY, -TOTAL-WORK and
    // -ACTUAL-WORK, the work in minutes); empty / -1 = none.
    QString company;
    int totalWork = -1;
    int actualWork = -1;
    QStringList unmapped;        // properties and sub-components as iCalendar text
    QStringList siblings;        // the file's other components of this UID (recurrence exceptions)
    // The file's VTIMEZONEs of the other zones the item names (an end, a due date, an RDATE or an
    // overridden instance in a zone of its own), written back with it so each keeps its instant.
    QStringList otherZones;
    // A task's DUE and COMPLETED as they came (the line and the time read from it): a time still the
    // same goes back as that line, in its own zone.
    QString dueLine;
    QDateTime dueRead;
    QString completedLine;
    QDateTime completedRead;
    // What the read could not take as it stands, each with what was done instead: a TZID no zone was
    // found for (read as floating local time), a line libical could not parse (left out). Empty for
    // a clean read.
    QStringList readNotes;
    friend bool operator==(const ICalItem&, const ICalItem&) = default;
};

// The one item of a VCALENDAR stream; false with the reason when it is not iCalendar, holds no
// VEVENT or VTODO, or holds items of more than one UID (recurrence exceptions share the UID).
[[nodiscard]] bool readICalItem(QByteArrayView data, ICalItem* item, QString* error);
// The zone libical knows for a TZID with no VTIMEZONE in its file: the name itself, a Windows zone
// name's Olson zone, or the Olson name a path ends in ("/publisher/tz-path/Europe/Berlin"); null
// when none is known.
[[nodiscard]] bool icalZoneKnown(const QString& tzid);
// The UID and kind of the one item of a VCALENDAR stream by a scan of its lines, without parsing the
// item: what a listing needs of each file. False with the reason for what readICalItem refuses by
// its structure (not a VCALENDAR, no VEVENT or VTODO, items of more than one UID); a property that
// only the parse would refuse is found when the item is read.
[[nodiscard]] bool scanICalItem(QByteArrayView data, QString* uid, ICalKind* kind, QString* error);
// The item as one VCALENDAR.
[[nodiscard]] QByteArray writeICalItem(const ICalItem& item);

// The starts of the occurrences of the stream's one item (its master component: DTSTART, RRULE,
// RDATE, EXDATE) that begin from..to, by libical's recurrence iterator, in local time; a floating
// or all-day item's wall-clock times as they stand. False with the reason as readICalItem.
[[nodiscard]] bool icalOccurrences(QByteArrayView data, const QDateTime& from, const QDateTime& to,
                                   QList<QDateTime>* starts, QString* error);

// One occurrence of a series as an item of its own: the series' values with the occurrence's start
// and end, no rule, or the values of the instance overriding it (RECURRENCE-ID).
struct ICalOccurrence {
    QDateTime recurrenceId; // the start the series gives it, local (an all-day one at 00:00)
    ICalItem item;
};
// The occurrences of the item's series (RRULE, RDATE, EXDATE by libical's iterator, then its
// overridden instances in their places; a cancelled one is left out) that begin from..to, in order
// of their starts. False with the reason when the item cannot be read back.
// The start the series gives the item's overridden instance siblings[index] (its RECURRENCE-ID),
// local; invalid when it has none.
[[nodiscard]] QDateTime icalSiblingRecurrenceId(const ICalItem& item, qsizetype index);
// The item as an overridden instance of its series at the start recurrenceId (one of its
// occurrences): one VEVENT or VTODO text for ICalItem::siblings, the start in the item's zone.
[[nodiscard]] QString icalInstanceText(const ICalItem& instance, const QString& recurrenceIdLine);
[[nodiscard]] bool icalSeriesOccurrences(const ICalItem& item, const QDateTime& from, const QDateTime& to,
                                         QList<ICalOccurrence>* out, QString* error);

} // namespace qv::sync
