// Day numbers to and from calendar dates, times and texts. A day number is split into whole days
// (counted from 1899-12-30, truncated toward zero) and the fraction, which is always read forward
// from the start of that day, also before day zero. Rounding happens on the split value so that a
// time just short of midnight carries into the next calendar day instead of showing 24:00:00.
#include "datevalue.h"

#include <QRegularExpression>

#include <cmath>

namespace qv::dates {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;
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

Result<double> build(int year, int month, int dayOfMonth, int hour, int minute, int second, int msec,
                     bool timeOnly)
{
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return ErrorInfo::make(err::TypeMismatch);
    if (timeOnly)
        return fromDateTime(QDate(), time);
    const QDate date(year, month, dayOfMonth);
    if (!date.isValid())
        return ErrorInfo::make(err::TypeMismatch);
    return fromDateTime(date, time);
}

int capturedInt(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
}

int capturedMsec(const QRegularExpressionMatch& match, int group)
{
    // ".5" is half a second: take the first three digits, padded on the right.
    const QString digits = match.captured(group).left(3).leftJustified(3, u'0');
    return match.capturedView(group).isEmpty() ? 0 : digits.toInt();
}

Result<double> parseTimeOnly(const QString& text)
{
    static const QRegularExpression timeOnly(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,9}))?)?$"));
    const QRegularExpressionMatch match = timeOnly.match(text);
    if (!match.hasMatch())
        return ErrorInfo::make(err::TypeMismatch);
    return build(0, 0, 0, capturedInt(match, 1), capturedInt(match, 2), capturedInt(match, 3),
                 capturedMsec(match, 4), true);
}

} // namespace

QDate epoch()
{
    return QDate(1899, 12, 30);
}

bool isValidDay(double day)
{
    return std::isfinite(day) && day >= MinDay && day < MaxDay + 1e-8; // up to, not including, 10000-01-01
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
    static const QRegularExpression iso(QStringLiteral(
        "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,9}))?)?)?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = iso.match(trimmed);
    if (!match.hasMatch())
        return parseTimeOnly(trimmed);
    return build(capturedInt(match, 1), capturedInt(match, 2), capturedInt(match, 3), capturedInt(match, 4),
                 capturedInt(match, 5), capturedInt(match, 6), capturedMsec(match, 7), false);
}

Result<double> fromSqlServerText(const QString& text)
{
    static const QRegularExpression usForm(QStringLiteral(
        "^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = usForm.match(trimmed);
    if (!match.hasMatch())
        return parseTimeOnly(trimmed);
    return build(capturedInt(match, 3), capturedInt(match, 1), capturedInt(match, 2), capturedInt(match, 4),
                 capturedInt(match, 5), capturedInt(match, 6), 0, false);
}

} // namespace qv::dates
