// The calendar's periods and its occurrence rows. A period is the days a scope of the calendar
// fetches for a calendar date (1 the day, 2 and 4 its Monday-to-Sunday week, 3 the whole weeks
// that hold its month, 5 the month alone); the fetch condition selects the shown user's
// appointments that start in the period and the series that overlap it; the expansion turns each
// fetched series into one row per occurrence in the period (through the shared RepeatRule, so the
// calendar lists the days the alarm and the reports list) and sorts the rows as the screens show
// them. Pure functions: no server, no data source.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qv::calendar {

struct CalendarPeriod {
    QDate first; // inclusive
    QDate end;   // exclusive

    friend bool operator==(const CalendarPeriod&, const CalendarPeriod&) = default;
};

// The calendar day of a date value (its time of day dropped); none for Empty, Null or a value that
// is no date.
[[nodiscard]] std::optional<QDate> dayOf(const Variant& value);
// A flag that is present and not 0 (a repeat flag read as the calendar reads it).
[[nodiscard]] bool isFlagSet(const Variant& value);

// The period scope fetches for date; none for a scope other than 1 to 5 or an invalid date.
[[nodiscard]] std::optional<CalendarPeriod> periodOf(qint32 scope, const QDate& date);

// The server condition of the shown user's appointments in period (the user's id as digits).
[[nodiscard]] QString fetchCondition(const CalendarPeriod& period, qint32 userId);

// The rows of fetched for period: every single appointment as it is, every row whose
// F_ACTNEEDREPT is 1 once per occurrence in the period (F_ACTESDATE the occurrence's day, every
// other column the series'), a series without an end, ending before its start or without a known
// frequency giving at most its first day. Sorted by day, start time, duration and repeat end.
// The columns are fetched's; a fetch without the calendar's columns is ItemNotFound.
[[nodiscard]] Result<Recordset> expandAppointments(const Recordset& fetched, const CalendarPeriod& period);

} // namespace qv::calendar
