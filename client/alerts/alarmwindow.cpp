// Minutes from calendar dates rather than from QDateTime arithmetic: a local QDateTime skips or
// repeats an hour at a summer-time change, and an alarm window must not.
#include "alarmwindow.h"

#include "datevalue.h"
#include "repeatrule.h"

#include <cmath>

namespace qv::alerts {
namespace {

// Floor division for minutes that may lie before the count's zero.
qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds toward zero, so a negative quotient with a remainder goes one lower: -1
    // / 1440 is 0 here, and the result is -1.
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

QDate dateOfDayNumber(qint64 julianDay)
{
    return QDate::fromJulianDay(julianDay);
}

std::optional<QDate> dayOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    // A missing cell, one that does not convert and one outside the valid dates all end as no
    // value, so callers test just the optional.
    const Result<double> day = value.toDate();
    if (!day.ok())
        return std::nullopt;
    const QDate date = dates::toDate(day.value());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> timeOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<double> day = value.toDate();
    if (!day.ok())
        return std::nullopt;
    const QTime time = dates::toTime(day.value());
    // Seconds go, so 08:15:59 compares as 08:15 against windows counted in whole minutes.
    return time.isValid() ? std::optional<QTime>(QTime(time.hour(), time.minute())) : std::nullopt;
}

} // namespace

Minute minuteOf(const QDate& date, const QTime& time)
{
    // 2000-01-01 is Julian day 2,451,545, so 08:15 that day is 2,451,545 * 1440 + 495 =
    // 3,530,225,295.
    return date.toJulianDay() * kMinutesPerDay + time.hour() * 60 + time.minute();
}

std::optional<Minute> minuteOfDay(double day)
{
    if (!dates::isValidDay(day))
        return std::nullopt;
    const QDate date = dates::toDate(day);
    const QTime time = dates::toTime(day);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return minuteOf(date, time);
}

std::optional<Minute> minuteOfValue(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<double> day = value.toDate();
    return day.ok() ? minuteOfDay(day.value()) : std::nullopt;
}

QDateTime dateTimeOf(Minute minute)
{
    const qint64 day = floorDiv(minute, kMinutesPerDay);
    // The floored day keeps this within 0 to 1439 even for a negative count: minute -1 is day -1
    // at 23:59.
    const int ofDay = int(minute - day * kMinutesPerDay);
    return QDateTime(dateOfDayNumber(day), QTime(ofDay / 60, ofDay % 60));
}

Minute leadMinutes(const QTime& lead)
{
    // An invalid QTime reports -1 for hour and minute, which would make the lead -61 without this
    // test.
    return lead.isValid() ? lead.hour() * 60 + lead.minute() : 0;
}

AlarmWindow windowOf(Minute firstExamined, Minute lastExamined, Minute lead)
{
    // The added 1 turns the inclusive last minute into an exclusive end: minutes 100 to 102 with a
    // lead of 15 give 115 to 118, which holds 115, 116 and 117.
    return AlarmWindow{firstExamined + lead, lastExamined + 1 + lead};
}

std::optional<Minute> singleStart(const Variant& startDate, const Variant& startTime, const Variant& plannedStart)
{
    const auto date = dayOf(startDate);
    const auto time = timeOf(startTime);
    if (!startDate.isMissing() && !startTime.isMissing()) {
        if (date && time)
            return minuteOf(*date, *time);
        // Two filled cells settle the choice: if either is unreadable there is no start, and the
        // planned start is not tried.
        return std::nullopt;
    }
    return minuteOfValue(plannedStart);
}

bool seriesDue(const Variant& repeatCode, const Variant& startDate, const Variant& startTime,
               const Variant& repeatEnd, const AlarmWindow& window)
{
    if (repeatCode.isMissing() || window.end <= window.start)
        return false;
    const auto first = dayOf(startDate);
    const auto time = timeOf(startTime);
    const auto lastDay = dayOf(repeatEnd);
    if (!first || !time || !lastDay)
        return false;
    // The occurrence days d with start <= d * 1440 + t < end, as a half-open run of days.
    const qint64 t = time->hour() * 60 + time->minute();
    // Negating before and after floorDiv rounds up. With t = 495, a window starting at 08:15 of
    // day D begins with D, one starting at 08:16 with D + 1.
    const qint64 beginDay = -floorDiv(-(window.start - t), kMinutesPerDay);
    // Rounded up as well, since the end is exclusive: 08:10 to 08:20 on day D gives D to D + 1, so
    // D alone. Equal bounds mean that no day fits.
    const qint64 endDay = -floorDiv(-(window.end - t), kMinutesPerDay);
    const QList<QDate> due =
        repeatrule::seriesOccurrences(repeatCode, *first, *lastDay, dateOfDayNumber(beginDay), dateOfDayNumber(endDay),
                                      repeatrule::WithoutStep::FirstOnly);
    return !due.isEmpty();
}

std::optional<MinuteTracker::Span> MinuteTracker::toExamine(Minute now) const
{
    if (!m_last || now < *m_last)
        return Span{now, now};
    if (now == *m_last)
        return std::nullopt;
    // After 100, a check at 103 gets 101 to 103. Nothing is recorded here, so the same minutes are
    // offered again until examined() is called.
    return Span{*m_last + 1, now};
}

int msToNextMinute(double serverDay)
{
    const QTime time = dates::toTime(serverDay);
    if (!time.isValid())
        return 60'000;
    // At 45.250 seconds into the minute the wait is 60,000 - 45,250 + 500 = 15,250 ms; the result
    // stays between 501 and 60,500.
    const int intoMinute = time.second() * 1000 + time.msec();
    // Half a second past the boundary, so that a tick never lands just before it.
    return 60'000 - intoMinute + 500;
}

} // namespace qv::alerts
