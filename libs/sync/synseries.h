// A series the calendar's repeat kinds cannot hold (a further rule, RDATE, EXDATE, an ordinal day, a
// set position, overridden instances) is taken as one group of appointments, one activity per
// occurrence over the synchronised days, all linked to the one item:
// - the item's link names the group ("series:" and a key of its own) in the record's place, and
//   holds as the record's version one of the group (groupVersion over its members' keys and change
//   counts), so a change, addition or deletion of any member is seen as the group's;
// - each member's link holds its activity, and in the item UID's place the group and the start the
//   series gives the occurrence ("series:<key>#<start>"), with the item's href.
// The item keeps its rule: the store's copy is the series; the group is what the window shows of it.
#pragma once

#include "icalitem.h"
#include "mdlsyncalendar.h"

#include <QList>
#include <QPair>
#include <QString>

namespace qv::sync {

// The most occurrences one series gives a run; the rest is named in the review.
inline constexpr qsizetype kSeriesMost = 400;

[[nodiscard]] bool isSeriesLink(const QString& id);
// The group of a member's link (its item UID column), empty for another link.
[[nodiscard]] QString seriesOfMember(const QString& memberUid);
[[nodiscard]] QString seriesOccurrenceKey(const QString& memberUid);
[[nodiscard]] QString seriesMemberUid(const QString& group, const QString& occurrenceKey);
// The occurrence as the member's key keeps it: its date for an all-day series, else its local start.
[[nodiscard]] QString seriesKeyOf(const ICalOccurrence& occurrence, bool allDay);
// The start a member's key names (an all-day one at midnight).
[[nodiscard]] QDateTime seriesKeyTime(const QString& key);
// The group's version: its members (activity id, change count) in any order; 0 for none.
[[nodiscard]] qint32 seriesVersion(QList<QPair<QString, qint32>> members);
// Whether the event is a series the repeat kinds cannot hold (why, when given, says what it has).
[[nodiscard]] bool isUnheldSeries(const ICalItem& event, QString* why = nullptr);
// The days a run takes a series' occurrences over: the range's window (2), from now (1), a year
// either side of today (0).
[[nodiscard]] QPair<QDateTime, QDateTime> seriesWindow(const CalendarRange& range);
// The occurrences of the event the run takes: over the window, or for the whole range (0) over two
// years from its start when none falls in the window; at most kSeriesMost (capped says so).
[[nodiscard]] bool seriesTaken(const ICalItem& event, const CalendarRange& range, QList<ICalOccurrence>* out,
                               bool* capped, QString* error);
// The EXDATE line that leaves out the occurrence of key, or the RECURRENCE-ID line that names it,
// in the form of the event's start (a date, a floating time, else UTC).
[[nodiscard]] QString seriesExcludeLine(const ICalItem& event, const QString& key, const char* name = "EXDATE");

} // namespace qv::sync
