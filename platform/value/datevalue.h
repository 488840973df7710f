// Dates and times as the system stores them: a double counting days since 1899-12-30, the time of
// day as the fraction. Time-only values lie on day zero. Before day zero the whole days count
// backwards while the fraction still counts forwards: -1.25 is 1899-12-29 06:00.
// Valid days run from 0100-01-01 (-657434) to 9999-12-31 23:59:59 (2958465.99999...).
// Texts are built and read without any locale or time zone: a value is a wall-clock reading.
#pragma once

#include "result.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cmath>

namespace qv::dates {

// Milliseconds in day 1 of the day numbers (a time of day is the fraction of it).
inline constexpr qint64 kMsecsPerDay = 86400000;

inline constexpr double MinDay = -657434.0;        // 0100-01-01
inline constexpr double MaxDay = 2958465.99999999; // 9999-12-31 just before midnight

// The calendar date 1899-12-30 that day 0 stands for.
[[nodiscard]] QDate epoch();
// True when day lies within MinDay..MaxDay (and is a number). Inline: loads check every date cell.
[[nodiscard]] inline bool isValidDay(double day)
{
    return std::isfinite(day) && day >= MinDay && day < MaxDay + 1e-8; // up to, not including, 10000-01-01
}

// From a date and a time of day; a null date gives a time-only value on day zero, a null time
// midnight. Overflow when the date lies outside the valid range, TypeMismatch for an invalid time.
[[nodiscard]] Result<double> fromDateTime(const QDate& date, const QTime& time);
// From the wall-clock reading of a QDateTime (its own date() and time(), no zone conversion).
[[nodiscard]] Result<double> fromQDateTime(const QDateTime& dateTime);
// The calendar date of a day number (time dropped); a null QDate when day is not valid.
[[nodiscard]] QDate toDate(double day);
// The time of day of a day number, rounded to the millisecond; a null QTime when not valid.
[[nodiscard]] QTime toTime(double day);
// A local-time QDateTime for the UI edge (rounded to the millisecond); invalid when day is not
// valid. Day zero values answer 1899-12-30 with their time.
[[nodiscard]] QDateTime toQDateTime(double day);

// "mm/dd/yyyy hh:nn:ss" (rounded to the second), the form dates take inside SQL texts of the
// system. No quotes are added. Empty text when day is not valid.
[[nodiscard]] QString toSqlServerDateTimeText(double day);
// "hh:nn:ss" (rounded to the second): the time of day alone, for time-only values.
[[nodiscard]] QString toSqlServerTimeText(double day);
// Same as toSqlServerDateTimeText.
[[nodiscard]] QString toSqlServerText(double day);
// "yyyy-mm-dd hh:mm:ss" (rounded to the second), the form stored in the database.
[[nodiscard]] QString toIsoText(double day);

// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm", "yyyy-mm-dd hh:mm:ss" with optional ".fff" and 'T' in
// place of the blank, and "hh:mm[:ss]" alone (day zero). TypeMismatch for any other text or an
// impossible date or time.
[[nodiscard]] Result<double> fromIsoText(const QString& text);
// The same for UTF-8 bytes (as the database hands them out); only ASCII texts can be dates.
[[nodiscard]] Result<double> fromIsoUtf8(QByteArrayView text);
// The two forms the database writes ("2026-12-29 08:30:00" and "2026-12-29"), read at their fixed
// places into day when they are a possible date of the valid range; false for any other text,
// which fromIsoUtf8 then reads or refuses with its reason. The same day as fromIsoUtf8 gives. Inline
// and without a Result, since a large read meets dates by the million.
[[nodiscard]] inline bool readFixedIsoUtf8(const char* text, qsizetype size, double& day) noexcept;
// Reads "mm/dd/yyyy", "mm/dd/yyyy hh:nn[:ss]" (one- or two-digit month and day) and "hh:nn[:ss]"
// alone (day zero). TypeMismatch for any other text or an impossible date or time, Overflow for
// a year before 100.
[[nodiscard]] Result<double> fromSqlServerText(const QString& text);

namespace detail {

// Days from 1970-01-01 to a proleptic Gregorian date (any year, month 1-12): plain arithmetic,
// since every date cell of a read passes through here and QDate's calendar costs several times more.
constexpr qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr qint64 kEpochFromCivil = daysFromCivil(1899, 12, 30);
static_assert(daysFromCivil(100, 1, 1) - kEpochFromCivil == qint64(MinDay));
static_assert(daysFromCivil(9999, 12, 31) - kEpochFromCivil == qint64(MaxDay));

constexpr int daysInMonth(int year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

// A day number from a checked date of years 100-9999 and a time of day in seconds.
inline double dayNumber(int year, int month, int dayOfMonth, qint64 seconds) noexcept
{
    const double fraction = double(seconds * qint64(1000)) / double(kMsecsPerDay);
    const qint64 days = daysFromCivil(year, month, dayOfMonth) - kEpochFromCivil;
    // Before day zero the fraction still runs forward from the start of the day.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace detail

inline bool readFixedIsoUtf8(const char* t, qsizetype size, double& day) noexcept
{
    if (size != 19 && size != 10)
        return false;
    const auto digit = [t](int i) { return unsigned(uchar(t[i])) - unsigned('0'); };
    const auto two = [&](int i) { return int(digit(i) * 10 + digit(i + 1)); };
    if (!(digit(0) < 10 && digit(1) < 10 && digit(2) < 10 && digit(3) < 10 && t[4] == '-' && digit(5) < 10
          && digit(6) < 10 && t[7] == '-' && digit(8) < 10 && digit(9) < 10))
        return false;
    qint64 seconds = 0;
    if (size == 19) {
        if (!(t[10] == ' ' && digit(11) < 10 && digit(12) < 10 && t[13] == ':' && digit(14) < 10 && digit(15) < 10
              && t[16] == ':' && digit(17) < 10 && digit(18) < 10))
            return false;
        const int hour = two(11), minute = two(14), second = two(17);
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        seconds = (hour * 60 + minute) * 60 + second;
    }
    const int year = two(0) * 100 + two(2);
    const int month = two(5), dayOfMonth = two(8);
    if (year < 100 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > detail::daysInMonth(year, month))
        return false;
    day = detail::dayNumber(year, month, dayOfMonth, seconds);
    return true;
}

} // namespace qv::dates
