// A calendar date and time of day without a time zone, as the database stores it: the text
// 'yyyy-mm-dd hh:mm:ss', with time-only values on 1899-12-30 (day zero of the system's dates).
// It reads the forms dates take inside the system's SQL ('mm/dd/yyyy hh:nn:ss', 'mm/dd/yyyy',
// 'hh:nn:ss', 'yyyy-mm-dd ...') and the styles of CONVERT, and does the calendar arithmetic of the
// dialect's date functions without going through time zones.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qv::sql {

// Milliseconds in a calendar day: the date functions count days in whole days of this length.
inline constexpr qint64 kMsecsPerDay = 86400000;

class DateStamp {
public:
    // Order of day, month and year in a text with separators.
    enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

    DateStamp() = default;
    DateStamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

    // Reads one of the accepted forms; none when the text is no valid date. `order` decides between
    // 03/04/2003 as 4 March (MonthDayYear, the system's form) and 3 April (DayMonthYear).
    [[nodiscard]] static std::optional<DateStamp> parse(QStringView text, Order order = Order::MonthDayYear);
    // The order of day and month that CONVERT style `style` reads (103 -> DayMonthYear ...).
    [[nodiscard]] static Order orderOfStyle(int style);
    // The date `days` days (fractions are time of day) after 1900-01-01, as the dialect reads numbers.
    [[nodiscard]] static std::optional<DateStamp> fromNumber(double days);
    // Day zero of the system's dates: 1899-12-30 00:00:00.
    [[nodiscard]] static DateStamp dayZero() { return DateStamp(1899, 12, 30); }

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] int month() const { return m_month; }
    [[nodiscard]] int day() const { return m_day; }
    [[nodiscard]] int hour() const { return m_hour; }
    [[nodiscard]] int minute() const { return m_minute; }
    [[nodiscard]] int second() const { return m_second; }
    [[nodiscard]] int msec() const { return m_msec; }

    // 'yyyy-mm-dd hh:mm:ss', the stored form (milliseconds are dropped).
    [[nodiscard]] QString toStored() const;
    // The same written into `out` (kStoredLength characters), when its fields have their usual sizes
    // (years up to 9999); false otherwise, and nothing is written.
    static constexpr int kStoredLength = 19;
    [[nodiscard]] bool writeStored(char16_t* out) const;
    // The text CONVERT(VARCHAR, date, style) gives; none for a style the dialect does not know.
    [[nodiscard]] std::optional<QString> format(int style) const;

    // Days since 1970-01-01 of the date part (negative before).
    [[nodiscard]] qint64 dayNumber() const;
    // Milliseconds since 1970-01-01 00:00:00.
    [[nodiscard]] qint64 totalMsecs() const;
    [[nodiscard]] static std::optional<DateStamp> fromTotalMsecs(qint64 msecs);

    // Calendar arithmetic; none when the result leaves the years 1 to 9999. Months keep the day of
    // month and fall back to the month's last day (31 January + 1 month = 28/29 February).
    [[nodiscard]] std::optional<DateStamp> addMonths(qint64 months) const;
    [[nodiscard]] std::optional<DateStamp> addMsecs(qint64 msecs) const;

    // 1 = Sunday ... 7 = Saturday.
    [[nodiscard]] int dayOfWeek() const;
    // 1 ... 366.
    [[nodiscard]] int dayOfYear() const;
    [[nodiscard]] static int daysInMonth(int year, int month);

    bool operator==(const DateStamp&) const = default;

private:
    int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_second = 0, m_msec = 0;
    bool m_valid = false;
};

} // namespace qv::sql
