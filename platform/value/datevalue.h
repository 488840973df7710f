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

namespace qv::dates {

inline constexpr double MinDay = -657434.0;        // 0100-01-01
inline constexpr double MaxDay = 2958465.99999999; // 9999-12-31 just before midnight

// The calendar date 1899-12-30 that day 0 stands for.
[[nodiscard]] QDate epoch();
// True when day lies within MinDay..MaxDay (and is a number).
[[nodiscard]] bool isValidDay(double day);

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
// Reads "mm/dd/yyyy", "mm/dd/yyyy hh:nn[:ss]" (one- or two-digit month and day) and "hh:nn[:ss]"
// alone (day zero). TypeMismatch for any other text or an impossible date or time, Overflow for
// a year before 100.
[[nodiscard]] Result<double> fromSqlServerText(const QString& text);

} // namespace qv::dates
