// Day numbers to and from calendar dates, times and texts. A day number is split into whole days
// (counted from 1899-12-30, truncated toward zero) and the fraction, which is always read forward
// from the start of that day, also before day zero. Rounding happens on the split value so that a
// time just short of midnight carries into the next calendar day instead of showing 24:00:00.
#include "datevalue.h"


#include <cmath>

namespace qv::dates {

namespace {

constexpr qint64 kSecsPerDay = 86400;

struct Split {
    QDate date;
    qint64 units = 0; // units of the day (seconds or milliseconds)
};

// Splits a day number into a calendar date and the time in units (unitsPerDay per day).
Split split(double day, qint64 unitsPerDay)
{
    if (!isValidDay(day))
        return {};
    const double whole = std::trunc(day);
    const double fraction = std::fabs(day - whole);
    qint64 units = std::llround(fraction * double(unitsPerDay));
    QDate date = epoch().addDays(qint64(whole));
    if (units >= unitsPerDay) {
        const QDate next = date.addDays(1);
        // The last instant of the range stays on its day rather than leaving the range.
        if (next.year() > 9999)
            units = unitsPerDay - 1;
        else {
            date = next;
            units -= unitsPerDay;
        }
    }
    return {date, units};
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString timeText(qint64 seconds)
{
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

QString yearText(int year)
{
    return QString::number(year).rightJustified(4, u'0');
}

using detail::daysFromCivil;
using detail::daysInMonth;
using detail::kEpochFromCivil;

// The same answers as fromDateTime(QDate(year, month, day), QTime(hour, minute, second, msec)):
// an impossible time or date (there is no year 0) is a TypeMismatch, a year before 100 an Overflow.
Result<double> build(int year, int month, int dayOfMonth, int hour, int minute, int second, int msec,
                     bool timeOnly)
{
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return ErrorInfo::make(err::TypeMismatch);
    const double fraction =
        double(((hour * 60 + minute) * 60 + second) * qint64(1000) + msec) / double(kMsecsPerDay);
    if (timeOnly)
        return fraction;
    if (year <= 0 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > daysInMonth(year, month))
        return ErrorInfo::make(err::TypeMismatch);
    if (year < 100 || year > 9999)
        return ErrorInfo::make(err::Overflow);
    const qint64 days = daysFromCivil(year, month, dayOfMonth) - kEpochFromCivil;
    // Before day zero the fraction still runs forward from the start of the day.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// A small scanner over the characters of a date text; texts are short and fixed in form, so they
// are read by hand rather than through a regular expression (dates are read for every cell of a
// date column).
template<class Ch>
struct Scan {
    const Ch* p;
    const Ch* end;

    [[nodiscard]] bool done() const { return p == end; }
    bool take(char c)
    {
        if (p != end && *p == Ch(c)) {
            ++p;
            return true;
        }
        return false;
    }
    // Between least and most ASCII digits; false (nothing read) when there are fewer than least.
    bool digits(int least, int most, int& value, int* count = nullptr)
    {
        int n = 0;
        int v = 0;
        const Ch* q = p;
        while (n < most && q != end && *q >= Ch('0') && *q <= Ch('9')) {
            v = v * 10 + int(*q - Ch('0'));
            ++q;
            ++n;
        }
        if (n < least)
            return false;
        p = q;
        value = v;
        if (count)
            *count = n;
        return true;
    }
    // ".5" is half a second: the first three digits, padded on the right.
    bool fraction(int& msec)
    {
        int n = 0;
        const Ch* q = p;
        int v = 0;
        while (n < 9 && q != end && *q >= Ch('0') && *q <= Ch('9')) {
            if (n < 3)
                v = v * 10 + int(*q - Ch('0'));
            ++q;
            ++n;
        }
        if (n == 0)
            return false;
        for (int i = n; i < 3; ++i)
            v *= 10;
        p = q;
        msec = v;
        return true;
    }
    bool space()
    {
        const Ch* q = p;
        while (q != end && isBlank(*q))
            ++q;
        const bool any = q != p;
        p = q;
        return any;
    }
    static bool isBlank(Ch c) { return QChar::isSpace(char32_t(c)); }
};

// "hh:mm[:ss[.fff]]" alone: a time on day zero.
template<class Ch>
Result<double> parseTimeOnly(Scan<Ch> s)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!s.digits(1, 2, hour) || !s.take(':') || !s.digits(2, 2, minute))
        return ErrorInfo::make(err::TypeMismatch);
    if (s.take(':')) {
        if (!s.digits(2, 2, second))
            return ErrorInfo::make(err::TypeMismatch);
        if (s.take('.') && !s.fraction(msec))
            return ErrorInfo::make(err::TypeMismatch);
    }
    if (!s.done())
        return ErrorInfo::make(err::TypeMismatch);
    return build(0, 0, 0, hour, minute, second, msec, true);
}

template<class Ch>
Scan<Ch> trimmed(const Ch* begin, const Ch* end)
{
    while (begin != end && Scan<Ch>::isBlank(*begin))
        ++begin;
    while (end != begin && Scan<Ch>::isBlank(end[-1]))
        --end;
    return {begin, end};
}

template<class Ch>
Result<double> parseIso(const Ch* begin, const Ch* end)
{
    const Scan<Ch> whole = trimmed(begin, end);
    Scan<Ch> s = whole;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!s.digits(4, 4, year) || !s.take('-') || !s.digits(1, 2, month) || !s.take('-') || !s.digits(1, 2, day))
        return parseTimeOnly(whole);
    if (!s.done()) {
        if (!(s.take(' ') || s.take('T')) || !s.digits(1, 2, hour) || !s.take(':') || !s.digits(2, 2, minute))
            return parseTimeOnly(whole);
        if (s.take(':')) {
            if (!s.digits(2, 2, second))
                return parseTimeOnly(whole);
            if (s.take('.') && !s.fraction(msec))
                return parseTimeOnly(whole);
        }
        if (!s.done())
            return parseTimeOnly(whole);
    }
    return build(year, month, day, hour, minute, second, msec, false);
}

template<class Ch>
Result<double> parseSqlServer(const Ch* begin, const Ch* end)
{
    const Scan<Ch> whole = trimmed(begin, end);
    Scan<Ch> s = whole;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!s.digits(1, 2, month) || !s.take('/') || !s.digits(1, 2, day) || !s.take('/') || !s.digits(4, 4, year))
        return parseTimeOnly(whole);
    if (!s.done()) {
        if (!s.space() || !s.digits(1, 2, hour) || !s.take(':') || !s.digits(2, 2, minute))
            return parseTimeOnly(whole);
        if (s.take(':') && !s.digits(2, 2, second))
            return parseTimeOnly(whole);
        if (!s.done())
            return parseTimeOnly(whole);
    }
    return build(year, month, day, hour, minute, second, 0, false);
}

} // namespace

QDate epoch()
{
    return QDate(1899, 12, 30);
}

Result<double> fromDateTime(const QDate& date, const QTime& time)
{
    if (!time.isNull() && !time.isValid())
        return ErrorInfo::make(err::TypeMismatch);
    if (!date.isNull() && !date.isValid())
        return ErrorInfo::make(err::TypeMismatch);
    const double fraction = time.isNull() ? 0.0 : double(time.msecsSinceStartOfDay()) / double(kMsecsPerDay);
    if (date.isNull())
        return fraction;
    if (date.year() < 100 || date.year() > 9999)
        return ErrorInfo::make(err::Overflow);
    const qint64 days = epoch().daysTo(date);
    // Before day zero the fraction still runs forward from the start of the day.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

Result<double> fromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return ErrorInfo::make(err::TypeMismatch);
    return fromDateTime(dateTime.date(), dateTime.time());
}

QDate toDate(double day)
{
    return split(day, kMsecsPerDay).date;
}

QTime toTime(double day)
{
    const Split parts = split(day, kMsecsPerDay);
    return parts.date.isValid() ? QTime::fromMSecsSinceStartOfDay(int(parts.units)) : QTime();
}

QDateTime toQDateTime(double day)
{
    const Split parts = split(day, kMsecsPerDay);
    if (!parts.date.isValid())
        return {};
    return QDateTime(parts.date, QTime::fromMSecsSinceStartOfDay(int(parts.units)));
}

QString toSqlServerDateTimeText(double day)
{
    const Split parts = split(day, kSecsPerDay);
    if (!parts.date.isValid())
        return {};
    return twoDigits(parts.date.month()) + u'/' + twoDigits(parts.date.day()) + u'/' + yearText(parts.date.year())
        + u' ' + timeText(parts.units);
}

QString toSqlServerTimeText(double day)
{
    const Split parts = split(day, kSecsPerDay);
    return parts.date.isValid() ? timeText(parts.units) : QString();
}

QString toSqlServerText(double day)
{
    return toSqlServerDateTimeText(day);
}

QString toIsoText(double day)
{
    const Split parts = split(day, kSecsPerDay);
    if (!parts.date.isValid())
        return {};
    return yearText(parts.date.year()) + u'-' + twoDigits(parts.date.month()) + u'-' + twoDigits(parts.date.day())
        + u' ' + timeText(parts.units);
}

Result<double> fromIsoText(const QString& text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    return parseIso(chars, chars + text.size());
}

Result<double> fromIsoUtf8(QByteArrayView text)
{
    // The two forms SQLite's date functions and this system write ("2026-12-29 08:30:00" and
    // "2026-12-29"), read at their fixed places; they come by the million in a large read.
    if (double day = 0; readFixedIsoUtf8(text.data(), text.size(), day))
        return day;
    // Those forms out of range or impossible: build gives the reason.
    if (text.size() == 19 || text.size() == 10) {
        const char* t = text.data();
        const auto digit = [t](int i) { return unsigned(uchar(t[i])) - unsigned('0'); };
        const auto two = [&](int i) { return int(digit(i) * 10 + digit(i + 1)); };
        bool fixed = digit(0) < 10 && digit(1) < 10 && digit(2) < 10 && digit(3) < 10 && t[4] == '-' && digit(5) < 10
                     && digit(6) < 10 && t[7] == '-' && digit(8) < 10 && digit(9) < 10;
        if (fixed && text.size() == 19)
            fixed = t[10] == ' ' && digit(11) < 10 && digit(12) < 10 && t[13] == ':' && digit(14) < 10
                    && digit(15) < 10 && t[16] == ':' && digit(17) < 10 && digit(18) < 10;
        if (fixed) {
            const int year = two(0) * 100 + two(2);
            if (text.size() == 10)
                return build(year, two(5), two(8), 0, 0, 0, 0, false);
            return build(year, two(5), two(8), two(11), two(14), two(17), 0, false);
        }
    }
    // Dates are ASCII; anything else is not a date in this form.
    for (const char c : text) {
        if (uchar(c) >= 0x80)
            return ErrorInfo::make(err::TypeMismatch);
    }
    return parseIso(text.data(), text.data() + text.size());
}

Result<double> fromSqlServerText(const QString& text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    return parseSqlServer(chars, chars + text.size());
}

} // namespace qv::dates
