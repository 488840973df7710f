// The arithmetic of the activity alarm: moments counted in whole minutes, the window of starts that
// one check alarms, the start of a single activity, the occurrences of a series inside the window,
// and which server minutes a check examines. No data source and no session: the check
// (MdlProcessAlert) reads the rows and hands their cells here.
//
// Moments are minutes on the calendar's own count (the Julian day times 1,440 plus the minute of the
// day), so no time zone or summer-time change can move or skip one. A series steps by the shared
// repeat rule and its last repeat day counts whole, as the calendar shows it.
#pragma once

#include "variant.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace qv::alerts {

using Minute = qint64;

inline constexpr Minute kMinutesPerDay = 1440;

[[nodiscard]] Minute minuteOf(const QDate& date, const QTime& time);
// The minute of a day number (days since 1899-12-30), its seconds dropped; none for a value that is
// no date.
[[nodiscard]] std::optional<Minute> minuteOfDay(double day);
[[nodiscard]] std::optional<Minute> minuteOfValue(const Variant& value);
[[nodiscard]] QDateTime dateTimeOf(Minute minute);
// Minutes of a lead time given as a time of day (00:15 is 15); seconds are dropped.
[[nodiscard]] Minute leadMinutes(const QTime& lead);

// The starts one check alarms: start <= t < end.
struct AlarmWindow {
    Minute start = 0;
    Minute end = 0;
    [[nodiscard]] bool contains(Minute t) const { return start <= t && t < end; }
    friend bool operator==(const AlarmWindow&, const AlarmWindow&) = default;
};

// The window of the server minutes first..last (inclusive) with the lead time added.
[[nodiscard]] AlarmWindow windowOf(Minute firstExamined, Minute lastExamined, Minute lead);

// The start of a single activity: the day of its start date at the hours and minutes of its start
// time when both hold a value, else its planned start to the minute; none without either.
[[nodiscard]] std::optional<Minute> singleStart(const Variant& startDate, const Variant& startTime,
                                                const Variant& plannedStart);

// Whether a series (repeat code, first day, start time, last repeat day) has an occurrence in the
// window. A series without a code, first day, start time or last day is never due; a code without a
// step compares its first occurrence alone.
[[nodiscard]] bool seriesDue(const Variant& repeatCode, const Variant& startDate, const Variant& startTime,
                             const Variant& repeatEnd, const AlarmWindow& window);

// Which server minutes each check examines, so that every minute is examined once: the minutes after
// the last one examined up to the current one. The first check, and a check after the server's clock
// was set back, examine the current minute alone; a second check in the same minute examines none.
class MinuteTracker {
public:
    struct Span {
        Minute first = 0;
        Minute last = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };
    // The minutes a check at the server minute now examines; none when now was examined already.
    [[nodiscard]] std::optional<Span> toExamine(Minute now) const;
    // A check of the minutes up to now succeeded.
    void examined(Minute now) { m_last = now; }
    // Examined minutes are forgotten: the next check starts afresh.
    void reset() { m_last.reset(); }
    [[nodiscard]] std::optional<Minute> lastExamined() const { return m_last; }

private:
    std::optional<Minute> m_last;
};

// Milliseconds from a server moment (a day number) to just after the server's next minute starts,
// so that ticks follow the server's minute boundary.
[[nodiscard]] int msToNextMinute(double serverDay);

} // namespace qv::alerts
